// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/windows/stock_windows.h"

#include "datafiles/file_helpers.h"
#include "datafiles/supplier_data.h"
#include "datafiles/windows/book_window_parts.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/record_file.h"
#include "platform/widgets/currency_edit.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kz::records {

using kz::widgets::TCurrencyEdit;

namespace {

// An empty field (no text or 0) counts as no value.
std::optional<double> valueOf(const TCurrencyEdit *field)
{
    // The comparison with 0 is exact, so a typed 0 and an empty field look alike to the stock
    // calculations, while a negative number is passed on as a value.
    const double v = field->Value();
    return v == 0 ? std::nullopt : std::optional<double>(v);
}

// The button gets a fixed place in its parent, outside any layout. Without auto-default, Enter in
// a dialog field does not press it, and without focus it leaves the keyboard in the field being
// edited.
QPushButton *smallButton(QWidget *parent, const char *name, const QString &caption, const QRect &at)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// "Tagesdatum" and "Löschen" beside the purchase date.
void dateButtons(RecordFormBase &w, QPushButton *&today, QPushButton *&clear)
{
    // When there is no first text field, both references keep the nullptr they have from the
    // class.
    QLineEdit *date = w.TextEdits.value(0);
    if (!date)
        return;
    // The width is fixed before the geometry is read, because both buttons are placed from the
    // date's right edge. With the date at x = 100, right() is 189, so "Tagesdatum" covers 195 to
    // 274 and "Löschen" starts at 279.
    date->setFixedWidth(90);
    const QRect at = date->geometry();
    today = smallButton(w.GroupBox2, "TodayButton", QStringLiteral("Tagesdatum"),
                        QRect(at.right() + 6, at.top(), 80, at.height()));
    clear = smallButton(w.GroupBox2, "ClearDateButton", QStringLiteral("Löschen"),
                        QRect(at.right() + 90, at.top(), 60, at.height()));
    // The day is read at the click, so a window left open past midnight still enters the current
    // date. The window as context ends the connection with it.
    QObject::connect(today, &QPushButton::clicked, &w,
                     [date] { date->setText(kz::de::formatDate(kz::clock::today())); });
    QObject::connect(clear, &QPushButton::clicked, &w, [date] { date->clear(); });
}

QPushButton *acceptButton(RecordFormBase &w, const char *name)
{
    // The place comes from the purchase field's geometry, so the base constructor must have built
    // that field first.
    TCurrencyEdit *purchase = w.numberField("CurrencyEdit2");
    const QRect at = purchase->geometry();
    return smallButton(w.GroupBox2, name, QStringLiteral("Übernehmen"),
                       QRect(at.right() + 50, at.top(), 90, at.height()));
}

} // namespace

// ---- Teing_P_H --------------------------------------------------------------

Teing_P_H::Teing_P_H(QWidget *parent) : EntryWindowBase(teingPHConfig(), parent)
{
    // The fields come from the base class, which builds them from the configuration; every lookup
    // by name below relies on that.
    Button6 = acceptButton(*this, "Button6");
    Button6->setEnabled(false);
    dateButtons(*this, TodayButton, ClearDateButton);
    connect(Button6, &QPushButton::clicked, this, &Teing_P_H::Button6Click);

    TCurrencyEdit *amount = numberField("CurrencyEdit3");
    TCurrencyEdit *purchase = numberField("CurrencyEdit2");
    // The flag keeps a change raised while showStock writes its result from starting another
    // calculation.
    connect(amount, &TCurrencyEdit::Change, this, [this, amount] {
        if (!m_settingStock)
            showStock(m_stock.amountChanged(valueOf(amount)));
    });
    // Typing a purchase only enables the button; the stock takes it in when the button is clicked.
    // Emptying the field or typing 0 disables it again.
    connect(purchase, &TCurrencyEdit::Change, this,
            [this, purchase] { Button6->setEnabled(valueOf(purchase).has_value()); });
    // A new opening stock is calculated together with the amount already typed, so the two can be
    // entered in either order.
    connect(InitialEdit, &QLineEdit::textChanged, this, [this, amount] {
        if (!m_settingStock)
            showStock(m_stock.openingChanged(openingStock(), valueOf(amount)));
    });
    // The filter sees clicks and single keys, which a Change signal does not tell apart.
    amount->installEventFilter(this);
    purchase->installEventFilter(this);
}

// The results of the stock calculations reach "CurrencyEdit5" through here, with the flag raised
// just for the duration of the write.
void Teing_P_H::showStock(double value)
{
    m_settingStock = true;
    numberField("CurrencyEdit5")->setValue(value);
    m_settingStock = false;
}

// The initial stock above 0 typed into "Lagerbestand", as the calculations
// count it; recorded by meter, that field holds the start reading instead.
std::optional<double> Teing_P_H::openingStock() const
{
    if (!InitialEdit->isEnabled() || kz::datafiles::fileHelpers().Options.phRecordingMode() == 1)
        return std::nullopt;
    // Text that cannot be converted, 0 and negative numbers all count as no opening stock.
    const auto typed = convertInitialReading(InitialEdit->text());
    if (!typed || *typed <= 0)
        return std::nullopt;
    return double(*typed);
}

// The stock base is the stock of the book's last record.
void Teing_P_H::startStock()
{
    // A book without a previous record starts from 0. The base has to be set before amountChanged,
    // which then counts an amount already standing in the field.
    const auto last = previousRecord();
    m_stock.start(last ? last->currentStock() : 0.0);
    showStock(m_stock.amountChanged(valueOf(numberField("CurrencyEdit3"))));
}

void Teing_P_H::afterPrepare()
{
    setWindowTitle(QStringLiteral("Dateneingabe für ") + kz::datafiles::fileHelpers().ActiveMedium);
    if (QLineEdit *date = TextEdits.value(0))
        date->setText(kz::de::formatDate(kz::clock::today()));
    Button6->setEnabled(false);
    startStock();
}

// Unlike afterPrepare, this leaves the date empty. The base is read from the book again, so the
// next entry builds on its last record.
void Teing_P_H::afterSave()
{
    if (QLineEdit *date = TextEdits.value(0))
        date->clear();
    Button6->setEnabled(false);
    startStock();
}

void Teing_P_H::Button6Click()
{
    // The stock as shown, the purchase and the amount are handed over in this order, each as no
    // value if empty or 0.
    showStock(m_stock.acceptPurchase(valueOf(numberField("CurrencyEdit5")), valueOf(numberField("CurrencyEdit2")),
                                     valueOf(numberField("CurrencyEdit3"))));
    // Disabled so that a second click cannot add the same purchase again; the next change of the
    // purchase field enables it.
    Button6->setEnabled(false);
}

bool Teing_P_H::eventFilter(QObject *watched, QEvent *event)
{
    TCurrencyEdit *amount = numberField("CurrencyEdit3");
    TCurrencyEdit *purchase = numberField("CurrencyEdit2");
    // An event belongs to a field if the watched object is the field itself or a direct child of
    // it.
    const auto within = [watched](QWidget *w) { return watched == w || watched->parent() == w; };
    if (event->type() == QEvent::MouseButtonPress && within(amount))
        showStock(m_stock.amountClicked(valueOf(amount)));
    // On release the field has already handled the key press, so its value includes the character
    // just typed.
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (within(amount) && key == Qt::Key_Backspace) {
            // Backspace empties the whole field, not one character. The erased case is calculated
            // after the text is cleared, so its result is the one left showing.
            amount->setText(QString());
            showStock(m_stock.amountErased(valueOf(purchase)));
        } else if (within(purchase) && key == Qt::Key_Backspace) {
            purchase->setText(QString());
            // The cost goes with the purchase it was calculated from.
            numberField("CurrencyEdit4")->setText(QString());
            showStock(m_stock.purchaseErased(valueOf(amount)));
        } else if (within(purchase)) {
            // Any other key in the purchase field prices the purchase again. If no cost comes out,
            // the cost field keeps its content.
            const double price = numberField("CurrencyEdit1")->Value();
            if (const auto cost = purchaseCost(purchase->Value(), price))
                numberField("CurrencyEdit4")->setValue(*cost);
        }
    }
    // The base class decides whether the event is consumed; the work above does not stop it.
    return EntryWindowBase::eventFilter(watched, event);
}

void Teing_P_H::followActiveBook()
{
    // A hidden window stays as it is, and so does one already prepared for this book, which keeps
    // what has been typed.
    if (!isVisible() || kz::datafiles::activeBookPath() == preparedBook())
        return;
    const auto *medium = kz::datafiles::mediumForExtension(kz::datafiles::fileHelpers().ActiveBookExtension);
    // An extension that belongs to no medium closes the window just as a book of another family
    // does.
    if (!medium || medium->family != MediumFamily::OilPellet) {
        close();
        return;
    }
    kz::datafiles::SupplierDataRecord supplier;
    kz::datafiles::ReadSupplierData(supplier);
    // If the book cannot be prepared, the window closes instead of staying open with the previous
    // book's fields.
    if (!prepare(supplier))
        close();
}

// ---- Taend_p_h --------------------------------------------------------------

Taend_p_h::Taend_p_h(QWidget *parent) : ChangeWindowBase(taendPHConfig(), parent)
{
    Button10 = acceptButton(*this, "Button10");
    Button10->setEnabled(false);
    dateButtons(*this, TodayButton, ClearDateButton);
    connect(Button10, &QPushButton::clicked, this, &Taend_p_h::Button10Click);
    // Here any change enables the button, even emptying the field; the entry window asks for a
    // value first.
    connect(numberField("CurrencyEdit2"), &TCurrencyEdit::Change, this, [this] { Button10->setEnabled(true); });
}

// With a stock of 1000 and a purchase of 500, the click prices the 500 at the price in
// "CurrencyEdit1" and shows a stock of 1500.
void Taend_p_h::Button10Click()
{
    if (const auto stock = valueOf(numberField("CurrencyEdit5")))
        m_stockValue = *stock;
    if (const auto purchase = valueOf(numberField("CurrencyEdit2")))
        m_acceptedPurchase = *purchase;
    if (m_acceptedPurchase > 0) {
        if (const auto cost = purchaseCost(m_acceptedPurchase, numberField("CurrencyEdit1")->Value()))
            numberField("CurrencyEdit4")->setValue(*cost);
        m_stockValue += m_acceptedPurchase;
    }
    numberField("CurrencyEdit5")->setValue(m_stockValue);
    // The stock field now includes the purchase, so another click would add it twice; the button
    // waits for the next change of the purchase.
    Button10->setEnabled(false);
}

} // namespace kz::records
