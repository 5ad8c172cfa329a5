// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_test_support.h"

#include "records/windows/record_table.h"
#include "records/windows/search_window.h"

#include "platform/widgets/spin_edit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using kz::datafiles::FieldFamily;

namespace kz::test {
namespace {

using kz::datafiles::BookRecord;
using kz::records::RecordSearch;

// Fills the fields the searches compare and leaves the rest as a new BookRecord has them. The note
// and the supplier are optional, so a test names them only where its term is looked up there.
BookRecord month(const QString &name, int year, const QString &note = {}, const QString &supplier = {})
{
    BookRecord r;
    r.setMonthName(name);
    r.setYear(year);
    r.setMedium(QStringLiteral("Strom"));
    r.setComment(note);
    r.setSupplier(supplier);
    // In these books -1 means that no initial reading was entered; 0 would be a real value.
    r.setInitialReading(-1);
    return r;
}

// Each case asks searchMatches about one record, so no window or file is needed. Mode 1 compares
// the month, 2 the note and 4 the provider, which for photovoltaics is read from Other1. An empty
// term hits whatever the field holds, but together with exact it asks for an empty field, so the
// record with a supplier is no hit.
TEST(RecordSearchMatch, ByFieldTermYearsAndExactness)
{
    // The search for this note uses a term of 73 characters and still expects an exact hit, which
    // works only if the term is shortened to 70 before comparing.
    const QString longNote = QString(70, u'n');
    const BookRecord januar =
        month(QStringLiteral("Januar"), 2021, QStringLiteral("  neuer Zähler "), QStringLiteral("Stadtwerke Nord"));
    const BookRecord maerz = month(QStringLiteral("März"), 2019, longNote);
    // The supplier stays empty here, so the photovoltaics case can only hit through Other1, where
    // "süd" is part of "Dach Süd".
    BookRecord pv = month(QStringLiteral("Mai"), 2021);
    pv.setOther1(QStringLiteral("Dach Süd"));
    const RecordSearch byMonth{.mode = 1, .term = QStringLiteral("jan")};
    const struct
    {
        const char *caseName;
        RecordSearch search;
        // A reference, so the records above must be declared before the table and outlive it.
        const BookRecord &record;
        FieldFamily family;
        bool hit;
    } cases[] = {
        {"part of the month", byMonth, januar, FieldFamily::Energy, true},
        {"exact: jan is no month",
         {.mode = 1, .term = QStringLiteral("jan"), .exact = true},
         januar,
         FieldFamily::Energy,
         false},
        {"exact, other case",
         {.mode = 1, .term = QStringLiteral(" JANUAR "), .exact = true},
         januar,
         FieldFamily::Energy,
         true},
        {"umlaut in capitals",
         {.mode = 1, .term = QStringLiteral("MÄRZ"), .exact = true},
         maerz,
         FieldFamily::Energy,
         true},
        {"note, trimmed",
         {.mode = 2, .term = QStringLiteral("Neuer zähler"), .exact = true},
         januar,
         FieldFamily::Energy,
         true},
        {"year inside the range",
         {.mode = 1, .term = {}, .yearRange = true, .yearFrom = 2020, .yearTo = 2021},
         januar,
         FieldFamily::Energy,
         true},
        {"year outside the range",
         {.mode = 1, .term = {}, .yearRange = true, .yearFrom = 2020, .yearTo = 2021},
         maerz,
         FieldFamily::Energy,
         false},
        {"provider",
         {.mode = 4, .term = QStringLiteral("nord"), .yearRange = true, .yearFrom = 2021, .yearTo = 2021},
         januar,
         FieldFamily::Energy,
         true},
        {"provider outside the years",
         {.mode = 4, .term = QStringLiteral("nord"), .yearRange = true, .yearFrom = 2022, .yearTo = 2030},
         januar,
         FieldFamily::Energy,
         false},
        {"empty term lists all", {.mode = 2, .term = {}}, maerz, FieldFamily::Energy, true},
        {"empty term, exact: only empty fields",
         {.mode = 4, .term = {}, .exact = true, .yearRange = true, .yearFrom = 2000, .yearTo = 2030},
         januar,
         FieldFamily::Energy,
         false},
        {"term cut to 70",
         {.mode = 2, .term = longNote + QStringLiteral("xyz"), .exact = true},
         maerz,
         FieldFamily::Energy,
         true},
        {"photovoltaics: Sonstiges 1",
         {.mode = 4, .term = QStringLiteral("süd"), .yearRange = true, .yearFrom = 2021, .yearTo = 2021},
         pv,
         FieldFamily::Photovoltaics,
         true},
    };
    // EXPECT lets the loop go on after a failure, and the case name tells which line of the table
    // it was.
    for (const auto &c : cases)
        EXPECT_EQ(kz::records::searchMatches(c.search, c.family, c.record), c.hit) << c.caseName;
}

class SearchWindowTest : public RecordWindowTest
{
protected:
    // Three years of January to March; record 5 is February 2021.
    void threeYears(const QString &extension = QStringLiteral(".Seg"))
    {
        QByteArray bytes;
        // The years run outside and the months inside, so a record's number is 3 * (year - 2020)
        // plus the month's place: February 2021 is 3 + 2 = 5.
        for (int year : {2020, 2021, 2022})
            for (const char *name : {"Januar", "Februar", "März"})
                bytes += month(QString::fromUtf8(name), year, QStringLiteral("Notiz %1").arg(year)).bytes();
        dir.write(QStringLiteral("Haus") + extension, bytes);
        kz::datafiles::setActiveBook(QStringLiteral("Haus"), extension);
    }
    // Reads the first column of the result table, which holds the place of each hit in the book
    // and not its place among the hits.
    QStringList numbers(const kz::records::Tbearbeiten &table) const
    {
        QStringList n;
        // Row 0 is the heading, so the records start at row 1.
        for (int row = 1; row < table.FilterGrid1->RowCount(); ++row)
            n << table.FilterGrid1->Cells(0, row).trimmed();
        return n;
    }
};

TEST_F(SearchWindowTest, TheWindowChoosesAndTheTableShowsTheHitsByTheirPlace)
{
    threeYears();
    kz::records::TForm11 w;
    w.prepare();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Daten für >Strom< suchen"));
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Haus.Seg"));
    EXPECT_EQ(w.RadioButton2->text(), QStringLiteral("Anbieter"));
    EXPECT_EQ(w.RadioButton3->text(), QStringLiteral("Bemerkung"));
    // The year fields start with the first and the last year found in the book.
    EXPECT_EQ(w.RxSpinEdit1->Text(), QStringLiteral("2020"));
    EXPECT_EQ(w.RxSpinEdit2->Text(), QStringLiteral("2022"));

    w.Edit1->setText(QStringLiteral("feb"));
    w.Button1Click();
    // ASSERT stops the test here, because the lines below dereference the choice.
    ASSERT_TRUE(w.chosen());
    EXPECT_EQ(w.chosen()->mode, 1);
    EXPECT_FALSE(w.chosen()->yearRange);

    kz::records::Tbearbeiten table;
    ASSERT_TRUE(kz::records::runRecordSearch(table, *w.chosen()));
    EXPECT_EQ(table.windowTitle(), QStringLiteral("Suchergebnis für Kolvanderigbuch >Strom<"));
    // One February for each year: 2, 2 + 3 and 2 + 6.
    EXPECT_EQ(numbers(table), (QStringList{"2", "5", "8"}));
    EXPECT_EQ(kz::records::recordTableState().SearchMode, 1);

    // The note choice with the years 2021 to 2022.
    w.prepare();
    w.RadioButton3->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand, as for the check box
    // below.
    w.RadioButton3Click();
    w.CheckBox2->setChecked(true);
    w.CheckBox2Click();
    // Only the lower year changes; the upper one keeps the 2022 that prepare gave it.
    w.RxSpinEdit1->setValue(2021);
    w.Edit1->setText(QStringLiteral("notiz"));
    w.Button1Click();
    ASSERT_TRUE(kz::records::runRecordSearch(table, *w.chosen()));
    // All nine notes contain "notiz" when case is ignored, so it is the year range alone that
    // drops records 1 to 3.
    EXPECT_EQ(numbers(table), (QStringList{"4", "5", "6", "7", "8", "9"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Three ways to get no table: a term without a hit and an empty book each give their own message,
// while a waste water book gives none.
TEST_F(SearchWindowTest, NoHitNoBookAndWasteWaterShowNoTable)
{
    threeYears();
    FakeMainWindow main;
    kz::setMainWindow(&main);
    kz::records::Tbearbeiten table;
    EXPECT_FALSE(kz::records::runRecordSearch(table, {.mode = 1, .term = QStringLiteral("Juli")}));
    EXPECT_FALSE(table.isVisible());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kz::records::kNoMatchMessage});
    EXPECT_EQ(main.refreshes, 1);

    // The checks compare the whole list of messages, so the earlier ones have to go first.
    dialogs.messages.clear();
    dir.write(QStringLiteral("Leer.Seg"), {});
    kz::datafiles::setActiveBook(QStringLiteral("Leer"), QStringLiteral(".Seg"));
    EXPECT_FALSE(kz::records::runRecordSearch(table, {.mode = 1}));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kz::records::kSearchNoDataMessage});

    dialogs.messages.clear();
    threeYears(QStringLiteral(".Aeg"));
    // Earlier searches may have raised the counter too, so only the difference is checked.
    const int restores = main.restores;
    EXPECT_FALSE(kz::records::runRecordSearch(table, {.mode = 1}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(main.restores, restores + 1);
}

TEST_F(SearchWindowTest, AWriteToTheBookRunsTheSearchAgain)
{
    threeYears();
    kz::records::Tbearbeiten table;
    ASSERT_TRUE(kz::records::runRecordSearch(table, {.mode = 1, .term = QStringLiteral("Januar"), .exact = true}));
    EXPECT_EQ(numbers(table), (QStringList{"1", "4", "7"}));
    // The record goes straight into the file, past the table, so only refreshIfChanged can bring
    // it in. Appended after nine records, it becomes number 10.
    ASSERT_TRUE(kz::recordfile::append(dir.path() + QStringLiteral("/Haus.Seg"), BookRecord::kSize,
                                       month(QStringLiteral("Januar"), 2023).bytes()));
    table.refreshIfChanged();
    EXPECT_EQ(numbers(table), (QStringList{"1", "4", "7", "10"}));
    EXPECT_EQ(table.windowTitle(), QStringLiteral("Suchergebnis für Kolvanderigbuch >Strom<"));
}

} // namespace
} // namespace kz::test
