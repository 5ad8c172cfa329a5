// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/news_window.h"

#include "platform/services.h"

namespace kz::shell {

TWebs::TWebs(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Webs"));
    setWindowTitle(QStringLiteral("Neues aus der Redaktion."));
    setFixedSize(499, 756);
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

} // namespace kz::shell
