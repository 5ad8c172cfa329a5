// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/windows/entry_window.h"

#include <cstdint>
#include <optional>

namespace kz::records {

// How a change window was left.
enum class ChangeOutcome { NotOpened, Cancelled, Saved, Deleted };

// Change and deletion of stored months: the shared change window with its
// record browser. It shows record `CurrentRecordNumber` of the active book;
// "Speichern >>" writes back what the user changed, "Löschen !!" removes the
// record, "Abbrechen" and the close box leave without writing.
class ChangeWindowBase : public RecordFormBase
{
    Q_OBJECT
public:
    // Readies the window for the active book and shows record `recordNumber`
    // (1-based; 0 is taken as 1).
    void prepare(int recordNumber);
    // Shows the record CurrentRecordNumber; the fields keep what they show
    // when the book is missing.
    void ausgeben();

    ChangeOutcome outcome() const { return m_outcome; }
    int CurrentRecordNumber() const { return m_number; }
    int ScanRecordCount() const { return m_count; }
    // The record as shown, and the field texts shown for it.
    const std::optional<BookRecord> &shownRecord() const { return m_loaded; }
    const RecordTexts &shownTexts() const { return m_shown; }

    void Button1Click();   // "Speichern >>"
    void Button2Click();   // "Löschen !!"
    void Button3Click();   // "Abbrechen"
    void Button4Click();   // "Hilfe"
    void Button5Click();   // ">>"
    void Button6Click();   // ">"
    void Button7Click();   // "<"
    void Button8Click();   // "<<"
    void ConfigureClick(); // "Konfigurieren"
    void FormShow() override;

    QLabel *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr;     // medium of the record, read-only
    QGroupBox *GroupBox1 = nullptr; // "Datensatz wählen"
    QLabel *Label1 = nullptr;
    QLabel *Label13 = nullptr; // number shown
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;      // record count
    QPushButton *Button8 = nullptr; // "<<"
    QPushButton *Button7 = nullptr; // "<"
    QPushButton *Button6 = nullptr; // ">"
    QPushButton *Button5 = nullptr; // ">>"
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *ConfigureButton = nullptr;

    void done(int result) override;

protected:
    ChangeWindowBase(const RecordWindowConfig &config, QWidget *parent);
    void ListBox2Click() override;
    std::optional<BookRecord> previousRecord() const override;

private:
    void buildBrowser();
    void showBrowser(const BrowserState &state);
    void browseTo(BrowseStep step);
    void finish(ChangeOutcome outcome);
    // Writes what the user changed, with the checks of "Speichern >>"; false
    // when a check or the write failed (told to the user).
    bool saveShown();
    // Before the shown record is left: fields that differ from the stored
    // ones ask "Änderungen speichern?". Stay: "Abbrechen", or a "Ja" whose
    // save failed.
    enum class Leave { Unchanged, Saved, Discarded, Stay };
    Leave leaveRecord();

    int m_number = 0;
    int m_count = 0;
    std::optional<BookRecord> m_loaded;
    RecordTexts m_shown;
    ChangeOutcome m_outcome = ChangeOutcome::NotOpened;
    int m_pickedRecord = 0; // the record picked in the whole book's table, 0: none
    double m_pickedConsumption = 0;
};

// Change window of electricity, heating and waste-water books.
class Taend_s_w : public ChangeWindowBase
{
    Q_OBJECT
public:
    explicit Taend_s_w(QWidget *parent = nullptr);
};

// Change window of gas books, with Zustandszahl, Brennwert and conversion
// factor.
class Taend_gas : public ChangeWindowBase
{
    Q_OBJECT
public:
    explicit Taend_gas(QWidget *parent = nullptr);
};

// Change window of photovoltaics books; after a save the main window shows
// the changed book, not the record table.
class Taend_pv : public ChangeWindowBase
{
    Q_OBJECT
public:
    explicit Taend_pv(QWidget *parent = nullptr);
};

// Change window of water books; a changed reading, fee or area computes the
// waste-water amounts again.
class Taend_wasser : public ChangeWindowBase
{
    Q_OBJECT
public:
    explicit Taend_wasser(QWidget *parent = nullptr);
};

} // namespace kz::records
