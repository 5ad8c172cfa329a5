// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/cost_table_window.h"

#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/column_look.h"
#include "grid/windows/widget_colour.h"
#include "household/cost_search.h"
#include "household/cost_table.h"
#include "household/household_state.h"
#include "household/windows/cost_windows.h"
#include "household/windows/household_commands.h"
#include "household/windows/household_hooks.h"
#include "household/windows/window_parts.h"
#include "platform/csv_export.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/qt/wait_cursor.h"
#include "platform/widgets/currency_edit.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/spin_edit.h"
#include "records/record_table_logic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kz::household {

using namespace kz::grid;
namespace df = kz::datafiles;

// Lists the recorded general costs in a grid and lets the user search them, edit one or export the
// grid. The search dialog gathers its criteria into householdState().Search, then calls prepare()
// and suchenlauf() on the table window, whose fill() reads them back from there. The picked row
// travels as householdState().CurrentRecordNumber, a 1-based position in the cost file where 0
// means nothing picked yet. prepare() has to come before a fill, because fill() and the row
// colouring both use the look it stores in m_look.
const QString kInvalidSearchDateMessage = QStringLiteral("\n  Bitte geben Sie ein gültiges Datum ein.  \n");

namespace {

constexpr int kTableHelp = 420;
constexpr int kSearchHelp = 670;
// Goes at the front of the sort key in fill(), ahead of the grid's ParamTz text, so it has to
// follow the date if buildCostTable() ever places that column elsewhere.
constexpr int kDateColumn = 8;

} // namespace

// ---- Tk_bearbeiten ------------------------------------------------------------------

Tk_bearbeiten::Tk_bearbeiten(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("k_bearbeiten"));
    setWindowTitle(QStringLiteral("Allgem. Kosten bearbeiten"));
    // Replaces the flags QDialog chose: as a plain Qt::Window the table gets a maximise button,
    // and a minimise button is left out.
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(false);
    resize(900, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FilterGrid1 = tableGrid(this, 9);
    // The lambda keeps a bare this. That holds because the layout makes the grid a child of this
    // dialog, so the grid does not outlive it.
    FilterGrid1->RowColorProc = [this](FilterGridCore *, int &ausr, TGridCanvas &can, int aCol, int aRow,
                                       TGridDrawState state) { FilterGrid1RowColorProc(ausr, can, aCol, aRow, state); };
    connect(FilterGrid1, &QAbstractItemView::clicked, this, [this] { FilterGrid1Click(); });
    // Catches moves by keyboard, which emit no clicked signal. A mouse click on another row
    // triggers both connections, so FilterGrid1Click() must bear running twice for one pick. The
    // connection belongs to the present selection model; a later setModel() on the grid would
    // install a new one and lose it.
    connect(FilterGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { FilterGrid1Click(); });
    connect(FilterGrid1, &TFilterGrid::DblClick, this, [this] { FilterGrid1DblClick(); });
    layout->addWidget(FilterGrid1, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Bemerkung"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFixedHeight(80);
    auto *note = new QVBoxLayout(GroupBox1);
    Memo1 = new QPlainTextEdit(GroupBox1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    note->addWidget(Memo1);
    layout->addWidget(GroupBox1);

    Panel1 = buttonBar(this, "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Button1 = barButton(Panel1, "Button1", QStringLiteral("Bearbeiten "));
    Button2 = barButton(Panel1, "Button2", QStringLiteral("Beenden"));
    Button3 = barButton(Panel1, "Button3", QStringLiteral("Hilfe"));
    Button4 = barButton(Panel1, "Button4", QStringLiteral("Export nach *.csv"));
    finishBar(Panel1);
    layout->addWidget(Panel1);
    connect(Button1, &QPushButton::clicked, this, &Tk_bearbeiten::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tk_bearbeiten::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tk_bearbeiten::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tk_bearbeiten::Button4Click);
}

// Run before each fill so that changed colours and fonts take effect. The caption set here lasts
// only until fill() puts its own in place.
void Tk_bearbeiten::prepare()
{
    m_look = kz::grid::tableLook();
    kz::grid::applyTableLook(*FilterGrid1, m_look);
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {Panel1}});
    // The note below the grid takes the colours of the data cells, so it reads as part of the
    // table. The grid's colours pass through ColorToRGB() first, as QColor needs a plain RGB
    // value. The font is copied after the table look has been applied.
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(FilterGrid1->ColorToRGB(m_look.dataColor)));
    p.setColor(QPalette::Text, QColor::fromRgb(FilterGrid1->ColorToRGB(m_look.dataFontColor)));
    Memo1->setPalette(p);
    Memo1->setFont(FilterGrid1->font());
    setWindowTitle(QStringLiteral("Allgem. Kosten bearbeiten"));
}

bool Tk_bearbeiten::daten_ansehen()
{
    return fill(false);
}

bool Tk_bearbeiten::suchenlauf()
{
    return fill(true);
}

// Rebuilds the whole grid from the cost file, with all records or only those matching the stored
// criteria. Returns false when no row resulted; the grid then shows a blank data row and
// "Bearbeiten" is off.
bool Tk_bearbeiten::fill(bool search)
{
    kz::ui::WaitCursor wait;
    auto &state = householdState();
    // Silences FilterGrid1Click() while rows are cleared, written and sorted. Each change of the
    // current row would otherwise read the cost file again and pick a half-built row.
    m_filling = true;
    // An earlier fill without rows may have switched the button off.
    Button1->setEnabled(true);
    FilterGrid1->ClearGrid(true);
    setWindowTitle(search ? kCostSearchCaption : kCostTableCaption);
    df::GeneralCostCaptionRecord captions;
    df::ReadGeneralCostCaptionFile(captions);
    // A file that cannot be read counts as having no records, so the table comes up empty instead
    // of stopping here.
    const QList<GeneralCostRecord> records = readCostFile().value_or(QList<GeneralCostRecord>());
    // Only informs the user; the fill goes on with whatever records were read.
    if (kz::recordfile::tooLarge(df::costFilePath()))
        kz::ui::error(kz::recordfile::tooLargeText(df::costFilePath()), {}, this);
    // Holds 0-based positions in records, in both branches.
    QList<int> listed;
    if (search) {
        // The full qualification is needed: inside this class the plain name would find the member
        // suchenlauf(), which calls fill() itself.
        listed = kz::household::suchenlauf(records, state.Search);
    } else {
        for (int i = 0; i < records.size(); ++i)
            listed.append(i);
    }
    // Forgets the pick from the previous listing; takeCurrentRow() sets the new one once the rows
    // are in their final order.
    state.CurrentRecordNumber = 0;
    const CostTable table = buildCostTable(records, listed, captions);
    FilterGrid1->SetColCount(int(table.columns.size()));
    // One heading row plus the records, but at least one data row below the heading: 3 costs give
    // 4 rows, 0 costs give 2.
    FilterGrid1->SetRowCount(std::max(2, int(table.rows.size()) + 1));
    for (int c = 0; c < table.columns.size(); ++c) {
        const CostTableColumn &column = table.columns[c];
        FilterGrid1->SetCells(c, 0, column.heading);
        // Column 0, the record number, is painted in the heading's background colour; the other
        // columns get the data colour.
        applyColumnLook(*FilterGrid1, c,
                        {m_look.titleFontName, m_look.titleFontSize, m_look.titleFontColor, m_look.titleColor,
                         m_look.dataFontName, m_look.dataFontSize, m_look.dataFontColor,
                         c == 0 ? m_look.titleColor : m_look.dataColor, kCellAlignCentre});
        setColumnKind(*FilterGrid1, c, column.alignment, column.type);
        FilterGrid1->GetColInfo(c)->Width = 0;
    }
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.rows[r].size(); ++c)
            FilterGrid1->SetCells(c, r + 1, table.rows[r][c]);
    Memo1->setPlainText(listed.isEmpty() ? QString() : records[listed.first()].comment());
    // Sorted by date, the record number travelling with its row.
    FilterGrid1->Sortiere(QString::number(kDateColumn) + FilterGrid1->ParamTz(), false, 0, true);
    FilterGrid1->ColInfo_Set(-1);
    if (table.rows.isEmpty())
        Button1->setEnabled(false);
    else
        FilterGrid1->RowDeleteEmpty();
    // Still under m_filling, so the selection does not run the click handler; the explicit
    // takeCurrentRow() below records the pick instead.
    FilterGrid1->SelectCells(1, 1);
    m_filling = false;
    takeCurrentRow();
    FilterGrid1->ColSetMaxWidths(false, false, true);
    return !table.rows.isEmpty();
}

// Reads the record number from column 0 instead of using the row index, because sorting moves the
// rows: if row 1 shows number 7, CurrentRecordNumber becomes 7. An empty number cell leaves
// m_pickedNumber as it was, and the state is set from that.
void Tk_bearbeiten::takeCurrentRow()
{
    if (const QString number = FilterGrid1->Cells(0, FilterGrid1->Row()).trimmed(); !number.isEmpty())
        m_pickedNumber = number;
    householdState().CurrentRecordNumber = kz::records::recordNumberOfText(m_pickedNumber);
}

// Serves both mouse clicks and row changes: stores the pick in the household state first, since
// datei_einlesen() looks up the note by that number.
void Tk_bearbeiten::FilterGrid1Click()
{
    if (m_filling)
        return;
    takeCurrentRow();
    if (!m_pickedNumber.isEmpty())
        datei_einlesen();
}

// Takes the row before opening, so the change window does not depend on the single-click handler
// having run.
void Tk_bearbeiten::FilterGrid1DblClick()
{
    takeCurrentRow();
    Button1Click();
}

void Tk_bearbeiten::datei_einlesen()
{
    auto &state = householdState();
    // With nothing picked, the first record is used, and the shared state is changed to match.
    if (state.CurrentRecordNumber == 0)
        state.CurrentRecordNumber = 1;
    // Reads the file anew on each call, so the note shown is the stored one and not a copy from
    // the last fill. If the read fails or the number lies past the end, the old note stays. Number
    // 3 reads index 2.
    const auto records = readCostFile();
    if (records && state.CurrentRecordNumber <= records->size())
        Memo1->setPlainText((*records)[state.CurrentRecordNumber - 1].comment());
}

// The current or selected row only gets another font colour here. Of the rest, even data rows take
// the alternate background when the look asks for it: rows 2 and 4 change, rows 1 and 3 do not.
// Column 0 is left out and keeps its heading colour.
void Tk_bearbeiten::FilterGrid1RowColorProc(int &, TGridCanvas &Can, int ACol, int ARow, TGridDrawState State)
{
    if (ARow == FilterGrid1->Row() || (State & gdSelected) || (State & gdFocused))
        Can.FontColor = m_look.selectedRowFontColor;
    else if (ARow > 0 && ACol > 0 && ARow % 2 == 0)
        Can.BrushColor = m_look.altRows ? m_look.altRowColor : m_look.dataColor;
}

void Tk_bearbeiten::Button1Click()
{
    // A double click calls this directly, past the button, so the disabled state must be checked
    // here as well.
    if (!Button1->isEnabled())
        return;
    if (householdState().CurrentRecordNumber == 0)
        takeCurrentRow();
    hide();
    costChangeWindow().openWindow();
}

// Besides hiding the table, has the main window read its files again, if there is one. The export
// ends through here too.
void Tk_bearbeiten::Button2Click()
{
    hide();
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

void Tk_bearbeiten::Button3Click()
{
    df::openProgramHelp(kTableHelp, this);
}

// Exports the grid's texts as they stand, so a search result gives just its hits, in the order
// shown. Afterwards the table closes as with "Beenden".
void Tk_bearbeiten::Button4Click()
{
    exportTable(this, costCsvRows(gridTexts()), kCostCsvCells);
    Button2Click();
}

QList<QStringList> Tk_bearbeiten::gridTexts() const
{
    return kz::grid::gridCellTexts(*FilterGrid1);
}

// ---- TForm20 ------------------------------------------------------------------------

TForm20::TForm20(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("Allgemeine Kosten suchen."));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *left = new QFrame(this);
    left->setObjectName(QStringLiteral("Panel4"));
    auto *grid = new QGridLayout(left);
    // Stand in until openWindow() replaces them with the captions from the caption file. Their
    // order fixes the field numbers: index 0 is search field 1, index 6 is field 7.
    const char *const defaults[] = {"Rubrik",      "Bezeichnung", "Zahlung von/an", "Sonstiges 1",
                                    "Sonstiges 2", "Betrag",      "Datum"};
    for (int i = 0; i < 7; ++i) {
        auto *radio = new QRadioButton(QString::fromUtf8(defaults[i]), left);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        RadioButtons << radio;
        grid->addWidget(radio, i, 0);
        // clicked comes from the user, not from setChecked(), so preselecting the first button in
        // openWindow() does not run fieldChosen() and leaves "Suchen >>" off.
        connect(radio, &QRadioButton::clicked, this, [this, i] { fieldChosen(i + 1); });
    }
    ComboBox1 = new QComboBox(left);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("  >="), QStringLiteral("  <="), QStringLiteral("  =")});
    // As the box is editable, this blanks the text and leaves the operators in the list.
    ComboBox1->setCurrentText(QString());
    CurrencyEdit1 = new kz::widgets::TCurrencyEdit(left);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    Label2 = new QLabel(QStringLiteral("€"), left);
    grid->addWidget(ComboBox1, 5, 1);
    grid->addWidget(CurrencyEdit1, 5, 2);
    grid->addWidget(Label2, 5, 3);
    ComboBox3 = new QComboBox(left);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setEditable(true);
    ComboBox3->addItems({QStringLiteral(" >="), QStringLiteral(" <="), QStringLiteral("  =")});
    RzDateTimeEdit1 = new kz::widgets::TRzDateTimeEdit(left);
    RzDateTimeEdit1->setObjectName(QStringLiteral("RzDateTimeEdit1"));
    grid->addWidget(ComboBox3, 6, 1);
    grid->addWidget(RzDateTimeEdit1, 6, 2, 1, 2);
    CheckBox2 = new QCheckBox(QStringLiteral("Jahr"), left);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    RxSpinEdit1 = new kz::widgets::TRxSpinEdit(left);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    RxSpinEdit2 = new kz::widgets::TRxSpinEdit(left);
    RxSpinEdit2->setObjectName(QStringLiteral("RxSpinEdit2"));
    for (QWidget *year : {static_cast<QWidget *>(RxSpinEdit1), static_cast<QWidget *>(RxSpinEdit2)})
        year->setMinimumWidth(80);
    grid->addWidget(CheckBox2, 7, 0);
    grid->addWidget(RxSpinEdit1, 7, 1);
    grid->addWidget(new QLabel(QStringLiteral("bis"), left), 7, 2);
    grid->addWidget(RxSpinEdit2, 7, 3);
    connect(CheckBox2, &QCheckBox::clicked, this, &TForm20::CheckBox2Click);

    Panel2 = new QFrame(left);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *foot = new QVBoxLayout(Panel2);
    Label1 = new QLabel(QStringLiteral("Suchbegriff eingeben oder auswählen."), Panel2);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CheckBox1 = new QCheckBox(QStringLiteral("Exakte suche."), Panel2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    foot->addWidget(Label1);
    foot->addWidget(Edit1);
    foot->addWidget(CheckBox1);
    grid->addWidget(Panel2, 8, 0, 1, 4);
    // textEdited reports typing but not setText() or clear(). Emptying the field in openWindow()
    // therefore leaves the button off, and the list click below has to enable it itself.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Button1->setEnabled(true); });
    top->addWidget(left);

    GroupBox1 = new QGroupBox(QStringLiteral("Monat"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *lists = new QVBoxLayout(GroupBox1);
    for (int i = 0; i < 5; ++i) {
        auto *list = new QListWidget(GroupBox1);
        list->setObjectName(QStringLiteral("ListBox%1").arg(i + 1));
        ListBoxes << list;
        // Same order as ListBoxes; openWindow() walks both in step.
        m_fills.emplace_back(list);
        lists->addWidget(list);
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            if (item) {
                Edit1->setText(item->text());
                Button1->setEnabled(true);
            }
        });
    }
    top->addWidget(GroupBox1, 1);
    layout->addLayout(top, 1);

    auto *bar = buttonBar(this, "Panel1");
    Button1 = barButton(bar, "Button1", QStringLiteral("Suchen >>"));
    Button2 = barButton(bar, "Button2", QStringLiteral("Beenden"));
    Button3 = barButton(bar, "Button3", QStringLiteral("Hilfe"));
    finishBar(bar);
    layout->addWidget(bar);
    connect(Button1, &QPushButton::clicked, this, &TForm20::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm20::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm20::Button3Click);
    for (int i = 0; i < 7; ++i)
        m_captions << QString::fromUtf8(defaults[i]);
}

// Resets the dialog for a new search, then shows it modally. In the stored criteria only the field
// and the year switch are reset here; the others keep their values until Button1Click() stores a
// new set.
void TForm20::openWindow()
{
    auto &search = householdState().Search;
    householdState().CurrentRecordNumber = 0;
    search.SearchField = 1;
    search.SelectionMode = 0;
    const df::CostPickLists lists = df::ReadCostRecords();
    df::GeneralCostCaptionRecord captions;
    df::ReadGeneralCostCaptionFile(captions);
    setWindowTitle(QStringLiteral("Daten suchen"));
    const kz::grid::WindowLook look = kz::grid::windowLook();
    kz::grid::WindowParts parts{.panels = {Panel2, GroupBox1}};
    for (QListWidget *list : ListBoxes)
        parts.lists << list;
    kz::grid::applyWindowLook(look, parts);
    // Must stay in the order of fields 1 to 5, because list i is filled from source i and shown
    // for field i + 1.
    const QStringList *sources[] = {&lists.categories, &lists.descriptions, &lists.payees, &lists.other1,
                                    &lists.other2};
    auto fill = m_fills.begin();
    for (int i = 0; i < 5; ++i) {
        (fill++)->add(*sources[i]);
        ListBoxes[i]->setVisible(i == 0);
    }
    ListBoxes[0]->setEnabled(true);
    GroupBox1->setTitle(QStringLiteral("Monat"));
    RxSpinEdit1->setValue(lists.firstYear);
    RxSpinEdit2->setValue(lists.yearTo);
    RxSpinEdit1->setEnabled(false);
    RxSpinEdit2->setEnabled(false);
    RadioButtons[0]->setChecked(true);
    CheckBox2->setChecked(false);
    Button1->setEnabled(false);
    Label1->setEnabled(true);
    Edit1->setEnabled(true);
    Panel2->setEnabled(true);
    Label2->setText(look.currencyText.trimmed());
    Edit1->clear();
    m_captions.clear();
    for (int i = 0; i < 7; ++i) {
        m_captions << captions.caption(i + 1);
        RadioButtons[i]->setText(captions.caption(i + 1));
    }
    showModal(*this);
}

// Takes the 1-based field number. Fields 1 to 5 bring up their own pick list: field 3 shows
// ListBoxes[2] under m_captions[2]. Fields 6 and 7, amount and date, have no list and leave the
// visible one in place.
void TForm20::fieldChosen(int field)
{
    Button1->setEnabled(true);
    if (field <= 5) {
        for (int i = 0; i < 5; ++i)
            ListBoxes[i]->setVisible(i == field - 1);
        ListBoxes[field - 1]->setEnabled(true);
        GroupBox1->setTitle(m_captions.value(field - 1));
    }
    if (field <= 6) {
        Label1->setEnabled(true);
        CheckBox1->setEnabled(true);
        Edit1->setEnabled(true);
        Panel2->setEnabled(true);
        Edit1->clear();
    }
    // A date search and a year range exclude each other. setChecked() emits no clicked signal, so
    // the handler is called by hand to disable the year fields and reset SelectionMode.
    if (field == 7 && CheckBox2->isChecked()) {
        CheckBox2->setChecked(false);
        CheckBox2Click();
    }
}

void TForm20::CheckBox2Click()
{
    Button1->setEnabled(true);
    const bool on = CheckBox2->isChecked();
    RxSpinEdit1->setEnabled(on);
    RxSpinEdit2->setEnabled(on);
    householdState().Search.SelectionMode = on ? 1 : 0;
    if (on && RadioButtons[6]->isChecked()) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness
        // is lifted for a moment. No field button is checked afterwards, and the search falls back
        // to the SearchField in the state, which openWindow() set to 1.
        RadioButtons[6]->setAutoExclusive(false);
        RadioButtons[6]->setChecked(false);
        RadioButtons[6]->setAutoExclusive(true);
    }
}

void TForm20::Button1Click()
{
    // Works on a copy, so that an invalid date can return with the stored criteria untouched and
    // the dialog still open.
    CostSearchCriteria c = householdState().Search;
    c.CompareMode = 0;
    for (int i = 0; i < 7; ++i)
        if (RadioButtons[i]->isChecked())
            c.SearchField = i + 1;
    c.SelectionMode = CheckBox2->isChecked() ? 1 : 0;
    c.ActiveAccount = Edit1->text().left(kSearchTermLength);
    c.ExactSearch = CheckBox1->isChecked();
    if (RadioButtons[5]->isChecked()) {
        c.SearchField = 6;
        c.CompareMode = compareModeOf(ComboBox1->currentText(), false);
        // An amount that cannot be parsed counts as 0, whereas an unreadable date stops the
        // search.
        c.CompareAmount = kz::de::parseNumber(CurrencyEdit1->Text()).value_or(0);
    }
    if (RadioButtons[6]->isChecked()) {
        c.SearchField = 7;
        const std::optional<QDate> date = kz::de::parseDate(RzDateTimeEdit1->Text());
        if (!date) {
            kz::ui::error(kInvalidSearchDateMessage, {}, this);
            return;
        }
        c.CompareDate = *date;
        c.CompareMode = compareModeOf(ComboBox3->currentText(), true);
    }
    // Without the year switch the old years stay in the criteria, with SelectionMode 0 beside
    // them.
    if (c.SelectionMode == 1) {
        c.CostYearFrom = RxSpinEdit1->AsInteger();
        c.CostYearTo = RxSpinEdit2->AsInteger();
    }
    // Has to precede suchenlauf(), which takes its criteria from the household state and not from
    // a parameter.
    householdState().Search = c;
    Tk_bearbeiten &table = costTableWindow();
    table.prepare();
    if (df::fileHelpers().CostRecordCount < 1) {
        kz::ui::information(kz::records::kNoDataMessage, {}, this);
    } else {
        // The result is not checked: a search without hits still shows the table, empty and with
        // "Bearbeiten" off.
        table.suchenlauf();
        showCostTable(table);
    }
    accept();
}

void TForm20::Button2Click()
{
    reject();
}

void TForm20::Button3Click()
{
    df::openProgramHelp(kSearchHelp, this);
}

} // namespace kz::household
