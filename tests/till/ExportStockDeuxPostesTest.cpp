// Two tills of one shop selling stock articles at the same moment: the day's export file,
// which the stock system reads as one, keeps the record of every unit sold on either.
#include "CaisseFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QtEndian>

#include "AutrePoste.h"
#include "core/Globals.h"
#include "data/tables/TillTables.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"

namespace {

class ExportStockDeuxPostes : public CaisseFixture {
protected:
    static constexpr int kVentes = 60;
    // kVentes sales of one unit of article 123, each posted on its own.
    void vend()
    {
        for (int i = 0; i < kVentes; ++i) {
            Caisse& w = open();
            stockLine("200000012301", "1");
            w.Command2_Click();
            ASSERT_TRUE(w.isUnloaded()) << "sale " << i;
        }
    }
    QByteArray exportJour() const
    {
        QFile f(WinPath::toLocal(glb().GlbEmplacementProgramme + "\\Importe\\VtStockFN12.12.2026.lst"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The other till's side: it sells as soon as the parent lets it.
TEST_F(ExportStockDeuxPostes, AutrePosteVend)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    AutrePoste::aCharge();
    vend();
}

TEST_F(ExportStockDeuxPostes, TwoTillsSellingSixtyEachLeaveAHundredAndTwentyRecords)
{
    seedRow(StockF::Table, {{StockF::numero, 123}, {StockF::numMagasin, 2}, {StockF::cat3, "Gants"},
                            {StockF::PrixVente, 60.0}, {StockF::Stock1, 500}},
            DbKind::Stock);
    AutrePoste::Processus b("ExportStockDeuxPostes.AutrePosteVend", root(), {});
    ASSERT_TRUE(b.attendCharge()) << b.sortie().toStdString();
    b.laisse();
    vend();
    ASSERT_TRUE(b.attendFin()) << b.sortie().toStdString();

    const QByteArray f = exportJour();
    ASSERT_EQ(f.size(), (2 * kVentes + 1) * 12);
    EXPECT_EQ(qFromLittleEndian<qint32>(f.constData() + 2), 2 * kVentes + 1);
    for (int k = 1; k <= 2 * kVentes; ++k) {
        const char* r = f.constData() + k * 12;
        EXPECT_EQ(qFromLittleEndian<qint16>(r), 2) << "record " << k + 1;
        EXPECT_EQ(qFromLittleEndian<qint32>(r + 2), 123) << "record " << k + 1;
        EXPECT_EQ(qFromLittleEndian<qint32>(r + 6), 1) << "record " << k + 1;
    }
    EXPECT_EQ(rows(StockF::Table, DbKind::Stock)[0][StockF::Stock1].toInt(), 500 - 2 * kVentes);
}

}  // namespace
