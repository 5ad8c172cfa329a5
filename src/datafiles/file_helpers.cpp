// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_helpers.h"

#include "medium_table.h"

#include "platform/clock.h"
#include "platform/german_format.h"

#include <QFileInfo>

namespace kz::datafiles {

// Holds the state the data-file code shares for the whole run, and the small routines that build
// paths, classify file names, track the active book and fill pick lists. Paths are joined in
// dataPath, which checks the name and puts DataFolder in front, so DataFolder must be set first;
// until then the path helpers return an empty path. setActiveBook stores name and extension, which
// activeBookPath, activeBookCompanion and isActiveBook read back. The free pick-list functions go
// through PickListCollector, so the duplicate check exists once.
const QString kNoActiveBookMessage = QStringLiteral("            Es ist keine aktive Datendatei vorhanden.        \n"
                                                    "  Wählen Sie im Menüpunkt >Datei< \"Kolvanderigbuch wechseln\" \n"
                                                    "  eine Datendatei aus oder legen Sie im Menüpunkt >Datei<    \n"
                                                    "  \" Neues Kolvanderigbuch anlegen\" eine neue Datendatei an.  \n"
                                                    "        Lesen Sie bei Bedarf die entsprechende Hilfe.        \n");

const QString kNoBookDataMessage = QStringLiteral("      Es sind keine Daten vorhanden.        \n"
                                                  "                                              \n");

bool matchesBookMask(const QString &fileName)
{
    // "*.?eg": a name, a dot, any one character, then "eg".
    const qsizetype n = fileName.size();
    // The length test must come first, since fileName[n - 4] would be out of range for a shorter
    // name. "Haus.seg" and "Haus.SEG" both match, "Haus.sek" does not.
    return n >= 4 && fileName[n - 4] == u'.' &&
           fileName.right(2).compare(QStringLiteral("eg"), Qt::CaseInsensitive) == 0;
}

bool isOwnDataFileName(const QString &fileName)
{
    static const QStringList kExtensions = {
        QStringLiteral(".Stm"), QStringLiteral(".alt"), QStringLiteral(".Efk"), QStringLiteral(".Ese"),
        QStringLiteral(".dsp"), QStringLiteral(".ver"), QStringLiteral(".dtb"), QStringLiteral(".cfg"),
        QStringLiteral(".drk"), QStringLiteral(".trm"), QStringLiteral(".kst"), QStringLiteral(".enr"),
        QStringLiteral(".alm"), QStringLiteral(".Kfg"), QStringLiteral(".frb"),
    };
    static const QStringList kNames = {QStringLiteral("Styledat.txt"), QStringLiteral("Styledat2.txt"),
                                       QStringLiteral("farb.txt")};
    // A bare extension such as ".Stm" has no name in front of it and does not count.
    if (fileName.size() <= 4)
        return false;
    const QString extension = fileName.right(4);
    // Unlike the mask, both lists compare case exactly: "a.Stm" is accepted, "a.stm" is not.
    if (matchesBookMask(fileName) || kExtensions.contains(extension) || kNames.contains(fileName))
        return true;
    // Supplier extensions are taken from the medium table, so a row added there is recognised here
    // as well.
    for (const MediumTraits &m : mediumTable())
        if (m.supplierExtension == extension)
            return true;
    return false;
}

FileHelpersState &fileHelpers()
{
    static FileHelpersState state;
    return state;
}

void resetFileHelpers()
{
    // Assigns into the existing object, so references obtained earlier from fileHelpers() stay
    // valid and see the defaults.
    fileHelpers() = FileHelpersState{};
}

namespace {
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(u'\0'));
}
} // namespace

QString dataPath(const QString &name)
{
    const QString &folder = fileHelpers().DataFolder;
    if (folder.isEmpty() || !isPlainFileName(name))
        return {};
    return folder + name;
}

QString dataPath(const QString &subfolder, const QString &name)
{
    const QString folder = dataPath(subfolder);
    // The subfolder passes the same name check, so it can be one level deep only. The path it
    // yields has no trailing separator, hence the added slash.
    return folder.isEmpty() || !isPlainFileName(name) ? QString() : folder + u'/' + name;
}

QString mediumFilePath(const QString &medium, const QString &suffix)
{
    return mediumForName(medium) ? dataPath(medium + suffix) : QString();
}

QString activeBookPath()
{
    const auto &s = fileHelpers();
    return dataPath(s.ActiveBookName + s.ActiveBookExtension);
}

QString unreadableBookMessage(const QString &path)
{
    QString text =
        QStringLiteral("Das Kolvanderigbuch \"%1\" konnte nicht gelesen werden.").arg(QFileInfo(path).fileName());
    if (recordfile::tooLarge(path))
        text += u'\n' + recordfile::tooLargeText(path);
    return text;
}

QString activeBookCompanion(const QString &suffix)
{
    // Does not test for an active book: with an empty name the result is the folder plus the bare
    // suffix, so a caller has to check ActiveBookName first, as ConvertGasBook does.
    return dataPath(fileHelpers().ActiveBookName + suffix);
}

BookFileName splitBookFileName(const QString &fileName)
{
    // "Haus.Seg" splits into "Haus" and ".Seg". Four characters or fewer leave no room for a name,
    // so the whole text becomes the extension.
    if (fileName.size() <= 4)
        return {QString(), fileName};
    return {fileName.left(fileName.size() - 4), fileName.right(4)};
}

bool isActiveBook(const BookFileName &book)
{
    const auto &s = fileHelpers();
    // The empty-name test is needed because an empty file name splits into two empty parts, which
    // would equal the state before a book is active.
    return !s.ActiveBookName.isEmpty() && s.ActiveBookName == book.name && s.ActiveBookExtension == book.extension;
}

void setActiveBook(const QString &name, const QString &extension)
{
    auto &s = fileHelpers();
    s.ActiveBookName = name;
    // The spelling on disk names the file; the table only gives the medium.
    s.ActiveBookExtension = extension;
    // For ".seg" the lookup finds the row of ".Seg", giving medium "Strom" and supplier extension
    // ".Sts", while the stored extension stays ".seg".
    const MediumTraits *m = mediumForExtension(extension);
    s.ActiveMedium = m ? m->medium : QString();
    s.SupplierDataExtension = m ? m->supplierExtension : QString();
}

void TodayAsText()
{
    auto &s = fileHelpers();
    // The other fields derive from this single clock reading, so they cannot disagree around
    // midnight. They keep their values until the next call.
    s.Today = clock::today();
    s.TodayYear = std::uint16_t(s.Today.year());
    s.TodayMonth = std::uint16_t(s.Today.month());
    s.TodayDay = std::uint16_t(s.Today.day());
    s.TodayText = de::formatDate(s.Today).left(10);
}

bool IsValidDateText(const QString &dateToCheck)
{
    return de::parseDate(dateToCheck).has_value();
}

namespace {
// Shift per position; the cycle starts again after its last entry.
constexpr int kShifts[] = {3, 7, 1, 5, 2, 6, 4};
constexpr int kCycle = int(sizeof kShifts / sizeof kShifts[0]);

// Moves each character by the shift of its position, up or down by direction (+1 or -1).
// Scrambling "abc" uses 3, 7, 1 and gives "did"; the eighth character uses 3 again. The narrowing
// to char16_t wraps around, so the opposite direction restores the character even at the ends of
// the range.
QString shifted(const QString &in, int direction)
{
    QString out;
    for (qsizetype i = 0; i < in.size() && out.size() < 70; ++i)
        out.append(QChar(char16_t(in[i].unicode() + direction * kShifts[i % kCycle])));
    return out;
}
} // namespace

QString entschluesseln(const QString &scrambled)
{
    return shifted(scrambled, -1);
}

QString verschluesseln(const QString &plain)
{
    return shifted(plain, +1);
}

bool passesPickListThreshold(const QString &text)
{
    // An empty text and a single blank fail, and so does a text starting with a tab, which sorts
    // below the blank. Two blanks pass, because the longer text compares greater.
    return text > QStringLiteral(" ");
}

bool addByThreshold(QStringList &list, const QString &text)
{
    // The temporary collector hashes the whole list for this one call; for many additions keep one
    // PickListCollector instead.
    return PickListCollector(list).addByThreshold(text);
}

bool addNonEmpty(QStringList &list, const QString &text)
{
    return PickListCollector(list).addNonEmpty(text);
}

// Texts already in the list count as taken. The set is filled only here and in add, so changes
// made to the list elsewhere go unnoticed, and the list must outlive the collector.
PickListCollector::PickListCollector(QStringList &list) : m_list(list), m_taken(list.cbegin(), list.cend()) {}

bool PickListCollector::addByThreshold(const QString &text)
{
    return passesPickListThreshold(text) && add(text);
}

bool PickListCollector::addNonEmpty(const QString &text)
{
    return !text.isEmpty() && add(text);
}

bool PickListCollector::add(const QString &text)
{
    if (m_taken.contains(text))
        return false;
    // Set and list are updated together; the list keeps the order of arrival, the set only answers
    // the duplicate question.
    m_taken.insert(text);
    m_list.append(text);
    return true;
}

} // namespace kz::datafiles
