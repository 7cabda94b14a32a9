// A clerk's day on two counters of one shop whose databases are on its server: two programs,
// each with the data root the shop's commands lay out for a machine (the first by --init
// --server, the second by --join-server), its own workstation name, till and language, on a
// virtual display of the test's own. The clerks work with keys and clicks on the windows
// shown: a contract one counter holds open warns the other in that counter's language, and
// opens without a word once the first closed it; a return taken at one counter shows in the
// other's day list once its clerk opens the list again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "AutrePoste.h"
#include "Fixture.h"
#include "MoteurEssai.h"
#include "contract/Zaririon.h"
#include "core/AttenteVerrou.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Textes.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SysInfo.h"
#include "platform/WinPath.h"
#include "rentals/zaririonSS.h"
#include "shell/MENU1.h"

namespace {

const char* const kComptoir = "JourneeUnComptoir.UnComptoir";
// How long one step of a clerk may wait for the other counter or the server.
constexpr int kAttenteEtapeMs = 60000;

// The words the two counters leave each other: one file each in the test's folder.
class Rendezvous {
public:
    explicit Rendezvous(QString dossier) : m_dossier(std::move(dossier)) {}
    void dit(const QString& mot, const QString& contenu = {}) const
    {
        QFile f(m_dossier + u'/' + mot);
        if (f.open(QIODevice::WriteOnly))
            f.write(contenu.toUtf8());
    }
    bool a(const QString& mot) const { return QFile::exists(m_dossier + u'/' + mot); }
    QString lit(const QString& mot) const
    {
        QFile f(m_dossier + u'/' + mot);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString dossier() const { return m_dossier; }

private:
    QString m_dossier;
};

// A display of the test's own: Xvfb on the first free display number, which it says itself.
class EcranVirtuel {
public:
    bool demarre()
    {
        m_x.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_x.waitForStarted(10000)) {
            m_raison = m_x.errorString();
            return false;
        }
        QElapsedTimer t;
        t.start();
        QByteArray lu;
        while (!lu.contains('\n') && t.elapsed() < 15000 && m_x.state() == QProcess::Running) {
            m_x.waitForReadyRead(200);
            lu += m_x.readAllStandardOutput();
        }
        bool nombre = false;
        const int n = lu.trimmed().toInt(&nombre);
        if (!lu.contains('\n') || !nombre) {
            m_raison = QString::fromLocal8Bit(m_x.readAllStandardError()).trimmed();
            if (m_raison.isEmpty())
                m_raison = QStringLiteral("Xvfb named no display");
            return false;
        }
        m_display = QStringLiteral(":%1").arg(n);
        return true;
    }
    ~EcranVirtuel()
    {
        if (m_x.state() != QProcess::NotRunning) {
            m_x.terminate();
            if (!m_x.waitForFinished(5000)) {
                m_x.kill();
                m_x.waitForFinished();
            }
        }
    }
    QString display() const { return m_display; }
    QString raison() const { return m_raison; }

private:
    QProcess m_x;
    QString m_display;
    QString m_raison;
};

// The counter's clock on both machines and at the layout, so that the demo shop's contracts
// run around the same today.
QDateTime jourDeTravail() { return QDateTime(QDate(2026, 12, 12), QTime(10, 0)); }

// ---------------------------------------------------------------- the test

TEST(JourneeDeuxMachines, AContractOpenAtOneCounterWarnsTheOtherAndAReturnAtOneShowsInTheOthersDayList)
{
    SKIP_UNLESS_SERVER("two machines share a shop only on a database server");
    EcranVirtuel ecran;
    if (!ecran.demarre())
        GTEST_SKIP() << "no virtual display: " << ecran.raison().toStdString();

    // The shop on the server, as its first machine lays it out, and the second machine joining.
    Clock::setFixed(jourDeTravail());
    const QString base = MoteurEssai::nouvelleBase();
    ASSERT_FALSE(base.isEmpty());
    const QString serveur = MoteurEssai::connexion(base);
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString racines[2] = {dossier.path() + QStringLiteral("/comptoir-1"), dossier.path() + QStringLiteral("/comptoir-2")};
    const Rendezvous rv(dossier.path() + QStringLiteral("/rendezvous"));
    ASSERT_TRUE(QDir().mkpath(rv.dossier()));
    QString sortie, erreurs;
    SysInfo::setNomPosteForTest(QStringLiteral("comptoir-1"));
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(racines[0], true, serveur, &sortie, &erreurs), 0) << erreurs.toStdString();
    SysInfo::setNomPosteForTest(QStringLiteral("comptoir-2"));
    ASSERT_EQ(DataRoot::rejointEnLigneDeCommande(racines[1], serveur, 0, &sortie, &erreurs), 0) << erreurs.toStdString();
    // The second counter's clerk speaks German: a setting of that machine alone.
    Database::setServer(QString());
    WinPath::setRoot(racines[1]);
    resetGlobals();
    Settings::readAll(false);
    ASSERT_EQ(glb().GlbNumCaisse.trimmed().toInt(), 2);
    ASSERT_TRUE(IniFile::writeProfileString(glb().GlbEmplacementProgramme + QStringLiteral("\\Zariri.INI"),
                                            QStringLiteral("PREFERENCES"), QStringLiteral("Langue"), QStringLiteral("2")));
    Database::closeAll();
    Database::setServer(QString());
    SysInfo::setNomPosteForTest(QString());
    Clock::useSystem();
    resetGlobals();

    // The two programs on the display, each a clerk at its counter.
    QProcessEnvironment ecranDuTest;
    ecranDuTest.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ecranDuTest.insert(QStringLiteral("DISPLAY"), ecran.display());
    AutrePoste::Processus comptoir1(kComptoir, racines[0], QStringLiteral("1|") + rv.dossier(), ecranDuTest);
    AutrePoste::Processus comptoir2(kComptoir, racines[1], QStringLiteral("2|") + rv.dossier(), ecranDuTest);
    AutrePoste::Processus* comptoirs[2] = {&comptoir1, &comptoir2};
    // A counter that fails stops at once and tells the other, which stops too; one that
    // crashed is told for it. One that hangs is killed at the bound.
    bool passe[2] = {false, false}, fini[2] = {false, false};
    QElapsedTimer t;
    t.start();
    while (!(fini[0] && fini[1]) && t.elapsed() < 6 * kAttenteEtapeMs) {
        for (int i = 0; i < 2; ++i) {
            if (fini[i] || !comptoirs[i]->termine(100))
                continue;
            fini[i] = true;
            passe[i] = comptoirs[i]->attendFin(0);
            const QString echec = QStringLiteral("echec-%1").arg(i + 1);
            if (!passe[i] && !rv.a(echec))
                rv.dit(echec, QStringLiteral("its program ended"));
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (!fini[i])
            passe[i] = comptoirs[i]->attendFin(1);
        EXPECT_TRUE(passe[i]) << "counter " << i + 1 << (fini[i] ? "" : " (hung, killed)") << ":\n"
                              << comptoirs[i]->sortie().toStdString();
    }

    // The warning the second counter got is the program's own, in German.
    glb().GlbDecalageLangue = 1000;
    EXPECT_EQ(rv.lit(QStringLiteral("2-averti")), TexteNumero(576));

    // At the day's end the shop holds the return, and no contract is marked open.
    WinPath::setRoot(racines[0]);
    resetGlobals();
    Settings::readAll(false);
    {
        QString pourquoi;
        auto db = Database::open(glb().GlbBase, &pourquoi);
        ASSERT_TRUE(db) << pourquoi.toStdString();
        Recordset rendu(*db, Query(QStringLiteral("Select d.Rendu from DetaiLoc d, Zaririon z where d.CleLoc = z.Cle "
                                                  "and d.Article = 'SK006'")));
        ASSERT_FALSE(rendu.eof());
        EXPECT_TRUE(rendu.fieldBool(QStringLiteral("Rendu")));
        Recordset ouvertes(*db, Query(QStringLiteral("Select Nom from Zaririon where FicheOuverte <> 0")));
        EXPECT_TRUE(ouvertes.isOpen() && ouvertes.eof()) << ouvertes.fieldText(QStringLiteral("Nom")).toStdString();
    }
    resetGlobals();
    MoteurEssai::libere(base);
}

// ---------------------------------------------------------------- one counter

class JourneeUnComptoir : public ShopFixture {
protected:
    void TearDown() override
    {
        SysInfo::setNomPosteForTest({});
        ShopFixture::TearDown();
    }
};

// A clerk's steps: each waits until what it needs is on the screen (or said by the other
// counter), then acts as the clerk does. An action that opens a window stays in it until the
// window closes, while the next steps go on inside it. A step that waits too long fails the
// counter where it stands, naming the step.
class Journee {
public:
    Journee(const Rendezvous& rv, QString machine, const ScriptedDialogs& dlg)
        : m_rv(rv), m_machine(std::move(machine)), m_dlg(dlg)
    {
    }

    void etape(const QString& nom, std::function<bool()> pret, std::function<void()> action = {})
    {
        m_etapes.push_back({nom, std::move(pret), std::move(action)});
    }

    void joue()
    {
        QEventLoop boucle;
        QTimer tic;
        QElapsedTimer depuis;
        depuis.start();
        size_t i = 0;
        QObject::connect(&tic, &QTimer::timeout, [&] {
            const QString autre = m_machine == QLatin1String("1") ? QStringLiteral("echec-2") : QStringLiteral("echec-1");
            if (m_rv.a(autre))
                echoue(QStringLiteral("the other counter stopped: ") + m_rv.lit(autre));
            if (i >= m_etapes.size()) {
                tic.stop();
                boucle.quit();
                return;
            }
            const Etape& e = m_etapes[i];
            if (!e.pret()) {
                if (depuis.elapsed() > kAttenteEtapeMs)
                    echoue(QStringLiteral("step \"%1\" waited in vain").arg(e.nom));
                return;
            }
            ++i;
            depuis.restart();
            if (e.action)
                QTimer::singleShot(0, e.action);
        });
        tic.start(25);
        boucle.exec();
    }

    // Stops the counter here: the other counter and the test hear why.
    [[noreturn]] void echoue(const QString& pourquoi) const
    {
        m_rv.dit(QStringLiteral("echec-") + m_machine, pourquoi);
        // Where the clerk stood: the windows shown and the questions asked.
        QStringList fenetres;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                fenetres << QStringLiteral("%1%2 \"%3\"")
                                .arg(QString::fromLatin1(w->metaObject()->className()),
                                     w == QApplication::activeWindow() ? QStringLiteral(" (active)") : QString(),
                                     w->windowTitle());
        const QWidget* focus = QApplication::focusWidget();
        ADD_FAILURE() << "counter " << m_machine.toStdString() << ": " << pourquoi.toStdString()
                      << "\n  windows: " << fenetres.join(QStringLiteral(", ")).toStdString()
                      << "\n  focus: " << (focus ? focus->metaObject()->className() : "none")
                      << "\n  questions: " << m_dlg.msgBoxTexts().join(QStringLiteral(" | ")).toStdString()
                      << "\n  unexpected: " << m_dlg.unexpected().join(QStringLiteral(" | ")).toStdString();
        std::fflush(stdout);
        std::_Exit(1);
    }

private:
    struct Etape {
        QString nom;
        std::function<bool()> pret;
        std::function<void()> action;
    };
    const Rendezvous& m_rv;
    QString m_machine;
    const ScriptedDialogs& m_dlg;
    std::vector<Etape> m_etapes;
};

template <class T>
T* fenetre()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// The window shown on top, ready for the clerk's keys. The test's display has no window
// manager to give a window that shows the focus: the test asks for it as one would.
bool aLaMain(QWidget* w)
{
    if (!w || !w->isVisible())
        return false;
    if (QApplication::activeWindow() != w)
        w->activateWindow();
    return QApplication::activeWindow() == w;
}

// The row of a client's contract (a save may have written the name in capitals).
int ligneDe(const zaririonSS& liste, const QString& nom)
{
    for (int r = 1; r < liste.Grid1->Rows(); ++r)
        if (liste.Grid1->TextMatrix(r, ZaririonPos::Nom + 1).compare(nom, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

// The clerk moves to the contract's row with the arrow keys, then presses `touche`.
void choisitEtPresse(const Journee& j, const QString& nom, int touche)
{
    zaririonSS* liste = fenetre<zaririonSS>();
    const int cible = liste ? ligneDe(*liste, nom) : -1;
    if (cible < 0)
        j.echoue(QStringLiteral("no row %1 in the day list").arg(nom));
    for (int n = 0; n < 50 && liste->Grid1->Row() != cible; ++n) {
        QTest::keyClick(liste->Grid1, liste->Grid1->Row() < cible ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
    }
    if (liste->Grid1->Row() != cible)
        j.echoue(QStringLiteral("the arrow keys did not reach %1").arg(nom));
    QTest::keyClick(liste->Grid1, Qt::Key(touche));
}

// A key for the window: to the control that has its focus. The two programs share the
// test's display, so the other counter's clerk may take the display's focus meanwhile.
void presse(QWidget* fenetre, int touche)
{
    if (fenetre)
        QTest::keyClick(fenetre->focusWidget() ? fenetre->focusWidget() : fenetre, Qt::Key(touche));
}

bool ficheDe(const QString& nom)
{
    Zaririon* f = fenetre<Zaririon>();
    return aLaMain(f) && f->windowTitle().contains(nom);
}

// One counter of the day: started by the test above on its own data root and display.
TEST_F(JourneeUnComptoir, UnComptoir)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "a counter of the two-machine day";
    const QStringList demande = AutrePoste::demande().split(QLatin1Char('|'));
    const QString machine = demande.value(0);
    const Rendezvous rv(demande.value(1));
    const bool premier = machine == QLatin1String("1");
    SysInfo::setNomPosteForTest(QStringLiteral("comptoir-") + machine);
    Clock::setFixed(jourDeTravail());
    setModalTestMode(false);  // the windows wait for the clerk

    // The program's start, as at the counter.
    AttenteVerrou::installe();
    MENU1 menu;
    menu.demarre();
    ASSERT_EQ(glb().GlbNumCaisse.trimmed(), machine);
    ASSERT_EQ(glb().GlbDecalageLangue, premier ? 0 : 1000);

    Journee j(rv, machine, dlg());
    const auto ouvreLaListe = [&] {
        j.etape("the main window", [&] { return aLaMain(&menu); }, [&] { QTest::mouseClick(menu.Command3d2, Qt::LeftButton); });
        j.etape("the day list", [] { return aLaMain(fenetre<zaririonSS>()); });
    };
    const auto rendus = [](const QString& nom) {
        zaririonSS* liste = fenetre<zaririonSS>();
        const int r = liste ? ligneDe(*liste, nom) : -1;
        return r < 0 ? QString() : liste->Grid1->TextMatrix(r, ZaririonPos::NbreArtR + 1);
    };
    const auto lignes = [] {
        QString t;
        zaririonSS* liste = fenetre<zaririonSS>();
        for (int r = 1; liste && r < liste->Grid1->Rows(); ++r)
            for (int c : {ZaririonPos::Nom, ZaririonPos::DateF, ZaririonPos::NbreArtL, ZaririonPos::NbreArtR})
                t += liste->Grid1->TextMatrix(r, c + 1) + (c == ZaririonPos::NbreArtR ? QStringLiteral("\n") : QStringLiteral(" "));
        return t;
    };
    const auto listeSeule = [] { return !fenetre<Zaririon>() && aLaMain(fenetre<zaririonSS>()); };

    ouvreLaListe();
    if (premier) {
        j.etape("Müller's contract opened", [] { return aLaMain(fenetre<zaririonSS>()); },
                [&] { choisitEtPresse(j, "Müller", Qt::Key_Return); });
        j.etape("Müller's contract shown", [] { return ficheDe("Müller"); }, [&] {
            EXPECT_TRUE(dlg().msgBoxTexts().isEmpty()) << "no warning on the first counter";
            rv.dit("1-ouvert");
        });
        j.etape("the other counter warned", [&] { return rv.a("2-averti") && aLaMain(fenetre<Zaririon>()); }, [&] {
            presse(fenetre<Zaririon>(), Qt::Key_Escape);
        });
        j.etape("Müller's contract closed", listeSeule, [&] { rv.dit("1-ferme"); });
        // A return of Dubois' skis, saved.
        j.etape("the other counter opened it unwarned",
                [&] { return rv.a("2-sans-avertissement") && aLaMain(fenetre<zaririonSS>()); },
                [&] { choisitEtPresse(j, "Dubois", Qt::Key_F4); });
        j.etape("Dubois' contract in return", [] { return ficheDe("Dubois"); }, [&] {
            // The clerk clicks the skis' line, marks it returned and saves.
            Zaririon* f = fenetre<Zaririon>();
            const QRect ligne = f->Grid1->visualRect(f->Grid1->model()->index(0, DetaiLocGrid::Article));
            QTest::mouseClick(f->Grid1->viewport(), Qt::LeftButton, {}, ligne.center());
            QCoreApplication::processEvents();
            // The skis come back early: the period stays as written.
            dlg().expectMsgBox(vbNo, texteLangue(QStringLiteral("ChangeDate")));
            presse(f, Qt::Key_F4);
            QCoreApplication::processEvents();
            dlg().expectMsgBox(vbYes, texteLangue(QStringLiteral("MsgAucunMntEnc")));
            presse(fenetre<Zaririon>(), Qt::Key_F9);
        });
        j.etape("the return saved", listeSeule, [&] {
            EXPECT_EQ(rendus("Dubois"), "1") << lignes().toStdString();
            rv.dit("1-rendu");
        });
        j.etape("the other counter saw it", [&] { return rv.a("2-fin") && aLaMain(fenetre<zaririonSS>()); },
                [&] { presse(fenetre<zaririonSS>(), Qt::Key_Escape); });
    } else {
        j.etape("Dubois not returned yet", [&] { return rendus("Dubois") == QLatin1String("0"); });
        j.etape("the other counter holds Müller's contract", [&] { return rv.a("1-ouvert") && aLaMain(fenetre<zaririonSS>()); }, [&] {
            dlg().expectMsgBox(vbOK, TexteNumero(576));
            choisitEtPresse(j, "Müller", Qt::Key_Return);
        });
        j.etape("Müller's contract shown after the warning", [] { return ficheDe("Müller"); }, [&] {
            rv.dit("2-averti", dlg().msgBoxTexts().value(0));
            presse(fenetre<Zaririon>(), Qt::Key_Escape);
        });
        j.etape("the other counter closed it", [&] { return listeSeule() && rv.a("1-ferme"); },
                [&] { choisitEtPresse(j, "Müller", Qt::Key_Return); });
        j.etape("Müller's contract shown without a warning", [] { return ficheDe("Müller"); }, [&] {
            EXPECT_EQ(dlg().msgBoxTexts().size(), 1) << dlg().msgBoxTexts().join(" | ").toStdString();
            presse(fenetre<Zaririon>(), Qt::Key_Escape);
        });
        j.etape("Müller's contract closed", listeSeule, [&] { rv.dit("2-sans-avertissement"); });
        // The other counter takes a return; the clerk here opens the day list again.
        j.etape("the other counter's return", [&] { return rv.a("1-rendu") && aLaMain(fenetre<zaririonSS>()); },
                [&] { presse(fenetre<zaririonSS>(), Qt::Key_Escape); });
        ouvreLaListe();
        j.etape("the return in the day list", [&] { return rendus("Dubois") == QLatin1String("1"); }, [&] {
            rv.dit("2-fin");
            presse(fenetre<zaririonSS>(), Qt::Key_Escape);
        });
    }
    j.etape("back at the main window", [&] { return aLaMain(&menu); });
    j.joue();
}

}  // namespace
