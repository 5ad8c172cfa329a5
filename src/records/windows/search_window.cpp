// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/windows/search_window.h"

#include "captions/caption_record.h"
#include "datafiles/book_files.h"
#include "datafiles/file_helpers.h"
#include "datafiles/windows/book_window_parts.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/widgets/pick_box.h"
#include "platform/widgets/spin_edit.h"
#include "records/entry_logic.h"
#include "records/windows/record_table.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using kz::datafiles::FieldFamily;

namespace kz::records {

namespace {

// Collects the terms of a record search in a modal window and runs it on the record table.
// prepare() has to come before each showing: it drops the last choice, reads captions and pick
// lists and resets the controls. The radio buttons decide both which list is visible and which
// field is searched. Button1Click turns the controls into a RecordSearch in m_chosen and accepts;
// runRecordSearch then checks the book and its medium before the table gets the search.
constexpr int kHelpContext = 650;

// The parent owns the control, and the geometry counts from the parent's corner: the radio buttons
// at y 22, 46 and 70 lie inside RadioGroup1, not at that height in the window.
template <typename Widget> Widget *control(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *w = new Widget(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    return w;
}

} // namespace

TForm11::TForm11(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Daten suchen."));
    // The controls sit at fixed coordinates without a layout and would not follow a change of
    // size.
    setFixedSize(404, 298);

    RadioGroup1 = control<QGroupBox>(this, "RadioGroup1", QRect(8, 6, 200, 96));
    RadioGroup1->setTitle(QStringLiteral("Bitte tätigen Sie  eine Auswahl"));
    RadioButton1 = control<QRadioButton>(RadioGroup1, "RadioButton1", QRect(10, 22, 160, 20));
    RadioButton2 = control<QRadioButton>(RadioGroup1, "RadioButton2", QRect(10, 46, 160, 20));
    RadioButton3 = control<QRadioButton>(RadioGroup1, "RadioButton3", QRect(10, 70, 160, 20));
    RadioButton1->setText(QStringLiteral("Monat"));

    Label3 = control<QLabel>(this, "Label3", QRect(8, 110, 80, 16));
    Label3->setText(QStringLiteral("Datendatei"));
    Edit2 = control<QLineEdit>(this, "Edit2", QRect(8, 128, 180, 22));
    Edit2->setReadOnly(true);

    CheckBox2 = control<QCheckBox>(this, "CheckBox2", QRect(8, 158, 52, 20));
    CheckBox2->setText(QStringLiteral("Jahr"));
    RxSpinEdit1 = control<kz::widgets::TRxSpinEdit>(this, "RxSpinEdit1", QRect(60, 157, 56, 22));
    Label4 = control<QLabel>(this, "Label4", QRect(120, 160, 20, 16));
    Label4->setText(QStringLiteral("bis"));
    RxSpinEdit2 = control<kz::widgets::TRxSpinEdit>(this, "RxSpinEdit2", QRect(140, 157, 56, 22));

    Label1 = control<QLabel>(this, "Label1", QRect(8, 186, 212, 16));
    Label1->setText(QStringLiteral("Suchbegriff eingeben oder auswählen."));
    Edit1 = control<QLineEdit>(this, "Edit1", QRect(8, 204, 188, 22));
    CheckBox1 = control<QCheckBox>(this, "CheckBox1", QRect(8, 230, 120, 20));
    CheckBox1->setText(QStringLiteral("Exakte suche."));

    GroupBox1 = control<QGroupBox>(this, "GroupBox1", QRect(222, 6, 174, 244));
    // The three lists lie on top of each other in this rectangle; showList makes one of them
    // visible.
    const QRect inside(8, 20, 158, 216);
    ListBox1 = control<QListWidget>(GroupBox1, "ListBox1", inside);
    ListBox1->addItems(de::monthNames());
    ListBox2 = control<QListWidget>(GroupBox1, "ListBox2", inside);
    ListBox3 = control<QListWidget>(GroupBox1, "ListBox3", inside);

    // With a width of 404, half is 202 and the buttons start at 52, 157 and 257, each 90 wide.
    const int half = width() / 2;
    const auto button = [this](const char *name, const QString &caption, int left) {
        auto *b = control<QPushButton>(this, name, QRect(left, 260, 90, 28));
        b->setText(caption);
        // Otherwise Enter in the search field could press one of the buttons, as push buttons in a
        // QDialog are auto-default.
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Suchen >>"), half - 135 - 15);
    Button2 = button("Button2", QStringLiteral("Beenden"), half - 45 - 10 + 10);
    Button3 = button("Button3", QStringLiteral("Hilfe"), half + 45 - 5 + 15);

    // clicked is not emitted by setChecked, so prepare() can reset the buttons without running
    // these handlers and has to set the list and the year fields itself.
    connect(RadioButton1, &QRadioButton::clicked, this, &TForm11::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TForm11::RadioButton2Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &TForm11::RadioButton3Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TForm11::CheckBox2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm11::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm11::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm11::Button3Click);
    for (QListWidget *list : {ListBox1, ListBox2, ListBox3})
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            Edit1->setText(item->text());
            // setText does not emit textEdited, so the connection below would not enable the
            // button for a picked item.
            Button1->setEnabled(true);
        });
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Button1->setEnabled(true); });
}

// Reads the captions of the second and the note field from the slots that belong to the medium's
// family. A medium without a table family leaves both empty; the first choice is always "Monat".
void TForm11::captionChoices()
{
    const auto &fh = kz::datafiles::fileHelpers();
    const auto family = tableFamilyForMedium(fh.ActiveMedium);
    m_secondCaption.clear();
    m_noteCaption.clear();
    if (family) {
        const SearchFamily &f = searchFamily(*family);
        const auto read = kz::captions::readCaptionsOfMedium(fh.ActiveMedium);
        m_secondCaption = read.record.caption(f.secondSlot);
        m_noteCaption = read.record.caption(f.noteSlot);
    }
    RadioButton1->setText(QStringLiteral("Monat"));
    RadioButton2->setText(m_secondCaption);
    RadioButton3->setText(m_noteCaption);
}

void TForm11::prepare()
{
    const auto &fh = kz::datafiles::fileHelpers();
    m_chosen.reset();
    captionChoices();
    Edit2->setText(fh.ActiveBookName + fh.ActiveBookExtension);
    setWindowTitle(searchWindowCaption(fh.ActiveMedium));
    const auto read = kz::datafiles::ReadBookAndFillPickLists();
    // The numbers cross over: ListBox2 holds the notes for RadioButton3, ListBox3 the values of
    // the second field for RadioButton2.
    kz::widgets::showListItems(ListBox2, read.lists.commentsNonEmpty);
    kz::widgets::showListItems(ListBox3, tableFamilyForMedium(fh.ActiveMedium) == FieldFamily::Photovoltaics
                                             ? read.lists.pvOther1
                                             : read.lists.suppliers);
    // The years of the book matter even while the fields are disabled, because a search in the
    // second field uses them without the "Jahr" box.
    RxSpinEdit1->setValue(read.statistics.FirstYear);
    RxSpinEdit2->setValue(read.statistics.YearTo);
    RxSpinEdit1->setEnabled(false);
    RxSpinEdit2->setEnabled(false);
    RadioButton1->setChecked(true);
    CheckBox2->setChecked(false);
    CheckBox1->setChecked(false);
    Edit1->clear();
    showList(ListBox1, QStringLiteral("Monat"));
    // Has to follow showList, which enables the button. It stays off until the user types, picks
    // an item, clicks a radio button or clicks "Jahr".
    Button1->setEnabled(false);
}

// The term is cleared because it belonged to the field chosen before.
void TForm11::showList(QListWidget *list, const QString &caption)
{
    for (QListWidget *l : {ListBox1, ListBox2, ListBox3})
        l->setVisible(l == list);
    GroupBox1->setTitle(caption);
    Edit1->clear();
    Button1->setEnabled(true);
}

void TForm11::RadioButton1Click()
{
    showList(ListBox1, QStringLiteral("Monat"));
}

void TForm11::RadioButton2Click()
{
    captionChoices();
    showList(ListBox3, m_secondCaption);
}

void TForm11::RadioButton3Click()
{
    captionChoices();
    showList(ListBox2, m_noteCaption);
}

void TForm11::CheckBox2Click()
{
    Button1->setEnabled(true);
    RxSpinEdit1->setEnabled(CheckBox2->isChecked());
    RxSpinEdit2->setEnabled(CheckBox2->isChecked());
}

void TForm11::Button1Click()
{
    RecordSearch s;
    // The mode names the searched field: 1 the month, 2 the note, 4 the second field.
    s.mode = RadioButton1->isChecked() ? 1 : RadioButton3->isChecked() ? 2 : 4;
    // The second field is always searched in the years shown.
    s.yearRange = CheckBox2->isChecked() || s.mode == 4;
    s.term = Edit1->text().left(kSearchTermLength);
    s.exact = CheckBox1->isChecked();
    if (s.yearRange) {
        QString error;
        const auto from = convertWhole(RxSpinEdit1->Text(), &error);
        // The second year is converted only if the first was valid, so the message is about the
        // first wrong entry. The return below leaves the window open with m_chosen unset, and the
        // user can correct it.
        const auto to = from ? convertWhole(RxSpinEdit2->Text(), &error) : std::nullopt;
        if (!from || !to) {
            kz::ui::information(error, {}, this);
            return;
        }
        s.yearFrom = *from;
        s.yearTo = *to;
    }
    // Stored before accept(), since the caller reads the choice as soon as the modal run ends.
    m_chosen = s;
    accept();
}

void TForm11::Button2Click()
{
    reject();
}

void TForm11::Button3Click()
{
    kz::datafiles::showBookHelp(kHelpContext, this);
}

// Returns true only if the table shows at least one hit. An empty book gives a message and
// refreshes the main window.
bool runRecordSearch(Tbearbeiten &table, const RecordSearch &search)
{
    // The search window filled its lists just before; here only the count matters.
    const auto read = kz::datafiles::CountBookRecords();
    if (read.statistics.BookRecordCount <= 0) {
        kz::ui::information(kSearchNoDataMessage, {}, &table);
        kz::datafiles::refreshMainWindow();
        return false;
    }
    // A medium without a table gets no message; the main window just returns to its view.
    if (!tableFamilyForMedium(kz::datafiles::fileHelpers().ActiveMedium)) {
        if (MainWindowLink *main = kz::mainWindow())
            main->restoreView();
        return false;
    }
    return table.showSearch(search);
}

} // namespace kz::records
