// A sale on a full disk: the sale, its stock line and the stock file are stored together
// or not at all, and a refusal says the disk is full; the day's export file is whole or
// as it was, and named when the disk refuses it.
#include "CaisseFixture.h"
#include "MoteurEssai.h"

#include <QFile>
#include <QComboBox>
#include <QLineEdit>

#include "PetitDisque.h"
#include "data/Database.h"
#include "data/tables/TillTables.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/Textes.h"

namespace {

class CaisseDisquePleinTest : public CaisseFixture {
protected:
    void SetUp() override
    {
        CaisseFixture::SetUp();
        SKIP_UNLESS_FILES("the files' data root on a disk too small for them");
        QString pourquoi;
        if (!m_disque.monte(&pourquoi))
            GTEST_SKIP() << pourquoi.toStdString();
        seedRow(StockF::Table,
                {{StockF::numero, 123}, {StockF::numMagasin, 2}, {StockF::cat3, "Gants"}, {StockF::PrixVente, 60.0},
                 {StockF::Stock1, 1000}, {StockF::QuantiteVendue, 0}},
                DbKind::Stock);
        // The shop's data root moves onto the small disk.
        Database::closeAll();
        ASSERT_TRUE(PetitDisque::copieArbre(root(), m_disque.chemin()));
        WinPath::setRoot(m_disque.chemin());
    }

    void TearDown() override
    {
        if (m_win && !m_win->isUnloaded())
            m_win->Unload();
        m_win.reset();
        Database::closeAll();
        m_disque.libere();
        CaisseFixture::TearDown();
    }

    PetitDisque m_disque;
};

TEST_F(CaisseDisquePleinTest, ASaleIsStoredWholeOrNotAtAllAndSaysWhy)
{
    const QString plein = TexteNumero(3620);
    int vendues = 0, refusees = 0;
    for (int ko = 0; ko <= 256; ko += 8) {
        const std::string cas = std::to_string(ko) + " KB left";
        m_disque.libere();
        const int ventes = countRows(CaisseF::Table);
        const int stock = rows(StockF::Table, DbKind::Stock)[0][StockF::Stock1].toInt();
        Database::closeAll();
        ASSERT_TRUE(m_disque.laisse(ko)) << cas;
        dlg().clear();
        Caisse& w = open();
        stockLine("200000012301", "1");
        ajoute("1", "Divers", "5", "0");
        w.Encaisse->setText("100.00");
        w.Command2_Click();
        const QStringList dits = dlg().msgBoxTexts();
        m_disque.libere();
        const int apresVentes = countRows(CaisseF::Table);
        const int apresStock = rows(StockF::Table, DbKind::Stock)[0][StockF::Stock1].toInt();
        if (w.isUnloaded()) {
            ++vendues;
            EXPECT_GT(apresVentes, ventes) << cas;
            EXPECT_EQ(apresStock, stock - 1) << cas;
            // Stored: only the day's export file may have been refused, and then it is named.
            for (const QString& d : dits)
                EXPECT_TRUE(d.contains(plein) && d.contains("VtStockFN")) << cas << ": " << d.toStdString();
        } else {
            ++refusees;
            EXPECT_EQ(apresVentes, ventes) << cas;
            EXPECT_EQ(apresStock, stock) << cas;
            ASSERT_FALSE(dits.isEmpty()) << cas;
            EXPECT_TRUE(dits.last().contains(plein, Qt::CaseInsensitive)) << cas << ": " << dits.last().toStdString();
            w.Unload();
        }
        dlg().clear();
        EXPECT_EQ(db()->integrity(), "ok") << cas;
        EXPECT_EQ(db(DbKind::Stock)->integrity(), "ok") << cas;
        ASSERT_FALSE(HasFatalFailure()) << cas;
    }
    EXPECT_GT(vendues, 0);
    EXPECT_GT(refusees, 0) << "the disk was never full";
}

}  // namespace
