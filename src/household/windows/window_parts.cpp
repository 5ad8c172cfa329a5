// SPDX-License-Identifier: GPL-3.0-or-later
#include "household/windows/window_parts.h"

#include "datafiles/file_helpers.h"
#include "grid/windows/filter_grid.h"
#include "household/cost_logic.h"
#include "platform/csv_export.h"
#include "platform/dialogs.h"
#include "platform/main_window_link.h"
#include "platform/services.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

namespace kz::household {

using namespace kz::grid;

// Supplies the parts that the household windows share: button bars, a preset table grid, a growing
// pick list, CSV export and ways to show a window. A bar is built in a fixed order: buttonBar()
// starts with a stretch, barButton() appends the buttons, and finishBar() adds the closing stretch
// that centres them. ThreeButtonBar places its buttons by calculation on each resize instead.
// showTable() and showModal() go through the main window if there is one and otherwise show the
// window directly.
QFrame *buttonBar(QWidget *window, const char *name)
{
    auto *bar = new QFrame(window);
    bar->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(bar);
    layout->addStretch();
    return bar;
}

QPushButton *barButton(QFrame *bar, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, bar);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    bar->layout()->addWidget(b);
    return b;
}

void finishBar(QFrame *bar)
{
    // The cast relies on the layout made in buttonBar(), so only such bars may be passed, once and
    // after the last button.
    static_cast<QHBoxLayout *>(bar->layout())->addStretch();
}

TFilterGrid *tableGrid(QWidget *window, int columns)
{
    auto *grid = new TFilterGrid(window);
    grid->setObjectName(QStringLiteral("FilterGrid1"));
    grid->SetColCount(columns);
    // Two rows with one of them fixed leave a header and one row for data.
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    // Selecting whole rows replaces selecting a range of cells.
    grid->SetOptions((kDefaultGridOptions & ~TGridOptions(goRangeSelect)) | goRowSelect);
    grid->SetDefaultDrawing(false);
    grid->SetFilterEd(false);
    grid->SetSortMouseEd(true);
    grid->ShowSortIcon().Show = true;
    grid->SetSortDirection(sdAufsteigend);
    grid->SetRowAddAuto(false);
    grid->SetDistance(1);
    return grid;
}

GrowingPickList::GrowingPickList(QListWidget *list) : m_list(list) {}

void GrowingPickList::add(const QStringList &texts)
{
    // A list changed from elsewhere is taken as it now is.
    if (!m_taken || m_texts.size() != m_list->count()) {
        // A count that differs from the own copy is the sign of an outside change; everything
        // remembered is then dropped and read from the list again.
        m_taken.reset();
        m_texts.clear();
        m_offered.clear();
        m_lastOffered.clear();
        for (int r = 0; r < m_list->count(); ++r)
            m_texts << m_list->item(r)->text();
        m_taken.emplace(m_texts);
    }
    // The same lists offered again hold nothing new.
    if (texts.isSharedWith(m_lastOffered))
        return;
    // Keeping this copy holds the shared data alive, so the sharing test above cannot mistake a
    // new list for the old one.
    m_lastOffered = texts;
    const qsizetype before = m_texts.size();
    // A text offered before is in the list or was refused then: no need to fold it again.
    for (const QString &text : texts)
        if (!m_offered.contains(text)) {
            m_offered.insert(text);
            m_taken->add(text);
        }
    // Accepted texts are appended to m_texts, so the part behind the old size is what is new. With
    // 5 entries and 3 offers, one of them known, m_texts grows to 7 and mid(5) yields the 2 to
    // add.
    m_list->addItems(m_texts.mid(before));
}

void exportTable(QWidget *window, const QList<QStringList> &rows, int cells)
{
    kz::csv::exportCsvToChosenFile(rows, cells, kz::datafiles::fileHelpers().DataFolder, window,
                                   QStringLiteral("Export nach *.csv"), kz::ui::qtFilter(kz::csv::kCsvFilter));
}

void takeInputAboveModal(QDialog &window, bool aboveModal)
{
    // Shown while a modal window runs, a window only takes input as a modal one itself.
    const QWidget *modal = QApplication::activeModalWidget();
    // A visible window is left alone because Qt applies a changed modality only at the next show.
    // The window itself does not count as the running modal one.
    if (!window.isVisible())
        window.setWindowModality(aboveModal || (modal && modal != &window) ? Qt::ApplicationModal : Qt::NonModal);
}

void showTable(QDialog &window, TFilterGrid &grid, bool protocolFlag)
{
    // Must come before the window is shown, as it does nothing for a visible one.
    takeInputAboveModal(window, false);
    if (MainWindowLink *main = kz::mainWindow())
        main->showDialog(window, protocolFlag ? DialogMode::Modeless : DialogMode::ModelessNoFlag);
    else
        window.show();
    window.showMaximized();
    grid.setFocus();
    grid.ColSetMaxWidths(false, false, true);
}

void layOutThreeButtons(QWidget &panel, QWidget &first, QWidget &second, QWidget &third)
{
    // In a panel of 900 x 48 with buttons of 120 x 28, m is 450 and y is 10. The buttons start at
    // 255, 380 and 505, which leaves gaps of 5 between them.
    const int m = panel.width() / 2;
    const int y = (panel.height() - first.height()) / 2;
    first.move(m - int(1.5 * first.width()) - 15, y);
    second.move(m - second.width() / 2 - 10, y);
    third.move(m + third.width() / 2 - 5, y);
}

ThreeButtonBar::ThreeButtonBar(const QString &a, const QString &b, const QString &c, QWidget *parent) : QFrame(parent)
{
    setFixedHeight(48);
    first = new QPushButton(a, this);
    second = new QPushButton(b, this);
    third = new QPushButton(c, this);
    // Enter in a field of the window does not close it through the bar.
    for (QPushButton *button : {first, second, third}) {
        button->setAutoDefault(false);
        // No layout manages these buttons, so they get their size here and their place in
        // resizeEvent(). Captions needing more than 120 pixels widen their button.
        button->resize(std::max(button->sizeHint().width(), 120), 28);
    }
}

void ThreeButtonBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOutThreeButtons(*this, *first, *second, *third);
}

int showModal(QDialog &window)
{
    if (kz::MainWindowLink *main = kz::mainWindow())
        return main->showDialog(window, kz::DialogMode::Modal);
    return kz::ui::execModal(window);
}

void placeBelowCentre(QWidget &window)
{
    const QRect area = kz::services::screen().workArea();
    // Adding the left and top edge keeps the window right on a work area that does not start at 0.
    // For an area of 1920 x 1040 at the origin and a window of 800 x 600 the result is 560, 270.
    window.move(area.left() + (area.width() - window.width()) / 2,
                area.top() + (area.height() - window.height()) / 2 + 50);
}

} // namespace kz::household
