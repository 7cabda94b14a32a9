#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QMenuBar>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "AutrePoste.h"
#include "MenuFixture.h"
#include "MoteurEssai.h"
#include "data/Database.h"
#include "admin/FormPassword.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Textes.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/MotDePasse.h"

namespace {

using MainWindowTest = MenuTest;

// ---------------------------------------------------------------- openers

constexpr int16_t kUntouched = 77;

struct OpenerCase {
    const char* control = nullptr;
    void (MENU1::*click)() = nullptr;
    const char* window = nullptr;
    int status = 0;  // numbered text written before the window opens
    std::optional<int16_t> typeLoc, rezudaz, modeOuverture, typeAppel, tarifAssurance, modeListeCredit;
    bool hourglass = false;
};

OpenerCase plain(const char* c, void (MENU1::*f)(), const char* w, int status = 0)
{
    OpenerCase o;
    o.control = c;
    o.click = f;
    o.window = w;
    o.status = status;
    return o;
}
OpenerCase list(const char* c, void (MENU1::*f)(), int16_t typeLoc, std::optional<int16_t> rezudaz, int16_t mode)
{
    OpenerCase o = plain(c, f, "zaririonSS");
    o.typeLoc = typeLoc;
    o.rezudaz = rezudaz;
    o.modeOuverture = mode;
    o.hourglass = true;
    return o;
}
OpenerCase appel(const char* c, void (MENU1::*f)(), const char* w, int16_t typeAppel)
{
    OpenerCase o = plain(c, f, w);
    o.typeAppel = typeAppel;
    return o;
}
OpenerCase stat(const char* c, void (MENU1::*f)(), int16_t n)
{
    OpenerCase o = plain(c, f, "statistiques");
    o.modeOuverture = n;
    return o;
}

TEST_F(MainWindowTest, OpenersSetTheirVariablesAndShowTheirWindow)
{
    std::vector<OpenerCase> cases = {
        list("Command3d1", &MENU1::Command3D1_Click, 1, 0, 40),
        list("MnuZaririonSaison", &MENU1::MnuZaririonSaison_Click, 1, 0, 40),
        list("Command3d2", &MENU1::Command3D2_Click, 0, 0, 40),
        list("MnuLocJounr", &MENU1::MnuLocJounr_Click, 0, 0, 40),
        list("Command3d8", &MENU1::Command3D8_Click, 1, -1, 40),
        list("Command3d9", &MENU1::Command3D9_Click, 0, -1, 40),
        list("Command3d11", &MENU1::Command3D11_Click, 1, std::nullopt, 50),
        list("Command3d12", &MENU1::Command3D12_Click, 0, std::nullopt, 50),
        plain("Client", &MENU1::Client_Click, "ClientSS", 617),
        plain("Command3d5", &MENU1::Command3D5_Click, "ClientSS", 617),
        plain("Hotel", &MENU1::Hotel_Click, "HotelSS", 620),
        plain("Command3d6", &MENU1::Command3D6_Click, "HotelSS", 620),
        plain("MnuEmploye", &MENU1::MnuEmploye_Click, "EmployeSS", 625),
        appel("MnuPays", &MENU1::MnuPays_Click, "Liste", 2),
        appel("MnuMarques", &MENU1::MnuMarques_Click, "Liste", 3),
        appel("MnuType", &MENU1::MnuType_Click, "Liste", 4),
        appel("MnuPrenom", &MENU1::MnuPrenom_Click, "Liste", 5),
        appel("ProvClient", &MENU1::ProvClient_Click, "Liste", 6),
        appel("MnuActivite", &MENU1::MnuActivite_Click, "Liste", 7),
        appel("MnuTypeRayon", &MENU1::MnuTypeRayon_Click, "Rayons", 1),
        appel("MnuTypePaiement", &MENU1::MnuTypePaiement_Click, "Rayons", 2),
        plain("FondDeCaisse", &MENU1::FondDeCaisse_Click, "FondCaisseSS"),
        plain("MnuImprimeFacture", &MENU1::MnuImprimeFacture_Click, "ImpressionFacture"),
        plain("Command5", &MENU1::Command5_Click, "ArticleDisponible"),
        plain("BtnMiseEnLoc", &MENU1::BtnMiseEnLoc_Click, "MiseEnzaririon"),
        plain("Command3d13", &MENU1::Command3D13_Click, "Occasion"),
        plain("MNUVENTEOCCA", &MENU1::MNUVENTEOCCA_Click, "Occasion"),
        plain("Command3d15", &MENU1::Command3D15_Click, "VenteMatos"),
        plain("Changmodelloc", &MENU1::Changmodelloc_Click, "ModeleChange"),
        plain("MnMatLocStock", &MENU1::MnMatLocStock_Click, "FormInvArtLoc"),
        plain("Command7", &MENU1::Command7_Click, "FicheCoursSS"),
        plain("MnuBaseDonneeArchivage", &MENU1::MnuBaseDonneeArchivage_Click, "SelectArchive"),
        plain("MnuConfigLoc", &MENU1::MnuConfigLoc_Click, "ConfigLoc"),
        plain("mnuConfImp", &MENU1::mnuConfImp_Click, "ConfImp"),
        stat("MNUCACLIENT", &MENU1::MNUCACLIENT_Click, 2),
        stat("MNUCAHOTEL", &MENU1::MNUCAHOTEL_Click, 3),
        stat("CANationalite", &MENU1::CANationalite_Click, 4),
        stat("CaPaiement", &MENU1::CaPaiement_Click, 5),
        stat("MNUSKITAILLE", &MENU1::MNUSKITAILLE_Click, 6),
        stat("MNUCASNOTAILLE", &MENU1::MNUCASNOTAILLE_Click, 7),
        stat("MNUNBRESAISON", &MENU1::MNUNBRESAISON_Click, 8),
        stat("MNUNBREJOURN", &MENU1::MNUNBREJOURN_Click, 9),
        stat("MnuNbreFicheSaisEnCrs", &MENU1::MnuNbreFicheSaisEnCrs_Click, 10),
        stat("MnuNbreFicheJourEnCrs", &MENU1::MnuNbreFicheJourEnCrs_Click, 11),
        stat("CATOTALJOURNALIERE", &MENU1::CATOTALJOURNALIERE_Click, 20),
        stat("CATOTALZARIRIONSAISON", &MENU1::CATOTALZARIRIONSAISON_Click, 21),
        stat("CaisseJour", &MENU1::CaisseJour_Click, 22),
        stat("MnuAssurance", &MENU1::MnuAssurance_Click, 23),
        stat("MnuTaillePourcentage", &MENU1::MnuTaillePourcentage_Click, 25),
    };
    auto withStatus = [](OpenerCase o, int status) { o.status = status; return o; };
    // The menu item keeps the kind of the last opening; the button chooses the rental tariffs.
    OpenerCase tarif = withStatus(plain("Tarif", &MENU1::Tarif_Click, "TarifSS"), 621);
    OpenerCase tarifButton = tarif;
    tarifButton.control = "Command3d7";
    tarifButton.click = &MENU1::Command3D7_Click;
    tarifButton.tarifAssurance = 0;
    OpenerCase assurance = withStatus(plain("Command2", &MENU1::Command2_Click, "TarifSS"), 618);
    assurance.tarifAssurance = 1;
    OpenerCase caisse = appel("boutonCaisse", &MENU1::BoutonCaisse_Click, "Caisse", 0);
    OpenerCase caisseMenu = appel("MnuCaisse", &MENU1::MnuCaisse_Click, "Caisse", 0);
    OpenerCase article = withStatus(plain("Article", &MENU1::Article_Click, "ArticleSS"), 615);
    article.modeOuverture = 10;
    OpenerCase articleButton = withStatus(plain("Command3d3", &MENU1::Command3D3_Click, "ArticleSS"), 619);
    articleButton.modeOuverture = 10;
    OpenerCase archived = withStatus(plain("Command3d16", &MENU1::Command3D16_Click, "ArticleSS"), 619);
    archived.modeOuverture = 20;
    cases.insert(cases.end(), {tarif, tarifButton, assurance, caisse, caisseMenu, article, articleButton, archived});
    for (auto [c, f, m] : {std::tuple{"MnuCredit", &MENU1::MnuCredit_Click, 1}, std::tuple{"MnuListSaison", &MENU1::MnuListSaison_Click, 2},
                           std::tuple{"MnuListLocJour", &MENU1::MnuListLocJour_Click, 3}}) {
        OpenerCase o = plain(c, f, "LstCredit");
        o.modeListeCredit = int16_t(m);
        cases.push_back(o);
    }
    for (auto [c, f, t] : {std::tuple{"MailingClientVIP", &MENU1::MailingClientVIP_Click, -1},
                           std::tuple{"MailingCAJournalier", &MENU1::MailingCAJournalier_Click, 0},
                           std::tuple{"MnuMailintCACaisse", &MENU1::MnuMailintCACaisse_Click, 3}}) {
        OpenerCase o = plain(c, f, "MailingCA");
        o.typeLoc = int16_t(t);
        cases.push_back(o);
    }

    standInsForAll();
    // The rental list is built; a stand-in shows what its openers set.
    Openers::setWindowForTest("zaririonSS", [] { return std::make_unique<StandIn>("zaririonSS"); });
    for (const char* built : {"CategorieSS", "TarifSS", "HotelSS", "EmployeSS", "ClientSS", "Liste", "ArticleSS", "ArticleDisponible", "Caisse", "FicheCoursSS", "statistiques", "MailingCA", "Rayons", "FondCaisseSS", "ImpressionFacture", "ModeleChange", "MiseEnzaririon", "FormInvArtLoc", "SelectArchive", "ConfigLoc", "ConfImp", "VenteMatos", "Occasion", "LstCredit"})
        Openers::setWindowForTest(built, [built] { return std::make_unique<StandIn>(built); });
    MENU1& w = started();
    const QList<Openers::Route> routes = Openers::routes();
    for (const OpenerCase& c : cases) {
        SCOPED_TRACE(c.control);
        Globals& g = glb();
        g.GlbTypeLoc = g.GlbRezudaz = g.GlbModeOuverture = g.GlbTypeAppel = kUntouched;
        g.GlbTarifAssurance = g.GlbModeListeCredit = kUntouched;
        g.GlbClePret = kUntouched;
        g.GlbSqlArticle = Query("select * from Article where Marque = ?", {"Atomic"});
        w.Panel3D2->setText("avant");
        StandIn::openings().clear();

        (w.*c.click)();

        ASSERT_EQ(StandIn::openings().size(), 1);
        const StandIn::Opening& o = StandIn::openings().first();
        EXPECT_EQ(o.target, c.window);
        // The table that enables the control names the same window.
        EXPECT_TRUE(std::any_of(routes.begin(), routes.end(), [&](const Openers::Route& r) {
            return r.control == c.control && r.window == c.window;
        }));
        EXPECT_NE(w.control(c.control), nullptr);
        EXPECT_EQ(o.status, c.status ? TexteNumero(c.status) : QString("avant"));
        EXPECT_EQ(o.mousePointer, c.hourglass ? 11 : 0);
        EXPECT_EQ(w.MousePointer(), 0);
        EXPECT_EQ(o.seen.GlbTypeLoc, c.typeLoc.value_or(kUntouched));
        EXPECT_EQ(o.seen.GlbRezudaz, c.rezudaz.value_or(kUntouched));
        EXPECT_EQ(o.seen.GlbModeOuverture, c.modeOuverture.value_or(kUntouched));
        EXPECT_EQ(o.seen.GlbTypeAppel, c.typeAppel.value_or(kUntouched));
        EXPECT_EQ(o.seen.GlbTarifAssurance, c.tarifAssurance.value_or(kUntouched));
        EXPECT_EQ(o.seen.GlbModeListeCredit, c.modeListeCredit.value_or(kUntouched));
        EXPECT_EQ(o.seen.GlbClePret, c.window == QString("Caisse") ? 0 : kUntouched);
        // The two openers of the live article list empty its query; the archived list keeps it.
        const bool emptied = c.window == QString("ArticleSS") && c.modeOuverture == int16_t(10);
        EXPECT_EQ(o.seen.GlbSqlArticle.isEmpty(), emptied);
    }
}

TEST_F(MainWindowTest, OpenersWithSomethingAfterOrBesides)
{
    standInsForAll();
    for (const char* built : {"CategorieSS", "TarifSS", "HotelSS", "EmployeSS", "ClientSS", "Liste", "ArticleSS", "ArticleDisponible", "FicheMontage", "ListePrereservation"})
        Openers::setWindowForTest(built, [built] { return std::make_unique<StandIn>(built); });
    for (const char* built : {"MNUARCHIVAGE", "Command3d10"})
        Openers::setCommandForTest(built, [this, built](MENU1&) { commandsRun << built; });
    MENU1& w = started();

    // The category list writes its status text once the list has closed.
    w.Panel3D2->setText("avant");
    w.Categorie_Click();
    EXPECT_EQ(StandIn::openings().last().target, "CategorieSS");
    EXPECT_EQ(StandIn::openings().last().status, "avant");
    EXPECT_EQ(w.Panel3D2->text(), TexteNumero(616));

    // The release-value calculator runs with GlbCalculValeurZ 1 and leaves it 0.
    w.Command6_Click();
    EXPECT_EQ(StandIn::openings().last().target, "FicheMontage");
    EXPECT_EQ(StandIn::openings().last().seen.GlbCalculValeurZ, 1);
    EXPECT_EQ(glb().GlbCalculValeurZ, 0);

    w.Command4_Click();
    EXPECT_EQ(StandIn::openings().last().target, "ListePrereservation");
    EXPECT_EQ(glb().GlbSqlPrereservation.sql(),
              "Select cle, DateDu, DateAu, nom, article1,Description from resarticle ORDER BY article1");

    // The opening variables stay after the window closed.
    // Ctrl+T opens the tariffs of the kind last opened and names it; the button the rental ones.
    w.Command2_Click();
    EXPECT_EQ(glb().GlbTarifAssurance, 1);
    w.Tarif_Click();
    EXPECT_EQ(StandIn::openings().last().seen.GlbTarifAssurance, 1);
    EXPECT_EQ(StandIn::openings().last().status, TexteNumero(618));
    w.Command3D7_Click();
    EXPECT_EQ(glb().GlbTarifAssurance, 0);
    w.Tarif_Click();
    EXPECT_EQ(StandIn::openings().last().seen.GlbTarifAssurance, 0);
    EXPECT_EQ(StandIn::openings().last().status, TexteNumero(621));

    // A command of another subsystem runs through its control.
    w.MNUARCHIVAGE->trigger();
    w.Command3d10->click();
    EXPECT_EQ(commandsRun, QStringList({"MNUARCHIVAGE", "Command3d10"}));
}

TEST_F(MainWindowTest, WaitingTargetsStayDisabled)
{
    MENU1& w = started();
    for (const Openers::Route& r : Openers::routes()) {
        QObject* c = w.control(r.control);
        ASSERT_NE(c, nullptr) << r.control.toStdString();
        if (r.available)
            continue;
        const bool enabled = qobject_cast<QAction*>(c) ? static_cast<QAction*>(c)->isEnabled()
                                                       : static_cast<QWidget*>(c)->isEnabled();
        EXPECT_FALSE(enabled) << r.control.toStdString();
    }
    for (QAction* a : {w.MotPasse, w.MnuAide, w.quittermnu, w.MnuCalc, w.Francaismnu, w.Allemandmnu, w.AnglaisMnu})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(w.Command3d14->isEnabled());

    // A handler reached anyway opens nothing.
    Openers::setWindowForTest("Occasion", {});
    w.Command3D13_Click();
    for (const Openers::Route& r : Openers::routes())
        if (!r.available && r.window.isEmpty()) {
            w.Commande_Click(r.control);
            break;
        }
    EXPECT_TRUE(modalOpenings().isEmpty());
    EXPECT_EQ(w.MousePointer(), 0);
}

// ---------------------------------------------------------------- archive statistic

TEST_F(MainWindowTest, TurnoverByCategoryReadsTheArchiveOfTheSeason)
{
    standInsForAll();
    Openers::setWindowForTest("statistiques", [] { return std::make_unique<StandIn>("statistiques"); });
    MENU1& w = started();
    glb().GlbBaseArchive = "c:\\Velmora\\Archives\\Archive2023.mdb";
    Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));  // the season that began in 2024
    QDir().mkpath(local("c:\\Velmora\\Archives"));
    // The season's archive stands where the shop keeps its databases: a file, or on the server.
    if (MoteurEssai::serveur()) {
        ASSERT_TRUE(Database::create("c:\\Velmora\\Archives\\2024.mdb"));
    } else {
        QFile f(local("c:\\Velmora\\Archives") + "/2024.mdb");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
    }

    w.MNUCACAT_Click();
    EXPECT_EQ(glb().GlbBaseArchive, "c:\\Velmora\\Archives\\2024.mdb");
    EXPECT_EQ(w.Data1.DatabaseName, glb().GlbBaseArchive);
    EXPECT_EQ(StandIn::openings().last().target, "statistiques");
    EXPECT_EQ(StandIn::openings().last().seen.GlbModeOuverture, 1);

    // In June the next season begins; its archive does not exist yet: the one in use stays.
    Clock::setFixed(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    dlg().expectMsgBox(vbOK, "2025.mdb");
    w.MNUCACAT_Click();
    EXPECT_EQ(glb().GlbBaseArchive, "c:\\Velmora\\Archives\\2024.mdb");
    EXPECT_EQ(StandIn::openings().size(), 2);
}

// The status bar lies on the window's bottom edge at any size, not a band above it.
TEST_F(MainWindowTest, StatusBarSitsOnTheBottomEdge)
{
    MENU1& w = started();
    w.show();
    for (const QSize& taille : {QSize(1024, 700), QSize(1600, 1000)}) {
        w.resize(taille);
        QCoreApplication::processEvents();
        const int ecart = w.FrameStatus->parentWidget()->height() - 1 - w.FrameStatus->geometry().bottom();
        EXPECT_GE(ecart, 0) << taille.width();
        EXPECT_LE(ecart, 6) << taille.width();
    }
}

// ---------------------------------------------------------------- manager lock

class LockTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // This shop's own passwords for the test, stored as the program stores them.
        // Older values of this shop's own, so a right answer writes them again as today's.
        setMain(MotDePasse::Section, MotDePasse::CleGerant, MotDePasse::hache("SAPIN", {}, 500));
        setMain(MotDePasse::Section, MotDePasse::CleResultat, MotDePasse::hache("MELEZE SAPIN", {}, 500));
        standInsForAll();
        started();
    }
    void type(const QString& answer)
    {
        queueModalScript<FormPassword>([answer](FormPassword& f) {
            f.Text1->setText(answer);
            f.Command1_Click();
        });
        window().MotPasse_Click();
    }
    QStringList enabledLocked()
    {
        QStringList out;
        for (QAction* a : window().itemsVerrouilles())
            if (window().isItemEnabled(a))
                out << a->objectName();
        return out;
    }
};

TEST_F(LockTest, FirstPasswordOpensNineteenItems)
{
    MENU1& w = window();
    type("sapin");
    EXPECT_TRUE(w.MotPasse->isChecked());
    EXPECT_EQ(enabledLocked().size(), 19);
    EXPECT_FALSE(w.MnuResultarperiode->isEnabled());
    EXPECT_TRUE(w.TextReponse->text().isEmpty());
    EXPECT_TRUE(dlg().prompts().isEmpty());

    // A second click offers the other level's password and the lock button, which locks
    // all twenty at once.
    bool verrouillable = false;
    queueModalScript<FormPassword>([&](FormPassword& f) {
        verrouillable = f.Command2->isVisibleTo(&f);
        QTest::mouseClick(f.Command2, Qt::LeftButton);
    });
    w.MotPasse_Click();
    EXPECT_TRUE(verrouillable);
    EXPECT_FALSE(w.MotPasse->isChecked());
    EXPECT_TRUE(enabledLocked().isEmpty());
    EXPECT_TRUE(dlg().prompts().isEmpty());
}

// Either password opens its own level, in either order, without undoing the other; once
// both are open a click locks everything without the window.
TEST_F(LockTest, EachPasswordOpensItsOwnLevelInEitherOrder)
{
    MENU1& w = window();
    for (const auto& [premier, second] : {std::pair{"Meleze Sapin", "SAPIN"}, std::pair{"sapin", "meleze sapin"}}) {
        SCOPED_TRACE(premier);
        type(premier);
        EXPECT_EQ(enabledLocked().size(), QString(premier).size() == 5 ? 19 : 1);
        type(second);
        EXPECT_EQ(enabledLocked().size(), 20);
        EXPECT_TRUE(w.MotPasse->isChecked());
        const int openings = modalOpenings().size();
        w.MotPasse_Click();
        EXPECT_TRUE(enabledLocked().isEmpty());
        EXPECT_FALSE(w.MotPasse->isChecked());
        EXPECT_EQ(modalOpenings().size(), openings);
    }
    EXPECT_TRUE(dlg().prompts().isEmpty());
}

// The window speaks the program's language: its title and its prompt.
TEST_F(LockTest, PasswordWindowIsWordedInTheProgramsLanguage)
{
    FormPassword f;
    EXPECT_EQ(f.windowTitle(), "Mot de passe");
    EXPECT_EQ(f.Label1->text(), QString::fromUtf8("Tapez le mot de passe du gérant ou celui du résultat de la période :"));
    EXPECT_FALSE(f.Command2->isVisibleTo(&f)) << "nothing to lock while every level is locked";
}

TEST_F(LockTest, WrongAnswersAndNoAnswer)
{
    MENU1& w = window();
    for (const char* wrong : {" sapin", "sapins", "", "MELEZE"}) {
        SCOPED_TRACE(wrong);
        dlg().expectMsgBox(vbOK, "Mot de passe incorrect");
        type(wrong);
        EXPECT_TRUE(enabledLocked().isEmpty());
        EXPECT_FALSE(w.MotPasse->isChecked());
        EXPECT_TRUE(w.TextReponse->text().isEmpty());
    }
    const auto& p = dlg().prompts().last();
    EXPECT_EQ(p.title, "Mot de passe");
    EXPECT_EQ(p.flags, vbExclamation);

    // Closing the password window without Ok is no attempt: no message, nothing changes,
    // also after an earlier answer opened the period result.
    type("meleze sapin");
    queueModalScript<FormPassword>([](FormPassword& f) {
        f.Text1->setText("sapin");
        f.Unload();
    });
    const int messages = dlg().prompts().size();
    w.MotPasse_Click();
    EXPECT_EQ(dlg().prompts().size(), messages);
    EXPECT_EQ(enabledLocked(), QStringList({"MnuResultarperiode"}));
}

// The older form, SHA-256 of a salt and the password, as shops' settings files still hold it.
QString ancienneForme(const QString& sel, const QString& motPasse)
{
    return sel + "$" + QString::fromLatin1(QCryptographicHash::hash((sel + motPasse).toUtf8(), QCryptographicHash::Sha256).toHex());
}

TEST_F(LockTest, PasswordsAreStoredAsSlowSaltedHashes)
{
    const QString a = MotDePasse::hache("SAPIN", {}, 1000);
    const QString b = MotDePasse::hache("SAPIN", {}, 1000);
    EXPECT_NE(a, b);  // a fresh salt each time
    EXPECT_TRUE(a.startsWith("pbkdf2-sha256$1000$"));
    EXPECT_TRUE(MotDePasse::correspond("SAPIN", a));
    EXPECT_TRUE(MotDePasse::correspond("SAPIN", b));
    EXPECT_FALSE(MotDePasse::correspond("sapin", a));
    EXPECT_TRUE(MotDePasse::aRefaire(MotDePasse::hache("SAPIN", {}, MotDePasse::tours() - 1)));  // fewer rounds than today's
    EXPECT_FALSE(MotDePasse::aRefaire(MotDePasse::hache("SAPIN")));
    // A known PBKDF2-HMAC-SHA256 value, so the stored form stays readable by any library.
    EXPECT_EQ(MotDePasse::hache("SAPIN", "0123456789abcdef", 100000),
              "pbkdf2-sha256$100000$0123456789abcdef$c364880aa8686159b6e0176da37d08eed0b36343acb528c92e18f5ae1e978890");

    // The older form still opens, and the shipped one wrapped with a salt of its own too.
    const QString ancien = ancienneForme("51a822856217d47f", "SAPIN");
    EXPECT_TRUE(MotDePasse::correspond("SAPIN", ancien));
    EXPECT_TRUE(MotDePasse::aRefaire(ancien));
    const QString enveloppe = MotDePasse::enveloppe(ancien, 1000);
    EXPECT_TRUE(enveloppe.startsWith("pbkdf2-sha256+sha256$1000$"));
    EXPECT_TRUE(enveloppe.endsWith("$51a822856217d47f"));
    EXPECT_NE(enveloppe, MotDePasse::enveloppe(ancien, 1000));
    EXPECT_TRUE(MotDePasse::correspond("SAPIN", enveloppe));
    EXPECT_FALSE(MotDePasse::correspond("SAPINS", enveloppe));
    EXPECT_EQ(MotDePasse::enveloppe(a), a);  // only the older form is wrapped

    for (const QString& bad : {QString(), QString("SAPIN"), QString("$"), QString("abc$"), a.left(a.size() - 1),
                               QString("pbkdf2-sha256$0$ab$cd"), QString("pbkdf2-sha256$x$ab$cd"),
                               QString("pbkdf2-sha256$99999999$ab$cd"), QString("md5$1000$ab$cd"),
                               enveloppe.left(enveloppe.lastIndexOf('$'))})
        EXPECT_FALSE(MotDePasse::correspond("SAPIN", bad)) << bad.toStdString();
}

TEST_F(LockTest, OlderFormOpensAndIsWrittenAgainAsToday)
{
    setMain(MotDePasse::Section, MotDePasse::CleGerant, ancienneForme("abc", "SAPIN"));
    type("sapin");
    EXPECT_TRUE(window().MotPasse->isChecked());
    const QString neuf = MotDePasse::lit(MotDePasse::CleGerant);
    EXPECT_TRUE(neuf.startsWith("pbkdf2-sha256$" + QString::number(MotDePasse::tours()) + "$"));
    EXPECT_FALSE(MotDePasse::aRefaire(neuf));
    EXPECT_TRUE(MotDePasse::correspond("SAPIN", neuf));
}

// Each wrong answer in a row waits twice as long as the one before (up to half a minute);
// a right answer starts the count again. The clock stands still in tests, so the wait shows
// as time moved on.
TEST_F(LockTest, WrongAnswersWaitLongerEachTime)
{
    QList<qint64> attentes;
    for (int i = 0; i < 7; ++i) {
        const QDateTime avant = Now();
        dlg().expectMsgBox(vbOK, "Mot de passe incorrect");
        type("epicea");
        attentes << avant.msecsTo(Now());
    }
    EXPECT_EQ(attentes, QList<qint64>({1000, 2000, 4000, 8000, 16000, 30000, 30000}));
    type("meleze sapin");
    QDateTime avant = Now();
    dlg().expectMsgBox(vbOK, "Mot de passe incorrect");
    type("epicea");
    EXPECT_EQ(avant.msecsTo(Now()), 1000);

    // Quitting and starting again does not shorten the wait.
    dlg().expectMsgBox(vbOK, "Mot de passe incorrect");
    type("epicea");
    m_window.reset();
    started();
    avant = Now();
    dlg().expectMsgBox(vbOK, "Mot de passe incorrect");
    type("epicea");
    EXPECT_EQ(avant.msecsTo(Now()), 4000);
}

// A count of wrong answers that cannot be kept (the disk full) is said with the wrong
// answer, naming the settings file; the file stays as it was. A right answer whose count
// cannot be put back to zero opens all the same, and says it.
TEST_F(LockTest, ACountThatCannotBeKeptIsSaid)
{
    const QString ini = WinPath::toLocal(glb().GlbCheminIni);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray avant = f.readAll();
    f.close();
    FileWrite::failForTest(ENOSPC);
    dlg().expectMsgBox(vbOK, "Mot de passe incorrect");
    type("epicea");
    const QString dit = dlg().prompts().last().prompt;
    EXPECT_TRUE(dit.contains(TexteNumero(3632).arg(QDir::toNativeSeparators(ini), TexteNumero(3620))))
        << dit.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    f.close();
    FileWrite::failForTest(0);

    dlg().expectMsgBox(vbOK, "Mot de passe incorrect");
    type("epicea");
    EXPECT_EQ(MotDePasse::echecs(), 1);
    FileWrite::failForTest(ENOSPC);
    dlg().expectMsgBox(vbOK, TexteNumero(3632).arg(QDir::toNativeSeparators(ini), TexteNumero(3620)));
    type("sapin");
    FileWrite::failForTest(0);
    EXPECT_TRUE(window().MotPasse->isChecked());
}

// The other workstation's side: wrong answers given as soon as the parent lets it.
TEST_F(LockTest, AutrePosteSeTrompe)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    MotDePasse::toursPourEssais(1000);  // the test's passwords are of few rounds
    AutrePoste::aCharge();
    for (int i = 0; i < 60; ++i) {
        dlg().expectMsgBox(vbOK, "Mot de passe incorrect");
        type("epicea");
    }
}

// Wrong answers given on two workstations at the same moment all count: the count in the
// shop's settings grows from what it holds at each answer, never from what was read before.
TEST_F(LockTest, WrongAnswersFromTwoWorkstationsAllCount)
{
    AutrePoste::Processus b("LockTest.AutrePosteSeTrompe", root(), {});
    ASSERT_TRUE(b.attendCharge()) << b.sortie().toStdString();
    b.laisse();
    for (int i = 0; i < 60; ++i) {
        dlg().expectMsgBox(vbOK, "Mot de passe incorrect");
        type("epicea");
    }
    ASSERT_TRUE(b.attendFin()) << b.sortie().toStdString();
    EXPECT_EQ(MotDePasse::echecs(), 120);
    // A right answer starts the count again.
    type("sapin");
    EXPECT_EQ(MotDePasse::echecs(), 0);
}

// A stored round count the program never writes (far more would freeze each check, far
// fewer would make guessing quick) opens with no answer, and the manager is told the setting
// is damaged; today's strength is 600,000 rounds, and 200,000 still opens.
TEST_F(LockTest, RoundCountsOutsideTheProgramsAreADamagedSetting)
{
    const int t = MotDePasse::tours();
    for (int tours : {t / 4, t, 4 * t})
        EXPECT_TRUE(MotDePasse::correspond("SAPIN", MotDePasse::hache("SAPIN", {}, tours))) << tours;
    for (int tours : {1, t / 4 - 1, 4 * t + 1}) {
        const QString v = MotDePasse::hache("SAPIN", {}, tours);
        EXPECT_FALSE(MotDePasse::correspond("SAPIN", v)) << tours;
        EXPECT_TRUE(MotDePasse::endommage(v)) << tours;
    }
    EXPECT_FALSE(MotDePasse::endommage(QString()));  // no value is not a damaged one
    EXPECT_EQ(MotDePasse::Tours, 600000);
    MotDePasse::toursPourEssais(0);
    EXPECT_TRUE(MotDePasse::correspond("SAPIN", MotDePasse::hache("SAPIN", "0123456789abcdef", 200000)));
    MotDePasse::toursPourEssais(t);

    setMain(MotDePasse::Section, MotDePasse::CleGerant, MotDePasse::hache("SAPIN", {}, 100 * t));
    dlg().expectMsgBox(vbOK, "MotPasseGerant");
    type("sapin");
    EXPECT_FALSE(window().MotPasse->isChecked());
    EXPECT_EQ(dlg().prompts().last().prompt, TexteNumero(64).arg("MotPasseGerant"));
}

// velmora --set-password: both answers typed twice; the new passwords open, the shipped
// ones no longer; a mismatch writes nothing.
TEST_F(LockTest, ManagerSetsBothPasswords)
{
    const QString avant = MotDePasse::lit(MotDePasse::CleGerant);
    EXPECT_FALSE(MotDePasse::definitDeuxFois("Arolle", "Arolle", "Pin", "Pins").isEmpty());
    for (const char* vide : {"", " ", "   ", "\t"}) {
        EXPECT_FALSE(MotDePasse::definitDeuxFois(vide, vide, "Pin", "Pin").isEmpty()) << vide;
        EXPECT_FALSE(MotDePasse::definitDeuxFois("Pin", "Pin", vide, vide).isEmpty()) << vide;
    }
    EXPECT_FALSE(MotDePasse::definitDeuxFois("Pin", "Pin", "PIN", "PIN").isEmpty());
    EXPECT_EQ(MotDePasse::lit(MotDePasse::CleGerant), avant);

    EXPECT_EQ(MotDePasse::definitDeuxFois("Arolle", "Arolle", "Pin", "Pin"), "");
    for (const char* f : {"\\Zariri.INI", "\\TEST.INI"}) {
        const QString ini = glb().GlbEmplacementProgramme + f;
        EXPECT_TRUE(MotDePasse::correspond("AROLLE", IniFile::readProfileString(ini, MotDePasse::Section, MotDePasse::CleGerant))) << f;
        EXPECT_TRUE(MotDePasse::correspond("PIN", IniFile::readProfileString(ini, MotDePasse::Section, MotDePasse::CleResultat))) << f;
    }
    type("arolle");
    EXPECT_TRUE(window().MotPasse->isChecked());
    queueModalScript<FormPassword>([](FormPassword& f) { f.Command2_Click(); });  // locks
    window().MotPasse_Click();
    EXPECT_FALSE(window().MotPasse->isChecked());
    dlg().expectMsgBox(vbOK, "Mot de passe incorrect");
    type("sapin");
    EXPECT_FALSE(window().MotPasse->isChecked());
}

// Each installation wraps the shipped passwords with a salt of its own: the two settings
// files differ, and both keep the shipped value's own salt inside.
TEST_F(MainWindowTest, ShippedSettingsHoldPasswordHashesSaltedPerInstallation)
{
    QStringList valeurs;
    for (const char* file : {"\\Zariri.INI", "\\TEST.INI"}) {
        for (const QString& key : {MotDePasse::CleGerant, MotDePasse::CleResultat}) {
            const QString v = IniFile::readProfileString(glb().GlbEmplacementProgramme + file, MotDePasse::Section, key);
            EXPECT_TRUE(QRegularExpression("^pbkdf2-sha256\\+sha256\\$" + QString::number(MotDePasse::tours()) +
                                           "\\$[0-9a-f]{32}\\$[0-9a-f]{64}\\$[0-9a-f]{32}$")
                            .match(v)
                            .hasMatch())
                << file << " " << key.toStdString() << " " << v.toStdString();
            valeurs << v;
        }
    }
    EXPECT_NE(valeurs[0], valeurs[2]);
    EXPECT_EQ(valeurs[0].section('$', 4), valeurs[2].section('$', 4));
}

// ---------------------------------------------------------------- activation, clock, layout, quit

TEST_F(MainWindowTest, ActivationClockAndWelcome)
{
    setMain("CONFIGURATION", "Son", "1");
    MENU1& w = started();
    Clock::setFixed(QDateTime(QDate(2024, 12, 10), QTime(14, 5, 30)));
    w.Panel3D2->setText("ancien");
    w.Form_Activate();
    EXPECT_EQ(w.Panel3D4->text(), "10.12.2024   14:05");
    EXPECT_EQ(w.Panel3D2->text(), TexteNumero(57));
    EXPECT_EQ(Sound::requests(), QStringList({local(glb().GlbEmplacementProgramme + "\\son\\intro.wav")}));
    EXPECT_TRUE(glb().GlbSqlArticle.isEmpty());

    w.Timer1_Timer();
    EXPECT_EQ(w.Panel3D4->text(), "10.12.2024  14:05");

    // Later activations only clear the message panel and set the clock.
    w.Form_Activate();
    EXPECT_EQ(w.Panel3D2->text(), "");
    EXPECT_EQ(w.Panel3D4->text(), "10.12.2024   14:05");
    EXPECT_EQ(Sound::requests().size(), 1);

    // A modal window closing activates the main window again.
    standInsForAll();
    Openers::setWindowForTest("ClientSS", [] { return std::make_unique<StandIn>("ClientSS"); });
    w.Client_Click();
    EXPECT_EQ(w.Panel3D2->text(), TexteNumero(617));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Panel3D2->text(), "");
}

TEST_F(MainWindowTest, NoWelcomeSoundWithoutSound)
{
    MENU1& w = started();
    w.Form_Activate();
    EXPECT_EQ(w.Panel3D2->text(), TexteNumero(57));
    EXPECT_TRUE(Sound::requests().isEmpty());
}

TEST_F(MainWindowTest, Layout)
{
    MENU1& w = window();
    w.resize(1200, 800);
    w.Form_Resize();
    // The status bar ends two pixels above the bottom edge of the area under the menu bar.
    EXPECT_EQ((w.FrameStatus->y() + w.FrameStatus->height()) * 15 + 30, w.Height() - w.menuBar()->sizeHint().height() * 15);
    EXPECT_EQ(w.FrameStatus->x(), 100 / 15);
    EXPECT_EQ(w.Panel3D4->x(), (w.Width() - 2500) / 15);
    EXPECT_EQ(w.Panel3D2->width(), w.Width() * 54 / 100 / 15);
    EXPECT_EQ(w.Shape1->width(), 1200);
}

TEST_F(MainWindowTest, QuitAsksAndPlaysItsSound)
{
    setMain("CONFIGURATION", "Son", "1");
    MENU1& w = started();
    int ended = 0;
    w.finProgramme = [&ended] { ++ended; };

    dlg().expectMsgBox(vbNo, "Etes-vous sûr de vouloir quitter");
    w.quittermnu_Click();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Sound::requests(), QStringList({local(glb().GlbEmplacementProgramme + "\\son\\quit.wav")}));
    EXPECT_EQ(dlg().prompts().last().title, "Confirmation");
    EXPECT_EQ(dlg().prompts().last().flags, vbYesNo);

    dlg().expectMsgBox(vbYes, "quitter");
    w.quittermnu_Click();
    EXPECT_EQ(ended, 1);

    // Without sound the question comes all the same.
    glb().GlbSon = 0;
    Sound::clearRequests();
    dlg().expectMsgBox(vbNo, "quitter");
    w.quittermnu_Click();
    EXPECT_TRUE(Sound::requests().isEmpty());
}

// ---------------------------------------------------------------- calculator and add-ons

TEST_F(MainWindowTest, CalculatorStartsOnceAndFailsWithAMessage)
{
    MENU1& w = started();
    // A machine whose only calculator is xcalc.
    QTemporaryDir bin;
    QFile prog(bin.filePath("xcalc"));
    ASSERT_TRUE(prog.open(QIODevice::WriteOnly));
    prog.write("#!/bin/sh\n");
    prog.close();
    prog.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());

    Process::setTestStandIn([](const Process::Request&) { return true; });
    w.Command3D14_Click();
    w.MnuCalc_Click();  // the calculator already runs: it comes to the front
    ASSERT_EQ(Process::requests().size(), 1);
    EXPECT_EQ(Process::requests().first().program, "xcalc");
    EXPECT_EQ(Process::requests().first().windowTitle, "Calculatrice");

    // The setting names another one.
    Process::clearRequests();
    Process::setTestStandIn([](const Process::Request& r) { return r.program == "galculator"; });
    setMain("ADDON", "Calculatrice", "galculator");
    w.MnuCalc_Click();
    ASSERT_EQ(Process::requests().size(), 1);
    EXPECT_EQ(Process::requests().first().program, "galculator");

    // No calculator on the machine: the message, and the program goes on.
    Process::clearRequests();
    setMain("ADDON", "Calculatrice", "");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    dlg().expectMsgBox(vbOK, "La calculatrice (gnome-calculator, galculator, xcalc) ne peut pas être démarrée.");
    w.MnuCalc_Click();
    EXPECT_TRUE(Process::requests().isEmpty());
    EXPECT_TRUE(w.isEnabled());
    qputenv("PATH", path);
}

TEST_F(MainWindowTest, AddonButtonsStartTheirCommandLine)
{
    MENU1& w = started();
    Process::setTestStandIn([](const Process::Request& r) { return r.program != "absent.exe"; });
    setMain("ADDON", "BTN3PROG", "c:\\Outils\\meteo.exe /station \"Verbier Sud\"");
    w.Addon3_Click();
    ASSERT_EQ(Process::requests().size(), 1);
    EXPECT_EQ(Process::requests().first().program, "c:\\Outils\\meteo.exe");
    EXPECT_EQ(Process::requests().first().args, QStringList({"/station", "Verbier Sud"}));

    // Read again at each click; a program that cannot start, or none, gives a message.
    setMain("ADDON", "BTN3PROG", "absent.exe");
    dlg().expectMsgBox(vbOK, "absent.exe");
    w.Addon3_Click();
    dlg().expectMsgBox(vbOK, "BTN5PROG");
    w.Addon5_Click();
    EXPECT_EQ(Process::requests().size(), 2);
}

// ---------------------------------------------------------------- languages

TEST_F(MainWindowTest, LanguageItems)
{
    MENU1& w = started();
    Globals& g = glb();
    g.GlbFichierImpression = "c:\\userdat\\magasin\\zaririon\\impall.txt";
    LitTexteLangue(g.GlbFichierLangue, "CODELANGUE", "x");  // opens the language file
    w.Panel3D2->setText(Textes::entree(57));

    w.Allemandmnu_Click();
    EXPECT_EQ(w.Panel3D2->text(), "Willkommen bei Velmora 2000");  // the welcome follows the language
    EXPECT_EQ(g.GlbLangue, 2);
    EXPECT_EQ(g.GlbDecalageLangue, 1000);
    EXPECT_EQ(g.GlbFichierLangue, "c:\\userdat\\magasin\\zaririon\\Allemand.txt");
    EXPECT_EQ(g.GlbNumFichierLangue, 0);
    EXPECT_EQ(g.GlbOui, "Ja");
    EXPECT_EQ(g.GlbNon, "Nein");
    EXPECT_EQ(g.GlbFichierImpression, "c:\\userdat\\magasin\\zaririon\\impall.txt");
    EXPECT_EQ(w.MnuZaririon->title(), Textes::entree(1101));
    EXPECT_EQ(w.Command3d1->text(), Textes::entree(1203));
    EXPECT_EQ(w.MnuNbreFicheSaisEnCrs->text(), Textes::entree(1179));
    EXPECT_EQ(w.MnuNbreFicheJourEnCrs->text(), Textes::entree(1178));
    EXPECT_EQ(w.Command4->text(), Textes::entree(1510));
    // The items drawn with a French caption of their own speak German too.
    EXPECT_EQ(w.AnglaisMnu->text(), "&Englisch");
    EXPECT_EQ(w.MNUCAHOTEL->text(), "&Umsatz pro Hotel (Archiv)");

    // The newer buttons have their English texts too.
    w.AnglaisMnu_Click();
    EXPECT_EQ(g.GlbDecalageLangue, 2000);
    EXPECT_EQ(w.Panel3D2->text(), "Welcome to Velmora 2000");
    EXPECT_EQ(g.GlbOui, "Yes");
    EXPECT_EQ(g.GlbNon, "No");
    EXPECT_EQ(w.Command3d1->text(), Textes::entree(2203));
    EXPECT_EQ(w.Command4->text(), Textes::entree(2510));
    EXPECT_EQ(w.Francaismnu->text(), Textes::entree(2199));

    w.Francaismnu_Click();
    EXPECT_EQ(g.GlbLangue, 1);
    EXPECT_EQ(g.GlbDecalageLangue, 0);
    EXPECT_EQ(g.GlbFichierImpression, "c:\\userdat\\magasin\\zaririon\\impfrn.txt");
    EXPECT_EQ(g.GlbOui, "Oui");
    EXPECT_EQ(w.Francaismnu->text(), "&Français");
    EXPECT_EQ(w.MnuZaririon->title(), "&Zaririon");
}

// The language chosen from the menu is the shop's: the next start reads it from the main
// settings and opens in it, labels to print included.
TEST_F(MainWindowTest, LanguageChosenIsTheNextStartsLanguage)
{
    struct Cas {
        void (MENU1::*item)();
        const char* valeur;
        int16_t langue, decalage;
        const char* impression;
    } cas[] = {{&MENU1::AnglaisMnu_Click, "3", 3, 2000, "impang.txt"},
               {&MENU1::Allemandmnu_Click, "2", 2, 1000, "impall.txt"},
               {&MENU1::Francaismnu_Click, "1", 1, 0, "impfrn.txt"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        MENU1& w = started();
        (w.*c.item)();
        EXPECT_EQ(IniFile::readProfileString(glb().GlbCheminIni, "PREFERENCES", "Langue"), c.valeur);
        EXPECT_TRUE(glb().GlbFichierImpression.endsWith(c.impression));
        // A restart: fresh globals, the settings read again.
        m_window.reset();
        resetGlobals();
        Settings::readAll(false);
        EXPECT_EQ(glb().GlbLangue, c.langue);
        EXPECT_EQ(glb().GlbDecalageLangue, c.decalage);
        EXPECT_TRUE(glb().GlbFichierImpression.endsWith(c.impression));
        EXPECT_EQ(TexteNumero(203), Textes::entree(c.decalage + 203));
    }
}

// A main settings file that cannot be written keeps the language for this run and says so.
TEST_F(MainWindowTest, LanguageThatCannotBeSavedIsTold)
{
    MENU1& w = started();
    // The settings file's folder is a file: nothing can be written there.
    writeFile("c:\\bloque", {"x"});
    glb().GlbCheminIni = "c:\\bloque\\Zariri.INI";
    dlg().expectMsgBox(vbOK, "Sprache");
    w.Allemandmnu_Click();
    EXPECT_TRUE(dlg().unexpected().isEmpty());
    EXPECT_EQ(glb().GlbDecalageLangue, 1000);
}

}  // namespace
