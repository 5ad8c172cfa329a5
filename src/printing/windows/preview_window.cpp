// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/windows/preview_window.h"

#include "datafiles/file_helpers.h"
#include "grid/windows/widget_colour.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/widgets/toggle_switch.h"
#include "printing/windows/page_view.h"
#include "printing/windows/print_output.h"
#include "printing/windows/printer_settings_window.h"
#include "printing/windows/printing_state.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kz::printing {

namespace {

// Builds the print preview window and manages which preview is the current one. Printouts draw
// into the window's page document; its change listener passes each change to the PageView, whose
// signals in turn update the page and zoom labels. The buttons print, write a PDF, or open the
// settings and the layout editor. The window shares its state with the other printing windows
// through printingState(): newPreview() enters the window there as the current one, and done()
// takes it out again.
constexpr int kPanelHeight = 44;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 28;
const QString kDefaultTitle = QStringLiteral("Printing ...");

} // namespace

TForm14::TForm14(QWidget *parent) : QDialog(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Drucken"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(1000, 760);

    // The view must exist before buildToolBar(), which connects the actions to it.
    NicePreview1 = new PageView(this);
    buildToolBar();
    buildButtons();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(NicePreview1, 1);
    layout->addWidget(Panel1);

    m_pages.setChangeListener([this] {
        // The default title is skipped, so the window keeps "Drucken" until a printout sets a
        // title of its own.
        if (m_pages.Title() != kDefaultTitle)
            setWindowTitle(m_pages.Title());
        NicePreview1->pagesChanged();
    });
    NicePreview1->setDocument(&m_pages);
    connect(NicePreview1, &PageView::pageChanged, this, &TForm14::showPage);
    connect(NicePreview1, &PageView::scaleChanged, this, &TForm14::showScale);
    // The signals are connected after setDocument(), so the first state of the labels and actions
    // is set by hand.
    showPage(0, 0);
    showScale(NicePreview1->scale());
}

TForm14::~TForm14()
{
    // The pages are a member and go before the view, a child widget that the base class deletes.
    // The view must let go of them first, and the listener, which captures `this`, must not run
    // any more.
    m_pages.setChangeListener(nullptr);
    NicePreview1->setDocument(nullptr);
}

QPrinter &TForm14::printer()
{
    return *m_printer;
}

void TForm14::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto action = [this](const char *name, const QString &text, const QString &tip) {
        QAction *a = ToolBar1->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(tip);
        return a;
    };
    const auto label = [this](const char *name) {
        auto *l = new QLabel(ToolBar1);
        l->setObjectName(QLatin1String(name));
        l->setContentsMargins(8, 0, 8, 0);
        ToolBar1->addWidget(l);
        return l;
    };
    FirstPageAction = action("FirstPageAction", QStringLiteral("«"), QStringLiteral("Erste Seite"));
    PreviousPageAction = action("PreviousPageAction", QStringLiteral("‹"), QStringLiteral("Vorige Seite"));
    PageLabel = label("PageLabel");
    NextPageAction = action("NextPageAction", QStringLiteral("›"), QStringLiteral("Nächste Seite"));
    LastPageAction = action("LastPageAction", QStringLiteral("»"), QStringLiteral("Letzte Seite"));
    ToolBar1->addSeparator();
    ZoomOutAction = action("ZoomOutAction", QStringLiteral("−"), QStringLiteral("Verkleinern"));
    ZoomLabel = label("ZoomLabel");
    ZoomInAction = action("ZoomInAction", QStringLiteral("+"), QStringLiteral("Vergrößern"));
    FitWidthAction = action("FitWidthAction", QStringLiteral("Seitenbreite"), QStringLiteral("Auf Seitenbreite"));
    ToolBar1->addSeparator();
    DragAction = action("DragAction", QStringLiteral("Verschieben"), QStringLiteral("Seiten mit der Maus verschieben"));
    DragAction->setCheckable(true);
    // Checked before the connection below is made, so no signal is sent; this matches the view,
    // where dragging is on from the start.
    DragAction->setChecked(true);

    connect(FirstPageAction, &QAction::triggered, this, [this] { NicePreview1->goToPage(0); });
    connect(PreviousPageAction, &QAction::triggered, this,
            [this] { NicePreview1->goToPage(NicePreview1->currentPage() - NicePreview1->columns()); });
    connect(NextPageAction, &QAction::triggered, this,
            [this] { NicePreview1->goToPage(NicePreview1->currentPage() + NicePreview1->columns()); });
    connect(LastPageAction, &QAction::triggered, this,
            [this] { NicePreview1->goToPage(NicePreview1->pageCount() - 1); });
    connect(ZoomOutAction, &QAction::triggered, NicePreview1, &PageView::zoomOut);
    connect(ZoomInAction, &QAction::triggered, NicePreview1, &PageView::zoomIn);
    connect(FitWidthAction, &QAction::triggered, NicePreview1, &PageView::ViewFitToWidth);
    connect(DragAction, &QAction::toggled, NicePreview1, &PageView::setDragEnabled);
}

void TForm14::buildButtons()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(kPanelHeight);
    Panel1->installEventFilter(this);
    const auto button = [this](const char *name, const QString &caption, void (TForm14::*click)()) {
        auto *b = new QPushButton(caption, Panel1);
        b->setObjectName(QLatin1String(name));
        // In a dialog, push buttons are auto-default by default, and Enter could then trigger one
        // of them, such as "Drucken".
        b->setAutoDefault(false);
        // 120 pixels is the least width; a longer caption gets the width it needs.
        b->setFixedSize(std::max(kButtonWidth, b->sizeHint().width()), kButtonHeight);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Mehr Seiten"), &TForm14::Button1Click);
    Button4 = button("Button4", QStringLiteral("1 Seite"), &TForm14::Button4Click);
    Button2 = button("Button2", QStringLiteral("Drucken"), &TForm14::Button2Click);
    Button3 = button("Button3", QStringLiteral("Beenden"), &TForm14::Button3Click);
    Button8 = button("Button8", QStringLiteral("PDF erstellen"), &TForm14::Button8Click);
    Button5 = button("Button5", QStringLiteral("Anderen Drucker wählen"), &TForm14::Button5Click);
    Button6 = button("Button6", QStringLiteral("Druckeinstellungen ändern"), &TForm14::Button6Click);
    Button7 = button("Button7", QStringLiteral("Spalten konfigurieren"), &TForm14::Button7Click);
    // Until a layout editor is there, the button would open nothing.
    Button7->setEnabled(layoutEditorHook() != nullptr);
    ToggleSwitch1 = new kz::widgets::TToggleSwitch(Panel1);
    ToggleSwitch1->setObjectName(QStringLiteral("ToggleSwitch1"));
    ToggleSwitch1->setStateCaptions(QStringLiteral("Quer"), QStringLiteral("Hoch"));
    ToggleSwitch1->resize(ToggleSwitch1->sizeHint());
    Button4->hide();
    // Wide enough that the buttons around the middle all stay in view.
    const int leftOfMiddle = 2 * Button1->width() + 15 + 10 + ToggleSwitch1->width() + 10 + Button5->width();
    const int rightOfMiddle = 2 * Button8->width() + 10 + Button6->width() + 5 + Button7->width();
    // The wider side counts twice because the middle is at half the panel width; the 20 leaves 10
    // pixels at each end. Sides of 500 and 450 give 1020.
    setMinimumWidth(2 * std::max(leftOfMiddle, rightOfMiddle) + 20);
    layOutButtons();
}

// Places the buttons around the middle of the panel. With m = 500 and buttons 120 wide, Button1
// starts at 245, Button2 at 370, Button3 at 495 and Button8 at 620. Button1 and Button4 share one
// place, as one of them is hidden at a time. The order matters further down: the switch is placed
// from Button1, Button5 from the switch, Button6 from Button8 and Button7 from Button6.
void TForm14::layOutButtons()
{
    const int m = Panel1->width() / 2;
    const int top = (kPanelHeight - kButtonHeight) / 2;
    Button1->move(m - 2 * Button1->width() - 15, top);
    Button4->move(m - 2 * Button4->width() - 15, top);
    Button2->move(m - Button2->width() - 10, top);
    Button3->move(m - 5, top);
    Button8->move(m + Button8->width(), top);
    // The orientation and the printer beside the print group, the two
    // commands that open other windows after it.
    ToggleSwitch1->move(Button1->x() - 10 - ToggleSwitch1->width(), (kPanelHeight - ToggleSwitch1->height()) / 2);
    Button5->move(ToggleSwitch1->x() - 10 - Button5->width(), top);
    Button6->move(Button8->x() + Button8->width() + 10, top);
    Button7->move(Button6->x() + Button6->width() + 5, top);
}

bool TForm14::eventFilter(QObject *watched, QEvent *event)
{
    // The positions depend on the panel's own width, so its resize event is the one to wait for,
    // not the window's.
    if (watched == Panel1 && event->type() == QEvent::Resize)
        layOutButtons();
    return QDialog::eventFilter(watched, event);
}

void TForm14::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window. They must not reset the page buttons while two pages are shown.
    if (!event->spontaneous())
        FormShow();
}

void TForm14::FormShow()
{
    layOutButtons();
    Button4->hide();
    Button1->show();
}

void TForm14::showPage(int current, int count)
{
    PageLabel->setText(count == 0 ? QStringLiteral("Keine Seite")
                                  : QStringLiteral("Seite %1 von %2").arg(current + 1).arg(count));
    FirstPageAction->setEnabled(current > 0);
    PreviousPageAction->setEnabled(current > 0);
    // With two columns and 5 pages, index 2 still has a next row (4 < 5), while index 4 is in the
    // last one (6 is not below 5).
    NextPageAction->setEnabled(current + NicePreview1->columns() < count);
    LastPageAction->setEnabled(current + NicePreview1->columns() < count);
}

void TForm14::showScale(double scale)
{
    // Undoes the screen resolution factor of the actual-size view: at 120 dpi that scale is 1.25,
    // and 1.25 * 100 * 96 / 120 shows as 100 %.
    ZoomLabel->setText(QStringLiteral("%1 %").arg(std::lround(scale * 100 * 96.0 / logicalDpiX())));
}

void TForm14::Button3Click()
{
    close();
}

// The close box, Escape and "Beenden" all end here for a visible dialog, so the work of leaving is
// done in this one place. m_left keeps it to a single run, even if done() is called again.
void TForm14::done(int result)
{
    if (!m_left) {
        m_left = true;
        PrintingState &st = printingState();
        // A newer preview may already be the current one; closing an older window must not clear
        // that entry.
        if (Form14() == this)
            st.CurrentPreview = nullptr;
        st.LayoutPreviewOpen = 0;
        if (MainWindowLink *main = kz::mainWindow()) {
            main->restoreView();
            main->Dateieneinlesen();
        }
    }
    QDialog::done(result);
}

void TForm14::Button1Click()
{
    Button1->hide();
    Button4->show();
    NicePreview1->ViewTwoPage();
}

void TForm14::Button4Click()
{
    Button1->show();
    Button4->hide();
    NicePreview1->ViewActualSize();
}

void TForm14::Button2Click()
{
    // The switch is read at the moment of printing, so the last position before the click counts.
    setPaperOrientation(printer(), ToggleSwitch1->IsOn());
    const PrintResult printed = PrintAll(m_pages, printer());
    if (!printed)
        kz::ui::error(printed.error, {}, this);
}

void TForm14::Button8Click()
{
    // A4 holds until a printer dialog has been accepted; from then on the PDF takes the paper
    // chosen there.
    createPdf(m_pages, kz::datafiles::fileHelpers().DataFolder, this, m_chosenPaper.value_or(QPageSize(QPageSize::A4)));
}

void TForm14::Button5Click()
{
    // The dialog works on the window's own printer object, so the choice holds for the next
    // "Drucken" from this window.
    QPrintDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(QStringLiteral("Drucker wählen"));
    if (kz::ui::execModal(dialog) == QDialog::Accepted)
        m_chosenPaper = printer().pageLayout().pageSize();
}

void TForm14::Button6Click()
{
    TForm15 &settings = printerSettingsWindow();
    settings.openWindow();
    settings.showBlockOfPrintKind(printingState().PrintKind);
}

void TForm14::Button7Click()
{
    const LayoutEditorHook *editor = layoutEditorHook();
    if (!editor)
        return;
    PrintingState &st = printingState();
    // This flag is 1 just while the editor hook runs and goes back to 0 once the call returns.
    st.LiveLayoutPreview = 1;
    st.SuppressLayoutRerender = 0;
    st.LayoutRerender = 1;
    (*editor)(st.PreviewLayoutKind);
    st.LiveLayoutPreview = 0;
    // However the editor closed, the button opens it again.
}

// ---- the current preview ----------------------------------------------------

TForm14 *Form14()
{
    // Null when no preview is entered or the entry is not a TForm14, so callers have to test the
    // result.
    return qobject_cast<TForm14 *>(printingState().CurrentPreview.data());
}

void closeCurrentPreview()
{
    if (TForm14 *current = Form14())
        current->close();
    // Closing a visible preview already clears the entry in done(); this also covers an entry that
    // is hidden or of another type.
    printingState().CurrentPreview = nullptr;
}

TForm14 &newPreview()
{
    auto *preview = new TForm14(kz::mainWidget());
    // The window deletes itself on closing, so the returned reference must not be kept beyond
    // that. An earlier preview is not closed here, it just stops being the current one.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    printingState().CurrentPreview = preview;
    return *preview;
}

void showPreview(TForm14 &preview)
{
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {preview.Panel1}});
    preview.layOutButtons();
    // The maximized flag is added to the present state, which keeps the other state flags.
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    if (MainWindowLink *main = kz::mainWindow()) {
        main->showDialog(preview, DialogMode::Modeless);
        return;
    }
    // Without a main window link the preview has to show itself and come to the front on its own.
    preview.show();
    preview.raise();
    preview.activateWindow();
}

void showFixedPrintout(const std::function<void(TForm14 &)> &draw)
{
    TForm14 &preview = newPreview();
    preview.Button7->hide();
    // Drawn before the window is shown, so it opens with its pages. A function returning bool fits
    // `draw` as well; its result is dropped.
    draw(preview);
    showPreview(preview);
}

void registerFixedPrintout(std::int32_t printKind, std::function<void(TForm14 &)> draw)
{
    // The hook owns the drawing function by moving it into the lambda, since it runs long after
    // this call has returned.
    setRedrawHook(printKind, [draw = std::move(draw)](TForm14 *fresh) {
        if (!fresh)
            return;
        // Hidden here too, because a redraw may come with a new window that did not pass through
        // showFixedPrintout().
        fresh->Button7->hide();
        draw(*fresh);
    });
}

} // namespace kz::printing
