#include "platform/FlexGrid.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
constexpr int kColorRole = Qt::UserRole + 1;  // the colour a window set, kept apart from painting
// The rows read that the view knows of at first. The view keeps a record per row it knows
// (its height and place), made for every row at once: for a list of hundreds of thousands of
// rows that costs more than reading its first screen. The others join when the clerk
// scrolls, jumps or moves past them, or when anything else than a cell changes.
constexpr int kRowsShownFirst = 4096;

bool looksNumeric(const QString& s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}
}  // namespace

// The cells of the grid. A row is either written cell by cell or one of the rows handed
// over by LoadRows, whose texts come from the reader until a cell is written; only cells
// written or coloured take room. The rows read stand first, as a count alone: a row read
// takes room once a cell of it is written or coloured, so a list of hundreds of thousands
// of rows costs what its screen shows. Inserting or removing a row among them (rare in a
// list) writes them out as rows of their own first.
class FlexGridModel : public QAbstractTableModel {
public:
    struct Cell {
        QString text;
        QColor color;
        std::optional<double> number;  // the number the text shows, when it was written with one
        bool written = false;   // the text stands, whatever the rows read say
        bool coloured = false;  // the colour stands, whatever the rows read say
    };
    struct Row {
        int read = -1;         // index among the rows read, -1 for a row written cell by cell
        bool cleared = false;  // the texts of the row read were emptied; its colours stay
        std::vector<Cell> cells;
    };

    explicit FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // The view sees the rows it has been shown (all of them but after a load of many).
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_shown; }
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && m_shown < total(); }
    void fetchMore(const QModelIndex& parent) override
    {
        if (!parent.isValid())
            showAll();
    }

    // The view told of every row; true when it already knew them all.
    bool showAll()
    {
        const int n = total();
        if (m_shown >= n)
            return true;
        beginInsertRows({}, m_shown, n - 1);
        m_shown = n;
        endInsertRows();
        return false;
    }
    int shown() const { return m_shown; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole: return cellText(index.row(), index.column());
        case Qt::BackgroundRole: {
            const QColor c = color(index.row(), index.column());
            return c.isValid() ? QVariant(QBrush(c)) : QVariant();
        }
        case kColorRole: return color(index.row(), index.column());
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_header.size())
            return {};
        const Cell& cell = m_header[size_t(section)];
        switch (role) {
        case Qt::DisplayRole: return cell.text;
        case Qt::BackgroundRole: return cell.color.isValid() ? QVariant(QBrush(cell.color)) : QVariant();
        case kColorRole: return cell.color;
        default: return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    static const Cell* cellOf(const Row& row, int c)
    {
        return size_t(c) < row.cells.size() ? &row.cells[size_t(c)] : nullptr;
    }

    int total() const { return m_lazy + int(m_rows.size()); }

    // Model row r as it is kept: nullptr for a row read that nothing was written to.
    const Row* stored(int r) const
    {
        if (r >= m_lazy)
            return &m_rows[size_t(r - m_lazy)];
        const auto it = m_over.find(r);
        return it == m_over.end() ? nullptr : &it->second;
    }

    // Model row r, given room of its own when it is a row read without any.
    Row& storedForWriting(int r)
    {
        if (r >= m_lazy)
            return m_rows[size_t(r - m_lazy)];
        const auto [it, made] = m_over.try_emplace(r);
        if (made) {
            it->second.read = r;
            it->second.cleared = m_lazyCleared;
        }
        return it->second;
    }

    // Every row read given a row of its own, for an insertion or removal among them.
    void writeOutRead()
    {
        if (m_lazy == 0)
            return;
        std::vector<Row> all(size_t(m_lazy) + m_rows.size());
        for (int r = 0; r < m_lazy; ++r) {
            Row& row = all[size_t(r)];
            if (auto it = m_over.find(r); it != m_over.end()) {
                row = std::move(it->second);
            } else {
                row.read = r;
                row.cleared = m_lazyCleared;
            }
        }
        std::move(m_rows.begin(), m_rows.end(), all.begin() + m_lazy);
        m_rows = std::move(all);
        m_over.clear();
        m_lazy = 0;
        m_lazyCleared = false;
    }

    QString text(const Row& row, int c) const
    {
        if (const Cell* cell = cellOf(row, c); cell && cell->written)
            return cell->text;
        if (row.read >= 0 && !row.cleared && c < m_readCols && m_read)
            return m_read(row.read, c);
        return {};
    }

    // The colour of model row r: the one set on the cell, else the one of the row read.
    QColor color(int r, int c) const
    {
        const Row* row = stored(r);
        if (const Cell* cell = row ? cellOf(*row, c) : nullptr; cell && cell->coloured)
            return cell->color;
        if ((!row || row->read >= 0) && c < m_readCols && m_readColor)
            return m_readColor(r + m_grid->headerRows(), c);
        return {};
    }

    // The cell of model row `r` (-1 the header), made when absent.
    Cell& cell(int r, int c)
    {
        if (r < 0)
            return m_header[size_t(c)];
        std::vector<Cell>& cells = storedForWriting(r).cells;
        if (cells.size() <= size_t(c))
            cells.resize(size_t(c) + 1);
        return cells[size_t(c)];
    }

    // The number of model row r's cell: the one written with its text, else the one the rows
    // read give for a cell never written.
    std::optional<double> cellNumber(int r, int c) const
    {
        if (r < 0)
            return std::nullopt;
        const Row* row = stored(r);
        if (const Cell* cell = row ? cellOf(*row, c) : nullptr; cell && cell->written)
            return cell->number;
        const int read = row ? row->read : r;
        const bool cleared = row ? row->cleared : m_lazyCleared;
        if (read >= 0 && !cleared && c < m_readCols && m_readNumber)
            return m_readNumber(read, c);
        return std::nullopt;
    }

    QString cellText(int r, int c) const
    {
        if (r < 0)
            return m_header[size_t(c)].text;
        if (const Row* row = stored(r))
            return text(*row, c);
        if (!m_lazyCleared && c < m_readCols && m_read)
            return m_read(r, c);
        return {};
    }

    QColor cellColor(int r, int c) const { return r < 0 ? m_header[size_t(c)].color : color(r, c); }

    void changed(int r, int c)
    {
        // A window filling the grid with its updates off gets one repaint at the end; a row the
        // view does not know yet is painted once it does.
        if (!m_grid->updatesEnabled() || r >= m_shown)
            return;
        if (r < 0)
            emit headerDataChanged(Qt::Horizontal, c, c);
        else
            emit dataChanged(index(r, c), index(r, c));
    }

    void setRowCount(int n)
    {
        const int now = total();
        if (n > now) {
            showAll();
            beginInsertRows({}, now, n - 1);
            m_rows.resize(size_t(n - m_lazy));
            m_shown = n;
            endInsertRows();
        } else if (n < now) {
            // The view is told of the rows it knows that go; the others go unseen.
            const bool seen = n < m_shown;
            if (seen)
                beginRemoveRows({}, n, m_shown - 1);
            m_shown = std::min(m_shown, n);
            if (n >= m_lazy) {
                m_rows.resize(size_t(n - m_lazy));
            } else {
                // The rows read beyond n go, with what was written to them.
                m_rows.clear();
                m_lazy = n;
                std::erase_if(m_over, [n](const auto& o) { return o.first >= n; });
            }
            if (seen)
                endRemoveRows();
        }
    }

    void setColumnCount(int n)
    {
        if (n > m_cols) {
            beginInsertColumns({}, m_cols, n - 1);
            m_cols = n;
            m_header.resize(size_t(n));
            endInsertColumns();
        } else if (n < m_cols) {
            beginRemoveColumns({}, n, m_cols - 1);
            m_cols = n;
            m_header.resize(size_t(n));
            for (Row& row : m_rows)
                if (row.cells.size() > size_t(n))
                    row.cells.resize(size_t(n));
            for (auto& [r, row] : m_over)
                if (row.cells.size() > size_t(n))
                    row.cells.resize(size_t(n));
            // Columns added again later start empty, rows read included.
            m_readCols = std::min(m_readCols, n);
            endRemoveColumns();
        }
    }

    void insertRowAt(int r, Row row)
    {
        showAll();
        if (r < m_lazy)
            writeOutRead();
        beginInsertRows({}, r, r);
        m_rows.insert(m_rows.begin() + (r - m_lazy), std::move(row));
        ++m_shown;
        endInsertRows();
    }

    Row takeRow(int r)
    {
        showAll();
        if (r < m_lazy)
            writeOutRead();
        beginRemoveRows({}, r, r);
        Row row = std::move(m_rows[size_t(r - m_lazy)]);
        m_rows.erase(m_rows.begin() + (r - m_lazy));
        --m_shown;
        endRemoveRows();
        return row;
    }

    // Model row r written out in full, its texts and colours no longer taken from the rows read.
    Row writtenOut(int r) const
    {
        Row out;
        out.cells.resize(size_t(m_cols));
        for (int c = 0; c < m_cols; ++c) {
            Cell& cell = out.cells[size_t(c)];
            cell.text = cellText(r, c);
            cell.color = color(r, c);
            cell.number = cellNumber(r, c);
            cell.written = cell.coloured = true;
        }
        return out;
    }

    std::vector<Cell>& header() { return m_header; }

    void load(int count, FlexGrid::RowText read, FlexGrid::CellColorOf color, FlexGrid::RowNumber number)
    {
        beginResetModel();
        m_read = std::move(read);
        m_readNumber = std::move(number);
        m_readColor = std::move(color);
        m_readCols = m_cols;
        m_rows.clear();
        m_over.clear();
        m_lazy = std::max(count, 0);
        m_lazyCleared = false;
        m_shown = std::min(m_lazy, kRowsShownFirst);
        endResetModel();
    }

    void clearTexts()
    {
        for (Cell& c : m_header)
            c.text.clear();
        const auto clear = [](Row& row) {
            row.cleared = true;
            for (Cell& c : row.cells) {
                c.text.clear();
                c.number.reset();
                c.written = false;
            }
        };
        for (Row& row : m_rows)
            clear(row);
        for (auto& [r, row] : m_over)
            clear(row);
        m_lazyCleared = true;
        if (m_grid->updatesEnabled() && (m_cols > 0)) {
            emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
            if (m_shown > 0)
                emit dataChanged(index(0, 0), index(m_shown - 1, m_cols - 1));
        }
    }

private:
    FlexGrid* m_grid;
    int m_cols = 0;
    std::vector<Cell> m_header;
    // Model rows [0, m_lazy) are the rows read of the same number, kept in m_over only once
    // something is written to them; m_rows holds the rows after them.
    int m_lazy = 0;
    int m_shown = 0;  // the rows the view knows, from the first
    bool m_lazyCleared = false;  // Clear() emptied the texts of the rows read
    std::unordered_map<int, Row> m_over;
    std::vector<Row> m_rows;
    FlexGrid::RowText m_read;
    FlexGrid::RowNumber m_readNumber;
    FlexGrid::CellColorOf m_readColor;
    int m_readCols = 0;  // the columns the rows read still give
};

// Paints fixed cells grey and applies the column alignments.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // A cell is its background, the selection's colour, one line of text clipped to the cell
    // and the focus frame: drawn here rather than through the style's general item layout
    // (icons, check boxes, eliding, wrapping), which no cell of a grid uses and which took
    // most of a long list's first paint.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QPalette::ColorGroup cg = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                        : (opt.state & QStyle::State_Active)  ? QPalette::Normal
                                                                              : QPalette::Inactive;
        const bool selected = opt.state & QStyle::State_Selected;
        p->save();
        if (opt.backgroundBrush.style() != Qt::NoBrush)
            p->fillRect(opt.rect, opt.backgroundBrush);
        if (selected)
            p->fillRect(opt.rect, opt.palette.brush(cg, QPalette::Highlight));
        if (!opt.text.isEmpty()) {
            const int marge = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
            p->setPen(opt.palette.color(cg, selected ? QPalette::HighlightedText : QPalette::Text));
            p->setFont(opt.font);
            p->drawText(opt.rect.adjusted(marge, 0, -marge, 0), int(opt.displayAlignment) | Qt::TextSingleLine, opt.text);
        }
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect cadre;
            cadre.QStyleOption::operator=(opt);
            cadre.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            cadre.backgroundColor = opt.palette.color(cg, selected ? QPalette::Highlight : QPalette::Window);
            m_grid->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &cadre, p, m_grid);
        }
        p->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(opt, index);
        const int r = index.row() + m_grid->headerRows();
        const int c = index.column();
        if (!index.data(Qt::BackgroundRole).isValid() && m_grid->isFixedCell(r, c))
            opt->backgroundBrush = m_grid->palette().button();
        opt->displayAlignment = m_grid->alignmentOf(c, opt->text);
    }

private:
    FlexGrid* m_grid;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new FlexGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // a narrow cell clips its text, as the shop's grids always did
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                onCurrentCellChanged(current.row(), current.column());
            });
    setCols(2);
    setFixedRows(1);
    setFixedCols(1);
    setRows(2);
    m_row = m_rowSel = 1;
    m_col = m_colSel = 1;
    syncCurrent();
}

Qt::Alignment FlexGrid::alignmentOf(int c, const QString& text) const
{
    const int a = m_colAlign.value(c, flexAlignGeneral);
    if (a == flexAlignGeneral)
        return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    Qt::Alignment h = a < 3 ? Qt::AlignLeft : (a < 6 ? Qt::AlignHCenter : Qt::AlignRight);
    Qt::Alignment v = a % 3 == 0 ? Qt::AlignTop : (a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
    return h | v;
}

int FlexGrid::Rows() const { return m_model->total() + headerRows(); }

int FlexGrid::Cols() const { return m_model->columnCount(); }

void FlexGrid::setRows(int n)
{
    n = std::max(n, headerRows());
    m_model->setRowCount(n - headerRows());
    const int last = Rows() - 1;
    if (m_row > last || m_rowSel > last) {
        m_row = std::min(m_row, std::max(last, 0));
        m_rowSel = std::min(m_rowSel, std::max(last, 0));
        syncCurrent();
    }
}

void FlexGrid::setCols(int n)
{
    n = std::max(n, 0);
    m_model->setColumnCount(n);
    for (int c = 0; c < n; ++c)
        if (m_colTwips.contains(c))
            setColWidth(c, m_colTwips.value(c));
    if (m_col >= n || m_colSel >= n) {
        m_col = std::min(m_col, std::max(n - 1, 0));
        m_colSel = std::min(m_colSel, std::max(n - 1, 0));
        syncCurrent();
    }
}

void FlexGrid::setFixedRows(int n)
{
    const int before = headerRows();
    m_fixedRows = std::max(n, 0);
    const int after = headerRows();
    std::vector<FlexGridModel::Cell>& header = m_model->header();
    if (before == 0 && after == 1) {
        // The first row becomes the column header.
        if (m_model->total() > 0) {
            FlexGridModel::Row first = m_model->writtenOut(0);
            m_model->takeRow(0);
            for (size_t c = 0; c < header.size() && c < first.cells.size(); ++c)
                header[c] = first.cells[c];
        } else {
            header.assign(header.size(), FlexGridModel::Cell());
        }
        emit m_model->headerDataChanged(Qt::Horizontal, 0, std::max(Cols() - 1, 0));
        horizontalHeader()->show();
    } else if (before == 1 && after == 0) {
        FlexGridModel::Row first;
        first.cells = header;
        for (FlexGridModel::Cell& c : first.cells)
            c.written = true;
        m_model->insertRowAt(0, std::move(first));
        header.assign(header.size(), FlexGridModel::Cell());
        horizontalHeader()->hide();
    }
    syncCurrent();
    viewport()->update();
}

void FlexGrid::setFixedCols(int n)
{
    m_fixedCols = std::max(n, 0);
    viewport()->update();
}

void FlexGrid::syncCurrent()
{
    m_syncing = true;
    const int h = headerRows();
    if (m_row >= h && m_row < Rows() && m_col < Cols())
        setCurrentCell(m_row - h, m_col);
    showSelection();
    m_syncing = false;
}

void FlexGrid::showSelection()
{
    const int h = headerRows();
    clearSelection();
    // A selection reaching rows the view does not know yet, or a whole column, is shown whole.
    if (std::max(m_row, m_rowSel) - h >= m_model->shown() || m_selectionMode == flexSelectionByColumn)
        m_model->showAll();
    const int rowCount = m_model->rowCount();
    const int columnCount = Cols();
    if (columnCount == 0 || rowCount == 0)
        return;
    int top = std::max(std::min(m_row, m_rowSel) - h, 0);
    int bottom = std::max(m_row, m_rowSel) - h;
    if (bottom < 0)
        return;
    bottom = std::min(bottom, rowCount - 1);
    int left = std::min(m_col, m_colSel);
    int right = std::min(std::max(m_col, m_colSel), columnCount - 1);
    if (m_selectionMode == flexSelectionByRow) {
        left = 0;
        right = columnCount - 1;
    } else if (m_selectionMode == flexSelectionByColumn) {
        top = 0;
        bottom = rowCount - 1;
    }
    if (top > bottom || left > right)
        return;
    selectionModel()->select(QItemSelection(m_model->index(top, left), m_model->index(bottom, right)),
                             QItemSelectionModel::Select);
}

void FlexGrid::setCurrentCell(int row, int col)
{
    if (row >= m_model->shown())
        m_model->showAll();
    selectionModel()->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::NoUpdate);
}

void FlexGrid::setRow(int r)
{
    if (r < 0 || r >= Rows())
        return;
    const bool moved = r != m_row;
    m_row = r;
    m_rowSel = r;
    m_colSel = m_col;
    syncCurrent();
    if (moved)
        emit RowColChange();
    emit SelChange();
}

void FlexGrid::setCol(int c)
{
    if (c < 0 || c >= Cols())
        return;
    const bool moved = c != m_col;
    m_col = c;
    m_rowSel = m_row;
    m_colSel = c;
    syncCurrent();
    if (moved)
        emit RowColChange();
    emit SelChange();
}

void FlexGrid::setRowSel(int r)
{
    if (r < 0 || r >= Rows())
        return;
    m_rowSel = r;
    syncCurrent();
    emit SelChange();
}

void FlexGrid::setColSel(int c)
{
    if (c < 0 || c >= Cols())
        return;
    m_colSel = c;
    syncCurrent();
    emit SelChange();
}

void FlexGrid::setFlexSelectionMode(int mode)
{
    m_selectionMode = mode;
    setSelectionBehavior(mode == flexSelectionByRow      ? QAbstractItemView::SelectRows
                         : mode == flexSelectionByColumn ? QAbstractItemView::SelectColumns
                                                         : QAbstractItemView::SelectItems);
    syncCurrent();
}

void FlexGrid::onCurrentCellChanged(int row, int col)
{
    if (m_syncing || row < 0 || col < 0)
        return;
    const int r = row + headerRows();
    // A selection stretched with Shift or by dragging moves only its other end.
    const bool extending = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) || m_dragging;
    if (extending && m_selectionMode != flexSelectionByRow) {
        m_rowSel = r;
        m_colSel = col;
    } else if (extending) {
        m_rowSel = r;
    } else {
        const bool moved = r != m_row || col != m_col;
        m_row = r;
        m_col = col;
        m_rowSel = r;
        m_colSel = col;
        if (moved)
            emit RowColChange();
    }
    emit SelChange();
}

QString FlexGrid::TextMatrix(int r, int c) const
{
    if (!inGrid(r, c))
        return {};
    return m_model->cellText(r - headerRows(), c);
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text)
{
    if (!inGrid(r, c))
        return;
    const int mr = r - headerRows();
    FlexGridModel::Cell& cell = m_model->cell(mr, c);
    cell.text = text;
    cell.number.reset();
    cell.written = true;
    m_model->changed(mr, c);
}

void FlexGrid::setNumberMatrix(int r, int c, double value, const QString& text)
{
    if (!inGrid(r, c))
        return;
    setTextMatrix(r, c, text);
    m_model->cell(r - headerRows(), c).number = value;
}

std::optional<double> FlexGrid::NumberMatrix(int r, int c) const
{
    if (!inGrid(r, c))
        return std::nullopt;
    return m_model->cellNumber(r - headerRows(), c);
}

int FlexGrid::ColWidth(int c) const
{
    if (m_colTwips.contains(c))
        return m_colTwips.value(c);
    return columnWidth(c) * 15;
}

void FlexGrid::setColWidth(int c, int twips)
{
    if (c < 0)
        return;
    if (twips < 0) {  // -1: back to the default width
        m_colTwips.remove(c);
        if (c < Cols()) {
            setColumnHidden(c, false);
            setColumnWidth(c, horizontalHeader()->defaultSectionSize());
        }
        return;
    }
    m_colTwips.insert(c, twips);
    if (c >= Cols())
        return;
    const int px = static_cast<int>(std::lround(twips / 15.0));
    setColumnHidden(c, px <= 0);
    if (px > 0)
        setColumnWidth(c, px);
}

int FlexGrid::ColAlignment(int c) const { return m_colAlign.value(c, flexAlignGeneral); }

void FlexGrid::setColAlignment(int c, int flexAlign)
{
    m_colAlign.insert(c, flexAlign);
    viewport()->update();
}

QColor FlexGrid::CellColor(int r, int c) const
{
    if (!inGrid(r, c))
        return {};
    return m_model->cellColor(r - headerRows(), c);
}

void FlexGrid::setCellColor(int r, int c, const QColor& color)
{
    if (!inGrid(r, c))
        return;
    const int mr = r - headerRows();
    FlexGridModel::Cell& cell = m_model->cell(mr, c);
    cell.color = color;
    cell.coloured = true;
    m_model->changed(mr, c);
}

void FlexGrid::LoadRows(int count, RowText text, CellColorOf color, RowNumber number)
{
    m_model->load(count, std::move(text), std::move(color), std::move(number));
    const int last = Rows() - 1;
    m_row = std::min(m_row, std::max(last, 0));
    m_rowSel = std::min(m_rowSel, std::max(last, 0));
    syncCurrent();
}

void FlexGrid::AddItem(const QString& tabText, int index)
{
    const int h = headerRows();
    int r = index < 0 || index > Rows() ? Rows() : std::max(index, h);
    m_model->insertRowAt(r - h, FlexGridModel::Row());
    const QStringList parts = tabText.split(QLatin1Char('\t'));
    for (int c = 0; c < parts.size() && c < Cols(); ++c)
        setTextMatrix(r, c, parts.at(c));
}

bool FlexGrid::RemoveItem(int row)
{
    const int h = headerRows();
    if (row < h || row >= Rows() || Rows() - 1 < m_fixedRows + 1)
        return false;
    m_model->takeRow(row - h);
    if (m_row >= Rows() || m_rowSel >= Rows()) {
        m_row = std::min(m_row, Rows() - 1);
        m_rowSel = std::min(m_rowSel, Rows() - 1);
    }
    syncCurrent();
    return true;
}

void FlexGrid::Clear() { m_model->clearTexts(); }

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    m_mouseRow = idx.isValid() ? idx.row() + headerRows() : -1;
    m_mouseCol = idx.isValid() ? idx.column() : -1;
    QTableView::mousePressEvent(e);
    m_dragging = true;
    int button = 0;
    if (e->button() == Qt::LeftButton)
        button = 1;
    else if (e->button() == Qt::RightButton)
        button = 2;
    else if (e->button() == Qt::MiddleButton)
        button = 4;
    int shift = 0;
    if (e->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (e->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (e->modifiers() & Qt::AltModifier)
        shift |= 4;
    emit MouseDown(button, shift);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    m_dragging = false;
    if (e->button() == Qt::LeftButton)
        emit Click();
}

// A move to the end, or down past the rows the view knows, reaches the list's true end.
QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int page = viewport()->height() / std::max(verticalHeader()->defaultSectionSize(), 1) + 1;
    if (action == MoveEnd || ((action == MoveDown || action == MovePageDown) && currentIndex().row() + page >= m_model->shown()))
        m_model->showAll();
    // The current cell may sit in a column too narrow to show (a list keeps it on its key
    // column): the arrows and the page keys still move the row, in that column, as the
    // view would not move from a hidden one.
    const QModelIndex ici = currentIndex();
    if (ici.isValid() && isColumnHidden(ici.column())) {
        const int pas = std::max(page - 1, 1);
        int rangee = ici.row();
        switch (action) {
        case MoveUp: rangee -= 1; break;
        case MoveDown: rangee += 1; break;
        case MovePageUp: rangee -= pas; break;
        case MovePageDown: rangee += pas; break;
        default: return QTableView::moveCursor(action, modifiers);
        }
        rangee = std::clamp(rangee, 0, std::max(m_model->rowCount(QModelIndex()) - 1, 0));
        return m_model->index(rangee, ici.column());
    }
    return QTableView::moveCursor(action, modifiers);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    emit DblClick();
}
