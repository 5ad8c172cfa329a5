// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/windows/gas_conversion_window.h"

#include "datafiles/file_helpers.h"
#include "datafiles/gas_conversion.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/widgets/spin_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::datafiles {

namespace {

// Converts a range of months of one year in the gas book and reports the months left without a
// conversion factor. The range travels through the shared fileHelpers() fields, which must be
// filled before ConvertGasBook() runs, as that call takes no arguments. The months reported go
// into a list that stays hidden until the user asks for it with the fourth button, which a
// successful run switches on. The backup is a callback set from outside.
const QString kInstructions = QStringLiteral(
    "Gaspreise werden in dieser Version je kWh geführt. Bücher, die noch mit Preisen je m³ erfasst wurden, "
    "können hier umgestellt werden.\n\n"
    "Den Umrechnungsfaktor (m³ in kWh) finden Sie auf Ihrer Gasrechnung.\n\n"
    "Bitte sichern Sie vor der Konvertierung Ihre Daten (\"Datensicherung\").\n\n"
    "Speichern Sie vor jedem Konvertierungslauf in den Lieferantendaten den Preis je kWh, den Abschlag, "
    "den Grundpreis und den Umrechnungsfaktor des Zeitraums; diese Werte werden in die Monate des "
    "gewählten Zeitraums übernommen.\n\n"
    "Haben sich die Preise im Laufe der Zeit geändert, wiederholen Sie die Konvertierung für jeden "
    "Preiszeitraum mit den jeweils gültigen Lieferantendaten.");

// Builds a number field owned by its parent. The limits are set before the value, so the value is
// set within its final range. The width follows the upper limit: 12 for a month gives 56 pixels,
// 2100 for a year gives 80.
kz::widgets::TRxSpinEdit *spinField(QWidget *parent, const char *name, int min, int max, int value)
{
    auto *field = new kz::widgets::TRxSpinEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMinValue(min);
    field->setMaxValue(max);
    field->setValue(value);
    field->setMinimumWidth(max > 12 ? 80 : 56);
    return field;
}

} // namespace

TForm10::TForm10(QWidget *parent) : BookDialog(parent, 50)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Konvertieren der Gasdaten"));
    namePanels("Panel1", "Panel2");
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(10, 8, 10, 8);
    Memo1 = new QPlainTextEdit(kInstructions, m_body);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    column->addWidget(Memo1, 1);

    Label1 = new QLabel(QStringLiteral("Zeitraum der Konvertierung einstellen."), m_body);
    Label1->setObjectName(QStringLiteral("Label1"));
    column->addWidget(Label1);
    auto *range = new QHBoxLayout;
    RxSpinEdit1 = spinField(m_body, "RxSpinEdit1", 1, 12, 1);
    RxSpinEdit2 = spinField(m_body, "RxSpinEdit2", 1, 12, 12);
    // The year starts at the current one, so with the month defaults 1 and 12 an untouched form
    // covers the whole current year.
    RxSpinEdit3 = spinField(m_body, "RxSpinEdit3", 1900, 2100, kz::clock::today().year());
    // The order of the pairs is the order on screen, from left to right, each caption directly
    // before its field.
    const std::pair<QString, QWidget *> fields[] = {{QStringLiteral("Monat von"), RxSpinEdit1},
                                                    {QStringLiteral("bis"), RxSpinEdit2},
                                                    {QStringLiteral("Jahr"), RxSpinEdit3}};
    for (const auto &[caption, field] : fields) {
        range->addWidget(new QLabel(caption, m_body));
        range->addWidget(field);
    }
    range->addStretch(1);
    column->addLayout(range);
    ListBox1 = new QListWidget(m_body);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Hidden here and shown only by Button4Click, so the text above has the room until then.
    ListBox1->setVisible(false);
    ListBox1->setMaximumHeight(140);
    column->addWidget(ListBox1);

    Button1 = addButton("Button1", QStringLiteral("Zurück"));
    Button2 = addButton("Button2", QStringLiteral("Datensicherung"));
    Button3 = addButton("Button3", QStringLiteral("Konvertieren"));
    Button4 = addButton("Button4", QStringLiteral("Noch nicht konvertierter Zeitraum"));
    // There is nothing to list before a conversion has succeeded; Button3Click switches the button
    // on.
    Button4->setEnabled(false);
    connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm10::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm10::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm10::Button4Click);
    resize(560, 480);
}

void TForm10::Button1Click()
{
    // Closing a dialog only hides it, so the list is hidden as well, in case the same window is
    // shown again.
    ListBox1->setVisible(false);
    accept();
}

void TForm10::Button2Click()
{
    // Calling an empty std::function throws, so without a callback the button does nothing.
    if (backup)
        backup();
}

void TForm10::Button3Click()
{
    auto &s = fileHelpers();
    s.ConvertFromMonth = RxSpinEdit1->AsInteger();
    s.ConvertToMonth = RxSpinEdit2->AsInteger();
    s.ConvertYear = RxSpinEdit3->AsInteger();
    // Emptied before the run, so that a failed run leaves no months of an earlier one and a
    // successful run does not append to them.
    ListBox1->clear();
    const GasConversionResult result = ConvertGasBook();
    // On failure the window stays open with the chosen range, and Button4 keeps the state it had.
    if (!result) {
        kz::ui::error(result.error, {}, this);
        return;
    }
    Button4->setEnabled(true);
    // Filling the list does not show it; if Button4 has already made it visible, the new months
    // appear at once.
    ListBox1->addItems(result.withoutFactor);
    kz::ui::information(kGasConvertedStatus, {}, this);
}

void TForm10::Button4Click()
{
    ListBox1->setVisible(true);
}

} // namespace kz::datafiles
