#include <gtest/gtest.h>

#include "platform/FlexGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

TEST(FlexGridTest, HeaderRowIsRowZeroOfTheGrid)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    g.setTextMatrix(0, 1, "Nom");
    g.setTextMatrix(1, 1, "Dupont");
    g.setTextMatrix(2, 2, "x");
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.model()->rowCount(), 2);  // the header row is not a table row
    EXPECT_EQ(g.TextMatrix(0, 1), "Nom");
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), "Nom");
    EXPECT_EQ(g.TextMatrix(1, 1), "Dupont");

    // Without a fixed row, the header becomes an ordinary first row and nothing is lost.
    g.setFixedRows(0);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 1), "Nom");
    EXPECT_EQ(g.TextMatrix(2, 2), "x");
    g.setFixedRows(1);
    EXPECT_EQ(g.TextMatrix(0, 1), "Nom");
    EXPECT_EQ(g.TextMatrix(1, 1), "Dupont");
}

TEST(FlexGridTest, CurrentCellTextColourAndSelection)
{
    FlexGrid g;
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(4);
    g.setRows(5);
    int moved = 0;
    QObject::connect(&g, &FlexGrid::RowColChange, [&] { ++moved; });
    g.setRow(2);
    g.setCol(3);
    g.setText("12.50");
    g.setCellBackColor(QColor(180, 180, 255));
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(g.TextMatrix(2, 3), "12.50");
    EXPECT_EQ(g.CellColor(2, 3), QColor(180, 180, 255));
    EXPECT_FALSE(g.CellColor(2, 2).isValid());
    EXPECT_EQ(g.currentIndex().row(), 2);

    // The other end of the selection moves alone; setting Row collapses it again.
    g.setRowSel(4);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 4);
    g.setRow(1);
    EXPECT_EQ(g.RowSel(), 1);
    EXPECT_EQ(g.ColSel(), 3);

    // Clear empties texts only.
    g.Clear();
    EXPECT_EQ(g.TextMatrix(2, 3), "");
    EXPECT_EQ(g.CellColor(2, 3), QColor(180, 180, 255));
    EXPECT_EQ(g.Rows(), 5);
}

TEST(FlexGridTest, AddItemRemoveItemAndWidths)
{
    FlexGrid g;  // 1 fixed row
    g.setCols(3);
    g.setRows(1);
    g.AddItem("1\tDupont\tJean");
    g.AddItem("2\tMartin", 1);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), "Martin");
    EXPECT_EQ(g.TextMatrix(2, 2), "Jean");
    EXPECT_TRUE(g.RemoveItem(1));
    EXPECT_EQ(g.TextMatrix(1, 1), "Dupont");
    EXPECT_FALSE(g.RemoveItem(1));  // the last row below the header stays
    EXPECT_FALSE(g.RemoveItem(0));
    EXPECT_EQ(g.Rows(), 2);

    g.setColWidth(1, 1500);
    g.setColWidth(2, 1);  // hidden, as the contract grid hides its key columns
    EXPECT_EQ(g.columnWidth(1), 100);
    EXPECT_EQ(g.ColWidth(1), 1500);
    EXPECT_TRUE(g.isColumnHidden(2));
    EXPECT_EQ(g.ColWidth(2), 1);
}

// Rows read from a query: texts and colours made only when asked, cells written over them,
// and the rows keeping their own texts and colours when rows go or the header moves.
TEST(FlexGridTest, RowsReadGiveTextsAndColoursWhenAsked)
{
    FlexGrid g;
    g.setCols(4);
    g.setColWidth(3, 1);  // a one-twip column
    int textsMade = 0;
    int coloursMade = 0;
    g.LoadRows(
        30000,
        [&](int row, int col) {
            ++textsMade;
            return QStringLiteral("r%1c%2").arg(row).arg(col);
        },
        [&](int row, int col) {
            ++coloursMade;
            return col == 1 ? QColor(row % 2 ? Qt::red : Qt::yellow) : QColor();
        });
    EXPECT_EQ(g.Rows(), 30001);
    EXPECT_EQ(textsMade, 0);  // nothing is made for rows nobody looks at
    EXPECT_EQ(coloursMade, 0);
    EXPECT_EQ(g.TextMatrix(0, 1), "");  // the header is not a row read
    EXPECT_EQ(g.TextMatrix(1, 1), "r0c1");
    EXPECT_EQ(g.TextMatrix(30000, 3), "r29999c3");
    EXPECT_EQ(g.model()->data(g.model()->index(4, 2)).toString(), "r4c2");
    EXPECT_EQ(g.CellColor(1, 1), QColor(Qt::red));  // the colour function gets the grid row
    EXPECT_EQ(g.CellColor(2, 1), QColor(Qt::yellow));
    EXPECT_FALSE(g.CellColor(2, 2).isValid());

    // Written texts and colours stand over the rows read.
    g.setTextMatrix(2, 2, "x");
    g.setCellColor(2, 1, QColor(Qt::blue));
    g.setCellColor(3, 1, QColor());
    EXPECT_EQ(g.TextMatrix(2, 2), "x");
    EXPECT_EQ(g.TextMatrix(2, 1), "r1c1");
    EXPECT_EQ(g.CellColor(2, 1), QColor(Qt::blue));
    EXPECT_FALSE(g.CellColor(3, 1).isValid());

    // A row removed takes its texts along; the colour follows the grid row it moves to.
    EXPECT_TRUE(g.RemoveItem(1));
    EXPECT_EQ(g.TextMatrix(1, 2), "x");
    EXPECT_EQ(g.TextMatrix(2, 1), "r2c1");
    EXPECT_EQ(g.Rows(), 30000);

    // The header row taken from a row read keeps its texts.
    g.setFixedRows(0);
    g.setFixedRows(1);
    EXPECT_EQ(g.TextMatrix(1, 2), "x");

    // Clear empties the texts of the rows read too; a column removed and added again is empty.
    g.setCols(3);
    g.setCols(4);
    EXPECT_EQ(g.TextMatrix(5, 3), "");
    EXPECT_EQ(g.TextMatrix(5, 2), "r5c2");
    g.Clear();
    EXPECT_EQ(g.TextMatrix(5, 2), "");
    EXPECT_EQ(g.CellColor(5, 1), QColor(Qt::red));

    // A new reading replaces every row below the header.
    g.setTextMatrix(0, 1, "Nom");
    g.LoadRows(2, [](int row, int) { return QString::number(row); });
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 1), "Nom");
    EXPECT_EQ(g.TextMatrix(2, 1), "1");
    EXPECT_FALSE(g.CellColor(2, 1).isValid());
}

// A list read a page at a time keeps each cell's number beside its text, so a window takes
// a row's key without reading the text back: written text stands without a number, a row
// moved among the rows read keeps its own, Clear leaves none.
TEST(FlexGridTest, RowsReadKeepTheirNumbersBesideTheirTexts)
{
    FlexGrid g;
    g.setCols(3);
    g.LoadRows(
        1000, [](int row, int col) { return QStringLiteral("%1'%2").arg(row).arg(col); }, {},
        [](int row, int col) -> std::optional<double> {
            if (col == 2)
                return std::nullopt;  // a text column
            return row * 10.0 + col;
        });
    EXPECT_EQ(g.TextMatrix(1, 0), "0'0");
    EXPECT_EQ(g.NumberMatrix(1, 0), 0.0);
    EXPECT_EQ(g.NumberMatrix(500, 1), 4991.0);
    EXPECT_EQ(g.NumberMatrix(500, 2), std::nullopt);
    EXPECT_EQ(g.NumberMatrix(0, 1), std::nullopt);  // the header
    g.setTextMatrix(3, 0, "57");
    EXPECT_EQ(g.NumberMatrix(3, 0), std::nullopt);  // a text written alone names no number
    EXPECT_EQ(g.NumberMatrix(3, 1), 21.0);
    g.setNumberMatrix(4, 0, -4, "-4");
    EXPECT_EQ(g.NumberMatrix(4, 0), -4.0);
    // A row inserted among the rows read writes them out: each keeps its number.
    g.AddItem("a\tb\tc", 2);
    EXPECT_EQ(g.NumberMatrix(2, 0), std::nullopt);
    EXPECT_EQ(g.NumberMatrix(3, 1), 11.0);
    EXPECT_EQ(g.NumberMatrix(5, 0), -4.0);
    EXPECT_EQ(g.NumberMatrix(501, 1), 4991.0);
    g.Clear();
    EXPECT_EQ(g.NumberMatrix(501, 1), std::nullopt);
}

// The rows read stay a count: cut, grown and written to among them, each keeps its own
// text, and a row inserted among them pushes the others down.
TEST(FlexGridTest, RowsReadCutGrownAndInsertedAmong)
{
    FlexGrid g;
    g.setCols(2);
    g.LoadRows(1000000, [](int row, int col) { return QStringLiteral("%1/%2").arg(row).arg(col); });
    g.setTextMatrix(500, 1, "w");
    g.setRows(600);  // cut among the rows read
    EXPECT_EQ(g.Rows(), 600);
    EXPECT_EQ(g.TextMatrix(500, 1), "w");
    EXPECT_EQ(g.TextMatrix(599, 0), "598/0");
    g.setRows(602);  // rows added after them are empty, not read again
    EXPECT_EQ(g.TextMatrix(600, 1), "");
    g.AddItem("a\tb");
    EXPECT_EQ(g.TextMatrix(602, 1), "b");
    g.AddItem("c\td", 2);
    EXPECT_EQ(g.Rows(), 604);
    EXPECT_EQ(g.TextMatrix(2, 1), "d");
    EXPECT_EQ(g.TextMatrix(3, 1), "1/1");
    EXPECT_EQ(g.TextMatrix(501, 1), "w");
    EXPECT_EQ(g.TextMatrix(603, 1), "b");
    g.setRows(300);
    g.setRows(400);
    EXPECT_EQ(g.TextMatrix(299, 0), "297/0");
    EXPECT_EQ(g.TextMatrix(350, 0), "");
}

// A window filling the grid with its updates off sends no notice per cell; with updates on,
// each cell written says so.
TEST(FlexGridTest, NoNoticePerCellWhileUpdatesAreOff)
{
    FlexGrid g;
    g.setCols(5);
    g.setRows(101);
    int notices = 0;
    QObject::connect(g.model(), &QAbstractItemModel::dataChanged, [&] { ++notices; });
    g.setUpdatesEnabled(false);
    for (int r = 1; r <= 100; ++r)
        for (int c = 0; c < 5; ++c) {
            g.setTextMatrix(r, c, "t");
            g.setCellColor(r, c, Qt::green);
        }
    g.setUpdatesEnabled(true);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(g.TextMatrix(100, 4), "t");
    g.setTextMatrix(1, 1, "u");
    EXPECT_EQ(notices, 1);
}

// A long list opens with the view knowing its first rows only; the others join it when the
// clerk scrolls to the bottom, jumps to the end or goes to a row beyond, and the grid's own
// rows and texts are the whole list throughout.
TEST(FlexGridTest, LongListJoinsTheViewWhereTheClerkGoes)
{
    FlexGrid g;
    g.setCols(3);
    g.resize(300, 200);
    g.show();
    const auto load = [&g] {
        g.setRow(1);  // a current row beyond would be shown
        g.LoadRows(100000, [](int row, int col) { return QStringLiteral("%1/%2").arg(row).arg(col); });
        QApplication::processEvents();
        EXPECT_EQ(g.Rows(), 100001);
        EXPECT_LT(g.model()->rowCount(), 100000);
        EXPECT_EQ(g.TextMatrix(100000, 2), "99999/2");
    };
    struct Road {
        const char* name;
        std::function<void()> go;
        int currentRow;  // of the view, -1 when the road moves no cell
    };
    const Road roads[] = {
        {"a row beyond", [&g] { g.setRow(90000); }, 89999},
        {"Ctrl+End", [&g] { g.setFocus(); QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier); }, 99999},
        {"the scroll bar's bottom", [&g] {
             for (int i = 0; i < 3; ++i) {
                 g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
                 QApplication::processEvents();
             }
         }, -1},
        {"a selection reaching beyond", [&g] { g.setRow(2); g.setRowSel(50000); }, 1},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        load();
        road.go();
        EXPECT_EQ(g.model()->rowCount(), 100000);
        if (road.currentRow >= 0) {
            EXPECT_EQ(g.currentIndex().row(), road.currentRow);
        }
    }

    // Cut, grown, written to and removed among rows the view does not know yet.
    load();
    g.setTextMatrix(60000, 1, "w");
    EXPECT_EQ(g.TextMatrix(60000, 1), "w");
    g.setRows(70000);
    EXPECT_EQ(g.Rows(), 70000);
    EXPECT_LT(g.model()->rowCount(), 70000);
    EXPECT_TRUE(g.RemoveItem(5));
    EXPECT_EQ(g.Rows(), 69999);
    EXPECT_EQ(g.model()->rowCount(), 69998);
    EXPECT_EQ(g.TextMatrix(59999, 1), "w");
    g.setRows(69000);
    g.setRows(69005);
    EXPECT_EQ(g.model()->rowCount(), 69004);
    EXPECT_EQ(g.TextMatrix(69004, 0), "");
}

// A list keeps its current cell on its key column, one twip wide and so not shown: the
// arrows and the page keys move the row all the same, and stop at the first and last row.
TEST(FlexGridTest, ArrowsMoveTheRowAlsoFromAColumnTooNarrowToShow)
{
    FlexGrid g;
    g.setCols(3);
    g.setColWidth(1, 1);
    g.resize(300, 200);
    g.show();
    g.LoadRows(40, [](int row, int col) { return QStringLiteral("%1/%2").arg(row).arg(col); });
    g.setRow(1);
    g.setCol(1);
    ASSERT_TRUE(g.isColumnHidden(1));
    g.setFocus();
    const struct {
        Qt::Key key;
        int row;  // -1: below the one before
    } keys[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 1},
                {Qt::Key_PageDown, -1}, {Qt::Key_PageUp, 1}};
    int avant = g.Row();
    for (const auto& k : keys) {
        QTest::keyClick(&g, k.key);
        if (k.row >= 0) {
            EXPECT_EQ(g.Row(), k.row) << k.key;
        } else {
            EXPECT_GT(g.Row(), avant + 1) << k.key;
        }
        EXPECT_EQ(g.Col(), 1);
        avant = g.Row();
    }
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 40);
    EXPECT_EQ(g.TextMatrix(g.Row(), 2), "39/2");
}

// A cell paints its own colour, the fixed cells grey, the selection in the highlight
// colour, and its text stays inside the cell: a long text in a narrow column leaves the
// next cell blank.
TEST(FlexGridTest, CellsPaintTheirColourAndClipTheirText)
{
    FlexGrid g;
    g.setFixedRows(0);
    g.setCols(3);
    g.setRows(3);
    g.setColWidth(0, 600);
    g.setColWidth(1, 600);
    g.setColWidth(2, 600);
    g.resize(300, 150);
    g.setTextMatrix(0, 1, QString(40, u'W'));
    g.setCellColor(1, 2, QColor(0, 255, 255));
    g.setRow(2);
    g.setCol(2);
    g.show();
    QApplication::processEvents();
    const QImage image = g.viewport()->grab().toImage();
    const auto centre = [&](int r, int c) {
        const QRect rect = g.visualRect(g.model()->index(r, c));
        return image.pixelColor(rect.center());
    };
    EXPECT_EQ(centre(1, 2), QColor(0, 255, 255));
    EXPECT_EQ(centre(1, 0), g.palette().button().color());  // the fixed column
    // The highlight as the window paints it, to a step of rounding.
    const QColor choisie = centre(2, 2), surlignage = g.palette().color(QPalette::Highlight);
    EXPECT_LE(std::abs(choisie.red() - surlignage.red()) + std::abs(choisie.green() - surlignage.green()) +
                  std::abs(choisie.blue() - surlignage.blue()),
              3)
        << choisie.name().toStdString();
    const QRect suivante = g.visualRect(g.model()->index(0, 2)).adjusted(2, 2, -2, -2);
    const QColor fond = image.pixelColor(suivante.center());
    for (int x = suivante.left(); x <= suivante.right(); ++x)
        for (int y = suivante.top(); y <= suivante.bottom(); ++y)
            ASSERT_EQ(image.pixelColor(x, y), fond) << x << "," << y;
    // The text is drawn in its own cell.
    const QRect sienne = g.visualRect(g.model()->index(0, 1)).adjusted(2, 2, -2, -2);
    bool encre = false;
    for (int x = sienne.left(); x <= sienne.right() && !encre; ++x)
        for (int y = sienne.top(); y <= sienne.bottom() && !encre; ++y)
            encre = image.pixelColor(x, y) != fond;
    EXPECT_TRUE(encre);
}

}  // namespace
