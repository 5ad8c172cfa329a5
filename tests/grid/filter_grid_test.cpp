// SPDX-License-Identifier: GPL-3.0-or-later
// The table control on screen: model, drawing, mouse and keys.
#include "grid/grid_table_model.h"
#include "grid/windows/filter_grid.h"
#include "grid_fixture.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace kz::grid;
using kz::test::column;
using kz::test::fillGrid;
using kz::test::texts;

namespace {

// A point of cell (aCol, aRow) in the grid widget's own coordinates.
QPoint inCell(const TFilterGrid &grid, int aCol, int aRow, int dx, int dy)
{
    // CellRect counts from the viewport's corner, so the viewport's place inside the widget is
    // added. The result suits both childAt() and an image from grab().
    const QRect cell = grid.CellRect(aCol, aRow);
    return grid.viewport()->geometry().topLeft() + cell.topLeft() + QPoint(dx, dy);
}

// Sends press and release straight to the child under the point, as the window system would, with
// the position in that child's coordinates. It gives no value because ASSERT needs a void
// function, and a failed ASSERT leaves this helper only, not the calling test.
void click(TFilterGrid &grid, const QPoint &point)
{
    QWidget *target = grid.childAt(point);
    ASSERT_NE(target, nullptr);
    const QPointF local = target->mapFrom(&grid, point);
    QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // The button that changed is the left one, but none is held any more, hence NoButton for the
    // state.
    QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Compares the three channels one by one. A tolerance of 0 asks for the exact colour, while the
// default leaves room for the steps of a gradient.
bool near(QRgb pixel, int red, int green, int blue, int tolerance = 12)
{
    return std::abs(qRed(pixel) - red) <= tolerance && std::abs(qGreen(pixel) - green) <= tolerance &&
           std::abs(qBlue(pixel) - blue) <= tolerance;
}

} // namespace

TEST(TFilterGrid, ModelShowsEveryCellTextAndFollowsTheGrid)
{
    TFilterGrid grid;
    fillGrid(grid, texts({"Monat|Verbrauch", "Januar|12,5", "Februar|9"}));
    // Fetched once and used to the end: the same model has to follow rows and columns that are
    // added or deleted later.
    QAbstractItemModel *model = grid.gridModel();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 2);
    // The model counts row first, then column, the reverse of Cells(aCol, aRow).
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("Verbrauch"));
    EXPECT_EQ(model->data(model->index(2, 0)).toString(), QStringLiteral("Februar"));
    // The text holds one cell per line, from column 0 on. Adding at RowCount() appends, so the new
    // row is row 3.
    grid.RowAdd(grid.RowCount(), QStringLiteral("Summe\n21,5\n"));
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->data(model->index(3, 1)).toString(), QStringLiteral("21,5"));
    grid.ColAdd(2, QStringLiteral("Kosten\n"));
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->data(model->index(0, 2)).toString(), QStringLiteral("Kosten"));
    // "Januar" goes and "Februar" moves up from row 2 to row 1, which the model must show under
    // the new index.
    grid.RowDelete(1);
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QStringLiteral("Februar"));
}

TEST(TFilterGrid, ABlockOfCellsReachesTheViewInOneChange)
{
    TFilterGrid grid;
    fillGrid(grid, texts({"Monat|Verbrauch", "|", "|"}));
    QAbstractItemModel *model = grid.gridModel();
    int changes = 0;
    // Connected after fillGrid, so the signals from filling are not counted.
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
    // Cells past the last column or row are left out.
    grid.SetCellRows(1, {{QStringLiteral("Januar"), QStringLiteral("12,5"), QStringLiteral("zu breit")},
                         {QStringLiteral("Februar"), QStringLiteral("9")},
                         {QStringLiteral("zu lang")}});
    // Four cells get new texts but the view hears of it once. A signal per cell would make it
    // four.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(kz::test::rows(grid), texts({"Monat|Verbrauch", "Januar|12,5", "Februar|9"}));
    // The same texts again change nothing.
    grid.SetCellRows(1, {{QStringLiteral("Januar"), QStringLiteral("12,5")}});
    EXPECT_EQ(changes, 1);
}

TEST(TFilterGrid, RenderShowsTheGradientTitleRowAndTheRowHookColour)
{
    TFilterGrid grid;
    grid.resize(360, 160);
    fillGrid(grid, texts({"Nr|A|B|C", "1|x|y|z", "2|x|y|z", "3|x|y|z"}));
    grid.SetColor(clWhite);
    grid.SetFixedColor(clSilver);
    grid.SetDrawingStyle(gdsGradient);
    grid.SetGradientStartColor(clWhite);
    grid.SetGradientEndColor(clBlack);
    grid.SetOptions(grid.Options() | goRowSelect);
    // Without this a selected row would be drawn in the selection colour and spoil the exact white
    // checks on the data rows.
    grid.CleanBlueCell();
    // The hook runs while cells are drawn and may replace the brush colour already set up. Colours
    // are written blue, green, red from the high byte down, so 0x0000C0 is a red of 192.
    grid.RowColorProc = [](FilterGridCore *, int &, TGridCanvas &can, int aCol, int aRow, TGridDrawState) {
        if (aRow == 2)
            can.BrushColor = clLime;
        if (aRow == 0 && aCol == 3)
            can.BrushColor = 0x0000C0; // a title of its own colour
    };
    grid.show();
    // Lets layout and first paint happen, so that the cell rectangles and the image below belong
    // to the final size.
    QCoreApplication::processEvents();
    const QImage image = grid.grab().toImage();
    // The samples lie four pixels inside the right edge of a cell. The width of column 2 serves
    // for column 3 as well.
    const int right = grid.CellRect(2, 0).width() - 4;
    const int height = grid.CellRect(2, 0).height();
    const auto pixel = [&](int aCol, int aRow, int y) { return image.pixel(inCell(grid, aCol, aRow, right, y)); };

    // White at the top of the title row, black at its bottom, grey between.
    EXPECT_TRUE(near(pixel(2, 0, 1), 245, 245, 245)) << std::hex << pixel(2, 0, 1);
    EXPECT_TRUE(near(pixel(2, 0, height - 2), 10, 10, 10, 14)) << std::hex << pixel(2, 0, height - 2);
    const QRgb middle = pixel(2, 0, height / 2);
    // The wide range proves a blend between the two ends without fixing the exact shade at half
    // height.
    EXPECT_TRUE(qRed(middle) > 60 && qRed(middle) < 200) << std::hex << middle;
    // The hook's title colour starts that gradient, shifted by (end - start) at the bottom.
    EXPECT_TRUE(near(pixel(3, 0, 1), 186, 0, 0)) << std::hex << pixel(3, 0, 1);
    // Red starts at 192 and the shift from white to black is -255, so the bottom would be below
    // zero. It stays at 0 instead of wrapping round to a bright red.
    EXPECT_TRUE(near(pixel(3, 0, height - 2), 0, 0, 0, 14)) << std::hex << pixel(3, 0, height - 2);

    // Tolerance 0 in the data rows: they carry no gradient, so the hook's lime and the grid's
    // white must come out exactly. Rows 1 and 3 show that the hook's colour does not leak into the
    // neighbours.
    EXPECT_TRUE(near(pixel(2, 2, 12), 0, 255, 0, 0)) << std::hex << pixel(2, 2, 12);
    EXPECT_TRUE(near(pixel(2, 1, 12), 255, 255, 255, 0));
    EXPECT_TRUE(near(pixel(2, 3, 12), 255, 255, 255, 0));
}

TEST(TFilterGrid, SelectedRowIsDrawnInTheSelectionColour)
{
    TFilterGrid grid;
    grid.resize(320, 160);
    fillGrid(grid, texts({"Nr|A|B", "1|x|y", "2|x|y"}));
    grid.SetColor(clWhite);
    grid.SetSelectRowColor(clNavy);
    grid.SetOptions(grid.Options() | goRowSelect);
    // One cell is named, but goRowSelect widens the selection to the row, so the sample in column
    // 2 must be navy too.
    grid.SelectCells(1, 2);
    grid.show();
    QCoreApplication::processEvents();
    const QImage image = grid.grab().toImage();
    EXPECT_TRUE(near(image.pixel(inCell(grid, 2, 2, 40, 12)), 0, 0, 128, 0));
    EXPECT_TRUE(near(image.pixel(inCell(grid, 2, 1, 40, 12)), 255, 255, 255, 0));
}

TEST(TFilterGrid, StretchedColumnsFillTheViewportWithoutAScrollBar)
{
    TFilterGrid grid;
    grid.resize(400, 200);
    fillGrid(grid, texts({"Nr|Monat|Kosten|Notiz", "1|Januar|12,50 €|Strom", "2|Mai|7,00 €|Gas"}));
    grid.show();
    QCoreApplication::processEvents();
    // Called after the grid is shown, when the viewport has its real width to share out.
    grid.ColSetMaxWidths(false, false, true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    const int last = grid.ColCount() - 1;
    const QRect cell = grid.CellRect(last, 1);
    // The last column and its grid line end at the viewport's right edge, short
    // only of what dividing the extra room over the three data columns leaves.
    const int gap = grid.viewport()->width() - (cell.x() + cell.width() + grid.GridLineWidth());
    EXPECT_GE(gap, 0);
    EXPECT_LT(gap, 3);
}

TEST(TFilterGrid, TitleClickSortsButAPressOnTheBorderDoesNot)
{
    TFilterGrid grid;
    grid.resize(320, 200);
    fillGrid(grid, texts({"Nr|Name", "1|c", "2|a", "3|b"}));
    // Lets a click on a title sort the rows.
    grid.SetSortMouseEd(true);
    grid.show();
    QCoreApplication::processEvents();
    click(grid, inCell(grid, 1, 0, 20, 10));
    EXPECT_EQ(column(grid, 1), texts({"a", "b", "c"}));
    // The view reads through the model, so the new order must be visible there and not in the
    // cells alone.
    EXPECT_EQ(grid.gridModel()->data(grid.gridModel()->index(1, 1)).toString(), QStringLiteral("a"));
    // A second click on the same title turns the order round.
    click(grid, inCell(grid, 1, 0, 20, 10));
    EXPECT_EQ(column(grid, 1), texts({"c", "b", "a"}));
    // One pixel from the cell's left edge counts as the border, where a press belongs to the
    // column width. The order c, b, a must survive it.
    click(grid, inCell(grid, 1, 0, 1, 10)); // on the border
    EXPECT_EQ(column(grid, 1), texts({"c", "b", "a"}));
    // A click below the titles moves the current row and leaves the order as it is.
    click(grid, inCell(grid, 1, 2, 20, 10)); // a data cell becomes current
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(column(grid, 1), texts({"c", "b", "a"}));
}

TEST(TFilterGrid, DownArrowOnTheLastRowAppendsAndMovesIntoIt)
{
    TFilterGrid grid;
    grid.resize(320, 200);
    fillGrid(grid, texts({"Nr|Name", "1|a", "2|b"}));
    grid.SetRowAddAuto(true);
    int added = 0;
    grid.OnRowAddAuto = [&](FilterGridCore *) { ++added; };
    grid.show();
    // Row 2 is the last of three. The key appends a row only from there.
    grid.SetRow(2);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Goes to the grid itself, as a key press does when the grid has the focus.
    QCoreApplication::sendEvent(&grid, &down);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(grid.RowCount(), 4);
    // The current row has moved on into the appended row 3, so typing would continue there.
    EXPECT_EQ(grid.Row(), 3);
}

TEST(TFilterGrid, InPlaceEditorWritesTheCellAndSetsTheFlag)
{
    TFilterGrid grid;
    grid.resize(320, 200);
    fillGrid(grid, texts({"Nr|Name", "1|Gas"}));
    // Without goEditing the cells would take no editor and edit() below would open none.
    grid.SetOptions(grid.Options() | goEditing);
    int changes = 0;
    grid.OnChange = [&](FilterGridCore *) { ++changes; };
    grid.show();
    grid.setFocus();
    const QModelIndex cell = grid.gridModel()->index(1, 1);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    // The view makes its editor as a child of the viewport, so it is looked up there. The ASSERT
    // guards the calls through the pointer.
    auto *editor = grid.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Gas"));
    editor->setText(QStringLiteral("Strom"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents(); // the editor commits through a queued call
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("Strom"));
    EXPECT_TRUE(grid.ModifiedDaten());
    // One commit raises OnChange once, although the text passes through editor, model and grid.
    EXPECT_EQ(changes, 1);
    // Title cells take no editor.
    EXPECT_FALSE(grid.gridModel()->flags(grid.gridModel()->index(0, 1)) & Qt::ItemIsEditable);
}
