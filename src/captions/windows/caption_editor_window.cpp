// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_editor_window.h"

#include "captions/caption_hooks.h"
#include "captions/captions_state.h"
#include "datafiles/file_helpers.h"
#include "datafiles/program_help.h"
#include "platform/dialogs.h"
#include "platform/widgets/field_navigation.h"
#include "platform/widgets/text_guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kz::captions {

namespace {

// Builds a caption editor from a CaptionEditorTable. The constructor turns each table field into a
// line edit and, where the table names one, a label; m_edits, m_labels and the session's texts and
// labels share that field's index. Typing goes straight into the session, which supplies the label
// text, while saving and resetting first copy the edits back into it. load() has to succeed before
// the window is shown, because it opens the session for the active medium and fills the fields
// from it. The classes at the end differ just in the table they pass.
constexpr int kHelpContext = 1020;

// Grid columns of the editor.
int columnOf(CaptionColumn column, bool isLabel)
{
    // Input takes columns 0 and 1, waste water 2 and 3. Print fields go to column 5 whatever
    // isLabel says, which leaves column 4 to the "Zahlenfeld" and "Textfeld" remarks.
    switch (column) {
    case CaptionColumn::Input:
        return isLabel ? 0 : 1;
    case CaptionColumn::WasteWater:
        return isLabel ? 2 : 3;
    case CaptionColumn::Print:
        break;
    }
    return 5;
}


} // namespace

// The base constructor has already made the outer layout, GroupBox1 and Button1 to Button4, so the
// body can fill and move them. The widgets made here get a Qt parent, which deletes them.
CaptionEditorWindow::CaptionEditorWindow(const CaptionEditorTable &table, QWidget *parent)
    : CaptionWindowBase(parent)
    , m_session(table)
{
    setObjectName(QLatin1String(table.className));
    setWindowTitle(QStringLiteral("Eingabefeldbeschriftung ändern/erstellen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A table with supplier copies counts as the water one: it gets the "Abwasser" heading and a
    // reset button for each column.
    const bool water = !table.supplierCopies.isEmpty();

    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setMinimumHeight(25);
    QFont bold = Panel2->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    Panel2->setFont(bold);
    // Index 0 puts the panel above the group box. The unchecked cast holds as long as the base
    // class keeps a QVBoxLayout as its outer layout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, Panel2);

    GroupBox1->setTitle(QStringLiteral("Eingabefeldbeschriftung"));
    auto *grid = new QGridLayout(GroupBox1);
    grid->addWidget(new QLabel(QStringLiteral("Jetzige Beschriftung"), GroupBox1), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Neue Beschriftung"), GroupBox1), 0, 1);
    if (water)
        grid->addWidget(new QLabel(QStringLiteral("Abwasser"), GroupBox1), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Bezeichnung für die Druckausgbe"), GroupBox1), 0, 5);

    auto *navigation = new kz::widgets::FieldNavigation(this);
    for (const CaptionEditField &f : table.fields) {
        auto *e = new QLineEdit(GroupBox1);
        e->setObjectName(QLatin1String(f.edit));
        kz::widgets::TextFieldGuard::install(e);
        // A limit of 0 sets nothing and leaves QLineEdit's own maximum.
        if (f.typingLimit)
            e->setMaxLength(f.typingLimit); // the extra characters are dropped without a word
        grid->addWidget(e, f.row, columnOf(f.column, false));
        // A field without a label still appends its nullptr below, otherwise m_labels would fall
        // out of step with m_edits.
        QLabel *l = nullptr;
        if (f.label) {
            l = new QLabel(GroupBox1);
            l->setObjectName(QLatin1String(f.label));
            l->setMinimumWidth(120);
            grid->addWidget(l, f.row, columnOf(f.column, true));
        }
        // Taken before the append, so it is the position this edit is about to get: 0 for the
        // first field. The handler stores the text before typed() and reads the label after it.
        // textEdited fires for user input but not for setText(), so showSession() does not come
        // back through here.
        const int index = int(m_edits.size());
        connect(e, &QLineEdit::textEdited, this, [this, index, l](const QString &text) {
            m_session.texts[index] = text;
            m_session.typed(index);
            if (l)
                l->setText(m_session.labels[index]);
        });
        navigation->add(e, f.arrows ? kz::widgets::FieldNavigation::EnterAndArrows
                                    : kz::widgets::FieldNavigation::Keys(kz::widgets::FieldNavigation::Enter));
        m_edits.append(e);
        m_labels.append(l);
    }
    for (const int row : table.numberRows)
        grid->addWidget(new QLabel(QStringLiteral("Zahlenfeld"), GroupBox1), row, 4);
    for (const int row : table.textRows)
        grid->addWidget(new QLabel(QStringLiteral("Textfeld"), GroupBox1), row, 4);
    // Tab order as the table lists the fields.
    for (qsizetype i = 1; i < m_edits.size(); ++i)
        setTabOrder(m_edits[i - 1], m_edits[i]);
    if (water) {
        // One reset per column, under its column; the bar keeps the others.
        Button6 = editorButton("Button6", QStringLiteral("Grundeinstellung"), GroupBox1);
        Button7 = editorButton("Button7", QStringLiteral("Grundeinstellung"), GroupBox1);
        // Read once before the buttons go in, since adding the first one raises rowCount() and
        // would push the next a row lower. Adding Button3 to this grid also takes it out of the
        // bottom bar.
        const int last = grid->rowCount();
        grid->addWidget(Button3, last, 1);
        grid->addWidget(Button6, last, 3);
        grid->addWidget(Button7, last, 5);
        connect(Button3, &QPushButton::clicked, this, [this] { resetClick({CaptionColumn::Input}); });
        connect(Button6, &QPushButton::clicked, this, [this] { resetClick({CaptionColumn::WasteWater}); });
        connect(Button7, &QPushButton::clicked, this, [this] { resetClick({CaptionColumn::Print}); });
    } else {
        // The empty default list stands for all columns.
        connect(Button3, &QPushButton::clicked, this, [this] { resetClick(); });
    }
    connect(Button1, &QPushButton::clicked, this, &CaptionEditorWindow::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &CaptionEditorWindow::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &CaptionEditorWindow::Button4Click);
}

bool CaptionEditorWindow::load()
{
    // When the session refuses the medium, title and fields stay as they were.
    if (!m_session.open(kz::datafiles::fileHelpers().ActiveMedium, phRecordingMode()))
        return false;
    const QString base = captionsState().CaptionFileBase;
    setWindowTitle(QStringLiteral("Eingabefeldbeschriftung für ") + base + QStringLiteral(" ändern/erstellen"));
    Panel2->setText(QStringLiteral("Energieart ") + base);
    showSession();
    return true;
}

bool CaptionEditorWindow::Menuetexte_einlesen()
{
    if (!load())
        return false;
    // Clears the closing flag of an earlier showing. Without it a second showing would end without
    // closed(), and the main window would not be refreshed.
    beginShowing();
    if (!m_edits.isEmpty())
        m_edits.first()->setFocus();
    // The dialog's result is dropped: true means that the window was shown, not that anything was
    // saved.
    kz::ui::execModal(*this);
    return true;
}

void CaptionEditorWindow::showSession()
{
    // Fills edits and labels from the session by shared index, so its lists need an entry for each
    // field of the table.
    for (qsizetype i = 0; i < m_edits.size(); ++i) {
        m_edits[i]->setText(m_session.texts[i]);
        if (m_labels[i])
            m_labels[i]->setText(m_session.labels[i]);
    }
}

QLineEdit *CaptionEditorWindow::edit(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

QLabel *CaptionEditorWindow::label(const QString &name) const
{
    return findChild<QLabel *>(name);
}

void CaptionEditorWindow::Button1Click()
{
    // textEdited covers user input alone; a text put in by setText() reaches the session here.
    for (qsizetype i = 0; i < m_edits.size(); ++i)
        m_session.texts[i] = m_edits[i]->text();
    const auto written = m_session.save();
    if (!written.ok) {
        // The window stays open with the user's captions.
        kz::ui::error(written.error, {}, this);
        return;
    }
    done(QDialog::Accepted);
}

void CaptionEditorWindow::Button2Click()
{
    // Nothing is written, but done() still leads to closed() and its refresh rule.
    done(QDialog::Rejected);
}

void CaptionEditorWindow::resetClick(const QList<CaptionColumn> &columns)
{
    // Under WriteAtOnce the question is skipped; otherwise a "no" returns before the session is
    // touched.
    if (m_session.table().resetRule != CaptionResetRule::WriteAtOnce &&
        !kz::ui::confirmYesNo(captionResetQuestion(), {}, this))
        return;
    // What the user typed in the other columns stays.
    for (qsizetype i = 0; i < m_edits.size(); ++i)
        m_session.texts[i] = m_edits[i]->text();
    // The fields are filled again before a failure is reported, so they match the session in
    // either case.
    const auto written = m_session.reset(columns);
    showSession();
    if (!written.ok)
        kz::ui::error(written.error, {}, this);
}

void CaptionEditorWindow::Button4Click()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

void CaptionEditorWindow::closed(int)
{
    refreshUnlessFromDataWindow();
}

TForm25::TForm25(QWidget *parent)
    : CaptionEditorWindow(TForm25Table(), parent)
{
}

TForm26::TForm26(QWidget *parent)
    : CaptionEditorWindow(TForm26Table(), parent)
{
}

TForm27::TForm27(QWidget *parent)
    : CaptionEditorWindow(TForm27Table(), parent)
{
}

TPV_aen::TPV_aen(QWidget *parent)
    : CaptionEditorWindow(TPV_aenTable(), parent)
{
}

} // namespace kz::captions
