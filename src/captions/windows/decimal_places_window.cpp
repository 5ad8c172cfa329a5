// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_places_window.h"

#include "captions/caption_hooks.h"
#include "captions/captions_state.h"
#include "datafiles/program_help.h"
#include "platform/dialogs.h"
#include "platform/widgets/currency_edit.h"
#include "platform/widgets/spin_edit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kz::captions {

namespace {

// Lets the user choose decimal places on tabbed pages and shows the effect on a sample number. The
// constructor builds the pages from decimalPages(), and page p, row r means the same in that
// table, in m_rows and in m_session.pages. A changed spin field goes to the session through
// setPlaces(), and the resulting row state formats the sample; showPage() carries the state the
// other way, into the controls. Saving writes the session, while leaving by another way calls its
// cancel().
constexpr int kHelpContext = 980;
// Has more decimals than a short setting shows, so rounding becomes visible: to 2 places it is
// 1234.57, to 3 places 1234.568.
constexpr double kSampleValue = 1234.56789;

} // namespace

TDisplay::TDisplay(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TDisplay"));
    setWindowTitle(QStringLiteral("Dezimalstellen festlegen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1);

    const auto &pages = decimalPages();
    for (int p = 0; p < pages.size(); ++p) {
        const DecimalPageInfo &info = pages[p];
        auto *sheet = new QWidget(PageControl1);
        sheet->setObjectName(QLatin1String(info.tab));
        auto *grid = new QGridLayout(sheet);
        // Long pages in two columns, as the window has always shown them.
        const int split = info.rows.size() > 6 ? (info.section == kz::datafiles::DisplaySection::Gas ? 5 : 7)
                                               : int(info.rows.size());
        QList<RowControls> controls;
        for (int r = 0; r < info.rows.size(); ++r) {
            const DecimalRowControls &c = info.rows[r];
            // Reads the session before load() has opened it, so a fresh session must already hold
            // a page and row for each entry of decimalPages().
            auto *label = new QLabel(m_session.pages[p].rows[r].caption, sheet);
            label->setObjectName(QLatin1String(c.label));
            auto *sample = new kz::widgets::TCurrencyEdit(sheet);
            sample->setObjectName(QLatin1String(c.sample));
            sample->setZeroEmpty(false);
            auto *spin = new kz::widgets::TRxSpinEdit(sheet);
            spin->setObjectName(QLatin1String(c.spin));
            spin->setAlignment(Qt::AlignRight);
            spin->setFixedWidth(48);
            // A negative minimum marks a row without a range; its spin field keeps its default
            // limits.
            if (c.minimum >= 0) {
                spin->setMinValue(c.minimum);
                spin->setMaxValue(c.maximum);
            }
            // Rows from split on start again at the top, three grid columns to the right: with a
            // split of 7, r = 8 lands in row 1, columns 3 to 5. A page of six rows or fewer has
            // its size as split and stays in one column.
            const int column = r < split ? 0 : 3;
            const int row = r < split ? r : r - split;
            grid->addWidget(label, row, column);
            grid->addWidget(sample, row, column + 1);
            grid->addWidget(spin, row, column + 2);
            connect(spin, &kz::widgets::TRxSpinEdit::Change, this, [this, p, r, spin] {
                // showPage() sets the spin texts itself; without this check, filling a page would
                // write back into the session.
                if (m_filling)
                    return;
                // Empty or non-numeric text, as in the middle of typing, leaves session and sample
                // unchanged. setPlaces() counts rows from 1, so r = 0 is passed as 1.
                bool ok = false;
                const int value = spin->Text().toInt(&ok);
                if (!ok || !m_session.setPlaces(p, r + 1, value))
                    return;
                const DecimalRowState &state = m_session.pages[p].rows[r];
                // Looked up when the signal fires, because m_rows has no entry for this page until
                // its row loop has ended.
                auto *shown = m_rows[p][r].sample;
                shown->setDecimalPlaces(state.sampleDecimals);
                shown->setDisplayFormat(state.sampleFormat);
                shown->setValue(kSampleValue);
            });
            controls.append({label, sample, spin});
        }
        auto *reset = new QPushButton(QString::fromUtf8(info.resetCaption), sheet);
        reset->setObjectName(QLatin1String(info.resetButton));
        reset->setAutoDefault(false);
        reset->setMinimumWidth(160);
        grid->addWidget(reset, grid->rowCount(), 0, 1, 6, Qt::AlignHCenter);
        connect(reset, &QPushButton::clicked, this, [this, p] { resetClick(p); });
        // Must come before showPage(p), which reads m_rows[p].
        m_rows.append(controls);
        PageControl1->addTab(sheet, QString::fromUtf8(info.caption));
        showPage(p);
    }
    // Connected after the tabs are in, since adding the first one already emits currentChanged and
    // would select a page in the session.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TDisplay::pageSelected);

    auto *bar = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("Speichern"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Beenden"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("&Hilfe"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    bar->addStretch();
    for (QPushButton *b : {OKBtn, CancelBtn, HelpBtn}) {
        b->setMinimumWidth(75);
        bar->addWidget(b);
    }
    bar->addStretch();
    outer->addLayout(bar);
    connect(OKBtn, &QPushButton::clicked, this, &TDisplay::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDisplay::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TDisplay::HelpBtnClick);
}

void TDisplay::showPage(int page)
{
    // Mutes the spin handlers while the controls are filled; it has to be cleared again at the end
    // or later input would be ignored.
    m_filling = true;
    const auto &state = m_session.pages[page];
    for (int r = 0; r < m_rows[page].size(); ++r) {
        const RowControls &c = m_rows[page][r];
        const DecimalRowState &row = state.rows[r];
        c.label->setText(row.caption);
        c.spin->setText(row.places);
        c.sample->setDecimalPlaces(row.sampleDecimals);
        c.sample->setDisplayFormat(row.sampleFormat);
        c.sample->setValue(kSampleValue);
    }
    m_filling = false;
}

void TDisplay::load(const QString &activeMedium)
{
    // Comes first, as the tab state and the page index below are read from the opened session.
    m_session.open(activeMedium);
    // Disabling the current tab or setting the index would emit currentChanged and run
    // pageSelected() in the middle of loading.
    const QSignalBlocker block(PageControl1);
    PageControl1->setTabEnabled(0, m_session.photovoltaicsEnabled);
    PageControl1->setCurrentIndex(m_session.activePage);
    for (int p = 0; p < int(m_session.pages.size()); ++p)
        showPage(p);
}

int TDisplay::openFor(const QString &activeMedium)
{
    load(activeMedium);
    // The window can be shown again; with the flag still set, done() would skip cancel() and the
    // close box would do nothing more than accept the event.
    m_closing = false;
    return kz::ui::execModal(*this);
}

void TDisplay::pageSelected(int page)
{
    // QTabWidget reports -1 when no tab is current.
    if (page < 0)
        return;
    // The state of tab 0 is read after this call, so a change made by the selection shows at once.
    m_session.selectPage(page);
    PageControl1->setTabEnabled(0, m_session.photovoltaicsEnabled);
    showPage(page);
}

void TDisplay::resetClick(int page)
{
    // The callback is passed on as it stands, empty unless the owner has set it. The page is shown
    // anew before any error is reported, so it matches the session after a failure too.
    const auto written = m_session.reset(page, openOilPelletEditor);
    showPage(page);
    if (!written.ok)
        kz::ui::error(written.error, {}, this);
}

void TDisplay::OKBtnClick()
{
    const auto written = m_session.save();
    if (!written.ok) {
        // The window stays open with the user's places.
        kz::ui::error(written.error, {}, this);
        return;
    }
    // Accepted is the result that keeps done() from cancelling what was just saved.
    done(QDialog::Accepted);
}

void TDisplay::CancelBtnClick()
{
    done(QDialog::Rejected);
}

void TDisplay::HelpBtnClick()
{
    kz::datafiles::openProgramHelp(kHelpContext, this);
}

void TDisplay::done(int result)
{
    // Has to be tested before m_closing is set. The session is cancelled at most once per showing,
    // even if done() is entered again.
    if (!m_closing && result != QDialog::Accepted)
        m_session.cancel();
    m_closing = true;
    QDialog::done(result);
}

void TDisplay::closeEvent(QCloseEvent *event)
{
    // The close box acts as "Beenden".
    event->accept();
    // A close event raised by QDialog::done() finds the flag set and is merely accepted.
    if (!m_closing)
        CancelBtnClick();
}

} // namespace kz::captions
