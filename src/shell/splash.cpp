// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/splash.h"

#include "datafiles/options_record.h"
#include "platform/services.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace kz::shell {

namespace {

// Builds the start window and brings it on screen. showStartPicture() takes file and size from the
// options, creates a TSplash and shows it only after loadPicture() has succeeded. The caller owns
// the window through the returned pointer, so destroying that pointer ends the display.
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
const QSize kFallbackSize(480, 320);

} // namespace

TSplash::TSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    QPalette p = palette();
    p.setColor(QPalette::Window, kMoneyGreen);
    setPalette(p);
    setAutoFillBackground(true);

    // The picture fills the window; the two panels lie on top of it.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Image1);

    // This layout belongs to Image1, not to the window, so both panels are children of the picture
    // and are drawn over it.
    auto *over = new QVBoxLayout(Image1);
    over->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QLabel(QStringLiteral("Kolvanderig-Zentrix 6"), Image1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QFont title(QStringLiteral("Georgia"));
    title.setPixelSize(32);
    Panel1->setFont(title);
    QPalette navy = Panel1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Panel1->setPalette(navy);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->hide();
    Panel2 = new QLabel(QStringLiteral("  Bitte warten... Die Daten werden geladen."), Image1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    over->addWidget(Panel1);
    over->addStretch(1);
    over->addWidget(Panel2);
}

bool TSplash::loadPicture(const QString &path)
{
    QPixmap picture;
    if (path.isEmpty() || !picture.load(path))
        return false;
    Image1->setPixmap(picture);
    return true;
}

std::unique_ptr<TSplash> showStartPicture(const kz::datafiles::OptionsRecord &options, const QString &dataFolder)
{
    if (options.startPictureFile().isEmpty())
        return nullptr;
    auto splash = std::make_unique<TSplash>();
    QSize size(kz::usableStored(options.startPictureWidth(), 1, kz::kMaxWindowExtent, 0),
               kz::usableStored(options.startPictureHeight(), 1, kz::kMaxWindowExtent, 0));
    // One unusable side discards both: 0 by 600 becomes 480 by 320.
    if (size.width() <= 0 || size.height() <= 0)
        size = kFallbackSize;
    splash->resize(size);
    // A failed load still returns a window, only hidden; null is kept for options that name no
    // picture.
    if (!splash->loadPicture(kz::datafiles::startPicturePath(options, dataFolder)))
        return splash;
    const QSize screen = kz::services::screen().size();
    // A 480 by 320 window on a 1920 by 1080 screen lands at 720, 380.
    splash->move((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
    // The constructor hid this panel explicitly, so showing the window alone would not reveal it.
    splash->Panel1->show();
    splash->show();
    // Paints at once instead of waiting for the event loop.
    splash->repaint();
    return splash;
}

} // namespace kz::shell
