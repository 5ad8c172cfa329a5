// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

// Small services of the desktop behind interfaces, so tests can stand in.
namespace kz::services {

class Help
{
public:
    virtual ~Help() = default;
    // Opens a page of the help (a local file, perhaps with an anchor) in the
    // desktop's browser; false when the page is missing or no browser opened it.
    virtual bool openPage(const QUrl &page) = 0;
};

class Shell
{
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts a program by absolute path, detached and without a shell; the
    // arguments are passed as they are. It runs in `workingFolder`, or in its
    // own folder when that is empty. False when it could not be started.
    virtual bool startProgram(const QString &absolutePath, const QStringList &arguments = {},
                              const QString &workingFolder = {}) = 0;
};

class Screen
{
public:
    virtual ~Screen() = default;
    virtual QRect workArea() const = 0; // the screen less task bars
    virtual QSize size() const = 0;     // the whole screen in pixels
    virtual int pixelsPerInch() const = 0;
};

Help &help();
Shell &shell();
Screen &screen();
// Installs a stand-in; nullptr returns to the desktop's own. The caller keeps ownership.
void setHelp(Help *h);
void setShell(Shell *s);
void setScreen(Screen *s);

} // namespace kz::services
