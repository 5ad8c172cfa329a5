// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/background_window.h"

#include "datafiles/colour_record.h"
#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "grid/windows/widget_colour.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/services.h"
#include "shell/colour_owner.h"
#include "shell/shell_state.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::shell {

using kz::datafiles::backgroundPicturePath;
using kz::datafiles::ColourFileOutcome;
using kz::datafiles::currentScreenClass;
using kz::datafiles::rgbColour;
using kz::datafiles::ScreenFontBlock;
using kz::datafiles::TFarbRec;
using kz::datafiles::toQColor;

namespace {
// Lets the user pick a bitmap from the folder "Hintergrund" as the main window's background. The
// state lies in the shared colour record FarbRec, not in the dialog: prepare() switches the
// record's mode and lists the files, a click on a name puts it into the record, and the preview is
// loaded from what the record then holds. "Speichern" writes the whole record to its file and
// refreshes the main window. prepare() has to run at each opening, as the constructor only builds
// the widgets.
constexpr int kHelpContext = 1950;
constexpr int kButtonBarHeight = 40;
constexpr int kNameLength = 50;
} // namespace

TF_Hb::TF_Hb(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_Hb"));
    setWindowTitle(QStringLiteral("Hauptbildschirm verändern"));
    auto *body = new QGridLayout;
    body->setContentsMargins(6, 6, 6, 6);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is stretched to the fixed 130 x 160 area without keeping its proportions.
    Image1->setScaledContents(true);
    Image1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1->setFixedSize(130, 160);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    body->addWidget(Image1, 0, 0, 2, 1);
    body->addWidget(FileListBox1, 0, 1);
    body->addWidget(Panel1, 1, 1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(kButtonBarHeight);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setAutoFillBackground(true);
    // These buttons belong to Panel2 but to no layout; FormCreate positions them from the fixed
    // size set here.
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Panel2);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setFixedSize(80, 26);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Speichern"));
    Button2 = button("Button2", QStringLiteral("Beenden"));
    Button3 = button("Button3", QStringLiteral("Hilfe"));
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addLayout(body, 1);
    window->addWidget(Panel2);
    setFixedSize(286, 225);

    // itemClicked reports mouse clicks, including one on the name already selected; moving through
    // the list with the arrow keys does not emit it.
    connect(FileListBox1, &QListWidget::itemClicked, this, &TF_Hb::FileListBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TF_Hb::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TF_Hb::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TF_Hb::Button3Click);
    FormCreate();
}

void TF_Hb::FormCreate()
{
    const QSize screen = kz::services::screen().size();
    // Centred across and 50 pixels below the middle, with the fraction cut off: a screen height of
    // 1080 gives 427.5 + 50 = 477.
    move(int((screen.width() - width()) / 2.0), int((screen.height() - height()) / 2.0 + 50));
    // At a width of 286, w is 143 and the buttons, 80 wide, start at 8, 93 and 178 with gaps of 5
    // pixels; top is (40 - 26) / 2 = 7.
    const int w = width() / 2;
    const int top = (kButtonBarHeight - Button1->height()) / 2;
    Button1->move(w - int(1.5 * Button1->width()) - 15, top);
    Button2->move(w - Button2->width() / 2 - 10, top);
    Button3->move(w + Button2->width() / 2 - 5, top);
}

void TF_Hb::prepare()
{
    TFarbRec &colours = kz::datafiles::fileHelpers().FarbRec;
    // Changes the shared record itself, so the mode is in force before the preview and the main
    // window are refreshed below.
    colours.setMainScreenMode(0);
    kz::grid::applyWindowLook(kz::grid::windowLook(), {.window = {Panel2}, .readableText = true});
    Panel1->setText(colours.backgroundPicture());
    // The window can be opened repeatedly; without this the names would be appended again.
    FileListBox1->clear();
    const QString folder = kz::datafiles::fileHelpers().DataFolder + QStringLiteral("Hintergrund");
    // A file matching both patterns is still listed once, and the names come sorted. A missing
    // folder gives an empty list.
    const QStringList pictures =
        QDir(folder).entryList({QStringLiteral("*.bmp"), QStringLiteral("*.BMP")}, QDir::Files, QDir::Name);
    FileListBox1->addItems(pictures);
    // At opening, an unreadable picture just leaves the preview empty, without a message.
    showStoredPicture(false);
    if (MainWindowLink *main = kz::mainWindow())
        main->widget()->update();
}

// Takes the name from the record, not from the list, so callers have to store a new choice first.
// The preview is cleared at the start and stays empty on each failure, and the colour window then
// receives nothing.
bool TF_Hb::showStoredPicture(bool tellWhenUnreadable)
{
    Image1->clear();
    const QString path = backgroundPicturePath(kz::datafiles::fileHelpers().FarbRec);
    // No stored picture or a missing file ends quietly even when tellWhenUnreadable is set; the
    // message is for files that exist but cannot be decoded.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // The reader is kept as an object because errorString() is needed after a failed read.
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        if (tellWhenUnreadable)
            kz::ui::error(QStringLiteral("Die Datei \"%1\" ist kein lesbares Bild.\n%2")
                              .arg(QFileInfo(path).fileName(), reader.errorString()),
                          {}, this);
        return false;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
    if (showInColourWindow)
        showInColourWindow(picture);
    return true;
}

void TF_Hb::FileListBox1Click()
{
    const QListWidgetItem *item = FileListBox1->currentItem();
    if (!item)
        return;
    // The record gets at most 50 characters, while Panel1 shows the whole name: one of 54
    // characters is stored without its last four. This has to precede showStoredPicture, which
    // reads the record.
    kz::datafiles::fileHelpers().FarbRec.setBackgroundPicture(item->text().left(kNameLength));
    Panel1->setText(item->text());
    showStoredPicture(true);
}

void TF_Hb::Button1Click()
{
    // A failed write is reported while the window is still open to be the message's parent;
    // afterwards the window closes as it does after a success.
    if (const ColourFileOutcome saved = TFarbe::farben_speichern(); !saved.write)
        kz::ui::error(saved.write.error, {}, this);
    accept();
    if (MainWindowLink *main = kz::mainWindow()) {
        main->widget()->update();
        main->restoreView();
    }
}

void TF_Hb::Button2Click()
{
    reject();
}

void TF_Hb::Button3Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

} // namespace kz::shell
