// Opening the till: from the main window, from a contract (copy of its customer and
// amount), captions, payment types, keys and closing.
#include "CaisseFixture.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "contract/Zaririon.h"
#include "data/tables/TillTables.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"

// Tests of the till's opening state, built on CaisseFixture's open(). A contract window can stand
// behind the till, so openings from a contract have a customer and an amount to copy.
class CaisseOuvertureTest : public CaisseFixture {
protected:
    void TearDown() override
    {
        // The contract window is hidden before the fixture's own teardown and destroyed only after
        // it, so it is still alive while the till is torn down.
        if (m_contrat)
            m_contrat->hide();
        CaisseFixture::TearDown();
        m_contrat.reset();
    }
    // The contract window standing behind the till, filled as the contract's save leaves it.
    Zaririon& contrat(const QString& cashed, const QString& before, const QString& rabais,
                      const QString& paiement = "Visa")
    {
        // Assigning a new window destroys the previous contract window, which lets the amount test
        // build a fresh one for each case.
        m_contrat = std::make_unique<Zaririon>();
        Zaririon& z = *m_contrat;
        z.TextNumClient->setText("17");
        z.Text1->setText("Dupont");
        z.text2->setEditText("Jean");
        z.Text3->setText("Rue 1");
        z.Text22->setText("Etage 2");
        z.Text4->setText("1950");
        z.Text5->setEditText("Sion");
        z.Text6->setText("027");
        z.Text7->setText("ID9");
        // The card number is copied verbatim, mask characters included, into the till's card box.
        z.TextCarteCredit->setText("B************1234^");
        z.TextEcheance->setText("12-05");
        // These three amounts drive the till's price: the amount cashed, the amount already paid
        // before, and the discount percent.
        z.Text14->setText(cashed);
        z.Text19->setText(before);
        z.Text13->setText(rabais);
        // The payment combo holds only the given type, so the till either matches it or keeps its
        // own default.
        z.Combo5->clear();
        z.Combo5->addItem(paiement);
        z.Combo5->setCurrentIndex(0);
        z.show();
        return z;
    }
    std::unique_ptr<Zaririon> m_contrat;
};

TEST_F(CaisseOuvertureTest, FromTheMainWindow)
{
    // Default payment type 1 gives Visa with its 3.00 percent; type 5 matches no entry and leaves
    // both empty.
    glb().GlbNumTypePaiement = 1;
    Caisse& w = open();
    // The caption ends with the till and stock numbers, each padded to 20 characters ("1" plus 19
    // spaces), as they are stored.
    EXPECT_EQ(w.windowTitle(), "12.12.2026 10.00.00 Caisse :1" + QString(19, ' ') + " Stock :2" + QString(19, ' '));
    EXPECT_EQ(w.Element->Text(), "1");
    // There are 46 dates to choose a deposit date from; the first lies 35 days before the current
    // one, and the current one is preselected.
    EXPECT_EQ(w.ComboDateAcompte->count(), 46);
    EXPECT_EQ(w.ComboDateAcompte->currentText(), "12.12.2026");
    EXPECT_EQ(w.ComboDateAcompte->itemText(0), "07.11.2026");
    EXPECT_EQ(w.TypePaiement->currentText(), "Visa");
    EXPECT_EQ(w.LabelPourcent->text(), "3.00");
    EXPECT_FALSE(w.Command2->isHidden());
    EXPECT_EQ(w.Command2->text(), "&Enregistrer");
    EXPECT_EQ(w.Command4->text(), "Fiche de &Credit");
    EXPECT_TRUE(w.FrameAdresse->isHidden());
    // Focus opens on the department list. Its three entries carry a price (empty for the third)
    // and a type from 1 to 3.
    EXPECT_EQ(w.focusWidget(), w.ListeRubrique);
    EXPECT_EQ(w.ListeRubrique->count(), 3);
    EXPECT_EQ(liste("RubriquePrix"), QStringList({"0.00", "25.00", ""}));
    EXPECT_EQ(liste("RubriqueType"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(w.CheckDevise[1]->text(), "EUR");
    // The first currency box is checked by default, and the second is labelled EUR, while the main
    // currency label reads CHF.
    EXPECT_TRUE(w.CheckDevise[0]->isChecked());
    EXPECT_EQ(w.Label22->text(), "CHF");
    EXPECT_EQ(w.Label18->text(), "Nom F4");
    EXPECT_EQ(w.Label11->text(), "Frais de caisse");
    EXPECT_EQ(w.ComboTitre->count(), 5);
    EXPECT_EQ(w.ComboTitre->itemText(0), " ");
    // With no contract, the customer number box holds the text Rien rather than a number.
    EXPECT_EQ(w.TextNumClient->text(), "Rien");
}

TEST_F(CaisseOuvertureTest, DefaultPaymentTypeBeyondTheListStaysEmpty)
{
    glb().GlbNumTypePaiement = 5;
    Caisse& w = open();
    EXPECT_EQ(w.TypePaiement->currentText(), "");
    EXPECT_EQ(w.LabelPourcent->text(), "");
}

TEST_F(CaisseOuvertureTest, CaptionsFromTheSettings)
{
    // Only the credit button's caption follows the settings: the save button keeps its own caption
    // even though GlbCaisseEnregistrer is set.
    glb().GlbCaisseEnregistrer = "X";
    glb().GlbCaisseCredit = "Crédit client";
    Caisse& w = open();
    EXPECT_EQ(w.Command2->text(), "&Enregistrer");
    EXPECT_EQ(w.Command4->text(), "Crédit client");
}

TEST_F(CaisseOuvertureTest, ContractAmountIsCopiedIntoTheEntryRow)
{
    struct Cas {
        int16_t typeLoc;
        const char *cashed, *before, *rabais;
        const char *rubrique, *prix, *total, *rabaisCaisse;
    };
    Globals& g = glb();
    // These are the names and department types for a daily and a seasonal rental; GlbTypeLoc
    // chooses between them (0 daily, 1 seasonal).
    g.GlbZaririonJournaliere = "Location jour";
    g.GlbNumzaririonJournaliere = "5";
    g.GlbZaririonSaison = "Location saison";
    g.GlbNumzaririonSaison = "6";
    // This is the contract key, expected back in the till's buyer box.
    g.GlbCleZaririon = 4711;
    // The price is worked back from the amount cashed. With no discount it is cashed less before
    // (90 − 20 = 70). With a discount it is raised so the line still totals the cashed amount: 90
    // at 10 % gives 100, and 100 less 10 % is 90. The last case keeps a four-digit amount whole.
    const Cas cas[] = {
        {0, "90.00", "20.00", "0", "Location jour", "70.00", "70.00", "0"},
        {1, "90.00", "0.00", "10", "Location saison", "100.00", "90.00", "10"},
        {1, "80.00", "0", "15", "Location saison", "94.10", "80.00", "15"},
        {0, "1234.50", "0", "0", "Location jour", "1234.50", "1234.50", "0"},
    };
    for (const Cas& c : cas) {
        g.GlbTypeLoc = c.typeLoc;
        contrat(c.cashed, c.before, c.rabais);
        // open(1) opens the till from the contract; open(0) ignores the contract, as the
        // plain-opening test shows.
        Caisse& w = open(1);
        EXPECT_EQ(w.ListeRubrique->currentText(), c.rubrique);
        EXPECT_EQ(w.TypeRayon->text(), c.typeLoc ? "6" : "5");
        EXPECT_EQ(w.Montant->Text(), c.prix) << c.cashed;
        EXPECT_EQ(w.Encaisse->Text(), c.total) << c.cashed;
        EXPECT_EQ(w.Rabais->Text(), c.rabaisCaisse) << c.cashed;
        EXPECT_EQ(w.TextAcheteur->text(), "4711");
        EXPECT_EQ(w.Text1->text(), "Dupont");
        EXPECT_EQ(w.Text2->text(), "Jean");
        EXPECT_EQ(w.TxtAdresse2->text(), "Etage 2");
        EXPECT_EQ(w.Text5->currentText(), "Sion");
        EXPECT_EQ(w.NumCarteCredit->text(), "B************1234^");
        EXPECT_EQ(w.TextNumClient->text(), "17");
        EXPECT_EQ(w.TextCAClient->text(), "");
        EXPECT_EQ(w.TypePaiement->currentText(), "Visa");
        EXPECT_EQ(w.LabelPourcent->text(), "3.00");
        // The till opens with focus on the copied price.
        EXPECT_EQ(w.focusWidget(), w.Montant);
        EXPECT_TRUE(lignes().isEmpty());  // the cashier adds the line
        // The till is closed and the contract hidden before the next case builds a new contract.
        w.Unload();
        m_contrat->hide();
    }
}

TEST_F(CaisseOuvertureTest, ContractPaymentTypeNotInTheTillKeepsTheDefault)
{
    // A payment type unknown to the till leaves the till's own default, Cash.
    contrat("50", "0", "0", "Sans paiement");
    Caisse& w = open(1);
    EXPECT_EQ(w.TypePaiement->currentText(), "Cash");
}

TEST_F(CaisseOuvertureTest, PlainOpeningAfterAContractCopiesNothing)
{
    contrat("50", "0", "0");
    // A plain opening ignores the contract window even while it is shown.
    Caisse& w = open(0);
    EXPECT_EQ(w.Text1->text(), "");
    EXPECT_EQ(w.Montant->Text(), "");
}

TEST_F(CaisseOuvertureTest, CancelAndEscCloseWithoutPosting)
{
    Caisse& w = open();
    ajoute("1", "Divers", "10", "0");
    // A sale not yet posted is dropped only when the clerk says so.
    dlg().expectMsgBox(vbYes, "pas encore encaissée");
    // The cancel button asks only because a line is pending; the scripted Yes drops that line.
    w.Command1_Click();
    EXPECT_TRUE(w.isUnloaded());
    // The customer's name leaves the main window's caption with the till.
    EXPECT_EQ(menu1().windowTitle(), "Velmora 4.01 : " + glb().GlbMenuCaption);

    Caisse& w2 = open();
    ajoute("1", "Divers", "10", "0");
    dlg().expectMsgBox(vbYes, "pas encore encaissée");
    // Escape in the quantity box takes the same path as the cancel button.
    touche(&Caisse::Element_KeyDown, Qt::Key_Escape);
    EXPECT_TRUE(w2.isUnloaded());
    // Neither closing wrote any journal row.
    EXPECT_EQ(countRows(CaisseF::Table), 0);
}

TEST_F(CaisseOuvertureTest, BillingFrameToggles)
{
    Caisse& w = open();
    // Each click flips the billing-address frame, which is hidden at opening.
    w.Command8_Click();
    EXPECT_FALSE(w.FrameAdresse->isHidden());
    w.Command8_Click();
    EXPECT_TRUE(w.FrameAdresse->isHidden());
}

TEST_F(CaisseOuvertureTest, CommonKeysMoveTheFocus)
{
    Caisse& w = open();
    // Each key moves focus to the same box whichever box's handler receives it: F4 to the surname,
    // F5 and F7 to the payment type, F3 to the department list.
    touche(&Caisse::Montant_KeyDown, Qt::Key_F4);
    EXPECT_EQ(w.focusWidget(), w.Text1);
    touche(&Caisse::Text1_KeyDown, Qt::Key_F5);
    EXPECT_EQ(w.focusWidget(), w.TypePaiement);
    touche(&Caisse::Text2_KeyDown, Qt::Key_F3);
    EXPECT_EQ(w.focusWidget(), w.ListeRubrique);
    touche(&Caisse::Element_KeyDown, Qt::Key_F7);
    EXPECT_EQ(w.focusWidget(), w.TypePaiement);
}

TEST_F(CaisseOuvertureTest, MainWindowButtonOpensThePlainTill)
{
    // A call type and a sheet key are left set beforehand. The button resets the call type to 0
    // before the till shows, so the till opens in its plain form with the save button visible.
    glb().GlbTypeAppel = 1;
    glb().GlbClePret = 9;
    bool vu = false;
    // This script runs when the till is shown modally, acting in place of a user; Command1 closes
    // the till so BoutonCaisse_Click returns.
    registerModalScript<Caisse>([&](Caisse& c) {
        vu = true;
        EXPECT_EQ(glb().GlbTypeAppel, 0);
        EXPECT_FALSE(c.Command2->isHidden());
        c.Command1_Click();
    });
    menu1().BoutonCaisse_Click();
    EXPECT_TRUE(vu);
    // The opener named boutonCaisse is available, and Caisse is among the recorded modal openings.
    EXPECT_TRUE(Openers::available("boutonCaisse"));
    EXPECT_TRUE(modalOpenings().contains("Caisse"));
}

TEST_F(CaisseOuvertureTest, F8OfTheContractOpensTheTillOnItsPayment)
{
    // Option 1 lets F8 on the contract open the till; the call type is 0 before the key and 1
    // after it.
    glb().GlbOptionCaisse = 1;
    glb().GlbTypeAppel = 0;
    Zaririon& z = contrat("60.00", "0", "0");
    bool vu = false;
    registerModalScript<Caisse>([&](Caisse& c) {
        vu = true;
        EXPECT_EQ(c.Text1->text(), "Dupont");
        EXPECT_EQ(c.Encaisse->Text(), "60.00");
        EXPECT_EQ(c.focusWidget(), c.Montant);
        c.Command1_Click();
    });
    // F8 on the contract opens the till modally, copying the surname and the cashed 60.00 into it.
    z.ToucheFiche(Qt::Key_F8, 0);
    EXPECT_TRUE(vu);
    EXPECT_EQ(glb().GlbTypeAppel, 1);
}
