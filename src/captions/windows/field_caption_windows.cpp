// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_caption_windows.h"

#include "captions/caption_editor.h"
#include "captions/caption_hooks.h"
#include "captions/captions_state.h"
#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "datafiles/supplier_data.h"
#include "platform/dialogs.h"
#include "platform/widgets/field_navigation.h"
#include "platform/widgets/text_guard.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::captions {

namespace {

using kz::widgets::FieldNavigation;


// Runs two caption editors with a fixed layout, TForm19 for the supplier data and TForm16 for the
// general costs. Their fields are numbered from 1, and that number indexes the edits, the labels
// and the session's lists alike. openWindow() calls load(), which opens the session and may refuse
// with a message; typing then updates session and label, and saving copies the edits back first. A
// failed write leaves the window open. TForm19 refreshes the main window at each closing, TForm16
// only when no data window opened it.
QByteArray numbered(const char *stem, int n)
{
    return QByteArray(stem) + QByteArray::number(n);
}

} // namespace

// --- TForm19 -----------------------------------------------------------------

TForm19::TForm19(QWidget *parent)
    : CaptionWindowBase(parent)
{
    setObjectName(QStringLiteral("TForm19"));
    auto *grid = new QGridLayout(GroupBox1);
    for (const int column : {0, 2}) {
        grid->addWidget(new QLabel(QStringLiteral("Jetzige Beschriftung"), GroupBox1), 0, column);
        grid->addWidget(new QLabel(QStringLiteral("Neue Beschriftung"), GroupBox1), 0, column + 1);
    }
    // Left half top to bottom, then the right half.
    const int left[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 24, 25, 11, 12, 13, 14, 15, 22};
    // The two lists together hold each slot from 1 to 25 once. A slot left out would have no
    // widgets, yet load() and show() use all 25.
    const int right[] = {16, 17, 18, 19, 20, 21};
    auto place = [&](int slot, int row, int column) {
        // The temporary byte array lives until the end of the statement, long enough because
        // makeEdit() and makeLabel() copy the name.
        Edit[slot] = makeEdit(numbered("Edit", slot).constData(), kSupplierTypingLimit);
        Label[slot] = makeLabel(numbered("Label", slot).constData());
        grid->addWidget(Label[slot], row, column);
        grid->addWidget(Edit[slot], row, column + 1);
    };
    int row = 1;
    for (const int slot : left)
        place(slot, row++, 0);
    // Slot 11 is the 14th entry of the left list, so the right half starts level with it: 16
    // beside 11, down to 21 beside 22 in row 19.
    row = 14;
    for (const int slot : right)
        place(slot, row++, 2);

    auto *navigation = new FieldNavigation(this);
    QWidget *previous = nullptr;
    // The order of this list, not the place in the grid, decides the tab order and the order of
    // the navigation.
    for (const SupplierCaptionField &f : supplierCaptionFields()) {
        QLineEdit *e = Edit[f.slot];
        // The guard was installed by makeEdit() and is found as a child of the edit. The result is
        // used unchecked, so an edit with a length check must have one.
        if (f.lengthCheck)
            e->findChild<kz::widgets::TextFieldGuard *>()->setTypingLimit(
                kSupplierTypingLimit, [this] { kz::ui::information(supplierLengthMessage(), {}, this); });
        navigation->add(e, f.arrows ? FieldNavigation::EnterAndArrows : FieldNavigation::Keys(FieldNavigation::Enter));
        // Copied so that the handler does not hold on to the loop variable.
        const int slot = f.slot;
        connect(e, &QLineEdit::textEdited, this, [this, slot](const QString &text) {
            m_session.texts[slot] = text;
            m_session.typed(slot);
            Label[slot]->setText(m_session.labels[slot]);
        });
        if (previous)
            setTabOrder(previous, e);
        previous = e;
    }
    resize(610, 591);
    connect(Button1, &QPushButton::clicked, this, &TForm19::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm19::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm19::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm19::Button4Click);
}

bool TForm19::load()
{
    const QString medium = kz::datafiles::fileHelpers().ActiveMedium;
    // The session supplies the error text, and nothing in the window has changed yet.
    if (!m_session.open(medium)) {
        kz::ui::error(m_session.error, {}, this);
        return false;
    }
    setWindowTitle(QStringLiteral("Stammdaten Energie Beschreibung für ") + medium +
                   QStringLiteral(" ändern/erstellen"));
    // This is the class's own show(), which fills the fields; the window appears in openWindow().
    show(m_session.texts, m_session.labels);
    // Each opening starts from every field enabled.
    for (int slot = 1; slot <= 25; ++slot)
        Edit[slot]->setEnabled(true);
    // The list names just the slots to switch off, so a field disabled for the previous medium
    // comes back through the loop above.
    for (const int slot : disabledSupplierSlots(medium))
        Edit[slot]->setEnabled(false);
    return true;
}

bool TForm19::openWindow()
{
    if (!load())
        return false;
    // Lets closed() run again when the same window is shown another time.
    beginShowing();
    kz::ui::execModal(*this);
    return true;
}

void TForm19::show(const QStringList &texts, const QStringList &labels)
{
    // Index 0 is not used, so both lists need at least 26 entries.
    for (int slot = 1; slot <= 25; ++slot) {
        Edit[slot]->setText(texts[slot]);
        Label[slot]->setText(labels[slot]);
    }
}

void TForm19::Button1Click()
{
    // Disabled fields are copied too, with the text they show.
    for (int slot = 1; slot <= 25; ++slot)
        m_session.texts[slot] = Edit[slot]->text();
    const auto written = m_session.save();
    if (!written.ok) {
        kz::ui::error(written.error, {}, this);
        return;
    }
    done(QDialog::Accepted);
}

void TForm19::Button2Click()
{
    done(QDialog::Rejected);
}

void TForm19::Button3Click()
{
    if (!kz::ui::confirmYesNo(captionResetQuestion(), {}, this))
        return;
    // Hands the session what is on the screen before it is reset; a "no" above leaves it
    // untouched.
    for (int slot = 1; slot <= 25; ++slot)
        m_session.texts[slot] = Edit[slot]->text();
    // The supplier data is read at the moment of the reset, which needs its heating oil unit.
    kz::datafiles::SupplierDataRecord supplier;
    kz::datafiles::ReadSupplierData(supplier);
    const auto written = m_session.reset(supplier.heatingOilUnit(), openOilPelletEditor);
    show(m_session.texts, m_session.labels);
    // load() may have disabled slot 14 for the medium; after a reset it is open for these two.
    // This happens even when the write failed, as the error comes last.
    if (kz::datafiles::isMedium(m_session.medium(), kz::datafiles::Medium::Electricity) ||
        kz::datafiles::isMedium(m_session.medium(), kz::datafiles::Medium::Heating))
        Edit[14]->setEnabled(true);
    if (!written.ok)
        kz::ui::error(written.error, {}, this);
}

void TForm19::Button4Click()
{
    kz::datafiles::openProgramHelp(1010, this);
}

void TForm19::closed(int)
{
    // OpenedFromDataWindow is neither read nor cleared here, unlike in TForm16.
    refreshMainWindow();
}

// --- TForm16 -----------------------------------------------------------------

TForm16::TForm16(QWidget *parent)
    : CaptionWindowBase(parent)
{
    setObjectName(QStringLiteral("TForm16"));
    setWindowTitle(QStringLiteral("Eingabefeldbeschriftung ändern/erstellen"));
    auto *grid = new QGridLayout(GroupBox1);
    grid->addWidget(new QLabel(QStringLiteral("Jetzige Beschriftung"), GroupBox1), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Neue Beschriftung"), GroupBox1), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Beschriftung für die Druckausgabe"), GroupBox1), 0, 2);
    auto *navigation = new FieldNavigation(this);
    // Row n holds label n, caption n and print text n + 8: row 3 has Edit[3] and Edit[11].
    for (int n = 1; n <= 8; ++n) {
        Label[n] = makeLabel(numbered("Label", n).constData());
        // The caption has a hard maximum of 20 characters besides the guard's limit with its
        // message; the print text passes 0 and gets no maximum.
        Edit[n] = makeEdit(numbered("Edit", n).constData(), 20);
        Edit[n + 8] = makeEdit(numbered("Edit", n + 8).constData(), 0);
        grid->addWidget(Label[n], n, 0);
        grid->addWidget(Edit[n], n, 1);
        grid->addWidget(Edit[n + 8], n, 2);
        Edit[n]->findChild<kz::widgets::TextFieldGuard *>()->setTypingLimit(
            kGeneralCostTypingLimit, [this] { kz::ui::information(generalCostLengthMessage(), {}, this); });
        // Just the captions are connected, since the print texts have no label to follow them.
        connect(Edit[n], &QLineEdit::textEdited, this, [this, n](const QString &text) {
            m_session.texts[n] = text;
            m_session.typed(n);
            Label[n]->setText(m_session.labels[n]);
        });
        navigation->add(Edit[n]);
    }
    // The print texts are added after the captions and react to Enter alone.
    for (int n = 9; n <= 16; ++n)
        navigation->add(Edit[n], FieldNavigation::Enter);
    // Tab goes down the captions first and then down the print texts, from Edit[8] to Edit[9], not
    // across the rows.
    for (int n = 2; n <= 16; ++n)
        setTabOrder(Edit[n - 1], Edit[n]);
    resize(501, 299);
    connect(Button1, &QPushButton::clicked, this, &TForm16::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm16::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm16::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm16::Button4Click);
}

bool TForm16::load()
{
    // Created and Failed both return false, so openWindow() shows no editor after the message;
    // Shown alone goes on to fill the fields.
    switch (m_session.open()) {
    case GeneralCostCaptionSession::Opened::Created:
        kz::ui::information(generalCostFileCreatedMessage(), {}, this);
        return false;
    case GeneralCostCaptionSession::Opened::Failed:
        kz::ui::error(m_session.error, {}, this);
        return false;
    case GeneralCostCaptionSession::Opened::Shown:
        break;
    }
    show();
    return true;
}

bool TForm16::openWindow()
{
    if (!load())
        return false;
    beginShowing();
    kz::ui::execModal(*this);
    return true;
}

void TForm16::show()
{
    // There are 16 texts but 8 labels, because the print texts have none; index 0 is unused in
    // both lists.
    for (int n = 1; n <= 16; ++n)
        Edit[n]->setText(m_session.texts[n]);
    for (int n = 1; n <= 8; ++n)
        Label[n]->setText(m_session.labels[n]);
}

void TForm16::Button1Click()
{
    // Edits 9 to 16 have no typing handler, so this copy is what brings their text into the
    // session for saving.
    for (int n = 1; n <= 16; ++n)
        m_session.texts[n] = Edit[n]->text();
    const auto written = m_session.save();
    if (!written.ok) {
        kz::ui::error(written.error, {}, this);
        return;
    }
    done(QDialog::Accepted);
}

void TForm16::Button2Click()
{
    done(QDialog::Rejected);
}

void TForm16::Button3Click()
{
    if (!kz::ui::confirmYesNo(captionResetQuestion(), {}, this))
        return;
    // Reached after a "yes" only. The fields are filled from the session before a write error is
    // reported.
    const auto written = m_session.reset();
    show();
    if (!written.ok)
        kz::ui::error(written.error, {}, this);
}

void TForm16::Button4Click()
{
    kz::datafiles::openProgramHelp(1030, this);
}

void TForm16::closed(int)
{
    // Also clears the data window flag, so it holds for one closing.
    refreshUnlessFromDataWindow();
}

} // namespace kz::captions
