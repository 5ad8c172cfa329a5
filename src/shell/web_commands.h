// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The maker's contact data, web site and download page as the main window's
// commands and the small windows show them. Nothing of the data folder is
// ever started: new versions come from the download page in the browser.
namespace kz::shell {

// The lines of "Autor", each ended by "\n".
QString authorInformation();
// Asks whether to open the web site and opens it on "Ja"; true when opened.
bool askAndOpenWebsite(QWidget *parent);
// Opens the download page of new versions in the browser.
void openDownloadPage();

} // namespace kz::shell
