// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/date_edit.h"

#include "key_input.h"

#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using kz::widgets::TRzDateTimeEdit;

namespace {

// Tests a date field that may be empty, with dates set by the program, typed, or picked in its
// popup calendar. DateForm holds today at 17.05.2024 and collects messages in dialogs, where the
// tests count them. typeInto replaces the content by key presses; leave then moves the focus away,
// which completes a short date or drops an impossible one in favour of the last date taken.
// calendarButton opens the popup and finds a button there by its caption.
struct DateForm : kz::test::Form
{
    DateForm() : edit(new TRzDateTimeEdit(this)), other(new QLineEdit(this))
    {
        edit->setGeometry(10, 10, 120, 24);
        other->setGeometry(10, 50, 120, 24);
        kz::clock::setToday(QDate(2024, 5, 17));
    }
    // The clock is not part of the form, so the fixed date is replaced by a null QDate here;
    // otherwise tests running later in the same process would still get 17.05.2024.
    ~DateForm() override { kz::clock::setToday(QDate()); }
    void typeInto(const QString &text)
    {
        focus(edit);
        // Taking the focus selected the old text, so one Backspace removes all of it.
        kz::test::pressKey(edit, Qt::Key_Backspace);
        kz::test::typeText(text);
    }
    QString leave()
    {
        focus(other);
        QApplication::processEvents(); // a refusal is told after the focus moved
        return edit->QLineEdit::text();
    }
    // Leaves the popup open and gives null when no button has the caption, so callers assert the
    // result before using it. Hidden buttons are found too, which the test of
    // setShowCalendarButtons needs.
    QPushButton *calendarButton(const QString &caption)
    {
        activate();
        edit->showCalendar();
        for (auto *button : edit->calendarPopup()->findChildren<QPushButton *>())
            if (button->text() == caption)
                return button;
        return nullptr;
    }
    kz::ui::ScriptedDialogs dialogs;
    TRzDateTimeEdit *edit;
    QLineEdit *other;
};

} // namespace

TEST(RzDateTimeEdit, MayBeEmptyAndTakesOnlyPossibleDates)
{
    DateForm form;
    EXPECT_EQ(form.edit->Text(), QString());
    EXPECT_FALSE(form.edit->Date().isValid());
    EXPECT_EQ(form.leave(), QString());

    ASSERT_TRUE(form.edit->setText(QStringLiteral("1.2.2024")));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("01.02.2024"));
    EXPECT_FALSE(form.edit->setText(QStringLiteral("31.02.2024")));
    EXPECT_FALSE(form.edit->setText(QStringLiteral("3 Monate")));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("01.02.2024"));
    ASSERT_TRUE(form.edit->setText(QString()));
    EXPECT_EQ(form.edit->Text(), QString());
    // A date refused by setText is reported by its return value alone; the message to the user
    // belongs to typed dates.
    EXPECT_TRUE(form.dialogs.messages.empty());
}

TEST(RzDateTimeEdit, ATypedImpossibleDateIsNotTakenAndTheUserIsTold)
{
    DateForm form;
    form.edit->setText(QStringLiteral("15.03.2024"));
    form.typeInto(QStringLiteral("31.02.2024"));
    EXPECT_EQ(form.edit->Text(), QStringLiteral("15.03.2024")) << "the program never reads the broken date";
    EXPECT_EQ(form.leave(), QStringLiteral("15.03.2024"));
    ASSERT_EQ(form.dialogs.messages.size(), 1u);
    EXPECT_EQ(form.dialogs.messages[0].text, QStringLiteral("\n  \"31.02.2024\" ist kein gültiges Datum.  \n"));

    // An empty field stays empty after a broken date.
    form.edit->setText(QString());
    // Each part has a valid shape, so the keys are accepted, but there is no month 13 and the date
    // is refused on leaving.
    form.typeInto(QStringLiteral("12.13.2024"));
    EXPECT_EQ(form.leave(), QString());
}

TEST(RzDateTimeEdit, TypingKeepsTheShapeOfADate)
{
    DateForm form;
    const struct
    {
        const char *typed;
        const char *shown;
        const char *taken;
    } cases[] = {
        {"1.2.24", "1.2.24", "01.02.2024"},        // completed on leaving
        {"05.1l.2024", "05.1.2024", "05.01.2024"}, // a letter refused
        {"123.4.2024", "12.4.2024", "12.04.2024"}, // a third digit of the day refused
        {"1.1.2024.", "1.1.2024", "01.01.2024"},   // no third point
        {"29.02.2023", "29.02.2023", ""},          // no leap year: not taken
    };
    for (const auto &c : cases) {
        // A refused date falls back to the one held before, so the field is emptied first;
        // otherwise 29.02.2023 would bring back 01.01.2024 from the case before it.
        form.edit->setText(QString());
        form.typeInto(QString::fromUtf8(c.typed));
        EXPECT_EQ(form.edit->QLineEdit::text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(form.leave(), QString::fromUtf8(c.taken)) << c.typed;
    }
    // Of the five cases only 29.02.2023 is refused on leaving; keys refused while typing raise no
    // message.
    EXPECT_EQ(form.dialogs.messages.size(), 1u);
}

TEST(RzDateTimeEdit, CalendarButtonsGiveTodayAndEmptyTheField)
{
    DateForm form;
    int changes = 0;
    QObject::connect(form.edit, &TRzDateTimeEdit::Change, [&] { ++changes; });

    QPushButton *today = form.calendarButton(QStringLiteral("Tagesdatum"));
    ASSERT_TRUE(today);
    EXPECT_TRUE(form.edit->calendarPopup()->isVisible());
    today->click();
    EXPECT_EQ(form.edit->Text(), QStringLiteral("17.05.2024"));
    EXPECT_FALSE(form.edit->calendarPopup()->isVisible());

    // The click on the first button closed the popup, so it has to be opened again.
    QPushButton *clear = form.calendarButton(QStringLiteral("Löschen"));
    ASSERT_TRUE(clear);
    clear->click();
    EXPECT_EQ(form.edit->Text(), QString());
    EXPECT_EQ(form.edit->QLineEdit::text(), QString());
    // One change for today's date and one for emptying; opening and closing the calendar adds
    // none.
    EXPECT_EQ(changes, 2);
}

TEST(RzDateTimeEdit, CalendarOpensAtTheFieldsDateAndADayChosenThereIsTaken)
{
    DateForm form;
    form.edit->setText(QStringLiteral("29.02.2024"));
    form.activate();
    form.edit->showCalendar();
    auto *calendar = form.edit->calendarPopup()->findChild<QCalendarWidget *>();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 2, 29));
    calendar->setSelectedDate(QDate(2024, 3, 4));
    // The key goes to whatever holds the focus, so this also checks that opening the calendar put
    // the focus where Return takes the day.
    kz::test::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.edit->Text(), QStringLiteral("04.03.2024"));
    EXPECT_FALSE(form.edit->calendarPopup()->isVisible());

    // An empty field opens at today; a field may do without the two buttons.
    form.edit->setText(QString());
    form.edit->setShowCalendarButtons(false);
    EXPECT_FALSE(form.calendarButton(QStringLiteral("Tagesdatum"))->isVisible());
    // The pointer comes from the first opening, so the test relies on the field keeping its
    // calendar between openings and moving the selection each time.
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 5, 17));
}
