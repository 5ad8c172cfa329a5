// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the tests of the main window and the start-up: a screen, help
// and today of their own, the data folder of ShellFolderTest, and the
// options file written byte by byte.

#include "platform/clock.h"
#include "platform/main_window_link.h"
#include "platform/services.h"
#include "shell/main_window.h"
#include "shell_test_support.h"
#include "support/recording_help.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <utility>
#include <vector>

namespace kz::test {

class FixedScreen : public kz::services::Screen
{
public:
    QRect workArea() const override { return {0, 0, 1600, 960}; }
    QSize size() const override { return {1600, 1000}; }
    int pixelsPerInch() const override { return 96; }
};

inline const QString kOptionsFile = QStringLiteral("Kolvanderig.Kfg");

class MainWindowTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        kz::services::setScreen(&screen);
        kz::clock::setToday(QDate(2024, 3, 4));
        kz::datafiles::fileHelpers().VersionText = QStringLiteral("7.03");
        kz::datafiles::fileHelpers().FarbRec.setDefaults();
    }
    void TearDown() override
    {
        form.reset();
        kz::setMainWindow(nullptr);
        kz::services::setScreen(nullptr);
        kz::clock::setToday(QDate());
        ShellFolderTest::TearDown();
    }

    kz::shell::TForm1 &makeForm()
    {
        form = std::make_unique<kz::shell::TForm1>();
        kz::setMainWindow(form.get());
        return *form;
    }

    // An options record naming a book; the book's file is written too when asked.
    QByteArray optionsFor(const QString &name, const QString &ext, const QString &medium, bool withBook = true)
    {
        QByteArray b(1248, '\0');
        putText(b, 84, name);
        putText(b, 110, ext);
        putText(b, 739, medium);
        if (withBook)
            dir.write(name + ext, {});
        return b;
    }
    void writeOptions(const QByteArray &b) { dir.write(kOptionsFile, b); }
    QByteArray storedOptions() const { return dir.read(kOptionsFile); }

    QAction *action(const char *name) { return form->menuAction(QString::fromLatin1(name)); }

    static void sendKey(QWidget &to, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&to, &press);
    }

    FixedScreen screen;
    RecordingHelp help;
    std::unique_ptr<kz::shell::TForm1> form;
};

} // namespace kz::test
