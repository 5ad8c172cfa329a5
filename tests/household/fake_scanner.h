// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "household/scanner_backend.h"

#include <QColor>

namespace kz::test {

// A scanner without hardware: it lists the devices it was given and hands
// out the page it holds.
class FakeScanner : public kz::household::ScannerBackend
{
public:
    struct Script
    {
        bool available = true;
        QList<kz::household::ScannerDevice> devices = {{"fake:0", "Noname", "Flachbett", "flatbed scanner"}};
        QImage page;
        QStringList opened; // device names, in order
        QString mode;       // the colour mode the device was told
        int scans = 0;
        bool closed = false;
    };
    explicit FakeScanner(Script &script) : m_script(script) {}

    bool available() const override { return m_script.available; }
    QList<kz::household::ScannerDevice> devices() override { return m_script.available ? m_script.devices : decltype(m_script.devices)(); }
    bool open(const QString &deviceName, QString *) override
    {
        m_script.opened << deviceName;
        return m_script.available;
    }
    kz::household::ScannerSettings settings() override
    {
        kz::household::ScannerSettings s;
        s.modes = {"Gray", "Color"};
        s.mode = "Gray";
        s.resolutions = {75, 150, 300};
        s.resolution = 150;
        return s;
    }
    bool setMode(const QString &mode) override
    {
        m_script.mode = mode;
        return true;
    }
    bool setResolution(int) override { return true; }
    kz::household::ScanOutcome scanPage(const kz::household::ScanProgressFn &progress) override
    {
        ++m_script.scans;
        if (progress)
            progress(1, 2);
        return {kz::household::ScanOutcome::Status::Done, m_script.page, {}};
    }
    void cancel() override {}
    void close() override { m_script.closed = true; }

private:
    Script &m_script;
};

// A page with one known red pixel at the top left on white.
inline QImage markedPage(int width, int height)
{
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setPixelColor(0, 0, Qt::red);
    return page;
}

} // namespace kz::test
