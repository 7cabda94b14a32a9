// The client pick list: what it lists, which row is current, and what Enter copies into
// the contract and the till.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ClientFixture.h"
#include "contract/Zaririon.h"
#include "parties/LocClient.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"
#include "till/Caisse.h"

namespace {

// Opens the client pick list through Openers with a chosen GlbAppelListeClient. In these tests, 2
// sends the pick to the contract window and 1 sends it to the till.
class LocClientTest : public ClientFixture {
protected:
    // Opens the pick list as the caller does; `script` drives it (it must close it).
    void openList(int16_t appel, std::function<void(LocClient&)> script)
    {
        glb().GlbAppelListeClient = appel;
        queueModalScript<LocClient>(std::move(script));
        ASSERT_TRUE(Openers::show(QStringLiteral("LocClient")));
    }
    // Passes the key to the grid handler through a named int, the same way the contract's F6 calls
    // do.
    static void key(LocClient& w, int k)
    {
        int code = k;
        w.Grid1_KeyDown(code, 0);
    }
    // Sorting by nom decides which client is on the first row. Tests therefore seed a "Zz" client,
    // so that the client under test sorts first.
    static Query all() { return Query(QStringLiteral("Select cle,nom,prenom,adresse,npa,localite,identite from Client order by nom")); }
};

// GlbSqlClient is left unset here, so nothing is queried. Enter on the header row does nothing,
// and Esc leaves the status panel and GlbCleClient (still 1) untouched.
TEST_F(LocClientTest, EmptyQueryListsNothingAndKeepsTheCount)
{
    menu1().Panel3D4->setText("avant");
    openList(2, [](LocClient& w) {
        EXPECT_EQ(w.Grid1->Rows(), 1);
        EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "Nom");
        key(w, Qt::Key_Return);
        EXPECT_FALSE(w.isUnloaded());
        key(w, Qt::Key_Escape);
    });
    EXPECT_EQ(menu1().Panel3D4->text(), "avant");
    EXPECT_EQ(glb().GlbCleClient, 1);
}

TEST_F(LocClientTest, CurrentRowDependsOnHowManyClientsAreListed)
{
    // No client: the header row stays current and Enter does nothing; one or more: the
    // first client is current and its key is in GlbCleClient.
    struct Cas { QStringList noms; int ligne; QString compte; };
    // The count text has two spaces after the colon, for example "No enr. :  2".
    const Cas cas[] = {{{}, 0, "No enr. :  0"}, {{"Aebi"}, 1, "No enr. :  1"}, {{"Aebi", "Zurbriggen"}, 1, "No enr. :  2"}};
    for (const Cas& c : cas) {
        auto d = db();
        // Each case starts from an empty table, so the count and the first key belong to that case
        // alone.
        d->exec("DELETE FROM Client");
        qint64 premier = 0;
        for (const QString& n : c.noms) {
            const qint64 k = seedClient({{ClientF::Nom, n}});
            // The first client seeded is also the first by name ("Aebi" sorts before
            // "Zurbriggen"), so its key is the one expected on row 1.
            if (!premier)
                premier = k;
        }
        glb().GlbSqlClient = all();
        openList(2, [&](LocClient& w) {
            EXPECT_EQ(w.Grid1->Rows(), c.noms.size() + 1);
            EXPECT_EQ(w.Grid1->Row(), c.ligne);
            if (c.ligne == 0) {
                key(w, Qt::Key_Return);  // the header row: nothing to pick
                EXPECT_FALSE(w.isUnloaded());
            }
            key(w, Qt::Key_Escape);
        });
        EXPECT_EQ(menu1().Panel3D4->text(), c.compte);
        // GlbCleClient takes the first row's key as soon as a client is listed, even though the
        // list is closed with Esc. With no client listed it stays 1.
        EXPECT_EQ(glb().GlbCleClient, c.ligne == 1 ? premier : 1);
    }
}

TEST_F(LocClientTest, EnterCopiesTheClientIntoTheContract)
{
    const qint64 cle = seedClient({{ClientF::Titre, "Madame"},        {ClientF::Nom, "Zurbriggen"},
                                   {ClientF::Prenom, "Anna"},         {ClientF::Adresse, "Rue 1"},
                                   {ClientF::Adresse2, "Chalet B"},   {ClientF::Npa, "3920"},
                                   {ClientF::Localite, "Zermatt"},    {ClientF::Pays, "SUISSE"},
                                   {ClientF::prenom(2), "Lea"},       {ClientF::poids(2), 41.5},
                                   {ClientF::sem(1), 305},            {ClientF::NumCarteCredit, "4111111111111234"},
                                   {ClientF::DateEcheance, "12/28"},  {ClientF::Rabais, 12.5},
                                   {ClientF::CAClient, 1234.5}});
    seedClient({{ClientF::Nom, "Zz"}});  // a second client, so the first row is current
    Zaririon z;
    z.show();
    // The e-mail box is not among the fields the pick copies, so its text must survive.
    z.TextEmail->setText("garde@ici.ch");
    // Text6 is filled beforehand, so the check below can show that a Null client field wipes it.
    z.Text6->setText("effacé");
    glb().GlbSqlClient = all();
    openList(2, [](LocClient& w) { key(w, Qt::Key_Return); });
    EXPECT_EQ(z.TextNumClient->text(), QString::number(cle));
    EXPECT_EQ(z.ComboTitre->currentText(), "Madame");
    EXPECT_EQ(z.Text1->text(), "Zurbriggen");
    EXPECT_EQ(z.text2->currentText(), "Anna");
    EXPECT_EQ(z.Text22->text(), "Chalet B");
    EXPECT_EQ(z.Text5->currentText(), "Zermatt");
    EXPECT_EQ(z.Text6->text(), "");  // a Null field wipes the caller's box
    // The client's 1-based fields prenom(2) and poids(2) land in the 0-based boxes at index 1.
    // Poids[0] stays empty because poids(1) was never seeded.
    EXPECT_EQ(z.PrenomInfo[1]->text(), "Lea");
    EXPECT_EQ(z.Poids[1]->text(), "41.5");
    EXPECT_EQ(z.Poids[0]->text(), "");
    EXPECT_EQ(z.Semelle[0]->text(), "305");
    // The card number is masked except for its last four digits: 16 digits give 12 stars followed
    // by "1234".
    EXPECT_EQ(z.TextCarteCredit->text(), "************1234");
    EXPECT_EQ(z.TextEcheance->text(), "12/28");
    EXPECT_EQ(z.TextRabais->text(), "12.5");
    // The discount shows as a plain number ("12.5"), while the turnover always shows two decimals
    // (1234.5 gives "1234.50").
    EXPECT_EQ(z.TextCAClient->text(), "1234.50");
    EXPECT_EQ(z.TextEmail->text(), "garde@ici.ch");
    EXPECT_EQ(menu1().windowTitle(), "Loc : Zurbriggen");
    z.hide();
}

// Client A sorts first and has Null discount and turnover. These must reach the contract as "0"
// and "0.00".
TEST_F(LocClientTest, NullDiscountAndTurnoverArriveAsZero)
{
    seedClient({{ClientF::Nom, "A"}});
    seedClient({{ClientF::Nom, "B"}});
    Zaririon z;
    z.show();
    glb().GlbSqlClient = all();
    openList(2, [](LocClient& w) { key(w, Qt::Key_Return); });
    EXPECT_EQ(z.TextRabais->text(), "0");
    EXPECT_EQ(z.TextCAClient->text(), "0.00");
    z.hide();
}

TEST_F(LocClientTest, EnterCopiesTheClientIntoTheTill)
{
    const qint64 cle = seedClient({{ClientF::Nom, "Aebi"},           {ClientF::Prenom, "Max"},
                                   {ClientF::Adresse3, "Case 3"},    {ClientF::FacNom, "Firma AG"},
                                   {ClientF::FacAdresse1, "Weg 2"},  {ClientF::FacPays, "ALLEMAGNE"},
                                   {ClientF::Rabais, 10},            {ClientF::NumCarteCredit, "5500 0000 0000 0004"},
                                   {ClientF::CAClient, 0}});
    seedClient({{ClientF::Nom, "Zz"}});
    Caisse c;
    c.show();
    glb().GlbSqlClient = all();
    // Caller 1 makes the pick fill the till instead of the contract.
    openList(1, [](LocClient& w) { key(w, Qt::Key_Return); });
    EXPECT_EQ(c.TextNumClient->text(), QString::number(cle));
    EXPECT_EQ(c.Text1->text(), "Aebi");
    EXPECT_EQ(c.findChild<QLineEdit*>("TxtAdresse3")->text(), "Case 3");
    EXPECT_EQ(c.TxtFacNom->text(), "Firma AG");
    EXPECT_EQ(c.TxtFacAdresse->text(), "Weg 2");
    EXPECT_EQ(c.ComboTxtFacPays->currentText(), "ALLEMAGNE");
    EXPECT_EQ(c.findChild<QLineEdit*>("TextRabais")->text(), "10");
    // A card number written with spaces keeps them, and only the digits before the last four are
    // masked.
    EXPECT_EQ(c.NumCarteCredit->text(), "**** **** **** 0004");
    EXPECT_EQ(c.findChild<QLineEdit*>("TextCAClient")->text(), "0.00");
    c.hide();
}

TEST_F(LocClientTest, ListAndPickComeFromTheClientSearchDatabaseWhenSet)
{
    const QString chemin = "c:\\userdat\\recherche.mdb";
    {
        auto copie = Database::create(chemin);
        ASSERT_TRUE(copie);
        ASSERT_TRUE(Schema::create(*copie, DbKind::ClientSearch));
    }
    glb().GlbBaseClientRecherche = chemin;
    seedClient({{ClientF::Nom, "Copie"}, {ClientF::Prenom, "Un"}}, DbKind::ClientSearch);
    seedClient({{ClientF::Nom, "Copie"}, {ClientF::Prenom, "Deux"}}, DbKind::ClientSearch);
    seedClient({{ClientF::Nom, "Principal"}});
    Zaririon z;
    z.show();
    glb().GlbSqlClient = all();
    openList(2, [](LocClient& w) {
        // Two rows are listed, both from the search database; the main database's "Principal" does
        // not appear.
        EXPECT_EQ(w.Grid1->Rows(), 3);
        key(w, Qt::Key_Return);
    });
    EXPECT_EQ(z.Text1->text(), "Copie");
    z.hide();
}

TEST_F(LocClientTest, ClientDeletedSinceListingIsNotCopied)
{
    const qint64 cle = seedClient({{ClientF::Nom, "Parti"}});
    seedClient({{ClientF::Nom, "Reste"}});
    Zaririon z;
    z.show();
    z.Text1->setText("Avant");
    glb().GlbSqlClient = all();
    // Enter on a client that has since been deleted must show a message containing "n'existe
    // plus".
    dlg().expectMsgBox(vbOK, "n'existe plus");
    openList(2, [&](LocClient& w) {
        db()->exec("DELETE FROM Client WHERE Cle = ?", {cle});
        key(w, Qt::Key_Return);
        // The list stays open after that message, and the contract keeps "Avant".
        EXPECT_FALSE(w.isUnloaded());
        key(w, Qt::Key_Escape);
    });
    EXPECT_EQ(z.Text1->text(), "Avant");
    z.hide();
}

TEST_F(LocClientTest, ContractF6ListsTheNameRangeAndEnterFillsTheHeader)
{
    seedClient({{ClientF::Nom, "Dupont"}, {ClientF::Prenom, "Jean"}});
    seedClient({{ClientF::Nom, "Dupond"}, {ClientF::Prenom, "Luc"}});
    seedClient({{ClientF::Nom, "Martin"}});
    Zaririon z;
    z.show();
    // F6 in the name box lists the clients whose name starts with the typed text, so Martin is
    // left out.
    z.Text1->setText("Dupon");
    queueModalScript<LocClient>([](LocClient& w) {
        EXPECT_EQ(w.Grid1->Rows(), 3);
        // Dupond sorts before Dupont, so it is on the current first row.
        EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "Dupond");
        key(w, Qt::Key_Return);
    });
    int f6 = Qt::Key_F6;
    z.Text1_KeyDown(f6, 0);
    EXPECT_EQ(z.Text1->text(), "Dupond");
    EXPECT_EQ(z.text2->currentText(), "Luc");
    EXPECT_FALSE(z.TextNumClient->isHidden());
    z.hide();
}

TEST_F(LocClientTest, ContractF6OnTheOnlyClientOfTheNameThenEnterPicksIt)
{
    // Even when only one client matches the name, the list still opens, with the header plus one
    // row, and waits for Enter.
    const qint64 meier = seedClient({{ClientF::Nom, "Meier"}, {ClientF::Prenom, "Anna"}});
    seedClient({{ClientF::Nom, "Zurbriggen"}});
    Zaririon z;
    z.show();
    z.Text1->setText("Meier");
    queueModalScript<LocClient>([](LocClient& w) {
        EXPECT_EQ(w.Grid1->Rows(), 2);
        key(w, Qt::Key_Return);
    });
    int f6 = Qt::Key_F6;
    z.Text1_KeyDown(f6, 0);
    EXPECT_EQ(z.Text1->text(), "Meier");
    EXPECT_EQ(z.text2->currentText(), "Anna");
    EXPECT_EQ(z.TextNumClient->text(), QString::number(meier));
    z.hide();
}

TEST_F(LocClientTest, EscAndOtherKeysCopyNothing)
{
    seedClient({{ClientF::Nom, "A"}});
    seedClient({{ClientF::Nom, "B"}});
    Zaririon z;
    z.show();
    z.Text1->setText("Avant");
    glb().GlbSqlClient = all();
    openList(2, [](LocClient& w) {
        // A letter, F5 and Down neither close the list nor copy anything. TextNumClient keeps
        // "Rien".
        for (int k : {int(Qt::Key_A), int(Qt::Key_F5), int(Qt::Key_Down)})
            key(w, k);
        EXPECT_FALSE(w.isUnloaded());
        key(w, Qt::Key_Escape);
    });
    EXPECT_EQ(z.Text1->text(), "Avant");
    EXPECT_EQ(z.TextNumClient->text(), "Rien");
    z.hide();
}

}  // namespace
