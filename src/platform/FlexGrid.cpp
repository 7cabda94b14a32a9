#include "platform/FlexGrid.h"

#include <cmath>

#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {
constexpr int kColorRole = Qt::UserRole + 1;  // the colour a window set, kept apart from painting

bool looksNumeric(const QString& s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}
}  // namespace

// Paints fixed cells grey and applies the column alignments.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(opt, index);
        const int r = index.row() + m_grid->headerRows();
        const int c = index.column();
        if (!index.data(Qt::BackgroundRole).isValid() && m_grid->isFixedCell(r, c))
            opt->backgroundBrush = m_grid->palette().button();
        opt->displayAlignment = m_grid->alignmentOf(c, index.data(Qt::DisplayRole).toString());
    }

private:
    FlexGrid* m_grid;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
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
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { onCurrentCellChanged(row, col); });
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

int FlexGrid::Rows() const { return rowCount() + headerRows(); }

void FlexGrid::setRows(int n)
{
    n = std::max(n, headerRows());
    setRowCount(n - headerRows());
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
    setColumnCount(n);
    if (headerRows() > 0)
        for (int c = 0; c < n; ++c)
            if (!horizontalHeaderItem(c))
                setHorizontalHeaderItem(c, new QTableWidgetItem());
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
    if (before == 0 && after == 1) {
        // The first row becomes the column header.
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = rowCount() > 0 ? takeItem(0, c) : nullptr;
            setHorizontalHeaderItem(c, it ? it : new QTableWidgetItem());
        }
        if (rowCount() > 0)
            removeRow(0);
        horizontalHeader()->show();
    } else if (before == 1 && after == 0) {
        insertRow(0);
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = takeHorizontalHeaderItem(c);
            setItem(0, c, it ? it : new QTableWidgetItem());
        }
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
    if (m_row >= h && m_row < Rows() && m_col < columnCount())
        setCurrentCell(m_row - h, m_col, QItemSelectionModel::NoUpdate);
    showSelection();
    m_syncing = false;
}

void FlexGrid::showSelection()
{
    const int h = headerRows();
    clearSelection();
    if (columnCount() == 0 || rowCount() == 0)
        return;
    int top = std::max(std::min(m_row, m_rowSel) - h, 0);
    int bottom = std::max(m_row, m_rowSel) - h;
    if (bottom < 0)
        return;
    bottom = std::min(bottom, rowCount() - 1);
    int left = std::min(m_col, m_colSel);
    int right = std::min(std::max(m_col, m_colSel), columnCount() - 1);
    if (m_selectionMode == flexSelectionByRow) {
        left = 0;
        right = columnCount() - 1;
    } else if (m_selectionMode == flexSelectionByColumn) {
        top = 0;
        bottom = rowCount() - 1;
    }
    setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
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
    if (c < 0 || c >= columnCount())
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
    if (c < 0 || c >= columnCount())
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

QTableWidgetItem* FlexGrid::cellItem(int r, int c) const
{
    const int h = headerRows();
    if (r < 0 || c < 0 || c >= columnCount() || r >= Rows())
        return nullptr;
    return r < h ? horizontalHeaderItem(c) : item(r - h, c);
}

QTableWidgetItem* FlexGrid::ensureCellItem(int r, int c)
{
    const int h = headerRows();
    if (r < 0 || c < 0 || c >= columnCount() || r >= Rows())
        return nullptr;
    if (QTableWidgetItem* it = cellItem(r, c))
        return it;
    auto* it = new QTableWidgetItem();
    if (r < h)
        setHorizontalHeaderItem(c, it);
    else
        setItem(r - h, c, it);
    return it;
}

QString FlexGrid::TextMatrix(int r, int c) const
{
    const QTableWidgetItem* it = cellItem(r, c);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text)
{
    if (QTableWidgetItem* it = ensureCellItem(r, c))
        it->setText(text);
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
        if (c < columnCount()) {
            setColumnHidden(c, false);
            setColumnWidth(c, horizontalHeader()->defaultSectionSize());
        }
        return;
    }
    m_colTwips.insert(c, twips);
    if (c >= columnCount())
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
    const QTableWidgetItem* it = cellItem(r, c);
    return it ? it->data(kColorRole).value<QColor>() : QColor();
}

void FlexGrid::setCellColor(int r, int c, const QColor& color)
{
    QTableWidgetItem* it = ensureCellItem(r, c);
    if (!it)
        return;
    it->setData(kColorRole, color);
    it->setBackground(color.isValid() ? QBrush(color) : QBrush());
}

void FlexGrid::AddItem(const QString& tabText, int index)
{
    const int h = headerRows();
    int r = index < 0 || index > Rows() ? Rows() : std::max(index, h);
    insertRow(r - h);
    const QStringList parts = tabText.split(QLatin1Char('\t'));
    for (int c = 0; c < parts.size() && c < columnCount(); ++c)
        setTextMatrix(r, c, parts.at(c));
}

bool FlexGrid::RemoveItem(int row)
{
    const int h = headerRows();
    if (row < h || row >= Rows() || Rows() - 1 < m_fixedRows + 1)
        return false;
    removeRow(row - h);
    if (m_row >= Rows() || m_rowSel >= Rows()) {
        m_row = std::min(m_row, Rows() - 1);
        m_rowSel = std::min(m_rowSel, Rows() - 1);
    }
    syncCurrent();
    return true;
}

void FlexGrid::Clear()
{
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = cellItem(r, c))
                it->setText(QString());
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    m_mouseRow = idx.isValid() ? idx.row() + headerRows() : -1;
    m_mouseCol = idx.isValid() ? idx.column() : -1;
    QTableWidget::mousePressEvent(e);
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
    QTableWidget::mouseReleaseEvent(e);
    m_dragging = false;
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableWidget::mouseDoubleClickEvent(e);
    emit DblClick();
}
