// SPDX-License-Identifier: GPL-3.0-or-later
#include "services.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

namespace kz::services {
namespace {

class DesktopHelp : public Help
{
public:
    bool openPage(const QUrl &page) override
    {
        // toLocalFile() drops an anchor, so for "page.html#costs" the check looks for "page.html".
        if (!page.isLocalFile() || !QFileInfo(page.toLocalFile()).isFile())
            return false;
        // The full URL goes out, anchor included, so the browser can jump to the place in the
        // page.
        return QDesktopServices::openUrl(page);
    }
};

class DesktopShell : public Shell
{
public:
    bool openUrl(const QUrl &url) override { return url.isValid() && QDesktopServices::openUrl(url); }
    bool startProgram(const QString &absolutePath, const QStringList &arguments,
                      const QString &workingFolder) override
    {
        // A relative path is refused, since what it names would depend on the current folder of
        // the running program.
        const QFileInfo info(absolutePath);
        if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
            return false;
        return QProcess::startDetached(absolutePath, arguments,
                                       workingFolder.isEmpty() ? info.absolutePath() : workingFolder);
    }
};

class DesktopScreen : public Screen
{
public:
    QRect workArea() const override
    {
        const QScreen *s = QGuiApplication::primaryScreen();
        // Without a primary screen, s is null; the fixed area keeps window placement working with
        // a non-empty rectangle.
        return s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
    }
    QSize size() const override
    {
        const QScreen *s = QGuiApplication::primaryScreen();
        return s ? s->geometry().size() : QSize(1280, 1024);
    }
    int pixelsPerInch() const override
    {
        const QScreen *s = QGuiApplication::primaryScreen();
        return s ? qRound(s->logicalDotsPerInch()) : 96;
    }
};

// Each interface type T gets its own static pointer. It is returned by reference, so the setters
// assign through the same call that the getters read.
template <typename T> T *&slot()
{
    static T *p = nullptr;
    return p;
}

} // namespace

Help &help()
{
    static DesktopHelp d;
    return slot<Help>() ? *slot<Help>() : d;
}

Shell &shell()
{
    static DesktopShell d;
    return slot<Shell>() ? *slot<Shell>() : d;
}

Screen &screen()
{
    static DesktopScreen d;
    return slot<Screen>() ? *slot<Screen>() : d;
}

void setHelp(Help *h)
{
    slot<Help>() = h;
}
void setShell(Shell *s)
{
    slot<Shell>() = s;
}
void setScreen(Screen *s)
{
    slot<Screen>() = s;
}

} // namespace kz::services
