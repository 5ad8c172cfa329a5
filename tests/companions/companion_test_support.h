// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/qt/style_apply.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/record_file.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/styles.h"
#include "support/recording_help.h"
#include "support/temp_folder.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

namespace kz::test {

// Records the programs started and the pages opened; a start succeeds unless told.
class RecordingShell : public kz::services::Shell
{
public:
    RecordingShell() { kz::services::setShell(this); }
    ~RecordingShell() override { kz::services::setShell(nullptr); }
    struct Start
    {
        QString path;
        QStringList arguments;
        QString workingFolder;
    };
    std::vector<Start> starts;
    std::vector<QUrl> urls;
    bool startSucceeds = true;

    bool openUrl(const QUrl &url) override
    {
        urls.push_back(url);
        return true;
    }
    bool startProgram(const QString &path, const QStringList &arguments, const QString &workingFolder) override
    {
        starts.push_back({path, arguments, workingFolder});
        return startSucceeds;
    }
};

// Records the sounds played instead of playing them.
class RecordingSound : public kz::services::Sound
{
public:
    RecordingSound() { kz::services::setSound(this); }
    ~RecordingSound() override { kz::services::setSound(nullptr); }
    QStringList played;
    bool play(const QString &path) override
    {
        played << path;
        return true;
    }
};

// A companion program's folder with its seams scripted.
class CompanionTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        kz::recordfile::setWriteFaultHook(nullptr);
        kz::clock::setToday(QDate());
        kz::styles::applyStyle(kz::styles::kPlatformStyleName);
    }

    TempFolder dir;
    kz::ui::ScriptedDialogs dialogs;
    RecordingShell shell;
    RecordingSound sound;
    RecordingHelp help;
};

// A length byte and the Windows-1252 text at `offset`.
inline void putText(QByteArray &bytes, int offset, const QByteArray &cp1252)
{
    bytes[offset] = char(cp1252.size());
    bytes.replace(offset + 1, cp1252.size(), cp1252);
}

inline void putInt(QByteArray &bytes, int offset, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((quint32(value) >> (8 * i)) & 0xFF);
}

inline qint32 intAt(const QByteArray &bytes, int offset)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(bytes[offset + i]);
    return qint32(v);
}

// The length-prefixed text at `offset`, as its bytes.
inline QByteArray textAt(const QByteArray &bytes, int offset)
{
    return bytes.mid(offset + 1, quint8(bytes[offset]));
}

} // namespace kz::test
