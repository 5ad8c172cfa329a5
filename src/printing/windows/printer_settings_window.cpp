// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/printer_settings_window.h"

#include "datafiles/program_help.h"
#include "printing/printer_settings_store.h"

#include "datafiles/file_helpers.h"
#include "grid/windows/widget_colour.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/record_file.h"
#include "platform/services.h"
#include "platform/widgets/field_navigation.h"
#include "platform/widgets/spin_edit.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printing_state.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::printing {

using kz::datafiles::PrinterSettingsBlock;
using kz::datafiles::PrinterSettingsRecord;
using kz::widgets::TRxSpinEdit;

namespace {

// Edits the stored print settings block by block and redraws the last printout with them.
// PrinterBlockSelector in the shared printing state says which block the fields belong to:
// showBlock sets it and fills the fields, Button11 reads it to decide where they are stored, so
// selector and fields must change together. Two tables link the controls to blocks and stored
// numbers and drive building, filling and storing. Saving runs Button11, closes the current
// preview and calls the redraw hook of the last print kind. One window is reused for as long as it
// exists.
constexpr int kHelpContext = 900;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 28;
constexpr int kPanelHeight = 44;

// The QPointer turns null by itself when the window is destroyed, so Form15 gives nullptr then
// instead of a dangling pointer.
QPointer<TForm15> &latestWindow()
{
    static QPointer<TForm15> window;
    return window;
}

// The five block buttons: control, caption, block, the label while it is shown.
struct BlockButton
{
    // A pointer to member, so the static table can name a control before a window exists;
    // buildFields stores the created button through it.
    QPushButton *TForm15::*button;
    const char *name;
    const char *caption;
    int block;
    const char *label;
};

// The order here is the order of the buttons from top to bottom, not that of the block numbers.
// Block 1 has no button and so no entry.
const BlockButton kBlockButtons[] = {
    {&TForm15::Button5, "Button5", "Berechnen", 0, "Einstellungen für >Zeiträume berechnen drucken<"},
    {&TForm15::Button6, "Button6", "Gesamt Berechnen ", 2, "Einstellungen für >Gesamt berechnen<"},
    {&TForm15::Button8, "Button8", "Kolvanderigdruck", 4, "Einstellungen für >Kolvanderigdruck<"},
    {&TForm15::Button4, "Button4", "Allgemeine Kosten", 3, "Einstellungen für >Allgemeindruck<"},
    {&TForm15::Button9, "Button9", "Allgemeine Termine", 5, "Einstellungen für >Termindruck<"},
};

// Gives nullptr for a block without a button, such as block 1; callers must check for it.
const BlockButton *blockButton(int block)
{
    for (const BlockButton &b : kBlockButtons)
        if (b.block == block)
            return &b;
    return nullptr;
}

// The number fields in their order on the window (the order the store
// takes them in), with the block field each shows.
struct NumberField
{
    TRxSpinEdit *TForm15::*edit;
    std::int32_t (PrinterSettingsBlock::*get)() const;
};

// The position in this table is also the index into the field labels, into the texts handed to the
// store and into the field number a refusal reports. Moving an entry without changing those would
// save a value under another setting.
const NumberField kNumberFields[kPrinterNumberFields] = {
    {&TForm15::RxSpinEdit1, &PrinterSettingsBlock::fontSize},
    {&TForm15::RxSpinEdit2, &PrinterSettingsBlock::lineWidth},
    {&TForm15::RxSpinEdit3, &PrinterSettingsBlock::linesPerPage},
    {&TForm15::RxSpinEdit4, &PrinterSettingsBlock::lineSpacing},
    {&TForm15::RxSpinEdit5, &PrinterSettingsBlock::leftMargin},
};

const QString kResetQuestion =
    QStringLiteral("Durch die Grundeinstellung werden von Ihnen bereits geänderten\nDruckereinstellungen gelöscht "
                   "und die in der Grundeinstellung \n                     vordefinierten Werte eingestellt.        "
                   "   \n          Möchten Sie die Grundeinstellung vornehmen.??      \n");

// Silent after a successful write, so callers can pass on a result without checking it first.
void reportWrite(const kz::recordfile::WriteResult &written, QWidget *parent)
{
    if (!written)
        kz::ui::error(written.error, {}, parent);
}

} // namespace

void readOrCreatePrinterSettings(QWidget *parent)
{
    if (const auto loaded = loadPrinterSettings(); loaded.wrote)
        reportWrite(loaded.write, parent);
}

TForm15::TForm15(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("Druckereinstellung"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // buildFields creates Panel1, the parent of the buttons made by buildButtons. Both must run
    // before the window is sized or FormCreate is called, because layOutButtons uses the panel and
    // its four buttons without null checks.
    buildFields();
    buildButtons();
    setFixedSize(600, 340);
    latestWindow() = this;
    FormCreate();
}

void TForm15::buildFields()
{
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    auto *blocks = new QVBoxLayout;
    for (const BlockButton &b : kBlockButtons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        // Inside a QDialog a push button is auto-default unless told otherwise, and Enter in a
        // field could then press it.
        button->setAutoDefault(false);
        button->setFixedSize(150, kButtonHeight);
        this->*b.button = button;
        blocks->addWidget(button);
    }
    blocks->addStretch(1);
    // Connected after the loop, since the loop is what sets these button members.
    connect(Button5, &QPushButton::clicked, this, &TForm15::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm15::Button6Click);
    connect(Button8, &QPushButton::clicked, this, &TForm15::Button8Click);
    connect(Button4, &QPushButton::clicked, this, &TForm15::Button4Click);
    connect(Button9, &QPushButton::clicked, this, &TForm15::Button9Click);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, 1, 2);
    // Row 0 holds Label1, so the fields start at row 1 and use label row - 1. The five fields take
    // rows 1 to 5 and are named RxSpinEdit1 to RxSpinEdit5; the font box follows in row 6.
    int row = 1;
    auto *navigation = new kz::widgets::FieldNavigation(this);
    for (const NumberField &f : kNumberFields) {
        auto *caption = new QLabel(printerNumberFieldLabels()[row - 1], this);
        caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
        caption->setMinimumWidth(140);
        auto *edit = new TRxSpinEdit(this);
        edit->setObjectName(QStringLiteral("RxSpinEdit%1").arg(row));
        edit->setMinimumWidth(90);
        this->*f.edit = edit;
        fields->addWidget(caption, row, 0);
        fields->addWidget(edit, row, 1);
        navigation->add(edit);
        ++row;
    }
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // A font name typed by hand can be used without being added to the list.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    fields->addWidget(ComboBox1, row, 0, 1, 2);
    navigation->add(ComboBox1);
    // The empty row below the font box takes the spare height, which keeps the fields together at
    // the top.
    fields->setRowStretch(row + 1, 1);
    fields->setColumnStretch(2, 1);

    auto *top = new QHBoxLayout;
    top->addLayout(blocks);
    top->addSpacing(20);
    top->addLayout(fields, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(kPanelHeight);
    Panel1->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Panel1);
}

void TForm15::buildButtons()
{
    const auto button = [this](const char *name, const QString &caption, void (TForm15::*click)()) {
        auto *b = new QPushButton(caption, Panel1);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false); // Enter moves between the fields
        b->setFixedSize(kButtonWidth, kButtonHeight);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Speichern >>"), &TForm15::Button1Click);
    Button10 = button("Button10", QStringLiteral("Beenden"), &TForm15::Button10Click);
    Button2 = button("Button2", QStringLiteral("Grundeinstellung"), &TForm15::Button2Click);
    Button3 = button("Button3", QStringLiteral("Hilfe"), &TForm15::Button3Click);
}

void TForm15::FormCreate()
{
    readOrCreatePrinterSettings(this);
    listFonts();

    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {this}, .panels = {Panel1}});
    // Centred, then 50 pixels lower: on a screen of 1920 x 1080 the 600 x 340 window goes to x =
    // 660, y = 370 + 50 = 420.
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2 + 50);
    // Opened above a modal window (a layout editor), it takes input only as a modal one itself.
    const QWidget *modal = QApplication::activeModalWidget();
    // Qt applies a changed modality only when the window is next shown, so it is left alone while
    // the window is visible.
    if (!isVisible())
        setWindowModality(modal && modal != this ? Qt::ApplicationModal : Qt::NonModal);
    layOutButtons();
}

void TForm15::layOutButtons()
{
    // With a panel 600 wide, m is 300 and the 120 wide buttons start at 45, 170, 295 and 420,
    // which leaves 5 pixels between neighbours. The top is (44 - 28) / 2 = 8.
    const int m = Panel1->width() / 2;
    const int top = (kPanelHeight - kButtonHeight) / 2;
    Button1->move(m - 2 * Button1->width() - 15, top);
    Button10->move(m - Button10->width() - 10, top);
    Button2->move(m - 5, top);
    Button3->move(m + Button3->width(), top);
}

bool TForm15::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1 && event->type() == QEvent::Resize)
        layOutButtons();
    // The resize is only observed, not consumed, so Panel1 still handles it itself.
    return QDialog::eventFilter(watched, event);
}

void TForm15::listFonts()
{
    QStringList names = QFontDatabase::families();
    names.sort(Qt::CaseInsensitive);
    ComboBox1->clear();
    ComboBox1->addItems(names);
}

int TForm15::SelectedSettingsBlock() const
{
    // The selector holds the block number plus 4: showBlock(2) sets 6, and 6 - 4 gives block 2
    // again.
    return printingState().PrinterBlockSelector - 4;
}

void TForm15::fillFields(const PrinterSettingsBlock &block)
{
    for (const NumberField &f : kNumberFields)
        (this->*f.edit)->setText(QString::number((block.*f.get)()));
    const QString font = block.fontName();
    // MatchFixedString ignores case, so a stored name finds its list entry even when the capitals
    // differ.
    const int listed = ComboBox1->findText(font, Qt::MatchFixedString);
    if (listed >= 0)
        ComboBox1->setCurrentIndex(listed);
    // Comes last because selecting an entry overwrites the edit text. The stored name thus appears
    // as it was saved, also when that font is not installed.
    ComboBox1->setEditText(font);
}

void TForm15::showBlock(int block)
{
    printingState().PrinterBlockSelector = block + 4;
    // A block without a button leaves the previous label standing.
    if (const BlockButton *b = blockButton(block))
        Label1->setText(QString::fromUtf8(b->label));
    RxSpinEdit3->setEnabled(true);
    fillFields(printingState().PrinterSettings.block(block));
}

bool TForm15::Button11()
{
    // The texts are gathered unparsed; storePrinterBlock judges them. After a refusal the fields
    // are not refilled, so the user can correct the entry.
    PrinterBlockTexts texts;
    for (int i = 0; i < kPrinterNumberFields; ++i)
        texts.numbers[std::size_t(i)] = (this->*kNumberFields[i].edit)->Text();
    texts.fontName = ComboBox1->currentText();
    const PrinterStoreResult stored =
        storePrinterBlock(printingState().PrinterSettings, SelectedSettingsBlock(), texts);
    using S = PrinterStoreResult::Status;
    switch (stored.status) {
    case S::NotWhole:
        // stored.field is an index into kNumberFields, so the focus lands on the refused number
        // once the message is closed.
        kz::ui::warning(stored.message, {}, this);
        (this->*kNumberFields[stored.field].edit)->setFocus();
        break;
    case S::FontRefused:
        kz::ui::warning(stored.message, {}, this);
        ComboBox1->setFocus();
        break;
    case S::WriteFailed:
        kz::ui::error(stored.message, {}, this);
        break;
    default:
        break;
    }
    return stored.ok();
}

void TForm15::Button5Click()
{
    // A refused entry or failed write keeps the current block on show, with its message already
    // given by Button11.
    if (!Button11())
        return;
    showBlock(0);
}

void TForm15::Button6Click()
{
    // Unlike Button5Click, this does not store first: fields not yet saved are overwritten by the
    // values of block 2. The three handlers below work the same way.
    showBlock(2);
}

void TForm15::Button8Click()
{
    showBlock(4);
}

void TForm15::Button4Click()
{
    showBlock(3);
}

void TForm15::Button9Click()
{
    showBlock(5);
}

void TForm15::openWindow()
{
    PrintingState &st = printingState();
    const auto read = kz::datafiles::ReadPrinterSettings(st.PrinterSettings);
    if (read.wrote)
        reportWrite(read.write, this);
    fillFields(st.PrinterSettings.block(1));
    // Must be set before Button5Click, which stores the fields into the selected block. With an
    // older selector the values of block 1 would be written over another block.
    st.PrinterBlockSelector = 1 + 4;
    Button5Click();

    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2 + 50);
    // Opened above a modal window (a layout editor), it takes input only as a modal one itself.
    const QWidget *modal = QApplication::activeModalWidget();
    if (!isVisible())
        setWindowModality(modal && modal != this ? Qt::ApplicationModal : Qt::NonModal);
    if (MainWindowLink *main = kz::mainWindow()) {
        main->showDialog(*this, DialogMode::Modeless);
        return;
    }
    // Without a main window the dialog is shown directly; raise and activateWindow bring forward
    // one that is already open.
    show();
    raise();
    activateWindow();
}

void TForm15::showBlockOfPrintKind(std::int32_t printKind)
{
    const int block = settingsBlockOfPrintKind(printKind);
    const BlockButton *b = blockButton(block);
    if (!b)
        return;
    // Block 0 takes the path of its button and so stores the shown block first, while the others
    // are shown without storing, as their buttons do.
    if (block == 0)
        Button5Click();
    else
        showBlock(block);
    (this->*b->button)->setFocus();
}

void TForm15::Button1Click()
{
    if (!Button11())
        return;
    PrintingState &st = printingState();
    const std::int32_t kind = st.PrintKind;
    const RedrawHook *redraw = redrawHook(kind);
    if (!redraw)
        return; // no printout yet: only stored
    // The old preview goes before the hook runs, so the redraw never draws beside it.
    closeCurrentPreview();
    if (kind != PrintGeneralCosts) {
        st.LayoutPreviewOpen = 0;
        if (MainWindowLink *main = kz::mainWindow())
            main->restoreView();
    }
    if (kind == PrintGeneralCosts || kind == PrintAppointments) {
        // Their print commands build and show the window themselves.
        (*redraw)(nullptr);
        return;
    }
    // The new preview is already the current one but still hidden; the hook draws its pages before
    // showPreview makes it visible.
    TForm14 &preview = newPreview();
    (*redraw)(&preview);
    showPreview(preview);
}

void TForm15::Button2Click()
{
    if (!kz::ui::confirmYesNo(kResetQuestion, {}, this))
        return;
    // Works on a copy that replaces the settings in memory only after the file was written, so a
    // failed write leaves them unchanged.
    PrinterSettingsRecord defaults = printingState().PrinterSettings;
    const auto written = kz::datafiles::CreatePrinterSettingsFile(defaults);
    if (!written) {
        reportWrite(written, this);
        return;
    }
    printingState().PrinterSettings = defaults;
}

void TForm15::Button3Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

void TForm15::Button10Click()
{
    // Closing a visible dialog passes through done, so the main window's view is restored before
    // Dateieneinlesen is called.
    close();
    if (MainWindowLink *main = kz::mainWindow())
        main->Dateieneinlesen();
}

void TForm15::FormCloseQuery()
{
    if (MainWindowLink *main = kz::mainWindow())
        main->restoreView();
}

void TForm15::done(int result)
{
    // QDialog leads accept, reject and the close box here, which makes this the one place needed
    // to restore the view.
    FormCloseQuery();
    QDialog::done(result);
}

TForm15 *Form15()
{
    return latestWindow().data();
}

TForm15 &printerSettingsWindow()
{
    if (TForm15 *window = Form15())
        return *window;
    // The constructor enters the new window in latestWindow, so the next call finds it; the main
    // widget as parent owns it.
    return *new TForm15(kz::mainWidget());
}

} // namespace kz::printing
