// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafiles/appointment_cost_appliance_files.h"
#include "platform/record_file.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The general costs of "Allgemeine Kosten.kst" without their windows: a
// record from the entry fields and back, the change and the delete as one
// rewrite each, the browse buttons and the pick lists.
namespace kz::household {

using kz::datafiles::GeneralCostRecord;

// The fields of the entry and change windows as texts.
struct CostFields
{
    bool monthly = false; // "Monatlich", else "Jährlich"
    QString category;     // Rubrik
    QString description;  // Bezeichnung
    QString payee;        // Zahlung an
    QString other1;       // Sonstiges 1
    QString other2;       // Sonstiges 2
    QString amountText;   // the amount as the field holds it ("1.234,56", "12,5", "")
    QString date;         // "dd.mm.yyyy" or empty
    QString comment;      // Bemerkung
};

// "         Zum speichern der Daten muss mindestens    \ndie Bezeichnung und der Betrag eingegeben werden. \n"
extern const QString kCostSaveRefusedMessage;
// "Wollen Sie diesen Datensatz wirklich löschen ??", asked by both change windows
extern const QString kDeleteRecordQuestion;
// "      Keine Daten vorhanden. \n Bitte geben Sie Ihre Kosten ein. "
extern const QString kNoCostsMessage;

// The record a save stores: every text cut to its capacity, the other fields
// cleared. Nothing when the save is refused: an empty Rubrik, or an amount
// that is zero in any spelling or no number.
std::optional<GeneralCostRecord> costRecordFromFields(const CostFields &fields);
// The fields showing a stored record; the amount with thousands points and
// two places, so that it saves back unchanged.
CostFields costFieldsOfRecord(const GeneralCostRecord &record);

// Every record of a file of `R` records; an empty list for a missing file,
// nothing when it cannot be read.
template <typename R> std::optional<QList<R>> readRecordFile(const QString &path)
{
    if (!kz::recordfile::exists(path))
        return QList<R>();
    const auto stored = kz::recordfile::readAll(path, R::kSize);
    if (!stored)
        return std::nullopt;
    QList<R> records;
    records.reserve(stored->size());
    for (const QByteArray &bytes : *stored)
        records.append(kz::recordFromBytes<R>(bytes));
    return records;
}

// Every record of the cost file; an empty list for a missing file, nothing
// when it cannot be read.
std::optional<QList<GeneralCostRecord>> readCostFile();

// Record `recordNumber` (1-based) leaves its place and `changed` becomes the
// last record, in one rewrite; a number outside the file only appends. On a
// failure the file is as it was.
kz::recordfile::WriteResult changeCost(int recordNumber, const GeneralCostRecord &changed);
// Record `recordNumber` (1-based) is removed in one rewrite; the later ones
// move one place forward.
kz::recordfile::WriteResult deleteCost(int recordNumber);

// The record browser's four buttons "<<", "<", ">", ">>".
struct BrowseButtons
{
    bool first = false;
    bool previous = false;
    bool next = false;
    bool last = false;
    bool operator==(const BrowseButtons &) const = default;
};
// The position rules, the later winning: on the first record the backward
// buttons are off, between first and last all are on, on the last the
// forward ones are off (so a single record keeps its backward buttons on).
BrowseButtons browseButtons(int current, int count);

// Adds the texts a list does not hold yet, ignoring letter case, in their
// order; the list never loses an item.
void addPickItems(QStringList &list, const QStringList &texts);

// The same over a whole file, text by text: a hash of the case-folded texts
// taken makes each look-up one, however long the list grows.
class CaseFoldedPickList
{
public:
    explicit CaseFoldedPickList(QStringList &list);
    void add(const QString &text);

private:
    QStringList &m_list;
    QSet<QString> m_taken;
};

// Cells `first` to `first + count - 1` of every row (the CSV exports leave
// out the record number in front).
QList<QStringList> rowCells(const QList<QStringList> &rows, int first, int count);

// Letters a to z as capitals; every other character stays as it is.
QString foldAsciiCase(const QString &text);

} // namespace kz::household
