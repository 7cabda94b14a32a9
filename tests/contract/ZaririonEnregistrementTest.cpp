// Saving contracts: new and loaded ones, their lines, the client file, sold articles, open
// credits, the payment records, the cash-journal booking with its receipt and drawer, and
// the all-or-nothing rule of a save.
#include <QCheckBox>
#include "RefusEcriture.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <QLocale>

#include "ContractFixture.h"
#include "MoteurEssai.h"
#include "PrintSystemStandIn.h"
#include "data/Catalogue.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "data/tables/SheetTables.h"
#include "data/tables/TillTables.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "shell/Openers.h"

using namespace DetaiLocGrid;

namespace {

// The period of every line and contract in these tests, as the text the date fields take; the
// seeded QDate values use the same days.
const QString kDu = QStringLiteral("12.12.2026");
const QString kAu = QStringLiteral("18.12.2026");

// Stand-in for the till window, which the cash register brings.
class CaisseFactice : public Form {};

}  // namespace

// Fixture for saving the contract window. Its helpers build a new or stored contract, fill lines
// and count rows in any database. They call the two save entry points: EnregistreNouvelleFiche for
// a new contract and EnregistreFiche for a loaded one.
class ZaririonEnregistrementTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        // Message texts the save looks up by key, given fixed wording so that the tests can expect
        // them by a part of their text.
        setLanguageTexts({{"MsgFicheCrsImp", "Fiche en cours d'impression"},
                          {"MsgQuestClientEnr", "Enregistrer le client ?"},
                          {"MsgClientEnr", "Client enregistré"},
                          {"MsgQuesQuit", "Imprimer la quittance ?"}});
    }

    // Every setting a save reads, off; each test turns on what it looks at.
    void reglagesNeutres()
    {
        Globals& g = glb();
        g.GlbSuiviLog = 0;
        g.GlbClientRec = 0;
        g.GlbControleCle = 0;
        g.GlbHistoriqueEnc = 0;
        g.GlbHistoriqueTotal = 0;
        g.GlbOptionCaisse = 0;
        g.GlbEncaisLocAuto = 0;
        g.GlbEncUnivers = 0;
        g.GlbArticleVenduAuto = 0;
        g.GlbEnrClientIdentite = 0;
        g.GlbEnregistreClientCarte = 0;
        g.GlbQuestEnreClient = 0;
        // GlbTicketAuto stays 1 here, unlike the rest. QuittanceRefuseeEcritQuandMemeLaCaisse sets
        // it to 0 and then expects the receipt question.
        g.GlbTicketAuto = 1;
        g.GlbOuvertureCaisse = 0;
        g.GlbNbreCodeEnreg = 0;
    }

    Zaririon& nouvelle(int16_t typeLoc = 0)
    {
        Zaririon& w = openNew(typeLoc);
        // Called after openNew, so any values the window's opening put in these globals are
        // overridden before a test sets its own.
        reglagesNeutres();
        w.Text1->setText(QStringLiteral("Muster"));
        w.text2->setEditText(QStringLiteral("Hans"));
        w.MaskedEditDateD->setText(kDu);
        w.MaskedEditDateF->setText(kAu);
        return w;
    }

    // One line as the article entry leaves it, with its period and days.
    void ligne(int row, const QString& article, const QString& montant, bool assure = false, bool test = false)
    {
        // fillLine, then the period kDu to kAu, 7 days, and 0 days before.
        fillLine(row, article, montant, assure, false, test);
        setCell(row, Du, kDu);
        setCell(row, Au, kAu);
        setCell(row, NbreJours, QStringLiteral("7"));
        setCell(row, NbreJoursAvant, QStringLiteral("0"));
    }

    // A stored contract of three lines, opened in the window.
    int32_t contratTroisLignes(QList<int32_t>* cles = nullptr)
    {
        // A contract with 20.00 already paid and three lines, A1 to A3, of 50.00 each for 7 days.
        const int32_t cle = seedContract({{ZaririonF::Nom, "Muster"},
                                          {ZaririonF::Prenom, "Hans"},
                                          {ZaririonF::DateD, QDate(2026, 12, 12)},
                                          {ZaririonF::DateF, QDate(2026, 12, 18)},
                                          {ZaririonF::NbreArtL, 3},
                                          {ZaririonF::Encaissement, 20.0}});
        for (const char* a : {"A1", "A2", "A3"}) {
            const int32_t l = seedLine(cle, {{DetaiLocF::Article, a},
                                             {DetaiLocF::Du, QDate(2026, 12, 12)},
                                             {DetaiLocF::Au, QDate(2026, 12, 18)},
                                             {DetaiLocF::NbreJours, 7},
                                             {DetaiLocF::Montant, 50.0}});
            // Line keys are handed back in A1, A2, A3 order, for later checks by CleDetailLoc.
            if (cles)
                *cles << l;
        }
        return cle;
    }

    Zaririon& ouvre(int32_t cle)
    {
        Zaririon& w = openExisting(cle);
        reglagesNeutres();
        return w;
    }

    // The condition is pasted into the SQL text and only its ? placeholders are bound from v; the
    // default 1 = 1 counts the whole table.
    int compte(const QString& table, const QString& condition = QStringLiteral("1 = 1"), const QVariantList& v = {},
               DbKind kind = DbKind::Main)
    {
        Recordset rs(*db(kind), Query(QStringLiteral("Select * from ") + table + QStringLiteral(" where ") + condition, v));
        return rs.recordCount();
    }

    void sauveNouvelle(int16_t fin = 0)
    {
        // fin goes to the save unchanged: 0 by default, and 10 keeps the window open as Shift+F9
        // does.
        win().EnregistreNouvelleFiche(fin);
    }
    void sauve(int16_t fin = 0) { win().EnregistreFiche(fin); }
    // An open credit sheet of 100.00, nothing paid, for the name "Muster": its key, 0 when not stored.
    int32_t creditOuvertMuster()
    {
        Recordset rs(*db(DbKind::Credit), PretClientF::Table);
        // The key is returned only if every setField and the update succeed; it is read from the
        // recordset after update.
        const bool ok = rs.addNew() && rs.setField(PretClientF::Nom, "Muster") && rs.setField(PretClientF::TotalFrs, 100.0)
                        && rs.setField(PretClientF::TotalAcompte, 0.0) && rs.setField(PretClientF::Actif, true)
                        && rs.update();
        return ok ? int32_t(rs.fieldLong(PretClientF::Cle)) : 0;
    }

    void typesPaiement()
    {
        Zaririon& w = win();
        w.Combo5->clear();
        w.ComboFraisCaisse->clear();
        // Two payment types and two fee rates, each rate also stored as item data. The first item
        // of each combo is current, so a booking takes Carte and 3.5.
        w.Combo5->addItems({"Carte", "Cash"});
        w.ComboFraisCaisse->addItem("3.5", 3.5);
        w.ComboFraisCaisse->addItem("0", 0.0);
        w.Combo5->setCurrentIndex(0);
    }
};

// ---------------------------------------------------------------- new contract

// A name longer than its field (a swiped card fills the surname freely) is refused with
// a message before anything is written; the window keeps it for the clerk to shorten.
TEST_F(ZaririonEnregistrementTest, NomTropLongRefuseAvantLEnregistrement)
{
    struct Cas { const char* nom; QString valeur; };
    // Lengths that no save may store: 30 characters for the surname, 26 for the hotel and for the
    // family first name.
    const Cas cas[] = {{"nom", QString(30, 'x')}, {"hôtel", QString(26, 'h')}, {"prénom de la famille", QString(26, 'p')}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Zaririon& w = nouvelle();
        // Client recording is on and an identity is set, so a save that got past the check would
        // write a Client row; the counts below show none.
        glb().GlbClientRec = 1;
        w.Text7->setText("ID 1");
        ligne(0, "S100", "40.00");
        if (QString(c.nom) == "nom")
            w.Text1->setText(c.valeur);
        else if (QString(c.nom) == "hôtel")
            w.Text9->setText(c.valeur);
        else
            w.PrenomInfo[0]->setText(c.valeur);
        dlg().expectMsgBox(vbOK, "caractères au plus");
        sauveNouvelle();
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_EQ(compte(ZaririonF::Table), 0);
        EXPECT_EQ(compte(ClientF::Table), 0);
        EXPECT_EQ(compte(DetaiLocF::Table), 0);
        // The queued message was used up, so the refusal was shown.
        EXPECT_TRUE(dlg().remaining().isEmpty());
        // A refused save leaves the window open, so it is closed by hand before the next case
        // opens a new one.
        w.Unload();
    }
}

TEST_F(ZaririonEnregistrementTest, NouvelleFicheEcritLaFicheEtSesLignes)
{
    Zaririon& w = nouvelle();
    ligne(0, "S100", "40.00", true);
    ligne(1, "S200", "60.00");
    // Row 1 is marked with the text "Ya", row 2 with the window's yes mark. Row 3, with no
    // article, is not saved.
    setCell(1, Rendu, QStringLiteral("Ya"));
    ligne(2, "S300", "10.00");
    setCell(2, Rendu, oui());
    setCell(3, Article, QString());  // waiting line
    w.Text11->setText("10");
    w.Text14->setText("50.00");
    sauveNouvelle();

    EXPECT_TRUE(w.isUnloaded());
    const int32_t cle = glb().GlbCleZaririon;
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::Nom).toString(), "Muster");
    // 3 lines are counted, not the empty fourth. The returned count is 1, only the row marked
    // oui().
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::NbreArtL).toInt(), 3);
    // "Ya" is stored as returned but not counted.
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::NbreArtR).toInt(), 1);
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::TypeLoc).toInt(), 0);
    // Encaissement takes the 50.00 typed in Text14.
    EXPECT_DOUBLE_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::Encaissement).toDouble(), 50);
    EXPECT_EQ(compte(DetaiLocF::Table, "CleLoc = ?", {cle}), 3);
    // The insured line carries Assurance false, the uninsured one true.
    Recordset l(*db(), Query("Select * from DetaiLoc where CleLoc = ? order by Article", {cle}));
    // Rows ordered by article, so S100, the insured line, comes first, then S200.
    EXPECT_FALSE(l.fieldBool(DetaiLocF::Assurance));
    l.moveNext();
    EXPECT_TRUE(l.fieldBool(DetaiLocF::Assurance));
    EXPECT_TRUE(l.fieldBool(DetaiLocF::Rendu));
    EXPECT_DOUBLE_EQ(l.fieldDouble(DetaiLocF::Montant), 60);
}

TEST_F(ZaririonEnregistrementTest, RienEncaisseNEcritHistoriqueQueSurDemande)
{
    // With nothing paid, GlbHistoriqueTotal alone decides the history row: 0 writes none, 1 writes
    // one of amount 0. Neither case writes a daily total, a till booking or a print.
    for (const int16_t total : {0, 1}) {
        SCOPED_TRACE(total);
        nouvelle();
        Globals& g = glb();
        g.GlbHistoriqueEnc = 1;
        g.GlbHistoriqueTotal = total;
        // The till and automatic-payment settings are on, so the empty payment tables below come
        // from nothing being paid, not from the settings.
        g.GlbVendeurFiche = "Dupont Jean";
        g.GlbOptionCaisse = 1;
        g.GlbEncaisLocAuto = 2;
        g.GlbEncUnivers = 1;
        ligne(0, "S100", "40.00");
        sauveNouvelle();
        const int32_t cle = glb().GlbCleZaririon;
        EXPECT_EQ(compte(HistoEncF::Table, "NumFiche = ?", {cle}), total);
        if (total == 1) {
            EXPECT_DOUBLE_EQ(storedField(HistoEncF::Table, HistoEncF::NumFiche, cle, HistoEncF::Montant).toDouble(), 0);
        }
        EXPECT_EQ(compte(EncaissementZaririonF::Table), 0);
        EXPECT_EQ(compte(CaisseF::Table), 0);
        EXPECT_TRUE(printed().documents().isEmpty());
    }
}

TEST_F(ZaririonEnregistrementTest, ControleCleDonneLaCleLibreSuivante)
{
    // A counter behind the stored keys (as after a repair): it gives 2, and 2 and 3 are
    // taken; 4 is the first free key, well below the highest one.
    for (int i = 0; i < 3; ++i)
        seedContract({{ZaririonF::Nom, "Ancien"}});
    seedContract({{ZaririonF::Cle, 10}, {ZaririonF::Nom, "Ancien"}});
    // Keys 1 to 3 come from the first three seeds and 10 from the fourth; the counter is set back
    // to 1.
    ASSERT_TRUE(Catalogue::fixeCompteur(*db(), "Zaririon", 1));

    Zaririon& w = nouvelle();
    Globals& g = glb();
    g.GlbControleCle = 1;
    g.GlbHistoriqueEnc = 1;
    g.GlbEncUnivers = 1;
    w.ComboVendeur->addItem("Dupont Jean");
    w.ComboVendeur->setCurrentIndex(0);
    ligne(0, "S100", "40.00");
    w.Text14->setText("40.00");
    sauveNouvelle();

    // Key 4 reaches the contract, its line, the seller's history row of 40 and the daily payment
    // row of 40.
    EXPECT_EQ(g.GlbCleZaririon, 4);
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, 4, ZaririonF::Nom).toString(), "Muster");
    EXPECT_EQ(compte(DetaiLocF::Table, "CleLoc = 4"), 1);
    EXPECT_EQ(compte(HistoEncF::Table, "NumFiche = 4 and Qui = 'Dupont Jean' and Montant = 40"), 1);
    EXPECT_EQ(compte(EncaissementZaririonF::Table, "UZaririon = 4 and UEncaissement = 40"), 1);
}

TEST_F(ZaririonEnregistrementTest, QuestionDuVendeur)
{
    struct Cas {
        const char* reponse;
        const char* vendeur;  // nullptr: no history row
    };
    // A number outside the list, or no number, is told and asked again: never seller 0 for
    // "x". Cancelled (an empty answer), the save writes no history row.
    for (const Cas& cas : {Cas{"2", "Chris"}, Cas{"3", nullptr}, Cas{"-1", nullptr}, Cas{"x", nullptr},
                           Cas{"", nullptr}}) {
        SCOPED_TRACE(cas.reponse);
        Zaririon& w = nouvelle();
        glb().GlbHistoriqueEnc = 1;
        w.ComboVendeur->clear();
        // Three sellers and none chosen, so the save asks for one by number: 0 Alain, 1 Bea, 2
        // Chris.
        w.ComboVendeur->addItems({"Alain", "Bea", "Chris"});
        w.ComboVendeur->setCurrentIndex(-1);
        ligne(0, "S100", "40.00");
        w.Text14->setText("40.00");
        // An answer that is neither a listed number nor empty gets a message naming it in « », and
        // then an empty answer cancels.
        dlg().expectInput(cas.reponse, "num d'identité");
        if (!cas.vendeur && QString(cas.reponse) != "") {
            dlg().expectMsgBox(vbOK, QString::fromUtf8("« %1 »").arg(cas.reponse));
            dlg().expectInput("", "num d'identité");
        }
        // The prompt count before the save lets the loop find the first prompt titled Vendeur
        // among those this save showed.
        const qsizetype avant = dlg().prompts().size();
        sauveNouvelle();
        qsizetype premiere = avant;
        while (premiere < dlg().prompts().size() && dlg().prompts()[premiere].title != "Vendeur")
            ++premiere;
        ASSERT_LT(premiere, dlg().prompts().size());
        const auto& p = dlg().prompts()[premiere];
        // The answer offered by default is 0.
        EXPECT_EQ(p.defaultText, "0");
        EXPECT_TRUE(p.prompt.endsWith(QStringLiteral("\r\r 0 Alain\r 1 Bea\r 2 Chris\r")))
            << p.prompt.toStdString();
        const int32_t cle = glb().GlbCleZaririon;
        // Answer 2 gives Chris, the third name, so the number is the list position counted from 0.
        if (cas.vendeur)
            EXPECT_EQ(storedField(HistoEncF::Table, HistoEncF::NumFiche, cle, HistoEncF::Qui).toString(), cas.vendeur);
        else
            EXPECT_EQ(compte(HistoEncF::Table, "NumFiche = ?", {cle}), 0);
        dlg().clear();
    }
}

TEST_F(ZaririonEnregistrementTest, ShiftF9LaisseLaFenetreOuverteApresLeMessage)
{
    // The save of Shift+F9 leaves the closing to its caller; without a print it says none.
    Zaririon& w = nouvelle();
    ligne(0, "S100", "40.00");
    sauveNouvelle(10);
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_TRUE(w.EnregistrementReussi());
    EXPECT_FALSE(dlg().msgBoxTexts().join("|").contains("en cours d'impression"));
}

// Shift+F9 through the real printer road: the note that the contract is being printed comes
// only once the print system took the job. A refused job is said with its file, and nothing
// then claims it is printing.
TEST_F(ZaririonEnregistrementTest, ShiftF9DitLImpressionSeulementQuandLImprimanteLaPrise)
{
    // Puts back the recorder and drops the print system when the test leaves, even through a
    // failed ASSERT, so the print setup does not carry over to later tests.
    struct RemetImprimante {
        ~RemetImprimante()
        {
            setPrintSystem(nullptr);
            usePrinterRecorder();
        }
    } remet;
    for (const bool refuse : {true, false}) {
        SCOPED_TRACE(refuse ? "refused" : "accepted");
        auto ps = std::make_unique<PrintSystemStandIn>();
        if (refuse)
            ps->etat.failure = PrintFailure::QueueRejecting;
        PrintSystemStandIn& systeme = *ps;
        setPrintSystem(std::move(ps));
        // Print jobs go through the device path to the print system set above, not to the recorder
        // that the other tests read.
        usePrinterDevices();
        dlg().clear();
        Zaririon& w = nouvelle();
        ligne(0, "S100", "40.00");
        w.Text14->setText("40.00");
        // The refused case expects the message naming the printer; the accepted case expects the
        // printing note.
        dlg().expectMsgBox(vbOK, refuse ? "n'est pas imprimé sur l'imprimante Velmora Laser" : "Fiche en cours d'impression");
        // Shift+F9 goes through the window's key handler, which saves and closes the window once
        // the print answer is in.
        w.ToucheFiche(Qt::Key_F9, vbShiftMask);
        Printer::waitForJobs();  // the print system's answer
        EXPECT_TRUE(w.isUnloaded());
        EXPECT_TRUE(w.EnregistrementReussi());
        // A refused job is not in the print system's list; an accepted one is there once.
        EXPECT_EQ(systeme.jobs.size(), refuse ? 0 : 1);
        EXPECT_EQ(dlg().msgBoxTexts().join("|").contains("en cours d'impression"), !refuse);
    }
}

// ---------------------------------------------------------------- client

TEST_F(ZaririonEnregistrementTest, EtapeClientDeLaNouvelleFiche)
{
    struct Cas {
        const char* nom;
        int16_t typeLoc;
        int reponse;      // 0: no question expected
        bool enregistre;
    };
    // An empty name on a type-0 contract gets no question and no client. A type-1 contract with an
    // empty name is still asked and recorded.
    for (const Cas& cas : {Cas{"Muster", 0, vbNo, false}, Cas{"Muster", 0, vbYes, true}, Cas{"", 0, 0, false},
                           Cas{"", 1, vbYes, true}}) {
        SCOPED_TRACE(std::string(cas.nom) + " " + std::to_string(cas.typeLoc));
        // The Client table is emptied for each case, so the count checks only this save.
        ASSERT_TRUE(db()->exec("DELETE FROM Client"));
        Zaririon& w = nouvelle(cas.typeLoc);
        glb().GlbClientRec = 1;
        glb().GlbQuestEnreClient = 1;
        w.Text1->setText(cas.nom);
        w.Text7->setText("CH123");
        ligne(0, "S100", "40.00");
        if (cas.reponse)
            dlg().expectMsgBox(cas.reponse, "Enregistrer le client");
        if (cas.enregistre)
            dlg().expectMsgBox(vbOK, "Client enregistré");
        sauveNouvelle();
        const int32_t cle = glb().GlbCleZaririon;
        EXPECT_EQ(compte(ClientF::Table), cas.enregistre ? 1 : 0);
        // NumClient links the contract to the new client's key, and stays 0 when no client is
        // written.
        const double numClient = storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::NumClient).toDouble();
        if (cas.enregistre) {
            Recordset c(*db(), Query("Select * from Client"));
            EXPECT_EQ(numClient, c.fieldDouble(ClientF::Cle));
            EXPECT_EQ(c.fieldText(ClientF::Identite), "CH123");
        } else {
            EXPECT_EQ(numClient, 0);
        }
        dlg().clear();
    }
}

TEST_F(ZaririonEnregistrementTest, CodeIdentiteEtClientConnu)
{
    // An identity code records without a question; a client known by name is left alone.
    Zaririon& w = nouvelle();
    Globals& g = glb();
    g.GlbClientRec = 1;
    g.GlbQuestEnreClient = 1;
    g.GlbNbreCodeEnreg = 1;
    // Identity code 1 is VIP and Text7 holds it, so the client is recorded with only the note, and
    // the question is not asked.
    g.GlbCodeEnreg[1] = "VIP";
    w.Text7->setText("VIP");
    w.TextCarteCredit->setText("4111111111111111");
    ligne(0, "S100", "40.00");
    dlg().expectMsgBox(vbOK, "Client enregistré");
    sauveNouvelle();
    ASSERT_EQ(compte(ClientF::Table), 1);
    // The stored card keeps only its last four digits: 12 asterisks, then 1111.
    EXPECT_EQ(storedField(ClientF::Table, ClientF::Nom, "Muster", ClientF::NumCarteCredit).toString(),
              "************1111");

    Zaririon& w2 = nouvelle();
    glb().GlbClientRec = 1;
    glb().GlbQuestEnreClient = 1;
    // The same name in capitals matches the stored client: nothing is added and the contract's
    // NumClient stays 0.
    w2.Text1->setText("MUSTER");
    ligne(0, "S100", "40.00");
    sauveNouvelle();
    EXPECT_EQ(compte(ClientF::Table), 1);
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, glb().GlbCleZaririon, ZaririonF::NumClient).toDouble(), 0);
}

TEST_F(ZaririonEnregistrementTest, FicheExistanteNAjouteLeClientQuUneFois)
{
    // The same stored contract is saved twice with identity CH123 and a different telephone each
    // time.
    const int32_t cle = contratTroisLignes();
    for (int visite = 0; visite < 2; ++visite) {
        SCOPED_TRACE(visite);
        Zaririon& w = ouvre(cle);
        glb().GlbEnrClientIdentite = 1;
        w.Text7->setText("CH123");
        w.Text6->setText(QStringLiteral("079 %1").arg(visite));
        sauve();
    }
    // A single client holding the second telephone, 079 1, so the second save updated the client
    // the first one wrote.
    ASSERT_EQ(compte(ClientF::Table), 1);
    Recordset c(*db(), Query("Select * from Client"));
    EXPECT_EQ(c.fieldText(ClientF::Telephon), "079 1");
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::NumClient).toDouble(),
              c.fieldDouble(ClientF::Cle));
}

// ---------------------------------------------------------------- existing contract

TEST_F(ZaririonEnregistrementTest, FicheExistanteEditeEtAjouteLesLignes)
{
    QList<int32_t> cles;
    const int32_t cle = contratTroisLignes(&cles);
    Zaririon& w = ouvre(cle);
    // Three stored lines plus the empty row that ligne(3) fills.
    ASSERT_EQ(gridRows(), 4);
    for (int r = 0; r < 3; ++r)
        setCell(r, Loueur, QStringLiteral("Enfant %1").arg(r));
    ligne(3, "A4", "30.00");
    w.Text14->setText("70.00");
    sauve();

    EXPECT_TRUE(w.isUnloaded());
    // The loaded lines are updated under their keys and A4 is added: 4 lines, NbreArtL 4, and
    // Encaissement now the 70 typed instead of 20.
    EXPECT_EQ(compte(DetaiLocF::Table, "CleLoc = ?", {cle}), 4);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(storedField(DetaiLocF::Table, DetaiLocF::CleDetailLoc, cles[r], DetaiLocF::Loueur).toString(),
                  QStringLiteral("Enfant %1").arg(r));
    EXPECT_EQ(storedField(DetaiLocF::Table, DetaiLocF::Article, "A4", DetaiLocF::CleLoc).toInt(), cle);
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::NbreArtL).toInt(), 4);
    EXPECT_DOUBLE_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::Encaissement).toDouble(), 70);
}

TEST_F(ZaririonEnregistrementTest, ApresUneLigneEffaceeLesAutresChangementsSontEnregistres)
{
    QList<int32_t> cles;
    const int32_t cle = contratTroisLignes(&cles);
    Zaririon& w = ouvre(cle);
    // The line of A2 leaves the grid; its record goes with the save.
    w.Grid1->setRow(1);
    // EffaceLigne removes the current row, so A3 moves up to row 1 and row 2 becomes the empty row
    // that takes A5.
    w.EffaceLigne();
    ASSERT_EQ(cell(1, Article), "A3");
    setCell(0, Loueur, QStringLiteral("Paul"));
    setCell(1, Loueur, QStringLiteral("Anna"));
    ligne(2, "A5", "20.00");
    sauve();

    // A2's record is deleted, A1 and A3 keep their keys with their new Loueur, and A5 is inserted:
    // 3 lines in all.
    EXPECT_EQ(compte(DetaiLocF::Table, "CleLoc = ?", {cle}), 3);
    EXPECT_EQ(compte(DetaiLocF::Table, "CleDetailLoc = ?", {cles[1]}), 0);
    EXPECT_EQ(storedField(DetaiLocF::Table, DetaiLocF::CleDetailLoc, cles[0], DetaiLocF::Loueur).toString(), "Paul");
    EXPECT_EQ(storedField(DetaiLocF::Table, DetaiLocF::CleDetailLoc, cles[2], DetaiLocF::Loueur).toString(), "Anna");
    EXPECT_EQ(compte(DetaiLocF::Table, "Article = 'A5' and CleLoc = ?", {cle}), 1);
}

TEST_F(ZaririonEnregistrementTest, PlusDeCentLignesSontToutesEcrites)
{
    const int32_t cle = seedContract({{ZaririonF::Nom, "Groupe"},
                                      {ZaririonF::DateD, QDate(2026, 12, 12)},
                                      {ZaririonF::DateF, QDate(2026, 12, 18)},
                                      {ZaririonF::NbreArtL, 105}});
    // 105 lines, so the save must write beyond the first hundred.
    for (int i = 0; i < 105; ++i)
        seedLine(cle, {{DetaiLocF::Article, QStringLiteral("G%1").arg(i)},
                       {DetaiLocF::Du, QDate(2026, 12, 12)},
                       {DetaiLocF::Au, QDate(2026, 12, 18)}});
    ouvre(cle);
    ASSERT_GE(gridRows(), 105);
    // Only the last row, 104, is changed, and its Loueur must be found stored.
    setCell(104, Loueur, QStringLiteral("Dernier"));
    sauve();
    EXPECT_EQ(compte(DetaiLocF::Table, "CleLoc = ?", {cle}), 105);
    EXPECT_EQ(compte(DetaiLocF::Table, "Loueur = 'Dernier'"), 1);
}

// ---------------------------------------------------------------- sold article

TEST_F(ZaririonEnregistrementTest, ArticleVenduPasseALaBaseArticle)
{
    // Each case gives the article's stored rental days and amount, whether the line is a test
    // line, and the values expected after the sale. The line's 7 days and 70.00 are added: 120 + 7
    // = 127 and 500 + 70 = 570. A test line adds its 70 to MontantTest instead, so Montantrap
    // stays 500.
    struct Cas {
        QVariant joursLoc, montantRap;
        bool test;
        int jours;
        double rap, montantTest;
    };
    // A counter left empty counts as 0.
    for (const Cas& cas : {Cas{120, 500.0, false, 127, 570, 0}, Cas{QVariant(), QVariant(), false, 7, 70, 0},
                           Cas{120, 500.0, true, 127, 500, 70}}) {
        SCOPED_TRACE(cas.jours);
        // Both Article tables are emptied: the main base holds the fleet, and DbKind::Article
        // holds the sold articles.
        ASSERT_TRUE(db()->exec("DELETE FROM Article"));
        ASSERT_TRUE(db(DbKind::Article)->exec("DELETE FROM Article"));
        seedArticle("V1", {{ArticleF::JoursLoc, cas.joursLoc},
                           {ArticleF::Montantrap, cas.montantRap},
                           {ArticleF::MontantTest, 0.0},
                           {ArticleF::Marque, "Atomic"}});
        const int32_t cle = seedContract({{ZaririonF::Nom, "Muster"},
                                          {ZaririonF::Prenom, "Hans"},
                                          {ZaririonF::DateD, QDate(2026, 12, 12)},
                                          {ZaririonF::DateF, QDate(2026, 12, 18)},
                                          {ZaririonF::NbreArtL, 1}});
        seedLine(cle, {{DetaiLocF::Article, "V1"},
                       {DetaiLocF::Du, QDate(2026, 12, 12)},
                       {DetaiLocF::Au, QDate(2026, 12, 18)},
                       {DetaiLocF::NbreJours, 7},
                       {DetaiLocF::Montant, 70.0},
                       {DetaiLocF::Test, cas.test}});
        ouvre(cle);
        glb().GlbArticleVenduAuto = 1;
        setCell(0, Vendu, oui());
        // The sale asks in order: archive V1 (Yes), the price (350), then the remark, whose
        // default is checked below to be the client's name.
        dlg().expectMsgBox(vbYes, "archiver l'article : V1");
        dlg().expectInput("350", "prix de vente");
        dlg().expectInput("Muster Hans", "remarque");
        sauve();
        EXPECT_EQ(dlg().prompts().last().defaultText, "Muster Hans");

        // V1 has left the fleet's table.
        EXPECT_EQ(compte(ArticleF::Table), 0);
        Recordset a(*db(DbKind::Article), Query("Select * from Article where NumArticle = 'V1'"));
        ASSERT_FALSE(a.eof());
        EXPECT_EQ(a.fieldInt(ArticleF::JoursLoc), cas.jours);
        EXPECT_DOUBLE_EQ(a.fieldDouble(ArticleF::Montantrap), cas.rap);
        EXPECT_DOUBLE_EQ(a.fieldDouble(ArticleF::MontantTest), cas.montantTest);
        EXPECT_DOUBLE_EQ(a.fieldDouble(ArticleF::VentePrix), 350);
        EXPECT_EQ(a.fieldText(ArticleF::VenteRemarques), "Muster Hans");
        // Fields the sale does not touch, such as Marque, are carried over to the article base.
        EXPECT_EQ(a.fieldText(ArticleF::Marque), "Atomic");

        // Saved again: the article is gone from the fleet, nothing is asked.
        ouvre(cle);
        glb().GlbArticleVenduAuto = 1;
        sauve();
        dlg().clear();
    }
}

// The sale price answer is a typed amount: "12,50" is stored 12.50, "1'250.00" 1250, and a
// text that is no number is told and asked again, never stored as its leading digits.
TEST_F(ZaririonEnregistrementTest, ArticleVenduPrixTapeAvecLaVirgule)
{
    // The default locale is set to French (Switzerland) for the answers below and set back to C at
    // the end.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Switzerland));
    for (const auto& [reponses, prix] : {std::pair<QStringList, double>{{"12,50"}, 12.5},
                                         std::pair<QStringList, double>{{"abc", "1'250.00"}, 1250}}) {
        ASSERT_TRUE(db(DbKind::Article)->exec("DELETE FROM Article"));
        seedArticle("V1", {{ArticleF::JoursLoc, 10}});
        const int32_t cle = contratTroisLignes();
        ouvre(cle);
        glb().GlbArticleVenduAuto = 1;
        // Row 0 is given V1, the only article in the fleet table in this case.
        setCell(0, Article, "V1");
        setCell(0, Vendu, oui());
        dlg().expectMsgBox(vbYes, "archiver");
        // abc gets its message and the question comes again; the next answer is the price that is
        // stored.
        for (const QString& r : reponses) {
            dlg().expectInput(r, "prix de vente");
            if (r == "abc")
                dlg().expectMsgBox(vbOK, QString::fromUtf8("« abc » n'est pas un nombre valable"));
        }
        dlg().expectInput("Muster Hans", "remarque");
        sauve();
        Recordset a(*db(DbKind::Article), Query("Select * from Article where NumArticle = 'V1'"));
        ASSERT_FALSE(a.eof());
        EXPECT_DOUBLE_EQ(a.fieldDouble(ArticleF::VentePrix), prix);
        dlg().clear();
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(ZaririonEnregistrementTest, ArticleVenduRefuseResteDansLaFlotte)
{
    seedArticle("V1", {{ArticleF::JoursLoc, 10}});
    const int32_t cle = contratTroisLignes();
    ouvre(cle);
    glb().GlbArticleVenduAuto = 1;
    setCell(0, Article, "V1");
    setCell(0, Vendu, oui());
    dlg().expectMsgBox(vbYes, "archiver");
    // An empty price answer stops the sale: V1 stays in the fleet and the article base stays
    // empty.
    dlg().expectInput("", "prix de vente");
    sauve();
    EXPECT_EQ(compte(ArticleF::Table), 1);
    EXPECT_EQ(compte(ArticleF::Table, "1 = 1", {}, DbKind::Article), 0);
}

// ---------------------------------------------------------------- open credits

TEST_F(ZaririonEnregistrementTest, CreditsOuvertsDuClient)
{
    // Writes a credit sheet to the credit base and returns its key; actif false closes the sheet,
    // and perte true writes it off.
    auto credit = [&](const char* nom, double total, double acompte, bool actif = true, bool perte = false) {
        Recordset rs(*db(DbKind::Credit), PretClientF::Table);
        EXPECT_TRUE(rs.addNew());
        rs.setField(PretClientF::Nom, nom);
        rs.setField(PretClientF::Prenom, "P");
        rs.setField(PretClientF::TotalFrs, total);
        rs.setField(PretClientF::TotalAcompte, acompte);
        rs.setField(PretClientF::Actif, actif);
        rs.setField(PretClientF::PerteDeb, perte);
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
        return rs.fieldLong(PretClientF::Cle);
    };
    const auto a = credit("Muster", 10, 9.95);       // rest 0.05: listed
    credit("Muster", 10, 9.98);                      // rest 0.02
    const auto b = credit("musterli", 100, 0);       // name begins with it
    credit("Amuster", 100, 0);                       // only inside the name
    credit("Muster", 100, 0, false);                 // closed
    credit("Muster", 100, 0, true, true);            // written off

    Zaririon& w = nouvelle();
    // 999 is not a listed sheet, so it is told and asked again, and then b's key is given.
    dlg().expectInput("999", "Liste des crédits trouvés");
    dlg().expectMsgBox(vbOK, "n'est pas dans la liste");
    dlg().expectInput(QString::number(b), "Liste des crédits trouvés");
    // The surname, passed with spaces around it, still finds the Muster sheets.
    EXPECT_EQ(w.RechercheCreditsClient(" Muster ", "Hans"), b);
    const auto& p = dlg().prompts().first();
    EXPECT_EQ(p.title, "Crédit");
    EXPECT_EQ(p.defaultText, QString::number(b));
    // The list gives 0 for none, then a and b with surname and first name. The 0.02 rest, the
    // inside match, the closed sheet and the written-off sheet are left out, while a rest of 0.05
    // still counts as open.
    EXPECT_EQ(p.prompt, QStringLiteral("Liste des crédits trouvés : \r\r0 Aucun crédit correspondant dans cette liste"
                                       "\r%1 Muster P\r%2 musterli P")
                            .arg(a)
                            .arg(b));

    // An answer that is no sheet number is told and asked again, never taken as "no sheet".
    dlg().expectInput("abc", "Liste");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« abc » n'est pas un nombre valable pour « Crédit »"));
    dlg().expectInput("", "Liste");
    // An empty answer gives nullopt, the cancel; 0 gives no sheet; a name with no open sheet
    // returns 0 without asking.
    EXPECT_EQ(w.RechercheCreditsClient("Muster", "Hans"), std::nullopt);  // cancelled
    dlg().expectInput("0", "Liste");
    EXPECT_EQ(w.RechercheCreditsClient("Muster", "Hans"), 0);  // no sheet
    EXPECT_EQ(w.RechercheCreditsClient("Personne", "Hans"), 0);

    // An accented name's beginning, in either case, finds its sheets and not the unaccented ones.
    const auto c = credit("MÜSTERMANN", 50, 0);
    dlg().expectInput("0", "Liste");
    // The 0 is the answer given; the check is on the list the prompt showed.
    EXPECT_EQ(w.RechercheCreditsClient(QString::fromUtf8("müster"), "Hans"), 0);
    EXPECT_TRUE(dlg().prompts().last().prompt.endsWith(QStringLiteral("\r%1 MÜSTERMANN P").arg(c)))
        << dlg().prompts().last().prompt.toStdString();
}

TEST_F(ZaririonEnregistrementTest, CaisseMontreeUneFoisAvecLeCredit)
{
    // The till window opens as a CaisseFactice, which the modal script closes at once after noting
    // the credit key and checking the call type.
    Openers::setWindowForTest("Caisse", [] { return std::make_unique<CaisseFactice>(); });
    int ouvertures = 0;
    int32_t pret = -1;
    registerModalScript<CaisseFactice>([&](CaisseFactice& c) {
        ++ouvertures;
        pret = glb().GlbClePret;
        EXPECT_EQ(glb().GlbTypeAppel, 1);
        c.Unload();
    });
    const int32_t cleCredit = creditOuvertMuster();
    ASSERT_GT(cleCredit, 0);

    Zaririon& w = nouvelle();
    glb().GlbOptionCaisse = 1;
    glb().GlbEncaisLocAuto = 1;
    ligne(0, "S100", "40.00");
    w.Text14->setText("40.00");
    dlg().expectInput(QString::number(cleCredit), "Liste des crédits");
    sauveNouvelle();
    // The till opened once, with GlbClePret set to the sheet chosen from the list.
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(pret, cleCredit);
    Openers::resetForTest();
}

// Cancel on the choice of the credit sheet stops the save: nothing is stored, no failure is
// told, the till does not open and the window stays open to save again.
TEST_F(ZaririonEnregistrementTest, CancelOnTheCreditSheetChoiceStopsTheSave)
{
    Openers::setWindowForTest("Caisse", [] { return std::make_unique<CaisseFactice>(); });
    int ouvertures = 0;
    registerModalScript<CaisseFactice>([&](CaisseFactice& c) {
        ++ouvertures;
        c.Unload();
    });
    ASSERT_GT(creditOuvertMuster(), 0);

    Zaririon& w = nouvelle();
    glb().GlbOptionCaisse = 1;
    glb().GlbEncaisLocAuto = 1;
    ligne(0, "S100", "40.00");
    w.Text14->setText("40.00");
    const int avant = compte(ZaririonF::Table);
    // An empty answer to the credit list stops the save before anything is written.
    dlg().expectInput("", "Liste des crédits");
    sauveNouvelle();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(compte(ZaririonF::Table), avant);
    EXPECT_EQ(ouvertures, 0);
    Openers::resetForTest();
}

// ---------------------------------------------------------------- payment

TEST_F(ZaririonEnregistrementTest, PayeMarqueToutPayeEtEncaisseLesLignesHorsTest)
{
    Zaririon& w = nouvelle();
    // The 10 in Text11 gives 4.00 on the insured 40.00, as the check below shows.
    w.Text11->setText("10");
    ligne(0, "S1", "40.00", true);
    ligne(1, "S2", "60.00");
    ligne(2, "S3", "30.00", false, true);
    w.Text13->setText("10");
    w.CalculeTotaux();
    ASSERT_EQ(cell(0, MontantAssurance), "4.00");

    // No leaves the lines unpaid, so Loc stays non.
    dlg().expectMsgBox(vbNo, "acquitter");
    w.Command3D1_Click();
    EXPECT_EQ(cell(0, Loc), non());

    // Yes marks every line paid and puts the amount due in Text14. The 30.00 of the test line S3
    // is not counted in the 94.
    dlg().expectMsgBox(vbYes, "acquitter");
    w.Command3D1_Click();
    EXPECT_EQ(w.Text14->text(), "94");
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(cell(r, Loc), oui()) << r;
}

TEST_F(ZaririonEnregistrementTest, EncaissementImmediatAvecQuittanceEtTiroir)
{
    // A type-1 contract books with GlbZaririonSaison and TypeRayon 6. The type-0 contracts of
    // QuittanceRefuseeEcritQuandMemeLaCaisse book with GlbZaririonJournaliere and TypeRayon 5.
    Zaririon& w = nouvelle(1);
    Globals& g = glb();
    g.GlbOptionCaisse = 1;
    g.GlbEncaisLocAuto = 2;
    g.GlbOuvertureCaisse = 1;
    g.GlbZaririonSaison = "Location saison";
    g.GlbZaririonJournaliere = "Location jour";
    g.GlbMentionTest = " TEST ";
    g.GlbNomPlace = "Sport Velmora";
    // Printer settings are separated by commas, and the receipt goes to the printer named in the
    // first part of GlbImprimanteCaisse.
    g.GlbImprimanteCaisse = "Velmora Ticket,drv,LPT1";
    g.GlbImprimanteLoc = "Velmora Laser,drv,LPT2";
    typesPaiement();
    ligne(0, "S100", "120.00");
    w.Text14->setText("120.00");
    // Only the note of the automatic payment is shown; with GlbTicketAuto at 1 the receipt prints
    // without a question.
    dlg().expectMsgBox(vbOK, "Encaissement automatique");
    sauveNouvelle();

    Recordset c(*db(), Query("Select * from Caisse"));
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.fieldText(CaisseF::Rayon), "Location saison");
    EXPECT_EQ(c.fieldInt(CaisseF::TypeRayon), 6);
    // A fee of 4.20 is the current rate 3.5 applied to 120: 120 × 3.5 / 100.
    EXPECT_DOUBLE_EQ(c.fieldDouble(CaisseF::FraisCaisse), 4.2);
    EXPECT_DOUBLE_EQ(c.fieldDouble(CaisseF::Encaissementtotal), 120);
    EXPECT_EQ(c.fieldText(CaisseF::TypePaiement), "Carte");

    const PrintedDocument& doc = printed().last();
    EXPECT_EQ(doc.printer, "Velmora Ticket");
    ASSERT_EQ(doc.pages.size(), 1);
    ASSERT_FALSE(doc.pages[0].raws.isEmpty());
    EXPECT_EQ(doc.pages[0].raws[0].text, "B");
    const QStringList texts = doc.pages[0].textList();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.first().endsWith(" TEST "));
    EXPECT_TRUE(texts.contains("   Prix Pce : 120.00       120.00"));
    // GlbDernierTicket keeps the receipt's text, with \r line ends, including the total and the
    // client's name.
    const QString garde = glb().GlbDernierTicket;
    EXPECT_TRUE(garde.contains(QStringLiteral("\rTotal      :               120.00\r"))) << garde.toStdString();
    EXPECT_TRUE(garde.contains(QStringLiteral("Muster Hans\r")));
}

TEST_F(ZaririonEnregistrementTest, QuittanceRefuseeEcritQuandMemeLaCaisse)
{
    // Both drawer settings are tried; a refused receipt must print no text in either.
    for (const int16_t tiroir : {0, 1}) {
        SCOPED_TRACE(tiroir);
        printed().clear();
        Zaririon& w = nouvelle();
        Globals& g = glb();
        g.GlbOptionCaisse = 1;
        g.GlbEncaisLocAuto = 2;
        // With GlbTicketAuto at 0 the save asks before printing the receipt.
        g.GlbTicketAuto = 0;
        g.GlbOuvertureCaisse = tiroir;
        g.GlbZaririonJournaliere = "Location jour";
        typesPaiement();
        ligne(0, "S100", "50.00");
        w.Text14->setText("50.00");
        dlg().expectMsgBox(vbOK, "Encaissement automatique");
        dlg().expectMsgBox(vbNo, "Imprimer la quittance");
        sauveNouvelle();
        // The booking is written in both cases, and the drawer adds one more row with the same
        // Rayon, TypeRayon and Drapeau: 1 row, or 2 with the drawer.
        EXPECT_EQ(compte(CaisseF::Table, "Rayon = 'Location jour' and TypeRayon = 5 and Drapeau = 1"), tiroir + 1);
        int textes = 0, commandes = 0;
        for (const PrintedDocument& d : printed().documents())
            for (const PrintedPage& p : d.pages) {
                textes += int(p.texts.size());
                commandes += int(p.raws.size());
            }
        EXPECT_EQ(textes, 0);
        // The only print output is one raw command, and only when the drawer is on.
        EXPECT_EQ(commandes, tiroir);
        dlg().clear();
    }
}

// ---------------------------------------------------------------- all or nothing

TEST_F(ZaririonEnregistrementTest, EchecDeLaNouvelleFicheNeLaisseRien)
{
    // From here every insert into DetaiLoc fails with the text "ligne refusée", so the save fails
    // when it writes the line, after the client question was answered.
    ASSERT_TRUE(RefusEcriture::pose(*db(), "DetaiLoc", RefusEcriture::Ecriture::Insert, "ligne refusée"));
    Zaririon& w = nouvelle();
    Globals& g = glb();
    g.GlbClientRec = 1;
    g.GlbQuestEnreClient = 1;
    g.GlbHistoriqueEnc = 1;
    g.GlbHistoriqueTotal = 1;
    g.GlbVendeurFiche = "Dupont Jean";
    // A key left by an earlier opening, which the failed save must leave as it was.
    g.GlbCleZaririon = 77;
    ligne(0, "S100", "40.00");
    dlg().expectMsgBox(vbYes, "Enregistrer le client");
    dlg().expectMsgBox(vbOK, "Client enregistré");
    dlg().expectMsgBox(vbOK, "n'a pas été enregistrée");
    sauveNouvelle();

    // The failure message carries the refusal text.
    EXPECT_TRUE(dlg().prompts().last().prompt.contains("ligne refusée"));
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_FALSE(w.EnregistrementReussi());
    // The client number field shows "Rien" though the client was reported recorded; the Client
    // count of 0 below shows that row was taken back too.
    EXPECT_EQ(w.TextNumClient->text(), "Rien");
    EXPECT_EQ(g.GlbCleZaririon, 77);
    EXPECT_EQ(cell(0, Article), "S100");
    // Nothing of the save is left in any of the four tables.
    for (const QString& t : {ZaririonF::Table, DetaiLocF::Table, HistoEncF::Table, ClientF::Table})
        EXPECT_EQ(compte(t), 0) << t.toStdString();
}

TEST_F(ZaririonEnregistrementTest, EchecDeLaFicheExistanteLaLaisseCommeAvant)
{
    QList<int32_t> cles;
    const int32_t cle = contratTroisLignes(&cles);
    Zaririon& w = ouvre(cle);
    Globals& g = glb();
    g.GlbEncUnivers = 1;
    g.GlbHistoriqueEnc = 1;
    g.GlbOptionCaisse = 1;
    g.GlbEncaisLocAuto = 2;
    g.GlbOuvertureCaisse = 1;
    w.ComboVendeur->addItem("Dupont Jean");
    w.ComboVendeur->setCurrentIndex(0);
    typesPaiement();
    setCell(0, Loueur, "Paul");
    ligne(3, "A4", "30.00");
    w.Text14->setText("80.00");
    // The refusal is set after the window has loaded the stored lines, so only the new line A4
    // meets it.
    ASSERT_TRUE(RefusEcriture::pose(*db(), "DetaiLoc", RefusEcriture::Ecriture::Insert, "ligne refusée"));
    dlg().expectMsgBox(vbOK, "Encaissement automatique");
    dlg().expectMsgBox(vbOK, "n'a pas été enregistrée");
    sauve();

    // The window still shows Paul for the clerk, while the stored data is as before: Encaissement
    // 20, A1's Loueur empty, three lines, and no history, daily or till row.
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(cell(0, Loueur), "Paul");
    EXPECT_DOUBLE_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, cle, ZaririonF::Encaissement).toDouble(), 20);
    EXPECT_EQ(storedField(DetaiLocF::Table, DetaiLocF::CleDetailLoc, cles[0], DetaiLocF::Loueur).toString(), "");
    for (const QString& t : {HistoEncF::Table, EncaissementZaririonF::Table, CaisseF::Table})
        EXPECT_EQ(compte(t), 0) << t.toStdString();
    EXPECT_EQ(compte(DetaiLocF::Table), 3);
    // Neither receipt nor drawer for a booking that was taken back.
    EXPECT_TRUE(printed().documents().isEmpty());

    // The cause gone, the same window saves.
    ASSERT_TRUE(RefusEcriture::leve(*db(), "DetaiLoc"));
    dlg().expectMsgBox(vbOK, "Encaissement automatique");
    sauve();
    // The second save of the same window writes A4 and a single till booking, so the failed
    // attempt left no booking to double it.
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(compte(DetaiLocF::Table), 4);
    EXPECT_EQ(compte(CaisseF::Table), 1);
}
