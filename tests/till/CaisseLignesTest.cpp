// Sale lines of the till: fixed-column texts, totals and rounding, currencies and change,
// the entry row's line total, adding, taking back and deleting lines.
#include "CaisseFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

class CaisseLignesTest : public CaisseFixture {};

TEST_F(CaisseLignesTest, CompleteEspacesRightAlignsInWidthPlusOne)
{
    EXPECT_EQ(Caisse::CompleteEspaces("12.50", 7), "   12.50");
    EXPECT_EQ(Caisse::CompleteEspaces("0", 3), "   0");
    EXPECT_EQ(Caisse::CompleteEspaces("", 3), "    ");
    EXPECT_EQ(Caisse::CompleteEspaces("123456789", 7), "123456789");
}

TEST_F(CaisseLignesTest, DisplayLineReadsBackAtItsPositions)
{
    const QString l = Caisse::LigneDetail(1, "Skis", 12.5, 0, 12.5, 20);
    EXPECT_EQ(l, "01 Skis" + QString(16, ' ') + "    12.50   0    12.50");
    EXPECT_EQ(l.size(), 45);
    EXPECT_EQ(Caisse::QuantiteLigne(l), 1);
    EXPECT_EQ(Caisse::PrixLigne(l), 12.5);
    EXPECT_EQ(Caisse::RabaisLigne(l), 0);
    EXPECT_EQ(Caisse::TotalLigne(l), 12.5);
    const QString longue = Caisse::LigneDetail(1, "Skis", 12.5, 0, 12.5, 50);
    EXPECT_EQ(longue.size(), 75);
    EXPECT_EQ(Caisse::RubriqueLigne(longue), "Skis");

    const QString soixante = QString(60, 'a').replace(10, 1, 'Z');
    // Shortened on the line the clerk reads, with its mark; whole in the long line.
    EXPECT_EQ(Caisse::LigneDetail(1, soixante, 1, 0, 1, 20).mid(3, 20), soixante.left(19) + QChar(0x2026));
    EXPECT_EQ(Caisse::LigneDetail(1, "Bonnets et gants (21)", 1, 0, 1, 20).mid(3, 20), QString::fromUtf8("Bonnets et gants (2…"));
    EXPECT_EQ(Caisse::RubriqueLigne(Caisse::LigneDetail(1, soixante, 1, 0, 1, 50)), soixante.left(48));
}

TEST_F(CaisseLignesTest, EmptySaleShowsZeroTotals)
{
    Caisse& w = open();
    for (QLabel* l : {w.TotalNet, w.TotalRabais, w.TotalAEncaisser, w.ValeurEncaisse, w.TotalEuro,
                      w.MontantAcompteDirect, w.AcompteResteDu, w.LabelFraisCaisse})
        EXPECT_EQ(l->text(), "0.00") << l->objectName().toStdString();
}

TEST_F(CaisseLignesTest, AmountCashedIsOnTheFiveCentimeStep)
{
    struct Cas {
        const char* total;
        const char* encaisse;
    };
    const Cas cas[] = {{"10.07", "10.05"}, {"10.08", "10.10"}, {"10.05", "10.05"}, {"-10.03", "-10.05"}};
    Caisse& w = open();
    for (const Cas& c : cas) {
        while (w.NombreLignes() > 0)
            w.SupprimeLigne(0);
        const double total = QString::fromLatin1(c.total).toDouble();
        ASSERT_TRUE(w.AjouteLigne(1, "Divers", total, 0, total, " ", "", 0));
        w.CalculeTotauxCaisse();
        EXPECT_EQ(w.ValeurEncaisse->text(), c.encaisse) << c.total;
    }
}

TEST_F(CaisseLignesTest, TotalsOfSaleAndDepositLines)
{
    Caisse& w = open();
    ajoute("2", "Skis (12)", "10.00", "10");
    EXPECT_EQ(w.TotalNet->text(), "20.00");
    EXPECT_EQ(w.TotalRabais->text(), "2.00");
    EXPECT_EQ(w.TotalAEncaisser->text(), "18.00");

    // A deposit line counts apart from the sale.
    w.AjouteLigne(1, "Acompte", 50, 0, 50, " ", "Acompte", 0);
    w.CalculeTotauxCaisse();
    EXPECT_EQ(w.TotalAEncaisser->text(), "18.00");
    EXPECT_EQ(w.MontantAcompteDirect->text(), "50.00");
    EXPECT_EQ(w.AcompteResteDu->text(), "-32.00");
}

TEST_F(CaisseLignesTest, TillFeeOfThePaymentType)
{
    Caisse& w = open();
    ajoute("1", "Skis (12)", "10.05", "0");
    w.TypePaiement->setCurrentIndex(1);
    w.TypePaiement_Click();
    EXPECT_EQ(w.LabelPourcent->text(), "3.00");
    EXPECT_EQ(w.LabelFraisCaisse->text(), "0.30");  // 0.3015 on the 0.05 step
}

TEST_F(CaisseLignesTest, CurrencyAndChangeDue)
{
    Caisse& w = open();
    ajoute("1", "Skis (12)", "100", "0");
    w.CheckDevise_Click(1);
    EXPECT_EQ(w.TotalEuro->text(), "65.00");
    EXPECT_EQ(w.Label22->text(), "EUR");
    EXPECT_DOUBLE_EQ(glb().GlbCoursActif, 0.65);
    w.MontantRecu->setText("70");
    EXPECT_EQ(w.ARendre->text(), "7.69");
    w.MontantRecu->setText("65");
    EXPECT_EQ(w.ARendre->text(), "");
    // A currency without rate gives no change rather than a division by nothing.
    glb().GlbCoursDevise[5] = 0;
    w.CheckDevise_Click(5);
    w.MontantRecu->setText("70");
    EXPECT_EQ(w.ARendre->text(), "");
}

TEST_F(CaisseLignesTest, ChangeDueFollowsTheTotalAndTheCurrency)
{
    Caisse& w = open();
    ajoute("1", "Skis (12)", "50", "0");
    w.MontantRecu->setText("100");
    EXPECT_EQ(w.ARendre->text(), "50.00");
    // A line added after the amount received: the change is that of the new total.
    ajoute("1", "Skis (12)", "30", "0");
    EXPECT_EQ(w.ARendre->text(), "20.00");
    // Taking a line away gives the change back.
    w.SupprimeLigne(1);
    EXPECT_EQ(w.ARendre->text(), "50.00");
    // The amount received is in the chosen currency: 100 EUR for a total of 32.50 EUR.
    w.CheckDevise_Click(1);
    EXPECT_EQ(w.TotalEuro->text(), "32.50");
    EXPECT_EQ(w.ARendre->text(), "103.85");
    // A total above the amount received: no change.
    ajoute("1", "Skis (12)", "200", "0");
    EXPECT_EQ(w.ARendre->text(), "");
    // A currency without rate shows no change.
    glb().GlbCoursDevise[5] = 0;
    w.SupprimeLigne(1);
    w.CheckDevise_Click(5);
    EXPECT_EQ(w.ARendre->text(), "");
}

TEST_F(CaisseLignesTest, LineTotalRuleOfTheEntryRow)
{
    struct Cas {
        const char *q, *prix, *rabais, *total;
    };
    // A quantity that is not whole counts as the last one the box held (its check refuses it).
    const Cas cas[] = {{"3", "12.35", "10", "33.35"}, {"2", "19.90", "15", "33.85"}, {"1", "33.33", "25", "25.00"},
                       {"1", "0.50", "0", ".50"},    {"2.5", "10", "0", "10.00"}};
    Caisse& w = open();
    for (const Cas& c : cas) {
        w.Element->setText(c.q);
        w.Montant->setText(c.prix);
        w.Rabais->setText("x");
        w.Rabais->setText(c.rabais);
        EXPECT_EQ(w.Encaisse->Text(), c.total) << c.q << " " << c.prix << " " << c.rabais;
    }
}

TEST_F(CaisseLignesTest, InsertAddsAllTenListsAndReadiesTheNextLine)
{
    Caisse& w = open();
    w.TextAcheteur->setText("Acheteur tres long nom");
    ajoute("3", "Skis (12)", "10.00", "0");
    ASSERT_EQ(lignes().size(), 1);
    for (const char* l : {"DetailArticle2", "ListDesc", "Totaux", "Listrabais", "ListNet", "LstDate", "ListAcheteur",
                          "StockList", "DetailTypeRayon"})
        EXPECT_EQ(liste(l).size(), 1) << l;
    EXPECT_EQ(liste("Totaux")[0], "30.00");
    EXPECT_EQ(liste("Listrabais")[0], "0.00");
    EXPECT_EQ(liste("ListNet")[0], "10.00");
    EXPECT_EQ(liste("ListAcheteur")[0], "Acheteur tres l");
    EXPECT_EQ(liste("LstDate")[0], "12.12.2026");
    EXPECT_EQ(w.Element->Text(), "1");
    EXPECT_EQ(w.TextAcheteur->text(), "");
    EXPECT_EQ(w.focusWidget(), w.ListeRubrique);

    // Enter keeps the quantity and moves on to the payment type.
    w.Element->setText("2");
    w.Encaisse->setText("20.00");
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Return);
    EXPECT_EQ(lignes().size(), 2);
    EXPECT_EQ(w.Element->Text(), "2");
    EXPECT_EQ(w.focusWidget(), w.TypePaiement);
}

TEST_F(CaisseLignesTest, EnterInPriceAddsAtFullPrice)
{
    Caisse& w = open();
    w.Element->setText("2");
    w.ListeRubrique->setEditText("Skis (12)");
    w.Montant->setText("10");
    w.Rabais->setText("10");
    touche(&Caisse::Montant_KeyDown, Qt::Key_Return);
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(w.Rabais->Text(), "0");
    EXPECT_EQ(liste("Totaux")[0], "20.00");
    EXPECT_EQ(w.Element->Text(), "1");
    EXPECT_EQ(w.focusWidget(), w.ListeRubrique);

    // With the discount already 0 the pieces still sell at the full price of all of them.
    w.Element->setText("3");
    w.Montant->setText("5");
    touche(&Caisse::Montant_KeyDown, Qt::Key_Insert);
    EXPECT_EQ(liste("Totaux")[1], "15.00");
}

TEST_F(CaisseLignesTest, LineTakenBackAndDeleted)
{
    Caisse& w = open();
    w.TextAcheteur->setText("Paul");
    ajoute("1", "Skis (12)", "12.55", "0");
    ajoute("2", "Boots (07)", "25.00", "10", "45.00");
    w.StockList->item(0)->setText("200000012301");
    w.DetailArticle->setCurrentRow(0);
    touche(&Caisse::DetailArticle_KeyDown, Qt::Key_Return);
    EXPECT_EQ(w.Element->Text(), "1");
    EXPECT_EQ(w.ListeRubrique->currentText(), "Skis (12)");
    EXPECT_EQ(w.Montant->Text(), "12.55");
    EXPECT_EQ(w.Encaisse->Text(), "12.55");
    EXPECT_EQ(w.TextAcheteur->text(), "Paul");
    EXPECT_EQ(lignes().size(), 1);
    EXPECT_EQ(w.TotalAEncaisser->text(), "45.00");
    // Added again it goes last, without its stock key.
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
    EXPECT_EQ(liste("StockList"), QStringList({"", ""}));
    EXPECT_EQ(Caisse::RubriqueLigne(liste("DetailArticle2")[1]), "Skis (12)");

    w.DetailArticle->setCurrentRow(0);
    touche(&Caisse::DetailArticle_KeyDown, Qt::Key_Delete);
    EXPECT_EQ(lignes().size(), 1);
    EXPECT_EQ(w.TotalAEncaisser->text(), "12.55");
    w.DetailArticle->setCurrentRow(-1);
    touche(&Caisse::DetailArticle_KeyDown, Qt::Key_Delete);
    EXPECT_EQ(lignes().size(), 1);
}

TEST_F(CaisseLignesTest, LineOutsideTheColumnsIsRefused)
{
    struct Cas {
        const char *q, *prix, *rabais, *total, *message;
    };
    // A minus before a quantity or a discount, or a number the columns cannot hold, is refused
    // as it is typed, naming its box and the numbers it takes.
    const Cas cas[] = {{"100", "1", "0", "100", "« 100 » est hors des limites de « Nbre F3 » : tapez un nombre de 0 à 99."},
                       {"-1", "1", "0", "-1", "« -1 » n'est pas un nombre valable"},
                       {"1", "100000", "0", "100000",
                        "« 100000 » est hors des limites de « Prix pce » : tapez un nombre de -99999.99 à 99999.99."},
                       {"1", "1", "-10", "1.10", "« -10 » n'est pas un nombre valable"}};
    Caisse& w = open();
    for (const Cas& c : cas) {
        dlg().expectMsgBox(vbOK, QString::fromUtf8(c.message));
        ajoute(c.q, "Divers", c.prix, c.rabais, c.total);
    }
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_EQ(w.TotalAEncaisser->text(), "0.00");
}

TEST_F(CaisseLignesTest, TwelfthLineScrollsTheShownLists)
{
    Caisse& w = open();
    for (int i = 0; i < 12; ++i)
        ajoute("1", "Skis (12)", "1", "0");
    for (QListWidget* l : {w.DetailArticle, w.LstDate, w.ListDesc, w.ListAcheteur})
        EXPECT_EQ(Caisse::TopIndex(l), 1) << l->objectName().toStdString();
}

TEST_F(CaisseLignesTest, TypedKeysReachTheHandlers)
{
    Caisse& w = open();
    w.ListeRubrique->setEditText("07");
    sendKey(w.ListeRubrique, Qt::Key_Return);
    EXPECT_EQ(w.ListeRubrique->currentText(), "Boots (07)");
    sendKey(w.Encaisse, Qt::Key_Insert);
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(liste("Totaux")[0], "25.00");
    dlg().expectMsgBox(vbYes, "pas encore encaissée");
    sendKey(w.Rabais, Qt::Key_Escape);
    EXPECT_TRUE(w.isUnloaded());
}
