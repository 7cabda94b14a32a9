/*
 * Checks what starting the main window does to the globals, the screen and the disk: open-contract
 * marks left by ended runs, the test-database question, workstation and till options, title and
 * locked items, the start language and its French fallback, working folders and the configuration
 * tables. Each test first sets INI values, database rows or scripted message-box answers, then
 * calls started() for the main window, and reads globals and widgets afterwards. A test that
 * starts twice resets m_window in between, so the second start builds a fresh window over the
 * changed settings.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "MenuFixture.h"
#include "data/tables/ContractTables.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SysInfo.h"
#include "platform/WinPath.h"

namespace {

using StartupTest = MenuTest;

// isVisible would also be false whenever an ancestor is not shown; isHidden reports only the
// widget's own hidden state, so the check holds for a window that was never put on screen.
bool shown(const QWidget* w) { return !w->isHidden(); }

// A contract this workstation left marked open when a run of it was killed warns nobody once
// the program starts again there; a run still alive (another instance on this machine) and
// another machine's runs keep their marks.
TEST_F(StartupTest, StartClearsTheOpenMarksOfThisWorkstationsEndedRuns)
{
    // This process's workstation, number and start mark: the cases are built against them, so only
    // the case that matches all three stands for a live run.
    const SysInfo::Processus moi = SysInfo::ceProcessus();
    const qint64 disparu = 0x3fffffff;  // beyond any process number the system hands out
    // One contract per case with one FicheOuvertePoste row; marqueApres is the FicheOuverte
    // expected after start, 0 when the mark is cleared and -1 when it stays. The second case keeps
    // this process's number but another start mark, so a matching number alone does not count as
    // alive.
    const struct {
        const char* nom;
        QString poste;
        qint64 numero;
        QString depuis;
        int marqueApres;
    } cas[] = {
        {"killed run of this machine", moi.poste, disparu, QString(), 0},
        {"earlier run whose number came back", moi.poste, moi.numero, QStringLiteral("autre-démarrage:1"), 0},
        {"run of this machine still alive", moi.poste, moi.numero, moi.depuis, -1},
        {"run of another machine", QStringLiteral("caisse-2"), disparu, QString(), -1},
    };
    auto d = db();
    QList<qint64> contrats;
    for (const auto& c : cas) {
        Recordset z(*d, ZaririonF::Table);
        // Every contract starts marked open (-1), so a 0 afterwards can only come from the start.
        ASSERT_TRUE(z.addNew() && z.setField(ZaririonF::Nom, c.nom) && z.setField(ZaririonF::FicheOuverte, -1)
                    && z.update());
        contrats << z.lastInsertId();
        Recordset p(*d, FicheOuvertePosteF::Table);
        // The mark row points at the contract just inserted through CleLoc; the query at the end
        // finds it the same way.
        ASSERT_TRUE(p.addNew() && p.setField(FicheOuvertePosteF::CleLoc, z.lastInsertId())
                    && p.setField(FicheOuvertePosteF::Poste, c.poste) && p.setField(FicheOuvertePosteF::Processus, c.numero)
                    && p.setField(FicheOuvertePosteF::Depuis, c.depuis) && p.update());
    }
    standInsForAll();
    started();
    for (qsizetype i = 0; i < contrats.size(); ++i) {
        SCOPED_TRACE(cas[i].nom);
        // Each contract is read back by the key kept in contrats, in the same order as cas, so
        // cas[i] is the right expectation.
        Recordset z(*d, Query(QStringLiteral("Select FicheOuverte from Zaririon where Cle = ?"), {contrats[i]}));
        EXPECT_EQ(z.field(ZaririonF::FicheOuverte).toInt(), cas[i].marqueApres);
        Recordset p(*d, Query(QStringLiteral("Select * from FicheOuvertePoste where CleLoc = ?"), {contrats[i]}));
        // A cleared mark must also lose its row: 0 expects no row, -1 (true) expects exactly one.
        EXPECT_EQ(p.recordCount(), cas[i].marqueApres ? 1 : 0);
    }
}

// Test=1 asks a yes/no question; yes gives test mode with an OK notice naming TEST.INI, no gives
// the normal set; Test=2 and an empty value ask nothing.
TEST_F(StartupTest, TestDecision)
{
    struct Case {
        const char* test;
        int answer;  // 0: no question
        bool testMode;
    } cases[] = {{"1", vbYes, true}, {"1", vbNo, false}, {"2", 0, false}, {"", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Test=") + c.test + " answer " + std::to_string(c.answer));
        setWorkstation("TEST", "Test", c.test);
        // The expected boxes are queued in the order the start shows them: the question first,
        // then the notice.
        if (c.answer)
            dlg().expectMsgBox(c.answer, "connecter à la base de donnée de test");
        if (c.testMode)
            dlg().expectMsgBox(vbOK, "Base de test : TEST.INI");
        // Each case needs a fresh window so the workstation value just set is read again.
        m_window.reset();
        standInsForAll();
        MENU1& w = started();

        const Globals& g = glb();
        EXPECT_EQ(g.GlbMentionTest, c.testMode ? " TEST " : "");
        // The INI path is the program folder plus TEST.INI in test mode, Zariri.INI otherwise;
        // GlbIniCourant must follow it.
        EXPECT_EQ(g.GlbCheminIni, g.GlbEmplacementProgramme + (c.testMode ? "\\TEST.INI" : "\\Zariri.INI"));
        EXPECT_EQ(g.GlbIniCourant, g.GlbCheminIni);
        EXPECT_EQ(g.GlbBaseDonneeStock, c.testMode ? "c:\\Velmora\\Test\\Stock.mdb" : "c:\\Velmora\\Data\\Stock.mdb");
        EXPECT_EQ(w.Label1->text(), c.testMode ? "Tessaly TEST" : "TESsaly ");
        EXPECT_EQ(shown(w.Command1), c.testMode);
        EXPECT_EQ(w.Command3d10->isEnabled(), !c.testMode);
        EXPECT_TRUE(w.MNUARCHIVAGE->isEnabled());
        if (c.answer) {
            // The first recorded prompt is the yes/no question queued above.
            const auto& p = dlg().prompts().first();
            EXPECT_EQ(p.title, "Test");
            EXPECT_EQ(p.flags, vbYesNo + vbQuestion);
        }
        // Cleared so the next case's queue and recorded prompts start empty.
        dlg().clear();
    }
}

TEST_F(StartupTest, WorkstationModesAndTill)
{
    // Rental-free workstation on the test set without a till: the test button and the
    // stock button come back after the buttons were hidden; the rest stays hidden.
    setWorkstation("TEST", "Test", "1");
    setWorkstation("CONFIRMATION", "OptionZaririon", "1");
    setWorkstation("ADDON", "BTN2CAPTION", "Météo");
    setWorkstation("ADDON", "BTN2", "1");
    setTestMain("CONFIGURATION", "OptionCaisse", "0");
    // Four boxes in start order: question, test notice, then the two warnings of the empty test
    // tables.
    dlg().expectMsgBox(vbYes, "base de donnée de test");
    dlg().expectMsgBox(vbOK, "TEST.INI");
    // The test set's own configuration tables are empty.
    dlg().expectMsgBox(vbOK, "Veuillez configurer le cours");
    dlg().expectMsgBox(vbOK, "Veuillez configurer les types");
    MENU1& w = started();
    EXPECT_TRUE(shown(w.Command1));
    EXPECT_TRUE(shown(w.BtnMiseEnLoc));
    EXPECT_FALSE(shown(w.Command3));
    EXPECT_FALSE(shown(w.boutonCaisse));
    EXPECT_FALSE(w.MnuCaisses->menuAction()->isVisible());
    EXPECT_FALSE(w.MnuMailintCACaisse->isVisible());
    // The object name in the failure message tells which of these buttons was left showing.
    for (QPushButton* b : {w.Command3d1, w.Command3d2, w.Command3d3, w.Command3d14, w.Command2, w.Command6})
        EXPECT_FALSE(shown(b)) << b->objectName().toStdString();
    EXPECT_TRUE(shown(w.Command3d5));
    // The stock button's x times 15 must give 120, so its x is 8.
    EXPECT_EQ(w.Command3d5->x() * 15, 120);
    EXPECT_TRUE(shown(w.Command7));
    EXPECT_TRUE(shown(w.Addon2));
    EXPECT_EQ(w.Addon2->text(), "Météo");
    // Only BTN2 was set, so the first add-on button stays hidden.
    EXPECT_FALSE(shown(w.Addon1));
}

TEST_F(StartupTest, TillDepartments)
{
    // OptionCaisse 2: nothing hidden, nothing read, nothing asked; the option buttons keep
    // their design state.
    setWorkstation("CONFIRMATION", "OptionZaririon", "1");
    setMain("CONFIGURATION", "OptionCaisse", "2");
    MENU1& w = started();
    EXPECT_TRUE(w.MnuCaisses->menuAction()->isVisible());
    EXPECT_FALSE(shown(w.BtnMiseEnLoc));
    // An empty GlbZaririonSaison shows that no department was read for OptionCaisse 2.
    EXPECT_TRUE(glb().GlbZaririonSaison.isEmpty());

    // OptionCaisse 1 with a department missing: text 601 once, and the start goes on.
    m_window.reset();
    setWorkstation("CONFIRMATION", "OptionZaririon", "0");
    setMain("CONFIGURATION", "OptionCaisse", "1");
    setMain("CAISSE", "NumzaririonSaison", "");
    dlg().expectMsgBox(vbOK, "ATTENTION. Vous devez configurer");
    started();
    // Exactly one box: the missing department warns once and nothing else is asked.
    EXPECT_EQ(dlg().msgBoxTexts().size(), 1);
    EXPECT_TRUE(glb().GlbSqlArticle.body() == "D");
}

TEST_F(StartupTest, CaptionSearchBaseAndLockedItems)
{
    standInsForAll();
    setMain("CONFIGURATION", "MenuCaption", "");
    setMain("ARCHIVEARTICLE", "BaseClientRecherche", "");
    MENU1& w = started();
    // With an empty MenuCaption the title keeps its fixed part and ends in ": ".
    EXPECT_EQ(w.windowTitle(), "Velmora 4.01 : ");
    // An empty search base leaves the customer-search upload disabled; a path enables it further
    // down.
    EXPECT_FALSE(w.UpClientRech->isEnabled());
    EXPECT_FALSE(w.MotPasse->isChecked());
    // Every item listed as locked must be off, while the two checked next stay on.
    for (QAction* a : w.itemsVerrouilles())
        EXPECT_FALSE(w.isItemEnabled(a)) << a->objectName().toStdString();
    EXPECT_TRUE(w.NbreArtLoue->isEnabled());
    EXPECT_TRUE(w.MnuTaillePourcentage->isEnabled());
    // The timer runs once a minute (60000 ms) and is already active when the start returns.
    EXPECT_EQ(w.Timer1->interval(), 60000);
    EXPECT_TRUE(w.Timer1->isActive());

    m_window.reset();
    setMain("CONFIGURATION", "MenuCaption", "Location de skis");
    setMain("ARCHIVEARTICLE", "BaseClientRecherche", "c:\\Velmora\\Data\\Recherche.mdb");
    MENU1& w2 = started();
    EXPECT_EQ(w2.windowTitle(), "Velmora 4.01 : Location de skis");
    EXPECT_TRUE(w2.UpClientRech->isEnabled());
}

// The shop's language holds from the start: screen texts, language file and print labels.
TEST_F(StartupTest, StartLanguageIsTheShopsFromTheStart)
{
    // Langue 2 gives the German files and an offset of 1000; Langue 3 gives English and 2000.
    setMain("PREFERENCES", "Langue", "2");
    MENU1& w = started();
    const Globals& g = glb();
    EXPECT_EQ(g.GlbFichierLangue, "c:\\userdat\\magasin\\zaririon\\Allemand.txt");
    EXPECT_EQ(g.GlbFichierImpression, "c:\\userdat\\magasin\\zaririon\\impall.txt");
    EXPECT_EQ(g.GlbLangue, 2);
    EXPECT_EQ(g.GlbDecalageLangue, 1000);
    EXPECT_EQ(g.GlbOui, "Ja");
    EXPECT_EQ(g.GlbNon, "Nein");
    // Screen texts are entries of the base number plus GlbDecalageLangue: the same button reads
    // 1203 in German and 2203 in English, base 203.
    EXPECT_EQ(w.MnuZaririon->title(), Textes::entree(1101));
    EXPECT_EQ(w.Command3d1->text(), Textes::entree(1203));

    // English is a start language too.
    m_window.reset();
    setMain("PREFERENCES", "Langue", "3");
    MENU1& en = started();
    EXPECT_EQ(glb().GlbLangue, 3);
    EXPECT_EQ(glb().GlbDecalageLangue, 2000);
    EXPECT_EQ(glb().GlbFichierImpression, "c:\\userdat\\magasin\\zaririon\\impang.txt");
    EXPECT_EQ(en.Command3d1->text(), Textes::entree(2203));
}

TEST_F(StartupTest, MissingLanguageFileFallsBackToFrench)
{
    // The French file holds one known key, so a successful lookup proves it is the file read.
    writeFile("c:\\userdat\\magasin\\zaririon\\francais.txt", {"[CODELANGUE]", "MsgEssai=Bonjour"});
    // Without the German file the start must fall back to the French one.
    QFile::remove(local("c:\\userdat\\magasin\\zaririon\\Allemand.txt"));
    setMain("PREFERENCES", "Langue", "2");
    started();
    EXPECT_EQ(glb().GlbFichierLangue, kFichierFrancais);
    EXPECT_EQ(LitTexteLangue(glb().GlbFichierLangue, "CODELANGUE", "MsgEssai"), "Bonjour");

    // No language at all: no file named, and the lookups still read French.
    m_window.reset();
    // A language number with no file gives GlbLangue 0 and no file name.
    setMain("PREFERENCES", "Langue", "4");
    started();
    EXPECT_EQ(glb().GlbLangue, 0);
    EXPECT_TRUE(glb().GlbFichierLangue.isEmpty());
    // Even with an empty file name the lookup still answers from the French file.
    EXPECT_EQ(LitTexteLangue(glb().GlbFichierLangue, "CODELANGUE", "MsgEssai"), "Bonjour");
}

TEST_F(StartupTest, WorkingFoldersAreMadeWhenMissing)
{
    const QString prog = local(glb().GlbEmplacementProgramme);
    for (const char* d : {"Rappel", "Importe", "Historique"})
        QDir(prog + "/" + d).removeRecursively();
    // A lowercase rappel already exists: the start must count it whatever its case and add no
    // second Rappel beside it.
    QDir(prog).mkdir("rappel");
    started();
    const QStringList dirs = QDir(prog).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_TRUE(dirs.contains("rappel"));
    EXPECT_FALSE(dirs.contains("Rappel"));
    EXPECT_TRUE(dirs.contains("Importe"));
    EXPECT_TRUE(dirs.contains("Historique"));
}

TEST_F(StartupTest, ConfigurationTables)
{
    auto article = db(DbKind::Article);
    // Both tables are emptied so only the rows written below count.
    ASSERT_TRUE(article->exec("DELETE FROM Configuration"));
    ASSERT_TRUE(article->exec("DELETE FROM TypeArticle"));
    {
        Recordset conf(*article, ConfigurationF::Table);
        conf.addNew();
        conf.setField(ConfigurationF::Euro, 1.5);
        // Crs(6) lands in GlbCoursDevise[6]; Euro fills place 0.
        conf.setField(ConfigurationF::Crs(6), 0.92);
        conf.setField(ConfigurationF::Devise(0), "CHF");
        // TextComment fields count from 1 and the array from 0: field 4 is read into
        // GlbTextComment[3].
        conf.setField(ConfigurationF::TextComment(4), "Treffpunkt");
        conf.setField(ConfigurationF::CollKidPMfin, 16);
        conf.update();
        conf.addNew();  // a second row counts for nothing
        conf.setField(ConfigurationF::Euro, 9.0);
        conf.update();
        Recordset types(*article, TypeArticleF::Table);
        // The null third description shows how an empty type is stored: as "-".
        const QVariant descriptions[] = {"Ski", "Snowboard", QVariant(), "Chaussures", "Divers"};
        for (const QVariant& d : descriptions) {
            types.addNew();
            types.setField(TypeArticleF::Description, d);
            types.update();
        }
    }
    started();
    const Globals& g = glb();
    EXPECT_DOUBLE_EQ(g.GlbCoursDevise[0], 1.5);
    EXPECT_DOUBLE_EQ(g.GlbCoursDevise[6], 0.92);
    // A rate left unset reads 0, while an unset currency reads "-".
    EXPECT_DOUBLE_EQ(g.GlbCoursDevise[1], 0);
    EXPECT_EQ(g.GlbDevise[0], "CHF");
    EXPECT_EQ(g.GlbDevise[1], "-");
    EXPECT_EQ(g.GlbTextComment[3], "Treffpunkt");
    EXPECT_EQ(g.GlbTextCommentCap[0], "");
    EXPECT_EQ(g.GlbCollKidPMfin, 16);
    // Types fill places 1 to 5 in insertion order; place 0 stays empty.
    EXPECT_EQ(g.GlbNbreTypeArticle, 5);
    EXPECT_EQ(g.GlbTypeArticle[1], "Ski");
    EXPECT_EQ(g.GlbTypeArticle[3], "-");
    EXPECT_EQ(g.GlbTypeArticle[5], "Divers");
    EXPECT_EQ(g.GlbTypeArticle[0], "");
    // Data1 is left bound to the TypeArticle table after the start.
    EXPECT_EQ(window().Data1.RecordSource, TypeArticleF::Table);
}

TEST_F(StartupTest, EmptyConfigurationTables)
{
    auto article = db(DbKind::Article);
    ASSERT_TRUE(article->exec("DELETE FROM Configuration"));
    ASSERT_TRUE(article->exec("DELETE FROM TypeArticle"));
    // With both tables empty the start warns twice, euro first, then types.
    dlg().expectMsgBox(vbOK, "Veuillez configurer le cours de l'euro");
    dlg().expectMsgBox(vbOK, "Veuillez configurer les types d'articles");
    started();
    // With no configuration row at all the currency stays empty, not "-".
    EXPECT_EQ(glb().GlbDevise[0], "");
    EXPECT_EQ(glb().GlbNbreTypeArticle, 0);

    // More types than the thirty places: the first thirty are kept.
    m_window.reset();
    Recordset types(*article, TypeArticleF::Table);
    // 32 types, two more than the thirty places.
    for (int i = 1; i <= 32; ++i) {
        types.addNew();
        types.setField(TypeArticleF::Description, QString("Type %1").arg(i));
        types.update();
    }
    // The types now exist, so only the euro warning is expected.
    dlg().expectMsgBox(vbOK, "Veuillez configurer le cours de l'euro");
    started();
    // The count stops at 30 and place 30 holds the thirtieth type, so types 31 and 32 are dropped.
    EXPECT_EQ(glb().GlbNbreTypeArticle, 30);
    EXPECT_EQ(glb().GlbTypeArticle[30], "Type 30");
}

}  // namespace
