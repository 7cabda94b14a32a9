// A sale with stock and credit lines, the process killed at each of its file writes in
// turn: afterwards every file passes its integrity check and the sale is either whole in
// all three files or in none of them.
#include "CaisseFixture.h"
#include "CrashVfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>

#include "data/tables/SheetTables.h"
#include "platform/MaskedEdit.h"
#include "data/tables/TillTables.h"
#include "shell/Globals.h"

namespace {

class CaisseCrashTest : public CaisseFixture {
protected:
    QStringList fichiers() const
    {
        const Globals& g = glb();
        return {local(g.GlbBase), local(g.GlbBasePret), local(g.GlbBaseDonneeStock)};
    }
    void garde()
    {
        Database::closeAll();
        for (const QString& f : fichiers()) {
            QFile::remove(f + ".avant");
            ASSERT_TRUE(QFile::copy(f, f + ".avant"));
        }
    }
    // Back to the files as they were before the sale, the left-over journals gone.
    void remet()
    {
        Database::closeAll();
        for (const QString& f : fichiers()) {
            QFile::remove(f);
            QFile::copy(f + ".avant", f);
            QFile::remove(f + "-journal");
            const QFileInfo fi(f);
            for (const QString& mj : QDir(fi.absolutePath()).entryList({fi.fileName() + "-mj*"}, QDir::Files))
                QFile::remove(fi.absolutePath() + "/" + mj);
        }
    }
};

TEST_F(CaisseCrashTest, KilledAtEveryWriteASaleIsWholeOrAbsent)
{
    CrashVfs::install();
    seedRow(StockF::Table, {{StockF::numero, 123}, {StockF::numMagasin, 2}, {StockF::cat3, "Gants"},
                            {StockF::PrixVente, 60.0}, {StockF::Stock1, 10}},
            DbKind::Stock);
    seedRow(DetailStockF::Table, {{DetailStockF::proprietaire, 123}, {DetailStockF::NoTaille, 5},
                                  {DetailStockF::numMagasin, 2}, {DetailStockF::Stock, 4}, {DetailStockF::QV, 0}},
            DbKind::Stock);
    const qint64 fiche = seedRow(PretClientF::Table, {{PretClientF::Nom, "Dupont"}, {PretClientF::Actif, -1}},
                                 DbKind::Credit);
    Caisse& w = open();
    w.Element->setText("2");
    w.ListeRubrique->setEditText("200000012305");
    touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_Return);
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
    ajoute("1", "Divers", "5", "0");
    ASSERT_EQ(lignes().size(), 2);
    w.ClePret->setText(QString::number(fiche));
    garde();

    int tues = 0;
    bool fini = false;
    for (int n = 1; n <= 400 && !fini; ++n) {
        const auto issue = CrashVfs::runKilledAt(n, [&] { return w.EnregistreVente(1, "0", 1, 0); });
        ASSERT_NE(issue, CrashVfs::Outcome::Failed) << "write " << n;
        fini = issue == CrashVfs::Outcome::Finished;
        tues += fini ? 0 : 1;

        // The next start: each file opened on its own, as the program opens them.
        for (const DbKind k : {DbKind::Main, DbKind::Credit, DbKind::Stock})
            ASSERT_EQ(db(k)->integrity(), "ok") << "write " << n;
        const int ventes = countRows(CaisseF::Table);
        const int stock = rows(StockF::Table, DbKind::Stock)[0][StockF::Stock1].toInt();
        const int detail = rows(DetailStockF::Table, DbKind::Stock)[0][DetailStockF::Stock].toInt();
        const int actif = rows(PretClientF::Table, DbKind::Credit)[0][PretClientF::Actif].toInt();
        const bool avant = ventes == 0 && stock == 10 && detail == 4 && actif == -1;
        const bool apres = ventes == 2 && stock == 8 && detail == 2 && actif == 0;
        EXPECT_TRUE(avant || apres) << "killed before write " << n << ": " << ventes << " journal rows, stock "
                                    << stock << "/" << detail << ", sheet " << actif;
        if (fini) {
            EXPECT_TRUE(apres);
        }
        remet();
    }
    EXPECT_TRUE(fini);
    EXPECT_GT(tues, 10);  // the commit of three files takes many writes, each one tried
}

}  // namespace
