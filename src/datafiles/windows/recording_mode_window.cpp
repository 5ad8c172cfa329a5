// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafiles/windows/recording_mode_window.h"

#include "platform/dialogs.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kz::datafiles {

namespace {
// Asks whether a book is recorded by consumption or by a meter and hands the answer to a hook.
// Neither option is marked at first, and the window does not close until one is: the button,
// Escape and the close box all run through Button1Click, which either asks for a choice or reports
// it and accepts.
constexpr int kClientWidth = 309;
constexpr int kClientHeight = 172;
} // namespace

TForm13::TForm13(QWidget *parent) : BookDialog(parent, 0)
{
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("Efassen nach Zähler oder Verbrauch."));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(2);
    const QList<QLabel *> lines = addLabels(column,
                                            {QStringLiteral("Sie müssen entscheiden ob Sie Ihre Daten von "),
                                             QStringLiteral("einem Zähler oder ob Sie Ihre Daten nach"),
                                             QStringLiteral("Verbrauch erfassen und berechnen möchten. ")},
                                            1);
    for (QLabel *line : lines)
        line->setAlignment(Qt::AlignHCenter);
    // The labels come back in the order of their captions, so the index is the line of text.
    Label1 = lines[0];
    Label2 = lines[1];
    Label3 = lines[2];
    column->addSpacing(6);
    // Both radio buttons have the same parent, which makes Qt treat them as one exclusive group:
    // marking one clears the other.
    RadioButton4 = new QRadioButton(QStringLiteral("Erfassen und berechnen nach Verbrauch"), m_body);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton5 = new QRadioButton(QStringLiteral("Erfassen und berechnen von einem Zähler"), m_body);
    RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
    column->addWidget(RadioButton4);
    column->addWidget(RadioButton5);
    column->addStretch(1);
    Button1 = addButton("Button1", QStringLiteral("Schliessen"));
    connect(Button1, &QPushButton::clicked, this, &TForm13::Button1Click);
    setFixedSize(kClientWidth, kClientHeight);
}

void TForm13::Button1Click()
{
    if (!RadioButton4->isChecked() && !RadioButton5->isChecked()) {
        kz::ui::information(QStringLiteral(" Bitte markieren Sie ein Auswahlfeld. "), {}, this);
        return;
    }
    // The hook may be unset, in which case the window just closes. It gets 1 for the meter and 0
    // for consumption, together with the medium from setMedium(), and runs before accept(), so the
    // choice has been passed on when the dialog ends.
    if (const auto &hook = bookOperationHooks().recordingModeChosen)
        hook(RadioButton5->isChecked() ? 1 : 0, m_medium);
    accept();
}

void TForm13::reject()
{
    // The base class's reject() is not called, so leaving this way with a choice counts as
    // accepted and not as cancelled.
    Button1Click();
}

} // namespace kz::datafiles
