#pragma once
// The grid of the lists and the contract lines: a table view over its own model, addressed
// as the original grid was. Rows and columns count from 0 and include the fixed (header) rows and columns:
// with FixedRows 1, row 0 is the header, shown as the table's column header so that it
// stays in place while the rows scroll. Fixed columns are painted grey. A new grid has the
// original's defaults: 2 rows, 2 columns, 1 fixed row, 1 fixed column; cells aligned
// "general" (numbers right, other texts left).
//
// The windows edit cells themselves from key events, so Qt's own editing and its
// type-ahead search are off. The current cell (Row, Col) and the other end of the selection
// (RowSel, ColSel) follow the original: setting Row or Col collapses the selection onto the
// current cell; a selection made with the mouse or Shift keeps Row/Col where it started.
//
// A list of tens of thousands of rows opens at once: LoadRows() hands the grid the rows a
// query read, and a cell's text is made only when it is shown or asked for, so hidden and
// one-twip columns cost nothing. While the window has the grid's updates off, writing cells
// sends no per-cell notice; the grid repaints once when its updates come back on.
#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QTableView>

inline constexpr int flexSelectionFree = 0;
inline constexpr int flexSelectionByRow = 1;
inline constexpr int flexSelectionByColumn = 2;

// Column alignment codes of the original grid (flexAlignLeftTop 0 ... flexAlignGeneral 9).
inline constexpr int flexAlignLeftTop = 0;
inline constexpr int flexAlignLeftCenter = 1;
inline constexpr int flexAlignLeftBottom = 2;
inline constexpr int flexAlignCenterTop = 3;
inline constexpr int flexAlignCenterCenter = 4;
inline constexpr int flexAlignCenterBottom = 5;
inline constexpr int flexAlignRightTop = 6;
inline constexpr int flexAlignRightCenter = 7;
inline constexpr int flexAlignRightBottom = 8;
inline constexpr int flexAlignGeneral = 9;

class FlexGridDelegate;
class FlexGridModel;

class FlexGrid : public QTableView {
    Q_OBJECT
    friend class FlexGridDelegate;
    friend class FlexGridModel;
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const;
    void setRows(int n);
    int Cols() const;
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    // Current cell.
    int Row() const { return m_row; }
    void setRow(int r);
    int Col() const { return m_col; }
    void setCol(int c);
    // Other end of the selection.
    int RowSel() const { return m_rowSel; }
    void setRowSel(int r);
    int ColSel() const { return m_colSel; }
    void setColSel(int c);
    void setFlexSelectionMode(int mode);  // flexSelectionFree / ByRow / ByColumn

    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& text);
    // A number the grid shows, kept beside its text so that nobody reads the text back:
    // writes the cell's text and its number at once. setTextMatrix leaves a cell no number.
    void setNumberMatrix(int r, int c, double value, const QString& text);
    // The number kept with the cell's text; nothing for a cell whose text was written alone.
    std::optional<double> NumberMatrix(int r, int c) const;
    // Text of the current cell.
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString& text) { setTextMatrix(m_row, m_col, text); }

    // Column width in twips (15 twips a pixel); a width under 15 twips hides the column.
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);
    int ColAlignment(int c) const;
    void setColAlignment(int c, int flexAlign);

    // Background of the current cell; invalid QColor when none was set.
    QColor CellBackColor() const { return CellColor(m_row, m_col); }
    void setCellBackColor(const QColor& color) { setCellColor(m_row, m_col, color); }
    QColor CellColor(int r, int c) const;
    void setCellColor(int r, int c, const QColor& color);

    // The text of cell (row, col) of a row read, row counting from 0; asked again whenever
    // the cell is shown or read, so it must stay valid while the grid shows the rows.
    using RowText = std::function<QString(int row, int col)>;
    // The background of cell (row, col) of a row read, row counting as Row() does; asked
    // whenever the cell is painted or its colour read.
    using CellColorOf = std::function<QColor(int row, int col)>;
    // The number cell (row, col) of a row read shows, row counting from 0 as with RowText;
    // nothing for a cell that shows no number.
    using RowNumber = std::function<std::optional<double>(int row, int col)>;
    // Replaces every row below the fixed rows with `count` rows read, whose cells take their
    // texts from `text` until a cell is written, their colours from `color` (if given)
    // until a colour is set, and the numbers NumberMatrix gives from `number` (if given)
    // until a cell is written. Columns, widths, alignments and the fixed rows stay; the
    // colours of the rows replaced go.
    void LoadRows(int count, RowText text, CellColorOf color = {}, RowNumber number = {});

    // Adds a row (at the end, or before row `index`) whose cells take the tab-separated texts.
    void AddItem(const QString& tabText, int index = -1);
    // Removes a row. The grid keeps at least one row below its fixed rows, as the original
    // refused to remove the last one: then false and nothing changes.
    bool RemoveItem(int row);
    // Empties every cell's text; rows, columns, widths and colours stay.
    void Clear();

    // The cell under the mouse at the last press (-1 outside the cells).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

signals:
    void RowColChange();
    void SelChange();
    void Click();
    void DblClick();
    void MouseDown(int Button, int Shift);

protected:
    void keyboardSearch(const QString&) override {}
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    int headerRows() const { return m_fixedRows > 0 ? 1 : 0; }
    bool inGrid(int r, int c) const { return r >= 0 && c >= 0 && r < Rows() && c < Cols(); }
    bool isFixedCell(int r, int c) const { return r < m_fixedRows || c < m_fixedCols; }
    Qt::Alignment alignmentOf(int c, const QString& text) const;
    void syncCurrent();
    void showSelection();
    void onCurrentCellChanged(int row, int col);
    void setCurrentCell(int row, int col);

    FlexGridModel* m_model = nullptr;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_selectionMode = flexSelectionFree;
    bool m_syncing = false;
    bool m_dragging = false;
    QHash<int, int> m_colTwips;
    QHash<int, int> m_colAlign;
};
