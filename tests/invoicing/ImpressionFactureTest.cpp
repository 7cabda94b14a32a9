/*
 * Tests the invoice print window ImpressionFacture against a fixture that writes two print types,
 * a layout for type 2 and a blue bitmap logo for type 2 only. Each test loads the form, then
 * checks several behaviours: how a chosen type sets the global print section, the logo path and
 * the detail labels; how the detail button resizes and moves the window; how the printer list
 * keeps the current queue; and how the print buttons check their inputs, ask about the slip and
 * the deposit, print, and date an open till. The window is the open instance from Form_Load until
 * Form_Unload.
 */
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/IniFile.h"
#include "FactureFixture.h"
#include "invoicing/ImpressionFacture.h"
#include "invoicing/ImprimeFactureBvr.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "shell/Openers.h"
#include "till/Caisse.h"

namespace {

class ImpressionFactureTest : public FactureFixture {
protected:
    void SetUp() override
    {
        FactureFixture::SetUp();
        IniFile_types();
        // Matches the two types written by IniFile_types just before.
        glb().GlbNbreType = 2;
        // Form_Load opens on type 2 unless a test clears or changes this default.
        glb().GlbFormatDefaut = "2";
        // These layout values appear in the labels only once the detail part is shown or a type is
        // chosen.
        layout({{"Lieu", "Crans-Montana"}, {"BvrLigne1", "Banque du Valais"}, {"Adresse5", "CH-3963"}},
               "IMPRESSION2");
        // Only type 2 gets a logo; DefaultWithoutNumberStartsOnTypeOne relies on type 1 having
        // none.
        logo(2, 60, 30);
    }
    void IniFile_types() { layout({{"Type1", "1 Facture"}, {"Type2", "2 Facture avec BVR"}}, "TYPEIMPRESSION"); }
    // Creates the logo's folder first, then saves a solid image of w by h pixels at the local
    // path; a failed save stops the test.
    void logo(int type, int w, int h)
    {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(Qt::blue);
        QDir().mkpath(QFileInfo(local(cheminLogo(type))).absolutePath());
        ASSERT_TRUE(i.save(local(cheminLogo(type)), "BMP"));
    }
    ImpressionFacture w;
};

TEST_F(ImpressionFactureTest, OpensOnTheDefaultTypeWithItsSectionAndLogo)
{
    w.Form_Load();
    EXPECT_EQ(w.TypeImpression->count(), 2);
    EXPECT_EQ(w.TypeImpression->currentText(), "2");
    EXPECT_EQ(glb().GlbSectionImpression, "IMPRESSION2");
    EXPECT_EQ(w.sourceLogo(), "c:\\userdat\\magasin\\facture magasin\\logoimp2.bmp");
    // Picture1 takes the pixel size of the 60x30 logo written in SetUp.
    EXPECT_EQ(w.Picture1->size(), QSize(60, 30));
    EXPECT_EQ(w.ListImprimante->currentText(), "Velmora Laser");
    EXPECT_EQ(w.ListImprimante->count(), 3);
    // The page break at 90 % of the page height and the restart at 20 %.
    EXPECT_EQ(w.SautPage->text(), "90");
    EXPECT_EQ(w.DebutPage->text(), "20");
    EXPECT_EQ(w.Lieu->text(), "");  // detail labels wait for the detail part
    EXPECT_EQ(ImpressionFacture::ouverte(), &w);
    // Form_Unload takes cancel by reference.
    int cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_EQ(ImpressionFacture::ouverte(), nullptr);
}

TEST_F(ImpressionFactureTest, DefaultWithoutNumberStartsOnTypeOne)
{
    glb().GlbFormatDefaut = "";
    w.Form_Load();
    EXPECT_EQ(w.TypeImpression->currentText(), "1");
    EXPECT_EQ(glb().GlbSectionImpression, "IMPRESSION1");
    EXPECT_EQ(w.sourceLogo(), "c:\\userdat\\magasin\\facture magasin\\logoimp1.bmp");
    EXPECT_TRUE(w.logo().isNull());  // no logo file for type 1: nothing to show or print
}

TEST_F(ImpressionFactureTest, ChoosingATypeFillsTheDetailLabels)
{
    glb().GlbFormatDefaut = "1";
    w.Form_Load();
    EXPECT_EQ(glb().GlbSectionImpression, "IMPRESSION1");
    w.TypeImpression->setCurrentIndex(1);
    // After changing the index, the test calls the click handler itself.
    w.TypeImpression_Click();
    EXPECT_EQ(glb().GlbSectionImpression, "IMPRESSION2");
    EXPECT_EQ(w.Lieu->text(), "Crans-Montana");
    // BVR and Adresse are zero-based, so index 0 holds BvrLigne1 and index 4 holds Adresse5.
    EXPECT_EQ(w.BVR[0]->text(), "Banque du Valais");
    EXPECT_EQ(w.Adresse[4]->text(), "CH-3963");
    EXPECT_EQ(w.Picture1->size(), QSize(60, 30));
    // A name without a number falls back to the default type.
    w.TypeImpression->setEditText("Autre");
    w.TypeImpression_Click();
    EXPECT_EQ(w.TypeImpression->currentText(), "1");
    EXPECT_EQ(glb().GlbSectionImpression, "IMPRESSION1");
}

TEST_F(ImpressionFactureTest, DetailEnlargesThenShrinks)
{
    w.Form_Load();
    w.move(100, 400);
    w.Detail_Click();
    // 9035 twips at 15 twips per pixel is cut to whole pixels: 9035 / 15 = 602 pixels, which is
    // 9030 twips.
    EXPECT_EQ(w.HeightTwips(), 9035 / 15 * 15);
    // The window rises by 2000 twips, 2000 / 15 = 133 pixels, so its top moves from 400 to 267.
    EXPECT_EQ(w.y(), 400 - 2000 / 15);
    EXPECT_EQ(w.Lieu->text(), "Crans-Montana");
    w.Detail_Click();
    // A second click restores both the height and the position.
    EXPECT_EQ(w.HeightTwips(), 3465);
    EXPECT_EQ(w.y(), 400);
}

// The current printer stays itself, not the first queue whose name holds its name.
TEST_F(ImpressionFactureTest, CurrentPrinterFoundByItsOwnName)
{
    // "Laser" is contained in "HP Laser Pro", the first queue listed.
    Printer::setInstalledPrintersForTest({"HP Laser Pro", "Laser"});
    printer().selectDevice("Laser");
    w.Form_Load();
    EXPECT_EQ(w.ListImprimante->currentText(), "Laser");
    EXPECT_EQ(printer().DeviceName(), "Laser");
}

TEST_F(ImpressionFactureTest, InvoiceButtonPrintsWithTheWindowsOptionsAndDatesTheTill)
{
    Caisse till;
    till.DateDerniereImpression->setText("01.01.2026");
    ecritPrint({donnees(tete(), {{"10.12.2026", "Skis Location", "50.00", "1", "50.00", "7.70", "0"}})});
    w.Form_Load();
    // The typed "Atelier" resolves to the installed queue "Velmora Atelier", as checked below.
    w.ListImprimante->setEditText("Atelier");
    // A page-break limit that is no number is told, named, and nothing prints.
    w.SautPage->setText("95%");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 95% » n'est pas un nombre valable pour « Saut de page à »"));
    w.Command1_Click();
    // The refused limit stops the print before any question about the slip is asked.
    EXPECT_TRUE(printed().documents().isEmpty());
    w.SautPage->setText("95");
    // The slip question comes first, then the deposit question; both are answered No.
    dlg().expectMsgBox(vbNo, "bulletin");
    dlg().expectMsgBox(vbNo, "Acompte");
    w.Command1_Click();
    ASSERT_EQ(printed().documents().size(), 1);
    EXPECT_EQ(printed().last().printer, "Velmora Atelier");
    ASSERT_EQ(printed().last().pages[0].pictures.size(), 1);
    EXPECT_EQ(printed().last().pages[0].pictures[0].source, w.sourceLogo());
    // No till open: nothing to date.
    EXPECT_EQ(till.DateDerniereImpression->text(), "01.01.2026");

    // With the till open: its paragraphs close the invoice, and the invoice dates it.
    till.Form_Load();
    till.TextPar1->setText("Payable dans les 30 jours");
    till.DateDerniereImpression->setText("01.01.2026");
    dlg().expectMsgBox(vbNo, "bulletin");
    dlg().expectMsgBox(vbNo, "Acompte");
    w.Command1_Click();
    // The open till receives 12.12.2026 in place of its earlier date.
    EXPECT_EQ(till.DateDerniereImpression->text(), "12.12.2026");
    const PrintedText& par = texte(printed().last().pages[0], "Payable dans les 30 jours");
    // The till's paragraph starts 1 cm from the left edge.
    EXPECT_NEAR(par.x, cmX(1), 0.5);
    // The statement button never dates the till.
    till.DateDerniereImpression->setText("01.01.2026");
    // The statement button has no questions scripted, so it asks none.
    w.Command3_Click();
    EXPECT_EQ(till.DateDerniereImpression->text(), "01.01.2026");
    EXPECT_EQ(printed().documents().size(), 3);
    EXPECT_EQ(printed().last().printer, "Velmora Atelier");  // the printer current at that moment
    int cancel = 0;
    till.Form_Unload(cancel);
    // After the statement, the global section reads IMPRESSION1, although the window opened on
    // type 2.
    EXPECT_EQ(glb().GlbSectionImpression, "IMPRESSION1");
}

TEST_F(ImpressionFactureTest, MainWindowOpenerShowsTheWindow)
{
    bool vu = false;
    // The script runs while the window is shown modally; Command2 closes it, so the instance is
    // cleared afterwards.
    registerModalScript<ImpressionFacture>([&vu](ImpressionFacture& f) {
        vu = f.windowTitle() == "Impression" && ImpressionFacture::ouverte() == &f;
        f.Command2_Click();
    });
    EXPECT_TRUE(Openers::show("ImpressionFacture"));
    EXPECT_TRUE(vu);
    EXPECT_EQ(ImpressionFacture::ouverte(), nullptr);
}

// A deposit larger than the invoice is refused with the total named and asked again; the
// slip then carries the deposit accepted.
TEST_F(ImpressionFactureTest, DepositAboveTheInvoiceTotalIsAskedAgain)
{
    ecritPrint({donnees(tete(), {{"10.12.2026", "Skis Location", "150.00", "1", "150.00", "7.70", "0"}})});
    w.Form_Load();
    // The shop's own account and beneficiary in the layout the window chose, so the slip is printed.
    const QString section = glb().GlbSectionImpression;
    // A valid account and beneficiary in the section in use let the slip print.
    IniFile::writeProfileStrings("facture.ini", {{section, "NumCompte", "01-12345-3"},
                                                 {section, "BvrLigne1", "Sport Alpin SA"},
                                                 {section, "BvrLigne2", "1936 Verbier"}});
    w.show();
    // Processing events after show lets the real mouse click below reach the button.
    QCoreApplication::processEvents();
    dlg().expectMsgBox(vbYes, "bulletin");
    dlg().expectMsgBox(vbYes, "Acompte");
    // "1'250.00" is read as 1250.00 despite its apostrophe separator; it exceeds the 150.00 total
    // and is refused.
    dlg().expectInput("1'250.00", "Montant de l'acompte ?");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("L'acompte de 1250.00 dépasse le total de la facture (150.00)"));
    // Just one centime above the total is refused too.
    dlg().expectInput("150.01", "Montant de l'acompte ?");
    dlg().expectMsgBox(vbOK, "(150.00)");
    dlg().expectInput("100", "Montant de l'acompte ?");
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(printed().documents().size(), 1);
    const PrintedPage& page = printed().last().pages.last();
    QStringList montants;
    for (const PrintedText& t : page.texts)
        if (t.font.name == "Courier New")
            montants << t.text;
    // The Courier New texts are the francs and centimes boxes, each printed twice, with digits
    // spaced: 100 gives "1 0 0 " and 00 gives "0 0 ".
    EXPECT_EQ(montants, QStringList({"1 0 0 ", "0 0 ", "1 0 0 ", "0 0 "}));
    // prompts records the message boxes and inputs in order, so entry 2 is the first amount prompt
    // and entry 4 the one asked after the first refusal.
    EXPECT_EQ(dlg().prompts().at(2).defaultText, "0.00");
    EXPECT_EQ(dlg().prompts().at(4).defaultText, "150.00") << "asked again with the total offered";
}

}  // namespace
