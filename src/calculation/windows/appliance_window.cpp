// SPDX-License-Identifier: GPL-3.0-or-later
// The appliance energy calculator window.
#include "calculation/windows/appliance_window.h"

#include "datafiles/medium_table.h"

#include "calculation/book_context.h"
#include "calculation/windows/result_window.h"
#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "platform/dialogs.h"
#include "platform/german_format.h"
#include "platform/main_window_link.h"
#include "platform/widgets/currency_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::calculation {

namespace {

constexpr int kHelpContext = 1450;
const QString kDeleteQuestion = QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ??");

// Makes an input field owned by its parent widget. The number of decimal places is chosen per
// field: 2 for the power, 0 for the daily operation and 4 for the unit price.
kz::widgets::TCurrencyEdit *numberField(QWidget *parent, const char *name, int places)
{
    auto *field = new kz::widgets::TCurrencyEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setDecimalPlaces(places);
    field->setZeroEmpty(false);
    return field;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// An empty text means "leave as it is", so a widget keeps what an earlier category or the
// constructor gave it. The casts pick the setter: text for labels and line edits, title for group
// boxes. Any other widget is passed over silently.
void setIfGiven(QWidget *widget, const QString &text)
{
    if (text.isEmpty())
        return;
    if (auto *l = qobject_cast<QLabel *>(widget))
        l->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(widget))
        g->setTitle(text);
    else if (auto *e = qobject_cast<QLineEdit *>(widget))
        e->setText(text);
}

} // namespace

// Builds all widgets first, connects them next and computes last. The order matters because
// berechnen writes to the result fields, GroupBox2 and Label5, which must exist before a signal or
// resetNumbers can reach it.
TEnerg_rech::TEnerg_rech(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Energ_rech"));
    setWindowTitle(QStringLiteral("Energieverbrauchsrechner"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *fields = new QWidget(this);
    auto *grid = new QGridLayout(fields);
    ComboBox1 = new QComboBox(fields);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems(applianceCategories());
    Edit10 = new QLineEdit(fields);
    Edit10->setObjectName(QStringLiteral("Edit10"));
    // The same length as the cut in Button1Click, so a name typed here is saved in full.
    Edit10->setMaxLength(30);
    CurrencyEdit1 = numberField(fields, "CurrencyEdit1", 2);
    CurrencyEdit2 = numberField(fields, "CurrencyEdit2", 0);
    CurrencyEdit3 = numberField(fields, "CurrencyEdit3", 4);
    Label2 = label(fields, "Label2", QStringLiteral("Verbraucher"));
    Label3 = label(fields, "Label3", QStringLiteral("Leistung"));
    Label5 = label(fields, "Label5", QStringLiteral("Kosten"));
    // This text stays until applyLabels brings a non-empty one for the label; the same holds for
    // Label11 below.
    Label8 = label(fields, "Label8", QStringLiteral("L8"));
    Label9 = label(fields, "Label9", QString());
    grid->addWidget(label(fields, "Label1", QStringLiteral("Energieart")), 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit10, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(CurrencyEdit1, 2, 1);
    grid->addWidget(Label8, 2, 2);
    grid->addWidget(label(fields, "Label4", QStringLiteral("Tägl. Betrieb")), 3, 0);
    grid->addWidget(CurrencyEdit2, 3, 1);
    grid->addWidget(Label9, 3, 2);
    grid->addWidget(Label5, 4, 0);
    grid->addWidget(CurrencyEdit3, 4, 1);
    grid->addWidget(label(fields, "Label10", QStringLiteral("€")), 4, 2);

    GroupBox2 = new QGroupBox(QStringLiteral("Ergebnis"), fields);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *results = new QGridLayout(GroupBox2);
    // The results are plain read-only line edits and not number fields, because berechnen receives
    // consumption and cost as finished texts.
    const auto resultField = [this](const char *name) {
        auto *field = new QLineEdit(GroupBox2);
        field->setObjectName(QLatin1String(name));
        field->setReadOnly(true);
        field->setAlignment(Qt::AlignRight);
        return field;
    };
    CurrencyEdit4 = resultField("CurrencyEdit4");
    CurrencyEdit5 = resultField("CurrencyEdit5");
    Label6 = label(GroupBox2, "Label6", QStringLiteral("Verbrauch jährlich"));
    Label7 = label(GroupBox2, "Label7", QStringLiteral("Kosten jährlich"));
    Label11 = label(GroupBox2, "Label11", QStringLiteral("L11"));
    results->addWidget(Label6, 0, 0);
    results->addWidget(CurrencyEdit4, 0, 1);
    results->addWidget(Label11, 0, 2);
    results->addWidget(Label7, 1, 0);
    results->addWidget(CurrencyEdit5, 1, 1);
    results->addWidget(label(GroupBox2, "Label12", QStringLiteral("€")), 1, 2);
    grid->addWidget(GroupBox2, 5, 0, 1, 3);

    auto *choice = new QGroupBox(QStringLiteral("Auswahl Verbraucher"), this);
    choice->setObjectName(QStringLiteral("GroupBox1"));
    auto *choiceLayout = new QVBoxLayout(choice);
    ListBox1 = new QListWidget(choice);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Button4 = new QPushButton(QStringLiteral("Verbraucher löschen"), choice);
    Button4->setObjectName(QStringLiteral("Button4"));
    choiceLayout->addWidget(ListBox1);
    choiceLayout->addWidget(Button4);

    auto *top = new QHBoxLayout;
    top->addWidget(fields, 1);
    top->addWidget(choice);
    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an input
        // field could then press one. Switching this off for the three buttons of the bottom row
        // keeps Enter from saving or closing.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch();
    Button1 = button("Button1", QStringLiteral("Speichern "));
    Button2 = button("Button2", QStringLiteral("Beenden"));
    Button3 = button("Button3", QStringLiteral("Hilfe"));
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // A category picked from the list, or typed and left: not every keystroke,
    // since the change moves the focus to the power field.
    connect(ComboBox1, &QComboBox::activated, this, &TEnerg_rech::ComboBox1Change);
    // editingFinished also comes when the field merely loses the focus. The comparison with
    // m_category lets only a real change through; otherwise tabbing past an unchanged category
    // would zero the numbers and move the focus.
    connect(ComboBox1->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (ComboBox1->currentText() != m_category)
            ComboBox1Change();
    });
    connect(ListBox1, &QListWidget::itemClicked, this, &TEnerg_rech::ListBox1Click);
    // Each change in one of the three inputs recomputes the results at once, so there is no button
    // for calculating.
    for (kz::widgets::TCurrencyEdit *field : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3})
        connect(field, &kz::widgets::TCurrencyEdit::Change, this, &TEnerg_rech::berechnen);
    connect(Button1, &QPushButton::clicked, this, &TEnerg_rech::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TEnerg_rech::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TEnerg_rech::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TEnerg_rech::Button4Click);
    // Deleting needs a chosen appliance, so the button stays off until ListBox1Click enables it.
    Button4->setEnabled(false);
    resetNumbers();
}

// Only stores the values and changes nothing on the screen. The unit price reaches its field in
// ComboBox1Change, whereas berechnen also reads the heating unit and the currency text directly
// when the category is heating.
void TEnerg_rech::setMasterData(std::int32_t heatingUnit, double unitPrice, const QString &currencyText)
{
    m_heatingUnit = heatingUnit;
    m_unitPrice = unitPrice;
    m_currencyText = currencyText;
}

// Power and daily operation go back to zero, but the unit price stays, so the next appliance
// starts with the same price. The explicit call brings the results in line whether or not the
// fields report the change.
void TEnerg_rech::resetNumbers()
{
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    berechnen();
}

// Spreads the texts of a category over the widgets. The name goes into the input field Edit10 and
// replaces what was typed there, unless it is empty.
void TEnerg_rech::applyLabels(const CategoryLabels &l)
{
    setIfGiven(GroupBox2, l.resultGroup);
    setIfGiven(Edit10, l.name);
    // The pairs hold pointers into the labels passed in, which is fine because they are used up
    // before the method returns.
    const std::pair<QLabel *, const QString *> labels[] = {
        {Label2, &l.label2}, {Label3, &l.label3}, {Label5, &l.label5}, {Label6, &l.label6},
        {Label7, &l.label7}, {Label8, &l.label8}, {Label9, &l.label9}, {Label11, &l.label11}};
    for (const auto &[widget, text] : labels)
        setIfGiven(widget, *text);
}

// Switches the whole form to the category in the combo box: labels, price, numbers and list. It
// runs after a pick, after typing and leaving, and when the calculator is opened.
void TEnerg_rech::ComboBox1Change()
{
    const QString category = ComboBox1->currentText();
    // This must be set before the focus moves. setFocus makes the combo box lose the focus, which
    // emits editingFinished while this method is still running; the handler then finds the
    // category unchanged and does nothing. Set later, it would start a second change from within
    // the first.
    m_category = category;
    ListBox1->clear();
    CurrencyEdit1->setFocus();
    Button4->setEnabled(false);
    // The labels come before resetNumbers, because the calculation at its end may replace two of
    // them again: the title of GroupBox2 and, for heating, Label5.
    applyLabels(categoryLabels(category, m_heatingUnit, m_currencyText));
    CurrencyEdit3->setValue(m_unitPrice);
    resetNumbers();
    listAppliances();
}

// The list is emptied first because addItems appends; after a save the names would otherwise stand
// there twice. The chosen item is lost with it.
void TEnerg_rech::listAppliances()
{
    ListBox1->clear();
    ListBox1->addItems(datafiles::ReadApplianceList(ComboBox1->currentText()));
}

// Feeds the three inputs to the calculation for the category and shows the texts it returns. It
// can be called at any time, as it only reads the inputs and writes results and labels.
void TEnerg_rech::berechnen()
{
    const QString category = ComboBox1->currentText();
    // The namespace is spelled out because the plain name would find this method and not the free
    // function.
    const std::optional<ApplianceResult> result =
        kz::calculation::berechnen(category, CurrencyEdit1->Value(), CurrencyEdit2->Value(), CurrencyEdit3->Value());
    // Without a result everything stays as it was, including the figures of the last successful
    // calculation and the labels.
    if (!result)
        return;
    CurrencyEdit4->setText(result->consumption);
    CurrencyEdit5->setText(result->cost);
    // For photovoltaics the title that applyLabels may have set is kept; every other category gets
    // the general one.
    if (!kz::datafiles::isMedium(category, kz::datafiles::Medium::Photovoltaics))
        GroupBox2->setTitle(QStringLiteral("Ergebnis "));
    // The unit of the heating price depends on the book's heating unit, so the label is put
    // together from the category's label8. If that were "kWh", the label would read "Kosten per
    // kWh".
    if (kz::datafiles::isMedium(category, kz::datafiles::Medium::Heating)) {
        const QString unit = categoryLabels(category, m_heatingUnit, m_currencyText).label8;
        Label5->setText(QStringLiteral("Kosten per ") + unit);
    }
}

// Takes the clicked appliance over into the input fields. The name is set and deletion allowed
// even if no record can be loaded; the numbers then stay as they are.
void TEnerg_rech::ListBox1Click()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    Edit10->setText(item->text());
    Button4->setEnabled(true);
    // A record is looked up by name and category together, so the combo box must still show the
    // category the list was read for.
    if (const auto appliance = loadAppliance(item->text(), ComboBox1->currentText())) {
        CurrencyEdit1->setValue(appliance->power());
        CurrencyEdit2->setValue(appliance->dailyOperation());
        CurrencyEdit3->setValue(appliance->unitPrice());
    }
    // Calculates once more after all fields are set, so the results belong to the complete record
    // and not to a half-filled form.
    berechnen();
}

// Saves the form as a record of the current category. Name and category are cut to 30 characters;
// the combo box itself sets no such limit.
void TEnerg_rech::Button1Click()
{
    datafiles::ApplianceRecord appliance;
    appliance.setName(Edit10->text().left(30));
    appliance.setMedium(ComboBox1->currentText().left(30));
    appliance.setPower(CurrencyEdit1->Value());
    appliance.setDailyOperation(CurrencyEdit2->Value());
    appliance.setUnitPrice(CurrencyEdit3->Value());
    // On a failed write the method leaves before the list is read again and the numbers are
    // zeroed, so the user's input survives and can be saved again.
    if (const kz::recordfile::WriteResult written = saveAppliance(appliance); !written) {
        kz::ui::error(written.error, {}, this);
        return;
    }
    listAppliances();
    resetNumbers();
}

// Deletes the current item after a question. Whether the answer is yes or no, or the write fails,
// the end is the same: the button goes off, the list is read again and the numbers are zeroed.
void TEnerg_rech::Button4Click()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    // The name is copied before the question is asked, so the deletion does not depend on the list
    // item any more.
    const QString name = item->text();
    if (kz::ui::confirmYesNo(kDeleteQuestion, {}, this)) {
        if (const kz::recordfile::WriteResult written = deleteAppliance(name, ComboBox1->currentText()); !written)
            kz::ui::error(written.error, {}, this);
    }
    Button4->setEnabled(false);
    listAppliances();
    resetNumbers();
}

void TEnerg_rech::Button2Click()
{
    close();
}

void TEnerg_rech::Button3Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

TEnerg_rech &applianceWindow()
{
    return runWindow<TEnerg_rech>();
}

QObject *createTEnerg_rech(QWidget *owner)
{
    return createRunWindow<TEnerg_rech>(owner);
}

void releaseApplianceWindow()
{
    releaseRunWindow<TEnerg_rech>();
}

// Prepares the window for the active book and then shows it. The same window serves the whole run,
// so master data and category are set anew at each opening.
void openApplianceCalculator(const QString &currencyText)
{
    TEnerg_rech &window = applianceWindow();
    const datafiles::SupplierDataRecord supplier = readActiveSupplierData();
    // Has to come before ComboBox1Change, which takes the price and the labels from these values.
    window.setMasterData(supplier.heatingUnit(), supplier.unitPrice(), currencyText);
    const QString medium = datafiles::fileHelpers().ActiveMedium;
    // Setting the text from code emits neither activated nor editingFinished, so the category
    // change has to be called by hand below.
    window.ComboBox1->setEditText(medium);
    // The category change of the showing: fields, labels, price and list.
    window.ComboBox1Change();
    // With a main window, the dialog is shown through it; otherwise it runs as a modal dialog of
    // its own.
    if (MainWindowLink *main = kz::mainWindow())
        main->showDialog(window, DialogMode::Modal);
    else
        kz::ui::execModal(window);
}

} // namespace kz::calculation
