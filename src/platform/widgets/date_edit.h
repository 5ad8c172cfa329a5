// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>

class QCalendarWidget;
class QFrame;
class QPushButton;

namespace kz::widgets {

// Date field with a drop-down calendar, read and written as "dd.mm.yyyy" text
// and allowed to be empty. Typing takes digits and points in the shape of a
// date. A typed text that is no possible date ("31.02.2024") is not taken:
// on leaving the field it returns to its last valid text (or stays empty) and
// the user is told so. The calendar offers "Tagesdatum" (today) and "Löschen"
// (empty the field).
//
// QLineEdit::text() is what the field shows; use Text()/setText() of this class.
class TRzDateTimeEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TRzDateTimeEdit(QWidget *parent = nullptr);

    // "dd.mm.yyyy" or empty; while the user types, the typed date once it is a
    // possible one, else the last valid text.
    QString Text() const;
    // Takes a date text ("1.2.2024" is stored as "01.02.2024") or an empty
    // text. Any other text leaves the field as it was and returns false.
    bool setText(const QString &text);

    // Invalid while the field is empty.
    QDate Date() const;
    // An invalid date empties the field.
    void setDate(const QDate &date);

    // Whether the calendar shows "Tagesdatum" and "Löschen" (shown by default).
    bool ShowCalendarButtons() const { return m_calendarButtons; }
    void setShowCalendarButtons(bool on);

    // Opens the drop-down calendar (also Alt+Down or F4 in the field).
    void showCalendar();
    // The open or last opened calendar window, nullptr before the first opening.
    QFrame *calendarPopup() const { return m_popup; }

signals:
    // Every change of Text(): typed, chosen in the calendar or set by the program.
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Takes the typed text; a broken date returns to the last valid text.
    void commit(bool tell);
    void take(const QString &text);
    void announce();
    void buildPopup();
    void closeCalendar();

    QString m_text;
    QString m_lastText;
    bool m_calendarButtons = true;
    QPointer<QFrame> m_popup;
    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_todayButton = nullptr;
    QPushButton *m_clearButton = nullptr;
};

} // namespace kz::widgets
