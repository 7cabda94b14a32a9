// A sale with stock and credit lines, a credit sheet with its deposit or its sale, the
// process killed at each of their file writes in turn: afterwards every file passes its
// integrity check and the save is either whole in all three files or in none of them.
#include "CaisseFixture.h"
#include "CrashVfs.h"
#include "MoteurEssai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <array>
#include <functional>

#include "data/DateSerial.h"
#include "data/tables/PartyTables.h"
#include "data/tables/SheetTables.h"
#include "platform/MaskedEdit.h"
#include "data/tables/TillTables.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

class CaisseCrashTest : public CaisseFixture {
protected:
    void SetUp() override
    {
        CaisseFixture::SetUp();
        SKIP_UNLESS_FILES("the files are cut at each of the engine's writes");
    }
    QStringList fichiers() const
    {
        const Globals& g = glb();
        return {local(g.GlbBase), local(g.GlbBasePret), local(g.GlbBaseDonneeStock)};
    }
    void garde() { ASSERT_TRUE(CrashVfs::keep(fichiers())); }
    // Back to the files as they were before the save, the left-over journals gone.
    void remet() { CrashVfs::restore(fichiers()); }

    void seedStock()
    {
        seedRow(StockF::Table, {{StockF::numero, 123}, {StockF::numMagasin, 2}, {StockF::cat3, "Gants"},
                                {StockF::PrixVente, 60.0}, {StockF::Stock1, 10}},
                DbKind::Stock);
        seedRow(DetailStockF::Table, {{DetailStockF::proprietaire, 123}, {DetailStockF::NoTaille, 5},
                                      {DetailStockF::numMagasin, 2}, {DetailStockF::Stock, 4}, {DetailStockF::QV, 0}},
                DbKind::Stock);
    }
    // An open credit sheet of 120.00 for one pair of gloves from the stock (of a client
    // when one is given); returns its key.
    qint64 seedFicheGants(const QVariant& client = {})
    {
        namespace P = PretClientF;
        namespace D = DetailPretClientF;
        QVariantMap fiche{{P::Nom, "Dupont"}, {P::Prenom, "Jean"}, {P::TotalFrs, 120.0}, {P::TotalAcompte, 0.0},
                          {P::TotalNet, 120.0}, {P::TotalRabais, 0.0}, {P::Actif, -1}, {P::NbreImpression, 0}};
        if (client.isValid())
            fiche.insert(P::NumeroClient, client);
        const qint64 cle = seedRow(P::Table, fiche, DbKind::Credit);
        seedRow(D::Table,
                {{D::CleClient, cle},
                 {D::DetailRubrique, Caisse::LigneDetail(2, "Gants", 120, 0, 120, 20)},
                 {D::DetailRubriqueLng, Caisse::LigneDetail(2, "Gants", 120, 0, 120, 50)},
                 {D::DetailMarqMod, "Gants"}, {D::DetailPrixNet, "120.00"}, {D::DetailRabais, "0.00"},
                 {D::ListStock, "200000012305"}, {D::ListNet, "120.00"},
                 {D::ListDate, DateSerial::toSerial(QDate(2026, 12, 1))}, {D::Acheteur, " "}, {D::TypeRayon, 1}},
                DbKind::Credit);
        return cle;
    }

    // Kills the save at each write in turn; after each kill the files hold the state before
    // or the state after, never a mix. `etat` reads the figures the save changes from the
    // files as the next start finds them; `apres` is the state of the finished save.
    void tueAChaqueEcriture(const std::function<bool()>& enregistre, const std::function<QList<int>()>& etat,
                            const QList<int>& apres)
    {
        garde();
        const QList<int> avant = etat();
        Database::closeAll();
        int tues = 0;
        bool fini = false;
        for (int n = 1; n <= 400 && !fini; ++n) {
            const auto issue = CrashVfs::runKilledAt(n, enregistre);
            ASSERT_NE(issue, CrashVfs::Outcome::Failed) << "write " << n;
            fini = issue == CrashVfs::Outcome::Finished;
            tues += fini ? 0 : 1;

            // The next start: each file opened on its own, as the program opens them.
            for (const DbKind k : {DbKind::Main, DbKind::Credit, DbKind::Stock})
                ASSERT_EQ(db(k)->integrity(), "ok") << "write " << n;
            const QList<int> e = etat();
            QStringList texte;
            for (int v : e)
                texte << QString::number(v);
            EXPECT_TRUE(e == avant || e == apres) << "killed before write " << n << ": " << texte.join(", ").toStdString();
            if (fini) {
                EXPECT_EQ(e, apres);
            }
            remet();
        }
        EXPECT_TRUE(fini);
        EXPECT_GT(tues, 10);  // the commit of several files takes many writes, each one tried
    }
    // Journal rows, stock counters and the first sheet's mark.
    void tueAChaqueEcriture(const std::function<bool()>& enregistre, const std::array<int, 4>& apres)
    {
        tueAChaqueEcriture(
            enregistre,
            [this] {
                return QList<int>{countRows(CaisseF::Table),
                                  rows(StockF::Table, DbKind::Stock)[0][StockF::Stock1].toInt(),
                                  rows(DetailStockF::Table, DbKind::Stock)[0][DetailStockF::Stock].toInt(),
                                  rows(PretClientF::Table, DbKind::Credit)[0][PretClientF::Actif].toInt()};
            },
            QList<int>(apres.begin(), apres.end()));
    }
    // Journal rows, stock counters, sheets, sheet lines and the deposits of the sheets.
    QList<int> etatFiches()
    {
        int acomptes = 0;
        for (const QVariantMap& r : rows(PretClientF::Table, DbKind::Credit))
            acomptes += r[PretClientF::TotalAcompte].toInt();
        return {countRows(CaisseF::Table),
                rows(StockF::Table, DbKind::Stock)[0][StockF::Stock1].toInt(),
                rows(DetailStockF::Table, DbKind::Stock)[0][DetailStockF::Stock].toInt(),
                countRows(PretClientF::Table, DbKind::Credit),
                countRows(DetailPretClientF::Table, DbKind::Credit),
                acomptes};
    }
};

TEST_F(CaisseCrashTest, KilledAtEveryWriteASaleIsWholeOrAbsent)
{
    CrashVfs::install();
    seedStock();
    const qint64 fiche = seedRow(PretClientF::Table, {{PretClientF::Nom, "Dupont"}, {PretClientF::Actif, -1}},
                                 DbKind::Credit);
    Caisse& w = open();
    w.Element->setText("2");
    w.ListeRubrique->setEditText("200000012305");
    touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_Return);
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
    ajoute("1", "Divers", "5", "0");
    ASSERT_EQ(lignes().size(), 2);
    w.MontreClePret(fiche);
    tueAChaqueEcriture([&] { return w.EnregistreVente(1, "0", 1, 0); }, {2, 8, 2, 0});
}

// Settling a loaded sheet with a stock line: the payment, the closed sheet and the stock.
TEST_F(CaisseCrashTest, KilledAtEveryWriteASettlingIsWholeOrAbsent)
{
    CrashVfs::install();
    seedStock();
    const qint64 cle = seedFicheGants();
    glb().GlbTypeRayonGroupe = 9;
    glb().GlbClePret = int32_t(cle);
    Caisse& w = open();
    glb().GlbClePret = 0;
    ASSERT_EQ(liste("StockList").value(0).trimmed(), "200000012305");
    dlg().expectMsgBox(vbYes, "solder ce crédit");
    tueAChaqueEcriture([&] {
        w.Command2_Click();
        return w.isUnloaded();
    }, {1, 8, 2, 0});
    dlg().clear();
}

// A credit sheet saved with a deposit: the deposit in the cash journal, the sheet and its
// lines, all or nothing.
TEST_F(CaisseCrashTest, KilledAtEveryWriteASheetWithItsDepositIsWholeOrAbsent)
{
    CrashVfs::install();
    seedStock();
    glb().GlbTypeRayonGroupe = 9;
    Caisse& w = open();
    ajoute("1", "Skis (12)", "200.00", "0");
    w.Text1->setText("Dupont");
    w.Text2->setText("Jean");
    w.TextAcompte->setText("50");
    dlg().expectMsgBox(vbNo, "Le client a-t-il payé");
    dlg().expectMsgBox(vbNo, "ticket de confirmation");
    tueAChaqueEcriture([&] {
        w.Command4_Click();
        return w.isUnloaded();
    }, [this] { return etatFiches(); }, {1, 10, 4, 1, 2, 50});
    dlg().clear();
}

// Paid in full with a stock line and a surname: the sale, its stock and the sheet that
// records it, all or nothing.
TEST_F(CaisseCrashTest, KilledAtEveryWriteAPaidSheetIsWholeOrAbsent)
{
    CrashVfs::install();
    seedStock();
    glb().GlbTypeRayonGroupe = 9;
    Caisse& w = open();
    w.Element->setText("2");
    w.ListeRubrique->setEditText("200000012305");
    touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_Return);
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
    ASSERT_EQ(lignes().size(), 1);
    w.Text1->setText("Dupont");
    w.Text2->setText("Jean");
    w.TextAcompte->setText(w.TotalAEncaisser->text());
    dlg().expectMsgBox(vbYes, "Le client a-t-il payé");
    dlg().expectMsgBox(vbNo, "ticket de confirmation");
    tueAChaqueEcriture([&] {
        w.Command4_Click();
        return w.isUnloaded();
    }, [this] { return etatFiches(); }, {1, 8, 2, 1, 2, 120});
    dlg().clear();
}

// Settling a sheet of a known client with the disk full from each write on in turn: every
// failed settling leaves the client's turnover, the sheet, the journal and the stock as
// they were and says so; the settling that finally goes through raises the turnover once,
// however many failed before it.
TEST_F(CaisseCrashTest, FullDiskAtEveryWriteOfASettlingChangesNothingAndTheRetryCountsOnce)
{
    CrashVfs::install();
    seedStock();
    namespace P = PretClientF;
    const qint64 client = seedRow(ClientF::Table, {{ClientF::Nom, "Dupont"}, {ClientF::Prenom, "Jean"},
                                                   {ClientF::CAClient, 100.0}});
    const qint64 cle = seedFicheGants(client);
    glb().GlbTypeRayonGroupe = 9;
    Database::closeAll();  // every file reopened through the failing layer
    glb().GlbClePret = int32_t(cle);
    Caisse& w = open();
    glb().GlbClePret = 0;
    auto chiffreAffaires = [&] { return rows(ClientF::Table)[0][ClientF::CAClient].toDouble(); };

    int echecs = 0;
    for (int n = 1; n <= 400 && !w.isUnloaded(); ++n) {
        dlg().clear();
        dlg().expectMsgBox(vbYes, "solder ce crédit");
        CrashVfs::failFrom(n);
        w.Command2_Click();
        CrashVfs::failFrom(0);
        if (w.isUnloaded())
            break;
        ++echecs;
        const QStringList messages = dlg().msgBoxTexts();
        ASSERT_EQ(messages.size(), 2) << "disk full from write " << n;
        EXPECT_TRUE(messages[1].startsWith(TexteNumero(330))) << "write " << n << ": " << messages[1].toStdString();
        EXPECT_DOUBLE_EQ(chiffreAffaires(), 100) << "disk full from write " << n;
        EXPECT_EQ(rows(P::Table, DbKind::Credit)[0][P::Actif].toInt(), -1) << "write " << n;
        EXPECT_EQ(countRows(CaisseF::Table), 0) << "write " << n;
        EXPECT_EQ(rows(StockF::Table, DbKind::Stock)[0][StockF::Stock1].toInt(), 10) << "write " << n;
        EXPECT_EQ(liste("DetailArticle").size(), 1) << "write " << n;  // the balance line is off the till again
    }
    dlg().clear();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_GT(echecs, 10);
    EXPECT_DOUBLE_EQ(chiffreAffaires(), 220);
    EXPECT_EQ(rows(P::Table, DbKind::Credit)[0][P::Actif].toInt(), 0);
    EXPECT_EQ(countRows(CaisseF::Table), 1);
    EXPECT_EQ(rows(StockF::Table, DbKind::Stock)[0][StockF::Stock1].toInt(), 8);
}

}  // namespace
