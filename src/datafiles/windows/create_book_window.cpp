// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/windows/create_book_window.h"

#include "datafiles/windows/recording_mode_window.h"
#include "datafiles/windows/switch_book_window.h"
#include "platform/dialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kz::datafiles {

namespace {
// Takes the user through making a book: pick a medium, type a name, create the file and, for a new
// book, optionally take over master data from another one. Picking a medium sets m_medium and
// unlocks the name field; saving passes both to createBook and closes the window only on success.
// The window is reused between calls, so prepare() has to run before each showing to drop the
// previous choice. Cancelling and successful saving both end with a refresh of the main window.
constexpr int kBelowCentre = 50;
constexpr int kHelpContext = 300;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 340;

// The medium buttons in their order; "Fernheizung" makes a Heizung book.
struct MediumButton
{
    const char *caption;
    Medium medium;
};
// The position in this table is also the index into RadioButtons and the argument of
// RadioButtonClick, so a reordered or added entry must keep all three in step.
constexpr MediumButton kMediumButtons[] = {
    {"Strom", Medium::Electricity},   {"Gas", Medium::Gas},       {"Wasser", Medium::Water},
    {"Heizöl", Medium::HeatingOil},   {"Pellet", Medium::Pellet}, {"Photovoltaik", Medium::Photovoltaics},
    {"Fernheizung", Medium::Heating},
};

const QString kTakeOverQuestion = QStringLiteral("  Möchten Sie die Energie-Stammdaten von einer\n"
                                                 "         anderen Datei übernehmen?         \n");
} // namespace

TAnlegen::TAnlegen(QWidget *parent) : BookDialog(parent, kBelowCentre)
{
    setObjectName(QStringLiteral("Anlegen"));
    namePanels("Panel1", "Panel3");
    Panel1 = m_body;
    Panel3 = m_buttons;

    auto *body = new QVBoxLayout(Panel1);
    body->setContentsMargins(16, 14, 16, 14);
    body->setSpacing(12);
    // The number passed to addLabels sets the object name and not the place: Label6 stands at the
    // top, and Label4 above Label3.
    Label6 = addLabels(body, {QStringLiteral("Markieren Sie die Energieart die sie anlegen möchten.")}, 6).front();

    auto *nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(4);
    const QList<QLabel *> prompt = addLabels(nameColumn, {QString(), QString()}, 1);
    Label1 = prompt[0];
    Label2 = prompt[1];
    nameColumn->addSpacing(8);
    Label4 = addLabels(nameColumn, {QString()}, 4).front();
    nameColumn->addSpacing(8);
    Label3 = addLabels(nameColumn, {QStringLiteral("Dateiname")}, 3).front();
    // The extension stands behind the name, as the file will be called.
    auto *nameRow = new QHBoxLayout;
    Edit1 = addBookNameField(Panel1);
    Label5 = new QLabel(Panel1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setMinimumWidth(40);
    nameRow->addWidget(Edit1, 1);
    nameRow->addWidget(Label5);
    nameColumn->addLayout(nameRow);
    nameColumn->addStretch(1);

    auto *media = new QFrame(Panel1);
    media->setObjectName(QStringLiteral("GroupBox1"));
    media->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *mediumColumn = new QVBoxLayout(media);
    mediumColumn->setContentsMargins(12, 8, 12, 8);
    mediumColumn->setSpacing(6);
    for (int i = 0; i < int(RadioButtons.size()); ++i) {
        auto *radio = new QRadioButton(QString::fromUtf8(kMediumButtons[i].caption), media);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        mediumColumn->addWidget(radio);
        // Connected to clicked, which setChecked does not emit. The resets in prepare() and the
        // setChecked in the handler therefore do not start the handler again.
        connect(radio, &QRadioButton::clicked, this, [this, i] { RadioButtonClick(i); });
        RadioButtons[std::size_t(i)] = radio;
    }

    auto *columns = new QHBoxLayout;
    columns->setSpacing(24);
    columns->addLayout(nameColumn, 1);
    columns->addWidget(media, 0, Qt::AlignTop);
    body->addLayout(columns, 1);

    addActionButtons(QStringLiteral("Speichern >>"), Button1, Button2, Button3);
    connect(Button1, &QPushButton::clicked, this, &TAnlegen::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TAnlegen::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TAnlegen::Button3Click);
    resize(kWindowWidth, kWindowHeight);

    // A child of this window, made once and shown again at each pick of Pellet.
    Form13 = new TForm13(this);
    prepare();
}

void TAnlegen::prepare()
{
    // Null means that no medium is picked yet; Button1Click refuses to save in that state.
    m_medium = nullptr;
    for (QRadioButton *radio : RadioButtons) {
        // An exclusive group never lets its last checked button go.
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        // Exclusive again, so that the next pick unchecks the one before it.
        radio->setAutoExclusive(true);
    }
    Label1->setText(QStringLiteral("Bitte einen Dateinamen mit max. 20  Zeichen"));
    Label2->setText(QStringLiteral("ohne Dateiendung eingeben."));
    Label4->clear();
    Label5->clear();
    Edit1->clear();
    // Locked until a medium is picked, because the extension shown behind the name depends on it.
    Edit1->setEnabled(false);
    setWindowTitle(QStringLiteral("Neues Kolvanderigbuch anlegen"));
}

void TAnlegen::RadioButtonClick(int index)
{
    // Only the address is kept, so the traits must stay alive for as long as m_medium points to
    // them.
    m_medium = &traitsOf(kMediumButtons[index].medium);
    // A user's click has checked the button already; this gives a direct call with an index the
    // same result.
    RadioButtons[std::size_t(index)]->setChecked(true);
    Label1->setText(QStringLiteral("Bitte einen Dateinamen mit maximal 20 Zeichen"));
    Label2->setText(QStringLiteral("ohne Dateiendung, für ein Kolvanderigbuch"));
    Label4->setText(QStringLiteral("der Energieart ") + m_medium->medium + QStringLiteral(" eingeben."));
    Label5->setText(m_medium->bookExtension);
    setWindowTitle(QStringLiteral("Neues Kolvanderigbuch für ") + m_medium->medium + QStringLiteral(" anlegen"));
    Edit1->setEnabled(true);
    Edit1->setFocus();
    // Pellet opens a further modal window at the moment of picking, before a name is typed, and
    // again if the button is clicked again. Its modal result is not used here.
    if (m_medium->id == Medium::Pellet) {
        if (const auto &hook = bookOperationHooks().loadInputCaptions)
            hook(m_medium->medium);
        Form13->setMedium(m_medium->medium);
        kz::ui::execModal(*Form13);
    }
}

void TAnlegen::Button1Click()
{
    if (!m_medium) {
        kz::ui::information(QStringLiteral("Wählen Sie bitte zuerst eine Energieart aus. \n"
                                           "                                              \n"),
                            {}, this);
        return;
    }
    // The name goes over as typed, even when empty; createBook decides whether it will do. On
    // failure the window stays open with the entry intact, so the user can correct it.
    const CreateBookResult created = createBook(Edit1->text(), *m_medium);
    if (!created) {
        showNotice(created, this);
        return;
    }
    // The window closes first, so the message and the question that follow take the main window as
    // their parent and not this hidden one.
    accept();
    // A book that was there already keeps its supplier data: nothing is taken over.
    if (created.existed)
        showNotice(created, parentWidget());
    else if (kz::ui::confirmYesNo(kTakeOverQuestion, {}, parentWidget()))
        openTakeOver();
    // accept() does not pass through reject(), so the refresh is called here. The take-over window
    // is modeless, and this does not wait for the user to finish in it.
    refreshMainWindow();
}

void TAnlegen::openTakeOver()
{
    // Made on the heap because a modeless window outlives this function; WA_DeleteOnClose frees it
    // when it is closed. It hangs on the main window, as this one is already closed.
    auto *window = new TWechseln(TWechseln::Mode::TakeOver, parentWidget());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->applyLook();
    m_takeOver = window;
    showBookWindow(*window, kz::DialogMode::Modeless);
}

void TAnlegen::Button2Click()
{
    reject();
}

void TAnlegen::reject()
{
    // Escape and the title bar's close button also end in reject(), so overriding it gives every
    // kind of cancelling the same refresh as Button2.
    QDialog::reject();
    refreshMainWindow();
}

void TAnlegen::Button3Click()
{
    showBookHelp(kHelpContext, this);
}

} // namespace kz::datafiles
