// Opening the contract window in its modes, activation and close.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ContractFixture.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/ScreenFont.h"
#include "platform/ScriptedDialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "shell/MENU1.h"

namespace {

using namespace DetaiLocGrid;

class ZaririonOuvertureTest : public ContractFixture {};

// The hour is compared with HeureChgS. At 18:00 the contract starts today and one minute later
// tomorrow, while with no key even 9:00 starts tomorrow. A season contract starts today and ends
// on the first 30 April on or after it, and its label count is 100 in every case.
TEST_F(ZaririonOuvertureTest, DefaultPeriodOfANewContract)
{
    struct Cas {
        int typeLoc;
        const char* heureChgS;  // nullptr: key absent
        QDateTime quand;
        const char* du;
        const char* au;
        const char* jours;
    } cas[] = {
        {0, "18:00", QDateTime(QDate(2025, 3, 10), QTime(18, 0)), "10.03.2025", "10.03.2025", "1"},
        {0, "18:00", QDateTime(QDate(2025, 3, 10), QTime(18, 1)), "11.03.2025", "11.03.2025", "1"},
        {0, nullptr, QDateTime(QDate(2025, 3, 10), QTime(9, 0)), "11.03.2025", "11.03.2025", "1"},
        {0, "18:00", QDateTime(QDate(2025, 12, 31), QTime(19, 0)), "01.01.2026", "01.01.2026", "1"},
        // A season contract runs to the next 30 April, whatever the hour.
        {1, "18:00", QDateTime(QDate(2025, 7, 1), QTime(19, 0)), "01.07.2025", "30.04.2026", "100"},
        {1, "18:00", QDateTime(QDate(2025, 5, 15), QTime(10, 0)), "15.05.2025", "30.04.2026", "100"},
        {1, "18:00", QDateTime(QDate(2025, 12, 31), QTime(10, 0)), "31.12.2025", "30.04.2026", "100"},
        {1, "18:00", QDateTime(QDate(2026, 1, 15), QTime(10, 0)), "15.01.2026", "30.04.2026", "100"},
        {1, "18:00", QDateTime(QDate(2026, 4, 30), QTime(10, 0)), "30.04.2026", "30.04.2026", "100"},
    };
    for (const Cas& c : cas) {
        setConfig("HeureChgS", c.heureChgS ? c.heureChgS : "");
        setNow(c.quand);
        Zaririon& w = openNew(int16_t(c.typeLoc));
        const std::string ctx = c.quand.toString("dd.MM.yyyy hh:mm").toStdString();
        EXPECT_EQ(w.MaskedEditDateD->Text(), c.du) << ctx;
        EXPECT_EQ(w.MaskedEditDateF->Text(), c.au) << ctx;
        EXPECT_EQ(w.Label9->text(), c.jours) << ctx;
        // CheckTypeLoc is ticked only for a day contract, and the two labels show the day names of
        // the first and last days.
        EXPECT_EQ(w.CheckTypeLoc->isChecked(), c.typeLoc == 0) << ctx;
        EXPECT_EQ(w.Label10->text(), RetourneNomJour(QDate::fromString(c.du, "dd.MM.yyyy"))) << ctx;
        EXPECT_EQ(w.Label11->text(), RetourneNomJour(QDate::fromString(c.au, "dd.MM.yyyy"))) << ctx;
        closeWindow();
    }
}

// Opening reads the category, the insurance rate for the contract type and the trimmed
// ImpressionAuto text from the settings. GlbRezudaz -1 ticks CheckRezudaz, and 0 leaves it
// unticked.
TEST_F(ZaririonOuvertureTest, NewContractDefaults)
{
    setConfig("Categorie", "Adulte");
    setConfig("Assurance", "8");
    setConfig("AssuranceSais", "12");
    setConfig("ImpressionAuto", "  Impression automatique activée ");
    glb().GlbRezudaz = -1;
    Zaririon& w = openNew();
    EXPECT_EQ(gridRows(), 1);
    const QStringList r = gridRow(0);
    for (int c = 0; c < kColumns; ++c) {
        if (isMarkColumn(c))
            EXPECT_EQ(r[c], "Non") << c;
        else if (c == MontantAssurance || c == Total)
            EXPECT_EQ(r[c], "0.00") << c;  // the insurance rate set from the settings ran the totals
        else
            EXPECT_EQ(r[c], "") << c;
    }
    EXPECT_EQ(w.Combo2->currentText(), "Adulte");
    EXPECT_EQ(w.Text11->text(), "8");
    EXPECT_EQ(w.Label24->text(), "Impression automatique activée");
    EXPECT_EQ(w.Text17->text(), "0.00");
    EXPECT_EQ(w.Label18->text(), "0.00");
    EXPECT_EQ(w.ComboTitre->currentText(), " ");
    EXPECT_EQ(w.ComboTitre->itemText(0), " ");
    EXPECT_TRUE(w.CheckRezudaz->isChecked());
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_EQ(w.Label1->text(), "Nom");
    EXPECT_EQ(w.LabelTitre->text(), "Titre");
    EXPECT_EQ(w.windowTitle(), "Zaririon journalière - F9 Enr.  F4 Restit.  F12 Rezudaz (Nom<>Prenom) CRTL-D Efface "
                               "ligne MAJ+F9 Imprime");
    EXPECT_EQ(w.Label20->text(), "Assurance");
    EXPECT_EQ(w.Active->text(), "4");
    EXPECT_EQ(menu1().Panel3D2->text(),
              "[F4] RESTITUER  [SHIFT+F9] IMPRIME [F9] RENREGISTRE  [F6] LISTE  [F7] SAUVER CLIENT");
    closeWindow();
    glb().GlbRezudaz = 0;
    // With the language offset at 1000, the season window shows its title and labels in German and
    // takes the season rate of 12.
    glb().GlbDecalageLangue = 1000;
    Zaririon& s = openNew(1);
    EXPECT_TRUE(s.windowTitle().startsWith("Saisonvermietung - F9 Speich."));
    EXPECT_EQ(s.LabelTitre->text(), "Anrede");
    EXPECT_EQ(s.Text11->text(), "12");
    EXPECT_FALSE(s.CheckRezudaz->isChecked());
}

// Widths below 15 (the 1 and 0 entries) are checked as zero on screen and the rest against the
// stored width. The amount columns are left-aligned, and the headings sit in Label12.
TEST_F(ZaririonOuvertureTest, GridColumnsWidthsAndHeadings)
{
    Zaririon& w = openNew();
    const int largeurs[kColumns] = {385, 385, 800, 800, 800, 800, 800, 385, 385, 385, 2040, 350, 385,
                                    385, 660, 600, 660, 1,   385, 0,   350, 400, 0,   0,   660};
    for (int c = 0; c < kColumns; ++c) {
        if (largeurs[c] < 15)
            EXPECT_EQ(w.Grid1->columnWidth(c), 0) << c;
        else
            EXPECT_EQ(w.Grid1->ColWidth(c), largeurs[c]) << c;
    }
    for (int c : {Montant, MontantAssurance, Total})
        EXPECT_EQ(w.Grid1->ColAlignment(c), flexAlignLeftCenter);
    for (const char* mot : {"Rendu", "Payé", "Article", "Loueur", "Marques", "J.a.", "Montant", "Total", "Test", "PVL"})
        EXPECT_TRUE(w.Label12->text().contains(mot)) << mot;
}

// A typical brand, size and model shows whole, and every column still fits the window, so
// the amounts at the right end need no scrolling.
TEST_F(ZaririonOuvertureTest, BrandColumnShowsATypicalNameWhole)
{
    // The font is installed before opening so the grid is laid out with it, and processEvents lets
    // the layout settle before measuring.
    ScreenFont::install();
    Zaririon& w = openNew();
    QCoreApplication::processEvents();
    const QFontMetrics fm(w.Grid1->font());
    for (const char* nom : {"SK Atomic 165 Redster S9", "SK Rossignol 176 Experience 80"})
        EXPECT_LE(fm.horizontalAdvance(QString::fromUtf8(nom)) + 6, w.Grid1->columnWidth(MarquesMod)) << nom;
    EXPECT_LE(fm.horizontalAdvance("12.12.2026") + 6, w.Grid1->columnWidth(Du));
    EXPECT_LE(fm.horizontalAdvance("1234.00") + 6, w.Grid1->columnWidth(Montant));
    int total = 0;
    for (int c = 0; c < kColumns; ++c)
        total += w.Grid1->columnWidth(c);
    EXPECT_LE(total, w.Grid1->viewport()->width());
}

// With GlbHistoriqueTotal at 1, opening asks who is at the counter, listing the employees by index
// with 0 as the default. Answers that name nobody are told and asked again.
TEST_F(ZaririonOuvertureTest, EmployeeIdentificationQuestion)
{
    seedRow("Employe", {{"Nom", "Aubert"}, {"Prenom", "Jean"}});
    seedRow("Employe", {{"Nom", "Bovet"}, {"Prenom", "Anne"}});
    // An answer that names nobody in the list ("7", "x", "-1") is told and asked again;
    // cancelled, the employee of the counter stays.
    struct Cas {
        const char* reponse;
        const char* ensuite;  // the second answer after a refusal, nullptr when none
        const char* attendu;
    } cas[] = {{"1", nullptr, "Bovet Anne"}, {"7", "", "Bovet Anne"}, {"x", "0", "Aubert Jean"},
               {"-1", "", "Aubert Jean"}, {"", nullptr, "Aubert Jean"}};
    for (const Cas& c : cas) {
        glb().GlbHistoriqueTotal = 1;
        const QString invite = "Attention, n'oubliez pas d'indiquer votre num d'identité\r\r 0 Aubert Jean\r 1 Bovet Anne\r";
        dlg().expectInput(c.reponse, invite);
        if (c.ensuite) {
            // Only the refused answer in quotes is matched in the message.
            dlg().expectMsgBox(vbOK, QString::fromUtf8("« %1 »").arg(c.reponse));
            dlg().expectInput(c.ensuite, invite);
        }
        const qsizetype avant = dlg().prompts().size();
        openNew();
        EXPECT_EQ(glb().GlbVendeurFiche, c.attendu) << c.reponse;
        ASSERT_GT(dlg().prompts().size(), avant);
        const auto& p = dlg().prompts()[avant];
        EXPECT_EQ(p.title, "Vendeur");
        EXPECT_EQ(p.defaultText, "0");
        closeWindow();
    }
    // Not asked for a contract of the archive list.
    openNew(0, 50);
}

// Activation selects the last ComboEmploye entry that starts with GlbVendeurFiche, so a name that
// begins two entries picks the later one, and a name no entry starts with leaves no selection.
// Activation also resets GlbClePret to 0.
TEST_F(ZaririonOuvertureTest, ActivationShowsTheEmployeeOfTheCounter)
{
    Zaririon& w = openNew();
    w.ComboEmploye->clear();
    w.ComboEmploye->addItems({"(Aucun) \\0", "Aubert Jean \\3", "Bovet Anne \\4", "Aubert Jeanne \\5"});
    glb().GlbVendeurFiche = "Aubert Jean";
    w.Form_Activate();
    EXPECT_EQ(w.ComboEmploye->currentText(), "Aubert Jeanne \\5");  // the last that begins so
    glb().GlbVendeurFiche = "Zorro";
    w.Form_Activate();
    EXPECT_EQ(w.ComboEmploye->currentText(), "");
    glb().GlbClePret = 12;
    w.Form_Activate();
    EXPECT_EQ(glb().GlbClePret, 0);
}

// In mode 50 the contract's own fields are disabled, while the title, contact, card, discount
// fields and Command1 stay usable.
TEST_F(ZaririonOuvertureTest, ArchiveModeIsReadOnly)
{
    glb().GlbImpCarteCredit = 1;
    Zaririon& w = openNew(0, 50);
    for (QWidget* c : std::initializer_list<QWidget*>{w.Text1, w.text2, w.Text3, w.Text4, w.Text9, w.Text11, w.Text14,
                                                     w.Text17, w.ComboEmploye, w.MaskedEditDateD, w.MaskedEditDateF,
                                                     w.Combo1, w.Combo2, w.Combo5, w.Label9, w.Command3d1,
                                                     w.CheckLocMN, w.CheckRezudaz, w.CheckTypeLoc, w.PrenomInfo[0],
                                                     w.Poids[3], w.Semelle[2]})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    for (QWidget* c : std::initializer_list<QWidget*>{w.ComboTitre, w.Text22, w.Text23, w.TextCarteCredit,
                                                     w.TextEcheance, w.TextEmail, w.TextRabais, w.Text20, w.Command1})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    // With GlbImpCarteCredit set, the card number is drawn in white until Label40 is clicked,
    // which turns it black.
    EXPECT_EQ(w.TextCarteCredit->palette().color(QPalette::Text), QColor(255, 255, 255));
    w.Label40_Click();
    EXPECT_EQ(w.TextCarteCredit->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(w.Text1->hasFocus());
}

// The main window is made 10000/15 pixels tall. The contract window then measures about 9800 and
// the grid about 234×15+515 in the same units, each within 15.
TEST_F(ZaririonOuvertureTest, TallMainWindowGivesMoreLines)
{
    menu1().resize(menu1().width(), 10000 / 15);
    Zaririon& w = openNew();
    EXPECT_NEAR(w.HeightTwips(), 9800, 15);
    EXPECT_NEAR(w.Grid1->height() * 15, 234 * 15 + 515, 15);
    // Puts the main window back to a 400-pixel height for later tests.
    menu1().resize(menu1().width(), 400);
}

// Opening a live contract marks it open (FicheOuverte -1), and closing marks it free again (0).
TEST_F(ZaririonOuvertureTest, CloseReleasesTheOpenFlagOfTheLiveList)
{
    const int32_t cle = seedContract({{ZaririonF::Nom, "Rey"}, {ZaririonF::FicheOuverte, 0}});
    openExisting(cle, 0);
    EXPECT_EQ(storedField("Zaririon", "Cle", cle, "FicheOuverte").toInt(), -1);
    glb().GlbMenuCaption = QStringLiteral("Sports Rey");
    glb().GlbDecalageLangue = 1000;
    closeWindow();
    EXPECT_EQ(storedField("Zaririon", "Cle", cle, "FicheOuverte").toInt(), 0);
    // The main window gets its own caption back, and the hint is in the clerk's language.
    EXPECT_EQ(menu1().Panel3D2->text(), " F2 Bearbeiten");
    EXPECT_EQ(menu1().windowTitle(), "Velmora 4.01 : Sports Rey");
}

// The archived copy shares its key with the live contract, so the test checks that closing the
// archive copy leaves -1 on both.
TEST_F(ZaririonOuvertureTest, ArchiveCloseReleasesNothing)
{
    makeArchive();
    const int32_t live = seedContract({{ZaririonF::Nom, "Rey"}, {ZaririonF::FicheOuverte, -1}});
    const int32_t arch = live;  // the archive keeps the live contract's key
    seedContract({{ZaririonF::Cle, arch}, {ZaririonF::Nom, "Rey"}, {ZaririonF::FicheOuverte, -1}}, DbKind::Archive);
    openExisting(arch, 0, 50);
    closeWindow();
    EXPECT_EQ(storedField("Zaririon", "Cle", live, "FicheOuverte").toInt(), -1);
    EXPECT_EQ(storedField("Zaririon", "Cle", arch, "FicheOuverte", DbKind::Archive).toInt(), -1);
}

}  // namespace
