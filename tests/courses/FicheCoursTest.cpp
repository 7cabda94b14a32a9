// The course sheet window: opening a new or stored sheet, presets, amounts, save with the
// cash-in question, copy, quit, the cash posting and the printed sheet.
#include <gtest/gtest.h>
#include "RefusEcriture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "CoursFixture.h"
#include "courses/CoursCommun.h"
#include "core/FCT.h"
#include "core/NumberText.h"
#include "shell/Openers.h"
#include "core/Textes.h"

namespace {

namespace F = FichesCoursF;
using FicheCoursTest = CoursFixture;

// A key with no stored sheet opens a new sheet: LabelTypeTrait shows "1", the copy button
// Command14 is hidden, and the fields take their defaults. The end date is the start plus four
// days.
TEST_F(FicheCoursTest, AKeyWithoutSheetOpensANewSheetWithItsDefaults)
{
    FicheCours& w = ouvreFiche(cleA(9));
    EXPECT_EQ(w.LabelTypeTrait->text(), "1");
    EXPECT_TRUE(w.Command14->isHidden());
    EXPECT_EQ(w.Label5->text(), "12.12.2026  09:00:00");
    EXPECT_EQ(w.ComboTypeCours->currentText(), "Collectif");
    EXPECT_EQ(w.ComboNiveau->currentText(), "Debutant");
    EXPECT_EQ(w.ComboLangues->currentText(), "Français");
    EXPECT_EQ(w.ComboRendezVous->currentText(), "Télécabine");
    EXPECT_EQ(w.ComboMoniteur->currentText(), "");
    EXPECT_EQ(w.HeureDebut->currentText(), "08:00");
    EXPECT_EQ(w.HeureFin->currentText(), "08:00");
    EXPECT_EQ(w.ComboDateDebut->currentText(), "12.12.2026");
    EXPECT_EQ(w.ComboDateFin->currentText(), "16.12.2026");
    EXPECT_EQ(w.JourDateDebut->text(), RetourneNomJour(QDate(2026, 12, 12)));
    EXPECT_EQ(w.JourDateFin->text(), RetourneNomJour(QDate(2026, 12, 16)));
    // The date list runs from 30 days before today (index 0) to 360 days after, so index 30 is
    // today.
    EXPECT_EQ(w.ComboDateDebut->count(), 391);
    EXPECT_EQ(w.TextNombrePers->text(), "1");
    EXPECT_FALSE(w.TypeCoursPrive->isChecked());
    EXPECT_TRUE(w.OptionLng[0]->isChecked());
    EXPECT_EQ(w.TypePaiement->currentText(), "Cash");
    EXPECT_EQ(w.LabelFraisCaisse->text(), "0.00");
    EXPECT_EQ(w.LabelReste->text(), QString::fromUtf8("Reste dû"));
}

// The load matches a key within four seconds. cle + 0.00004 days is about 3.5 s and finds the
// stored sheet (type "0"); cle + 0.0001 is about 8.6 s and opens a new one. Null dates show as
// serial 0 (30.12.1899), and null numbers as 0.
TEST_F(FicheCoursTest, TheLoadFindsASheetWithinFourSecondsAndShowsNullsAsDefaults)
{
    const double cle = cleA(9);
    ajoute(F::Table, {{F::DateFiche, cle}});  // every other field Null
    {
        FicheCours& w = ouvreFiche(cle + 0.00004);
        EXPECT_EQ(w.LabelTypeTrait->text(), "0");
        EXPECT_FALSE(w.Command14->isHidden());
        EXPECT_EQ(w.TextNom->text(), "");
        EXPECT_EQ(w.HeureDebut->currentText(), "08:00");
        EXPECT_EQ(w.ComboDateDebut->currentText(), "30.12.1899");
        EXPECT_EQ(w.ComboDateFin->currentText(), "30.12.1899");
        EXPECT_EQ(w.TextAge->text(), "0");
        EXPECT_EQ(w.TextNombrePers->text(), "0");
        EXPECT_EQ(w.TextTelephone->text(), "0");
        EXPECT_EQ(w.TextPrix->text(), "0.00");
        EXPECT_EQ(w.TextDejaEncaisse->text(), "0.00");
        EXPECT_EQ(w.OldEncaisse->text(), "0.00");
        w.Unload();
    }
    EXPECT_EQ(ouvreFiche(cle + 0.0001).LabelTypeTrait->text(), "1");
}

// The balance is the price less the cashed amount: 120 − 45.50 = 74.50. Once the price is edited,
// the label shows the number alone. "12,50" reads as 12.50, giving 12.50 − 45.50 = −33.00.
TEST_F(FicheCoursTest, AStoredSheetShowsItsFieldsAndTypedListTexts)
{
    fiche(cleA(9), {{F::NombrePersonne, 3}, {F::Moniteur, QStringLiteral("Paul")}, {F::TypeCoursPrive, true},
                    {F::Prix, 120}, {F::DejaEncaisse, 45.5}, {F::Niveau, QStringLiteral("Expert")}});
    FicheCours& w = ouvreFiche(cleA(9));
    EXPECT_EQ(w.TextNom->text(), "Bernet");
    EXPECT_EQ(w.TextNombrePers->text(), "3");
    EXPECT_EQ(w.ComboMoniteur->currentText(), "Paul");
    EXPECT_EQ(w.ComboNiveau->currentText(), "Expert");
    EXPECT_TRUE(w.TypeCoursPrive->isChecked());
    EXPECT_EQ(w.HeureDebut->currentText(), "09:00");
    EXPECT_EQ(w.HeureFin->currentText(), "11:00");
    EXPECT_EQ(w.LabelReste->text(), QString::fromUtf8("Reste dû : 74.50"));
    w.TextPrix->setText("120");
    EXPECT_EQ(w.LabelReste->text(), "74.50");
    w.TextPrix->setText("12,50");
    EXPECT_EQ(w.LabelReste->text(), "-33.00");  // the comma is a decimal mark, as the point
}

// With today at index 30, index 100 is today + 70 and the end moves to index 104, today + 74.
// Index 389 puts the end at today + 363, past the list's last entry, yet it is still written.
TEST_F(FicheCoursTest, StartDateChoiceMovesTheEndFourDaysOnAndPresetsSetOnlyTheHours)
{
    glb().GlbCollKidPMdeb = 24;
    glb().GlbCollKidPMfin = 30;
    FicheCours& w = ouvreFiche(cleA(9));
    w.ComboDateDebut->setCurrentIndex(100);
    w.ComboDateDebut_Click();
    EXPECT_EQ(w.ComboDateFin->currentIndex(), 104);
    EXPECT_EQ(w.JourDateFin->text(), RetourneNomJour(QDate(2026, 12, 12).addDays(74)));
    // Near the end of the list the end date is written out all the same.
    w.ComboDateDebut->setCurrentIndex(389);
    w.ComboDateDebut_Click();
    EXPECT_EQ(w.ComboDateFin->currentText(), QDate(2026, 12, 12).addDays(363).toString("dd.MM.yyyy"));

    // Command6 sets the hours from GlbCollKidPMdeb and GlbCollKidPMfin in quarter hours after
    // 08:00: 24 gives 14:00 and 30 gives 15:30. The private box stays unchecked.
    w.Command6_Click();
    EXPECT_EQ(w.HeureDebut->currentText(), "14:00");
    EXPECT_EQ(w.HeureFin->currentText(), "15:30");
    EXPECT_FALSE(w.TypeCoursPrive->isChecked());
    w.HeureDebut->setEditText("14:10");
    // 14:10 is no quarter hour, so positionHeure finds no entry and returns -1.
    EXPECT_EQ(FicheCours::positionHeure(w.HeureDebut), -1);
}

// Each button appends a blank and a preset text picked by the chosen language. Command8 takes t1
// for language 0 and t7 for language 2; Command10 takes t6 for language 1. Command11 empties the
// box.
TEST_F(FicheCoursTest, PresetRemarksFollowTheChosenLanguage)
{
    for (int i = 0; i < 9; ++i)
        glb().GlbTextComment[size_t(i)] = QStringLiteral("t%1").arg(i + 1);
    FicheCours& w = ouvreFiche(cleA(9));
    w.Command8_Click();
    EXPECT_EQ(w.TextRemarques->toPlainText(), " t1");
    w.TextRemarques->setPlainText("abc");
    w.OptionLng[2]->setChecked(true);
    w.Command8_Click();
    EXPECT_EQ(w.TextRemarques->toPlainText(), "abc t7");
    w.OptionLng[1]->setChecked(true);
    w.Command10_Click();
    EXPECT_EQ(w.TextRemarques->toPlainText(), "abc t7 t6");
    w.Command11_Click();
    EXPECT_EQ(w.TextRemarques->toPlainText(), "");
}

// The fee is worked out on the whole cashed amount and rounded to five cents: 47 gives 1.75 and 50
// gives 1.90. With nothing cashed, the fee is 0.00.
TEST_F(FicheCoursTest, TheTillFeeIsRoundedToFiveCentsOnTheWholeAmountCashed)
{
    FicheCours& w = ouvreFiche(cleA(9));
    const std::pair<const char*, const char*> cas[] = {{"47", "1.75"}, {"50", "1.90"}, {"0", "0.00"}};
    for (const auto& [encaisse, frais] : cas) {
        w.TextDejaEncaisse->setText(encaisse);
        w.TypePaiement->setCurrentIndex(1);
        w.TypePaiement_Click();
        EXPECT_EQ(w.LabelFraisCaisse->text(), frais) << encaisse;
    }
}

// Save checks the first name, then the price, before anything is cashed or written. The private
// box is stored as -1, and an end hour typed outside the list as -1. Moniteur is stored as an
// empty text, not Null. The new sheet's till row takes TypeRayon 6 and a fee of 4.5 on the 120
// cashed.
TEST_F(FicheCoursTest, SaveRefusesAnEmptyFirstNameThenStoresTheNewSheetAndCashesIt)
{
    glb().GlbTypeLoc = 1;
    const double cle = cleA(9);
    FicheCours& w = ouvreFiche(cle);
    w.TextNom->setText("Rey");
    w.TextDejaEncaisse->setText("120.00");
    dlg().expectMsgBox(vbOK, TexteNumero(588));
    w.Command2_Click();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(fiches().recordCount(), 0);

    w.TextPrenom->setText("Anne");
    // A price that is no number is told before anything is cashed or written.
    w.TextPrix->setText("abc");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« abc » n'est pas un nombre valable pour « Prix Cours »"));
    w.Command2_Click();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(fiches().recordCount(), 0);
    w.TextPrix->setText("150");
    w.TypeCoursPrive->setChecked(true);
    w.HeureDebut->setCurrentIndex(3);
    w.HeureFin->setEditText("typed");
    w.TypePaiement->setCurrentIndex(1);
    w.TypePaiement_Click();
    dlg().expectMsgBox(vbYes, "Voulez-vous encaisser automatiquement");
    w.Command2_Click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(glb().GlbCleFicheCours, cle);

    Recordset f = fiches();
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_DOUBLE_EQ(f.fieldDouble(F::DateFiche), cle);
    EXPECT_EQ(f.fieldText(F::Prenom), "Anne");
    EXPECT_EQ(f.fieldText(F::Nom), "Rey");
    EXPECT_EQ(f.fieldInt(F::TypeCoursPrive), -1);
    EXPECT_EQ(f.fieldInt(F::HeureD), 3);
    EXPECT_EQ(f.fieldInt(F::HeureF), -1);
    EXPECT_EQ(f.fieldDouble(F::DateDebut), jour());
    EXPECT_EQ(f.fieldDouble(F::DateFin), jour(4));
    EXPECT_EQ(f.fieldDouble(F::Prix), 150);
    EXPECT_EQ(f.fieldDouble(F::DejaEncaisse), 120);
    EXPECT_EQ(f.fieldText(F::Moniteur), "");
    EXPECT_FALSE(f.field(F::Moniteur).isNull());

    Recordset c = caisse();
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.fieldText(CaisseF::Rayon), "Cours de ski");
    EXPECT_EQ(c.fieldDouble(CaisseF::Encaissementtotal), 120);
    EXPECT_EQ(c.fieldDouble(CaisseF::PrixtotalPce), 120);
    EXPECT_EQ(c.fieldDouble(CaisseF::nbrePce), 1);
    EXPECT_EQ(c.fieldDouble(CaisseF::FraisCaisse), 4.5);
    EXPECT_EQ(c.fieldText(CaisseF::TypePaiement), "Visa");
    EXPECT_EQ(c.fieldInt(CaisseF::TypeRayon), 6);
    EXPECT_EQ(c.fieldInt(CaisseF::Drapeau), 1);
    EXPECT_TRUE(c.field(CaisseF::PrixPce).isNull());
}

// What the clerk cashed since the load is offered and posted to the centime: the sheet and
// the till's journal agree. An amount stored with more decimals than shown and left as
// shown is neither offered nor rewritten.
TEST_F(FicheCoursTest, TheAmountNewlyCashedIsOfferedAndPostedToTheCentime)
{
    // One save per case: the sheet is stored with `charge` cashed and reopened, `saisi` is typed,
    // and `reponse` answers the cash-in question.
    struct Cas {
        double charge;
        const char* saisi;
        int reponse;    // 0: no question
        double poste;   // 0: no journal row
        double stocke;  // DejaEncaisse after the save
    };
    // Only the change since the load is posted: 100 to 80 posts −20, and a No answer stores 80
    // with no row. 33.333 shows as 33.33 and left so is not offered; typed as 40, it posts 40 −
    // 33.333 rounded to 6.67.
    const Cas cas[] = {{0, "0.40", vbYes, 0.40, 0.40},       {100, "100.40", vbYes, 0.40, 100.40},
                       {100, "100.00", 0, 0, 100},            {100, "80.00", vbYes, -20, 80},
                       {100, "80.00", vbNo, 0, 80},           {0, "12,50", vbYes, 12.50, 12.50},
                       {33.333, "33.33", 0, 0, 33.333},       {33.333, "40", vbYes, 6.67, 40},
                       {0.004, "0.00", 0, 0, 0.004}};
    double cle = cleA(8);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisi);
        // A day apart, so the four-second match never finds a previous case's sheet.
        cle += 1;  // one sheet a day apart each
        fiche(cle, {{F::DejaEncaisse, c.charge}});
        FicheCours& w = ouvreFiche(cle);
        w.TextDejaEncaisse->setText(c.saisi);
        if (c.reponse)
            dlg().expectMsgBox(c.reponse, "encaisser");
        const int avant = caisse().recordCount();
        w.Command2_Click();
        ASSERT_TRUE(w.isUnloaded());
        // The sheet is read back through the same key query the save uses.
        Recordset f(*db(), Cours::requeteFiche(cle, Cours::kToleranceEcriture));
        EXPECT_DOUBLE_EQ(f.fieldDouble(F::DejaEncaisse), c.stocke);
        Recordset j = caisse();
        EXPECT_EQ(j.recordCount(), avant + (c.poste != 0 ? 1 : 0));
        if (c.poste != 0) {
            j.moveLast();
            EXPECT_DOUBLE_EQ(j.fieldDouble(CaisseF::Encaissementtotal), c.poste);
            EXPECT_DOUBLE_EQ(j.fieldDouble(CaisseF::PrixtotalPce), c.poste);
            // A payment on a stored sheet posts TypeRayon 5.
            EXPECT_EQ(j.fieldInt(CaisseF::TypeRayon), 5);
        }
    }
    EXPECT_EQ(fiches().recordCount(), int(std::size(cas)));
}

// A price stored with more decimals than the box shows is stored as it was by a save in which
// the clerk left it; typed anew, it is stored as typed, decimals and all.
TEST_F(FicheCoursTest, AnAmountLeftAsShownIsStoredAsItWas)
{
    // Both amounts carry more decimals than the two the boxes show.
    const double cle = cleA(8);
    fiche(cle, {{F::Prix, 33.333}, {F::DejaEncaisse, 33.335}});
    FicheCours& w = ouvreFiche(cle);
    EXPECT_EQ(w.TextPrix->text(), "33.33");
    w.TextNom->setText("Bernet-Roux");
    w.Command2_Click();
    ASSERT_TRUE(w.isUnloaded());
    {
        Recordset f(*db(), Cours::requeteFiche(cle, Cours::kToleranceEcriture));
        EXPECT_DOUBLE_EQ(f.fieldDouble(F::Prix), 33.333);
        EXPECT_DOUBLE_EQ(f.fieldDouble(F::DejaEncaisse), 33.335);
        EXPECT_EQ(f.fieldText(F::Nom), "Bernet-Roux");
    }
    // The cashed amount was left as shown, so nothing is posted.
    EXPECT_EQ(caisse().recordCount(), 0);

    FicheCours& w2 = ouvreFiche(cle);
    // Typed anew, the price is stored as typed, with its third decimal.
    w2.TextPrix->setText("33.335");
    w2.Command2_Click();
    ASSERT_TRUE(w2.isUnloaded());
    Recordset f(*db(), Cours::requeteFiche(cle, Cours::kToleranceEcriture));
    EXPECT_DOUBLE_EQ(f.fieldDouble(F::Prix), 33.335);
}

// 31.02.2026 is no date. It is refused with a message while the window stays open, and neither a
// till row nor a sheet is written.
TEST_F(FicheCoursTest, ADateThatIsNoDateIsRefusedBeforeAnythingIsCashed)
{
    FicheCours& w = ouvreFiche(cleA(9));
    w.TextPrenom->setText("Anne");
    w.TextDejaEncaisse->setText("50");
    w.ComboDateFin->setEditText("31.02.2026");
    dlg().expectMsgBox(vbOK, "date");
    w.Command2_Click();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(caisse().recordCount(), 0);
    EXPECT_EQ(fiches().recordCount(), 0);
}

// Command14 stores the screen as a new sheet whose key is the current time: 11:00, so cleA(11). A
// second copy in the same second takes one second more. The window then works on the latest copy,
// while Label5 still shows the key first opened.
TEST_F(FicheCoursTest, ACopyTakesTheScreenUnderANewKeyAndOkThenUpdatesTheCopy)
{
    const double cle = cleA(9);
    fiche(cle, {{F::DejaEncaisse, 40}});
    Clock::setFixed(QDateTime(defaultNow().date(), QTime(11, 0)));
    FicheCours& w = ouvreFiche(cle);
    // Index 37 is today + 7, so the first copy runs from jour(7) to jour(11).
    w.ComboDateDebut->setCurrentIndex(37);
    w.ComboDateDebut_Click();
    dlg().expectMsgBox(vbOK, TexteNumero(587));
    w.Command14_Click();
    const double copie = glb().GlbCleFicheCours;
    EXPECT_DOUBLE_EQ(copie, cleA(11));
    // A second copy in the same second gets a key of its own.
    dlg().expectMsgBox(vbOK, TexteNumero(587));
    w.Command14_Click();
    const double seconde = glb().GlbCleFicheCours;
    EXPECT_DOUBLE_EQ(seconde, cleA(11, 0, 1));
    EXPECT_EQ(w.Label5->text(), "12.12.2026  09:00:00");

    w.TextPrix->setText("77");
    // The save updates the second copy only. The cashed 40 is carried over unchanged, so no till
    // row is written.
    w.Command2_Click();
    Recordset f = fiches();
    ASSERT_EQ(f.recordCount(), 3);
    EXPECT_EQ(f.fieldDouble(F::Prix), 100);  // the sheet copied
    EXPECT_EQ(f.fieldDouble(F::DateDebut), jour());
    f.moveNext();
    EXPECT_EQ(f.fieldDouble(F::Prix), 100);  // the first copy
    EXPECT_EQ(f.fieldDouble(F::DateDebut), jour(7));
    EXPECT_EQ(f.fieldDouble(F::DateFin), jour(11));
    EXPECT_EQ(f.fieldDouble(F::DejaEncaisse), 40);
    f.moveNext();
    EXPECT_EQ(f.fieldDouble(F::Prix), 77);  // the second copy, saved
    EXPECT_EQ(caisse().recordCount(), 0);
}

// Quit keeps the global key of a stored sheet but sets it to 0 when the sheet was new, and stores
// nothing.
TEST_F(FicheCoursTest, QuitForgetsTheKeyOfANewSheetOnly)
{
    fiche(cleA(9));
    ouvreFiche(cleA(9)).Command1_Click();
    EXPECT_EQ(glb().GlbCleFicheCours, cleA(9));
    ouvreFiche(cleA(10)).Command1_Click();
    EXPECT_EQ(glb().GlbCleFicheCours, 0);
    EXPECT_EQ(fiches().recordCount(), 1);
}

// EncaisseCours only writes the till row; the drawer is opened by OuvreTiroirCours afterwards.
// With GlbOuvertureCaisse at 1, a one-byte "B" document goes to the ticket printer, and the normal
// printer is selected again after either setting.
TEST_F(FicheCoursTest, ThePostingOpensTheDrawerOnlyWhenSetAndRestoresTheNormalPrinter)
{
    for (int tiroir : {0, 1}) {
        printed().clear();
        glb().GlbOuvertureCaisse = int16_t(tiroir);
        glb().GlbPoliceTicket.clear();
        FicheCours& w = ouvreFiche(cleA(9));
        QString erreur;
        ASSERT_TRUE(w.EncaisseCours(*db(), "Cours de ski", 0, 0, -20, -20, 0, QString(60, 'x'), &erreur))
            << erreur.toStdString();
        EXPECT_TRUE(printed().documents().isEmpty());  // the drawer waits for the commit
        w.OuvreTiroirCours();
        EXPECT_EQ(printer().DeviceName(), "Velmora Laser");
        if (tiroir == 0) {
            EXPECT_TRUE(printed().documents().isEmpty());
        } else {
            ASSERT_EQ(printed().documents().size(), 1);
            EXPECT_EQ(printed().last().printer, "Velmora Ticket");
            ASSERT_EQ(printed().last().pages.value(0).raws.size(), 1);
            EXPECT_EQ(printed().last().pages[0].raws[0].text, "B");
        }
        w.Unload();
    }
    Recordset c = caisse();
    ASSERT_EQ(c.recordCount(), 2);
    // The 60-character payment type is stored cut to 50.
    EXPECT_EQ(c.fieldText(CaisseF::TypePaiement), QString(50, 'x'));
    EXPECT_EQ(c.fieldDouble(CaisseF::Encaissementtotal), -20);
}

// The drawer follows the stored save: a refused update leaves no journal row and no print.
TEST_F(FicheCoursTest, TheDrawerOpensAfterTheStoredPaymentOnly)
{
    glb().GlbOuvertureCaisse = 1;
    const auto paie = [&](double cle) {
        printed().clear();
        fiche(cle, {{F::DejaEncaisse, 100}});
        FicheCours& w = ouvreFiche(cle);
        w.TextDejaEncaisse->setText("150");
        dlg().expectMsgBox(vbYes, "encaisser");
        return &w;
    };
    // Stored: one pulse.
    paie(cleA(9))->Command2_Click();
    EXPECT_EQ(caisse().recordCount(), 1);
    ASSERT_EQ(printed().documents().size(), 1);
    EXPECT_EQ(printed().last().printer, "Velmora Ticket");

    // The sheet refused: no journal row and the drawer stays shut.
    ASSERT_TRUE(RefusEcriture::pose(*db(), "FichesCours", RefusEcriture::Ecriture::Update, "fiche refusée"));
    FicheCours* w = paie(cleA(10));
    dlg().expectMsgBox(vbOK, "fiche refusée");
    w->Command2_Click();
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_EQ(caisse().recordCount(), 1);
    EXPECT_TRUE(printed().documents().isEmpty());
}

// Both copies are printed on one page, half a page apart.
TEST_F(FicheCoursTest, ThePrintedSheetHasTwoCopiesOnOnePage)
{
    FicheCours& w = ouvreFiche(cleA(9));
    w.TextNom->setText("Rey");
    w.TextPrenom->setText("Anne");
    w.TextPrix->setText("120");
    w.TextRemarques->setPlainText("court");
    w.Command3_Click();
    ASSERT_EQ(printed().documents().size(), 1);
    const PrintedDocument& doc = printed().last();
    EXPECT_EQ(doc.printer, "Velmora Laser");
    ASSERT_EQ(doc.pages.size(), 1);
    const PrintedPage& page = doc.pages[0];
    const double H = printer().Height();
    QList<double> ys;
    for (const PrintedText& t : page.texts)
        if (t.text == "Rey Anne")
            ys << t.y;
    ASSERT_EQ(ys.size(), 2);
    // The second copy's name line sits H/2 below the first, rounded, within 1.
    EXPECT_NEAR(ys[1] - ys[0], std::nearbyint(H / 2), 1);
    EXPECT_EQ(page.textList().count("120 CHF"), 2);
    EXPECT_EQ(page.textList().count("court"), 2);
    const PrintedText* jours = page.find("12.12.2026  -  16.12.2026");
    ASSERT_NE(jours, nullptr);
    EXPECT_EQ(jours->font.size, 14);
    const PrintedText* noms = page.find(RetourneNomJour(QDate(2026, 12, 12)) + "   -   " +
                                        RetourneNomJour(QDate(2026, 12, 16)));
    ASSERT_NE(noms, nullptr);
    EXPECT_EQ(noms->font.size, 12);
    EXPECT_GT(noms->y, jours->y);

    // One day: the day alone; a long comment wraps at blanks, its first line starting with one.
    printed().clear();
    // Index 30 is today, the start day, so the course lasts one day and the day is printed alone.
    w.ComboDateFin->setCurrentIndex(30);
    w.TextRemarques->setPlainText(QString("mot ").repeated(200).trimmed());
    w.Command3_Click();
    const PrintedPage& p2 = printed().last().pages[0];
    EXPECT_NE(p2.find("12.12.2026"), nullptr);
    QStringList lignes;
    for (const PrintedText& t : p2.texts)
        if (t.text.contains("mot"))
            lignes << t.text;
    ASSERT_GT(lignes.size(), 4);
    EXPECT_TRUE(lignes[0].startsWith(" mot"));
    // Comment lines wrap at a width of the page width divided by 2.5.
    const double L = printer().Width() / 2.5;
    // A word fits when it fits without its blank, so a line may pass L by that blank.
    const PrinterFont petite{"Arial", 6};
    for (const QString& l : lignes)
        EXPECT_LE(PrinterRecorder::textWidth(l, petite), L + PrinterRecorder::textWidth(" ", petite));
}

// Openers::show opens the window by name, using the global key. Quitting a new sheet sets the key
// back to 0.
TEST_F(FicheCoursTest, TheContractKeyOpensTheSheetWindowByName)
{
    queueModalScript<FicheCours>([](FicheCours& w) {
        EXPECT_EQ(w.LabelTypeTrait->text(), "1");
        w.Command1_Click();
    });
    glb().GlbCleFicheCours = cleA(9);
    EXPECT_TRUE(Openers::show("FicheCours"));
    EXPECT_EQ(glb().GlbCleFicheCours, 0);
}

}  // namespace

namespace {

// cleA(9, 0, 3) is three seconds from the stored key, inside the four-second match, so the save
// changes that sheet. DateFiche then becomes the key that was asked for.
TEST_F(FicheCoursTest, SavingASheetFoundSecondsFromItsKeyChangesThatSheet)
{
    namespace F = FichesCoursF;
    fiche(cleA(9), {{F::Nom, "Rey"}});
    const double demande = cleA(9, 0, 3);
    FicheCours& w = ouvreFiche(demande);
    ASSERT_EQ(w.LabelTypeTrait->text(), "0");
    w.TextNom->setText("Favre");
    w.Command2_Click();
    Recordset f = fiches();
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.fieldText(F::Nom), "Favre");
    EXPECT_DOUBLE_EQ(f.fieldDouble(F::DateFiche), demande);
}

}  // namespace
