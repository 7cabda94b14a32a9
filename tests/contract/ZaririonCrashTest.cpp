// A contract save that sells an article, the process killed at each of its file writes in
// turn: afterwards both files pass their integrity check and the article is in exactly one
// of them, the contract's change going with it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "ContractFixture.h"
#include "MoteurEssai.h"
#include "CrashVfs.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

namespace {

using namespace DetaiLocGrid;

// Fixture that kills a contract save at a chosen file write and then checks both database files;
// SetUp skips the test unless the data is held in real files.
class ZaririonCrashTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        SKIP_UNLESS_FILES("the files are cut at each of the engine's writes");
    }
    // The two files a sale writes to: the main base, which holds the fleet's Article table and the
    // contracts, and the article base, which receives sold articles.
    QStringList fichiers() const { return {local(glb().GlbBase), local(glb().GlbBaseDonneearticle)}; }
    // Called once before the kill loop, so that remet() can put both files back to this state
    // after every run.
    void garde() { ASSERT_TRUE(CrashVfs::keep(fichiers())); }
    // Back to the files as they were before the save, the left-over journals gone.
    void remet() { CrashVfs::restore(fichiers()); }
    // Row count of a query on the chosen database, used to see which side of the save each file
    // ended on.
    int compte(DbKind kind, const QString& sql, const QVariantList& v = {})
    {
        return Recordset(*db(kind), Query(sql, v)).recordCount();
    }
};

TEST_F(ZaririonCrashTest, KilledAtEveryWriteASoldArticleIsInOneFile)
{
    CrashVfs::install();
    seedArticle("V1", {{ArticleF::JoursLoc, 10}, {ArticleF::Montantrap, 100.0}, {ArticleF::MontantTest, 0.0}});
    const int32_t cle = seedContract({{ZaririonF::Nom, "Muster"},
                                      {ZaririonF::Prenom, "Hans"},
                                      {ZaririonF::DateD, QDate(2026, 12, 12)},
                                      {ZaririonF::DateF, QDate(2026, 12, 18)},
                                      {ZaririonF::NbreArtL, 1}});
    seedLine(cle, {{DetaiLocF::Article, "V1"},
                   {DetaiLocF::Du, QDate(2026, 12, 12)},
                   {DetaiLocF::Au, QDate(2026, 12, 18)},
                   {DetaiLocF::NbreJours, 7},
                   {DetaiLocF::Montant, 70.0}});
    Zaririon& w = openExisting(cle);
    Globals& g = glb();
    // Settings that would add other writes to the save are off, and GlbArticleVenduAuto is on, so
    // the save is the contract change plus the sale of V1.
    g.GlbSuiviLog = 0;
    g.GlbOptionCaisse = 0;
    g.GlbEncaisLocAuto = 0;
    g.GlbHistoriqueEnc = 0;
    g.GlbTicketAuto = 1;
    g.GlbArticleVenduAuto = 1;
    setCell(0, Vendu, oui());
    w.Text1->setText("Musterli");
    // Each child answers from its own copy of these.
    dlg().expectMsgBox(vbYes, "archiver l'article : V1");
    dlg().expectInput("350", "prix de vente");
    dlg().expectInput("Muster Hans", "remarque");
    garde();

    int tues = 0;
    bool fini = false;
    // n is the write the run is killed at. The loop stops at the first n the save gets through
    // whole, with 400 as an upper bound.
    for (int n = 1; n <= 400 && !fini; ++n) {
        const auto issue = CrashVfs::runKilledAt(n, [&] {
            int16_t fin = 1;
            w.EnregistreFiche(fin);
            return w.EnregistrementReussi();
        });
        // A Failed outcome at any n stops the test, with that n in the message.
        ASSERT_NE(issue, CrashVfs::Outcome::Failed) << "write " << n;
        fini = issue == CrashVfs::Outcome::Finished;
        tues += fini ? 0 : 1;

        // Checked after every run, killed or finished, before the files are put back.
        for (const DbKind k : {DbKind::Main, DbKind::Article})
            ASSERT_EQ(db(k)->integrity(), "ok") << "write " << n;
        const int flotte = compte(DbKind::Main, "Select * from Article where NumArticle = 'V1'");
        const int vendus = compte(DbKind::Article, "Select * from Article where NumArticle = 'V1'");
        const int renomme = compte(DbKind::Main, "Select * from Zaririon where Nom = 'Musterli'");
        // avant means nothing of the save happened and apres means all of it did. Any mix, such as
        // V1 in both files or the new name without the sale, fails.
        const bool avant = flotte == 1 && vendus == 0 && renomme == 0;
        const bool apres = flotte == 0 && vendus == 1 && renomme == 1;
        EXPECT_TRUE(avant || apres) << "killed before write " << n << ": fleet " << flotte << ", sold " << vendus
                                    << ", contract changed " << renomme;
        // The run that finishes must end in the after state.
        if (fini) {
            EXPECT_TRUE(apres);
        }
        // Each n starts again from the files kept by garde(), so every run sees the same data.
        remet();
    }
    EXPECT_TRUE(fini);
    // At least 11 killed runs are required, so the check covered many of the save's writes rather
    // than stopping after a few.
    EXPECT_GT(tues, 10);
    dlg().clear();
}

}  // namespace
