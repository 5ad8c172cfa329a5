// SPDX-License-Identifier: GPL-3.0-or-later
// The main window TForm1: its controls, creation, painting, keys and the
// dialog protocol. Menu and tool bar are in main_window_menu.cpp, the
// refresh in main_window_refresh.cpp.
#include "shell/main_window.h"
#include "shell/news_loader.h"
#include "shell/news_window.h"

#include "calculation/data_screen.h"
#include "datafiles/book_files.h"
#include "datafiles/colour_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/options_record.h"
#include "datafiles/program_help.h"
#include "datafiles/settings_files.h"
#include "datafiles/startup.h"
#include "grid/windows/filter_grid.h"
#include "household/windows/backup_window.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "shell/owner_data_window.h"
#include "shell/shell_state.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kz::shell {

using kz::datafiles::fileHelpers;

namespace {

constexpr int kMainHelpContext = 100;
constexpr int kGeneralHelpContext = 150;
constexpr int kFirstStepsHelpContext = 1400;
constexpr int kDefaultToolButtonWidth = 70;
constexpr std::int32_t kQuickSelectDefaultColour = 0x00C8C8C4;
constexpr std::int32_t kQuickSelectDefaultFontColour = -1;

QSize screenSize()
{
    return kz::services::screen().size();
}

// Text that stays readable on a background the user chose.
QColor readableOn(const QColor &background)
{
    return background.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

// The tool bar in the user's colour; its captions take a contrasting colour
// so they stay readable whatever style is in force.
void colourToolBar(QToolBar *bar, const QColor &colour)
{
    const QColor text = readableOn(colour);
    const QColor disabled = QColor::fromRgbF((text.redF() + colour.redF()) / 2, (text.greenF() + colour.greenF()) / 2,
                                             (text.blueF() + colour.blueF()) / 2);
    // Narrow buttons keep their captions whole without the style's padding.
    bar->setStyleSheet(QStringLiteral("QToolBar { background: %1; border: none; }"
                                      "QToolButton { padding: 0px; color: %2; }"
                                      "QToolButton:disabled { color: %3; }")
                           .arg(colour.name(), text.name(), disabled.name()));
}

QFrame *panel(QWidget *parent, const char *name, QFrame::Shadow shadow = QFrame::Raised)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameStyle(QFrame::Panel | shadow);
    return f;
}

} // namespace

int correctedToolButtonWidth(int stored)
{
    return (stored <= 40 || stored >= 120) ? kDefaultToolButtonWidth : stored;
}

QList<QPoint> tileOrigins(QSize picture, QSize area)
{
    QList<QPoint> origins;
    if (picture.width() <= 0 || picture.height() <= 0)
        return origins;
    for (int y = 0; y < area.height(); y += picture.height())
        for (int x = 0; x < area.width(); x += picture.width())
            origins << QPoint(x, y);
    return origins;
}

// The window's client area: paints the background and keeps a fitted data
// screen filling it.
class TForm1::ClientArea : public QWidget
{
public:
    explicit ClientArea(TForm1 &form) : QWidget(&form), m_form(form) { setObjectName(QStringLiteral("ClientArea")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_form.FormPaint(painter, *this);
    }
    void resizeEvent(QResizeEvent *) override
    {
        if (m_form.m_fitDataScreen && m_form.Panel1)
            m_form.Panel1->setGeometry(rect());
    }

private:
    TForm1 &m_form;
};

TForm1 *mainForm()
{
    return dynamic_cast<TForm1 *>(kz::mainWindow());
}

void RefreshMainWindow()
{
    if (TForm1 *form = mainForm())
        form->RefreshMainWindow();
}

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kolvanderig-Zentrix"));
    buildControls();
    registerCommands();
    buildMenu();
    buildToolBar();
    FormCreate();
}

TForm1::~TForm1()
{
    // Windows owned by this one die after it: they must not call back.
    for (const OpenDialog &open : std::as_const(m_openDialogs))
        forget(open);
    m_openDialogs.clear();
    if (kz::mainWindow() == this)
        kz::setMainWindow(nullptr);
}

void TForm1::buildControls()
{
    m_client = new ClientArea(*this);
    setCentralWidget(m_client);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(12);
    m_client->setFont(formFont);

    // The title lettering: two transparent labels, hidden until the refresh,
    // in the designed font until the colour record names another. Sized and
    // placed once they are shown: measuring their large face costs the start.
    const QFont lettering = kz::datafiles::letteringFont(kz::datafiles::TFarbRec());
    Label1 = new QLabel(QStringLiteral("Kolvanderig -"), m_client);
    Label2 = new QLabel(QStringLiteral("Zentrix"), m_client);
    for (auto [label, name] : {std::pair{Label1, "Label1"}, std::pair{Label2, "Label2"}}) {
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(lettering);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        label->installEventFilter(this);
    }

    Label18 = new QLabel(QStringLiteral("Bitte warten . . ."), m_client);
    Label18->setObjectName(QStringLiteral("Label18"));
    QFont wait(QStringLiteral("Georgia"));
    wait.setPixelSize(27);
    wait.setBold(true);
    Label18->setFont(wait);
    Label18->setAlignment(Qt::AlignCenter);
    QPalette waitPalette = Label18->palette();
    waitPalette.setColor(QPalette::WindowText, Qt::white);
    Label18->setPalette(waitPalette);
    // Fitted to its text when first shown.
    Label18->hide();
    Label18->installEventFilter(this);

    // The data screen: book caption, grid with quick select, the two view buttons.
    Panel1 = panel(m_client, "Panel1");
    Panel1->setAutoFillBackground(true);
    Panel1->hide();
    auto *dataScreen = new QVBoxLayout(Panel1);
    dataScreen->setContentsMargins(1, 1, 1, 1);
    dataScreen->setSpacing(0);

    Panel2 = new QLabel(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setFixedHeight(32);
    dataScreen->addWidget(Panel2);

    Panel7 = panel(Panel1, "Panel7", QFrame::Plain);
    Panel7->setFrameStyle(QFrame::NoFrame);
    auto *middle = new QVBoxLayout(Panel7);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    FilterGrid1 = new kz::grid::TFilterGrid(Panel7);
    FilterGrid1->setObjectName(QStringLiteral("FilterGrid1"));
    FilterGrid1->installEventFilter(this);
    kz::calculation::installMainViewHooks(*FilterGrid1);
    connect(FilterGrid1, &kz::grid::TFilterGrid::DblClick, this, &TForm1::FilterGrid1DblClick);
    middle->addWidget(FilterGrid1, 1);

    Panel5 = panel(Panel7, "Panel5");
    Panel5->setFixedHeight(92);
    Panel5->hide();
    auto *quick = new QVBoxLayout(Panel5);
    quick->setContentsMargins(0, 0, 0, 0);
    quick->setSpacing(0);
    Label21 = new QLabel(QStringLiteral("Energiedateien zur Schnellauswahl"), Panel5);
    Label21->setObjectName(QStringLiteral("Label21"));
    quick->addWidget(Label21);
    quick->addStretch(1);
    Panel6 = panel(Panel5, "Panel6");
    Panel6->setFixedHeight(73);
    auto *lists = new QHBoxLayout(Panel6);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(0);
    ListBox1 = new QListWidget(Panel6);
    ListBox2 = new QListWidget(Panel6);
    ListBox3 = new QListWidget(Panel6);
    int n = 1;
    for (QListWidget *box : {ListBox1, ListBox2, ListBox3})
        box->setObjectName(QStringLiteral("ListBox%1").arg(n++));
    connect(ListBox1, &QListWidget::itemClicked, this, &TForm1::ListBox1Click);
    connect(ListBox2, &QListWidget::itemClicked, this, &TForm1::ListBox2Click);
    connect(ListBox3, &QListWidget::itemClicked, this, &TForm1::ListBox3Click);
    lists->addWidget(ListBox1);
    lists->addWidget(ListBox2, 1);
    lists->addWidget(ListBox3);
    quick->addWidget(Panel6);
    middle->addWidget(Panel5);
    dataScreen->addWidget(Panel7, 1);

    Panel8 = panel(Panel1, "Panel8");
    Panel8->setFixedHeight(39);
    Panel8->installEventFilter(this);
    Button5 = new QPushButton(QStringLiteral("Energie"), Panel8);
    Button6 = new QPushButton(QStringLiteral("Termine"), Panel8);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button6->setObjectName(QStringLiteral("Button6"));
    for (QPushButton *b : {Button5, Button6}) {
        b->setFixedSize(75, 28);
        b->move(b->x(), (39 - 28) / 2);
    }
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    dataScreen->addWidget(Panel8);

    // Status bar: the active book, its medium and a fixed notice.
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        auto *p = new QLabel(statusBar());
        p->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setTextFormat(Qt::PlainText);
        statusBar()->addWidget(p);
        StatusPanels[i] = p;
    }
}

// Creation of the window, in the order its users rely on: the options, the
// help file, the geometry from the screen, the look from the colour record,
// and the corrected tool-button width saved at once.
void TForm1::FormCreate()
{
    ShellState &st = shellState();
    auto &fh = fileHelpers();

    installBookHooks();
    installWindowHooks();
    // The options first: geometry and looks below read them.
    readOptions();
    // The help folder; whether it exists is told when the user asks for help.
    st.HelpFolder = kz::datafiles::helpFolder();
    // The screen; its work area always counts as reported.
    const QSize screen = screenSize();
    const QRect workArea = kz::services::screen().workArea();
    // Full screen width at the top left corner.
    resize(screen.width(), height());
    move(0, 0);
    // The title lettering placed for that width.
    placeLettering();
    // The whole screen, the tool bar across it, the quick-select lists filled.
    resize(screen);
    ToolBar1->setFixedWidth(screen.width());
    fillQuickSelect();
    // Window and panel colours from the colour record.
    applyWindowColours();
    // The first status panel takes half the screen.
    StatusPanels[0]->setFixedWidth(qRound(screen.width() / 2.0));
    // The window fills the work area.
    setGeometry(workArea);
    // The view buttons under the data screen.
    layOutDataScreenButtons();
    // The options once more, and the active book's settings.
    readOptions();
    readActiveBookSettings();
    // A start picture that is gone falls back to the data folder.
    const QString startPicture = kz::datafiles::startPicturePath(kz::datafiles::fileHelpers().Options, fh.DataFolder);
    if (startPicture.isEmpty() || !QFileInfo(startPicture).isFile())
        kz::datafiles::fileHelpers().Options.setStartPictureFolder(fh.DataFolder);
    // The quick-select lists share a third of the data screen's width each.
    const std::int32_t dataScreenWidth = kz::datafiles::fileHelpers().Options.dataScreenWidth();
    if (dataScreenWidth > 0) {
        const int listWidth = qRound(dataScreenWidth / 3.0);
        for (QListWidget *box : {ListBox1, ListBox2, ListBox3})
            box->setFixedWidth(listWidth);
    }
    Label21->setAlignment(Qt::AlignCenter);
    // The lettering font from the colour record; the lettering is centred again for it.
    const QFont lettering = kz::datafiles::letteringFont(kz::datafiles::fileHelpers().FarbRec);
    Label1->setFont(lettering);
    Label2->setFont(lettering);
    placeLettering();
    // The view buttons again, after the lettering moved.
    layOutDataScreenButtons();
    // The quick-select look from the colour record.
    applyQuickSelectLook();
    // The tool-button width corrected and saved at once; a file that already
    // holds these options is left as it is, so a usual start waits for no disk.
    const int toolButtonWidth = correctedToolButtonWidth(kz::datafiles::fileHelpers().Options.toolButtonWidth());
    kz::datafiles::fileHelpers().Options.setToolButtonWidth(toolButtonWidth);
    if (const auto written = kz::datafiles::saveOptionsUnlessSame(); !written)
        kz::ui::error(written.error, {}, this);
    applyToolButtonWidth(toolButtonWidth);
    // Stretched columns fitted to the grid.
    fitColumnWidths();
}

// opt_lesen derives the input-caption item's text; the menu takes it here.
void TForm1::readOptions()
{
    ShellState &st = shellState();
    const auto outcome = kz::datafiles::opt_lesen();
    if (outcome.read)
        st.EingabefeldbeschreibungKolvanderig1Caption = outcome.inputCaptionMenuText;
    if (!st.EingabefeldbeschreibungKolvanderig1Caption.isEmpty())
        setMenuCaption("EingabefeldbeschreibungKolvanderig1", st.EingabefeldbeschreibungKolvanderig1Caption);
}

void TForm1::readActiveBookSettings()
{
    if (!fileHelpers().ActiveBookName.isEmpty())
        kz::datafiles::ReadBookSettings(BookSettings);
}

void TForm1::showStatusTexts(const QString &first, const QString &second)
{
    StatusPanels[0]->setText(first);
    StatusPanels[1]->setText(second);
}

void TForm1::placeLettering()
{
    // Hidden lettering is placed when it is shown (see eventFilter).
    m_letteringPlaced = !Label1->isHidden() || !Label2->isHidden();
    if (m_letteringPlaced)
        placeLetteringNow();
}

void TForm1::placeLetteringNow()
{
    m_letteringPlaced = true;
    const QSize screen = screenSize();
    for (QLabel *label : {Label1, Label2})
        label->adjustSize();
    Label1->move(qRound(screen.width() / 2.0 - Label1->width() / 2.0), qRound(screen.height() / 2.0 - 120));
    Label2->move(qRound(screen.width() / 2.0 - Label2->width() / 2.0), qRound(screen.height() / 2.0 + 40));
}

void TForm1::fillQuickSelect()
{
    const kz::datafiles::QuickSelectLists books = kz::datafiles::ScanBooks();
    ListBox1->clear();
    ListBox2->clear();
    ListBox3->clear();
    ListBox1->addItems(books.box1);
    ListBox2->addItems(books.box2);
    ListBox3->addItems(books.box3);
    // Only the active book stands out, never whichever came first.
    const auto &fh = fileHelpers();
    const QString active = fh.ActiveBookName + fh.ActiveBookExtension;
    for (QListWidget *box : {ListBox1, ListBox2, ListBox3}) {
        const QList<QListWidgetItem *> found = box->findItems(active, Qt::MatchExactly);
        box->setCurrentItem(found.isEmpty() || fh.ActiveBookName.isEmpty() ? nullptr : found.front());
    }
}

// The window's own colour is painted, not put into its palette, so the
// data screen and its buttons keep the colours of the style in force.
void TForm1::applyWindowColours()
{
    const kz::datafiles::TFarbRec &c = kz::datafiles::fileHelpers().FarbRec;
    m_windowColour = kz::datafiles::toQColor(c.mainScreenColor(), QApplication::palette().color(QPalette::Window));
    m_client->update();
    colourToolBar(ToolBar1, kz::datafiles::toQColor(c.toolBarColor(), QApplication::palette().color(QPalette::Button)));
}

void TForm1::applyQuickSelectLook()
{
    kz::datafiles::TFarbRec &c = kz::datafiles::fileHelpers().FarbRec;
    if (c.quickSelectColor() == 0)
        c.setQuickSelectColor(kQuickSelectDefaultColour);
    if (c.quickSelectFontColor() == 0)
        c.setQuickSelectFontColor(kQuickSelectDefaultFontColour);
    if (c.quickSelectFont().isEmpty())
        c.setQuickSelectFont(QStringLiteral("Georgia"));
    for (QListWidget *box : {ListBox1, ListBox2, ListBox3}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, kz::datafiles::toQColor(c.quickSelectColor(), p.color(QPalette::Base)));
        p.setColor(QPalette::Text, kz::datafiles::toQColor(c.quickSelectFontColor(), p.color(QPalette::Text)));
        box->setPalette(p);
        QFont f = box->font();
        f.setFamily(c.quickSelectFont());
        if (const int size = kz::usableStored(c.quickSelectFontSize(), 1, kz::kMaxFontSize, 0); size > 0)
            f.setPointSize(size);
        box->setFont(f);
    }
}

void TForm1::applyToolButtonWidth(int width)
{
    for (QToolButton *b : std::as_const(ToolButtons))
        b->setFixedWidth(width);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    QTimer::singleShot(0, this, [this] { fitColumnWidths(); });
}

void TForm1::fitColumnWidths()
{
    FilterGrid1->ColSetMaxWidths(false, false, true);
}

void TForm1::layOutDataScreenButtons()
{
    const double middle = Panel8->width() / 2.0;
    Button5->move(qRound(middle) - (Button5->width() + 10), Button5->y());
    Button6->move(qRound(middle) - 5, Button6->y());
}

// Each paint tiles the background picture (read anew every time) and, while
// no dialog is up, shows the data screen or the lettering by the options.
void TForm1::FormPaint(QPainter &painter, QWidget &area)
{
    const ShellState &st = shellState();
    painter.fillRect(area.rect(), m_windowColour);
    if (kz::datafiles::fileHelpers().FarbRec.mainScreenMode() == 0) {
        const QString path = kz::datafiles::backgroundPicturePath(kz::datafiles::fileHelpers().FarbRec);
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            const QImage Image1(path);
            for (const QPoint &at : tileOrigins(Image1.size(), area.size()))
                painter.drawImage(at, Image1);
        }
    }
    if (st.DialogOpen == 0)
        showViewByDataScreenOn();
}

void TForm1::showDataScreen(bool on)
{
    Panel1->setVisible(on);
    Label1->setVisible(!on);
    Label2->setVisible(!on);
}

void TForm1::showViewByDataScreenOn()
{
    const std::int32_t on = shellState().DataScreenOn();
    if (on == 0 || on == 1)
        showDataScreen(on == 1);
}

void TForm1::hideView()
{
    Panel1->hide();
    Label1->hide();
    Label2->hide();
}

void TForm1::restoreView()
{
    // While a window opened through the protocol is still open, the view
    // comes back when the last of them closes, not before.
    if (!m_openDialogs.isEmpty())
        return;
    shellState().DialogOpen = 0;
    showViewByDataScreenOn();
}

void TForm1::beginOwnDialog()
{
    shellState().DialogOpen = 1;
    hideView();
}

void TForm1::endOwnDialog()
{
    shellState().DialogOpen = 0;
    restoreView();
}

bool TForm1::takeNestedDialog()
{
    ShellState &st = shellState();
    const bool nested = st.NestedDialog == 1;
    st.NestedDialog = 0;
    return nested;
}

void TForm1::opt_speichern()
{
    saveOptions();
}

bool TForm1::saveOptions()
{
    const auto written = kz::datafiles::opt_speichern();
    if (!written)
        kz::ui::error(written.error, {}, this);
    return written.ok;
}

// ---- the dialog protocol ----------------------------------------------------

// One mechanism for every window opened from here: the flag goes up and the
// view out of sight; when the last such window has gone, however it went
// (button, close box, Escape, accept, reject, deletion), both come back.
int TForm1::showDialog(QDialog &dialog, kz::DialogMode mode)
{
    switch (mode) {
    case kz::DialogMode::Modal: {
        beginDialog(dialog, false);
        const int result = kz::ui::execModal(dialog);
        endDialog(&dialog);
        return result;
    }
    case kz::DialogMode::ModalKeepView:
        return kz::ui::execModal(dialog);
    case kz::DialogMode::Modeless:
        beginDialog(dialog, true);
        dialog.show();
        dialog.raise();
        dialog.activateWindow();
        return 0;
    case kz::DialogMode::ModelessNoFlag:
        dialog.show();
        dialog.raise();
        return 0;
    }
    return 0;
}

void TForm1::beginDialog(QDialog &dialog, bool watchClosing)
{
    shellState().DialogOpen = 1;
    hideView();
    const bool tracked = std::any_of(m_openDialogs.cbegin(), m_openDialogs.cend(),
                                     [&dialog](const OpenDialog &open) { return open.identity == &dialog; });
    if (tracked)
        return;
    OpenDialog open{QPointer<QDialog>(&dialog), &dialog, {}};
    if (watchClosing) {
        dialog.installEventFilter(this);
        open.destroyed = connect(&dialog, &QObject::destroyed, this, &TForm1::dialogDestroyed);
    }
    m_openDialogs << open;
}

void TForm1::dialogDestroyed(QObject *dialog)
{
    endDialog(dialog);
}

void TForm1::forget(const OpenDialog &open)
{
    QObject::disconnect(open.destroyed);
    if (open.window)
        open.window->removeEventFilter(this);
}

// Takes the window as a plain object: while it is being destroyed it is no dialog any more.
void TForm1::endDialog(const QObject *dialog)
{
    const qsizetype before = m_openDialogs.size();
    m_openDialogs.removeIf([this, dialog](const OpenDialog &open) {
        if (open.identity != dialog)
            return false;
        forget(open);
        return true;
    });
    if (m_openDialogs.size() == before)
        return; // not one of ours, or restored already
    if (m_openDialogs.isEmpty())
        restoreView();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Sent when the program shows a label, whether or not the window is visible yet.
    if (event->type() == QEvent::ShowToParent) {
        if ((watched == Label1 || watched == Label2) && !m_letteringPlaced)
            placeLetteringNow();
        if (watched == Label18 && !m_waitNoticeFitted) {
            m_waitNoticeFitted = true;
            Label18->adjustSize();
        }
    }
    if (watched == Panel8 && event->type() == QEvent::Resize)
        layOutDataScreenButtons();
    // Stretched columns follow the grid's width, known only once it is laid out.
    if (watched == FilterGrid1 && event->type() == QEvent::Resize)
        fitColumnWidths();
    // A window hidden by the program (not minimised) has closed.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        if (auto *dialog = qobject_cast<QDialog *>(watched))
            endDialog(dialog);
    return QMainWindow::eventFilter(watched, event);
}

// ---- keys, help, closing ----------------------------------------------------------

void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp(kMainHelpContext);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// F12 released: the update command; other keys do nothing here.
void TForm1::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && !event->isAutoRepeat()) {
        AufverfgbareUpdatesprfen1Click();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Closing the main window ends the run, also while other windows are up.
    QCoreApplication::quit();
}

void TForm1::showHelp(int context)
{
    kz::datafiles::openProgramHelp(context, this);
}

void TForm1::Inhalt1Click()
{
    showHelp(kMainHelpContext);
}

void TForm1::Allgemeines1Click()
{
    showHelp(kGeneralHelpContext);
}

void TForm1::SobeginnenSie1Click()
{
    showHelp(kFirstStepsHelpContext);
}

// The owner-data window made at start-up (made here when the window stands alone).
void TForm1::Stammdaten1Click()
{
    auto *window = findChild<TPagesDlg *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TPagesDlg(this);
    window->openWindow();
}

void TForm1::Beenden1Click()
{
    close();
}

// The news of the exit sequence: shown only when all three loads succeed;
// the first failure ends the loading, and the exit goes on.
void TForm1::showNews()
{
    if (newsSettings().baseUrl.isEmpty())
        return;
    std::unique_ptr<TWebs> own;
    TWebs *webs = TWebs::current();
    if (!webs) {
        own = std::make_unique<TWebs>();
        webs = own.get();
    }
    if (webs->ladeNachrichten() && webs->ladeNachrichten2() && webs->ladeNachrichten3()) {
        webs->raise();
        kz::ui::execModal(*webs);
        return;
    }
    webs->Memo1->hide();
    webs->hide();
}

void TForm1::SpeedButton11Click()
{
    kz::datafiles::TodayAsText();
    hideView();
    // The view stays hidden while the question and the news are up: the run ends.
    shellState().DialogOpen = 1;
    if (kz::datafiles::fileHelpers().Options.autoBackupOnExit() == 1 &&
        kz::ui::confirmYesNo(kz::household::automaticBackupQuestion(kz::datafiles::fileHelpers().Options.backupFolder(),
                                                                    fileHelpers().Today),
                             {}, this))
        kz::household::runAutomaticBackup();
    // An unreadable stored date counts as none: no news on that exit.
    if (const auto last = kz::datafiles::fileHelpers().Options.lastRunDate(); last && fileHelpers().Today > *last)
        showNews();
    // After a restore the options file stays as it came back, unless something was changed since.
    if (!m_restoredThisRun) {
        kz::datafiles::fileHelpers().Options.setLastRunDate(fileHelpers().Today);
        opt_speichern();
    } else if (const auto written = kz::datafiles::saveOptionsUnlessSame(); !written) {
        kz::ui::error(written.error, {}, this);
    }
    // Books the start-up could not convert keep the stored version: the next start tries them again.
    if (!fileHelpers().KeepStoredVersion) {
        kz::datafiles::VersionRecord version;
        kz::datafiles::ReadVersionFile(version);
        if (const auto written = kz::datafiles::WriteVersionFile(version, kz::datafiles::kDataVersion); !written)
            kz::ui::error(written.error, {}, this);
    }
    close();
}

// Qt has toggled the check mark before this runs: it was checked (the data
// screen on) exactly when it is unchecked now.
void TForm1::Datenbildschirmausschalten1Click()
{
    QAction *item = menuAction(QStringLiteral("Datenbildschirmausschalten1"));
    const bool wasOn = item && !item->isChecked();
    if (wasOn) {
        kz::datafiles::fileHelpers().Options.setDataScreenOn(0);
    } else {
        readOptions();
        kz::datafiles::fileHelpers().Options.setDataScreenOn(1);
        forgetDataScreen();
        // Switched on before any view was chosen: the book's data, not an empty grid.
        if (kz::datafiles::fileHelpers().Options.mainViewMode() != 1 &&
            kz::datafiles::fileHelpers().Options.mainViewMode() != 2)
            kz::datafiles::fileHelpers().Options.setMainViewMode(1);
    }
    showDataScreen(!wasOn);
    m_client->update();
    opt_speichern();
    readOptions();
    Dateieneinlesen();
}

void TForm1::Button5Click()
{
    chooseMainView(1);
}

void TForm1::Button6Click()
{
    chooseMainView(2);
}

void TForm1::chooseMainView(int mode)
{
    kz::datafiles::fileHelpers().Options.setMainViewMode(mode);
    opt_speichern();
    buildMainView();
    FilterGrid1->setFocus();
    fitColumnWidths();
}

} // namespace kz::shell
