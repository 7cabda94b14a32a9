#include "Fixture.h"

#include "AutrePoste.h"
#include "MoteurEssai.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/FileWrite.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/LegacyText.h"
#include "platform/Modal.h"
#include "platform/PrintFaces.h"
#include "platform/Printer.h"
#include "platform/Process.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Sound.h"
#include "platform/WinPath.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/MotDePasse.h"
#include "core/SaisieNombre.h"
#include "core/Settings.h"
#include "core/TitresBoites.h"
#include "shell/Openers.h"

namespace {

// A fresh root is laid out once per test program and copied for each test: creating every
// database costs far more than copying the files.
// On the server, the fresh shop's databases are laid out once in a database of the
// cluster that each test's database is copied from.
QString& templateBase()
{
    static QString base;
    return base;
}

QString templateRoot()
{
    static QTemporaryDir dir;
    static bool laidOut = false;
    if (!laidOut) {
        MotDePasse::toursPourEssais(1000);  // the shipped passwords wrapped quickly
        templateBase() = MoteurEssai::nouvelleBase();
        const DataRoot::Result r = DataRoot::init(dir.path(), false);
        if (!r.ok)
            ADD_FAILURE() << "data root: " << r.reason.text.toStdString();
        Database::closeAll();
        if (MoteurEssai::serveur())
            Database::setServer(QString());
        laidOut = true;
    }
    return dir.path();
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + src.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}

}  // namespace

void ShopFixture::SetUp()
{
    if (AutrePoste::actif()) {
        // The other workstation of a test: the data root of the test that started it.
        m_autreRacine = AutrePoste::racine();
        WinPath::setRoot(m_autreRacine);
        if (MoteurEssai::serveur())
            Database::setServer(qEnvironmentVariable("VELMORA_TEST_SERVER"));
    } else {
        const QString tpl = templateRoot();
        m_dir = std::make_unique<QTemporaryDir>();
        copyTree(tpl, m_dir->path());
        WinPath::setRoot(m_dir->path());
        m_base = MoteurEssai::nouvelleBase(templateBase());
    }
    resetGlobals();
    FermeFichierLangue();
    Settings::readAll(false);
    m_dialogs = &useScriptedDialogs();
    InstalleTitresBoites();
    Printer::setInstalledPrintersForTest(defaultPrinters());
    m_printer = &usePrinterRecorder();
    PrintFaces::resetSaid();
    InstalleAvisPolicesImpression();
    Clock::setFixed(defaultNow());
    setModalTestMode(true);
    resetModalTest();
    Sound::setTestMode(true);
    Sound::clearRequests();
    Process::setTestMode(true);
    Process::clearRequests();
    NombresNonDeclares();  // what an earlier test read is not this one's
}

void ShopFixture::TearDown()
{
    // A document handed to the print system has its answer said within the test that printed it.
    Printer::waitForJobs();
    EXPECT_TRUE(m_dialogs->unexpected().isEmpty()) << "unexpected questions: "
                                                   << m_dialogs->unexpected().join(" | ").toStdString();
    EXPECT_TRUE(m_dialogs->remaining().isEmpty()) << "questions never asked: "
                                                  << m_dialogs->remaining().join(" | ").toStdString();
    EXPECT_TRUE(modalErrors().isEmpty()) << "windows: " << modalErrors().join(" | ").toStdString();
    // Every box or grid column a window read as a number carries its declaration, so that the
    // walk of every window's number boxes finds it: a new number box left undeclared fails here.
    const QStringList nonDeclares = NombresNonDeclares();
    EXPECT_TRUE(nonDeclares.isEmpty()) << "number boxes read without a declaration: "
                                       << nonDeclares.join(" | ").toStdString();
    resetModalTest();
    FileWrite::failForTest(0);  // a disk a test made fail works again
    Openers::resetForTest();  // stand-ins a test put in place of a window
    Database::closeAll();
    MoteurEssai::libere(m_base);
    m_base.clear();
    Clock::useSystem();
    FermeFichierLangue();
    resetGlobals();
    m_dir.reset();
}

QString ShopFixture::local(const QString& winPath) const { return WinPath::toLocal(winPath); }

std::shared_ptr<Database> ShopFixture::db(DbKind kind) const
{
    const Globals& g = glb();
    QString path;
    switch (kind) {
    case DbKind::Main: path = g.GlbBase; break;
    case DbKind::Archive: path = g.GlbBaseArchive; break;
    case DbKind::Credit: path = g.GlbBasePret; break;
    case DbKind::Invoicing: path = g.GlbBaseDonneeFacture; break;
    case DbKind::Stock: path = g.GlbBaseDonneeStock; break;
    case DbKind::Article: path = g.GlbBaseDonneearticle; break;
    case DbKind::Reservation: path = g.GlbBaseDonneeRes; break;
    case DbKind::Instructor: path = g.GlbBaseMoniteur; break;
    case DbKind::ClientSearch: path = g.GlbBaseClientRecherche; break;
    case DbKind::ArticleSet: path = g.GlbBaseArticleZ; break;
    }
    QString err;
    auto d = Database::open(path, &err);
    EXPECT_TRUE(d) << err.toStdString();
    return d;
}

void ShopFixture::setSetting(const QString& section, const QString& key, const QString& value)
{
    IniFile::writeProfileString(glb().GlbCheminIni, section, key, value);
    resetGlobals();
    FermeFichierLangue();
    Settings::readAll(false);
}

void ShopFixture::writeFile(const QString& winPath, const QStringList& lines) const
{
    LegacyText::writeLines(WinPath::toLocal(winPath), lines);
}
