// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/table_look.h"
#include "grid/windows/filter_grid.h"
#include "household/appointment_logic.h"
#include "household/windows/household_hooks.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kz::widgets {
class PickListModel;
class TRxSpinEdit;
class TRzDateTimeEdit;
} // namespace kz::widgets

namespace kz::household {

// One page of the appointment window: the three texts, date, time and lead.
struct AppointmentPage
{
    QWidget *page = nullptr;
    std::array<QLabel *, 3> labels{};
    std::array<QComboBox *, 3> texts{}; // Name, Termin, Hinweis
    kz::widgets::TRzDateTimeEdit *date = nullptr;
    QLineEdit *time = nullptr; // "hh:nn"
    QToolButton *clearTime = nullptr;
    kz::widgets::TRxSpinEdit *lead = nullptr;

    AppointmentFields fields() const;
    void setFields(const AppointmentFields &fields);
};

// Entry, change and delete of the general appointments ("Allgemeinen
// Termin erfassen"): an entry page and an edit page with a record browser.
class TTermi : public QDialog
{
    Q_OBJECT
public:
    explicit TTermi(QWidget *parent = nullptr);

    // Labels of both pages from the user's captions, the look.
    void prepare();
    // Shows record CurrentRecordNumber on the edit page.
    void ausgeben();
    // The page click: the edit page shows the first appointment.
    void PageControl1MouseDown();

    void Button1Click();  // "Speichern"
    void Button2Click();  // "Beenden"
    void Button3Click();  // "Hilfe"
    void Button4Click();  // "Datensatz löschen"
    void Button7Click();  // "<<"
    void Button8Click();  // "<"
    void Button9Click();  // ">"
    void Button10Click(); // ">>"

    // The pick lists gain the texts of the records they lack, in file order.
    void addPickTexts(const QList<AppointmentRecord> &records);

    QTabWidget *PageControl1 = nullptr;
    AppointmentPage Entry;     // TabSheet1 "Termin erfassen"
    AppointmentPage Edit;      // TabSheet2 "Termin bearbeiten/löschen"
    QLabel *Label20 = nullptr; // stored appointments
    QLabel *Label15 = nullptr; // record shown
    QLabel *Label17 = nullptr; // of how many
    QPushButton *Button4 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button8 = nullptr;
    QPushButton *Button9 = nullptr;
    QPushButton *Button10 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    // In the time fields Up and Down move to the previous and next field.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setBrowseButtons();
    void closeWindow();
    AppointmentPage buildPage(const QString &title, int firstLabel, int firstBox);

    // Each text's list, shown by its box on both pages.
    AppointmentPickLists m_texts;
    AppointmentPickCollector m_taken{m_texts};
    std::array<kz::widgets::PickListModel *, 3> m_lists{};
};

// The table of the appointments ("Termine bearbeiten"), due ones highlighted.
class TTerm_anz : public QDialog
{
    Q_OBJECT
public:
    explicit TTerm_anz(QWidget *parent = nullptr);

    // Fills the table from "Termin.trm"; false (and the message) when there
    // is no appointment.
    bool daten_ansehen();

    void FilterGrid1Click();
    void FilterGrid1DblClick();
    void FilterGrid1RowColorProc(int &Ausr, kz::grid::TGridCanvas &Can, int ACol, int ARow,
                                 kz::grid::TGridDrawState State);
    void Button1Click(); // "Bearbeiten"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Export nach *.csv"
    void Button4Click(); // "Hilfe"

    QList<QStringList> gridTexts() const;

    kz::grid::TFilterGrid *FilterGrid1 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void takeCurrentRow();
    void openPicked();

    kz::grid::TableLook m_look;
};

} // namespace kz::household
