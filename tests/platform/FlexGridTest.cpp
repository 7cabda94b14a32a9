#include <gtest/gtest.h>

#include "platform/FlexGrid.h"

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

}  // namespace
