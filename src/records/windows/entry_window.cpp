// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/windows/entry_window.h"

#include "captions/caption_record.h"
#include "datafiles/options_record.h"
#include "datafiles/windows/book_window_parts.h"
#include "grid/windows/widget_colour.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/record_file.h"
#include "platform/services.h"
#include "platform/widgets/currency_edit.h"
#include "platform/widgets/field_navigation.h"
#include "platform/widgets/pick_box.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/text_guard.h"
#include "records/stock_logic.h"
#include "records/windows/entry_hooks.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace kz::records {

using kz::datafiles::fileHelpers;
using kz::widgets::FieldNavigation;
using kz::widgets::TCurrencyEdit;
using kz::widgets::TRxSpinEdit;

namespace {

// Builds the entry and change forms from a config table and runs the entry window. The entry
// constructor calls buildForm(), placeTopField(), addBarButton() and finally finishBuild(), an
// order that counts because later steps use the widgets of earlier ones. Numbers, NumberLabels,
// UnitLabels and SupplierButtons run parallel to the config's fields, and TextEdits, TextLabels
// and TextLists to its text rows, so one index serves them together. In use, prepare() fills the
// fields, fieldTexts() gathers them for saveEntry(), and takeBook() turns the book read again
// after a save into the proposal for the next month.
constexpr int kBarHeight = 45;
constexpr int kListWidth = 194;
constexpr int kMargin = 6;
constexpr int kFirstRow = 22;
constexpr int kRowPitch = 26;
constexpr int kFieldHeight = 22;
constexpr int kLabelLeft = 10;
constexpr int kLabelWidth = 110;
constexpr int kFieldLeft = 124;
constexpr int kNumberWidth = 120;
constexpr int kWideWidth = 180;
constexpr int kUnitLeft = 248;
constexpr int kUnitWidth = 40;
constexpr int kButtonLeft = 290;
constexpr int kSideWidth = 112;
constexpr int kSidePitch = 44;
// Pixels that centre() puts the window below the middle of the screen.
constexpr int kBelowCentreEntry = 50;
constexpr int kBelowCentreChange = 52;

const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
// A TColor holds blue in its high byte and red in its low one: 0xF0 is the 240 of blue, 0xA6 the
// 166 of red.
constexpr kz::grid::TColor kSkyBlue = 0xF0CAA6; // 166, 202, 240

// Row 0 holds the book or medium, rows 1 and 2 month and year, and the numbers start at row 3: 22
// + 3 * 26 = 100 pixels from the top of the group.
int rowTop(int row)
{
    return kFirstRow + row * kRowPitch;
}

template <typename Widget> Widget *control(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *widget = new Widget(parent);
    // findChild() looks widgets up by this name, as setCaptionLabel() and applyCaptions() do, so
    // it must match the name in the config.
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// Disabled controls keep the style's grey.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, colour);
        p.setColor(group, QPalette::ButtonText, colour);
    }
    // Setting a palette also marks the widget with WA_SetPalette, which is how maroonCaption()
    // later knows that it has a colour of its own.
    widget->setPalette(p);
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *l = control<QLabel>(parent, name, geometry);
    l->setText(text);
    setTextColour(l, Qt::black);
    return l;
}

// A group's caption in maroon; the controls inside keep black text unless they
// have a colour of their own.
void maroonCaption(QGroupBox *group)
{
    setTextColour(group, kMaroon);
    // Children without a palette of their own inherit the group's, so they would turn maroon with
    // the caption.
    for (QWidget *child : group->findChildren<QWidget *>())
        if (!child->testAttribute(Qt::WA_SetPalette))
            setTextColour(child, Qt::black);
}

// An editable box keeps what it shows while its list is refilled.
void refill(QComboBox *box, const QStringList &items)
{
    // clear() empties the edit line and addItems() then selects the first entry, so without the
    // saved text a typed provider would change into the first one of the list.
    const QString shown = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(shown);
}

} // namespace

// ---- RecordFormBase ---------------------------------------------------------

RecordFormBase::RecordFormBase(const RecordWindowConfig &config, QWidget *parent) : QDialog(parent), m_config(config)
{
    setObjectName(QLatin1String(config.formName));
    // Only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 8));
    // Must come before buildForm(), which works out its positions from width() and height(). The
    // size is fixed because the controls sit at absolute positions and would not follow a resize.
    setFixedSize(config.clientWidth, config.clientHeight);
    m_navigation = new FieldNavigation(this);
}

// `belowData` is the height in pixels kept free under the data group; the entry window passes 0.
// The bar comes last but needs to exist before addBarButton() puts buttons into it.
void RecordFormBase::buildForm(int belowData)
{
    buildDataGroup(belowData);
    buildLists();
    Panel2 = control<QFrame>(this, "Panel2", QRect(0, height() - kBarHeight, width(), kBarHeight));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void RecordFormBase::buildDataGroup(int belowData)
{
    // Three margins across: left edge, between the data group and the lists, right edge. The
    // height below needs two, above the group and between it and the bar.
    const int groupWidth = width() - kListWidth - 3 * kMargin;
    const int groupHeight = height() - kBarHeight - 2 * kMargin - belowData;
    GroupBox2 = control<QGroupBox>(this, "GroupBox2", QRect(kMargin, kMargin, groupWidth, groupHeight));
    GroupBox2->setTitle(m_config.kind == WindowKind::Entry ? QStringLiteral("Dateneingabe")
                                                           : QStringLiteral("Daten ändern"));

    // The two rows trade places with yearFirst; applyCaptions() swaps the caption slots to match.
    const int monthRow = m_config.yearFirst ? 2 : 1;
    const int yearRow = m_config.yearFirst ? 1 : 2;
    MonthLabel = label(GroupBox2, m_config.monthLabel, QStringLiteral("Monat"),
                       QRect(kLabelLeft, rowTop(monthRow) + 3, kLabelWidth, 16));
    Edit2 = control<QLineEdit>(GroupBox2, "Edit2", QRect(kFieldLeft, rowTop(monthRow), kNumberWidth, kFieldHeight));
    kz::widgets::TextFieldGuard::install(Edit2);
    if (m_config.kind == WindowKind::Change)
        Edit2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    YearLabel = label(GroupBox2, m_config.yearLabel, QStringLiteral("Jahr"),
                      QRect(kLabelLeft, rowTop(yearRow) + 3, kLabelWidth, 16));
    RxSpinEdit1 = control<TRxSpinEdit>(GroupBox2, "RxSpinEdit1", QRect(kFieldLeft, rowTop(yearRow), 80, kFieldHeight));
    RxSpinEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Also sets m_sideLeft and m_sideBottom, which the width of the note further down depends on.
    buildNumberRows();

    // Fields of the side column take no row in the main one. With four main fields the provider
    // lands on row 7, at 22 + 7 * 26 = 204.
    int mainRows = 0;
    for (const NumberField &f : m_config.fields)
        mainRows += f.column == 0 ? 1 : 0;
    const int providerRow = 3 + mainRows;
    ProviderLabel = label(GroupBox2, m_config.providerLabel, QStringLiteral("Anbieter"),
                          QRect(kLabelLeft, rowTop(providerRow) + 3, kLabelWidth, 16));
    Provider = control<QComboBox>(GroupBox2, m_config.provider,
                                  QRect(kFieldLeft, rowTop(providerRow), kWideWidth, kFieldHeight));
    Provider->setEditable(true);
    Provider->setInsertPolicy(QComboBox::NoInsert);
    Provider->lineEdit()->setMaxLength(20); // the record's capacity
    kz::widgets::TextFieldGuard::install(Provider->lineEdit());
    int noteRow = providerRow + 1;
    // The provider widgets are made even where the window has no such row, because fieldTexts(),
    // fillLists() and presetFromSupplier() use Provider without asking. Hidden, they give their
    // row to the text fields or the note.
    if (!m_config.providerRow) {
        ProviderLabel->hide();
        Provider->hide();
        noteRow = providerRow;
    }
    {
        for (const TextRow &row : m_config.textRows) {
            TextLabels << label(GroupBox2, row.label, QString::fromUtf8(row.designCaption),
                                QRect(kLabelLeft, rowTop(noteRow) + 3, kLabelWidth, 16));
            auto *edit =
                control<QLineEdit>(GroupBox2, row.edit, QRect(kFieldLeft, rowTop(noteRow++), kWideWidth, kFieldHeight));
            edit->setMaxLength(30); // the record's capacity
            kz::widgets::TextFieldGuard::install(edit);
            TextEdits << edit;
        }
    }

    const int noteTop = rowTop(noteRow);
    const int initialRows = 1 + int(m_config.moreInitials.size());
    // The note takes what height is left. Below it come a gap of 6, then 8 to the first initial
    // reading, 26 for each such row and 31 for the explanation, 45 + 26 * rows in total; the 58
    // leaves 13 pixels to the frame. The note keeps at least 36 pixels even when that sum does not
    // fit.
    const int memoHeight = std::max(36, groupHeight - noteTop - 58 - 26 * initialRows);
    NoteLabel = label(GroupBox2, m_config.noteLabel, QStringLiteral("Bemerkung"),
                      QRect(kLabelLeft, noteTop + 3, kLabelWidth, 16));
    // The note stops short of a side column that reaches down beside it.
    const int memoRight = m_sideBottom > noteTop ? m_sideLeft - 8 : groupWidth - 10;
    Memo1 = control<QPlainTextEdit>(GroupBox2, "Memo1", QRect(kFieldLeft, noteTop, memoRight - kFieldLeft, memoHeight));
    // Otherwise Tab would be typed into the note and the keyboard could not leave it that way.
    Memo1->setTabChangesFocus(true);
    kz::widgets::TextFieldGuard::install(Memo1)->setTypingLimit(m_config.noteLimit);

    buildInitialRow(noteTop + memoHeight + 6);
}

void RecordFormBase::buildNumberRows()
{
    const int groupWidth = GroupBox2->width();
    // The side column takes the room right of the main column's buttons.
    const int sideWidth = std::max(kSideWidth, groupWidth - kButtonLeft - 30);
    const int sideLeft = groupWidth - sideWidth - 4;
    if (m_config.sideHeader1) {
        // "Zustandszahl x Brennwert =" over two lines, "Umrechnungsfaktor" below.
        // Two headers: the first over two lines; three: one line each.
        const bool three = m_config.sideHeader3;
        label(GroupBox2, m_config.sideHeader1, QString::fromUtf8(m_config.sideHeader1Text),
              QRect(sideLeft, rowTop(0) + 4, sideWidth, three ? 15 : 30))
            ->setWordWrap(!three);
        label(GroupBox2, m_config.sideHeader2, QString::fromUtf8(m_config.sideHeader2Text),
              QRect(sideLeft, rowTop(0) + (three ? 19 : 34), sideWidth, 15));
        if (three)
            label(GroupBox2, m_config.sideHeader3, QString::fromUtf8(m_config.sideHeader3Text),
                  QRect(sideLeft, rowTop(0) + 34, sideWidth, 15));
    }
    // A side column with units leaves them room beside its fields.
    bool sideUnits = false;
    for (const NumberField &f : m_config.fields)
        sideUnits = sideUnits || (f.column == 1 && f.unitLabel);
    // 26 pixels are kept for the button and, with units, 28 more for the unit. In a column 180
    // wide the field takes 126, the unit spans 128 to 154 and the button starts at 156.
    const int sideField = sideUnits ? sideWidth - 26 - 28 : sideWidth - 26;
    // At 22 + 2 * 26 + 8 = 82, below the headers, whose last line ends at 22 + 34 + 15 = 71.
    const int sideFirst = rowTop(2) + 8;
    m_sideLeft = sideLeft;
    int sideRows = 0;
    for (const NumberField &f : m_config.fields)
        sideRows += f.column == 1 ? 1 : 0;
    const int sidePitch = sideRows > 4 ? 38 : kSidePitch; // a long column packs closer
    int mainRow = 3;
    int sideRow = 0;
    // Widgets are appended in table order whichever column they stand in; only the row counters
    // are kept per column. Placing one column after the other instead would break the shared
    // index.
    for (const NumberField &f : m_config.fields) {
        QRect labelAt;
        QRect fieldAt;
        QRect unitAt;
        int buttonLeft = kButtonLeft;
        int top = 0;
        if (f.column == 0) {
            top = rowTop(mainRow++);
            labelAt = QRect(kLabelLeft, top + 3, kLabelWidth, 16);
            fieldAt = QRect(kFieldLeft, top, kNumberWidth, kFieldHeight);
            unitAt = QRect(kUnitLeft, top + 3, kUnitWidth, 16);
        } else {
            const int labelTop = sideFirst + sidePitch * sideRow++;
            labelAt = QRect(sideLeft, labelTop, sideWidth, 15);
            top = labelTop + 16;
            fieldAt = QRect(sideLeft, top, sideField, kFieldHeight);
            unitAt = QRect(sideLeft + sideField + 2, top + 3, 26, 16);
            buttonLeft = sideLeft + sideWidth - 24;
            // Ends up as the lower edge of the last side field.
            m_sideBottom = top + kFieldHeight;
        }
        NumberLabels << label(GroupBox2, f.label, QString::fromUtf8(f.designCaption), labelAt);
        auto *field = control<TCurrencyEdit>(GroupBox2, f.control, fieldAt);
        field->setDecimalPlaces(f.designDecimals);
        field->setDisplayFormat(QString::fromLatin1(f.designFormat));
        // A derived field is filled by recompute() alone: it takes no typing and no focus, and
        // placeTopField() leaves it out of the Enter order.
        if (f.derived) {
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::NoFocus);
            QFont bold = field->font();
            bold.setBold(true);
            field->setFont(bold);
        }
        Numbers << field;
        // A missing unit, like a missing button below, is stored as a null pointer to keep the
        // positions aligned, so users of these lists must test for null.
        UnitLabels << (f.unitLabel
                           ? label(GroupBox2, f.unitLabel, QString::fromUtf8(f.unitText ? f.unitText : ""), unitAt)
                           : nullptr);
        QToolButton *button = nullptr;
        if (f.supplierButton) {
            button = control<QToolButton>(GroupBox2, f.supplierButton, QRect(buttonLeft, top, 22, kFieldHeight));
            button->setText(QStringLiteral("…"));
            button->setToolTip(QStringLiteral("Wert aus den Stammdaten übernehmen"));
            // The position of the field just appended. It is captured by value, as the loop has
            // moved on by the time the button is clicked.
            const int index = int(Numbers.size()) - 1;
            connect(button, &QToolButton::clicked, this, [this, index] { SupplierButtonClick(index); });
        }
        SupplierButtons << button;
    }
}

// Lays out the switchable initial readings under the note, the config's own first and then those
// of moreInitials, with the explanation beneath them. `top` is where the dividing line goes.
void RecordFormBase::buildInitialRow(int top)
{
    const int groupWidth = GroupBox2->width();
    Panel1 = control<QFrame>(GroupBox2, "Panel1", QRect(kLabelLeft, top, groupWidth - 2 * kLabelLeft, 2));
    kz::grid::fillBackground(*Panel1, kSkyBlue);
    QList<InitialText> rows{{m_config.initialEdit, m_config.initialLabel,
                             m_config.initialTextGet ? nullptr : "Anfangszählerstand", m_config.initialUnit,
                             m_config.initialButton, nullptr, nullptr}};
    for (const InitialText &more : m_config.moreInitials)
        rows << more;
    // Several initial readings name their meter; their captions need the room.
    const bool several = rows.size() > 1;
    const int labelWidth = several ? 215 : kLabelWidth;
    const int fieldLeft = several ? kLabelLeft + labelWidth + 4 : kFieldLeft;
    int row = top + 8;
    for (qsizetype i = 0; i < rows.size(); ++i, row += 26) {
        const InitialText &r = rows[i];
        // The first row takes the yield caption when initialTextGet is set, else the config's
        // initialCaption if there is one. Further rows, and a first row with neither, use their
        // own caption or the general word.
        const QString caption = i == 0 && m_config.initialTextGet ? QStringLiteral("Anfangszählerstand Ertrag")
                                : i == 0 && m_config.initialCaption
                                    ? QString::fromUtf8(m_config.initialCaption)
                                    : QString::fromUtf8(r.caption ? r.caption : "Anfangszählerstand");
        InitialRow w;
        w.label = label(GroupBox2, r.label, caption, QRect(kLabelLeft, row + 3, labelWidth, 16));
        setTextColour(w.label, kNavy);
        w.edit = control<QLineEdit>(GroupBox2, r.edit, QRect(fieldLeft, row, 90, kFieldHeight));
        w.edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The text of a row that is switched off; setInitialRowOn() puts it back whenever a row is
        // turned off.
        w.edit->setText(QStringLiteral("-1"));
        if (m_config.kind == WindowKind::Entry) // a comma or point has no place in a whole number
            w.edit->setValidator(new kz::widgets::FieldValidator(
                [](const QString &text) {
                    return text.contains(u',') || text.contains(u'.') ? QValidator::Invalid : QValidator::Acceptable;
                },
                w.edit));
        w.unit = label(GroupBox2, r.unit, QString::fromUtf8(m_config.initialUnitText ? m_config.initialUnitText : ""),
                       QRect(fieldLeft + 94, row + 3, 40, 16));
        w.button = control<QPushButton>(GroupBox2, r.button, QRect(fieldLeft + 138, row, 90, 24));
        w.button->setText(QStringLiteral("Einschalten"));
        w.button->setAutoDefault(false);
        setTextColour(w.button, kNavy);
        // The row is enabled first because a disabled field cannot take the focus.
        connect(w.button, &QPushButton::clicked, this, [this, i] {
            setInitialRowOn(i, true);
            m_initials[i].edit->setFocus(Qt::OtherFocusReason);
        });
        m_initials << w;
    }
    // Names for the first row, used where just one initial reading matters, as in recompute() and
    // initialReadingOn(). The edits of the further rows go to MoreInitialEdits in the same order.
    InitialLabel = m_initials[0].label;
    InitialEdit = m_initials[0].edit;
    InitialUnit = m_initials[0].unit;
    InitialButton = m_initials[0].button;
    for (qsizetype i = 1; i < m_initials.size(); ++i)
        MoreInitialEdits << m_initials[i].edit;
    Explanation = label(GroupBox2, m_config.explanationLabel,
                        m_config.explanationText ? QString::fromUtf8(m_config.explanationText) : kInitialReadingHint,
                        QRect(kLabelLeft, row + 1, groupWidth - 2 * kLabelLeft, 30));
    Explanation->setWordWrap(true);
    // The rows start switched off; a click on "Einschalten" is needed for a first reading.
    setInitialReadingOn(false);
}

void RecordFormBase::buildLists()
{
    const int left = width() - kListWidth - kMargin;
    const int groupHeight = height() - kBarHeight - 2 * kMargin;
    ListGroup = control<QGroupBox>(this, m_config.listGroup, QRect(left, kMargin, kListWidth, groupHeight));
    ListGroup->setTitle(QStringLiteral("Monat"));
    // The lists share this one rectangle, so at most one may be visible at a time. The show
    // functions therefore hide the others before they show theirs.
    const QRect inside(8, 20, kListWidth - 16, groupHeight - 28);
    ListBox1 = control<QListWidget>(ListGroup, "ListBox1", inside);
    ListBox1->addItems(de::monthNames());
    ListBox2 = control<QListWidget>(ListGroup, "ListBox2", inside);
    ListBox2->hide();
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
    for (qsizetype i = 0; i < qsizetype(m_config.textRows.size()); ++i) {
        QListWidget *list = nullptr;
        if (const char *name = m_config.textRows[std::size_t(i)].listBox) {
            list = control<QListWidget>(ListGroup, name, inside);
            list->hide();
            connect(list, &QListWidget::itemClicked, this, [this, i] { TextListClick(i); });
        }
        // Null for a text row without a list, keeping the index equal to that of the row.
        TextLists << list;
    }
}

// For a row without a list the side group stays as it is, title included.
void RecordFormBase::showTextList(qsizetype row)
{
    if (!TextLists[row])
        return;
    ListGroup->setTitle(TextLabels[row]->text());
    hideLists();
    TextLists[row]->show();
}

// Takes the picked text and leads the user on: to the next text row if that has a list, otherwise
// to the note. With lists on rows 0 and 1, a click in the first fills field 0, shows the second
// list and puts the focus in field 1.
void RecordFormBase::TextListClick(qsizetype row)
{
    if (QListWidgetItem *item = TextLists[row]->currentItem())
        TextEdits[row]->setText(item->text());
    TextLists[row]->hide();
    if (row + 1 < TextEdits.size() && TextLists[row + 1]) {
        showTextList(row + 1);
        TextEdits[row + 1]->setFocus(Qt::OtherFocusReason);
    } else {
        hideLists();
        Memo1->setFocus(Qt::OtherFocusReason);
    }
    // A pick changes the data without any key, so it is reported like one; in the entry window
    // this enables "Speichern >>".
    keyReleased();
}

// Takes a field without a parent and hands it to GroupBox2, which owns it from then on. Must
// follow buildForm(), as the fields entered into the Enter order have to exist by now.
QLabel *RecordFormBase::placeTopField(QWidget *field, const QString &captionText)
{
    auto *caption = new QLabel(captionText);
    caption->setObjectName(QLatin1String(m_config.bookOrMediumLabel));
    field->setObjectName(QLatin1String(m_config.bookOrMedium));
    m_topField = field;
    field->setParent(GroupBox2);
    // Narrower where the column beside the fields begins at the top.
    const int width =
        m_config.sideHeader1 ? std::min(kWideWidth, GroupBox2->width() - kSideWidth - kFieldLeft - 6) : kWideWidth;
    field->setGeometry(kFieldLeft, rowTop(0), width, kFieldHeight);
    caption->setParent(GroupBox2);
    caption->setGeometry(kLabelLeft, rowTop(0) + 3, kLabelWidth, 16);
    setTextColour(caption, Qt::black);

    // Enter moves through the fields in the window's order; the arrows where the
    // table says.
    const auto keys = [](bool arrows) { return arrows ? FieldNavigation::EnterAndArrows : FieldNavigation::Enter; };
    m_navigation->add(field, FieldNavigation::Enter);
    m_navigation->add(Edit2, FieldNavigation::EnterAndArrows);
    m_navigation->add(RxSpinEdit1, FieldNavigation::EnterAndArrows);
    // Two passes put the main column before the side column in the Enter order, even where the
    // table mixes them.
    for (const int column : {0, 1})
        for (std::size_t i = 0; i < m_config.fields.size(); ++i)
            if (m_config.fields[i].column == column && !m_config.fields[i].derived)
                m_navigation->add(Numbers[qsizetype(i)], keys(m_config.fields[i].arrows));
    // The provider is a stop in windows without text rows; with them Enter goes from the numbers
    // to the text fields.
    if (m_config.textRows.empty())
        m_navigation->add(Provider, FieldNavigation::Enter);
    for (QLineEdit *edit : std::as_const(TextEdits))
        m_navigation->add(edit, FieldNavigation::EnterAndArrows);
    m_navigation->add(Memo1, FieldNavigation::Enter);
    for (const InitialRow &row : std::as_const(m_initials))
        m_navigation->add(row.edit, FieldNavigation::Enter);
    // Qt hides a widget that is given a new parent, so both are shown explicitly.
    field->show();
    caption->show();
    return caption;
}

// `left` counts from the left edge of the bar. The button is centred in the height: one 28 high
// starts at (45 - 28) / 2 = 8.
QPushButton *RecordFormBase::addBarButton(const char *name, const QString &caption, int width, int height, int left)
{
    auto *b = control<QPushButton>(Panel2, name, QRect(left, (kBarHeight - height) / 2, width, height));
    b->setText(caption);
    b->setAutoDefault(false); // Enter in a field must not save
    return b;
}

int RecordFormBase::dataGroupBottom() const
{
    // QRect::bottom() is the last row inside the rectangle, so one more gives the first free pixel
    // below the group.
    return GroupBox2->geometry().bottom() + 1;
}

// Must be the last step of a constructor. Colours and key filters are given to the children that
// exist at this moment; a widget added later would get neither.
void RecordFormBase::finishBuild()
{
    watchDerivedInputs();
    centre();
    colourCaptions();
    watchKeys();
}

// Brings a form that may have been used before back to its starting look for the active medium.
// Captions and units go by the medium and may differ from the last opening.
void RecordFormBase::readyForActiveMedium()
{
    // Only a form that is not a change window tells the user about missing captions.
    const bool entry = m_config.kind != WindowKind::Change;
    readCaptions(fileHelpers().ActiveMedium, entry);
    applyLook();
    showMonthList();
    setInitialReadingOn(false);
    applyDisplaySettings();
}

// The window is kept and opened again, so the focus is set at each showing rather than once in the
// constructor.
void RecordFormBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void RecordFormBase::colourCaptions()
{
    for (QGroupBox *group : findChildren<QGroupBox *>())
        maroonCaption(group);
}

// Keys and focus changes go to the child concerned and not to the dialog, hence a filter on each
// child. This includes inner widgets, such as the viewport of the note and the line edit of a
// combo box.
void RecordFormBase::watchKeys()
{
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

// Null when the config has no field of that control name; callers must check.
TCurrencyEdit *RecordFormBase::numberField(const char *control) const
{
    const int i = fieldIndex(m_config, control);
    return i < 0 ? nullptr : Numbers[i];
}

// Collects the raw texts, unparsed, in table order, for the checks in saveEntry() and the
// calculation in recompute(). A reader of `numbers` can use the index of the config's fields.
RecordTexts RecordFormBase::fieldTexts() const
{
    RecordTexts t;
    // Filled when the top field is a line edit. The entry window has a combo box of books there,
    // so the medium stays empty.
    if (const auto *medium = qobject_cast<const QLineEdit *>(m_topField))
        t.medium = medium->text();
    t.month = Edit2->text();
    t.year = RxSpinEdit1->Text();
    t.initial = InitialEdit->text();
    t.provider = Provider->currentText();
    t.note = Memo1->toPlainText();
    for (const TCurrencyEdit *field : Numbers)
        t.numbers << field->EnteredText();
    for (const QLineEdit *edit : MoreInitialEdits)
        t.moreInitials << edit->text();
    for (const QLineEdit *edit : TextEdits)
        t.texts << edit->text();
    return t;
}

// Switching on leaves the "-1" for the user to overwrite. Switching off discards what was typed,
// so a disabled row always reads as "-1" in fieldTexts().
void RecordFormBase::setInitialRowOn(qsizetype row, bool on)
{
    const InitialRow &r = m_initials[row];
    r.label->setEnabled(on);
    r.unit->setEnabled(on);
    r.edit->setEnabled(on);
    if (!on)
        r.edit->setText(QStringLiteral("-1"));
}

void RecordFormBase::setInitialReadingOn(bool on)
{
    for (qsizetype i = 0; i < m_initials.size(); ++i)
        setInitialRowOn(i, on);
}

bool RecordFormBase::initialReadingOn() const
{
    // Goes by the first row; a further reading switched on by itself does not count.
    return InitialEdit->isEnabled();
}

// A medium that is not served leaves the labels as they are. `warn` reports an empty first
// caption, but the captions are applied even then.
void RecordFormBase::readCaptions(const QString &medium, bool warn)
{
    const auto read = kz::captions::readCaptionsOfMedium(medium);
    if (!read.served)
        return;
    if (warn && read.record.caption(1).isEmpty())
        kz::ui::information(kMissingCaptionsMessage, {}, this);
    applyCaptions(read.record);
}

void RecordFormBase::setCaptionLabel(const QString &label, const QString &text)
{
    if (auto *l = findChild<QLabel *>(label))
        l->setText(text);
}

void RecordFormBase::applyCaptions(const kz::captions::MenuetexteRecord &captions)
{
    if (auto *top = GroupBox2->findChild<QLabel *>(QLatin1String(m_config.bookOrMediumLabel)))
        top->setText(captions.caption(1));
    // Slots 2 and 3 belong to the places on the form: with yearFirst the year stands above and
    // takes slot 2, the month slot 3.
    MonthLabel->setText(captions.caption(m_config.yearFirst ? 3 : 2));
    YearLabel->setText(captions.caption(m_config.yearFirst ? 2 : 3));
    if (m_config.providerSlot)
        ProviderLabel->setText(captions.caption(m_config.providerSlot));
    NoteLabel->setText(captions.caption(m_config.noteSlot));
    // A slot the caption file leaves empty (water 23 to 29 in a new file)
    // keeps the field's own caption, so no field goes unnamed.
    const auto caption = [&captions](int slot, const char *design) {
        const QString text = captions.caption(slot);
        return text.isEmpty() ? QString::fromUtf8(design) : text;
    };
    // Slot 0 means that the file has no caption for the field, and the label keeps its text.
    for (std::size_t i = 0; i < m_config.fields.size(); ++i)
        if (const int slot = m_config.fields[i].captionSlot)
            NumberLabels[qsizetype(i)]->setText(caption(slot, m_config.fields[i].designCaption));
    for (qsizetype i = 0; i < TextLabels.size(); ++i)
        TextLabels[i]->setText(
            caption(m_config.textRows[std::size_t(i)].captionSlot, m_config.textRows[std::size_t(i)].designCaption));
}

// Gives the number fields the stored decimal places and formats. It can be called again at any
// time, as Button6Click() does after the settings were edited.
void RecordFormBase::applyDisplaySettings()
{
    const auto read =
        kz::captions::readDisplaySection(m_config.section, kz::datafiles::traitsOf(m_config.displayMedium).medium);
    for (std::size_t i = 0; i < m_config.fields.size(); ++i) {
        const NumberField &f = m_config.fields[i];
        TCurrencyEdit *field = Numbers[qsizetype(i)];
        // formatRow counts from 1. Fields with 0, or with a row beyond those read, keep the places
        // and format from the table.
        if (f.formatRow < 1 || f.formatRow > read.rows.size())
            continue;
        const auto &row = read.rows[f.formatRow - 1];
        const int places = row.decimals.value_or(f.designDecimals);
        // The stored places count unless they fall below the field's minimum. With 0 stored and a
        // minimum of 2 the field gets 2, and the format is made anew for 2, since the stored one
        // belongs to 0 places.
        const int decimals = std::max(places, f.minDecimals);
        field->setDecimalPlaces(decimals);
        if (decimals != places)
            field->setDisplayFormat(kz::captions::displayFormat(decimals));
        else if (!row.displayFormat.isEmpty())
            field->setDisplayFormat(row.displayFormat);
    }
}

// Colours the lists, groups and bar by the user's settings. A change window is also coloured as a
// whole, and its top field is treated like a list.
void RecordFormBase::applyLook()
{
    const bool colourWindow = m_config.kind == WindowKind::Change;
    const kz::grid::WindowLook look = kz::grid::windowLook();
    kz::grid::WindowParts parts;
    parts.lists = {ListBox1, ListBox2};
    for (QListWidget *list : std::as_const(TextLists))
        parts.lists << list;
    if (m_config.kind == WindowKind::Change)
        parts.lists << m_topField;
    parts.window = {Panel2};
    if (colourWindow)
        parts.window << this;
    for (QGroupBox *group : findChildren<QGroupBox *>())
        parts.panels << group;
    kz::grid::applyWindowLook(look, parts);
    const QString currency = look.currencyText.trimmed();
    // Currency signs come from the same settings, so they are renewed here together with the
    // colours.
    for (std::size_t i = 0; i < m_config.fields.size(); ++i)
        if (m_config.fields[i].unit == FieldUnit::Currency && UnitLabels[qsizetype(i)])
            UnitLabels[qsizetype(i)]->setText(currency);
}

// Sets the unit beside the meter fields and beside each initial reading. Without a unit for the
// medium the labels keep what they show. It uses m_supplier, which must be loaded before.
void RecordFormBase::setMeterUnit(const QString &medium)
{
    if (m_config.family == MediumFamily::OilPellet) {
        setStockUnits(medium);
        return;
    }
    namespace df = kz::datafiles;
    const auto unit = df::unitText(
        medium, m_config.spacedCubicMetre ? df::UnitPlace::EntryFieldSpaced : df::UnitPlace::EntryField, m_supplier);
    if (!unit)
        return;
    for (const InitialRow &row : std::as_const(m_initials))
        row.unit->setText(*unit);
    for (std::size_t i = 0; i < m_config.fields.size(); ++i)
        if (m_config.fields[i].unit == FieldUnit::Meter && UnitLabels[qsizetype(i)])
            UnitLabels[qsizetype(i)]->setText(*unit);
}

void RecordFormBase::setStockUnits(const QString &medium)
{
    // The units follow the active book's medium, whatever a record says.
    Q_UNUSED(medium);
    // Mode 1 records meter readings; any other value records consumption. Both the units and the
    // caption of the amount depend on it.
    const bool meterMode = fileHelpers().Options.phRecordingMode() == 1;
    const auto units = stockUnits(fileHelpers().ActiveMedium, m_supplier.heatingOilUnit(), meterMode);
    if (!units)
        return;
    m_initials[0].unit->setText(units->initial);
    for (std::size_t i = 0; i < m_config.fields.size(); ++i) {
        const NumberField &f = m_config.fields[i];
        QLabel *unit = UnitLabels[qsizetype(i)];
        if (unit && f.unit == FieldUnit::StockAmount)
            unit->setText(units->amount);
        if (unit && f.unit == FieldUnit::StockPurchase)
            unit->setText(units->purchase);
        if (unit && f.unit == FieldUnit::StockCurrent)
            unit->setText(units->stock);
        // The amount is a consumption or a meter reading by the recording mode.
        if (f.unit == FieldUnit::StockAmount)
            NumberLabels[qsizetype(i)]->setText(meterMode ? QStringLiteral("Zähler") : QStringLiteral("Verbrauch"));
        // The price field is recognised by the record member it reads, not by its unit. An empty
        // price caption leaves the label alone.
        if (f.get == &BookRecord::pricePerUnit && !units->priceCaption.isEmpty())
            NumberLabels[qsizetype(i)]->setText(units->priceCaption);
    }
}

void RecordFormBase::fillLists(const kz::datafiles::BookPickLists &lists)
{
    // The config holds member pointers that choose which list of the book feeds the notes, and
    // likewise for the text rows below.
    kz::widgets::showListItems(ListBox2, lists.*m_config.notes);
    refill(Provider, lists.suppliers);
    for (qsizetype i = 0; i < TextLists.size(); ++i)
        if (TextLists[i])
            kz::widgets::showListItems(TextLists[i], lists.*m_config.textRows[std::size_t(i)].list);
}

void RecordFormBase::showMonthList()
{
    ListGroup->setTitle(QStringLiteral("Monat"));
    hideLists();
    ListBox1->show();
}

void RecordFormBase::showNoteList()
{
    ListGroup->setTitle(QStringLiteral("Bemerkung"));
    hideLists();
    ListBox2->show();
}

void RecordFormBase::hideLists()
{
    ListBox1->hide();
    ListBox2->hide();
    for (QListWidget *list : std::as_const(TextLists))
        if (list)
            list->hide();
}

void RecordFormBase::centre()
{
    const int belowCentre = m_config.kind == WindowKind::Change ? kBelowCentreChange : kBelowCentreEntry;
    // On a screen 1080 high a window of 600 in entry mode goes to (1080 - 600) / 2 + 50 = 290.
    const QSize screen = kz::services::screen().size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2 + belowCentre);
}

// A picked month goes into its field, and the form moves on to the notes and the first number.
// Moving the focus matters too: back in the month field, eventFilter() would bring the month list
// up again.
void RecordFormBase::ListBox1Click()
{
    if (QListWidgetItem *item = ListBox1->currentItem())
        Edit2->setText(item->text());
    showNoteList();
    if (TCurrencyEdit *next = numberField("CurrencyEdit1"))
        next->setFocus(Qt::OtherFocusReason);
}

void RecordFormBase::ListBox2Click()
{
    // The picked text replaces the whole note; it is not added to it.
    if (QListWidgetItem *item = ListBox2->currentItem())
        Memo1->setPlainText(item->text());
}

void RecordFormBase::openCaptionEditor()
{
    if (const auto &open = recordWindowHooks().openCaptionEditor) {
        open(fileHelpers().ActiveMedium);
        // The editor is modal, so its changes are stored by now and the labels can follow at once.
        // No warning this time.
        readCaptions(fileHelpers().ActiveMedium, false);
    }
}

// `field` is an index into the config's fields. A field with such a button must also have its
// `supplier` getter set, since it is called without a test.
void RecordFormBase::SupplierButtonClick(int field)
{
    const NumberField &f = m_config.fields[std::size_t(field)];
    if (m_config.supplierReread) {
        // Emptied first, so that values from an earlier read do not survive if this one fails.
        m_supplier = kz::datafiles::SupplierDataRecord{};
        kz::datafiles::ReadSupplierData(m_supplier);
    }
    const double value = (m_supplier.*f.supplier)();
    // A value of 0 normally means nothing to take over, and what the user typed stays. Fields with
    // supplierEvenZero accept the 0.
    if (value > 0 || f.supplierEvenZero)
        Numbers[field]->setValue(value);
}

void RecordFormBase::watchDerivedInputs()
{
    if (!m_config.derive)
        return;
    for (qsizetype i = 0; i < Numbers.size(); ++i)
        if (!m_config.fields[std::size_t(i)].derived)
            connect(Numbers[i], &TCurrencyEdit::Change, this, [this] { recompute(); });
    // textEdited is sent for typing but not for setText(), so putting "-1" back does not
    // recompute.
    connect(InitialEdit, &QLineEdit::textEdited, this, [this] { recompute(); });
}

void RecordFormBase::recompute()
{
    // m_holdDerived lets the derived values rest while it is set.
    if (!m_config.derive || m_holdDerived)
        return;
    QList<int> decimals;
    for (const TCurrencyEdit *field : std::as_const(Numbers))
        decimals << field->DecimalPlaces();
    // The calculation sees the texts as typed, the preceding record and the places each field
    // shows. Results for a position outside Numbers are dropped.
    for (const DerivedValue &d : m_config.derive(m_config, fieldTexts(), previousRecord(), decimals))
        if (d.field >= 0 && d.field < Numbers.size())
            Numbers[d.field]->setValue(d.value);
}

// Shows the list that suits the field in use and reports released keys. Events are watched, not
// consumed: they go on to the base class and the field itself.
bool RecordFormBase::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Some events reach an inner part and not the widget itself; a click into the note, for
    // instance, arrives at its viewport. A direct child therefore counts as the widget.
    const auto within = [watched](QWidget *w) { return watched == w || watched->parent() == w; };
    if (within(Edit2) && (type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::KeyRelease))
        showMonthList();
    if (within(Memo1) && (type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::KeyRelease ||
                          type == QEvent::KeyPress))
        showNoteList();
    for (qsizetype i = 0; i < TextEdits.size(); ++i)
        if (within(TextEdits[i]) && (type == QEvent::FocusIn || type == QEvent::MouseButtonPress))
            showTextList(i);
    if (type == QEvent::KeyRelease) {
        // An emptied year reads as 0 until the user types one.
        if (within(RxSpinEdit1) && RxSpinEdit1->Text().isEmpty())
            RxSpinEdit1->setText(QStringLiteral("0"));
        keyReleased();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- EntryWindowBase --------------------------------------------------------

EntryWindowBase::EntryWindowBase(const RecordWindowConfig &config, QWidget *parent) : RecordFormBase(config, parent)
{
    setWindowTitle(QStringLiteral("Dateneingabe"));
    buildForm(0);
    // Made without a parent; placeTopField() gives it one.
    ComboBox1 = new QComboBox;
    Label1 = placeTopField(ComboBox1, QStringLiteral("Energiebuch"));

    // The six buttons stand 95 pixels apart, 90 wide with gaps of 5, from h - 290 for the first to
    // h + 185 for the last. Changing `w` moves them by different amounts, so the offsets have to
    // be checked with it.
    const int w = 90;
    const int h = width() / 2;
    Button1 = addBarButton("Button1", QStringLiteral("Speichern >>"), w, 28, h - 3 * w - 20);
    Button2 = addBarButton("Button2", QStringLiteral("Beenden"), w, 28, h + 5 - 2 * w - 20);
    Button3 = addBarButton("Button3", QStringLiteral("Hilfe"), w, 28, h + 10 - w - 20);
    Button5 = addBarButton(config.configureButton, QStringLiteral("Konfigurieren"), w, 28, h - 5);
    Button6 = addBarButton("Button6", QStringLiteral("Dezimalstellen"), w, 28, h + w);
    Button7 = addBarButton("Button7", QStringLiteral("Stammdaten"), w, 28, h + 2 * w + 5);

    connect(Button1, &QPushButton::clicked, this, &EntryWindowBase::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &EntryWindowBase::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &EntryWindowBase::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &EntryWindowBase::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &EntryWindowBase::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &EntryWindowBase::Button7Click);
    // activated is sent when the user picks an entry, not when code changes the box. Otherwise
    // filling it in fillBookBox() would switch the active book.
    connect(ComboBox1, &QComboBox::activated, this, &EntryWindowBase::ComboBox1Click);
    for (TCurrencyEdit *field : std::as_const(Numbers))
        connect(field, &TCurrencyEdit::Change, this, &EntryWindowBase::keyReleased);
    finishBuild();
}

// Sets the window up for another round of entries on the active book. False means that the book
// file is missing and the window must not be opened. The order matters: captions and formats
// first, then supplier values, then the book's lists, month and units.
bool EntryWindowBase::prepare(const kz::datafiles::SupplierDataRecord &supplier)
{
    showMediumInTitle();
    if (!kz::recordfile::exists(kz::datafiles::activeBookPath())) {
        kz::ui::information(kNoActiveBookMessage, {}, parentWidget());
        return false;
    }
    m_supplier = supplier;
    // Counts changes since this opening; openWindow() decides on the refresh by it.
    m_bookChanged = false;
    fillBookBox();
    readyForActiveMedium();
    presetFromSupplier();
    // Told but not refused: the window opens even with a factor of 0.
    if (config().warnWithoutFactor && m_supplier.conversionFactorOrFeedIn() == 0)
        kz::ui::information(kGasFactorZeroMessage, {}, this);
    if (config().family == MediumFamily::Water) {
        // fieldIndex() may find no price field. QList::value() then returns null for the bad
        // index, where operator[] would not be allowed.
        if (TCurrencyEdit *price = Numbers.value(fieldIndex(config(), &BookRecord::price));
            price && price->Value() == 0) {
            kz::ui::information(kWaterPricesMessage, {}, this);
            // Opens the supplier data straight away and reads m_supplier again, which alone does
            // not change the fields.
            Button7Click();
            // What the user has just entered there is what the month needs.
            presetFromSupplier();
        }
    }
    takeBook(kz::datafiles::ReadBookAndFillPickLists());
    Memo1->clear();

    const RecordWindowHooks &hooks = recordWindowHooks();
    Button5->setEnabled(bool(hooks.openCaptionEditor));
    Button6->setEnabled(bool(hooks.openDecimalPlaces));
    Button7->setEnabled(bool(hooks.openSupplierData));
    // The last save may have left the button disabled, as the window is used again.
    Button1->setEnabled(true);
    centre();
    m_preparedBook = kz::datafiles::activeBookPath();
    afterPrepare();
    return true;
}

// A modal call returns after closing. A modeless one returns 0 at once, and its refresh waits for
// done().
int EntryWindowBase::openWindow()
{
    if (config().modeless) {
        kz::datafiles::showBookWindow(*this, DialogMode::Modeless);
        return 0;
    }
    const int result = kz::datafiles::showBookWindow(*this, DialogMode::Modal);
    // "Beenden" refreshes the main window; any closing does after the book
    // changed.
    if (result == QDialog::Accepted || m_bookChanged)
        kz::datafiles::refreshMainWindow();
    return result;
}

void EntryWindowBase::showMediumInTitle()
{
    // The words in front take 28 characters, so the limit of 43 leaves 15 for the name of the
    // medium.
    setWindowTitle((QStringLiteral("Dateneingabe für Energieart ") + fileHelpers().ActiveMedium).left(43));
}

// Lists the books of the same family, not just of the active medium, so one window can move
// between related books. The last four characters of a file name decide its medium; files of
// unknown kind are left out.
void EntryWindowBase::fillBookBox()
{
    const auto &fh = fileHelpers();
    ComboBox1->clear();
    for (const QString &name : kz::datafiles::listBookFiles(fh.DataFolder)) {
        const auto *medium = kz::datafiles::mediumForExtension(name.right(4));
        if (medium && medium->family == config().family)
            ComboBox1->addItem(name);
    }
    ComboBox1->setCurrentText(fh.ActiveBookName + fh.ActiveBookExtension);
}

// Preset fields get the supplier's value, meter and derived fields are emptied, and the rest keep
// what they show. The closing recompute() then fills the derived fields from the new values.
void EntryWindowBase::presetFromSupplier()
{
    for (std::size_t i = 0; i < config().fields.size(); ++i) {
        const NumberField &f = config().fields[i];
        if (f.preset && f.supplier)
            Numbers[qsizetype(i)]->setValue((m_supplier.*f.supplier)());
        else if (f.meter || f.derived)
            Numbers[qsizetype(i)]->setText(QString());
    }
    Provider->setEditText(m_supplier.supplierName());
    recompute();
}

std::optional<BookRecord> EntryWindowBase::previousRecord() const
{
    const QString path = kz::datafiles::activeBookPath();
    const int count = countRecords(path);
    // The last stored record precedes the month being entered. The index starts at 0: with 12
    // records number 11 is loaded. An empty book has no preceding record.
    return count > 0 ? loadRecord(path, count - 1) : std::nullopt;
}

// Lists and proposal from the book just read, the unit of its medium.
void EntryWindowBase::takeBook(const kz::datafiles::BookReadResult &read)
{
    // The error is reported and the method goes on with whatever lists and proposal the result
    // holds.
    if (!read.error.isEmpty())
        kz::ui::error(read.error, {}, this);
    fillLists(read.lists);
    // An empty month or a year of 0 in the proposal means none, and the field stays as it is.
    if (const auto proposal = proposeMonth(read, kz::clock::today())) {
        if (!proposal->month.isEmpty())
            Edit2->setText(proposal->month);
        if (proposal->year > 0)
            RxSpinEdit1->setValue(proposal->year);
    }
    setMeterUnit(fileHelpers().ActiveMedium);
}

// Clears what belongs to the month just saved and keeps the rest, such as a provider that will
// hold for the next month too.
void EntryWindowBase::closingSteps()
{
    showMonthList();
    setInitialReadingOn(false);
    for (std::size_t i = 0; i < config().fields.size(); ++i) {
        const NumberField &f = config().fields[i];
        if ((f.meter && !f.keepAfterSave) || f.clearAfterSave)
            Numbers[qsizetype(i)]->setText(QString());
    }
    Memo1->clear();
    // The same data cannot be stored twice by a second click; a key, a pick or a changed number
    // enables the button again.
    Button1->setEnabled(false);
}

void EntryWindowBase::Button1Click()
{
    const EntrySave saved =
        saveEntry(config(), fieldTexts(), m_supplier, kz::clock::today(),
                  [this](const QString &question) { return kz::ui::confirmYesNoDefaultNo(question, {}, this); });
    // A refused, declined or failed save keeps everything the user typed.
    if (saved.declined)
        return;
    if (!saved.build.ok) {
        // An empty message is a refusal without words; the window just stays open.
        if (!saved.build.message.isEmpty())
            kz::ui::information(saved.build.message, {}, this);
        return;
    }
    if (!saved.insert.ok) {
        kz::ui::error(saved.insert.error, {}, this);
        return;
    }
    // From here on the book differs from what the main window shows, so even the close box must
    // lead to a refresh.
    m_bookChanged = true;
    if (const auto &status = recordWindowHooks().showStatus)
        status(saved.insert.statusText, saved.insert.statusInRed);
    // First the new month and lists, then the clearing. Derived values come after both, because
    // the record just saved is now the preceding one.
    takeBook(saved.reread);
    closingSteps();
    recompute();
    afterSave();
    // Each call takes the focus from the one before, so with several meter fields the last in the
    // table has it in the end. FormShow() works the same way.
    for (std::size_t i = 0; i < config().fields.size(); ++i)
        if (config().fields[i].meter)
            Numbers[qsizetype(i)]->setFocus(Qt::OtherFocusReason);
}

void EntryWindowBase::Button2Click()
{
    // Closes with Accepted, by which openWindow() refreshes the main window even if nothing was
    // saved.
    accept();
}

void EntryWindowBase::done(int result)
{
    // Accepting, rejecting and the close box all end here, which makes it the one place for the
    // refresh of a modeless window. Modal ones are refreshed in openWindow().
    QDialog::done(result);
    // A window beside the main window leaves it showing the book as it is now.
    if (config().modeless)
        kz::datafiles::refreshMainWindow();
}

void EntryWindowBase::Button3Click()
{
    kz::datafiles::showBookHelp(config().helpContext, this);
}

void EntryWindowBase::Button4Click()
{
    // Goes through the button, so the row is switched on and given the focus by the same code as a
    // real click.
    InitialButton->click();
}

void EntryWindowBase::Button5Click()
{
    openCaptionEditor();
}

void EntryWindowBase::Button6Click()
{
    if (const auto &open = recordWindowHooks().openDecimalPlaces) {
        open();
        // The places just stored reach the fields at once.
        applyDisplaySettings();
    }
}

// Renews m_supplier but not the fields, so prices already typed stay. New values arrive through
// the supplier buttons or presetFromSupplier().
void EntryWindowBase::Button7Click()
{
    if (const auto &open = recordWindowHooks().openSupplierData) {
        open(config().supplierFromDialog);
        kz::datafiles::ReadSupplierData(m_supplier);
    }
}

void EntryWindowBase::ComboBox1Click()
{
    const QString text = ComboBox1->currentText();
    // Four characters are no more than the extension, so there is no book name to switch to.
    if (text.size() <= 4)
        return;
    const kz::datafiles::BookFileName book = kz::datafiles::splitBookFileName(text);
    // Changes the active book for the whole program, which is why the main window needs a refresh
    // later even without a save.
    kz::datafiles::setActiveBook(book.name, book.extension);
    m_bookChanged = true;
    // Without the reset a book lacking supplier data would go on with the values of the one
    // before.
    m_supplier = kz::datafiles::SupplierDataRecord{};
    if (!kz::datafiles::ReadSupplierData(m_supplier))
        kz::ui::information(kNoSupplierDataMessage, {}, this);
    // Month, year, lists and units now follow the new book. The numbers already in the fields are
    // kept.
    takeBook(kz::datafiles::ReadBookAndFillPickLists());
    ComboBox1->setCurrentText(text);
    showMediumInTitle();
}

void EntryWindowBase::FormShow()
{
    for (std::size_t i = 0; i < config().fields.size(); ++i)
        if (config().fields[i].meter)
            Numbers[qsizetype(i)]->setFocus(Qt::OtherFocusReason);
}

void EntryWindowBase::ListBox1Click()
{
    RecordFormBase::ListBox1Click();
    Button1->setEnabled(true);
}

void EntryWindowBase::ListBox2Click()
{
    RecordFormBase::ListBox2Click();
    hideLists();
    Memo1->setFocus(Qt::OtherFocusReason);
    // The pick changes the note without a key press, so saving is allowed again here.
    Button1->setEnabled(true);
}

void EntryWindowBase::keyReleased()
{
    // The button is made late in the constructor, hence the test.
    if (Button1)
        Button1->setEnabled(true);
}

// This constructor and the three below add nothing to the base but their config table; differences
// between the media belong there.
Teing_strom::Teing_strom(QWidget *parent) : EntryWindowBase(teingStromConfig(), parent) {}

Teing_gas::Teing_gas(QWidget *parent) : EntryWindowBase(teingGasConfig(), parent) {}

Teing_wasser::Teing_wasser(QWidget *parent) : EntryWindowBase(teingWasserConfig(), parent) {}

Teing_pv::Teing_pv(QWidget *parent) : EntryWindowBase(teingPvConfig(), parent) {}

} // namespace kz::records
