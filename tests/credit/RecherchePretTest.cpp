// The credit-sheet search window: the searches, the deletion and the batch statements.
#include "CreditFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "credit/RecherchePret.h"
#include "data/DateSerial.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "till/Caisse.h"

namespace P = PretClientF;
namespace D = DetailPretClientF;

// Each test gets a freshly loaded search window. Only the batch-statement tests make the till.
class RecherchePretTest : public CreditFixture {
protected:
    void SetUp() override
    {
        // The base fixture runs first, so Form_Load sees everything CreditFixture prepares.
        CreditFixture::SetUp();
        w = std::make_unique<RecherchePret>();
        w->Form_Load();
    }
    void TearDown() override
    {
        // The window goes first, then the till, then the base fixture: the reverse of the order
        // they were made in.
        w.reset();
        // caisse is null in most tests, and a till that is already unloaded is not unloaded twice.
        if (caisse && !caisse->isUnloaded())
            caisse->Unload();
        caisse.reset();
        CreditFixture::TearDown();
    }
    QStringList entrees() const
    {
        QStringList out;
        for (int i = 0; i < w->ListNom->count(); ++i)
            out << w->ListNom->item(i)->text();
        return out;
    }
    QList<int> cles() const
    {
        QList<int> out;
        // Keys in display order, read back from each entry by CleEntree, so that they compare with
        // the keys fiche returned.
        for (int i = 0; i < w->ListNom->count(); ++i)
            out << RecherchePret::CleEntree(w->ListNom->item(i));
        return out;
    }
    void enter(QLineEdit* champ, const QString& texte)
    {
        champ->setText(texte);
        int k = Qt::Key_Return;
        // The reminder-days field and the article field have their own Return handlers; any other
        // field, such as Nom, TextNreImpression or TextDateImpression, goes through Nom_KeyDown.
        if (champ == w->TextJourRappel)
            w->TextJourRappel_KeyDown(k, 0);
        else if (champ == w->NoArticle)
            w->NoArticle_KeyDown(k, 0);
        else
            w->Nom_KeyDown(k, 0);
    }
    std::unique_ptr<RecherchePret> w;
    std::unique_ptr<Caisse> caisse;
};

TEST_F(RecherchePretTest, SearchesByStateNameCountAndLastPrint)
{
    // A sheet given no Nom keeps the name Dupont, so dupont and solde sort together.
    const int dupont = int(fiche({{P::NbreImpression, 2}}));
    const int durand = int(fiche({{P::Nom, "durand"}, {P::NbreImpression, QVariant()}}));
    const int odu = int(fiche({{P::Nom, "Odu"}, {P::DateDerniereImpression, QDate(2005, 2, 13)}}));
    const int solde = int(fiche({{P::TotalAcompte, 250.0}, {P::DateDerniereImpression, QDate(2005, 2, 12)}}));
    fiche({{P::PerteDeb, -1}});
    const int fermee = int(fiche({{P::Actif, 0}, {P::Nom, "Zed"}}));

    w->RechercheFicheCredit();
    // The default search lists only active, unpaid sheets without PerteDeb, so solde, the loss
    // sheet and fermee are left out.
    EXPECT_EQ(cles(), QList<int>({dupont, durand, odu}));
    EXPECT_TRUE(w->ListNom->isVisibleTo(w.get()));
    // An entry reads key, colon, print count and name, then three amounts.
    EXPECT_EQ(entrees().first(), QString::number(dupont) + ":  2 Dupont Jean   100.00 250.00 150.00");

    // "du" matches Dupont and durand whatever the case, but not Odu, where it is not at the
    // beginning.
    enter(w->Nom, "du");
    EXPECT_EQ(cles(), QList<int>({dupont, durand}));
    enter(w->Nom, "*");
    EXPECT_EQ(cles(), QList<int>({dupont, durand, odu}));
    w->Nom->clear();

    enter(w->TextNreImpression, "0");
    EXPECT_EQ(cles(), QList<int>({odu}));  // the empty count is not 0
    w->TextNreImpression->clear();

    w->CheckPaye->setChecked(true);
    w->Historique->setChecked(true);
    w->RechercheFicheCredit();
    EXPECT_EQ(cles(), QList<int>({solde}));
    w->CheckPaye->setChecked(false);
    w->RechercheFicheCredit();
    // Historique alone adds the paid and closed sheets but still leaves out the loss sheet; the
    // two Dupont sheets come first.
    EXPECT_EQ(cles(), QList<int>({dupont, solde, durand, odu, fermee}));

    // Reminder of 30 days on 15.03.2005: last printed before 13.02.2005.
    Clock::setFixed(QDateTime(QDate(2005, 3, 15), QTime(9, 0)));
    enter(w->TextJourRappel, "30");
    // 15.03.2005 less 15 days is 28.02.2005, and 15 days more gives 13.02.2005.
    EXPECT_EQ(w->TextDateImpression->text(), "13.02.2005");
    EXPECT_EQ(entrees().size(), 5);  // no search yet
    // A date search keeps only sheets printed strictly before the date: solde (12.02) is listed,
    // odu (13.02) is not.
    enter(w->TextDateImpression, w->TextDateImpression->text());
    EXPECT_EQ(cles(), QList<int>({solde}));
    enter(w->TextDateImpression, "pas une date");
    // A text that is no date leaves the previous five entries in place.
    EXPECT_EQ(cles().size(), 5);
}

TEST_F(RecherchePretTest, QuotesInTypedTextsAreJustText)
{
    fiche({{P::Nom, "D\"Artagnan"}, {P::Adresse, "l'Eglise 1"}});
    // The address is typed without Return and narrows the name search below.
    w->TextAdresse->setText("l'E");
    enter(w->Nom, "D\"A");
    EXPECT_EQ(entrees().size(), 1);
    enter(w->NoArticle, "1' or '1'='1");
    EXPECT_EQ(entrees().size(), 0);
}

TEST_F(RecherchePretTest, ArticleSearchListsOpenSheetsHoldingTheStockKey)
{
    const qint64 a = fiche();
    const qint64 b = fiche({{P::Nom, "Durand"}, {P::TotalAcompte, 250.0}});
    const qint64 c = fiche({{P::Actif, 0}});
    // The same stock key is on an open sheet, a paid one and a closed one: the article search
    // lists the first two and leaves out the closed one.
    for (qint64 cle : {a, b, c})
        seedRow(D::Table, {{D::CleClient, cle}, {D::ListStock, "112345678901"}}, DbKind::Credit);
    seedRow(D::Table, {{D::CleClient, a}, {D::ListStock, "199999999901"}}, DbKind::Credit);
    enter(w->NoArticle, "112345678901");
    QList<int> trouves = cles();
    // Sorted, because the test leaves the order of the article search open.
    std::sort(trouves.begin(), trouves.end());
    EXPECT_EQ(trouves, QList<int>({int(a), int(b)}));
    // Article-search entries read key, space, print count and name, with no colon and no amounts.
    EXPECT_TRUE(entrees().contains(QString::number(a) + " 0 Dupont Jean"));
}

TEST_F(RecherchePretTest, DeleteRemovesTheSheetWithItsLinesAfterAsking)
{
    const qint64 a = fiche();
    const qint64 b = fiche({{P::Nom, "Durand"}});
    // a gets two lines and b one, so the deletion can be checked on the lines too.
    for (qint64 cle : {a, a, b})
        seedRow(D::Table, {{D::CleClient, cle}, {D::DetailMarqMod, "x"}}, DbKind::Credit);
    w->RechercheFicheCredit();

    int k = Qt::Key_Delete;
    w->ListNom->setCurrentRow(-1);
    w->ListNom_KeyDown(k, 0);  // nothing selected: nothing asked
    // Row 0 is a, because Dupont sorts before Durand.
    w->ListNom->setCurrentRow(0);
    dlg().expectMsgBox(vbNo, "effacer l'enregistrement");
    w->ListNom_KeyDown(k, 0);
    EXPECT_EQ(count(P::Table), 2);

    dlg().expectMsgBox(vbYes, "effacer l'enregistrement");
    w->ListNom_KeyDown(k, 0);
    // Yes removes a and both its lines, leaving b's single line, and the list then shows only b.
    EXPECT_TRUE(sheet(a).isEmpty());
    EXPECT_EQ(count(D::Table), 1);
    EXPECT_EQ(cles(), QList<int>({int(b)}));
}

TEST_F(RecherchePretTest, OpeningAnEntryHandsItsKeyBack)
{
    fiche();
    const qint64 b = fiche({{P::Nom, "Durand"}});
    w->AppelFiche();  // empty list: nothing
    EXPECT_EQ(glb().GlbClePret, 0);
    w->RechercheFicheCredit();
    w->ListNom->setCurrentRow(1);
    int k = Qt::Key_Return;
    // Return on row 1 stores b's key in GlbClePret and unloads the window.
    w->ListNom_KeyDown(k, 0);
    EXPECT_EQ(glb().GlbClePret, b);
    EXPECT_TRUE(w->isUnloaded());
}

TEST_F(RecherchePretTest, BatchStatementsPrintEachListedSheetAndCountIt)
{
    glb().GlbTypeAppel = 0;
    // The till is loaded before the run, and the run ends with the till showing the last sheet it
    // printed.
    caisse = std::make_unique<Caisse>();
    caisse->Form_Load();
    const qint64 a = fiche({{P::NbreImpression, 1}});
    const qint64 b = fiche({{P::Nom, "Durand"}, {P::NbreImpression, QVariant()}});
    // Only a gets a detail line; b is printed without one.
    seedRow(D::Table,
            {{D::CleClient, a}, {D::DetailRubrique, Caisse::LigneDetail(1, "Skis", 250, 0, 250, 20)},
             {D::DetailRubriqueLng, Caisse::LigneDetail(1, "Skis", 250, 0, 250, 50)}, {D::DetailMarqMod, "Skis"},
             {D::DetailPrixNet, "250.00"}, {D::ListNet, "250.00"}, {D::ListDate, QDate(2026, 12, 1)}},
            DbKind::Credit);
    w->RechercheFicheCredit();
    w->CheckBVR->setChecked(false);
    const int avant = int(printed().documents().size());
    w->Command3_Click();

    EXPECT_EQ(int(printed().documents().size()) - avant, 2);
    // a's count goes from 1 to 2.
    EXPECT_EQ(sheet(a).value(P::NbreImpression).toInt(), 2);
    EXPECT_EQ(sheet(b).value(P::NbreImpression).toInt(), 1);  // first print of a sheet never counted
    EXPECT_DOUBLE_EQ(sheet(b).value(P::DateDerniereImpression).toDouble(),
                     DateSerial::toSerial(QDate(2026, 12, 12)));
    // The run leaves both the till and GlbClePret on b, the last listed sheet.
    EXPECT_EQ(caisse->ClePret->text(), QString::number(b));
    EXPECT_EQ(glb().GlbClePret, b);
    // The list keeps the counts it showed.
    EXPECT_TRUE(entrees().first().contains(":  1 Dupont"));

    // "Quitter" leaves the till bound to the sheet it shows.
    w->Command2_Click();
    EXPECT_EQ(caisse->ClePret->text(), QString::number(b));
}

// A listed sheet deleted by another workstation before the run: the till says so, nothing
// of it is printed or counted, and the next sheet is printed from the till as usual.
TEST_F(RecherchePretTest, BatchStatementsSkipASheetDeletedMeanwhile)
{
    glb().GlbTypeAppel = 0;
    caisse = std::make_unique<Caisse>();
    caisse->Form_Load();
    const qint64 a = fiche();
    const qint64 b = fiche({{P::Nom, "Durand"}});
    w->RechercheFicheCredit();
    {
        // d lives only for the deletion, which is made behind the window's back after the list was
        // filled.
        auto d = db(DbKind::Credit);
        d->exec(QStringLiteral("DELETE FROM PretClient WHERE Cle = %1").arg(a));
    }
    dlg().expectMsgBox(vbOK, "n'existe plus");
    const int avant = int(printed().documents().size());
    w->Command3_Click();

    // Only b is printed, and a is not written back, so one sheet is left.
    EXPECT_EQ(int(printed().documents().size()) - avant, 1);
    EXPECT_EQ(count(P::Table), 1);
    EXPECT_EQ(sheet(b).value(P::NbreImpression).toInt(), 1);
    EXPECT_EQ(caisse->ClePret->text(), QString::number(b));
    EXPECT_TRUE(printed().last().pages.first().textList().join(u' ').contains("Durand"));
}
