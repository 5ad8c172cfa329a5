// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages: every context a window asks for has its page, and the
// pages link only to one another and to their style sheet.
#include "datafiles/program_help.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// Reads the help pages and the program's own sources as text and matches them with regular
// expressions, so a missing page or a dead link fails here instead of in front of a user. One test
// collects the context numbers from the sources and looks them up in the table of helpTopics();
// the other follows the links of each page. Both rely on targetExists, which reads pages through
// readText and idsOf.
QString readText(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives empty text, so its anchors count as missing rather than
    // stopping the test.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The ids of a page, the targets of its links.
QSet<QString> idsOf(const QString &html)
{
    QSet<QString> ids;
    // The word boundary keeps an "id" at the end of a longer word from matching. The raw string
    // needs its own delimiter because the pattern itself contains a closing bracket followed by a
    // quote.
    static const QRegularExpression id(uR"re(\bid="([^"]+)")re"_s);
    for (const auto &m : id.globalMatch(html))
        ids << m.captured(1);
    return ids;
}

// Whether "page.html#anchor" (or "#anchor" within `from`) names a page of
// the help folder and, with an anchor, an id on it.
bool targetExists(const QString &target, const QString &from, QString *why)
{
    // "datensicherung.html#wiederherstellen" has its hash at 19: the 19 characters before it are
    // the page, and the anchor starts at 20. A target of "#anchor" alone leaves the page empty and
    // means `from`.
    const qsizetype hash = target.indexOf(u'#');
    const QString file = hash < 0 ? target : target.left(hash);
    const QString page = file.isEmpty() ? from : file;
    // A slash or a colon is refused before the disk is asked, which rules out subfolders and web
    // addresses.
    if (page.contains(u'/') || page.contains(u':') || !QFile::exists(kz::test::helpSourceFolder() + u'/' + page)) {
        *why = u"no page "_s + page;
        return false;
    }
    if (hash >= 0 && !idsOf(readText(kz::test::helpSourceFolder() + u'/' + page)).contains(target.mid(hash + 1))) {
        *why = u"no anchor "_s + target;
        return false;
    }
    return true;
}

// The help contexts the windows' code asks for, with a file that asks.
std::map<int, QString> contextsInTheCode()
{
    // Matches a number written directly in one of the two calls, or in a constant with Help in its
    // name. A call that passes such a constant is covered by the constant's definition.
    static const QRegularExpression asked(uR"re((?:openProgramHelp\(|showBookHelp\(|constexpr int k\w*Help\w*\s*=\s*)(\d+))re"_s);
    // The record windows carry their context in their table row, after the medium.
    static const QRegularExpression inTable(uR"re(Medium::\w+,\s*(\d+)\))re"_s);
    // emplace leaves an existing entry alone, so for a context used in several files the first one
    // found is named.
    std::map<int, QString> found;
    QDirIterator it(kz::test::sourceFolder() + u"/src"_s, {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = readText(path);
        for (const QRegularExpression *re : {&asked, &inTable})
            for (const auto &m : re->globalMatch(text))
                found.emplace(m.captured(1).toInt(), QFileInfo(path).fileName());
    }
    return found;
}

TEST(ProgramHelp, EveryContextTheWindowsUseHasItsPage)
{
    QSet<int> known;
    // Starting at 0 and comparing with "greater" demands positive contexts in rising order without
    // duplicates.
    int previous = 0;
    for (const kz::datafiles::HelpTopic &topic : kz::datafiles::helpTopics()) {
        EXPECT_GT(topic.context, previous) << "the table is looked up in order of the contexts";
        previous = topic.context;
        known << topic.context;
        QString why;
        EXPECT_TRUE(targetExists(QString::fromLatin1(topic.page), {}, &why))
            << topic.context << ": " << why.toStdString();
    }
    const auto used = contextsInTheCode();
    // Guards the loop below: if the patterns stopped matching the code, it would have nothing to
    // check and would pass.
    EXPECT_GE(used.size(), 40u) << "the windows' contexts were not found in the code";
    for (const auto &[context, file] : used)
        EXPECT_TRUE(known.contains(context)) << "context " << context << " of " << file.toStdString() << " has no page";

    EXPECT_EQ(kz::datafiles::helpPage(100), u"index.html"_s);
    EXPECT_EQ(kz::datafiles::helpPage(1900), u"datensicherung.html#wiederherstellen"_s);
    EXPECT_EQ(kz::datafiles::helpPage(4711), u"index.html"_s) << "an unknown context opens the contents";
}

TEST(ProgramHelp, PagesLinkOnlyToPagesThatExistAndAllAreReachable)
{
    const QDir folder(kz::test::helpSourceFolder());
    const QStringList pages = folder.entryList({u"*.html"_s}, QDir::Files);
    // Stops here when the folder is wrong or empty, since the loops over the pages would then
    // succeed without checking anything.
    ASSERT_GE(pages.size(), 20);
    EXPECT_EQ(folder.entryList(QDir::Files).size(), pages.size() + 1) << "pages and one style sheet, nothing else";
    EXPECT_TRUE(folder.exists(u"style.css"_s));
    static const QRegularExpression link(uR"re(\b(?:href|src)="([^"]*)")re"_s);
    // The contents page is the entry point and counts as linked from the start.
    QSet<QString> linked{u"index.html"_s};
    for (const QString &page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QString html = readText(folder.filePath(page));
        EXPECT_TRUE(html.contains(u"<meta charset=\"utf-8\">"_s));
        EXPECT_TRUE(html.contains(u"<html lang=\"de\">"_s));
        EXPECT_TRUE(html.contains(u"href=\"style.css\""_s));
        // fromUtf8 puts U+FFFD in place of invalid bytes, so a page saved in another encoding is
        // noticed here.
        EXPECT_FALSE(html.contains(u"&auml;"_s) || html.contains(u"\uFFFD"_s)) << "umlauts as UTF-8 letters";
        for (const auto &m : link.globalMatch(html)) {
            const QString target = m.captured(1);
            if (target == u"style.css"_s)
                continue;
            QString why;
            EXPECT_TRUE(targetExists(target, page, &why)) << why.toStdString();
            // Without a hash, indexOf gives -1 and left(-1) returns the whole target. A link of
            // the form "#anchor" adds an empty name, so it does not count as a link to its own
            // page.
            linked << target.left(target.indexOf(u'#'));
        }
    }
    for (const QString &page : pages)
        EXPECT_TRUE(linked.contains(page)) << page.toStdString() << " is linked from no page";
}

} // namespace
