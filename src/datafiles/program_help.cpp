// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_help.h"

#include "file_helpers.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace kz::datafiles {

namespace {

// The windows' help contexts and their pages. A context shared by several
// windows (1050: every change window, 1600: both reminders' settings)
// has a page that covers them all.
constexpr HelpTopic kHelpTopics[] = {
    {100, "index.html"},
    {150, "allgemein.html"},
    {200, "monat-erfassen.html"},
    {202, "gas-wasser.html"},
    {210, "allgemeine-kosten.html#erfassen"},
    {250, "buecher.html#wechseln"},
    {290, "farben.html#vorschau"},
    {300, "buecher.html#anlegen"},
    {350, "buecher.html#loeschen"},
    {400, "datentabelle.html"},
    {410, "termine.html#erfassen"},
    {420, "allgemeine-kosten.html#tabelle"},
    {430, "termine.html#tabelle"},
    {500, "zeitraum.html"},
    {550, "alle-jahre.html"},
    {600, "alle-jahre.html#vergleich"},
    {620, "allgemeine-kosten.html#gesamt"},
    {650, "datentabelle.html#suchen"},
    {670, "allgemeine-kosten.html#suchen"},
    {700, "diagramme.html"},
    {720, "dokumente.html"},
    {800, "ausdrucke.html#zeitraum"},
    {860, "ausdrucke.html#layout"},
    {900, "ausdrucke.html#drucker"},
    {950, "passwort.html"},
    {955, "lieferant.html"},
    {960, "einstellungen.html"},
    {980, "einstellungen.html#dezimalstellen"},
    {1000, "begleitprogramme.html#ablesetermin"},
    {1010, "einstellungen.html#bezeichnungen"},
    {1020, "einstellungen.html#bezeichnungen"},
    {1030, "einstellungen.html#bezeichnungen"},
    {1050, "aendern.html"},
    {1250, "farben.html"},
    {1350, "begleitprogramme.html#weitere"},
    {1400, "erste-schritte.html"},
    {1450, "energierechner.html"},
    {1550, "begleitprogramme.html#erinnerung"},
    {1600, "begleitprogramme.html#aussehen"},
    {1650, "begleitprogramme.html#texte"},
    {1850, "datensicherung.html#sichern"},
    {1900, "datensicherung.html#wiederherstellen"},
    {1950, "farben.html#hintergrund"},
};

} // namespace

// Maps a window's help context number to an HTML page and opens that page from the help folder.
// Opening first checks that the folder exists, then looks the context up in the constant table,
// splits the entry into file and anchor, and hands a local URL to the help service. The table is
// the only data the lookup uses, and its entries must stay in ascending order of context.
std::span<const HelpTopic> helpTopics()
{
    return kHelpTopics;
}

QString helpPage(int context)
{
    // The binary search stops at the first entry whose context is not below the wanted one, so an
    // entry added out of order could be missed. Context 205 stops at 210, which is not equal, and
    // gets the index page; 2000 runs to the end, which must be tested before the entry is read.
    const auto *end = std::end(kHelpTopics);
    const auto *it = std::lower_bound(std::begin(kHelpTopics), end, context,
                                      [](const HelpTopic &t, int c) { return t.context < c; });
    return it != end && it->context == context ? QString::fromLatin1(it->page) : kHelpIndexPage;
}

QString helpFolder()
{
    return dataPath(kHelpFolderName);
}

bool tellMissingHelp(QWidget *parent)
{
    const QString folder = helpFolder();
    // A plain file of that name also counts as missing, since the pages need a folder.
    if (QFileInfo(folder).isDir())
        return false;
    kz::ui::information(QStringLiteral("Hilfe-Datei nicht gefunden\r") + folder, {}, parent);
    return true;
}

void openProgramHelp(int context, QWidget *parent)
{
    if (tellMissingHelp(parent))
        return;
    const QString page = helpPage(context);
    // Context 210 gives "allgemeine-kosten.html#erfassen" with the hash at 22: the first 22
    // characters name the file, "erfassen" becomes the fragment. Without an anchor the index is
    // -1, and left(-1) returns the whole name. The fragment is set separately because
    // fromLocalFile would take the '#' as part of the file name.
    const qsizetype hash = page.indexOf(u'#');
    const QString file = helpFolder() + u'/' + page.left(hash);
    QUrl url = QUrl::fromLocalFile(file);
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    if (!QFileInfo(file).isFile() || !kz::services::help().openPage(url))
        kz::ui::information(QStringLiteral("Die Hilfe-Datei konnte nicht geöffnet werden:\n") + file, {}, parent);
}

} // namespace kz::datafiles
