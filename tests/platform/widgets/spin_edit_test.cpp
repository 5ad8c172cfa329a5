// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/spin_edit.h"

#include "key_input.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using kz::widgets::TRxSpinEdit;
using kz::widgets::TRzSpinner;

namespace {

// Tests two stepping number fields: TRxSpinEdit, by keys, steps and program calls, and the
// whole-number TRzSpinner. Two bounds of 0 mean no limit in both. Otherwise set and stepped values
// are clamped at once, whereas typed text may stand outside the bounds until the field is left.
// SpinForm supplies the second line edit that makes this possible: typeInto replaces the text by
// keys, and leave moves the focus away and returns the text that results.
struct SpinForm : kz::test::Form
{
    SpinForm() : spin(new TRxSpinEdit(this)), other(new QLineEdit(this))
    {
        spin->setGeometry(10, 10, 100, 24);
        other->setGeometry(10, 50, 100, 24);
    }
    void typeInto(const QString &text)
    {
        focus(spin);
        kz::test::pressKey(spin, Qt::Key_Backspace); // the Tab into the field selected all
        kz::test::typeText(text);
    }
    QString leave()
    {
        focus(other);
        return spin->Text();
    }
    TRxSpinEdit *spin;
    QLineEdit *other;
};

} // namespace

// Relies on a new field having both bounds at 0. Taken as real limits they would force -50000 and
// 2000000 to 0.
TEST(RxSpinEdit, MinimumAndMaximumZeroMeanNoBounds)
{
    SpinForm form;
    form.spin->setValue(-50000);
    EXPECT_EQ(form.spin->Text(), QStringLiteral("-50000"));
    form.spin->stepBy(-1);
    EXPECT_EQ(form.spin->Value(), -50001.0);
    form.typeInto(QStringLiteral("2000000"));
    EXPECT_EQ(form.leave(), QStringLiteral("2000000"));
}

TEST(RxSpinEdit, BoundsClampSetTypedAndSteppedValues)
{
    SpinForm form;
    form.spin->setMinValue(1);
    form.spin->setMaxValue(4);
    form.spin->setValue(9);
    EXPECT_EQ(form.spin->Text(), QStringLiteral("4"));
    form.spin->stepBy(1);
    EXPECT_EQ(form.spin->Text(), QStringLiteral("4"));
    // A number outside the bounds is accepted and clamped, so the result is true and -7 becomes 1;
    // only a text that is no number gives false.
    ASSERT_TRUE(form.spin->setText(QStringLiteral("-7")));
    EXPECT_EQ(form.spin->Text(), QStringLiteral("1"));

    form.typeInto(QStringLiteral("7"));
    EXPECT_EQ(form.spin->Text(), QStringLiteral("7"));
    EXPECT_EQ(form.spin->Value(), 4.0) << "read inside the bounds while typing";
    EXPECT_EQ(form.leave(), QStringLiteral("4"));

    // No minus where the bounds allow no negative number.
    form.typeInto(QStringLiteral("-3"));
    // Just the minus is refused, and the 3 behind it lies inside 1 to 4.
    EXPECT_EQ(form.spin->Text(), QStringLiteral("3"));
}

TEST(RxSpinEdit, AnEmptiedFieldReturnsToItsLastValueOnLeaving)
{
    SpinForm form;
    form.spin->setValue(850);
    // Typing nothing leaves the field cleared by the Backspace in typeInto.
    form.typeInto(QString());
    EXPECT_EQ(form.spin->Text(), QString()) << "the window sees the empty text while the user types";
    EXPECT_EQ(form.leave(), QStringLiteral("850"));
    // The program may empty the field for good, unlike a user leaving it empty. Only the text
    // goes: the number stays behind, so Value still gives 850 below.
    EXPECT_TRUE(form.spin->setText(QString()));
    EXPECT_EQ(form.spin->Text(), QString());
    EXPECT_FALSE(form.spin->setText(QStringLiteral("zwölf")));
    EXPECT_EQ(form.spin->Value(), 850.0);
}

TEST(RxSpinEdit, DecimalPlacesAndIncrement)
{
    SpinForm form;
    form.spin->setDecimalPlaces(2);
    form.spin->setIncrement(0.25);
    form.spin->setValue(2.5);
    EXPECT_EQ(form.spin->Text(), QStringLiteral("2,50"));
    // One step adds the increment, 2.5 + 0.25 = 2.75, and the text keeps its two decimals.
    kz::test::pressKey(form.spin, Qt::Key_Up);
    EXPECT_EQ(form.spin->Text(), QStringLiteral("2,75"));
    form.typeInto(QStringLiteral("1,234"));
    // The third decimal is refused as it is typed, so 4 never reaches the text and nothing is
    // rounded.
    EXPECT_EQ(form.spin->Text(), QStringLiteral("1,23"));
}

TEST(RxSpinEdit, StepsReportTopAndBottomClickAndEveryTextChangeRunsChange)
{
    SpinForm form;
    int top = 0, bottom = 0, changes = 0;
    QObject::connect(form.spin, &TRxSpinEdit::TopClick, [&] { ++top; });
    QObject::connect(form.spin, &TRxSpinEdit::BottomClick, [&] { ++bottom; });
    QObject::connect(form.spin, &TRxSpinEdit::Change, [&] { ++changes; });
    form.focus(form.spin);
    kz::test::pressKey(form.spin, Qt::Key_Up);
    kz::test::pressKey(form.spin, Qt::Key_Up);
    kz::test::pressKey(form.spin, Qt::Key_Down);
    EXPECT_EQ(top, 2);
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(form.spin->AsInteger(), 1);
    // The value goes from 0 to 1, 2 and back to 1, and each step changes the text once.
    EXPECT_EQ(changes, 3);
    form.spin->setText(QStringLiteral("500"));
    EXPECT_EQ(changes, 4) << "a text set by the program runs Change too";
}

TEST(RzSpinner, WholeNumbersWithTheSameBoundsRule)
{
    kz::test::Form form;
    auto *spinner = new TRzSpinner(&form);
    int up = 0, down = 0;
    QObject::connect(spinner, &TRzSpinner::Incremented, [&] { ++up; });
    QObject::connect(spinner, &TRzSpinner::Decremented, [&] { ++down; });
    spinner->setValue(-20);
    EXPECT_EQ(spinner->Value(), -20) << "no bounds while both are 0";
    spinner->setMin(0);
    spinner->setMax(2000);
    spinner->setIncrement(10);
    spinner->setValue(1995);
    // 1995 + 10 would be 2005 and is cut to 2000. The next step down starts from there and gives
    // 1990, not 1985. The shortened step still counts as Incremented, while the setValue calls
    // above count as neither.
    spinner->stepBy(1);
    EXPECT_EQ(spinner->Value(), 2000);
    spinner->stepBy(-1);
    EXPECT_EQ(spinner->Value(), 1990);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(spinner->Text(), QStringLiteral("1990"));
}

TEST(RxSpinEdit, ALaidOutFieldShowsTheWidestNumberOfItsBounds)
{
    // A row as the settings window lays it out: text, field, text, stretch.
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    layout->addWidget(new QLabel(QStringLiteral("Termine bis ")));
    // Created without a parent; adding it to the layout makes it a child of row, which deletes it.
    auto *spin = new TRxSpinEdit;
    spin->setMinValue(0);
    spin->setMaxValue(500);
    layout->addWidget(spin);
    layout->addWidget(new QLabel(QStringLiteral("Tage nach dem Termin im Datenbildschirm anzeigen.")));
    layout->addStretch(1);
    // At exactly its size hint the row has no room to spare, so the field gets the width it asks
    // for itself.
    row.resize(row.sizeHint());
    row.show();
    // Set only after the row was laid out, so the room for 500 has to come from the maximum and
    // not from the value shown at that time.
    spin->setValue(500);
    QLineEdit *text = spin->findChild<QLineEdit *>();
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(spin->Text()));
}
