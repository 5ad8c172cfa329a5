// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/appointment_windows.h"

#include "datafiles/appointment_cost_appliance_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/column_look.h"
#include "grid/windows/widget_colour.h"
#include "household/cost_logic.h"
#include "household/household_state.h"
#include "household/windows/household_commands.h"
#include "household/windows/window_parts.h"
#include "platform/clock.h"
#include "platform/csv_export.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/qt/wait_cursor.h"
#include "platform/record_file.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/pick_box.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/text_guard.h"
#include "records/record_table_logic.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kz::household {

using namespace kz::grid;
namespace df = kz::datafiles;

namespace {

// Builds and runs two cooperating windows: TTermi, with one page for entering an appointment and
// one for changing or deleting stored ones, and TTerm_anz, the table of all appointments. They
// share the record number and count in householdState(); the number starts at 1, and 0 means that
// none is picked. The table puts the number of the picked row there, hides itself and opens
// TTermi, whose ausgeben() reads the file again and shows that record. prepare() has to run before
// ausgeben(), which brings the window up. Closing either window tells the main window to read its
// files again.
constexpr int kWindowHelp = 410;
constexpr int kTableHelp = 430;
constexpr int kNameTypingLimit = 30;
const QString kEmptyTime = QStringLiteral("  :  ");

} // namespace

// ---- the pages ----------------------------------------------------------------------

AppointmentFields AppointmentPage::fields() const
{
    // displayText() keeps the mask's blanks, where text() would drop them, so the result holds its
    // five-character shape: "8_:30" becomes "8 :30". An untouched field shows "__:__", which trims
    // down to ":" and is returned as kEmptyTime.
    QString t = time->displayText();
    t.replace(u'_', u' ');
    return {texts[0]->currentText(),
            texts[1]->currentText(),
            texts[2]->currentText(),
            date->Text(),
            t.trimmed() == u":" ? kEmptyTime : t,
            lead->Text()};
}

void AppointmentPage::setFields(const AppointmentFields &f)
{
    for (int i = 0; i < 3; ++i)
        texts[i]->setCurrentText(i == 0 ? f.name : i == 1 ? f.title : f.note);
    date->setText(f.date);
    // The counterpart to fields(): kEmptyTime goes in as an empty text, which leaves the masked
    // field blank, so an appointment without a time survives being loaded and saved again.
    time->setText(f.time == kEmptyTime ? QString() : f.time);
    lead->setText(f.leadText);
}

// ---- TTermi -------------------------------------------------------------------------

TTermi::TTermi(QWidget *parent) : QDialog(parent)
{
    // The models must exist before buildPage() runs, because it hands them to the pick boxes. Both
    // pages use the same three, so a text added once is offered on both.
    for (auto &list : m_lists)
        list = new kz::widgets::PickListModel(this);
    setObjectName(QStringLiteral("Termi"));
    setWindowTitle(QStringLiteral("Allgemeinen Termin erfassen"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The two numbers are the first label and box of the page and are counted up for object names:
    // Entry gets ComboBox1 to ComboBox3, Edit gets ComboBox4 to ComboBox6.
    Entry = buildPage(QStringLiteral("Termin erfassen"), 1, 1);
    Edit = buildPage(QStringLiteral("Termin bearbeiten/löschen"), 12, 4);
    Entry.page->setObjectName(QStringLiteral("TabSheet1"));
    Edit.page->setObjectName(QStringLiteral("TabSheet2"));
    kz::widgets::TextFieldGuard::install(Entry.texts[0]->lineEdit())->setTypingLimit(kNameTypingLimit);

    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Anzahl vorhandene Termine"), Entry.page));
    Label20 = new QLabel(QStringLiteral("0"), Entry.page);
    Label20->setObjectName(QStringLiteral("Label20"));
    count->addWidget(Label20);
    count->addStretch();
    // The cast relies on buildPage() giving the page a QGridLayout. Rows 0 to 5 are filled there,
    // so row 6 is the first free one; a further field in buildPage() means moving this and the
    // rows added to the Edit page.
    static_cast<QGridLayout *>(Entry.page->layout())->addLayout(count, 6, 0, 1, 3);

    auto *browse = new QGroupBox(QStringLiteral("Datensatz wählen"), Edit.page);
    auto *row = new QHBoxLayout(browse);
    Label15 = new QLabel(QStringLiteral("1"), browse);
    Label15->setObjectName(QStringLiteral("Label15"));
    Label17 = new QLabel(QStringLiteral("1"), browse);
    Label17->setObjectName(QStringLiteral("Label17"));
    row->addWidget(new QLabel(QStringLiteral("Datensatz"), browse));
    row->addWidget(Label15);
    row->addWidget(new QLabel(QStringLiteral("von"), browse));
    row->addWidget(Label17);
    auto browseButton = [browse, row](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, browse);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a text
        // field could trigger one. Here that would page to another record, and with Button4 ask to
        // delete one.
        b->setAutoDefault(false);
        b->setFixedWidth(32);
        row->addWidget(b);
        return b;
    };
    Button7 = browseButton("Button7", QStringLiteral("<<"));
    Button8 = browseButton("Button8", QStringLiteral("<"));
    Button9 = browseButton("Button9", QStringLiteral(">"));
    Button10 = browseButton("Button10", QStringLiteral(">>"));
    Button4 = new QPushButton(QStringLiteral("Datensatz löschen"), Edit.page);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setAutoDefault(false);
    auto *editGrid = static_cast<QGridLayout *>(Edit.page->layout());
    editGrid->addWidget(browse, 6, 0, 1, 3);
    editGrid->addWidget(Button4, 7, 0, 1, 3);
    PageControl1->addTab(Entry.page, Entry.page->windowTitle());
    PageControl1->addTab(Edit.page, Edit.page->windowTitle());
    layout->addWidget(PageControl1, 1);
    // A press on the tabs while the edit page is active shows the first record.
    connect(PageControl1->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // Index 1 is the Edit page, added second. tabBarClicked answers only to the mouse, so the
        // page change in ausgeben() does not come through here and the picked record number is not
        // set back to 1.
        if (index == 1)
            PageControl1MouseDown();
    });

    Panel1 = buttonBar(this, "Panel1");
    Button1 = barButton(Panel1, "Button1", QStringLiteral("Speichern"));
    Button2 = barButton(Panel1, "Button2", QStringLiteral("Beenden"));
    Button3 = barButton(Panel1, "Button3", QStringLiteral("Hilfe"));
    finishBar(Panel1);
    layout->addWidget(Panel1);
    connect(Button1, &QPushButton::clicked, this, &TTermi::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TTermi::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TTermi::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TTermi::Button4Click);
    connect(Button7, &QPushButton::clicked, this, &TTermi::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TTermi::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TTermi::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TTermi::Button10Click);
}

// Builds the fields both pages have in common. The returned struct only carries pointers; the
// widgets belong to the page through their Qt parents. The captions are defaults until prepare()
// puts in those of the household.
AppointmentPage TTermi::buildPage(const QString &title, int firstLabel, int firstBox)
{
    AppointmentPage p;
    p.page = new QWidget(this);
    p.page->setWindowTitle(title);
    auto *grid = new QGridLayout(p.page);
    const AppointmentLabels defaults;
    const QString captions[] = {defaults.label1, defaults.label2, defaults.label3};
    for (int i = 0; i < 3; ++i) {
        p.labels[i] = new QLabel(captions[i], p.page);
        p.labels[i]->setObjectName(QStringLiteral("Label%1").arg(firstLabel + i));
        p.texts[i] = new kz::widgets::PickBox(m_lists[std::size_t(i)], p.page);
        p.texts[i]->setObjectName(QStringLiteral("ComboBox%1").arg(firstBox + i));
        p.texts[i]->setEditable(true);
        // Without this, Enter would insert the typed text into the list, and the other page would
        // show it too, as the model is shared. New texts come in through addPickTexts().
        p.texts[i]->setInsertPolicy(QComboBox::NoInsert);
        kz::widgets::TextFieldGuard::install(p.texts[i]->lineEdit());
        grid->addWidget(p.labels[i], i, 0);
        grid->addWidget(p.texts[i], i, 1, 1, 2);
    }
    p.date = new kz::widgets::TRzDateTimeEdit(p.page);
    grid->addWidget(new QLabel(QStringLiteral("Datum"), p.page), 3, 0);
    grid->addWidget(p.date, 3, 1);
    p.time = new QLineEdit(p.page);
    p.time->setInputMask(QStringLiteral("09:99;_"));
    p.clearTime = new QToolButton(p.page);
    p.clearTime->setText(QStringLiteral("X"));
    p.clearTime->setToolTip(QStringLiteral("Uhrzeit löschen"));
    // The lambda takes a copy of the pointer because p is a local variable that is gone by the
    // time the button is clicked.
    QLineEdit *time = p.time;
    connect(p.clearTime, &QToolButton::clicked, this, [time] { time->clear(); });
    grid->addWidget(new QLabel(QStringLiteral("Uhrzeit"), p.page), 4, 0);
    grid->addWidget(p.time, 4, 1);
    grid->addWidget(p.clearTime, 4, 2);
    // Sends the keys of the time field through eventFilter(), which turns Up and Down into focus
    // moves.
    p.time->installEventFilter(this);
    p.lead = new kz::widgets::TRxSpinEdit(p.page);
    p.lead->setText(QStringLiteral("0"));
    auto *lead = new QHBoxLayout;
    lead->addWidget(p.lead);
    lead->addWidget(new QLabel(QStringLiteral("Tage"), p.page));
    grid->addWidget(new QLabel(QStringLiteral("Terminvorlauf"), p.page), 5, 0);
    grid->addLayout(lead, 5, 1, 1, 2);
    return p;
}

// The labels and colours are fetched anew on each call, so changed settings show when the window
// is next opened this way.
void TTermi::prepare()
{
    const AppointmentLabels labels = householdAppointmentLabels();
    for (AppointmentPage *p : {&Entry, &Edit}) {
        p->labels[0]->setText(labels.label1);
        p->labels[1]->setText(labels.label2);
        p->labels[2]->setText(labels.label3);
    }
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {Panel1}, .panels = {this}});
}

void TTermi::addPickTexts(const QList<AppointmentRecord> &records)
{
    // The order has to match m_lists and the texts of the pages: 0 names, 1 titles, 2 notes.
    constexpr std::array<QStringList AppointmentPickLists::*, 3> kTexts{
        &AppointmentPickLists::names, &AppointmentPickLists::titles, &AppointmentPickLists::notes};
    m_taken.add(records);
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        const QStringList &texts = m_texts.*kTexts[i];
        // Only texts beyond the rows already in the model are appended: with 12 rows and 15 texts,
        // mid(12) yields the last three. This works as long as the collected lists grow at the end
        // and keep their order.
        kz::widgets::appendKeepingText(*m_lists[i], {Entry.texts[i], Edit.texts[i]}, texts.mid(m_lists[i]->rowCount()));
    }
}

// Works from the shared number and count, so both must be up to date before the call.
void TTermi::setBrowseButtons()
{
    const BrowseButtons b = browseButtons(householdState().CurrentRecordNumber, householdState().AppointmentCount);
    Button7->setEnabled(b.first);
    Button8->setEnabled(b.previous);
    Button9->setEnabled(b.next);
    Button10->setEnabled(b.last);
}

// Shows the record the shared number points to, on the Edit page, and brings the window up. The
// browse buttons, the deletion and the table all end here after setting the number.
void TTermi::ausgeben()
{
    auto &state = householdState();
    PageControl1->setCurrentWidget(Edit.page);
    if (state.CurrentRecordNumber == 0)
        state.CurrentRecordNumber = 1;
    Label15->setText(QString::number(state.CurrentRecordNumber));
    Label17->setText(QString::number(state.AppointmentCount));
    setBrowseButtons();
    const auto records = readAppointments();
    // The number counts from 1 and the list from 0. The size check covers an empty file and a
    // number beyond its end; the fields then keep what they showed, which is why Button4Click()
    // empties them itself after the last deletion.
    if (records && state.CurrentRecordNumber <= records->size())
        Edit.setFields(appointmentFieldsOf((*records)[state.CurrentRecordNumber - 1]));
    showAppointmentWindow(*this, false);
}

void TTermi::PageControl1MouseDown()
{
    auto &state = householdState();
    // Read before the shared state is touched, so a file that cannot be read leaves number, count
    // and fields as they were.
    const auto records = readAppointments();
    if (!records)
        return;
    state.CurrentRecordNumber = 1;
    state.AppointmentCount = int(records->size());
    if (!records->isEmpty())
        Edit.setFields(appointmentFieldsOf(records->first()));
    Label15->setText(QStringLiteral("1"));
    Label17->setText(QString::number(state.AppointmentCount));
    setBrowseButtons();
}

// Saves whichever page is in front. The Edit page passes the number of the record shown, the Entry
// page passes 0 because no stored record is meant. If the input is refused or writing fails, the
// window stays open with its fields untouched.
void TTermi::Button1Click()
{
    const bool editing = PageControl1->currentWidget() == Edit.page;
    const std::optional<AppointmentRecord> record = appointmentFromFields((editing ? Edit : Entry).fields());
    if (!record) {
        kz::ui::error(kLeadNotWholeMessage, {}, this);
        return;
    }
    const auto written = saveAppointment(*record, editing ? householdState().CurrentRecordNumber : 0);
    if (!written) {
        // Nothing stored: the input stays for another try.
        kz::ui::error(written.error, {}, this);
        return;
    }
    // The window is only hidden afterwards, so without this the saved input would still stand
    // there at the next opening.
    Entry.setFields({QString(), QString(), QString(), QString(), kEmptyTime, QStringLiteral("0")});
    closeWindow();
    ermineanzeigenbearbeiten1Click();
}

void TTermi::Button2Click()
{
    closeWindow();
}

// Covers closing through the window frame. The buttons go through closeWindow(), which calls
// hide(); that sends no close event, so each path has to trigger the reading of the files itself.
void TTermi::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

bool TTermi::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Entry.time || watched == Edit.time) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Down moves to the next field and Up to the previous one. Returning true consumes the
            // key, so the line edit does not handle it as well.
            focusNextPrevChild(key == Qt::Key_Down);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTermi::closeWindow()
{
    hide();
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

void TTermi::Button3Click()
{
    df::openProgramHelp(kWindowHelp, this);
}

// After a confirmed deletion the appointments are counted again and the shared number is fitted to
// the new count. Deleting 3 of 5 leaves 3 with a count of 4, deleting 5 of 5 gives min(5, 4) = 4,
// and deleting the only record gives max(1, 0) = 1. A failed deletion changes neither number nor
// count.
void TTermi::Button4Click()
{
    auto &state = householdState();
    if (!kz::ui::confirmYesNo(kDeleteRecordQuestion, {}, this))
        return;
    const auto written = deleteAppointment(state.CurrentRecordNumber);
    if (!written) {
        kz::ui::error(written.error, {}, this);
        return;
    }
    df::CountAppointments();
    state.AppointmentCount = df::fileHelpers().AppointmentCount;
    Label20->setText(QString::number(state.AppointmentCount));
    // The record behind the deleted one takes its place; after the last, the new last.
    state.CurrentRecordNumber = std::max(1, std::min(state.CurrentRecordNumber, int(state.AppointmentCount)));
    if (state.AppointmentCount == 0)
        Edit.setFields({QString(), QString(), QString(), QString(), kEmptyTime, QStringLiteral("0")});
    ausgeben();
}

void TTermi::Button7Click()
{
    householdState().CurrentRecordNumber = 1;
    ausgeben();
}

void TTermi::Button8Click()
{
    auto &state = householdState();
    if (state.CurrentRecordNumber > 1) {
        --state.CurrentRecordNumber;
        ausgeben();
    }
}

void TTermi::Button9Click()
{
    auto &state = householdState();
    // The check keeps the number within the count even if the method is called while the button is
    // disabled; Button8Click() guards the lower end in the same way.
    if (state.CurrentRecordNumber < state.AppointmentCount) {
        ++state.CurrentRecordNumber;
        ausgeben();
    }
}

void TTermi::Button10Click()
{
    householdState().CurrentRecordNumber = householdState().AppointmentCount;
    ausgeben();
}

// ---- TTerm_anz ----------------------------------------------------------------------

TTerm_anz::TTerm_anz(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Term_anz"));
    setWindowTitle(QStringLiteral("Termine bearbeiten"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(false);
    resize(900, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FilterGrid1 = tableGrid(this, 7);
    // The grid calls this while painting, so it uses the look that daten_ansehen() stored in
    // m_look instead of fetching the settings for each cell.
    FilterGrid1->RowColorProc = [this](FilterGridCore *, int &ausr, TGridCanvas &can, int aCol, int aRow,
                                       TGridDrawState state) { FilterGrid1RowColorProc(ausr, can, aCol, aRow, state); };
    connect(FilterGrid1, &QAbstractItemView::clicked, this, [this] { FilterGrid1Click(); });
    connect(FilterGrid1, &TFilterGrid::DblClick, this, [this] { FilterGrid1DblClick(); });
    layout->addWidget(FilterGrid1, 1);
    Panel1 = buttonBar(this, "Panel1");
    Button1 = barButton(Panel1, "Button1", QStringLiteral("Bearbeiten"));
    Button2 = barButton(Panel1, "Button2", QStringLiteral("Beenden"));
    Button3 = barButton(Panel1, "Button3", QStringLiteral("Export nach *.csv"));
    Button4 = barButton(Panel1, "Button4", QStringLiteral("Hilfe"));
    finishBar(Panel1);
    layout->addWidget(Panel1);
    connect(Button1, &QPushButton::clicked, this, &TTerm_anz::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TTerm_anz::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TTerm_anz::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TTerm_anz::Button4Click);
}

// Fills the table from the file and returns whether there is anything to show. With no records it
// tells the user, has the main window restore its view and returns false. A file that cannot be
// read is treated like an empty one.
bool TTerm_anz::daten_ansehen()
{
    auto &state = householdState();
    m_look = kz::grid::tableLook();
    kz::grid::applyTableLook(*FilterGrid1, m_look);
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {Panel1}});
    setWindowTitle(QStringLiteral("Termine bearbeiten"));
    // The lambda limits the wait cursor to the reading; it is gone again before a message box can
    // appear.
    const QList<AppointmentRecord> records = [] {
        kz::ui::WaitCursor wait;
        return readAppointments().value_or(QList<AppointmentRecord>());
    }();
    FilterGrid1->ClearGrid(true);
    Button1->setEnabled(!records.isEmpty());
    // 0 marks that no row is picked yet; Button1Click() then takes the grid's current row.
    state.CurrentRecordNumber = 0;
    state.AppointmentCount = int(records.size());
    if (records.isEmpty()) {
        kz::ui::information(kNoAppointmentsMessage, {}, this);
        if (MainWindowLink *main = kz::mainWindow())
            main->restoreView();
        return false;
    }
    const QStringList headings = appointmentTableHeadings(householdAppointmentLabels());
    const QList<QStringList> rows = appointmentTableRows(records);
    // One row more than there are records, because row 0 holds the headings; record r therefore
    // goes into row r + 1.
    FilterGrid1->SetRowCount(int(rows.size()) + 1);
    for (int c = 0; c < headings.size(); ++c) {
        FilterGrid1->SetCells(c, 0, headings[c]);
        applyColumnLook(*FilterGrid1, c,
                        {m_look.titleFontName, m_look.titleFontSize, m_look.titleFontColor, m_look.titleColor,
                         m_look.dataFontName, m_look.dataFontSize,
                         c == 0 ? m_look.titleFontColor : m_look.dataFontColor,
                         c == 0 ? m_look.titleColor : m_look.dataColor, kCellAlignCentre});
        // The date column sorts by date.
        setColumnKind(*FilterGrid1, c, c == 0 ? kCellAlignRight : kCellAlignLeft, c == 0 ? u'I' : c == 1 ? u'D' : u' ');
        FilterGrid1->GetColInfo(c)->Width = 0;
    }
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            FilterGrid1->SetCells(c, r + 1, rows[r][c]);
    FilterGrid1->RowDeleteEmpty();
    FilterGrid1->ColInfo_Set(-1);
    // Puts the selection on the first data row, so that Button1Click() finds a record without a
    // click beforehand.
    FilterGrid1->SelectCells(1, 1);
    return true;
}

// Later steps override earlier ones: first the font of the selected row, then the stripes, last
// the colours for due dates in column 1. Stripes fall on even rows, and as row 0 is the heading
// these are the second, fourth and following data rows. The heading row and column 0 are left out
// of them.
void TTerm_anz::FilterGrid1RowColorProc(int &, TGridCanvas &Can, int ACol, int ARow, TGridDrawState State)
{
    const bool selected = ARow == FilterGrid1->Row() || (State & gdSelected) || (State & gdFocused);
    if (selected)
        Can.FontColor = m_look.selectedRowFontColor;
    if (ARow > 0 && ACol > 0 && !selected && !(State & gdFixed) && ARow % 2 == 0)
        Can.BrushColor = m_look.altRows ? m_look.altRowColor : m_look.dataColor;
    if (m_look.dueDatesInColour && ARow > 0 && ACol == 1 &&
        isAppointmentDue(FilterGrid1->Cells(1, ARow), kz::clock::today())) {
        Can.BrushColor = selected ? m_look.negativeSelectedBackColour : m_look.negativeBackColour;
        Can.Font.setBold(!selected);
        Can.FontColor = m_look.negativeFontColour;
    }
}

// Takes the record number from the text in column 0 and not from the row position, since sorting
// the table moves records to other rows.
void TTerm_anz::takeCurrentRow()
{
    householdState().CurrentRecordNumber =
        kz::records::recordNumberOfText(FilterGrid1->Cells(0, FilterGrid1->Row()).trimmed());
}

void TTerm_anz::FilterGrid1Click()
{
    takeCurrentRow();
    FilterGrid1->SetSelectRowColor(m_look.selectedRowColor);
}

void TTerm_anz::FilterGrid1DblClick()
{
    takeCurrentRow();
    openPicked();
}

void TTerm_anz::Button1Click()
{
    if (householdState().CurrentRecordNumber == 0)
        takeCurrentRow();
    openPicked();
}

// hide() triggers hideEvent(), so the main window has its files read again before the edit window
// opens.
void TTerm_anz::openPicked()
{
    hide();
    TTermi &window = appointmentWindow();
    window.prepare();
    window.ausgeben();
}

void TTerm_anz::Button2Click()
{
    hide();
}

void TTerm_anz::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising; the files are
    // read again only when the program itself hides the window.
    if (!event->spontaneous())
        if (MainWindowLink *main = kz::mainWindow())
            main->Dateieneinlesen();
}

// The export takes its cells from the grid and does not read the file again; if there is no
// appointment file, it ends without a message.
void TTerm_anz::Button3Click()
{
    if (!kz::recordfile::exists(df::appointmentFilePath()))
        return;
    exportTable(this, appointmentCsvRows(gridTexts()), kAppointmentCsvCells);
}

void TTerm_anz::Button4Click()
{
    df::openProgramHelp(kTableHelp, this);
}

QList<QStringList> TTerm_anz::gridTexts() const
{
    return kz::grid::gridCellTexts(*FilterGrid1);
}

} // namespace kz::household
