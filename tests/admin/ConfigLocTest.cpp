#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "Fixture.h"
#include "MoteurEssai.h"
#include "core/ReglagesMagasin.h"
#include "data/MagasinServeur.h"
#include "admin/ConfigLoc.h"
#include "data/Recordset.h"
#include "platform/IniFile.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SysInfo.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "shell/Openers.h"
#include "core/Textes.h"

namespace {

class ConfigLocTest : public ShopFixture {
protected:
    QString config(const char* key) { return IniFile::readProfileString(glb().GlbCheminIni, "CONFIGURATION", key); }
    void ouvre(const std::function<void(ConfigLoc&)>& script)
    {
        queueModalScript<ConfigLoc>([script](ConfigLoc& w) {
            script(w);
            if (!w.isUnloaded())
                w.Unload();
        });
        ASSERT_TRUE(Openers::show("ConfigLoc"));
    }
    Recordset ligne() { return Recordset(*db(DbKind::Article), QStringLiteral("Configuration")); }
};

TEST_F(ConfigLocTest, OpensWithTheSettingsAndSavesThemBack)
{
    Globals& g = glb();
    g.GlbCoursDevise[1] = 0.65;
    g.GlbDevise[1] = "EUR";
    g.GlbCollKidPMfin = 20;
    g.GlbTextComment[4] = "Treffpunkt";
    ouvre([&](ConfigLoc& w) {
        EXPECT_EQ(w.CoursEuroText[1]->text(), ".65");
        EXPECT_EQ(w.TextnomDevise[1]->text(), "EUR");
        EXPECT_EQ(w.HeureFin[3]->currentIndex(), 20);
        EXPECT_EQ(w.HeureFin[3]->count(), 44);
        EXPECT_EQ(w.NomPlace->text(), config("NomPlace"));
        EXPECT_EQ(w.Libelles[0]->text(), TexteNumero(266));
        EXPECT_EQ(w.ComboEmploye->itemText(0), "(Aucun) \\0");
        EXPECT_TRUE(w.Label8->text().startsWith("Backup :"));
        EXPECT_FALSE(w.TextComment2[1]->isVisible() && !w.TextComment2[0]->isVisible());
        w.OptionLng_Click(1);
        EXPECT_EQ(w.TextComment2[1]->text(), "Treffpunkt");

        w.CoursEuroText[2]->setText("1,5");
        w.RezudazText->setText("");
        w.NomPlace->setText("Sports du Lac");
        w.ComboEmploye->setCurrentIndex(0);
        w.HeureDebut[0]->setCurrentIndex(4);  // adult times wait for the next start
        w.HeureDebut[2]->setCurrentIndex(8);
        sendKey(w.Text1, Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_TRUE(w.isUnloaded());
    });
    EXPECT_EQ(config("NomPlace"), "Sports du Lac");
    EXPECT_EQ(config("Vendeur"), "(Aucun) \\0");
    EXPECT_EQ(config("CatRezudaz"), "");
    EXPECT_EQ(g.GlbCatRezudaz, QChar(' '));
    EXPECT_DOUBLE_EQ(g.GlbCoursDevise[2], 1.5);  // the comma is a decimal mark, as the point
    EXPECT_EQ(g.GlbCollKidAMdeb, 8);
    EXPECT_NE(g.GlbCollAdAMdeb, 4);
    Recordset rs = ligne();
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.fieldDouble("Crs2"), 1.5);
    EXPECT_EQ(rs.fieldInt("CollAdAMdeb"), 4);
    EXPECT_EQ(rs.fieldInt("CollKidPMfin"), 20);
    EXPECT_EQ(rs.fieldText("TextComment5"), "Treffpunkt");
}

TEST_F(ConfigLocTest, EscapeKeepsTheTableButNotTheTypedRemark)
{
    const QString avant = ligne().fieldText("TextComment1");
    ouvre([&](ConfigLoc& w) {
        sendKey(w.Check1, Qt::Key_Escape);  // not one of the handled controls
        EXPECT_FALSE(w.isUnloaded());
        w.TextComment1[0]->setText("Rendez-vous au téléski");
        sendKey(w.NomPlace, Qt::Key_Escape);
        EXPECT_TRUE(w.isUnloaded());
    });
    EXPECT_EQ(glb().GlbTextComment[0], "Rendez-vous au téléski");
    EXPECT_EQ(ligne().fieldText("TextComment1"), avant);
}

}  // namespace

namespace {

TEST(ConfigLocHeures, TypedTimesAreReadAsTheShopMeansThem)
{
    const QList<QPair<QString, QString>> cas = {
        {"8:30", "08:30"}, {"08:30", "08:30"}, {" 8.30 ", "08:30"}, {"18h05", "18:05"}, {"0:00", "00:00"},
        {"24:00", ""},     {"8:60", ""},       {"830", ""},         {"huit", ""},      {"8:3", ""}};
    for (const auto& [tape, attendu] : cas)
        EXPECT_EQ(ConfigLoc::heureNormale(tape), attendu) << tape.toStdString();
}

TEST_F(ConfigLocTest, AnHourIsStoredWithTwoDigitsAndANonTimeIsRefused)
{
    ouvre([&](ConfigLoc& w) {
        w.MaskedEdit1->setText("8:30");
        w.MaskedEdit2->setText("midi");
        dlg().expectMsgBox(vbOK, "midi");
        w.Command1_Click();
        EXPECT_FALSE(w.isUnloaded());  // nothing written, the typed values stay
        EXPECT_EQ(w.MaskedEdit2->text(), "midi");
        w.MaskedEdit2->setText("");
        w.Command1_Click();
        EXPECT_TRUE(w.isUnloaded());
    });
    EXPECT_EQ(config("HeureChgS"), "08:30");
    EXPECT_EQ(config("HeureChgP"), "");
}

// A rate that is no number is refused before anything is written, named by its caption; one
// typed with the comma is written with the point, as the contract window reads it.
TEST_F(ConfigLocTest, ARateThatIsNoNumberIsRefusedAndNothingIsSaved)
{
    const QString avant = config("Assurance");
    const struct {
        QLineEdit* (*boite)(ConfigLoc&);
        int libelle;
        const char* texte;
    } cas[] = {{[](ConfigLoc& w) -> QLineEdit* { return w.MaskedEdit3; }, 274, "xx"},
               {[](ConfigLoc& w) -> QLineEdit* { return w.MaskedEdit4; }, 275, "-2"},
               {[](ConfigLoc& w) { return w.Text1; }, 277, "1.2.3"},
               {[](ConfigLoc& w) { return w.Text2; }, 278, "abc"}};
    for (const auto& c : cas) {
        ouvre([&](ConfigLoc& w) {
            w.NomPlace->setText("Sports du Lac");
            w.MaskedEdit3->setText("7,5");
            c.boite(w)->setText(c.texte);
            dlg().expectMsgBox(vbOK, QString::fromUtf8("« %1 » n'est pas un nombre valable pour « %2 »")
                                         .arg(c.texte, TexteNumero(c.libelle)));
            w.Command1_Click();
            EXPECT_FALSE(w.isUnloaded()) << c.texte;
            EXPECT_EQ(c.boite(w)->text(), c.texte);
        });
        EXPECT_EQ(config("Assurance"), avant) << c.texte;
        EXPECT_NE(config("NomPlace"), "Sports du Lac") << c.texte;
    }
    ouvre([&](ConfigLoc& w) {
        w.MaskedEdit3->setText(" 7,5 ");
        w.CoursEuroText[1]->setText("abc");
        dlg().expectMsgBox(vbOK, QString::fromUtf8("« abc » n'est pas un nombre valable"));
        w.Command1_Click();
        EXPECT_FALSE(w.isUnloaded());
        w.CoursEuroText[1]->setText(".65");
        w.Command1_Click();
        EXPECT_TRUE(w.isUnloaded());
    });
    EXPECT_EQ(config("Assurance"), "7.5");
}

// The settings file cannot be written: the window says which file, stays open, and the
// Configuration row keeps its old values too.
TEST_F(ConfigLocTest, AFailedSettingsWriteSavesNothingAndKeepsTheWindowOpen)
{
    const double avant = ligne().fieldDouble("Crs2");
    glb().GlbCheminIni = "c:\\userdat\\disparu\\Zariri.INI";
    // Its folder's name is taken by a file, so the folder cannot be made either.
    { QFile bouche(WinPath::toLocal("c:\\userdat\\disparu")); ASSERT_TRUE(bouche.open(QIODevice::WriteOnly)); }
    ouvre([&](ConfigLoc& w) {
        w.CoursEuroText[2]->setText("7.25");
        w.NomPlace->setText("Sports du Lac");  // a key of the settings file: it must be written
        dlg().expectMsgBox(vbOK, QDir::toNativeSeparators(WinPath::toLocal(glb().GlbCheminIni)));
        w.Command1_Click();
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_EQ(w.CoursEuroText[2]->text(), "7.25");
    });
    EXPECT_DOUBLE_EQ(ligne().fieldDouble("Crs2"), avant);
    EXPECT_NE(glb().GlbCoursDevise[2], 7.25);
}

// A shop whose machines share its settings through its server: the window's save of a shop key
// is stored there, compared with what the window loaded; its till number stays this machine's.
TEST_F(ConfigLocTest, OnTheShopsServerItsKeysAreComparedAndStoredThere)
{
    SKIP_UNLESS_SERVER("the shop's settings kept on its server");
    setSetting("BASEDONNEE", "Serveur", Database::server());
    ASSERT_TRUE(ReglagesMagasin::surServeur());
    const auto stockee = [](const QString& cle) {
        DataError pourquoi;
        QList<MagasinServeur::Cle> cles;
        auto store = MagasinServeur::ouvre(false, &pourquoi);
        if (!store || !MagasinServeur::cles(*store, &cles, &pourquoi))
            return QStringLiteral("?");
        for (const MagasinServeur::Cle& c : std::as_const(cles))
            if (c.fichier == "Zariri.INI" && c.cle.compare(cle, Qt::CaseInsensitive) == 0)
                return c.valeur;
        return QString();
    };
    ouvre([&](ConfigLoc& w) {
        w.NomPlace->setText("Sports du Lac");
        w.NumCaisse->setText("7");
        w.Command1_Click();
        EXPECT_TRUE(w.isUnloaded());
    });
    EXPECT_EQ(stockee("NomPlace"), "Sports du Lac");
    EXPECT_EQ(stockee("NumCaisse"), "");
    EXPECT_EQ(config("NomPlace"), "Sports du Lac");
    EXPECT_EQ(IniFile::readProfileString(glb().GlbCheminIni, "CAISSE", "NumCaisse"), "7");

    // Another machine renames the shop meanwhile: this window's change of the name is refused,
    // nothing of it written, and the copy now holds the other machine's name.
    const double avant = ligne().fieldDouble("Crs2");
    {
        DataError pourquoi;
        auto store = MagasinServeur::ouvre(false, &pourquoi);
        ASSERT_TRUE(store);
        Transaction tx(*store);
        QStringList conflits;
        ASSERT_TRUE(MagasinServeur::ecritCles(*store, {{"Zariri.INI", "CONFIGURATION", "NomPlace", "Sports du Lac", "Chez Paul"}},
                                              &conflits, &pourquoi));
        ASSERT_TRUE(tx.commit());
    }
    ouvre([&](ConfigLoc& w) {
        w.NomPlace->setText("Sports du Pic");
        w.CoursEuroText[2]->setText("7.25");
        dlg().expectMsgBox(vbNo, "modifié sur un autre poste");
        w.Command1_Click();
        EXPECT_FALSE(w.isUnloaded());
    });
    EXPECT_EQ(stockee("NomPlace"), "Chez Paul");
    EXPECT_EQ(config("NomPlace"), "Chez Paul");
    EXPECT_DOUBLE_EQ(ligne().fieldDouble("Crs2"), avant);
}

// On the shop's server a till number is a machine's own: one another machine of the shop has,
// or one that is no number, is refused with the window kept as typed and nothing saved; a free
// one is recorded there for this machine, its old one given back, in the window's save, so a
// save refused for another reason records nothing either.
TEST_F(ConfigLocTest, OnTheShopsServerATillNumberIsThisMachinesOwn)
{
    SKIP_UNLESS_SERVER("the machines' till numbers kept on the shop's server");
    setSetting("BASEDONNEE", "Serveur", Database::server());
    setSetting("CAISSE", "NumCaisse", "1");
    SysInfo::setNomPosteForTest("caisse-1");
    const std::shared_ptr<void> remise(nullptr, [](void*) { SysInfo::setNomPosteForTest(QString()); });
    {
        DataError pourquoi;
        auto store = MagasinServeur::ouvre(true, &pourquoi);
        ASSERT_TRUE(store) << pourquoi.text.toStdString();
        // This machine's number 1, as its start left it, and another machine's 3.
        bool prise = false;
        MagasinServeur::prendCaisse(*store, 1, "caisse-1", &prise, &pourquoi);
        ASSERT_EQ(MagasinServeur::prendCaisse(*store, 3, "caisse-3", &prise, &pourquoi), 3);
    }
    const auto postes = [] {
        DataError pourquoi;
        QList<MagasinServeur::Poste> l;
        QStringList out;
        if (auto store = MagasinServeur::ouvre(false, &pourquoi); store && MagasinServeur::postes(*store, &l, &pourquoi))
            for (const MagasinServeur::Poste& p : std::as_const(l))
                out << QStringLiteral("%1 %2").arg(p.caisse).arg(p.nom);
        return out.join(", ");
    };
    const QString avant = postes();
    ASSERT_TRUE(avant.startsWith("1 ") && avant.endsWith(", 3 caisse-3")) << avant.toStdString();
    const QString nomAvant = config("NomPlace");
    const struct {
        const char* tape;
        QString message;
    } refus[] = {{" 3 ", QString::fromUtf8("La caisse numéro 3 est déjà celle d'un autre poste du magasin (caisse-3)")},
                 {"x", QString::fromUtf8("Le numéro de caisse « x » n'en est pas un")},
                 {"0", QString::fromUtf8("Le numéro de caisse « 0 » n'en est pas un")}};
    for (const auto& c : refus) {
        ouvre([&](ConfigLoc& w) {
            w.NomPlace->setText("Sports du Lac");
            w.NumCaisse->setText(c.tape);
            dlg().expectMsgBox(vbOK, c.message);
            w.Command1_Click();
            EXPECT_FALSE(w.isUnloaded()) << c.tape;
            EXPECT_EQ(w.NumCaisse->text(), c.tape);
        });
        EXPECT_EQ(IniFile::readProfileString(glb().GlbCheminIni, "CAISSE", "NumCaisse"), "1") << c.tape;
        EXPECT_EQ(config("NomPlace"), nomAvant) << c.tape;
        EXPECT_EQ(postes(), avant) << c.tape;
    }

    // Another machine renames the shop while the window is open: the save refused for that
    // keeps the till number the shop knows as it was.
    ouvre([&](ConfigLoc& w) {
        {
            DataError pourquoi;
            auto store = MagasinServeur::ouvre(false, &pourquoi);
            ASSERT_TRUE(store);
            Transaction tx(*store);
            QStringList conflits;
            ASSERT_TRUE(MagasinServeur::ecritCles(*store, {{"Zariri.INI", "CONFIGURATION", "NomPlace", nomAvant, "Chez Paul"}},
                                                  &conflits, &pourquoi));
            ASSERT_TRUE(conflits.isEmpty());
            ASSERT_TRUE(tx.commit());
        }
        w.NomPlace->setText("Sports du Pic");
        w.NumCaisse->setText("5");
        dlg().expectMsgBox(vbNo, "modifié sur un autre poste");
        w.Command1_Click();
        EXPECT_FALSE(w.isUnloaded());
    });
    EXPECT_EQ(postes(), avant);
    EXPECT_EQ(IniFile::readProfileString(glb().GlbCheminIni, "CAISSE", "NumCaisse"), "1");

    ouvre([&](ConfigLoc& w) {
        w.NumCaisse->setText("4");
        w.Command1_Click();
        EXPECT_TRUE(w.isUnloaded());
    });
    EXPECT_EQ(IniFile::readProfileString(glb().GlbCheminIni, "CAISSE", "NumCaisse"), "4");
    EXPECT_EQ(postes(), "3 caisse-3, 4 caisse-1");
}

}  // namespace
