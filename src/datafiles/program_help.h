// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <span>

class QWidget;

namespace kz::datafiles {

// The help is a folder of HTML pages beside the programs.
inline const QString kHelpFolderName = QStringLiteral("Kolvanderig-Hilfe");
inline const QString kHelpIndexPage = QStringLiteral("index.html");

// One help context of the windows and the page (with an anchor where the
// topic is a part of a page) that answers it.
struct HelpTopic
{
    int context;
    const char *page;
};

// Every context the windows ask for, in order of the numbers.
std::span<const HelpTopic> helpTopics();
// The page of a context, "name.html" or "name.html#anchor"; the index for
// a context the table does not know.
QString helpPage(int context);
// The help folder in the data folder, with no trailing separator.
QString helpFolder();

// "Hilfe-Datei nicht gefunden\r" + the folder when the help folder is missing.
// True when it was told.
bool tellMissingHelp(QWidget *parent = nullptr);

// Opens the page of a context in the desktop's browser; tells the user
// when the help is missing or no browser could open it.
void openProgramHelp(int context, QWidget *parent = nullptr);

} // namespace kz::datafiles
