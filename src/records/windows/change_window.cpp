// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/windows/change_window.h"

#include "datafiles/windows/book_window_parts.h"
#include "platform/dialogs.h"
#include "platform/widgets/currency_edit.h"
#include "platform/widgets/spin_edit.h"
#include "records/record_table_logic.h"
#include "records/windows/entry_hooks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kz::records {

using kz::datafiles::fileHelpers;

namespace {

// Lets the user step through the records of the active book, edit the one shown, and save or
// delete it. prepare sets the start number and fills the lists, then ausgeben loads the record and
// keeps two things: the record as read and the field texts as shown. Leaving, closing and saving
// all compare the current texts with that snapshot, so it has to be renewed by ausgeben whenever
// the window stays open on a record. The record number is 1-based here, while the file functions
// take a 0-based index.
constexpr int kBrowserHeight = 52;

QLabel *browserLabel(QWidget *parent, const char *name, const QString &text, int left, int width)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(left, 24, width, 16);
    return l;
}

QString missingBookText()
{
    return QStringLiteral("Das Kolvanderigbuch \"%1\" ist nicht vorhanden oder "
                          "nicht lesbar.\n"
                          "Es wurde nichts gespeichert.")
        .arg(fileHelpers().ActiveBookName + fileHelpers().ActiveBookExtension);
}

} // namespace

ChangeWindowBase::ChangeWindowBase(const RecordWindowConfig &config, QWidget *parent) : RecordFormBase(config, parent)
{
    setWindowTitle(QStringLiteral("Daten ändern"));
    // The extra height is the browser box plus the gap of 6 that buildBrowser leaves above it;
    // changing one means changing the other.
    buildForm(kBrowserHeight + 6);
    Edit1 = new QLineEdit;
    Edit1->setReadOnly(true);
    Label2 = placeTopField(Edit1, QStringLiteral("Energieart"));
    buildBrowser();

    // Five buttons of 90 with gaps of 5 around the middle: in a window 600 wide they start at 60,
    // 155, 250, 345 and 440.
    const int w = 90;
    const int h = width() / 2;
    Button1 = addBarButton("Button1", QStringLiteral("Speichern >>"), w, 30, int(h - 2.5 * w - 15));
    Button2 = addBarButton("Button2", QStringLiteral("Löschen !!"), w, 30, int(h - 1.5 * w - 10));
    Button3 = addBarButton("Button3", QStringLiteral("Abbrechen"), w, 30, int(h - 0.5 * w - 5));
    Button4 = addBarButton("Button4", QStringLiteral("Hilfe"), w, 30, int(h + 0.5 * w));
    ConfigureButton =
        addBarButton(config.configureButton, QStringLiteral("Konfigurieren"), w, 30, int(h + 1.5 * w + 5));

    // Button5 to Button8 are made in buildBrowser, so connecting has to wait until it has run.
    connect(Button1, &QPushButton::clicked, this, &ChangeWindowBase::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ChangeWindowBase::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &ChangeWindowBase::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &ChangeWindowBase::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &ChangeWindowBase::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &ChangeWindowBase::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &ChangeWindowBase::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &ChangeWindowBase::Button8Click);
    connect(ConfigureButton, &QPushButton::clicked, this, &ChangeWindowBase::ConfigureClick);
    finishBuild();
}

void ChangeWindowBase::buildBrowser()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Datensatz wählen"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(GroupBox2->x(), dataGroupBottom() + 6, GroupBox2->width(), kBrowserHeight);
    Label1 = browserLabel(GroupBox1, "Label1", QStringLiteral("Datensatz "), 10, 60);
    Label13 = browserLabel(GroupBox1, "Label13", QString(), 72, 40);
    Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label14 = browserLabel(GroupBox1, "Label14", QStringLiteral("von"), 118, 24);
    Label15 = browserLabel(GroupBox1, "Label15", QString(), 144, 40);
    QFont small = font();
    small.setBold(true);
    small.setPointSize(7);
    const auto button = [&](const char *name, const QString &caption, int index) {
        auto *b = new QPushButton(caption, GroupBox1);
        b->setObjectName(QLatin1String(name));
        // Four buttons of 32 in steps of 36, counted from the right edge: in a box 400 wide they
        // start at 250, 286, 322 and 358.
        b->setGeometry(GroupBox1->width() - 4 * 36 - 6 + index * 36, 18, 32, 24);
        b->setFont(small);
        // Push buttons in a dialog are auto-default, so Enter could otherwise trigger a browse
        // step.
        b->setAutoDefault(false);
        return b;
    };
    Button8 = button("Button8", QStringLiteral("<<"), 0);
    Button7 = button("Button7", QStringLiteral("<"), 1);
    Button6 = button("Button6", QStringLiteral(">"), 2);
    Button5 = button("Button5", QStringLiteral(">>"), 3);
}

void ChangeWindowBase::prepare(int recordNumber)
{
    auto &fh = fileHelpers();
    m_outcome = ChangeOutcome::Cancelled;
    m_number = recordNumber;
    const RecordTableState &table = recordTableState();
    // While the table shows a search no record counts as picked: 0 never matches, since ausgeben
    // raises the number to at least 1.
    m_pickedRecord = table.SearchMode == 0 ? table.PickedConsumptionRecord : 0;
    m_pickedConsumption = table.PickedConsumption;
    // The cut at 32 characters leaves 15 for the medium; a longer name loses part of the closing
    // word.
    setWindowTitle((QStringLiteral("Daten für ") + fh.ActiveMedium + QStringLiteral(" ändern")).left(32));
    readyForActiveMedium();
    m_supplier = kz::datafiles::SupplierDataRecord{};
    kz::datafiles::ReadSupplierData(m_supplier);
    const auto read = kz::datafiles::ReadBookAndFillPickLists();
    fillLists(read.lists);
    ConfigureButton->setEnabled(bool(recordWindowHooks().openCaptionEditor));
    centre();
    ausgeben();
}

void ChangeWindowBase::ausgeben()
{
    m_number = std::max(m_number, 1);
    const QString path = kz::datafiles::activeBookPath();
    const int count = countRecords(path);
    // Cleared before anything can fail. Without a loaded record, saving reports the missing book,
    // deleting does nothing, and leaving asks no question.
    m_loaded.reset();
    if (count > 0)
        m_number = std::min(m_number, count);
    Label13->setText(QString::number(m_number));
    if (count <= 0) {
        showBrowser({});
        return;
    }
    m_count = count;
    showBrowser(browserState(m_number, m_count));
    const auto record = loadRecord(path, m_number - 1);
    if (!record)
        return;

    QList<int> decimals;
    // Collected in the order of Numbers, because the number texts that come back are assigned by
    // the same index further down.
    for (const auto *field : std::as_const(Numbers))
        decimals << field->DecimalPlaces();
    const RecordTexts t = textsOfRecord(config(), *record, decimals);
    m_holdDerived = true;
    Edit1->setText(t.medium);
    Edit2->setText(t.month);
    RxSpinEdit1->setText(t.year);
    setInitialReadingOn(false);
    InitialEdit->setText(t.initial);
    for (qsizetype i = 0; i < MoreInitialEdits.size(); ++i)
        MoreInitialEdits[i]->setText(t.moreInitials.value(i));
    for (qsizetype i = 0; i < TextEdits.size(); ++i)
        TextEdits[i]->setText(t.texts.value(i));
    Provider->setEditText(t.provider);
    Memo1->setPlainText(t.note);
    for (qsizetype i = 0; i < Numbers.size(); ++i)
        Numbers[i]->setText(t.numbers.value(i));
    Label15->setText(QString::number(m_count));
    showMonthList();
    setMeterUnit(record->medium());
    m_loaded = record;
    // What the fields show now is what a save compares with.
    m_shown = fieldTexts();
    // The picked row's consumption differs from the stored one, so a save
    // stores it, in that record only.
    for (std::size_t i = 0; i < config().fields.size(); ++i)
        if (config().fields[i].pickedConsumption && m_number == m_pickedRecord)
            Numbers[qsizetype(i)]->setValue(m_pickedConsumption > 0 ? m_pickedConsumption : 0.0);
    m_holdDerived = false;
}

std::optional<BookRecord> ChangeWindowBase::previousRecord() const
{
    // The index is 0-based, so record 5 reads index 3, which is record 4. The first record has no
    // predecessor and gives nothing.
    return m_number > 1 ? loadRecord(kz::datafiles::activeBookPath(), m_number - 2) : std::nullopt;
}

void ChangeWindowBase::showBrowser(const BrowserState &state)
{
    Button8->setEnabled(state.first);
    Button7->setEnabled(state.previous);
    Button6->setEnabled(state.next);
    Button5->setEnabled(state.last);
}

void ChangeWindowBase::browseTo(BrowseStep step)
{
    if (leaveRecord() == Leave::Stay)
        return;
    // The step starts from m_number as leaveRecord left it, since a save can move the record to
    // another place. ausgeben then reads the book again, which also discards edits answered with
    // "No".
    m_number = browse(step, m_number, m_count);
    ausgeben();
}

ChangeWindowBase::Leave ChangeWindowBase::leaveRecord()
{
    // Texts are compared, not keystrokes, so a value typed over and put back asks nothing.
    if (!m_loaded || fieldTexts() == m_shown)
        return Leave::Unchanged;
    switch (kz::ui::askYesNoCancel(kSaveChangesQuestion, {}, this)) {
    case kz::ui::Answer::Yes:
        // A save that fails keeps the user on the record with the edits still in the fields.
        return saveShown() ? Leave::Saved : Leave::Stay;
    case kz::ui::Answer::No:
        return Leave::Discarded;
    default:
        return Leave::Stay;
    }
}

void ChangeWindowBase::finish(ChangeOutcome outcome)
{
    // The outcome is set before closing, and the accepted result makes done skip the question
    // about unsaved edits.
    m_outcome = outcome;
    done(QDialog::Accepted);
}

void ChangeWindowBase::done(int result)
{
    // An accepted close has already saved or deleted. Asking again would be wrong there, because
    // the snapshot still holds the texts from before the save.
    if (result != QDialog::Accepted) {
        // Closed by "Abbrechen", Escape or the close box: an edit is not dropped unasked.
        switch (leaveRecord()) {
        case Leave::Stay:
            // Returning without the base call keeps the dialog open.
            return;
        case Leave::Saved:
            finish(ChangeOutcome::Saved);
            return;
        default:
            m_outcome = ChangeOutcome::Cancelled;
        }
    }
    QDialog::done(result);
}

void ChangeWindowBase::Button1Click()
{
    if (saveShown())
        finish(ChangeOutcome::Saved);
}

// Builds the changed record from the loaded one and the texts that differ from the snapshot, then
// writes it. On success only the number is updated, while the loaded record and the snapshot stay
// old, so a caller must close the window or call ausgeben next.
bool ChangeWindowBase::saveShown()
{
    if (!m_loaded) {
        kz::ui::error(missingBookText(), {}, this);
        return false;
    }
    const RecordBuild changed = applyChanges(config(), *m_loaded, m_shown, fieldTexts());
    if (!changed.ok) {
        kz::ui::information(changed.message, {}, this);
        return false;
    }
    const BookWrite written = writeChangedRecord(kz::datafiles::activeBookPath(), m_number - 1, *m_loaded, changed);
    if (!written) {
        kz::ui::error(written.error, {}, this);
        return false;
    }
    // The writer reports where the record now stands, 0-based: index 3 makes it record 4.
    m_number = written.index + 1;
    return true;
}

void ChangeWindowBase::Button2Click()
{
    // The question is asked only when a record is loaded. Pending edits are not offered for
    // saving, as the record goes away with them.
    if (!m_loaded || !kz::ui::confirmYesNo(kDeleteQuestion, {}, this))
        return;
    const BookWrite removed = deleteRecord(kz::datafiles::activeBookPath(), m_number - 1, *m_loaded);
    if (!removed) {
        kz::ui::error(removed.error, {}, this);
        return;
    }
    finish(ChangeOutcome::Deleted);
}

void ChangeWindowBase::Button3Click()
{
    // Ends up in done with a rejected result, where unsaved edits are asked about.
    reject();
}

void ChangeWindowBase::Button4Click()
{
    kz::datafiles::showBookHelp(config().helpContext, this);
}

void ChangeWindowBase::Button5Click()
{
    browseTo(BrowseStep::Last);
}

void ChangeWindowBase::Button6Click()
{
    browseTo(BrowseStep::Next);
}

void ChangeWindowBase::Button7Click()
{
    browseTo(BrowseStep::Previous);
}

void ChangeWindowBase::Button8Click()
{
    browseTo(BrowseStep::First);
}

void ChangeWindowBase::ConfigureClick()
{
    openCaptionEditor();
}

void ChangeWindowBase::FormShow()
{
    Edit2->setFocus(Qt::OtherFocusReason);
}

void ChangeWindowBase::ListBox2Click()
{
    RecordFormBase::ListBox2Click();
    ListBox1->hide();
    // Not every configuration needs to have this field; without it the focus stays where it is.
    if (auto *meter = numberField("CurrencyEdit1"))
        meter->setFocus(Qt::OtherFocusReason);
}

// The four windows differ only in the configuration they hand to the shared base, so a change in
// behaviour there reaches all of them.
Taend_s_w::Taend_s_w(QWidget *parent) : ChangeWindowBase(taendSwConfig(), parent) {}

Taend_gas::Taend_gas(QWidget *parent) : ChangeWindowBase(taendGasConfig(), parent) {}

Taend_wasser::Taend_wasser(QWidget *parent) : ChangeWindowBase(taendWasserConfig(), parent) {}

Taend_pv::Taend_pv(QWidget *parent) : ChangeWindowBase(taendPvConfig(), parent) {}

} // namespace kz::records
