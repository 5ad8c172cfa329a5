// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/scan_window.h"

#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/windows/widget_colour.h"
#include "household/backup_hooks.h"
#include "household/document_logic.h"
#include "household/household_state.h"
#include "household/windows/picture_page_window.h"
#include "household/windows/window_parts.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/widgets/text_guard.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kz::household {

namespace {

// Runs the modal window that scans a page into the documents folder and manages the documents
// stored there. Button4Click() takes a picture from the scanner and ListBox1Click() loads one from
// disk; both put it in m_picture, and ScanPending in the shared household state tells them apart:
// 1 for a scan not yet stored, 0 for a stored document. The save buttons go through saveStep(),
// which asks before overwriting, to Speichern(), which picks its way of writing by that flag and
// refills the list. Turning changes the picture in memory until it is saved.
constexpr int kScanHelpContext = 720;
constexpr int kKeyHelpContext = 100;

const QString kNoNameMessage =
    QStringLiteral("Bitte geben Sie einen Dokumentennamen ein und wählen Sie einen Scanner.   \n"
                   "           Die Dateiendung *.jpg wird automatisch angefügt.                \n"
                   "                                                    ");
const QString kOtherScannerMessage = QStringLiteral(" Bitte wählen Sie einen anderen Scanner aus.\n"
                                                    "                                            ");
const QString kExistsQuestion = QStringLiteral("          Die Datei ist bereits vorhanden.   \n"
                                               "  möchten Sie die Datei trotzdem speichern\n"
                                               "   und die vorhandene Datei überschreiben?         \n");
const QString kNameTooLongMessage =
    QStringLiteral("  Der Dokumentname darf nur 30 Zeichen ohne Dateiendung enthalten. \n"
                   "       Bitte kürzen Sie den Namen durch Umbenennen entsprechend.    \n");

QToolButton *pictureButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(28, 28));
    button->setToolTip(tip);
    return button;
}

} // namespace

// Fills the fields from what the scanner reports. The caller reads mode() and resolution() after
// the dialog was accepted.
ScanSettingsDialog::ScanSettingsDialog(const ScannerSettings &settings, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ScanSettings"));
    setWindowTitle(QStringLiteral("Scanner einstellen"));
    auto *form = new QFormLayout(this);
    m_mode = new QComboBox(this);
    // The caption is for display only; the scanner's own word travels along as item data and is
    // what mode() returns.
    for (const QString &mode : settings.modes)
        m_mode->addItem(scanModeCaption(mode), mode);
    // findData() gives -1 for a mode that is not in the list, and the first entry is taken
    // instead.
    m_mode->setCurrentIndex(std::max(0, m_mode->findData(settings.mode)));
    m_mode->setEnabled(!settings.modes.isEmpty());
    form->addRow(QStringLiteral("Farbmodus:"), m_mode);
    m_resolution = new QSpinBox(this);
    int low = settings.resolutionMin;
    int high = settings.resolutionMax;
    // A list of fixed steps takes precedence over the reported limits. Steps of 75, 300 and 600
    // give a range of 75 to 600, in which values between the steps can be entered too.
    if (!settings.resolutions.isEmpty()) {
        low = *std::min_element(settings.resolutions.cbegin(), settings.resolutions.cend());
        high = *std::max_element(settings.resolutions.cbegin(), settings.resolutions.cend());
    }
    // Keeps the range valid whatever is reported: at least 1, and the upper end never below the
    // lower. Limits of 0 and 0 become 1 to 1.
    m_resolution->setRange(std::max(low, 1), std::max({high, low, 1}));
    // Has to follow setRange(), because the spin box clamps the value to the range it has at that
    // moment.
    m_resolution->setValue(settings.resolution);
    m_resolution->setSuffix(QStringLiteral(" dpi"));
    // A resolution of 0 or less locks the field.
    m_resolution->setEnabled(settings.resolution > 0);
    form->addRow(QStringLiteral("Auflösung:"), m_resolution);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Scannen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QString ScanSettingsDialog::mode() const
{
    // Empty when the scanner listed no modes, since the box then has no current item.
    return m_mode->currentData().toString();
}

int ScanSettingsDialog::resolution() const
{
    return m_resolution->value();
}

// Creates all widgets and connections first, because FormCreate() at the end switches many of them
// on or off and fills the scanner list.
TScannen::TScannen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Scannen"));
    setWindowTitle(QStringLiteral("Dokumente scannen"));
    auto *layout = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QStringLiteral("Belege scannen"), this);
    auto *scan = new QGridLayout(GroupBox1);
    scan->addWidget(new QLabel(QStringLiteral("Bitte geben Sie einen Namen für das Dokument ein."), GroupBox1), 0, 0, 1,
                    3);
    Label6 = new QLabel(QStringLiteral("Dokument Name"), GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    kz::widgets::TextFieldGuard::install(Edit1)->setTypingLimit(kDocumentNameMax);
    scan->addWidget(Label6, 1, 0);
    scan->addWidget(Edit1, 1, 1);
    Button4 = new QPushButton(QStringLiteral("Dokument scannen"), GroupBox1);
    // Enter after typing the name starts the scan.
    Button4->setDefault(true);
    scan->addWidget(Button4, 1, 2);
    scan->addWidget(new QLabel(QStringLiteral("Pfad:"), GroupBox1), 2, 0);
    Label3 = new QLabel(GroupBox1);
    scan->addWidget(Label3, 2, 1, 1, 2);
    GroupBox4 = new QGroupBox(QStringLiteral("Scanner wählen"), GroupBox1);
    auto *sources = new QVBoxLayout(GroupBox4);
    LBSources = new QListWidget(GroupBox4);
    LBSources->setObjectName(QStringLiteral("LBSources"));
    LBSources->setMaximumHeight(90);
    sources->addWidget(LBSources);
    scan->addWidget(GroupBox4, 3, 0, 1, 2);
    scan->setRowStretch(4, 1);
    auto *pictureButtons = new QHBoxLayout;
    SpeedButton4 =
        pictureButton(GroupBox1, "SpeedButton4", QStyle::SP_DialogSaveButton, QStringLiteral("Scan speichern"));
    SpeedButton5 = pictureButton(GroupBox1, "SpeedButton5", QStyle::SP_BrowserReload, QStringLiteral("Bild drehen"));
    SpeedButton3 = pictureButton(GroupBox1, "SpeedButton3", QStyle::SP_FileDialogContentsView,
                                 QStringLiteral("Zum Drucken anzeigen"));
    pictureButtons->addWidget(SpeedButton4);
    pictureButtons->addWidget(SpeedButton5);
    pictureButtons->addWidget(SpeedButton3);
    scan->addLayout(pictureButtons, 3, 2);

    auto *middle = new QHBoxLayout;
    middle->addWidget(GroupBox1, 2);
    GroupBox2 = new QGroupBox(QStringLiteral("Vorhandene Dokumente"), this);
    auto *documents = new QVBoxLayout(GroupBox2);
    ListBox1 = new QListWidget(GroupBox2);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Button5 = new QPushButton(QStringLiteral("Dokument löschen"), GroupBox2);
    Button5->setAutoDefault(false);
    documents->addWidget(ListBox1);
    documents->addWidget(Button5);
    middle->addWidget(GroupBox2, 1);
    layout->addLayout(middle, 0);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumHeight(300);
    // With the usual policy each scaled pixmap would set the label's preferred size and so push
    // the layout around. Ignoring the size hint lets the window alone decide how much room the
    // picture gets.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(Image1, 1);

    auto *bar =
        new ThreeButtonBar(QStringLiteral("Speichern"), QStringLiteral("Beenden"), QStringLiteral("Hilfe"), this);
    bar->setObjectName(QStringLiteral("Panel1"));
    // The button numbers do not follow their places in the bar: the first is Button2, the second
    // Button1.
    Button2 = bar->first;
    Button1 = bar->second;
    Button3 = bar->third;
    layout->addWidget(bar);

    connect(Button1, &QPushButton::clicked, this, &TScannen::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TScannen::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TScannen::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TScannen::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TScannen::Button5Click);
    // textChanged also fires when code sets or clears the text, so Edit1Change() runs after
    // ListBox1Click(), Speichern() and Button5Click() alter the field, and decides anew whether
    // Button4 is enabled.
    connect(Edit1, &QLineEdit::textChanged, this, &TScannen::Edit1Change);
    connect(LBSources, &QListWidget::itemClicked, this, &TScannen::LBSourcesClick);
    connect(ListBox1, &QListWidget::itemClicked, this, &TScannen::ListBox1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TScannen::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TScannen::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TScannen::SpeedButton5Click);

    resize(900, 720);
    FormCreate();
}

TScannen::~TScannen()
{
    // Closing the device and leaving the library go with the backend.
    if (m_backend)
        m_backend->close();
}

// Derived from the data folder on each call. The DocumentsFolder option is written from this value
// and is not its source.
QString TScannen::documentsFolder() const
{
    return documentsFolderOf(kz::datafiles::fileHelpers().DataFolder);
}

void TScannen::FormCreate()
{
    // The hook may be unset, so it is tested before the call.
    if (const auto &style = backupHooks().applyStyle)
        style();
    // Without a stored folder the name cannot be entered yet. Dokumentescannen1Click() unlocks the
    // field after Dir_Listbox_fuellen() has set the option.
    const bool haveFolder = !backupOptions().DocumentsFolder.isEmpty();
    Edit1->setEnabled(haveFolder);
    Label6->setEnabled(haveFolder);
    Button4->setEnabled(false);
    Button2->setEnabled(false);
    // If the scanner library is missing, the user gets a message and the scanner list stays empty,
    // but stored documents can still be opened.
    m_backend = createScannerBackend();
    if (m_backend->available())
        Scanner_Listbox_fuellen();
    else
        kz::ui::information(kSaneMissingText, {}, this);
    // No picture is loaded yet, so there is nothing to store, turn or show.
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton3, SpeedButton4, SpeedButton5, Button5})
        w->setEnabled(false);
}

void TScannen::Scanner_Listbox_fuellen()
{
    LBSources->clear();
    // Button4Click() uses the list row as an index into m_devices. Both must be filled together
    // and keep the same order, so the list must not be sorted on its own.
    m_devices = m_backend->devices();
    LBSources->addItems(scannerListNames(m_devices));
    // Selecting a row in code emits no itemClicked, so LBSourcesClick() does not run and the scan
    // button stays as it was.
    if (!m_devices.isEmpty())
        LBSources->setCurrentRow(0);
    LBSources->setVisible(true);
}

void TScannen::LBSourcesClick()
{
    // Enabled without looking at the name; Button4Click() checks that itself.
    Button4->setEnabled(true);
}

void TScannen::Edit1Change()
{
    // The options are copied, changed in one field and handed back whole, so the other settings
    // are kept.
    BackupOptions options = backupOptions();
    options.DocumentsFolder = documentsFolder();
    setBackupOptions(options);
    Button4->setEnabled(kz::datafiles::passesPickListThreshold(Edit1->text()));
}

void TScannen::Dir_Listbox_fuellen()
{
    // Rebuilds the list from the folder's present content, which drops the selection.
    ListBox1->clear();
    BackupOptions options = backupOptions();
    options.DocumentsFolder = documentsFolder();
    setBackupOptions(options);
    Label3->setText(QDir::toNativeSeparators(documentsFolder()));
    ListBox1->addItems(listDocuments(documentsFolder()));
    // Comes after setBackupOptions(), so that the folder set above is among the options saved.
    saveOptions();
}

void TScannen::showPicture()
{
    // Clearing the label matters when a document without a readable picture follows one that had
    // one.
    if (m_picture.isNull()) {
        Image1->clear();
        return;
    }
    // Scaling starts from the full m_picture each time, so repeated resizing costs no quality. A
    // picture of 2000 x 1000 in a label of 600 x 400 becomes 600 x 300. The lower bound of 100 x
    // 100 covers a label that has no real size yet.
    Image1->setPixmap(QPixmap::fromImage(m_picture).scaled(Image1->size().expandedTo(QSize(100, 100)),
                                                           Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TScannen::Button4Click()
{
    HouseholdState &st = householdState();
    const QString name = Edit1->text().trimmed();
    // Spaces alone count as no name. Both refusals skip the scan but still reach the lines at the
    // end, which put the cursor back into the name field.
    if (name.isEmpty()) {
        kz::ui::information(kNoNameMessage, {}, this);
    } else if (const QString why = documentNameError(Edit1->text()); !why.isEmpty()) {
        kz::ui::error(why, {}, this);
    } else {
        QDir().mkpath(documentsFolder());
        // From here on saving treats the picture as a new scan. Base name and file name are set
        // along with the flag; a base name of "Rechnung" gives "Rechnung.jpg".
        st.ScanPending = 1;
        st.DocumentBaseName = documentBaseName(name);
        st.DocumentFileName = st.DocumentBaseName + QStringLiteral(".jpg");
        // Forgets the document chosen before, so that its path, bytes and turn mark do not stay
        // attached to the new scan.
        m_loadedPath.clear();
        m_loadedBytes.clear();
        m_turned = false;
        const int source = LBSources->currentRow();
        QString error;
        bool scanned = false;
        // The tests run from left to right: no selected row gives -1, and only a valid row reaches
        // open(). Without a selection the error text stays empty and just the general message
        // appears; if open() fails with a text, that is shown first.
        if (source >= 0 && source < m_devices.size() && m_backend->open(m_devices[source].name, &error)) {
            // Needs the opened device, since the settings offered are read from it.
            ScanSettingsDialog settings(m_backend->settings(), this);
            if (kz::ui::execModal(settings) == QDialog::Accepted) {
                m_backend->setMode(settings.mode());
                m_backend->setResolution(settings.resolution());
                // A range of 0 to 0 shows a busy bar until the first callback with a known total
                // switches it to percent.
                QProgressDialog progress(QStringLiteral("Bitte warten ... Das Dokument wird gescannt."),
                                         QStringLiteral("Abbrechen"), 0, 0, this);
                progress.setObjectName(QStringLiteral("ScanProgress"));
                progress.setWindowModality(Qt::WindowModal);
                progress.setMinimumDuration(0);
                // scanPage() calls this back while it runs. With 512000 of 2048000 done the bar
                // shows 25; the product is formed in 64 bits, so large pages do not overflow
                // before the cast. A total of 0 leaves the busy bar running and avoids a division
                // by zero.
                const ScanOutcome outcome = m_backend->scanPage([this, &progress](qint64 done, qint64 total) {
                    if (total > 0) {
                        progress.setMaximum(100);
                        progress.setValue(int(done * 100 / total));
                    }
                    // The scan runs inside this handler, so without this call the progress window
                    // would not repaint or notice its cancel button. Its window modality keeps the
                    // user from pressing other buttons of this window meanwhile.
                    QCoreApplication::processEvents();
                    if (progress.wasCanceled())
                        m_backend->cancel();
                });
                // Also hides the progress window before a possible error message opens.
                progress.reset();
                // Only a finished scan with a real picture replaces m_picture. A failure is
                // reported; any other outcome ends without a message.
                if (outcome.status == ScanOutcome::Status::Done && !outcome.picture.isNull()) {
                    m_picture = outcome.picture;
                    scanned = true;
                } else if (outcome.status == ScanOutcome::Status::Failed) {
                    kz::ui::error(outcome.error, {}, this);
                }
            }
            // Reached whenever open() succeeded, also when the settings dialog was cancelled, so
            // the device is free for the next attempt.
            m_backend->close();
        } else {
            if (!error.isEmpty())
                kz::ui::error(error, {}, this);
            kz::ui::information(kOtherScannerMessage, {}, this);
        }
        SpeedButton4->setEnabled(scanned);
        showPicture();
        Button1->setEnabled(true);
    }
    Edit1->setFocus();
    // Another scan needs a changed name or a click on a scanner, as these handlers enable the
    // button again.
    Button4->setEnabled(false);
    Button2->setEnabled(true);
}

// Decides whether there is something to write. A scan is stored if there is a picture, a stored
// document only if it was turned; in other cases nothing is written.
void TScannen::saveStep()
{
    HouseholdState &st = householdState();
    SpeedButton4->setEnabled(false);
    SpeedButton5->setEnabled(true);
    SpeedButton3->setEnabled(true);
    if (st.ScanPending == 1 && !m_picture.isNull()) {
        const QString base = documentBaseName(Edit1->text().trimmed());
        // The search ignores case, so "Rechnung" also finds a file named "rechnung.JPG". The
        // question is asked only if such a file exists.
        const QString existing = existingFileIgnoringCase(documentsFolder(), base + QStringLiteral(".jpg"));
        if (existing.isEmpty() || kz::ui::confirmYesNo(kExistsQuestion, {}, this)) {
            Speichern();
            // Must stay behind Speichern(), which reads the flag to choose between storing a scan
            // and rewriting a document.
            st.ScanPending = 0;
        }
    } else if (st.ScanPending == 0 && m_turned && !m_loadedPath.isEmpty()) {
        // A turned document goes back into its own file, so this always overwrites and always
        // asks.
        if (kz::ui::confirmYesNo(kExistsQuestion, {}, this))
            Speichern();
    }
    // Ends the modal window whichever way the questions above were answered.
    accept();
}

void TScannen::Speichern()
{
    HouseholdState &st = householdState();
    // Read before anything below clears the name field.
    st.DocumentBaseName = documentBaseName(Edit1->text().trimmed());
    if (st.ScanPending == 1) {
        QString written;
        // With an empty base name no file is written and DocumentFileName ends up empty, but the
        // options are saved and the list is refilled all the same.
        if (!st.DocumentBaseName.isEmpty()) {
            QDir().mkpath(documentsFolder());
            const DocumentWriteResult result = storeScan(m_picture, documentsFolder(), st.DocumentBaseName);
            // Leaving here keeps the typed name, the picture and the list as they were.
            if (!result) {
                kz::ui::error(result.message, {}, this);
                return;
            }
            // Takes the name from the path really written instead of putting it together again
            // from the base name.
            written = QFileInfo(result.path).fileName();
            showPicture();
            Button2->setEnabled(false);
            Edit1->clear();
        }
        saveOptions();
        st.DocumentFileName = written;
    } else if (!m_loadedPath.isEmpty()) {
        // The bytes read at loading time go along with the picture and the turn mark, so
        // storeDocument() has both the old content and the new picture at hand.
        const DocumentWriteResult result = storeDocument(m_picture, m_loadedPath, m_loadedBytes, m_turned);
        if (!result) {
            kz::ui::error(result.message, {}, this);
            return;
        }
        // After a successful write the turn counts as stored; only another turn makes saveStep()
        // ask again.
        m_turned = false;
    }
    Dir_Listbox_fuellen();
}

void TScannen::Button1Click()
{
    saveStep();
    refreshMain();
}

void TScannen::Button2Click()
{
    saveStep();
}

void TScannen::SpeedButton4Click()
{
    // saveStep() has already accepted the dialog, but the window is deleted only after this
    // handler returns, so the widgets below still exist.
    saveStep();
    refreshMain();
    SpeedButton4->setEnabled(false);
    SpeedButton5->setEnabled(true);
    SpeedButton3->setEnabled(true);
}

void TScannen::Button3Click()
{
    kz::datafiles::openProgramHelp(kScanHelpContext, this);
}

void TScannen::ListBox1Click()
{
    HouseholdState &st = householdState();
    Button5->setEnabled(true);
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    // Emptied first, so that a refused or unreadable entry does not leave the last picture on
    // display.
    Image1->clear();
    Button4->setEnabled(false);
    SpeedButton4->setEnabled(false);
    const QString entry = item->text();
    // The limit applies to the name without its ending, and the 4 stands for an ending like
    // ".jpg": "Rechnung.jpg" has 12 characters and counts as 8.
    if (entry.size() - 4 > kDocumentNameMax) {
        kz::ui::information(kNameTooLongMessage, {}, this);
    } else {
        Edit1->setText(entry);
        st.DocumentBaseName = documentBaseName(entry);
        st.DocumentFileName = entry;
        st.ScanPending = 0;
        m_turned = false;
        // All that belongs to the previous document is dropped before reading, so a failed load
        // cannot mix the new name with old content.
        m_picture = QImage();
        m_pictureError.clear();
        m_loadedBytes.clear();
        m_loadedPath = documentPath(documentsFolder(), entry);
        // An empty path or something that is not a regular file leads to the other branch, which
        // leaves no path for a later save.
        if (!m_loadedPath.isEmpty() && QFileInfo(m_loadedPath).isFile()) {
            QFile file(m_loadedPath);
            // If the file does not open, the bytes stay empty and readDocumentPicture() works on
            // empty data.
            if (file.open(QIODevice::ReadOnly))
                m_loadedBytes = file.readAll();
            DocumentPicture loaded = readDocumentPicture(m_loadedBytes);
            m_picture = std::move(loaded.picture);
            // The reason is only kept here; SpeedButton3Click() shows it when the user asks for
            // the page view.
            m_pictureError = loaded.error;
            showPicture();
        } else {
            m_loadedPath.clear();
        }
    }
    SpeedButton3->setEnabled(true);
    Button3->setEnabled(true);
    SpeedButton5->setEnabled(true);
}

void TScannen::SpeedButton5Click()
{
    HouseholdState &st = householdState();
    Button2->setEnabled(true);
    SpeedButton4->setEnabled(true);
    if (m_picture.isNull())
        return;
    // The kind follows from the file name. For a JPEG a turned copy replaces the picture, a bitmap
    // is turned in place, and other kinds are left as they are and not marked as turned.
    switch (documentKind(st.DocumentFileName)) {
    case DocumentKind::Jpeg:
        m_picture = rotate90(m_picture);
        break;
    case DocumentKind::Bitmap:
        Drehen90Grad(m_picture);
        break;
    case DocumentKind::Other:
        return;
    }
    // Only stored documents need the mark, because a pending scan is written from m_picture
    // anyway. It is no counter: four turns, which bring the picture back to its start, still count
    // as turned.
    if (st.ScanPending == 0)
        m_turned = true;
    showPicture();
}

void TScannen::SpeedButton3Click()
{
    HouseholdState &st = householdState();
    Button2->setEnabled(true);
    SpeedButton4->setEnabled(true);
    // Without a picture no view opens; the user sees the reason noted at loading, if there is one.
    if (m_picture.isNull()) {
        if (!m_pictureError.isEmpty())
            kz::ui::information(m_pictureError, {}, this);
        return;
    }
    // The view deletes itself when closed and m_view then becomes null by itself. Each click opens
    // a further view, with m_view pointing to the latest.
    auto *view = new TBild(this);
    view->showPicture(m_picture, st.DocumentFileName);
    view->Button3->show();
    view->setWindowTitle(QStringLiteral("Angezeigtes Dokument = ") + st.DocumentFileName);
    m_view = view;
    view->show();
}

void TScannen::Button5Click()
{
    HouseholdState &st = householdState();
    const QString question = QStringLiteral("      Soll das Dokument  \n          > ") + st.DocumentFileName +
                             QStringLiteral(" <   \n") + QStringLiteral(" wirklich gelöscht werden ??  ") + u'\n' +
                             QStringLiteral("           ") + u'\n';
    if (kz::ui::confirmYesNo(question, {}, this)) {
        Image1->clear();
        // The entry must be both current and selected. After the list was refilled there may be no
        // selection, and then nothing is deleted.
        if (QListWidgetItem *item = ListBox1->currentItem(); item && item->isSelected()) {
            const QString path = documentPath(documentsFolder(), item->text());
            // An empty path is passed over without a message; only a removal that was tried and
            // failed is reported.
            if (!path.isEmpty() && !QFile::remove(path))
                kz::ui::error(QStringLiteral("  Das Dokument konnte nicht gelöscht werden:  \n  %1")
                                  .arg(QDir::toNativeSeparators(path)),
                              {}, this);
            // Read from disk again, so a file that could not be removed stays in the list.
            ListBox1->clear();
            ListBox1->addItems(listDocuments(documentsFolder()));
            Edit1->clear();
            Image1->clear();
            // Dropping picture and path leaves saveStep() nothing to write, so the deleted
            // document is not created again.
            m_picture = QImage();
            m_loadedPath.clear();
        }
    }
    // The count is shown after a "No" as well.
    GroupBox2->setTitle(documentCountCaption(ListBox1->count()));
    ListBox1->setSortingEnabled(true);
}

void TScannen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Fits the picture to the changed label size, starting again from the full image.
    showPicture();
}

void TScannen::keyPressEvent(QKeyEvent *event)
{
    // Closes through reject(), so saveStep() is not run and an unsaved scan is not written.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        reject();
        return;
    }
    // F1 opens a different help topic than the help button: 100 here, 720 there.
    if (event->key() == Qt::Key_F1) {
        kz::datafiles::openProgramHelp(kKeyHelpContext, this);
        return;
    }
    QDialog::keyPressEvent(event);
}

void Dokumentescannen1Click()
{
    auto *window = new TScannen(kz::mainWidget());
    window->setAttribute(Qt::WA_DeleteOnClose);
    kz::grid::applyWindowLook(
        kz::grid::windowLook(),
        {.window = {window}, .panels = {window->GroupBox1, window->GroupBox2}, .lists = {window->ListBox1}});
    window->Image1->clear();
    window->Button4->setEnabled(false);
    window->setWindowTitle(QStringLiteral("Dokumente scannen"));
    window->GroupBox2->setTitle(QStringLiteral("Vorhandene Dokumente"));
    // Fills list and path label and sets the folder option, which is why the name field can be
    // enabled right after it.
    window->Dir_Listbox_fuellen();
    window->Label6->setEnabled(true);
    window->Edit1->setEnabled(true);
    window->Button5->setEnabled(true);
    // Has to be the last use of the window, since it may be deleted once closed.
    showModal(*window);
}

} // namespace kz::household
