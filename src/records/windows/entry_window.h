// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captions/caption_labels.h"
#include "captions/caption_record.h"
#include "captions/display_settings.h"
#include "records/entry_logic.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kz::widgets {
class FieldNavigation;
class TCurrencyEdit;
class TRxSpinEdit;
} // namespace kz::widgets

namespace kz::records {

// What every entry and change window shares: the data group with its rows
// (month, year, the number fields of the window's table, supplier, note and
// the initial reading), the month and note lists beside it, the bottom bar,
// the colours, captions and number formats, and the keys.
class RecordFormBase : public QDialog, public kz::captions::CaptionLabelTarget
{
    Q_OBJECT
public:
    // A caption editor's new caption for one of the field labels.
    void setCaptionLabel(const QString &label, const QString &text) override;

    const RecordWindowConfig &config() const { return m_config; }

    // The number field of a control name of the window, or nullptr.
    kz::widgets::TCurrencyEdit *numberField(const char *control) const;
    // What the fields hold now.
    RecordTexts fieldTexts() const;
    // The initial reading: switched on (field enabled) or off ("-1", disabled).
    void setInitialReadingOn(bool on);
    bool initialReadingOn() const;

    QGroupBox *GroupBox2 = nullptr;  // "Dateneingabe" / "Daten ändern"
    QGroupBox *ListGroup = nullptr;  // the month and note lists ("Monat" / "Bemerkung")
    QListWidget *ListBox1 = nullptr; // the twelve month names
    QListWidget *ListBox2 = nullptr; // notes of the book
    QLabel *MonthLabel = nullptr;
    QLineEdit *Edit2 = nullptr; // month
    QLabel *YearLabel = nullptr;
    kz::widgets::TRxSpinEdit *RxSpinEdit1 = nullptr; // year
    QLabel *ProviderLabel = nullptr;
    QComboBox *Provider = nullptr;
    QLabel *NoteLabel = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QFrame *Panel1 = nullptr; // the thin line above the initial reading
    QLabel *InitialLabel = nullptr;
    QLineEdit *InitialEdit = nullptr;
    QLabel *InitialUnit = nullptr;
    QPushButton *InitialButton = nullptr; // "Einschalten"
    QLabel *Explanation = nullptr;
    QFrame *Panel2 = nullptr;                    // bottom bar
    QList<kz::widgets::TCurrencyEdit *> Numbers; // in the order of config().fields
    QList<QLabel *> NumberLabels;
    QList<QLabel *> UnitLabels;           // nullptr where a field has none
    QList<QToolButton *> SupplierButtons; // nullptr where a field has none
    QList<QLineEdit *> MoreInitialEdits;  // the further initial readings
    QList<QLabel *> TextLabels;           // the free-text rows
    QList<QLineEdit *> TextEdits;
    QList<QListWidget *> TextLists; // their pick lists beside the month list

protected:
    RecordFormBase(const RecordWindowConfig &config, QWidget *parent);

    // The field that names the book (entry) or the medium (change), labelled
    // with caption slot 1, at the top of the data group; its label, made here
    // with `caption`, comes back.
    QLabel *placeTopField(QWidget *field, const QString &caption);
    // A button of the bottom bar at `left`, laid out at creation.
    QPushButton *addBarButton(const char *name, const QString &caption, int width, int height, int left);
    // Once every control exists: derived fields follow their inputs, the
    // window is centred, group captions turn maroon and keys are watched.
    void finishBuild();
    // Captions, colours and number formats of the active medium on the
    // fields, the month list shown and the initial reading off; an entry
    // window warns of a missing caption record, a change window is coloured.
    void readyForActiveMedium();
    // The data group leaves `belowData` pixels under it for the window's own
    // group.
    void buildForm(int belowData);
    int dataGroupBottom() const;

    // Reads the medium's caption record onto the labels; with `warn` the
    // missing-caption message when its slot 1 is empty.
    void readCaptions(const QString &medium, bool warn);
    // Display format and places of every field that has a row of the window's
    // section.
    void applyDisplaySettings();
    void applyLook();
    void setMeterUnit(const QString &medium);
    void setStockUnits(const QString &medium);
    void fillLists(const kz::datafiles::BookPickLists &lists);
    void showMonthList();
    void showNoteList();
    void hideLists();
    // Centred on the screen, a little below the middle.
    void centre();
    // Every control of the window reports its key releases; group captions
    // turn maroon (both called once all controls exist).
    void watchKeys();
    void colourCaptions();

    // A month was picked from the list; a note was picked.
    virtual void ListBox1Click();
    virtual void ListBox2Click();
    // Any key was released inside the window.
    virtual void keyReleased() {}
    // The window was shown: the field the user starts in takes the focus.
    virtual void FormShow() {}
    void showEvent(QShowEvent *event) override;
    void SupplierButtonClick(int field);
    // A free-text row: its list shown, a text picked from it.
    void showTextList(qsizetype row);
    void TextListClick(qsizetype row);
    void setInitialRowOn(qsizetype row, bool on);
    // Windows with derived fields compute them again when an input changes.
    void watchDerivedInputs();
    void recompute();
    // The record the derived amounts count from.
    virtual std::optional<BookRecord> previousRecord() const { return std::nullopt; }
    bool m_holdDerived = false; // set while a stored record is shown as it is
    // "Konfigurieren": the caption editor of the active medium, then its captions
    // on the labels.
    void openCaptionEditor();

    bool eventFilter(QObject *watched, QEvent *event) override;

    kz::datafiles::SupplierDataRecord m_supplier;
    kz::widgets::FieldNavigation *m_navigation = nullptr;

private:
    // Captions of the medium's caption record on the labels of their slots.
    void applyCaptions(const kz::captions::MenuetexteRecord &captions);
    void buildDataGroup(int belowData);
    void buildNumberRows();
    void buildLists();
    void buildInitialRow(int top);

    struct InitialRow
    {
        QLabel *label = nullptr;
        QLineEdit *edit = nullptr;
        QLabel *unit = nullptr;
        QPushButton *button = nullptr;
    };

    const RecordWindowConfig &m_config;
    QWidget *m_topField = nullptr;
    QList<InitialRow> m_initials;
    int m_sideLeft = 0;
    int m_sideBottom = 0; // lowest edge of the column beside the main one
};

// Entry of a new month: the shared entry window. "Speichern >>" inserts the
// month at its place in month order and leaves the window ready for the next.
class EntryWindowBase : public RecordFormBase
{
    Q_OBJECT
public:
    // Readies the window for the active book (caption, book box, captions,
    // formats, defaults of `supplier`, proposed month). False when the book
    // file is missing: the message is shown and the window stays hidden.
    bool prepare(const kz::datafiles::SupplierDataRecord &supplier);
    // Shows the prepared window modally by the main window's protocol and
    // refreshes the main window afterwards when "Beenden" closed it or the
    // book changed meanwhile.
    int openWindow();
    // A record was saved or another book picked since the last prepare.
    bool bookChanged() const { return m_bookChanged; }
    // The book file the window was prepared for.
    const QString &preparedBook() const { return m_preparedBook; }
    void done(int result) override;

    void Button1Click(); // "Speichern >>"
    void Button2Click(); // "Beenden"
    void Button3Click(); // "Hilfe"
    void Button4Click(); // "Einschalten"
    void Button5Click(); // "Konfigurieren"
    void Button6Click(); // "Dezimalstellen"
    void Button7Click(); // "Stammdaten"
    void ComboBox1Click();
    void FormShow() override;

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr; // book box
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;

protected:
    EntryWindowBase(const RecordWindowConfig &config, QWidget *parent);
    void ListBox1Click() override;
    void ListBox2Click() override;
    void keyReleased() override;
    std::optional<BookRecord> previousRecord() const override;
    // Steps of a window of its own after the shared preparation and save.
    virtual void afterPrepare() {}
    virtual void afterSave() {}

private:
    void showMediumInTitle();
    void fillBookBox();
    void presetFromSupplier();
    void takeBook(const kz::datafiles::BookReadResult &read);
    void closingSteps();

    bool m_bookChanged = false;
    QString m_preparedBook;
};

// Entry of a month for electricity, heating and waste-water books.
class Teing_strom : public EntryWindowBase
{
    Q_OBJECT
public:
    explicit Teing_strom(QWidget *parent = nullptr);
};

// Entry of a month for gas books, with Zustandszahl, Brennwert and conversion
// factor.
class Teing_gas : public EntryWindowBase
{
    Q_OBJECT
public:
    explicit Teing_gas(QWidget *parent = nullptr);
};

// Entry of a month for water books, the waste-water and sealed-area charges
// computed while the user types.
class Teing_wasser : public EntryWindowBase
{
    Q_OBJECT
public:
    explicit Teing_wasser(QWidget *parent = nullptr);
};

// Entry of a month for photovoltaics books: yield, feed-in and grid meters,
// each with its own initial reading, and the two free texts.
class Teing_pv : public EntryWindowBase
{
    Q_OBJECT
public:
    explicit Teing_pv(QWidget *parent = nullptr);
};

} // namespace kz::records
