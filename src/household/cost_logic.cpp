// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/cost_logic.h"

#include "datafiles/settings_files.h"
#include "platform/german_format.h"

namespace kz::household {

namespace rf = kz::recordfile;
using kz::datafiles::costFilePath;

// Carries general costs between entry fields, records and the cost file, and supplies the browse
// buttons and pick lists. changeCost and deleteCost share one path: storedCosts reads the whole
// file as raw records, the list is edited in memory, and a single writeAll puts it back, so a file
// that cannot be read is refused before anything is written. Record numbers are 1-based places in
// the file. A change moves its record to the end and a delete closes the gap, so numbers taken
// from an earlier read may no longer fit afterwards.
const QString kCostSaveRefusedMessage = QStringLiteral(
    "         Zum speichern der Daten muss mindestens    \ndie Bezeichnung und der Betrag eingegeben werden. \n");
const QString kDeleteRecordQuestion = QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ??");
const QString kNoCostsMessage = QStringLiteral("      Keine Daten vorhanden. \n Bitte geben Sie Ihre Kosten ein. ");

std::optional<GeneralCostRecord> costRecordFromFields(const CostFields &fields)
{
    if (fields.category.isEmpty())
        return std::nullopt;
    QString amountText = fields.amountText;
    // Blanks go from the whole text, not just its ends: "1 234,56" reaches the parser as
    // "1234,56".
    amountText.remove(u' ');
    const std::optional<double> amount = kz::de::parseNumber(amountText);
    // The parsed value is tested, not the text, so "0" and "0,00" are refused alike.
    if (!amount || *amount == 0.0)
        return std::nullopt;

    // A fresh record: every field the windows do not fill stays cleared.
    GeneralCostRecord record;
    record.setInterval(fields.monthly ? QStringLiteral("Monatlich") : QStringLiteral("Jährlich"));
    record.setCategory(fields.category.left(100));
    record.setDescription(fields.description.left(100));
    record.setPayee(fields.payee.left(100));
    record.setOther1(fields.other1.left(100));
    record.setOther2(fields.other2.left(100));
    record.setAmount(*amount);
    record.setDate(fields.date.left(10));
    record.setComment(fields.comment.left(255));
    return record;
}

CostFields costFieldsOfRecord(const GeneralCostRecord &record)
{
    CostFields fields;
    // Only the exact word counts as monthly. A record with an empty interval shows as yearly, and
    // costRecordFromFields then stores "Jährlich" for it.
    fields.monthly = record.interval() == u"Monatlich";
    fields.category = record.category();
    fields.description = record.description();
    fields.payee = record.payee();
    fields.other1 = record.other1();
    fields.other2 = record.other2();
    fields.amountText = kz::de::formatNumber(record.amount(), 2);
    fields.date = record.date();
    fields.comment = record.comment();
    return fields;
}

std::optional<QList<GeneralCostRecord>> readCostFile()
{
    return readRecordFile<GeneralCostRecord>(costFilePath());
}

namespace {

// A file refused for its size says so, any other says it is unreadable.
QString unreadableText()
{
    const QString path = costFilePath();
    // The brackets round the choice make the closing sentence follow either reason.
    return (rf::tooLarge(path) ? rf::tooLargeText(path)
                               : QStringLiteral("Die Datei \"Allgemeine Kosten.kst\" ist nicht lesbar.")) +
           QStringLiteral(" Es wurde nichts geändert.");
}

// The stored records, or the reason why they cannot be changed.
std::optional<QList<QByteArray>> storedCosts(QString &error)
{
    // A missing file counts as no records, which lets changeCost store the very first one. An
    // empty result is kept for a file that exists but cannot be read.
    if (!rf::exists(costFilePath()))
        return QList<QByteArray>();
    auto stored = rf::readAll(costFilePath(), GeneralCostRecord::kSize);
    if (!stored)
        error = unreadableText();
    return stored;
}

} // namespace

rf::WriteResult changeCost(int recordNumber, const GeneralCostRecord &changed)
{
    QString error;
    auto stored = storedCosts(error);
    if (!stored)
        return {false, error};
    // With records A, B, C, changing 2 gives A, C, new; number 0 skips the removal and gives A, B,
    // C, new.
    if (recordNumber >= 1 && recordNumber <= stored->size())
        stored->removeAt(recordNumber - 1);
    stored->append(changed.bytes());
    return rf::writeAll(costFilePath(), *stored);
}

rf::WriteResult deleteCost(int recordNumber)
{
    QString error;
    auto stored = storedCosts(error);
    if (!stored)
        return {false, error};
    // Unlike changeCost, a number outside the file ends here with a default result, and nothing is
    // written.
    if (recordNumber < 1 || recordNumber > stored->size())
        return {};
    stored->removeAt(recordNumber - 1);
    return rf::writeAll(costFilePath(), *stored);
}

BrowseButtons browseButtons(int current, int count)
{
    BrowseButtons b;
    // These are separate ifs, not a chain, because a later match has to overwrite an earlier one:
    // 1 of 1 meets this rule first and the last rule after it. Position 0 of 5 meets none and
    // leaves all four off.
    if (current == 1)
        b = {false, false, true, true};
    if (current > 1 && current < count)
        b = {true, true, true, true};
    if (current == count)
        b = {true, true, false, false};
    return b;
}

void addPickItems(QStringList &list, const QStringList &texts)
{
    // The look-up set is rebuilt from the list on each call. To add text after text from a file,
    // keep one CaseFoldedPickList instead.
    CaseFoldedPickList pickList(list);
    for (const QString &text : texts)
        pickList.add(text);
}

namespace {

// Folded code point by code point, as a comparison ignoring letter case folds.
QString caseFolded(const QString &text)
{
    QString folded = text;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        QChar &c = folded[i];
        // A letter outside the 16-bit range is stored as two halves that have no case of their
        // own, so the pair is joined, folded and split again: U+10400 becomes U+10428. A lone half
        // takes the other branch.
        if (c.isHighSurrogate() && i + 1 < folded.size() && folded[i + 1].isLowSurrogate()) {
            const char32_t point = QChar::toCaseFolded(QChar::surrogateToUcs4(c, folded[i + 1]));
            c = QChar(QChar::highSurrogate(point));
            // The increment also steps over the low half, which would otherwise be visited again.
            folded[++i] = QChar(QChar::lowSurrogate(point));
        } else {
            c = c.toCaseFolded();
        }
    }
    return folded;
}

} // namespace

// The list is held by reference: it must outlive this object, and items put into it by other means
// later are unknown to m_taken.
CaseFoldedPickList::CaseFoldedPickList(QStringList &list) : m_list(list)
{
    m_taken.reserve(list.size());
    for (const QString &text : list)
        m_taken.insert(caseFolded(text));
}

void CaseFoldedPickList::add(const QString &text)
{
    if (text.isEmpty())
        return;
    QString key = caseFolded(text);
    if (m_taken.contains(key))
        return;
    // The folded key goes into the set, the text as typed into the list. The first spelling
    // therefore wins: after "Miete", "MIETE" is dropped.
    m_taken.insert(std::move(key));
    m_list.append(text);
}

QList<QStringList> rowCells(const QList<QStringList> &rows, int first, int count)
{
    QList<QStringList> cells;
    cells.reserve(rows.size());
    // A short row is not padded: three cells with first 1 and count 8 give two.
    for (const QStringList &row : rows)
        cells.append(row.mid(first, count));
    return cells;
}

QString foldAsciiCase(const QString &text)
{
    QString folded = text;
    // Umlauts are outside the range, so "Müll" becomes "MüLL" and a comparison still tells "ü"
    // from "Ü".
    for (QChar &c : folded)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return folded;
}

} // namespace kz::household
