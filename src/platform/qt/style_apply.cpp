// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/style_apply.h"

#include <QApplication>
#include <QStyle>

namespace kz::styles {

namespace {

// Switches the running application between its own Qt style and Fusion with a palette from the
// style table. Both entry points first reduce the name with canonicalStyleName and work only
// through a QApplication, not a bare QCoreApplication.
QApplication *application()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

// The look the application had before any of our styles, for "Windows".
QString platformStyle()
{
    // Read once and then kept, so the first call must come before any setStyle; later the current
    // style would be Fusion.
    static const QString name = application() && QApplication::style() ? QApplication::style()->name() : QString();
    return name;
}

} // namespace

QPalette stylePalette(const QString &name)
{
    if (canonicalStyleName(name) != kPlatformStyleName && !canonicalStyleName(name).isEmpty())
        return tablePalette(name);
    QStyle *style = application() ? QApplication::style() : nullptr;
    return style ? style->standardPalette() : QPalette();
}

bool applyStyle(const QString &name, QString *error)
{
    const QString canonical = canonicalStyleName(name);
    if (canonical.isEmpty()) {
        if (error)
            *error = styleNotFoundText(name);
        return false;
    }
    if (!application())
        return false;
    // Fetched ahead of both branches, so that the original name is stored before Fusion can
    // replace it.
    const QString platform = platformStyle();
    if (canonical == kPlatformStyleName) {
        if (!platform.isEmpty())
            QApplication::setStyle(platform);
        // Setting the style does not remove a palette set earlier, so the platform's own is put
        // back explicitly.
        QApplication::setPalette(QApplication::style()->standardPalette());
        return true;
    }
    if (!QApplication::setStyle(QStringLiteral("Fusion")))
        return false;
    QApplication::setPalette(tablePalette(canonical));
    return true;
}

} // namespace kz::styles
