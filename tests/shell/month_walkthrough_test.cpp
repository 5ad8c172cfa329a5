// SPDX-License-Identifier: GPL-3.0-or-later
// A book kept month by month from the main window, as a user does it: the
// supplier data, three months through the entry window, the data screen and
// the record table, one record changed from the table and one deleted.
#include "grid/windows/filter_grid.h"
#include "main_window_fixture.h"
#include "platform/widgets/currency_edit.h"
#include "records/windows/change_window.h"
#include "records/windows/entry_hooks.h"
#include "records/windows/record_table.h"
#include "records/windows/supplier_window.h"

#include <QAction>
#include <QFocusEvent>
#include <QtEndian>
#include <functional>
#include <ostream>

using namespace Qt::Literals::StringLiterals;
using kz::test::putInt;

namespace {

// Plays a user who keeps one book through the windows of the program and checks the bytes of the
// book file after each stage. The test runs once for electricity and once for gas; `Medium`
// carries the differences. Each modal window is operated by a step that `onNextWindow` installs
// before the command that opens it. The stages build on one another: the supplier data preset the
// entered months, the change starts from those months, and the deletion starts from the changed
// file, so their order can't be altered.
constexpr int kRecordSize = 672;
// Offsets count from the start of a record, and the numbers behind them are eight-byte doubles.
// The reading of record 2 therefore starts at 672 + 640 = 1312 in the file.
constexpr int kReadingAt = 640;
constexpr int kPriceAt = 472;
constexpr int kInstalmentAt = 480;
constexpr int kFactorAt = 496;
constexpr int kStateNumberAt = 608;
constexpr int kCalorificValueAt = 648;

struct Medium
{
    const char *caseName;
    const char *extension;
    const char *medium;
    // Turns on the extra supplier fields and their checks, and decides whether `Taend_gas` is the
    // expected change window.
    bool gas;
};

const Medium kMedia[] = {
    {"Electricity", ".Seg", "Strom", false},
    {"Gas", ".Geg", "Gas", true},
};

// GoogleTest finds this function by its signature and uses it in failure messages; without it the
// parameter would be printed as raw bytes.
void PrintTo(const Medium &m, std::ostream *out)
{
    *out << m.caseName;
}

double doubleAt(const QByteArray &bytes, int offset)
{
    // Works at any alignment but does not check the length, so callers assert the file size before
    // they read.
    return qFromLittleEndian<double>(bytes.constData() + offset);
}

QString monthAt(const QByteArray &book, int index)
{
    const int at = index * kRecordSize;
    // The first byte of a record is the length of the month name: `März` is stored as 4 and then
    // four Latin-1 bytes. The cast keeps a length above 127 from turning negative.
    return QString::fromLatin1(book.mid(at + 1, quint8(book[at])));
}

// Tabbed into (the field selects what it shows), then typed key by key.
void typeInto(QWidget *field, const QString &text)
{
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &tabbedIn);
    for (const QChar c : text) {
        // `digitValue` is -1 for anything but a digit, so the text may hold only digits and
        // commas.
        const int key = c == u',' ? Qt::Key_Comma : Qt::Key_0 + c.digitValue();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &release);
    }
    // Leaving the field ends the input as tabbing on would, so whatever the field does on focus
    // loss has happened before a button is clicked.
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &left);
}

class MonthWalkthroughTest : public kz::test::MainWindowTest, public ::testing::WithParamInterface<Medium>
{
protected:
    void TearDown() override
    {
        MainWindowTest::TearDown();
        kz::records::resetRecordWindowHooks();
        kz::records::resetRecordTableHooks();
        kz::records::resetSupplierWindowHooks();
    }

    QString bookFile() const { return u"Haus"_s + QString::fromLatin1(GetParam().extension); }

    // The modal window the next command shows is handed to `step`.
    template <typename Window> void onNextWindow(std::function<void(Window &)> step)
    {
        // `step` is copied because the handler stays installed after this call, until the next one
        // replaces it. A window of another type fails the test and is dismissed with 0, so the
        // command still returns.
        dialogs.onExec = [step](QDialog &shown) {
            auto *window = qobject_cast<Window *>(&shown);
            if (!window) {
                ADD_FAILURE() << "unexpected modal window " << shown.metaObject()->className();
                return 0;
            }
            step(*window);
            return shown.result();
        };
    }

    // Looked up anew on every call and null until the table has been opened, which `tableRows`
    // relies on without checking.
    kz::records::Tbearbeiten *table() { return form->findChild<kz::records::Tbearbeiten *>(); }
    int tableRows() { return table()->FilterGrid1->RowCount() - table()->FilterGrid1->FixedRows(); }
    // Picks row `row` of the shown table and clicks "Bearbeiten ".
    void openFromTable(int row)
    {
        ASSERT_TRUE(table() && table()->isVisible());
        // Row 0 is the heading, so grid row and record number agree: row 2 opens record 2.
        table()->FilterGrid1->SelectCells(1, row);
        table()->Button1->click();
    }
};

TEST_P(MonthWalkthroughTest, SupplierDataThreeMonthsThenChangeAndDelete)
{
    const Medium &m = GetParam();
    QByteArray options = optionsFor(u"Haus"_s, QString::fromLatin1(m.extension), QString::fromUtf8(m.medium));
    putInt(options, 0, 1); // data screen on
    putInt(options, 8, 1); // the data screen chosen
    writeOptions(options);
    kz::shell::TForm1 &w = makeForm();
    w.Dateieneinlesen();

    onNextWindow<kz::records::TForm18>([&m](kz::records::TForm18 &supplier) {
        supplier.CurrencyEdit[0]->setText(u"0,3"_s); // price
        supplier.CurrencyEdit[2]->setText(u"40"_s);  // instalment
        if (m.gas) {
            supplier.CurrencyEdit[3]->setText(u"0,95"_s);  // Zustandszahl
            supplier.CurrencyEdit[4]->setText(u"11,2"_s);  // Brennwert
            // The factor is typed in, not computed here, but it fits the two values above: 0.95 ×
            // 11.2 = 10.64.
            supplier.CurrencyEdit[5]->setText(u"10,64"_s); // conversion factor
        }
        supplier.Button1->click();
    });
    w.menuAction(u"StammdatenEnergie1"_s)->trigger();

    // Each month in an entry window of its own; the window proposes the next month.
    for (const QString &reading : {u"1000"_s, u"1100"_s, u"1250"_s}) {
        // Capturing `reading` by reference works because the window runs and closes inside
        // `trigger`, within the same round of the loop.
        onNextWindow<kz::records::EntryWindowBase>([&reading](kz::records::EntryWindowBase &entry) {
            typeInto(entry.numberField("CurrencyEdit3"), reading);
            entry.Button1->click(); // "Speichern >>"
            entry.Button2->click(); // "Beenden"
        });
        w.menuAction(u"Datenerweitern1"_s)->trigger();
    }
    const QByteArray entered = dir.read(bookFile());
    // Fatal, because the offsets used below would run past the end of a shorter file. The messages
    // shown name a refused entry if a month is missing.
    ASSERT_EQ(entered.size(), 3 * kRecordSize) << dialogs.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(QStringList({monthAt(entered, 0), monthAt(entered, 1), monthAt(entered, 2)}),
              QStringList({u"März"_s, u"April"_s, u"Mai"_s}));
    // Preset from the supplier data just saved.
    EXPECT_EQ(doubleAt(entered, kRecordSize + kPriceAt), 0.3);
    EXPECT_EQ(doubleAt(entered, kRecordSize + kInstalmentAt), 40.0);
    if (m.gas) {
        EXPECT_EQ(doubleAt(entered, kRecordSize + kStateNumberAt), 0.95);
        EXPECT_EQ(doubleAt(entered, kRecordSize + kCalorificValueAt), 11.2);
        EXPECT_EQ(doubleAt(entered, kRecordSize + kFactorAt), 10.64);
    }

    int yearRow = -1;
    for (int r = w.FilterGrid1->FixedRows(); r < w.FilterGrid1->RowCount(); ++r)
        if (w.FilterGrid1->Cells(0, r).trimmed() == u"2024"_s)
            yearRow = r;
    // Rejects both -1, no such row, and 0, a heading row.
    ASSERT_GT(yearRow, 0);
    EXPECT_EQ(w.FilterGrid1->Cells(1, yearRow).trimmed(), u"3"_s);

    w.menuAction(u"Datenbearbeiten1"_s)->trigger();
    ASSERT_TRUE(table());
    EXPECT_EQ(tableRows(), 3);

    // Record 2 changed from the table: only its reading moves, the table comes back.
    onNextWindow<kz::records::ChangeWindowBase>([&m](kz::records::ChangeWindowBase &change) {
        EXPECT_EQ(change.CurrentRecordNumber(), 2);
        // The gas run must get `Taend_gas` and the electricity run must not; comparing with the
        // flag checks both directions.
        EXPECT_EQ(qobject_cast<kz::records::Taend_gas *>(&change) != nullptr, m.gas);
        typeInto(change.numberField("CurrencyEdit1"), u"1120,5"_s);
        change.Button1->click(); // "Speichern >>"
    });
    openFromTable(2);
    const QByteArray changed = dir.read(bookFile());
    ASSERT_EQ(changed.size(), 3 * kRecordSize);
    EXPECT_EQ(QStringList({monthAt(changed, 0), monthAt(changed, 1), monthAt(changed, 2)}),
              QStringList({u"März"_s, u"April"_s, u"Mai"_s}));
    EXPECT_EQ(doubleAt(changed, kRecordSize + kReadingAt), 1120.5);
    QByteArray expected = entered;
    // Only the eight bytes of the reading are taken over from the new file. Any other byte that
    // the change touched, in this record or its neighbours, makes the comparison fail.
    expected.replace(kRecordSize + kReadingAt, 8, changed.mid(kRecordSize + kReadingAt, 8));
    EXPECT_EQ(changed, expected);
    EXPECT_TRUE(table()->isVisible());

    // Record 1 deleted, confirmed with "Ja".
    dialogs.answers = {kz::ui::Answer::Yes};
    onNextWindow<kz::records::ChangeWindowBase>([](kz::records::ChangeWindowBase &change) {
        EXPECT_EQ(change.CurrentRecordNumber(), 1);
        change.Button2->click(); // "Löschen !!"
    });
    openFromTable(1);
    const QByteArray left = dir.read(bookFile());
    EXPECT_EQ(left.size(), 2 * kRecordSize);
    // What remains must be the old file from byte 672 on: April and May move up unchanged,
    // including the new reading.
    EXPECT_EQ(left, changed.mid(kRecordSize));
    // Nothing was refused or reported on the way.
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kz::records::kDeleteQuestion});
    ASSERT_TRUE(table()->isVisible());
    EXPECT_EQ(tableRows(), 2);
}

INSTANTIATE_TEST_SUITE_P(Media, MonthWalkthroughTest, ::testing::ValuesIn(kMedia),
                         [](const ::testing::TestParamInfo<Medium> &test) { return test.param.caseName; });

} // namespace
