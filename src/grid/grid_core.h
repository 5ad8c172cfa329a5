// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/col_info.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <bitset>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace kz::grid {

using TNotifyEvent = std::function<void(FilterGridCore *Sender)>;
// Before and after a sort; emptying ColNrStr in OnSort cancels the sort.
using TOnSort = std::function<void(FilterGridCore *Sender, QString &ColNrStr)>;
// The sort key of a cell of a column that sorts by more than its type letter
// knows (month names in calendar order); nothing for the type letter's key.
using TOnSortKey = std::function<std::optional<QString>(int ACol, const QString &CellText)>;
// Called for every drawn cell before it is drawn; may change Ausr (the
// alignment flags), the canvas font and the brush colour.
using TRowColorProc =
    std::function<void(FilterGridCore *Sender, int &Ausr, TGridCanvas &Can, int ACol, int ARow, TGridDrawState State)>;
// Draws a data cell of an "O" column instead of the grid.
using TTypObjectProc = std::function<void(FilterGridCore *Sender, int &Ausr, TGridCanvas &Can, int ACol, int ARow,
                                          QRect &ARect, const QString &S, TGridDrawState State)>;
// The platform grid's own draw-cell event, raised after the grid drew a cell.
using TDrawCellEvent = std::function<void(FilterGridCore *Sender, QPainter &Canvas, int ACol, int ARow,
                                          const QRect &Rect, TGridDrawState State)>;
// Progress of long work: kind 0 start (value = row count), 1 running count,
// 2 end (value 0). `message` is the grid's WM_USER_Wait number.
using TWaitSink = std::function<void(int message, int kind, int value)>;

// The set of column indices 0 to 31 that RowDeleteEmpty looks at.
using TColSet = std::bitset<32>;

// The table control without its window: the cells of a string grid with
// fixed title rows and columns, its geometry (widths, heights, top row,
// current cell, selection), and everything the program's tables add on top:
// column settings and their texts, typed cells, row and column operations,
// sorting, drawing of one cell, automatic column widths, filter, import,
// export and its own file. TFilterGrid puts it on screen.
class FilterGridCore
{
public:
    FilterGridCore();
    virtual ~FilterGridCore();
    FilterGridCore(const FilterGridCore &) = delete;
    FilterGridCore &operator=(const FilterGridCore &) = delete;

    // ---- the string grid ----------------------------------------------------
    int ColCount() const { return m_colCount; }
    void SetColCount(int value);
    int RowCount() const { return int(m_cells.size()); }
    void SetRowCount(int value);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int value);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int value);

    // Empty outside the grid; writes outside it are ignored.
    QString Cells(int aCol, int aRow) const;
    void SetCells(int aCol, int aRow, const QString &value);
    // The cells of rows aRow on from column 0, one list per row, with one
    // notification for the whole block; what lies outside the grid is left out.
    void SetCellRows(int aRow, const QList<QStringList> &rows);
    // A row or column as text: its cells, each followed by a line break.
    // Written back, line k goes to cell k; cells without a line are emptied.
    QString RowText(int aRow) const;
    void SetRowText(int aRow, const QString &text);
    QString ColText(int aCol) const;
    void SetColText(int aCol, const QString &text);

    int DefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int value); // every column takes it
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int value); // every row takes it
    // A negative width hides the column.
    int ColWidths(int aCol) const;
    void SetColWidths(int aCol, int value);
    int RowHeights(int aRow) const;
    void SetRowHeights(int aRow, int value);
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int value);

    // The current cell. Moving it asks SelectCell first.
    int Col() const { return m_col; }
    void SetCol(int value);
    int Row() const { return m_row; }
    void SetRow(int value);
    bool FocusCell(int aCol, int aRow);
    // First visible scrollable row and column.
    int TopRow() const { return m_topRow; }
    void SetTopRow(int value);
    int LeftCol() const { return m_leftCol; }
    void SetLeftCol(int value);
    // Scrollable rows and columns wholly visible from TopRow and LeftCol.
    virtual int VisibleRowCount() const;
    virtual int VisibleColCount() const;

    TGridRect Selection() const { return m_selection; }
    // The selection; the current cell moves to its bottom right corner when
    // that is a data cell.
    void SetSelection(const TGridRect &value);

    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions value) { setLook(m_options, value); }
    TColor Color() const { return m_color; }
    void SetColor(TColor value) { setLook(m_color, value); }
    TColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(TColor value) { setLook(m_fixedColor, value); }
    TColor GradientStartColor() const { return m_gradientStart; }
    void SetGradientStartColor(TColor value) { setLook(m_gradientStart, value); }
    TColor GradientEndColor() const { return m_gradientEnd; }
    void SetGradientEndColor(TColor value) { setLook(m_gradientEnd, value); }
    TGridDrawingStyle DrawingStyle() const { return m_drawingStyle; }
    void SetDrawingStyle(TGridDrawingStyle value) { setLook(m_drawingStyle, value); }
    const ColFont &Font() const { return m_font; }
    void SetFont(const ColFont &value) { setLook(m_font, value); }
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool value) { m_defaultDrawing = value; }

    // The outer width of the control and the height of its cell area.
    virtual int ControlWidth() const { return m_controlWidth; }
    virtual int ClientHeight() const { return m_clientHeight; }
    // The width ColSetMaxWidths stretches its columns to. On screen the
    // columns' grid lines and the frame take room the measured widths leave
    // out, so a stretched table fits its control without a scroll bar.
    virtual int StretchWidth() const { return ControlWidth(); }
    void SetControlSize(int width, int clientHeight);
    // Whether the control sits in a window and shows a vertical scroll bar.
    virtual bool ShowsVerticalScrollBar() const { return false; }

    // Cell rectangle in the control's cell area (fixed cells from the top
    // left, scrollable ones from TopRow and LeftCol); empty when not shown.
    virtual QRect CellRect(int aCol, int aRow) const;
    // The cell under a point, (-1, -1) when none.
    virtual QPoint MouseCoord(int X, int Y) const;

    // Turns a colour value into RGB (system colours by the classic defaults
    // here; the window uses its palette).
    virtual QRgb ColorToRGB(TColor color) const;
    const TextMetrics &Metrics() const { return m_metrics; }
    void SetTextMetrics(TextMetrics metrics);

    // ---- published properties of the program's table ------------------------
    int Distance() const { return m_distance; }
    void SetDistance(int value);
    QString ColFeatures() const;
    // False with a German reason when a field is no number or colour; then nothing changes.
    bool SetColFeatures(const QString &value, QString *error = nullptr);
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &value);
    int FileSollVersion() const { return m_fileVersSoll; }
    void SetFileSollVersion(int value) { m_fileVersSoll = value; }
    int FileIstVersion() const { return m_fileVersIst; }
    bool FilterEd() const { return m_filtEd; }
    void SetFilterEd(bool value);
    QString FixedColsText() const;
    void SetFixedColsText(const QString &value);
    bool RowAddAuto() const { return m_rowAddAuto; }
    void SetRowAddAuto(bool value) { m_rowAddAuto = value; }
    TColor SelectRowColor() const { return m_selectRowColor; }
    void SetSelectRowColor(TColor value) { setLook(m_selectRowColor, value); }
    TSortIcon &ShowSortIcon() { return m_sortIcon; }
    const TSortIcon &ShowSortIcon() const { return m_sortIcon; }
    TSortDirection SortDirection() const { return m_sortDirection; }
    void SetSortDirection(TSortDirection value) { m_sortDirection = value; }
    bool SortNewFocus() const { return m_sortNewFocus; }
    void SetSortNewFocus(bool value) { m_sortNewFocus = value; }
    QString SortierCols() const { return m_sortCols; }
    void SetSortierCols(const QString &value);
    bool SortierenEd() const { return m_sortEd; }
    void SetSortierenEd(bool value);
    bool SortMouseEd() const { return m_sortMEd; }
    void SetSortMouseEd(bool value) { m_sortMEd = value; }
    bool GradientToAllCells() const { return m_gradientToAllCells; }
    void SetGradientToAllCells(bool value);

    TNotifyEvent OnChange;
    TNotifyEvent OnRowAddAuto;
    TOnSort OnSort;
    TOnSort OnSortEnd;
    TOnSortKey OnSortKey;
    TRowColorProc RowColorProc;
    TTypObjectProc TypObjectProc;
    TDrawCellEvent OnDrawCell;
    // Receives the progress messages (see TWaitSink); none by default.
    TWaitSink WaitSink;

    // ---- public properties ---------------------------------------------------
    bool NoInherited() const { return m_noInherited; }
    void SetNoInherited(bool value) { m_noInherited = value; }
    int WM_USER_Wait() const { return m_wmUserWait; }
    void SetWM_USER_Wait(int value) { m_wmUserWait = value; }
    int WaitStep() const { return m_waitStep; }
    void SetWaitStep(int value); // at least 1
    QString ColNamen() const;
    void SetColNamen(const QString &value);
    QString Filter() const { return m_filt; }
    void SetFilter(const QString &value);
    QStringList FileParam() const { return m_fnParam; }
    void SetFileParam(const QStringList &value) { m_fnParam = value; }
    QChar ParamTz() const { return m_pTz; }
    void SetParamTz(QChar value) { m_pTz = value; }
    QChar ColTz() const { return m_cTz; }
    void SetColTz(QChar value) { m_cTz = value; }
    QChar RowTz() const { return m_rTz; }
    void SetRowTz(QChar value) { m_rTz = value; }
    bool ModifiedDaten() const { return m_modiDaten; }
    void SetModifiedDaten(bool value) { m_modiDaten = value; }
    void ModiDaten_True() { m_modiDaten = true; }
    void ModiDaten_False() { m_modiDaten = false; }
    // The columns of the last sort, in sort order.
    const QList<TSortFd> &SortFields() const { return m_sortFdLst; }
    // Rows the filter hides at the moment (last one hidden first).
    int HiddenRowCount() const { return int(m_filtDatGrd.size()); }

    // ---- column settings -----------------------------------------------------
    TColInfo *ColInfo_Create(int aCol);
    TColInfo *GetColInfo(int aCol) const;
    void SetColInfo(int aCol, std::unique_ptr<TColInfo> value);
    TColInfo *GetColInfoC(int aCol);
    TColInfo *ColInfo(int aCol) const { return GetColInfo(aCol); }
    TColInfo *ColInfoC(int aCol) { return GetColInfoC(aCol); }
    void ColInfo_Set(int aCol);
    void ColInfo_Clear();
    void ColInfo_Delete(int aCol);
    void ColInfo_Insert(int aCol, std::unique_ptr<TColInfo> ci);
    void ColInfo_Swap(int VonPos, int NachPos);
    int ColInfoCount() const { return int(m_colInfos.size()); }
    // One column's parameter text into new settings of aCol; none and no
    // change for an empty text, and also (with the reason) for a bad field.
    TColInfo *ParamStrToColInfo(int aCol, const QString &param, QString *error = nullptr);
    QString ColInfoToParamStr(int aCol) const;
    bool SetParamArrayToColInfo(const QStringList &pa, QString *error = nullptr);
    void ColInfo_AddComp(int aCol, QObject *aComp, TGetCompProperty CompToCell, TSetCompProperty CellToComp);
    void ColInfo_ClearComp(int aCol);

    // ---- drawing and widths --------------------------------------------------
    // Draws one cell into Rect (the cell without its grid lines).
    virtual void DrawCell(QPainter &painter, int aCol, int aRow, const QRect &Rect, TGridDrawState State);
    void DrawRect(TGridCanvas &can, QRect ARect, TGridDrawState AState, TColor GradientStartCl, TColor GradientEndCl);
    int ColSetMaxWidths(bool readColInfo, bool ChangeFixCol, bool Stretch);

    // ---- sorting --------------------------------------------------------------
    void SortiereIndex();
    void Sortiere(const QString &colNrStr, bool toRow, int wmWait, bool sortAufw);
    bool ColClearEt(int aCol);
    bool ColInsertEt(int aCol);
    // The grid's reaction to a mouse press and release at (X, Y) of the cell area.
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // ---- rows, columns, selection --------------------------------------------
    void ClearGrid(bool aResetRowCount);
    bool EmptyGrid() const;
    bool RowEmpty(int aRow) const;
    int RowDeleteEmpty(TColSet cols = {});
    int RowAdd(int pos, const QString &txt);
    bool RowDelete(int aRow);
    int RowMarkCount() const;
    int RowMarkDelete();
    int RowFind(const QString &filterStr, int start);
    bool RowNext();
    bool RowPred();
    int RowFirst();
    int RowLast();
    void RowScrollLast();
    void RowSwap(int aRow1, int aRow2);

    bool ColEmpty(int aCol) const;
    int ColDeleteEmpty();
    int ColAdd(int aCol, const QString &txt);
    bool ColDelete(int aCol);
    void ColClear(int aCol);
    void ColSwap(int vonPos, int nachPos);
    void ColToLst(QStringList &lst, int aCol, bool titel, bool duplicate) const;
    QString ColToParamStr(int aCol, bool Titel) const;
    void ColFromLst(QStringList &lst, int aCol, bool Titel);
    void ColFromParamStr(const QString &param, int aCol, bool titel);

    void SelectCells(int aCol, int aRow);
    void SelectRows(int aRowVon, int aRowBis);
    int SelectColsCount() const;
    int SelectRowsCount() const;
    void CleanBlueCell();

    // ---- typed cells -----------------------------------------------------------
    double CellAsDateTime(int aCol, int aRow) const;
    void SetCellAsDateTime(int aCol, int aRow, double value);
    double CellAsDate(int aCol, int aRow) const;
    void SetCellAsDate(int aCol, int aRow, double value);
    double CellAsTime(int aCol, int aRow) const;
    void SetCellAsTime(int aCol, int aRow, double value);
    bool CellAsBoolean(int aCol, int aRow) const;
    void SetCellAsBoolean(int aCol, int aRow, bool value);
    qint64 CellAsInteger(int aCol, int aRow) const;
    void SetCellAsInteger(int aCol, int aRow, qint64 value);
    double CellAsFloat(int aCol, int aRow) const;
    void SetCellAsFloat(int aCol, int aRow, double value);
    double CellAsCurr(int aCol, int aRow) const;
    void SetCellAsCurr(int aCol, int aRow, double value);
    // The text as a value of the column's type (what the filter compares).
    QVariant StrToColFormat(int aCol, const QString &s) const;

    // ---- editing --------------------------------------------------------------
    QString GetEditText(int aCol, int aRow);
    void SetEditText(int aCol, int aRow, const QString &value);
    // Whether the cell may become current; runs the row entry check.
    virtual bool SelectCell(int aCol, int aRow);
    // The grid's part of a key press (Qt key code); the window's key handling follows.
    void KeyDown(int Key, Qt::KeyboardModifiers Shift);
    void CellsToComp(int aRow);
    bool CompToCells(QObject *aComp);

    // ---- filter, import, export -----------------------------------------------
    int CopyFromGrid(FilterGridCore *grdSource, const QString &aFilterStr, bool copyFm, bool ClearColInfo);
    void ImportFromList(const QStringList &lst, int startRow, int startCol, const QString &tz, bool isQuote);
    void ImportFromParamStr(const QString &ps, int startRow, int startCol);
    void ExportToList(QStringList &lst, const QString &tz, int startRow, int startCol, bool isQuote) const;
    QString ExportToParamStr(int startRow, int startCol) const;

    // ---- files -----------------------------------------------------------------
    // True when the file's version equals fnVersion (-1: FileSollVersion).
    bool LoadFromFile(bool load_ColInfo, bool aRowSelect, int fnVersion, int wmWait);
    // True when the file was written; a failed write changes nothing on disk.
    bool SaveToFile(bool save_ColInfo, int wmWait);
    bool SaveToServerFile(int indexCol, int editTimeCol, double LoadTime, bool save_ColInfo, int wmWait);
    // German reason of the last failed LoadFromFile or SaveToFile, else empty.
    QString FileError() const { return m_fileError; }

protected:
    // What changed, for the window that shows the grid.
    enum ChangeFlag {
        ChangeCells = 0x01,     // cell texts
        ChangeStructure = 0x02, // row, column or fixed counts
        ChangeSizes = 0x04,     // widths and heights
        ChangeCursor = 0x08,    // current cell, selection, top row, left column
        ChangeLook = 0x10,      // colours, fonts, settings
    };
    // Called after every change (batched inside BeginUpdate/EndUpdate);
    // aCol/aRow name a single changed cell, else -1.
    virtual void GridChanged(int flags, int aCol, int aRow);
    // The platform's control-changed notification to the parent.
    virtual void NotifyParentChanged() {}
    virtual void DoChange();
    void BeginUpdate();
    void EndUpdate();
    void Changed(int flags, int aCol = -1, int aRow = -1);
    // Stores a setting that changes how the grid looks.
    template <typename T> void setLook(T &field, const T &value)
    {
        field = value;
        Changed(ChangeLook);
    }
    // A selection the user drags or extends; the current cell stays.
    void setRangeSelection(const TGridRect &rect);

private:
    // Batches the change notifications of a whole operation into one.
    class UpdateScope
    {
    public:
        explicit UpdateScope(FilterGridCore &grid) : m_grid(grid) { m_grid.BeginUpdate(); }
        ~UpdateScope() { m_grid.EndUpdate(); }
        UpdateScope(const UpdateScope &) = delete;
        UpdateScope &operator=(const UpdateScope &) = delete;

    private:
        FilterGridCore &m_grid;
    };

    // Row and column moves of the raw cells (no flags, no events).
    void insertRawRow(int at);
    void removeRawRow(int at);
    void insertRawCol(int at);
    void removeRawCol(int at);
    void clampCursor();
    void moveCurrentQuietly(int aRow);
    QString blanks(int count) const { return QString(count, u' '); }

    void ColInfo_Apply(int aCol);
    std::unique_ptr<TColInfo> parseColInfo(int aCol, const QString &param, QString *error) const;
    void RowEnter(int aRow);
    void removeSortField(int aCol);
    const TSortFd *sortFieldOf(int aCol) const;
    void SortMouse(int X, int Y);
    bool convertWordBreakCells(int aCol, const std::function<void(QString &)> &convert);
    void postWait(int message, int kind, int value);
    QString sortKeyOfRow(int aRow) const;
    QRgb GradientEndOf(TColor color) const;
    void fillGradient(TGridCanvas &can, const QRect &rect, QRgb top, QRgb bottom);

    void FilterParse(const QString &text);
    bool FilterRowOk(int aRow) const;
    void FilterApply();
    void FilterRestore();
    void FilterClear();

    // cells
    QList<QStringList> m_cells; // by row, each ColCount long
    int m_colCount = 5;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    QList<int> m_colWidths;
    QList<int> m_rowHeights;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    int m_gridLineWidth = 1;
    int m_col = 1;
    int m_row = 1;
    int m_topRow = 1;
    int m_leftCol = 1;
    TGridRect m_selection{1, 1, 1, 1};
    TGridOptions m_options = kDefaultGridOptions;
    TColor m_color = clWindow;
    TColor m_fixedColor = clBtnFace;
    TColor m_gradientStart = clWhite;
    TColor m_gradientEnd = 0xDCDCDC;
    TGridDrawingStyle m_drawingStyle = gdsThemed;
    ColFont m_font;
    bool m_defaultDrawing = false;
    int m_controlWidth = 320;
    int m_clientHeight = 120;
    TextMetrics m_metrics;
    // Counts the changes of cell texts, counts and metrics; a column's
    // measured width stands while it and what the column was measured in do.
    quint64 m_textsGeneration = 0;
    struct MeasuredColumn
    {
        quint64 generation = ~quint64(0);
        int titleRows = 0;
        int rows = 0;
        int distance = 0;
        int titleAlign = 0;
        int dataAlign = 0;
        QFont titleFont;
        QFont dataFont;
        int width = 0;
    };
    std::vector<MeasuredColumn> m_measured;
    int m_updateDepth = 0;
    int m_pendingFlags = 0;
    int m_pendingCol = -1;
    int m_pendingRow = -1;

    // the program's table
    QChar m_pTz = u';';
    QChar m_cTz = QChar(0x00AC);
    QChar m_rTz = QChar(0x00AB);
    QString m_fileName;
    QStringList m_fnParam;
    int m_fileVersIst = -1;
    int m_fileVersSoll = 1;
    QString m_fileError;
    bool m_changeMode = true;
    QString m_editValue;
    QString m_filt;
    bool m_filtEd = false;
    QList<TFiltRec> m_filtLst;
    QList<QStringList> m_filtDatGrd; // rows the filter hides
    bool m_sortMEd = false;
    bool m_sortEd = false;
    bool m_sortNewFocus = true;
    TSortIcon m_sortIcon;
    QList<TSortFd> m_sortFdLst;
    QString m_sortCols;
    TSortDirection m_sortDirection = sdAufsteigend;
    int m_mousSortCol = -1;
    bool m_rowAddAuto = false;
    int m_clickRow = -1;
    int m_leftColAtPress = 1;
    int m_waitStep = 10;
    int m_wmUserWait = 0;
    bool m_noInherited = false;
    bool m_modiDaten = false;
    QString m_oldRowText;
    TColor m_selectRowColor = clHighlight;
    bool m_gradientToAllCells = false;
    std::vector<std::unique_ptr<TColInfo>> m_colInfos;
    int m_distance = 1;
};

} // namespace kz::grid
