// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/backup_window.h"

#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/windows/widget_colour.h"
#include "household/backup_hooks.h"
#include "household/household_state.h"
#include "household/restore_logic.h"
#include "household/windows/window_parts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/qt/wait_cursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace kz::household {

namespace {

// Drives the manual backup, the restore and the automatic backup. The window has one page for each
// direction, and both share one main button. Each page's set-up writes the mode and the two
// folders into householdState(), and Button1Click and the help button read the mode back from
// there. Edits, tree clicks and list clicks keep that state and the stored options in step with
// what is shown, so a page must be set up before its button is used. The commands at the end find
// or create the window, while the automatic backup runs the same progress copy without it.
constexpr int kBackupHelpContext = 1850;
constexpr int kRestoreHelpContext = 1900;

const QString kRestoreQuestion = QStringLiteral("   Sie haben Dateien Wiederherstellen gewählt. \n"
                                                "   Falls Sie ein älteres Backup kopieren, werden   \n"
                                                "Ihre aktuellen Daten mit älteren Daten überschrieben.   \n"
                                                "        Möchten Sie den Kopiervorgang ausführen.      \n");

QString dataFolder()
{
    return kz::datafiles::fileHelpers().DataFolder;
}

// Both trees are built over the same model, so folders read for one are known to the other. Only
// column 0, the name, stays visible, and the tree opens at the home folder below the file system
// root. Setting the current index emits neither clicked nor activated, so nothing counts as chosen
// yet.
QTreeView *folderTree(QFileSystemModel *model, QWidget *parent)
{
    auto *tree = new QTreeView(parent);
    tree->setModel(model);
    for (int column = 1; column < model->columnCount(); ++column)
        tree->hideColumn(column);
    tree->header()->hide();
    tree->setRootIndex(model->index(QDir::rootPath()));
    tree->setCurrentIndex(model->index(QDir::homePath()));
    tree->scrollTo(tree->currentIndex());
    return tree;
}

// The result's own truth value picks the kind of message box; the text comes from the result in
// both cases.
void showResultMessage(const BackupResult &result, QWidget *parent)
{
    if (result)
        kz::ui::information(result.message, {}, parent);
    else
        kz::ui::error(result.message, {}, parent);
}

} // namespace

// The copy runs in this thread, so the callback given to makeBackup has to keep the dialog alive:
// it moves the bar, lets waiting events run and reports whether the user has cancelled. With 40
// files in all and 10 done, the bar stands at a quarter.
BackupResult backupWithProgress(const QString &folderText, const QString &target, QWidget *parent)
{
    QProgressDialog progress(QStringLiteral("Bitte warten ... Ihre Daten werden gesichert. "),
                             QStringLiteral("Abbrechen"), 0, 100, parent);
    progress.setObjectName(QStringLiteral("BackupProgress"));
    progress.setWindowTitle(QStringLiteral("Datensicherung"));
    // Events are processed during the copy, so the other windows must be kept from taking input
    // until it ends.
    progress.setWindowModality(Qt::ApplicationModal);
    // Without this the dialog would wait for Qt's default delay and might not appear at all for a
    // short copy.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    const BackupResult result =
        makeBackup(folderText, dataFolder(), target, dataFolder(), [&progress](const CopyProgress &state) {
            // The counts are 64 bit but the dialog takes int; capping at INT_MAX keeps the cast
            // from overflowing. The maximum is set on each call because the total is first known
            // here.
            progress.setMaximum(int(std::min<qint64>(state.filesTotal, INT_MAX)));
            progress.setValue(int(std::min<qint64>(state.filesDone, INT_MAX)));
            // A click on "Abbrechen" is only delivered here; without it wasCanceled() would not
            // see the click and the bar would not repaint.
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.reset();
    return result;
}

// Builds both pages and the button bar, then connects the signals. The texts and folders set here
// are only a start; setUpBackupPage and setUpRestorePage fill in the real ones.
TBack5::TBack5(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Back5"));
    setWindowTitle(QStringLiteral("Kolvanderig-Zentrix Datensicherung"));
    auto *outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1, 1);

    // Created before the pages because both calls of folderTree need it. The filter lets through
    // folders only, hidden ones included, and the window owns the model.
    FolderModel = new QFileSystemModel(this);
    FolderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    FolderModel->setRootPath(QDir::rootPath());

    // Backup page.
    TabSheet1 = new QWidget;
    auto *backup = new QGridLayout(TabSheet1);
    Panel4 = new QLabel(QStringLiteral("Bitte wählen Sie bei Bedarf ein anderes Zielverzeichnis."), TabSheet1);
    RzShellTree2 = folderTree(FolderModel, TabSheet1);
    CheckBox1 = new QCheckBox(QStringLiteral("Automatische Datensicherung nach Programmende."), TabSheet1);
    Edit1 = new QLineEdit(TabSheet1);
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(TabSheet1);
    Edit2->setMaxLength(250);
    backup->addWidget(Panel4, 0, 0);
    backup->addWidget(RzShellTree2, 1, 0);
    backup->addWidget(CheckBox1, 2, 0);
    backup->addWidget(new QLabel(QStringLiteral("Kopiere Dateien von Quellverzeichnis:"), TabSheet1), 3, 0);
    backup->addWidget(Edit1, 4, 0);
    backup->addWidget(
        new QLabel(
            QStringLiteral("Kopiere Dateien nach Zielverzeichnis:          (Das Datum wird automatisch angefügt)"),
            TabSheet1),
        5, 0);
    backup->addWidget(Edit2, 6, 0);
    PageControl1->addTab(TabSheet1, QStringLiteral("Datensicherung"));

    // Restore page.
    TabSheet2 = new QWidget;
    auto *restore = new QGridLayout(TabSheet2);
    Panel5 = new QLabel(QStringLiteral("Wählen Sie bei Bedarf ein anderes Backupverzeichnis."), TabSheet2);
    RzShellTree1 = folderTree(FolderModel, TabSheet2);
    RzFileListBox1 = new QListWidget(TabSheet2);
    RzFileListBox1->setObjectName(QStringLiteral("RzFileListBox1"));
    RzFileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    RadioButton1 = new QRadioButton(QStringLiteral("Eine oder mehrere Dateien wiederherstellen."), TabSheet2);
    RadioButton2 = new QRadioButton(QStringLiteral("Alle Dateien gemeinsam wiederherstellen."), TabSheet2);
    RadioButton1->setChecked(true);
    Edit3 = new QLineEdit(TabSheet2);
    Edit3->setReadOnly(true);
    Edit4 = new QLineEdit(TabSheet2);
    Edit4->setReadOnly(true);
    restore->addWidget(Panel5, 0, 0, 1, 2);
    restore->addWidget(RzShellTree1, 1, 0);
    restore->addWidget(RzFileListBox1, 1, 1);
    restore->addWidget(RadioButton1, 2, 0, 1, 2);
    restore->addWidget(RadioButton2, 3, 0, 1, 2);
    restore->addWidget(new QLabel(QStringLiteral("Kopiere Dateien von Backup Verzeichnis:"), TabSheet2), 4, 0, 1, 2);
    restore->addWidget(Edit3, 5, 0, 1, 2);
    restore->addWidget(new QLabel(QStringLiteral("Kopiere Dateien nach Zielverzeichnis:  "), TabSheet2), 6, 0, 1, 2);
    restore->addWidget(Edit4, 7, 0, 1, 2);
    PageControl1->addTab(TabSheet2, QStringLiteral("Datenwiederherstellung"));

    auto *bar = new ThreeButtonBar(QStringLiteral("Daten sichern >>"), QStringLiteral("Beenden"),
                                   QStringLiteral("Hilfe ?"), this);
    bar->setObjectName(QStringLiteral("Panel1"));
    Button1 = bar->first;
    Button2 = bar->second;
    Button3 = bar->third;
    Button1->setObjectName(QStringLiteral("Button1"));
    outer->addWidget(bar);

    // Connected after both addTab calls: adding the first tab already changes the current index,
    // which would otherwise run a page set-up from inside the constructor.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TBack5::PageControl1Change);
    connect(Button1, &QPushButton::clicked, this, &TBack5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TBack5::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TBack5::Button3Click);
    // clicked, unlike toggled, comes from the user only, so setChecked in setUpBackupPage does not
    // write the options. The radio buttons below rely on the same difference.
    connect(CheckBox1, &QCheckBox::clicked, this, &TBack5::CheckBox1Click);
    // textEdited is not sent for setText. Code that fills Edit2 therefore has to store the folder
    // itself, as chooseBackupTarget and CheckBox1Click do.
    connect(Edit2, &QLineEdit::textEdited, this, &TBack5::Edit2KeyUp);
    // A click, or Enter on the folder the keys moved to.
    for (const auto signal : {&QTreeView::clicked, &QTreeView::activated}) {
        connect(RzShellTree2, signal, this,
                [this](const QModelIndex &index) { chooseBackupTarget(FolderModel->filePath(index)); });
        connect(RzShellTree1, signal, this,
                [this](const QModelIndex &index) { chooseRestoreSource(FolderModel->filePath(index)); });
    }
    connect(RadioButton1, &QRadioButton::clicked, this, &TBack5::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TBack5::RadioButton2Click);
    connect(RzFileListBox1, &QListWidget::itemClicked, this, &TBack5::RzFileListBox1Click);
    connect(RzFileListBox1, &QListWidget::itemDoubleClicked, this, &TBack5::RzFileListBox1Click);

    resize(820, 600);
    placeBelowCentre(*this);
}

// Makes a folder visible in one of the trees without choosing it, since no click signal is sent.
// If only /data exists, /data/a/b is tried first, then /data/a, and /data is shown.
void TBack5::showFolder(QTreeView &tree, const QString &folder)
{
    // The folder itself, or the nearest folder above it that exists.
    QString shown = canonicalPath(folder);
    while (!shown.isEmpty() && !QFileInfo(shown).isDir())
        shown = QFileInfo(shown).path();
    // An empty path skips the loop above and falls back to the home folder.
    if (shown.isEmpty())
        shown = QDir::homePath();
    const QModelIndex index = FolderModel->index(shown);
    tree.setCurrentIndex(index);
    tree.expand(index);
    tree.scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// The window itself is entered either among the data parts or among the window parts, so the two
// pages get different treatment from applyWindowLook. The four path fields are passed on for both.
void TBack5::applyLook(bool restorePage)
{
    kz::grid::WindowParts parts{.boxes = {Edit1, Edit2, Edit3, Edit4}};
    (restorePage ? parts.data : parts.window) << this;
    kz::grid::applyWindowLook(kz::grid::windowLook(), parts);
}

// The set-ups call this, and PageControl1Change calls the set-ups. Blocking the signal stops the
// programmed page change from running a set-up a second time; the blocker lifts itself at the end
// of the scope.
void TBack5::showPage(QWidget *page)
{
    const QSignalBlocker blocker(PageControl1);
    PageControl1->setCurrentWidget(page);
}

// Puts the window into backup mode and can be run again while it is open. It refills the fields
// from the stored options and enables the button that an earlier copy may have left disabled.
void TBack5::setUpBackupPage()
{
    HouseholdState &st = householdState();
    // Button1Click and Button3Click go by this value and not by the visible tab, so each set-up
    // must write it.
    st.RestoreMode = 0;
    setResult(0);
    const BackupOptions options = backupOptions();
    st.BackupSourceFolder = dataFolder().left(250);
    // An empty option is replaced by the default folder for display and state only; the option
    // itself stays empty until the user edits, chooses or starts a copy.
    st.BackupTargetFolder = options.BackupFolder.isEmpty() ? defaultBackupFolder() : options.BackupFolder;
    setWindowTitle(QStringLiteral("Kolvanderig-Zentrix Datensicherung"));
    applyLook(false);
    Edit1->setText(QDir::toNativeSeparators(st.BackupSourceFolder));
    Edit2->setText(st.BackupTargetFolder);
    // Only the tree gets the expanded path. Edit2 keeps the text as it was stored, so that it can
    // be saved again unchanged.
    showFolder(*RzShellTree2, expandHome(st.BackupTargetFolder));
    Panel4->setText(QStringLiteral("Wählen Sie bei Bedarf ein anderes Zielverzeichnis."));
    Button1->setText(QStringLiteral("Daten sichern >>"));
    Button1->setEnabled(true);
    // Other values than 0 and 1 leave the box as it was.
    if (options.AutoBackupChecked == 1 || options.AutoBackupChecked == 0)
        CheckBox1->setChecked(options.AutoBackupChecked == 1);
    showPage(TabSheet1);
}

// Puts the window into restore mode, with the stored backup folder as source and the data folder
// as target. If the source names a real folder, chooseRestoreSource then replaces both values; if
// not, the list stays empty and the values set here remain.
void TBack5::setUpRestorePage()
{
    HouseholdState &st = householdState();
    st.RestoreMode = 1;
    st.BackupSourceFolder = backupOptions().BackupFolder;
    Edit3->setText(st.BackupSourceFolder);
    Panel5->setText(QStringLiteral("Wählen Sie bei Bedarf ein anderes Backupverzeichnis."));
    setWindowTitle(QStringLiteral("Kolvanderig-Zentrix Datenwiederherstellung"));
    applyLook(true);
    Button1->setText(QStringLiteral("Wiederherstellen"));
    Button1->setEnabled(true);
    st.BackupTargetFolder = dataFolder();
    // Set before the list is filled: chooseRestoreSource selects every file while RadioButton2 is
    // checked, so a new visit to the page starts with nothing selected.
    RadioButton1->setChecked(true);
    RzFileListBox1->setEnabled(true);
    RzFileListBox1->setVisible(true);
    Edit4->setText(QDir::toNativeSeparators(dataFolder()));
    showPage(TabSheet2);
    // Files of the backup folder as far as it names one.
    const QString source = expandHome(st.BackupSourceFolder);
    // Cleared here as well as in chooseRestoreSource, because that call is skipped when the folder
    // does not exist and the old names would stay.
    RzFileListBox1->clear();
    if (!source.isEmpty() && QFileInfo(source).isDir()) {
        showFolder(*RzShellTree1, source);
        chooseRestoreSource(source);
    }
}

// Runs when the user changes the tab. Any widget other than TabSheet1 counts as the restore page.
void TBack5::PageControl1Change(int index)
{
    // The main window's two set-ups, run on this window (it is open already).
    if (PageControl1->widget(index) == TabSheet1) {
        kz::ui::WaitCursor wait;
        setUpBackupPage();
    } else {
        householdState().ShowBackupWindow = 0;
        setUpRestorePage();
        Edit4->setText(QDir::toNativeSeparators(dataFolder()));
    }
}

// One button for two jobs, chosen by RestoreMode. A restore asks first and reloads the main window
// only after Dir_lesen reports success. A backup stores the folder, copies under the progress
// window and closes this window only on success.
void TBack5::Button1Click()
{
    HouseholdState &st = householdState();
    if (st.RestoreMode == 1) {
        if (!kz::ui::confirmYesNo(kRestoreQuestion, {}, this))
            return;
        if (Dir_lesen()) {
            kz::ui::information(kRestoreDoneMessage, {}, this);
            // There may be no main window, in which case there is nothing to reload.
            if (kz::MainWindowLink *main = kz::mainWindow())
                main->reloadAfterRestore();
        }
        return;
    }
    BackupOptions options = backupOptions();
    // The option holds at most 120 characters, while the target below is made from the full text
    // of the field.
    options.BackupFolder = Edit2->text().left(120);
    setBackupOptions(options);
    // Disabled before the copy, since events are processed while it runs. After a failed copy the
    // button stays off until the folder is edited or chosen again, the automatic backup is ticked
    // or a page is set up.
    Button1->setEnabled(false);
    const QString target = manualBackupTarget(Edit2->text(), kz::clock::today());
    const BackupResult result = backupWithProgress(Edit2->text(), target, this);
    showResultMessage(result, this);
    if (result) {
        st.ShowBackupWindow = 1;
        accept();
    }
    // Reached after success and failure alike, so the folder stored above is saved even if the
    // copy did not work.
    saveOptions();
    refreshMain();
}

// Collects the selected names in list order, not in the order they were clicked, and hands them to
// restoreFiles. The paths of the current file go into the shared state and the two fields as the
// copy moves on.
bool TBack5::Dir_lesen()
{
    HouseholdState &st = householdState();
    QStringList names;
    for (int row = 0; row < RzFileListBox1->count(); ++row)
        if (RzFileListBox1->item(row)->isSelected())
            names << RzFileListBox1->item(row)->text();
    RestoreResult result;
    {
        kz::ui::WaitCursor wait;
        result = restoreFiles(expandHome(st.BackupSourceFolder), names, st.BackupTargetFolder, dataFolder(),
                              kz::clock::today(), [this, &st](const QString &from, const QString &to) {
                                  st.CopySourcePath = from;
                                  st.CopyTargetPath = to;
                                  Edit3->setText(QDir::toNativeSeparators(from));
                                  Edit4->setText(QDir::toNativeSeparators(to));
                                  // Lets the fields repaint between files. User input is held
                                  // back, so no click can start a second restore or change the
                                  // list meanwhile.
                                  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                              });
    }
    if (QListWidgetItem *current = RzFileListBox1->currentItem())
        Edit3->setText(current->text());
    Edit4->setText(QDir::toNativeSeparators(dataFolder()));
    // Guards against repeating the same restore at once; a click in the file list or a newly
    // chosen folder enables the button again.
    Button1->setEnabled(false);
    // A failure is reported here, so the caller only has to announce success. With nothing
    // selected the answer is false without a message, which keeps Button1Click from reporting a
    // finished restore.
    if (!result)
        kz::ui::error(result.message, {}, this);
    else if (names.isEmpty())
        return false;
    return result.ok;
}

void TBack5::Button2Click()
{
    reject();
    refreshMain();
}

void TBack5::Button3Click()
{
    kz::datafiles::openProgramHelp(householdState().RestoreMode == 1 ? kRestoreHelpContext : kBackupHelpContext, this);
}

// Stores the switch at once, without waiting for the window to close. Unticking leaves the stored
// folder alone; ticking also takes over the folder from Edit2, filling in a default first if the
// field is empty.
void TBack5::CheckBox1Click()
{
    BackupOptions options = backupOptions();
    if (CheckBox1->isChecked()) {
        options.AutoBackupOnExit = 1;
        options.AutoBackupChecked = 1;
        if (Edit2->text().isEmpty())
            Edit2->setText(defaultAutoBackupFolder());
        options.BackupFolder = Edit2->text().left(120);
        Button1->setEnabled(true);
    } else {
        options.AutoBackupOnExit = 0;
        options.AutoBackupChecked = 0;
    }
    setBackupOptions(options);
    saveOptions();
    // The hook is optional and is called only when one has been set.
    if (const auto &write = backupHooks().writeBookSettings)
        write();
}

// Runs on each edit by the user. The state takes up to 250 characters and the option up to 120,
// and the options are saved every time.
void TBack5::Edit2KeyUp()
{
    HouseholdState &st = householdState();
    st.BackupTargetFolder = Edit2->text().left(250);
    BackupOptions options = backupOptions();
    options.BackupFolder = Edit2->text().left(120);
    setBackupOptions(options);
    saveOptions();
    Button1->setEnabled(true);
}

// Takes over a folder from the tree and ignores anything that is not an existing folder. The
// options are changed but not saved here; Button1Click saves them after the copy.
void TBack5::chooseBackupTarget(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    // A chosen folder receives the dated copy inside it.
    const QString text = folder.endsWith(u'/') ? folder : folder + u'/';
    Edit2->setText(text);
    BackupOptions options = backupOptions();
    options.BackupFolder = text.left(120);
    setBackupOptions(options);
    Button1->setEnabled(true);
}

// The one place that ties source, target and file list together: all three follow from the folder,
// so they must be changed as a set. A path that is not a folder leaves the earlier choice in
// place.
void TBack5::chooseRestoreSource(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    kz::ui::WaitCursor wait;
    HouseholdState &st = householdState();
    RzFileListBox1->clear();
    RzFileListBox1->addItems(restorableFiles(folder));
    Edit3->setText(QDir::toNativeSeparators(folder));
    st.BackupSourceFolder = folder.left(250);
    st.BackupTargetFolder = restoreTargetFor(folder, dataFolder());
    Edit4->setText(QDir::toNativeSeparators(st.BackupTargetFolder));
    Button1->setEnabled(true);
    // The new list starts without a selection, so "all files" has to be applied again for each
    // folder.
    if (RadioButton2->isChecked())
        selectAllFiles();
}

// The radio buttons only preset the selection. Dir_lesen reads the selected rows and never the
// buttons, so both handlers have to act on the list.
void TBack5::RadioButton1Click()
{
    RzFileListBox1->clearSelection();
}

void TBack5::RadioButton2Click()
{
    householdState().RestoreMode = 1;
    selectAllFiles();
}

void TBack5::selectAllFiles()
{
    RzFileListBox1->selectAll();
}

void TBack5::RzFileListBox1Click()
{
    if (QListWidgetItem *item = RzFileListBox1->currentItem()) {
        QString folder = householdState().BackupSourceFolder;
        if (!folder.endsWith(u'/'))
            folder += u'/';
        Edit3->setText(QDir::toNativeSeparators(folder + item->text()));
    }
    Button1->setEnabled(true);
}

// ---- the commands ---------------------------------------------------------------

namespace {

// Looks only among the direct children of the main widget, so a window of this type nested deeper
// is not found. Null when there is no main widget or no such child.
template <typename Window> Window *windowOf()
{
    QWidget *owner = kz::mainWidget();
    if (!owner)
        return nullptr;
    auto *window = owner->findChild<Window *>(QString(), Qt::FindDirectChildrenOnly);
    return window;
}

// Gives the same window on repeated calls. With a main widget, a new window becomes its child, so
// the next call finds it there. Without one, a static pointer keeps it; QPointer turns null if the
// window is destroyed, and a new one is then made.
TBack5 *backupWindow()
{
    static QPointer<TBack5> standalone;
    if (TBack5 *window = windowOf<TBack5>())
        return window;
    if (kz::mainWidget())
        return new TBack5(kz::mainWidget());
    if (!standalone)
        standalone = new TBack5;
    return standalone;
}

} // namespace

// Sets up the backup page in every case, but opens the window only if it is not running already.
void Datensicherung1Click()
{
    TBack5 *window = backupWindow();
    {
        kz::ui::WaitCursor wait;
        window->setUpBackupPage();
    }
    // Shown whenever it is not open yet; a page change runs this in the open window.
    if (!window->isVisible() && !window->property("kzRunning").toBool()) {
        window->setProperty("kzRunning", true);
        showModal(*window);
        window->setProperty("kzRunning", false);
    }
}

// Does not show anything. If no window exists yet, one is created and stays hidden with its
// restore page set up.
void Datenwiederherstellung1Click()
{
    backupWindow()->setUpRestorePage();
}

// Works from the stored options alone and needs no TBack5. It ends with a message in either case
// and saves the options even after a failed copy.
bool TDatensicherung::Dir_lesen()
{
    // Lets pending repaints finish before the copy starts, without taking clicks or keys.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    HouseholdState &st = householdState();
    const BackupOptions options = backupOptions();
    st.BackupSourceFolder = dataFolder().left(250);
    st.BackupTargetFolder = options.BackupFolder.left(250);
    const QString target = automaticBackupTarget(st.BackupTargetFolder, kz::clock::today());
    const BackupResult result = backupWithProgress(st.BackupTargetFolder, target, kz::mainWidget());
    showResultMessage(result, kz::mainWidget());
    if (result)
        st.ShowBackupWindow = 1;
    saveOptions();
    return bool(result);
}

// Prefers a runner that belongs to the main widget. A temporary one does the same job, because
// Dir_lesen keeps its data in the shared state and not in the object.
bool runAutomaticBackup()
{
    QWidget *owner = kz::mainWidget();
    TDatensicherung *runner =
        owner ? owner->findChild<TDatensicherung *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (runner)
        return runner->Dir_lesen();
    TDatensicherung standalone;
    return standalone.Dir_lesen();
}

// Only the opening with the path is cut, so the closing words always follow. The fixed wording
// takes about a hundred of the 222 characters, which leaves some 120 for the path.
QString automaticBackupQuestion(const QString &backupFolder, const QDate &today)
{
    // The folder the backup really goes to (the folder name, "_" and the date).
    const QString opening = (QStringLiteral("  Möchten Sie Ihre Daten jetzt sichern ?        \n"
                                            "  Ihre Daten werden in das Verzeichnis          \n  >") +
                             automaticBackupTarget(backupFolder, today))
                                .left(222);
    return opening + QStringLiteral("<                      ") + u'\n' +
           QStringLiteral("                     gesichert.                   ") + u'\n';
}

} // namespace kz::household
