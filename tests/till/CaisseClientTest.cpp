// The customer block: card swipe, name keys, client search, postcode lookup, client record
// and open-rental check.
#include "CaisseFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "parties/LocClient.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "shell/MENU1.h"

class CaisseClientTest : public CaisseFixture {
protected:
    // Writes the text into the surname box and presses Return through Text1_KeyDown, the one path
    // taken by both a card track and a typed name.
    void swipe(const QString& piste)
    {
        win().Text1->setText(piste);
        touche(&Caisse::Text1_KeyDown, Qt::Key_Return);
    }
};

TEST_F(CaisseClientTest, SwipedCardFillsTheBlockMasked)
{
    Caisse& w = open();
    // Track fields are split at '^': the number, the holder "MULLER/HANS" and "0512101", whose
    // first four digits 0512 are expected to show as 12-05.
    swipe("%B4910000000001234^MULLER/HANS^0512101");
    // Only the leading 'B' and the last four digits survive the mask, with the trailing '^' kept.
    EXPECT_EQ(w.NumCarteCredit->text(), "B************1234^");
    EXPECT_EQ(w.Combo1->currentText(), "ALLEMAGNE");
    EXPECT_EQ(w.Text1->text(), "Muller");
    EXPECT_EQ(w.Text2->text(), "Hans");
    EXPECT_EQ(w.TxtDateEcheance->text(), "12-05");
    // The title of the main menu is expected to take the entered name, so the middle digits of the
    // card must not reach it.
    EXPECT_FALSE(menu1().windowTitle().contains("491000000000"));
}

TEST_F(CaisseClientTest, HolderNameWithoutSlash)
{
    struct Cas {
        const char *piste, *nom, *prenom;
    };
    const Cas cas[] = {
        {"B5404400000000000^VAN DER BERG JAN^0612", "Van Der ", "Berg Jan"},
        {"B5404400000000000^DUPONT JEAN^0612", "Dupont", "Jean"},
        {"B5404400000000000^DUPONT^0612", "Dupont", "avant"},
    };
    Caisse& w = open();
    for (const Cas& c : cas) {
        // Reset before each swipe so that the single-word case proves the first-name box is left
        // as it was.
        w.Text2->setText("avant");
        swipe(c.piste);
        EXPECT_EQ(w.Text1->text(), c.nom) << c.piste;
        EXPECT_EQ(w.Text2->text(), c.prenom) << c.piste;
        // For these three tracks the country is expected to be SUISSE every time.
        EXPECT_EQ(w.Combo1->currentText(), "SUISSE");
    }
}

TEST_F(CaisseClientTest, EnterKeepsTheLettersOfATypedName)
{
    Caisse& w = open();
    swipe("Dupont-Durand 2");
    // The hyphen, the space and the digit are dropped from "Dupont-Durand 2", leaving only the
    // letters.
    EXPECT_EQ(w.Text1->text(), "DupontDurand");
    swipe("Li");
    EXPECT_EQ(w.Text1->text(), "Li");
    // A two-letter name is kept and is also written into the menu title after "Caisse : ".
    EXPECT_EQ(menu1().windowTitle(), "Caisse : Li");

    w.Text1->setText("Jean");
    w.Text2->setText("Dupont");
    // F12 swaps the two name boxes.
    touche(&Caisse::Text1_KeyDown, Qt::Key_F12);
    EXPECT_EQ(w.Text1->text(), "Dupont");
    EXPECT_EQ(w.Text2->text(), "Jean");
}

TEST_F(CaisseClientTest, ClientSearchQuery)
{
    // The client list closes as soon as it opens, so F6 returns without waiting for a user.
    registerModalScript<LocClient>([](LocClient& l) { l.Unload(); });
    Caisse& w = open();
    w.Text1->setText("Dupont");
    touche(&Caisse::Text1_KeyDown, Qt::Key_F6);
    Query q = glb().GlbSqlClient;
    EXPECT_EQ(q.order(), "nom, prenom");
    // The bound parameters step the last letter of "Dupont" down and up, giving "Dupons" and
    // "Duponu" as the bounds of the search.
    EXPECT_TRUE(q.params().contains("Dupons") && q.params().contains("Duponu"));
    // The global counter records that the client list was called once.
    EXPECT_EQ(glb().GlbAppelListeClient, 1);
    EXPECT_TRUE(modalOpenings().contains("LocClient"));

    touche(&Caisse::Text2_KeyDown, Qt::Key_F6);
    // F6 from the first-name box while it is empty leaves the stored query with no order.
    EXPECT_EQ(glb().GlbSqlClient.order(), "");

    w.Text1->clear();
    w.Text2->setText("Jean");
    touche(&Caisse::Text2_KeyDown, Qt::Key_F6);
    EXPECT_EQ(glb().GlbSqlClient.order(), "nom, prenom");
    // With only a first name, the bounds come from "Jean" (Jeam, Jeao) and no bound is taken from
    // a surname.
    EXPECT_TRUE(glb().GlbSqlClient.params().contains("Jeam") && glb().GlbSqlClient.params().contains("Jeao"));
    EXPECT_FALSE(glb().GlbSqlClient.params().contains("Dupons"));

    w.Text2->clear();
    // With both boxes empty, F6 shows this message.
    dlg().expectMsgBox(vbOK, "Aucun nom n'a été donné");
    touche(&Caisse::Text1_KeyDown, Qt::Key_F6);
}

TEST_F(CaisseClientTest, PostcodeLookup)
{
    seedRow(TableLocF::Table, {{TableLocF::NPA, 1950}, {TableLocF::Localite, "Sion"}});
    seedRow(TableLocF::Table, {{TableLocF::NPA, 1950}, {TableLocF::Localite, "Bramois"}});
    seedRow(TableLocF::Table, {{TableLocF::NPA, 999}, {TableLocF::Localite, "Nulle part"}});
    Caisse& w = open();
    w.LocaliteDepuisNpa("1950");
    // Both rows for 1950 fill the locality list, and "Bramois" is the current choice.
    EXPECT_EQ(w.Text5->count(), 2);
    EXPECT_EQ(w.Text5->currentText(), "Bramois");
    // A Swiss postcode lookup sets the country to SUISSE.
    EXPECT_EQ(w.Combo1->currentText(), "SUISSE");

    w.Combo1->setEditText("FRANCE");
    w.LocaliteDepuisNpa("999");
    // With the country set to FRANCE, looking up 999 leaves the list as it was and keeps the
    // country.
    EXPECT_EQ(w.Text5->count(), 2);
    EXPECT_EQ(w.Combo1->currentText(), "FRANCE");
    w.LocaliteDepuisNpa("1950'; drop table Client");  // read by its number only
    EXPECT_EQ(w.Text5->count(), 2);
}

TEST_F(CaisseClientTest, NewCustomerIsRecordedOnlyWithTheIdentitySetting)
{
    struct Cas {
        int16_t reglage;
        const char* identite;
        int clients;
    };
    // Setting 0 with an identity gives no row, setting 1 with no identity gives no row, and only
    // setting 1 with "ID1" records one client.
    const Cas cas[] = {{0, "ID1", 0}, {1, "", 0}, {1, "ID1", 1}};
    for (const Cas& c : cas) {
        // Emptied on each pass so that the row count starts at zero in every case.
        db()->exec("DELETE FROM Client");
        glb().GlbEnrClientIdentite = c.reglage;
        Caisse& w = open();
        w.Text1->setText("Neuf");
        w.Text7->setText(c.identite);
        w.EnregistreModifieClient();
        EXPECT_EQ(countRows(ClientF::Table), c.clients);
        if (c.clients) {
            EXPECT_EQ(w.TextNumClient->text(), rows(ClientF::Table)[0][ClientF::Cle].toString());
            // The new client number is shown in red.
            EXPECT_TRUE(w.TextNumClient->styleSheet().contains("255, 0, 0"));
            // A second save updates the same row.
            w.Text6->setText("079");
            w.EnregistreModifieClient();
            EXPECT_EQ(countRows(ClientF::Table), 1);
            EXPECT_EQ(rows(ClientF::Table)[0][ClientF::Telephon].toString(), "079");
        }
        // Closed so that the next case opens a fresh window.
        w.Unload();
    }
}

TEST_F(CaisseClientTest, F7InTheCountryAddsAClientEachTime)
{
    Caisse& w = open();
    w.Text1->setText("Muller");
    w.NumCarteCredit->setText("4910000000001234");
    // One "Client enregistré" message is expected for each F7.
    dlg().expectMsgBox(vbOK, "Client enregistré");
    dlg().expectMsgBox(vbOK, "Client enregistré");
    touche(&Caisse::Combo1_KeyDown, Qt::Key_F7);
    touche(&Caisse::Combo1_KeyDown, Qt::Key_F7);
    const auto r = rows(ClientF::Table);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1][ClientF::Nom].toString(), "Muller");
    // The stored card number keeps only its last four digits, behind twelve asterisks.
    EXPECT_EQ(r[1][ClientF::NumCarteCredit].toString(), "************1234");
}

TEST_F(CaisseClientTest, OpenRentalCheck)
{
    seedRow(ZaririonF::Table, {{ZaririonF::Nom, "Dupont"}, {ZaririonF::Prenom, "Jean-Marc"},
                               {ZaririonF::AEncaisse, 0.05}});
    seedRow(ZaririonF::Table, {{ZaririonF::Nom, "Muller"}, {ZaririonF::Prenom, "Hans"}, {ZaririonF::AEncaisse, 0}});
    Caisse& w = open();
    w.ControleClientLoc("Dupont", "Jean");
    // "Jean" still finds "Jean-Marc", whose sheet has 0.05 left to collect.
    EXPECT_EQ(w.Label32->text(), "Attention : le client a une fiche de loc ouverte");
    w.ControleClientLoc("Muller", "Hans");
    // A sheet with nothing left to collect raises no warning.
    EXPECT_EQ(w.Label32->text(), "");
    w.ControleClientLoc("D*", "");  // typed wildcards stand for themselves
    EXPECT_EQ(w.Label32->text(), "");
}

// The billing address opens over the entry row, every box of it within reach of the mouse.
TEST_F(CaisseClientTest, BillingAddressFrameLiesOverTheEntryRow)
{
    Caisse& w = open();
    // The window is shown so that visibility and child geometry can be checked.
    w.show();
    w.Command8_Click();
    ASSERT_TRUE(w.FrameAdresse->isVisible());
    for (QWidget* box : std::initializer_list<QWidget*>{w.ComboFacTitre, w.TxtFacNom, w.TxtFacPrenom, w.TxtFacAdresse,
                                                        w.TxtFacNpa, w.TxtFacLocalite, w.ComboTxtFacPays}) {
        const QPoint centre = box->mapTo(&w, box->rect().center());
        // The topmost child under the box centre must be the box itself or a child of it, so
        // nothing covers it.
        QWidget* touche = w.childAt(centre);
        EXPECT_TRUE(touche == box || box->isAncestorOf(touche)) << box->objectName().toStdString();
    }
    // A second click on the same button hides the frame.
    w.Command8_Click();
    EXPECT_FALSE(w.FrameAdresse->isVisible());
}
