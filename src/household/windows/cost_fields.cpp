// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/cost_fields.h"

#include "grid/windows/widget_colour.h"
#include "household/household_state.h"
#include "household/windows/household_hooks.h"
#include "household/windows/window_parts.h"
#include "platform/widgets/currency_edit.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/text_guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kz::household {

namespace {

// Holds the input fields of one cost entry and, beside them, five pick lists of which one is shown
// at a time. fields() and setFields() carry a record out of and into the widgets. A click in a
// list fills its text field and may move on to the next one, while Enter and the arrow keys walk
// through m_order by way of the event filter. MemoEditing in the shared household state decides
// whether Enter moves on or belongs to the note. The variant changes some captions and key moves.
constexpr int kTextLimit = 40;
constexpr int kNoteLimit = 250;
const char *const kDefaultCaptions[] = {"Rubrik",      "Bezeichnung", "Zahlung an", "Sonstiges 1",
                                        "Sonstiges 2", "Betrag",      "Datum",      "Bemerkung"};

// The note field keeps CR LF line ends in the file, plain line breaks on screen.
QString noteForScreen(const QString &stored)
{
    QString text = stored;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Reduces everything to plain line breaks first. Without that step a "\r\n" already in the text
// would become "\r\r\n".
QString noteForFile(const QString &shown)
{
    QString text = shown;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

// The numbering made here is used throughout: labels 0 to 4 belong to the text fields with the
// same index, 5 to the amount, 6 to the date and 7 to the note. Object names and list numbers
// count from 1.
CostFieldsPanel::CostFieldsPanel(Variant variant, QWidget *parent) : QWidget(parent), m_variant(variant)
{
    m_captions.setDefaults();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    GroupBox2 = new QGroupBox(QStringLiteral("Dateneingabe"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setFixedWidth(360);
    auto *grid = new QGridLayout(GroupBox2);
    RadioButton2 = new QRadioButton(QStringLiteral("Jährlich"), GroupBox2);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1 = new QRadioButton(QStringLiteral("Monatlich"), GroupBox2);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setChecked(true);
    auto *periods = new QHBoxLayout;
    periods->addWidget(RadioButton2);
    periods->addWidget(RadioButton1);
    grid->addLayout(periods, 0, 0, 1, 3);
    for (int i = 0; i < 8; ++i) {
        Labels[i] = new QLabel(QString::fromUtf8(kDefaultCaptions[i]), GroupBox2);
        Labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
    for (int i = 0; i < 5; ++i) {
        Edits[i] = new QLineEdit(GroupBox2);
        Edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        kz::widgets::TextFieldGuard::install(Edits[i])->setTypingLimit(kTextLimit);
        grid->addWidget(Labels[i], 1 + i, 0);
        grid->addWidget(Edits[i], 1 + i, 1, 1, 2);
    }
    CurrencyEdit1 = new kz::widgets::TCurrencyEdit(GroupBox2);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    CurrencyEdit1->setZeroEmpty(false);
    Label9 = new QLabel(QStringLiteral("€"), GroupBox2);
    Label9->setObjectName(QStringLiteral("Label9"));
    grid->addWidget(Labels[5], 6, 0);
    grid->addWidget(CurrencyEdit1, 6, 1);
    grid->addWidget(Label9, 6, 2);
    RzDateTimeEdit1 = new kz::widgets::TRzDateTimeEdit(GroupBox2);
    RzDateTimeEdit1->setObjectName(QStringLiteral("RzDateTimeEdit1"));
    grid->addWidget(Labels[6], 7, 0);
    grid->addWidget(RzDateTimeEdit1, 7, 1, 1, 2);
    Memo1 = new QPlainTextEdit(GroupBox2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedHeight(70);
    kz::widgets::TextFieldGuard::install(Memo1)->setTypingLimit(kNoteLimit);
    grid->addWidget(Labels[7], 8, 0, 1, 3);
    grid->addWidget(Memo1, 9, 0, 1, 3);
    m_footer = new QVBoxLayout;
    grid->addLayout(m_footer, 10, 0, 1, 3);
    layout->addWidget(GroupBox2);

    GroupBox1 = new QGroupBox(QStringLiteral("Rubrik"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *lists = new QVBoxLayout(GroupBox1);
    for (int i = 0; i < 5; ++i) {
        ListBoxes[i] = new QListWidget(GroupBox1);
        ListBoxes[i]->setObjectName(QStringLiteral("ListBox%1").arg(i + 1));
        lists->addWidget(ListBoxes[i]);
        // One fill for each list in the same order; addPickLists walks through both in step.
        m_fills.emplace_back(ListBoxes[i]);
        connect(ListBoxes[i], &QListWidget::itemClicked, this,
                [this, i](QListWidgetItem *item) { listClicked(i + 1, item); });
    }
    layout->addWidget(GroupBox1, 1);
    showList(1);

    // The date field is missing here because setFocusOrder installs its filter.
    for (QWidget *w : {static_cast<QWidget *>(CurrencyEdit1), static_cast<QWidget *>(Memo1)})
        w->installEventFilter(this);
    for (QLineEdit *edit : Edits)
        edit->installEventFilter(this);
    // Comes last, since the order needs all the fields to exist. A caller can run it again with
    // widgets of its own.
    setFocusOrder({});
}

// Amount and date are handed over as text, just as the fields show them. Only the note is
// converted, to the line ends used in the file.
CostFields CostFieldsPanel::fields() const
{
    CostFields f;
    f.monthly = RadioButton1->isChecked();
    f.category = Edits[0]->text();
    f.description = Edits[1]->text();
    f.payee = Edits[2]->text();
    f.other1 = Edits[3]->text();
    f.other2 = Edits[4]->text();
    f.amountText = CurrencyEdit1->Text();
    f.date = RzDateTimeEdit1->Text();
    f.comment = noteForFile(Memo1->toPlainText());
    return f;
}

// The counterpart of fields(). The radio buttons exclude each other, so the wanted one is set to
// true; setting the other to false would not select its partner.
void CostFieldsPanel::setFields(const CostFields &f)
{
    // Another period text than the two leaves the buttons as they were.
    if (f.monthly)
        RadioButton1->setChecked(true);
    else
        RadioButton2->setChecked(true);
    Edits[0]->setText(f.category);
    Edits[1]->setText(f.description);
    Edits[2]->setText(f.payee);
    Edits[3]->setText(f.other1);
    Edits[4]->setText(f.other2);
    CurrencyEdit1->setText(f.amountText);
    RzDateTimeEdit1->setText(f.date);
    Memo1->setPlainText(noteForScreen(f.comment));
}

// Keeps a copy besides setting the labels, because a later click in a text field takes the list's
// heading from it.
void CostFieldsPanel::setCaptions(const kz::datafiles::GeneralCostCaptionRecord &captions)
{
    m_captions = captions;
    for (int i = 0; i < 8; ++i)
        Labels[i]->setText(captions.caption(i + 1));
}

QString CostFieldsPanel::caption(int n) const
{
    return m_captions.caption(n);
}

void CostFieldsPanel::applyLook(const kz::grid::WindowLook &look)
{
    kz::grid::WindowParts parts;
    for (QListWidget *list : ListBoxes)
        parts.lists << list;
    parts.panels = {GroupBox1, GroupBox2};
    kz::grid::applyWindowLook(look, parts);
    Label9->setText(look.currencyText.trimmed());
}

// n counts from 1 to 5. Each other number hides all the lists.
void CostFieldsPanel::showList(int n)
{
    for (int i = 0; i < 5; ++i)
        ListBoxes[i]->setVisible(i == n - 1);
}

void CostFieldsPanel::setListCaption(const QString &caption)
{
    GroupBox1->setTitle(caption);
}

// The sources stand in the order of the text fields. A change of order here would put, say, payees
// into the list of descriptions.
void CostFieldsPanel::addPickLists(const kz::datafiles::CostPickLists &lists)
{
    const QStringList *sources[] = {&lists.categories, &lists.descriptions, &lists.payees, &lists.other1,
                                    &lists.other2};
    auto fill = m_fills.begin();
    for (const QStringList *source : sources)
        (fill++)->add(*source);
}

// Period, amount and date keep their values.
void CostFieldsPanel::clearTexts()
{
    for (QLineEdit *edit : Edits)
        edit->clear();
    Memo1->clear();
}

// Sets one order for two uses: Qt's Tab key and step(), which serves Enter and the arrows. The
// widgets in more follow the note and get the filter too, so Enter works from them. Installing a
// filter twice on the same object is harmless, as Qt keeps only one entry.
void CostFieldsPanel::setFocusOrder(const QList<QWidget *> &more)
{
    m_order = {Edits[0], Edits[1], Edits[2], Edits[3], Edits[4], CurrencyEdit1, RzDateTimeEdit1, Memo1};
    m_order << more;
    for (int i = 0; i + 1 < m_order.size(); ++i)
        QWidget::setTabOrder(m_order[i], m_order[i + 1]);
    for (QWidget *w : more)
        w->installEventFilter(this);
    RzDateTimeEdit1->installEventFilter(this);
}

// n counts from 1, so Edits[n - 1] is the field of this list and Edits[n] the one after it. A
// click in list 1 fills Edits[0], shows list 2 and puts the focus in Edits[1]. Lists 3 and 4 show
// the next list but leave the focus alone, and list 5 only fills its field.
void CostFieldsPanel::listClicked(int n, QListWidgetItem *item)
{
    if (!item)
        return;
    Edits[n - 1]->setText(item->text());
    const bool entry = m_variant == Variant::Entry;
    switch (n) {
    case 1:
    case 2:
        showList(n + 1);
        if (entry)
            setListCaption(n == 1 ? QStringLiteral("Bezeichnung") : QStringLiteral("Zahlung an/von"));
        Edits[n]->setFocus();
        break;
    case 3:
    case 4:
        showList(n + 1);
        break;
    default:
        break;
    }
}

int CostFieldsPanel::editIndex(const QObject *watched) const
{
    for (int i = 0; i < 5; ++i)
        if (watched == Edits[i])
            return i;
    return -1;
}

// Moves the focus to the nearest visible and enabled widget in the given direction, going round at
// the ends. A widget outside the order does nothing.
void CostFieldsPanel::step(QWidget *from, int direction)
{
    const qsizetype at = m_order.indexOf(from);
    if (at < 0 || m_order.isEmpty())
        return;
    const qsizetype n = m_order.size();
    // The last round, k equal to n, comes back to the starting widget, so the search ends even if
    // no other one can take the focus.
    for (qsizetype k = 1; k <= n; ++k) {
        // In C++ the remainder of a negative number is negative, hence the added n. From position
        // 0 backwards with 8 widgets, -1 % 8 gives -1, plus 8 gives 7, the last one.
        QWidget *next = m_order[((at + direction * k) % n + n) % n];
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Works on release, when a key press has already moved the focus. The release after a Tab
// therefore arrives at the new field, and the loop at the end shows that field's list.
void CostFieldsPanel::keyReleased(QObject *watched, int key)
{
    auto &state = householdState();
    const int edit = editIndex(watched);
    // The note is left out because Enter in the field before it moves the focus on the press, and
    // the release then arrives here from the note. Clearing the flag would make the next Enter
    // leave the note.
    if (watched != Memo1)
        state.MemoEditing = 0;
    if (watched == CurrencyEdit1) {
        emit amountTouched();
        if (const auto &status = householdHooks().showStatus)
            status(QStringLiteral("Betrag eingeben, dann mit \"Speichern >>\" speichern."));
    }
    const bool up = key == Qt::Key_Up;
    const bool down = key == Qt::Key_Down;
    if (edit >= 0 && (up || down)) {
        step(Edits[edit], up ? -1 : 1);
        // Up shows the list of the field above, Down that of the field below.
        const int list = up ? edit : std::min(edit + 2, 5);
        if (list >= 1)
            showList(list);
    } else if (watched == CurrencyEdit1 && (up || down)) {
        step(CurrencyEdit1, up ? -1 : 1);
        if (up && m_variant == Variant::Change)
            showList(3);
    } else if (watched == Memo1 && up && m_variant == Variant::Entry) {
        step(Memo1, -1);
    }
    // The list of the text field that has the focus now.
    for (int i = 0; i < 5; ++i)
        if (Edits[i]->hasFocus())
            showList(i + 1);
}

// Sees the events of the watched fields before they do. Only an Enter that moves the focus is
// swallowed; all other events go on to the field.
bool CostFieldsPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto &state = householdState();
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // With the flag at 0 Enter acts like Tab, and returning true keeps it from also reaching
        // the field or a default button. While the note is edited the key passes through and
        // breaks the line.
        if (enter && state.MemoEditing == 0) {
            step(static_cast<QWidget *>(watched), 1);
            return true;
        }
        break;
    }
    case QEvent::KeyRelease:
        keyReleased(watched, static_cast<QKeyEvent *>(event)->key());
        break;
    case QEvent::MouseButtonPress:
        // A click chooses the field directly, so heading and list are set here without waiting for
        // a key release.
        if (const int edit = editIndex(watched); edit >= 0) {
            state.MemoEditing = 0;
            setListCaption(m_captions.caption(edit + 1));
            showList(edit + 1);
        } else if (watched == CurrencyEdit1) {
            state.MemoEditing = 0;
            emit amountTouched();
        }
        break;
    case QEvent::FocusIn:
        if (watched == Memo1) {
            // Entering the note starts a new line at the caret.
            state.MemoEditing = 1;
            Memo1->textCursor().insertText(QStringLiteral("\n"));
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kz::household
