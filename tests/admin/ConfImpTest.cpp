#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Fixture.h"
#include "admin/ConfImp.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "shell/Openers.h"
#include "core/Textes.h"

namespace {

const QString kFrn = "c:\\userdat\\magasin\\zaririon\\impFrn.txt";
const QString kAll = "c:\\userdat\\magasin\\zaririon\\impAll.txt";

class ConfImpTest : public ShopFixture {
protected:
    QString config(const char* key) { return IniFile::readProfileString(glb().GlbCheminIni, "CONFIGURATION", key); }
    // Opens the window and runs `script` in it.
    void ouvre(const std::function<void(ConfImp&)>& script)
    {
        queueModalScript<ConfImp>([script](ConfImp& w) {
            script(w);
            if (!w.isUnloaded())
                w.Unload();
        });
        ASSERT_TRUE(Openers::show("ConfImp"));
    }
};

TEST_F(ConfImpTest, ProfileReadingKeepsANoBreakSpaceAfterACaption)
{
    writeFile("c:\\essai.ini", {"[IMPRESSION]", "LoueA = Loué à :\u00A0  ", "\tTel1=\t027 ", "[Autre]", "X=1"});
    EXPECT_EQ(IniFile::readProfileString("c:\\essai.ini", "impression", "louea"), QString("Loué à :\u00A0"));
    EXPECT_EQ(IniFile::readProfileString("c:\\essai.ini", "IMPRESSION", "Tel1"), "027");
    EXPECT_EQ(IniFile::readProfileString("c:\\essai.ini", " Autre ", "X"), "1");
}

TEST_F(ConfImpTest, ShowsAndSavesLabelsAndSettings)
{
    glb().GlbFichierImpression = kFrn;
    setSetting("CONFIGURATION", "ImpressionAuto", "Impression automatique activée");
    setSetting("CONFIGURATION", "FacteurPolice", "0.80");
    glb().GlbFichierImpression = kFrn;
    const QString loueA = IniFile::readProfileString(kFrn, "IMPRESSION", "LoueA");
    ASSERT_TRUE(loueA.endsWith(QChar(0xA0)));  // the shipped caption ends on a no-break space

    ouvre([&](ConfImp& w) {
        EXPECT_EQ(w.Text2->text(), loueA);
        EXPECT_TRUE(w.Check1->isChecked());
        EXPECT_EQ(w.Check1->text(), "Impression automatique activée");
        EXPECT_EQ(w.FacteurPolicetxt->text(), ".8");
        EXPECT_EQ(w.Command1->text(), TexteNumero(21));
        EXPECT_EQ(w.Label3->text(), "12.12.2026");
        w.Text1->setText("Contrat, location");
        w.TextDecline->setText("jamais sauvé");
        w.Check1->setChecked(false);
        w.FacteurPolicetxt->setText("1,5");
        w.NbrePage->setText("2");
        w.Command1_Click();
    });
    EXPECT_EQ(IniFile::readProfileString(kFrn, "IMPRESSION", "FichedeLoc"), "Contrat, location");
    EXPECT_EQ(LitCleIni(kFrn, "IMPRESSION", "FichedeLoc"), "Contrat");  // the print stops at the comma
    EXPECT_EQ(IniFile::readProfileString(kFrn, "IMPRESSION", "LoueA"), loueA);  // saved back unchanged
    EXPECT_NE(IniFile::readProfileString(kFrn, "IMPRESSION", "ImpDeclineToute"), "jamais sauvé");
    EXPECT_EQ(config("ImpressionAuto"), "Impression automatique désactivée");
    EXPECT_EQ(config("FacteurPolice"), "1.5");  // the comma is a decimal mark, as the point
    EXPECT_EQ(config("NbrePage"), "2");
    EXPECT_EQ(config("ImpressionPageA4"), "0");
}

// A factor of the settings that is no number is told when the window reads it, naming the
// file, the key and the 0 it shows instead.
TEST_F(ConfImpTest, AFactorThatIsNoNumberIsToldAtTheLoad)
{
    glb().GlbFichierImpression = kFrn;
    setSetting("CONFIGURATION", "FacteurPolice", "1.250,5");
    setSetting("CONFIGURATION", "ImpressionPageA4", "1,0");
    dlg().expectMsgBox(vbOK, WinPath::shown(glb().GlbCheminIni) + ", [CONFIGURATION] FacteurPolice : « 1.250,5 » "
                                                                    "n'est pas un nombre ; le programme prend 0 à la place.");
    ouvre([&](ConfImp& w) {
        EXPECT_EQ(w.FacteurPolicetxt->text(), "0");
        EXPECT_TRUE(w.ImpressionPageA4->isChecked());  // "1,0" is 1
    });
    EXPECT_EQ(dlg().msgBoxTexts().size(), 1);
}

TEST_F(ConfImpTest, LanguageButtonsAndKeys)
{
    glb().GlbFichierImpression = kFrn;
    IniFile::writeProfileString(kAll, "IMPRESSION", "FichedeLoc", "Mietvertrag");
    ouvre([&](ConfImp& w) {
        w.Text1->setText("tapé");
        w.NbrePage->setText("9");
        w.Allemand_Click();  // what was typed goes, silently
        EXPECT_EQ(w.Text1->text(), "Mietvertrag");
        EXPECT_NE(w.NbrePage->text(), "9");
        // Esc or F9 on a language button or on Quit does nothing.
        sendKey(w.BtnFrancais, Qt::Key_Escape);
        sendKey(w.Command2, Qt::Key_F9);
        EXPECT_FALSE(w.isUnloaded());
        w.Text1->setText("Vertrag");
        sendKey(w.Text1, Qt::Key_Escape);  // closes without saving
        EXPECT_TRUE(w.isUnloaded());
    });
    EXPECT_EQ(IniFile::readProfileString(kAll, "IMPRESSION", "FichedeLoc"), "Mietvertrag");
    EXPECT_EQ(glb().GlbFichierImpression, kAll);  // the choice stays for the next opening

    ouvre([&](ConfImp& w) {
        w.Text1->setText("Vertrag");
        sendKey(w.NbrePage, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_TRUE(w.isUnloaded());
    });
    EXPECT_EQ(IniFile::readProfileString(kAll, "IMPRESSION", "FichedeLoc"), "Vertrag");
}

}  // namespace

namespace {

// Automatic printing ticked in German stays ticked, and a file saved by the French program
// still reads as on in every language.
TEST_F(ConfImpTest, AutomaticPrintingStaysOnInEveryLanguage)
{
    setSetting("CONFIGURATION", "ImpressionAuto", "");  // reads the settings afresh
    glb().GlbFichierImpression = kFrn;
    glb().GlbDecalageLangue = 1000;
    ouvre([&](ConfImp& w) {
        EXPECT_FALSE(w.Check1->isChecked());
        // An empty setting still gives the box its caption, in the clerk's language.
        EXPECT_EQ(w.Check1->text(), "Automatischdruck aus");
        w.Check1->setChecked(true);
        EXPECT_EQ(w.Check1->text(), "Automatischdruck ein");
        w.Command1_Click();
    });
    EXPECT_EQ(config("ImpressionAuto"), "Automatischdruck ein");
    ouvre([&](ConfImp& w) { EXPECT_TRUE(w.Check1->isChecked()); });
    for (const char* enMarche : {"Impression automatique activée", "Automatischdruck ein", "Automatique print enabled"})
        for (int16_t decalage : {0, 1000, 2000}) {
            setSetting("CONFIGURATION", "ImpressionAuto", enMarche);
            glb().GlbDecalageLangue = decalage;
            ouvre([&](ConfImp& w) { EXPECT_TRUE(w.Check1->isChecked()) << enMarche << " " << decalage; });
        }
    EXPECT_FALSE(EstTexteNumero(10, "Automatischdruck aus"));
}

// A label file that cannot be written (its folder is gone): the message names it, nothing is
// saved anywhere, and the window stays open with what was typed.
TEST_F(ConfImpTest, AFailedSaveSaysSoAndKeepsTheWindowOpen)
{
    const QString perdu = "c:\\userdat\\disparu\\impFrn.txt";
    setSetting("CONFIGURATION", "NbrePage", "1");
    glb().GlbFichierImpression = perdu;
    // Its folder's name is taken by a file, so the folder cannot be made either.
    { QFile bouche(WinPath::toLocal("c:\\userdat\\disparu")); ASSERT_TRUE(bouche.open(QIODevice::WriteOnly)); }
    dlg().expectMsgBox(vbOK, QDir::toNativeSeparators(WinPath::toLocal(perdu)));
    dlg().expectMsgBox(vbOK, QDir::toNativeSeparators(WinPath::toLocal(perdu)));
    ouvre([&](ConfImp& w) {
        w.Text1->setText("Nouveau titre");
        w.NbrePage->setText("3");
        w.Command1_Click();
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_EQ(w.Text1->text(), "Nouveau titre");
        sendKey(w.NbrePage, Qt::Key_F9);
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_EQ(w.NbrePage->text(), "3");
    });
    EXPECT_EQ(config("NbrePage"), "1");  // the settings file was not written either
    EXPECT_FALSE(QFileInfo::exists(WinPath::toLocal(perdu)));
}

}  // namespace

namespace {

// The two printer fields offer the installed printers by the names people read; the typed
// setting stays as it was until one is chosen, and the choice is what is saved.
TEST_F(ConfImpTest, PrinterFieldsListTheInstalledPrinters)
{
    Printer::setInstalledQueuesForTest({{"Laser", "Velmora Laser"}, {"TM_T88", "Velmora Ticket"}, {"Atelier_58", ""}});
    ouvre([](ConfImp& w) {
        ASSERT_EQ(w.ImprimanteCaisseText->count(), 3);
        EXPECT_EQ(w.ImprimanteCaisseText->itemText(0), "Velmora Laser");
        EXPECT_EQ(w.ImprimanteCaisseText->itemText(1), "Velmora Ticket");
        EXPECT_EQ(w.ImprimanteCaisseText->itemText(2), "Atelier_58");
        EXPECT_EQ(w.ImprimanteLocText->count(), 3);
        EXPECT_EQ(w.ImprimanteCaisseText->currentText(), "Velmora Ticket,winspool,Ne01:");
        w.ImprimanteCaisseText->setCurrentIndex(2);
        w.Command1_Click();
    });
    EXPECT_EQ(config("ImprimanteCaisse"), "Atelier_58");
    EXPECT_EQ(config("ImprimanteLoc"), "Velmora Laser,winspool,Ne00:");
}

// The window says whose labels it edits, and edits the labels of the language the shop
// chose: the English file after the English menu item.
TEST_F(ConfImpTest, SaysAndEditsTheLanguageChosen)
{
    glb().GlbFichierImpression = "c:\\userdat\\magasin\\zaririon\\impang.txt";  // as the English item leaves it
    ouvre([&](ConfImp& w) {
        EXPECT_EQ(w.LabelLangue->text(), QString::fromUtf8("Libellés du contrat modifiés ici : Anglais (impang.txt)"));
        EXPECT_TRUE(w.Anglais->isChecked());
        EXPECT_EQ(w.Text1->text(), "Rental contract");
        w.Text1->setText("Hire contract");
        w.Command1_Click();
    });
    EXPECT_EQ(IniFile::readProfileString("c:\\userdat\\magasin\\zaririon\\impAng.txt", "IMPRESSION", "FichedeLoc"),
              "Hire contract");
    EXPECT_EQ(IniFile::readProfileString(kFrn, "IMPRESSION", "FichedeLoc"), QString::fromUtf8("Contrat de location"));

    ouvre([&](ConfImp& w) {
        w.Allemand_Click();
        EXPECT_TRUE(w.Allemand->isChecked());
        EXPECT_FALSE(w.Anglais->isChecked());
        EXPECT_TRUE(w.LabelLangue->text().contains("Allemand (impAll.txt)")) << w.LabelLangue->text().toStdString();
        EXPECT_EQ(w.Text1->text(), "Mietvertrag");
    });
}

}  // namespace
