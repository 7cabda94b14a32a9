// The new contract window as the counter sees it. Set VELMORA_CAPTURE to a file name to keep
// the picture for a look by eye.
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "ContractFixture.h"
#include "platform/FlexGrid.h"

namespace {

class ZaririonCaptureTest : public ContractFixture {};

TEST_F(ZaririonCaptureTest, NewContractWindowShowsHeaderLinesAndTotals)
{
    seedTarif("S", {{1, 30}});
    Zaririon& w = openNew();
    fillLine(0, "100", "30.00", true);
    w.AjouteLigne();
    w.CalculeTotaux();
    const QImage image = w.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), w.width());
    // The headings label spans the grid's columns and sits above them.
    EXPECT_LT(w.Label12->y(), w.Panel3D4->y());
    EXPECT_GE(w.Label12->width(), w.Grid1->horizontalHeader()->length());
    const QString fichier = qEnvironmentVariable("VELMORA_CAPTURE");
    if (!fichier.isEmpty())
        image.save(fichier);
}

}  // namespace
