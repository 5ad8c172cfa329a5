// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/currency_edit.h"

#include "key_input.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using kz::widgets::TCurrencyEdit;

namespace {

// Sets and types numbers in a currency field and compares the views it gives of one number: the
// visible line, the plain Text and the rounded Value. CurrencyForm puts a second line edit beside
// the field, because the display format returns only when the focus moves elsewhere, which leave
// brings about. Expected texts have a decimal comma and, in the display format alone, points
// between thousands.
struct CurrencyForm : kz::test::Form
{
    CurrencyForm() : edit(new TCurrencyEdit(this)), other(new QLineEdit(this))
    {
        edit->setGeometry(10, 10, 150, 24);
        other->setGeometry(10, 50, 150, 24);
        // In the format itself the comma asks for grouping and the point marks the decimals; the
        // section behind the semicolon serves negatives. So 1234.5 is shown as 1.234,50 and -0.5
        // as -0,50.
        edit->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        edit->setDecimalPlaces(2);
    }
    // What the field shows once the user has left it.
    QString leave()
    {
        focus(other);
        // Reads the visible line, which can differ from Text(): 1.234,50 on the screen is 1234,5
        // there.
        return edit->QLineEdit::text();
    }
    TCurrencyEdit *edit;
    QLineEdit *other;
};

} // namespace

TEST(CurrencyEdit, ZeroIsShownEmptyAndEmptyReadsAsZero)
{
    CurrencyForm form;
    form.edit->setValue(0.0);
    EXPECT_EQ(form.edit->QLineEdit::text(), QString());
    EXPECT_EQ(form.edit->Text(), QString());
    ASSERT_TRUE(form.edit->setText(QStringLiteral("12,5")));
    ASSERT_TRUE(form.edit->setText(QString()));
    EXPECT_EQ(form.edit->Value(), 0.0);
    EXPECT_EQ(form.edit->QLineEdit::text(), QString());

    // Takes effect on the zero already held, without another setValue.
    form.edit->setZeroEmpty(false);
    EXPECT_EQ(form.edit->QLineEdit::text(), QStringLiteral("0,00"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("0"));
}

TEST(CurrencyEdit, ShowsTheDisplayFormatAwayFromFocusAndThePlainNumberWhileEditing)
{
    CurrencyForm form;
    ASSERT_TRUE(form.edit->setText(QStringLiteral("1234,5")));
    EXPECT_EQ(form.edit->QLineEdit::text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("1234,5"));

    form.focus(form.edit);
    EXPECT_EQ(form.edit->QLineEdit::text(), QStringLiteral("1234,5"));
    EXPECT_EQ(form.leave(), QStringLiteral("1.234,50"));

    form.edit->setValue(-0.5);
    EXPECT_EQ(form.edit->QLineEdit::text(), QStringLiteral("-0,50"));
    // The first section alone serves negatives too, with a minus.
    form.edit->setDisplayFormat(QStringLiteral("0.0000"));
    // With 4 places -12.34567 is rounded to -12.3457, and Value gives back the rounded number, not
    // the one passed in. The 2 places set by the form would make it -12.35.
    form.edit->setDecimalPlaces(4);
    form.edit->setValue(-12.34567);
    EXPECT_EQ(form.edit->QLineEdit::text(), QStringLiteral("-12,3457"));
    EXPECT_EQ(form.edit->Value(), -12.3457);
}

// Halves are rounded away from zero, on the decimal number as written: -2,5 becomes -3, and 1,005
// becomes 1,01 although the nearest double lies slightly below 1.005. 0,004 rounds to zero and so
// reads as an empty text.
TEST(CurrencyEdit, TextAndValueHoldTheValueRoundedToTheDecimalPlaces)
{
    CurrencyForm form;
    const struct
    {
        const char *set;
        int places;
        const char *text;
        double value;
    } cases[] = {
        {"1.234,56", 2, "1234,56", 1234.56}, {"12,345", 2, "12,35", 12.35}, {"1,005", 2, "1,01", 1.01},
        {" 1 234 ", 2, "1234", 1234.0},      {"-2,5", 0, "-3", -3.0},       {"0,004", 2, "", 0.0},
    };
    for (const auto &c : cases) {
        form.edit->setDecimalPlaces(c.places);
        ASSERT_TRUE(form.edit->setText(QString::fromUtf8(c.set))) << c.set;
        EXPECT_EQ(form.edit->Text(), QString::fromUtf8(c.text)) << c.set;
        EXPECT_DOUBLE_EQ(form.edit->Value(), c.value) << c.set;
    }
}

TEST(CurrencyEdit, TextThatIsNoNumberLeavesTheFieldAsItWas)
{
    CurrencyForm form;
    form.edit->setValue(7.25);
    EXPECT_FALSE(form.edit->setText(QStringLiteral("12a")));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("7,25"));
    EXPECT_EQ(form.edit->QLineEdit::text(), QStringLiteral("7,25"));
}

TEST(CurrencyEdit, TypingTakesDigitsOneCommaALeadingMinusAndBlanksOnly)
{
    CurrencyForm form;
    form.focus(form.edit);
    kz::test::typeText(QStringLiteral("-1.234,56"));
    // The thousands points are refused, the rest of the number is taken.
    EXPECT_EQ(form.edit->QLineEdit::text(), QStringLiteral("-1234,56"));
    // The number can be read while the user is still typing, before leaving the field brings the
    // grouping back.
    EXPECT_DOUBLE_EQ(form.edit->Value(), -1234.56);
    EXPECT_EQ(form.leave(), QStringLiteral("-1.234,56"));

    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {
        {"12abc3", "123"},  // letters refused
        {"1,2,3", "1,23"},  // a second comma refused
        {"5-", "5"},        // a minus behind a digit refused
        {"1,234", "1,23"},  // no more decimals than the field has
        {"1 000", "1 000"}, // blanks pass and are dropped when read
        {"€12", "12"},      // the currency sign is not part of the number
    };
    for (const auto &c : cases) {
        // Zero empties the line, so the text compared below comes from this case's keys alone.
        form.edit->setValue(0.0);
        form.focus(form.edit);
        kz::test::typeText(QString::fromUtf8(c.typed));
        EXPECT_EQ(form.edit->QLineEdit::text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    form.leave();
    // This is the number of the last case, where €12 left 12 in the field.
    EXPECT_DOUBLE_EQ(form.edit->Value(), 12.0);
}

TEST(CurrencyEdit, NoDecimalCommaWithoutDecimalPlacesAndTheWindowsLengthLimit)
{
    CurrencyForm form;
    form.edit->setDecimalPlaces(0);
    form.edit->setMaxLength(4);
    form.focus(form.edit);
    kz::test::typeText(QStringLiteral("12,345"));
    // Without decimal places the comma is refused and takes up no room, so 1, 2, 3 and 4 fill the
    // limit of 4 and the 5 is dropped.
    EXPECT_EQ(form.edit->QLineEdit::text(), QStringLiteral("1234"));
    EXPECT_EQ(form.edit->Value(), 1234.0);
    // The limit is on what is typed, not on the grouped display.
    form.edit->setValue(123456.0);
    // The two decimals come from the display format, which setDecimalPlaces(0) leaves as it was.
    EXPECT_EQ(form.leave(), QStringLiteral("123.456,00"));
}

TEST(CurrencyEdit, ChangeRunsOnEveryChangeOfTheTextTypedOrSet)
{
    CurrencyForm form;
    int changes = 0;
    QObject::connect(form.edit, &TCurrencyEdit::Change, [&] { ++changes; });
    form.edit->setValue(3.0);
    EXPECT_EQ(changes, 1);
    // Setting the number already held must not run Change again.
    form.edit->setValue(3.0);
    EXPECT_EQ(changes, 1);
    form.focus(form.edit);
    form.leave();
    EXPECT_EQ(changes, 1) << "showing and leaving the field change no number";
    form.focus(form.edit);
    kz::test::typeText(QStringLiteral("5"));
    // The 5 replaces the selected 3 in one step, which counts as one change and not as a deletion
    // plus an insertion.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(form.edit->Text(), QStringLiteral("5")) << "the Tab into the field selected its text";
}
