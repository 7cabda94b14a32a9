// Two workstations save the shared files a window edits (a pick list, the print-label file
// with the settings file, the shop settings' keys): each save merges only what its clerk
// changed into the file as it is now, so both changes stay; the same entry or key changed
// on both sides refuses the later save with its message, and nothing of it is written.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "AutrePoste.h"
#include "Fixture.h"
#include "admin/ConfImp.h"
#include "admin/ConfigLoc.h"
#include "core/Globals.h"
#include "parties/Liste.h"
#include "parties/ListeFichier.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "shell/Openers.h"

namespace {

const QString kLibelles = "c:\\userdat\\magasin\\zaririon\\impFrn.txt";

class FichiersPartagesDeuxPostes : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        glb().GlbFichierImpression = kLibelles;
    }
    static QString config(const char* cle) { return IniFile::readProfileString(glb().GlbCheminIni, "CONFIGURATION", cle); }
    static QString libelle(const char* cle) { return IniFile::readProfileString(kLibelles, "IMPRESSION", cle); }

    // One workstation's turn in window `fenetre`: it loads, makes its change (this
    // workstation's or the other's; on the entry or key both change when `conflit`), waits
    // for `entre` and saves; `refus`: its save is to be refused (No to reloading).
    void joue(const QString& fenetre, bool autre, bool conflit, const std::function<void()>& entre, bool refus)
    {
        // Waits for its turn, saves, and closes: a refused window stays open with its boxes;
        // `message`: a save said in a message (the pick list, which stays open).
        auto enregistre = [&](auto& w, bool message) {
            entre();
            if (refus)
                dlg().expectMsgBox(vbNo, QString::fromUtf8("modifié sur un autre poste"));
            else if (message)
                dlg().expectMsgBox(vbOK);
            w.Command1_Click();
            EXPECT_EQ(w.isUnloaded(), !refus && !message);
            if (!w.isUnloaded())
                w.Unload();
        };
        if (fenetre == "Liste") {
            glb().GlbTypeAppel = 2;
            queueModalScript<Liste>([&](Liste& w) {
                if (conflit) {
                    // The same country renamed on both.
                    w.List1->setCurrentRow(int(w.Elements().indexOf("Italie")));
                    int del = Qt::Key_Delete;
                    w.List1_KeyDown(del, 0);
                    w.AjouteTrie(autre ? "Italy" : "Italia");
                } else {
                    w.AjouteTrie(autre ? "Suisse" : "France");
                }
                enregistre(w, true);
            });
        } else if (fenetre == "ConfImp") {
            queueModalScript<ConfImp>([&](ConfImp& w) {
                if (autre) {
                    w.Text1->setText("Contrat B");  // the contract's title, in the label file
                    w.Text14->setText("7");         // the lines at the top, in the settings
                }
                if (!autre || conflit)
                    w.NbrePage->setText(autre ? "4" : "3");
                enregistre(w, false);
            });
        } else {
            queueModalScript<ConfigLoc>([&](ConfigLoc& w) {
                if (autre)
                    w.NumTVA->setText("CHE-123.456.789");
                if (!autre || conflit)
                    w.NomPlace->setText(autre ? "Ski Total" : "Sports du Lac");
                enregistre(w, false);
            });
        }
        ASSERT_TRUE(Openers::show(fenetre));
    }
};

// The other workstation's side: "<window>:<conflict>:<refused>".
TEST_F(FichiersPartagesDeuxPostes, AutrePoste)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    const QStringList d = AutrePoste::demande().split(u':');
    ASSERT_EQ(d.size(), 3);
    joue(d[0], true, d[1] == "1", [] { AutrePoste::aCharge(); }, d[2] == "1");
}

TEST_F(FichiersPartagesDeuxPostes, BothOrdersKeepBothChangesOrRefuseTheSecondOnTheSameEntry)
{
    // The shop's settings row as the window writes it (a fresh root's row holds no values
    // yet): the windows below then compare it unchanged.
    queueModalScript<ConfigLoc>([](ConfigLoc& w) { w.Command1_Click(); });
    ASSERT_TRUE(Openers::show("ConfigLoc"));
    for (const char* fenetre : {"Liste", "ConfImp", "ConfigLoc"})
        for (const bool conflit : {false, true})
            for (const bool autreDAbord : {true, false}) {
                SCOPED_TRACE(std::string(fenetre) + (conflit ? ", same entry" : ", other entries")
                             + (autreDAbord ? ", the other saves first" : ", this one saves first"));
                writeFile(ListeFichier::Chemin(2), {"Allemagne", "Italie"});
                setSetting("CONFIGURATION", "NbrePage", "1");
                setSetting("CONFIGURATION", "NbreLigneHaut", "5");
                setSetting("CONFIGURATION", "NomPlace", "Velmora");
                setSetting("CONFIGURATION", "NumTVA", "");
                ASSERT_TRUE(IniFile::writeProfileString(kLibelles, "IMPRESSION", "FichedeLoc", "Contrat"));
                glb().GlbFichierImpression = kLibelles;

                const bool refusIci = conflit && autreDAbord;
                const bool refusAutre = conflit && !autreDAbord;
                std::unique_ptr<AutrePoste::Processus> b;
                joue(fenetre, false, conflit, [&] {
                    b = std::make_unique<AutrePoste::Processus>(
                        "FichiersPartagesDeuxPostes.AutrePoste", root(),
                        QStringLiteral("%1:%2:%3").arg(fenetre).arg(conflit ? 1 : 0).arg(refusAutre ? 1 : 0));
                    ASSERT_TRUE(b->attendCharge()) << b->sortie().toStdString();
                    if (autreDAbord) {
                        ASSERT_TRUE(b->laisseEnregistrer()) << b->sortie().toStdString();
                    }
                }, refusIci);
                if (!autreDAbord) {
                    ASSERT_TRUE(b->laisseEnregistrer()) << b->sortie().toStdString();
                }

                // Who saved: both, or the first only.
                const bool ici = !refusIci, autre = !refusAutre;
                const QString f(QString::fromLatin1(fenetre));
                if (f == "Liste") {
                    QStringList attendu{"Allemagne"};
                    if (!conflit)
                        attendu << "France" << "Italie" << "Suisse";
                    else
                        attendu << (autreDAbord ? "Italy" : "Italia");
                    EXPECT_EQ(ListeFichier::LitElements(ListeFichier::Chemin(2)), attendu);
                } else if (f == "ConfImp") {
                    EXPECT_EQ(libelle("FichedeLoc"), autre ? "Contrat B" : "Contrat");
                    EXPECT_EQ(config("NbreLigneHaut"), autre ? "7" : "5");
                    EXPECT_EQ(config("NbrePage"), !conflit ? "3" : autreDAbord ? "4" : "3");
                } else {
                    EXPECT_EQ(config("NumTVA"), autre ? "CHE-123.456.789" : "");
                    EXPECT_EQ(config("NomPlace"), !conflit ? "Sports du Lac" : autreDAbord ? "Ski Total" : "Sports du Lac");
                }
                EXPECT_TRUE(ici || autre);
            }
}

}  // namespace
