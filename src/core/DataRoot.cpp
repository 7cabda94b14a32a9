#include "core/DataRoot.h"
#include "core/FCT.h"

#include <QDataStream>
#include <cerrno>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtMath>
#include <QSet>
#include <future>

#include <sys/stat.h>

#include "data/DamagedFiles.h"
#include "data/Database.h"
#include "data/DemoData.h"
#include "data/MagasinServeur.h"
#include "data/Schema.h"
#include "platform/FileWrite.h"
#include "platform/IniFile.h"
#include "platform/LegacyText.h"
#include "platform/SysInfo.h"
#include "platform/RegularFile.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/MotDePasse.h"
#include "core/NumberText.h"
#include "core/RaisonFichier.h"
#include "core/ReglagesMagasin.h"
#include "core/Settings.h"
#include "core/Textes.h"

static void initVelmoraResources() { Q_INIT_RESOURCE(resources); }

namespace DataRoot {

namespace {

// Copies a shipped text file as the shop's files are kept: Windows-1252, CR LF.
bool installText(const QString& resource, const QString& winPath, Result& r)
{
    const QString local = WinPath::toLocal(winPath);
    if (local.isEmpty() || QFileInfo::exists(local))
        return true;
    QFile in(resource);
    if (!in.open(QIODevice::ReadOnly)) {
        r.ok = false;
        r.reason = DataError(DataCode::NotFound, QStringLiteral("Shipped file %1 not found").arg(resource), resource);
        return false;
    }
    QString text = LegacyText::decode(in.readAll());
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (!LegacyText::writeLines(local, lines)) {
        r.ok = false;
        r.reason = DataError(DataCode::CannotWrite, QStringLiteral("Cannot write %1").arg(local), local);
        return false;
    }
    r.created << local;
    return true;
}

bool makeFolder(const QString& winPath, Result& r)
{
    const QString local = WinPath::toLocal(winPath);
    if (local.isEmpty())
        return true;
    if (QFileInfo(local).isDir())
        return true;
    if (!QDir().mkpath(local)) {
        r.ok = false;
        r.reason = DataError(DataCode::CannotWrite, QStringLiteral("Cannot make the folder %1").arg(local), local);
        return false;
    }
    r.created << local;
    return true;
}

// A short tone as a 16-bit mono WAV, so the start and quit sounds exist on a fresh root.
void installTone(const QString& winPath, double frequency, Result& r)
{
    const QString local = WinPath::toLocal(winPath);
    if (local.isEmpty() || QFileInfo::exists(local))
        return;
    const int rate = 22050;
    const int samples = rate / 5;
    QByteArray pcm;
    QDataStream s(&pcm, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < samples; ++i) {
        const double fade = 1.0 - double(i) / samples;
        s << qint16(8000 * fade * qSin(2 * M_PI * frequency * i / rate));
    }
    QByteArray wav;
    QDataStream w(&wav, QIODevice::WriteOnly);
    w.setByteOrder(QDataStream::LittleEndian);
    w.writeRawData("RIFF", 4);
    w << quint32(36 + pcm.size());
    w.writeRawData("WAVEfmt ", 8);
    w << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    w.writeRawData("data", 4);
    w << quint32(pcm.size());
    wav += pcm;
    if (FileWrite::write(local, wav))
        r.created << local;
}

struct KindPath {
    DbKind kind;
    QString path;
};

QList<KindPath> configuredDatabases()
{
    const Globals& g = glb();
    QList<KindPath> l{{DbKind::Main, g.GlbBase},
                      {DbKind::Archive, g.GlbBaseArchive},
                      {DbKind::Credit, g.GlbBasePret},
                      {DbKind::ArticleSet, g.GlbBaseArticleZ},
                      {DbKind::Article, g.GlbBaseDonneearticle},
                      {DbKind::Reservation, g.GlbBaseDonneeRes},
                      {DbKind::Instructor, g.GlbBaseMoniteur},
                      {DbKind::Stock, g.GlbBaseDonneeStock},
                      {DbKind::Invoicing, g.GlbBaseDonneeFacture}};
    if (!g.GlbBaseClientRecherche.isEmpty())
        l << KindPath{DbKind::ClientSearch, g.GlbBaseClientRecherche};
    return l;
}

bool createDatabases(bool demo, Result& r, int* mainDemoRows = nullptr)
{
    for (const KindPath& kp : configuredDatabases()) {
        if (kp.path.isEmpty())
            continue;
        const QString local = WinPath::toLocal(kp.path);
        const bool existed = Database::stored(local);
        auto db = existed ? Database::open(kp.path, &r.reason) : Database::create(kp.path, &r.reason);
        if (!db || !Schema::create(*db, kp.kind, &r.reason)) {
            r.ok = false;
            return false;
        }
        if (!existed)
            r.created << local;
        if (demo) {
            const DemoData::Result d = DemoData::load(*db, kp.kind);
            if (!d.ok) {
                r.ok = false;
                r.reason = d.reason;
                return false;
            }
            r.demoRows += d.rows;
            if (mainDemoRows && kp.kind == DbKind::Main)
                *mainDemoRows += d.rows;
        }
    }
    return true;
}

// The demo's pick lists and instructors, and its manager passwords in the settings file of
// this run where its main database has just received the demo and the file still holds the
// shipped passwords (a shop's own are never replaced).
bool demoShopFiles(const QString& shippedIni, bool demoArrived, Result& r, const std::shared_future<QString>& demoHash,
                   const std::shared_future<QString>& demoResultHash)
{
    const Globals& g = glb();
    const DemoData::Result d = DemoData::writeListFiles(g.GlbEmplacementProgramme, g.GlbFichierMoniteur);
    if (!d.ok) {
        r.ok = false;
        r.reason = d.reason;
        return false;
    }
    // Only a base that has just become the demo shop gets the demo's password: a live shop
    // that asked for the demo again keeps the passwords it works with.
    if (!demoArrived)
        return true;
    QString shipped;
    LegacyText::readFile(shippedIni, &shipped);
    for (const QString& cle : {MotDePasse::CleGerant, MotDePasse::CleResultat}) {
        const QString livre = shipped.section(cle + QLatin1Char('='), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
        const QString stocke = MotDePasse::lit(cle);
        if (!livre.isEmpty() && MotDePasse::estLivre(stocke, livre)) {
            // One slow derivation per password serves every place it goes.
            const bool gerant = cle == MotDePasse::CleGerant;
            MotDePasse::remplace(g.GlbCheminIni, cle, stocke, (gerant ? demoHash : demoResultHash).get());
            r.demoPassword = true;
        }
    }
    return true;
}

}  // namespace

void ownerOnly() { ::umask(S_IRWXG | S_IRWXO); }

void closeToOthers(const QString& root)
{
    const auto close = [](const QString& path) {
        struct stat st{};
        const QByteArray p = QFile::encodeName(path);
        if (::lstat(p.constData(), &st) == 0 && !S_ISLNK(st.st_mode) && (st.st_mode & (S_IRWXG | S_IRWXO)))
            ::chmod(p.constData(), st.st_mode & ~mode_t(S_IRWXG | S_IRWXO) & 07777);
    };
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return;
    close(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        close(it.next());
}

bool isLaidOut(const QString& root)
{
    return QFileInfo::exists(QDir(root).filePath("windows/Rezedif.ini"));
}

int16_t decalageDesReglages(const QString& root)
{
    resetGlobals();
    if (!isLaidOut(root))
        return 0;
    WinPath::setRoot(root);
    Settings::readAll(false);
    return glb().GlbDecalageLangue;
}

QStringList reglagesRefuses(bool manquants)
{
    QStringList refus;
    // Each file as it stands: opened without waiting, so a FIFO in its place is named, not waited on.
    const auto examine = [&](const QString& winPath, bool exige) {
        const QString local = WinPath::toLocal(winPath);
        QFile f(local);
        int err = 0;
        if (!local.isEmpty() && RegularFile::openForReading(f, &err))
            return true;
        if (err == ENOENT || local.isEmpty()) {
            if (exige)
                refus << TexteNumero(3969).arg(QDir::toNativeSeparators(local.isEmpty() ? winPath : local));
        } else if (err == EINVAL || err == EISDIR) {
            refus << TexteNumero(3967).arg(QDir::toNativeSeparators(local));
        } else {
            refus << TexteNumero(3968).arg(QDir::toNativeSeparators(local), RaisonFichier(FileWrite::fromErrno(err, local)));
        }
        return false;
    };
    // The workstation file names the program folder, where the main settings lie; the stock
    // and invoicing files name databases of their own.
    const bool poste = examine(QStringLiteral("Rezedif.ini"), manquants);
    examine(QStringLiteral("Stock.ini"), manquants);
    examine(QStringLiteral("Facture.ini"), manquants);
    if (!poste)
        return refus;
    const int16_t decalage = glb().GlbDecalageLangue;
    resetGlobals();
    Settings::readWorkstation();
    const QString prog = glb().GlbEmplacementProgramme;
    const bool modeTest = IniFile::readProfileString(QStringLiteral("Rezedif.ini"), QStringLiteral("TEST"),
                                                     QStringLiteral("Test")).trimmed() == QLatin1String("1");
    resetGlobals();
    glb().GlbDecalageLangue = decalage;
    examine(prog + QStringLiteral("\\Zariri.INI"), manquants);
    examine(prog + QStringLiteral("\\TEST.INI"), manquants && modeTest);
    return refus;
}

int initEnLigneDeCommande(const QString& root, bool demo, QString* sortie, QString* erreurs)
{
    return initEnLigneDeCommande(root, demo, QString(), sortie, erreurs);
}

int initEnLigneDeCommande(const QString& root, bool demo, const QString& server, QString* sortie, QString* erreurs)
{
    if (!server.isEmpty() && isLaidOut(root)) {
        // Where a laid-out shop keeps its databases is not changed by laying it out again.
        glb().GlbDecalageLangue = decalageDesReglages(root);
        WinPath::setRoot(root);
        resetGlobals();
        Settings::readWorkstation();
        const QString deja = IniFile::readProfileString(glb().GlbEmplacementProgramme + QStringLiteral("\\Zariri.INI"),
                                                        QStringLiteral("BASEDONNEE"), QStringLiteral("Serveur"))
                                 .trimmed();
        resetGlobals();
        if (deja != server) {
            *erreurs += QStringLiteral("velmora: ")
                        + (deja.isEmpty() ? TexteNumero(3553).arg(QDir::toNativeSeparators(root))
                                          : TexteNumero(3554).arg(QDir::toNativeSeparators(root), deja))
                        + u'\n';
            return 1;
        }
    }
    // A root laid out anew on the server of a shop that has machines already is one more of
    // them: the till numbers they have are not its own.
    const bool neuve = !isLaidOut(root);
    QList<MagasinServeur::Poste> autres;
    if (neuve && !server.isEmpty()) {
        Database::setServer(server);
        DataError pourquoi;
        if (auto store = MagasinServeur::ouvre(false, &pourquoi))
            MagasinServeur::postes(*store, &autres, &pourquoi);
        Database::setServer(QString());
    }
    Result r = init(root, demo, server);
    QString caisseChangee;
    // Its till number, when another machine of the shop has it, is the lowest free one instead,
    // taken on the server and written into its live and test settings, so that no two machines
    // share one (a further machine's road is --join-server, which takes it before anything).
    if (r.ok && !autres.isEmpty()) {
        resetGlobals();
        Settings::readWorkstation();
        const QString prog = glb().GlbEmplacementProgramme;
        const int voulue = IniFile::readProfileString(prog + QStringLiteral("\\Zariri.INI"), QStringLiteral("CAISSE"),
                                                      QStringLiteral("NumCaisse"))
                               .trimmed()
                               .toInt();
        QString qui;
        bool prise = false;
        for (const MagasinServeur::Poste& p : std::as_const(autres))
            if (p.caisse == voulue) {
                qui = p.nom;
                prise = true;
            }
        DataError pourquoi;
        auto store = prise ? MagasinServeur::ouvre(false, &pourquoi) : nullptr;
        int numero = 0;
        if (store) {
            bool libre = false;  // the lowest free number is never taken
            numero = MagasinServeur::prendCaisse(*store, 0, SysInfo::ceProcessus().poste, &libre, &pourquoi);
            if (numero > 0) {
                caisseChangee = TexteNumero(3782).arg(voulue).arg(qui).arg(numero);
                for (const char* f : {"Zariri.INI", "TEST.INI"}) {
                    const QString ini = prog + u'\\' + QString::fromLatin1(f);
                    if (!IniFile::writeProfileString(ini, QStringLiteral("CAISSE"), QStringLiteral("NumCaisse"),
                                                     QString::number(numero))) {
                        r.ok = false;
                        r.reason = DataError(DataCode::CannotWrite,
                                             QStringLiteral("Cannot write %1").arg(WinPath::toLocal(ini)), WinPath::toLocal(ini));
                        break;
                    }
                }
                // A till number that did not reach the settings goes back to the shop.
                if (!r.ok)
                    MagasinServeur::rendCaisse(*store, numero, &pourquoi);
            }
        }
        if (r.ok && prise && (!store || numero < 0)) {
            r.ok = false;
            r.reason = pourquoi;
        }
        store.reset();
    }
    // The first machine of a shop on its server puts there the shop's settings and files, and
    // its till number as taken; a shop already there keeps what it has.
    if (r.ok && !server.isEmpty()) {
        resetGlobals();
        Settings::readAll(false);
        if (const DataError pourquoi = ReglagesMagasin::publie(); !pourquoi.isNull()) {
            r.ok = false;
            r.reason = pourquoi;
        }
    }
    // Laid out, the root's settings name the language; a root that could not be made has
    // none yet: French.
    const int16_t decalage = decalageDesReglages(root);
    glb().GlbDecalageLangue = decalage;
    int statut = 0;
    if (!r.ok) {
        *erreurs += QStringLiteral("velmora: ") + RaisonBase(r.reason) + u'\n';
        statut = 1;
    } else {
        *sortie += TexteNumero(3540).arg(QDir::toNativeSeparators(root), QString::number(r.created.size())) + u'\n';
        if (!server.isEmpty())
            *sortie += TexteNumero(3552).arg(server) + u'\n';
        if (!caisseChangee.isEmpty())
            *sortie += caisseChangee + u'\n';
        if (demo) {
            *sortie += TexteNumero(3541).arg(r.demoRows) + u'\n';
            // The demo's manager passwords, as long as the shop's settings still hold them.
            if (r.demoPassword
                || MotDePasse::correspond(DemoData::managerPassword(), MotDePasse::lit(MotDePasse::CleGerant)))
                *sortie += TexteNumero(3542).arg(DemoData::managerPassword(), DemoData::resultPassword()) + u'\n';
        }
    }
    resetGlobals();
    return statut;
}

namespace {
// The mark of a joining under way in its root, holding the till number it took: a joining cut
// short (killed, a power cut) is finished by running the command again, with that number.
QString marqueJonction(const QString& root) { return QDir(root).filePath(QStringLiteral("jonction.en-cours")); }
}  // namespace

int rejointEnLigneDeCommande(const QString& root, const QString& server, int caisse, QString* sortie, QString* erreurs)
{
    resetGlobals();
    const auto refus = [&](const QString& texte) {
        *erreurs += QStringLiteral("velmora: ") + texte + u'\n';
        Database::setServer(QString());
        resetGlobals();
        return 1;
    };
    QFile marque(marqueJonction(root));
    int enCours = 0;
    if (marque.open(QIODevice::ReadOnly)) {
        enCours = QString::fromLatin1(marque.readAll()).trimmed().toInt();
        marque.close();
    }
    // Nothing of a machine laid out before is written over: its settings are its own.
    if (isLaidOut(root) && enCours <= 0) {
        glb().GlbDecalageLangue = decalageDesReglages(root);
        return refus(TexteNumero(3770).arg(QDir::toNativeSeparators(root)));
    }
    WinPath::setRoot(root);
    Database::setServer(server);
    if (const DataError pourquoi = Database::reachServer(); !pourquoi.isNull())
        return refus(RaisonBase(pourquoi));
    DataError pourquoi;
    auto store = MagasinServeur::ouvre(false, &pourquoi);
    if (!store)
        return refus(pourquoi.code == DataCode::NotFound ? TexteNumero(3771).arg(server) : RaisonBase(pourquoi));
    // The till number is taken before anything is made, so two machines joining at once never
    // get the same one; a laying out that fails gives it back. A joining cut short keeps the
    // number it took, unless it is now asked for another.
    const QString poste = SysInfo::ceProcessus().poste;
    int numero = enCours;
    if (enCours <= 0 || (caisse > 0 && caisse != enCours)) {
        bool prise = false;
        numero = MagasinServeur::prendCaisse(*store, caisse, poste, &prise, &pourquoi);
        if (prise) {
            QList<MagasinServeur::Poste> postes;
            MagasinServeur::postes(*store, &postes, &pourquoi);
            QString qui;
            for (const MagasinServeur::Poste& p : std::as_const(postes))
                if (p.caisse == caisse)
                    qui = p.nom;
            return refus(TexteNumero(3772).arg(caisse).arg(qui));
        }
        if (numero < 0)
            return refus(RaisonBase(pourquoi));
        if (enCours > 0)
            MagasinServeur::rendCaisse(*store, enCours, &pourquoi);
    }
    store.reset();
    const auto rendNumero = [&] {
        Database::setServer(server);
        if (auto s = MagasinServeur::ouvre(false, &pourquoi))
            MagasinServeur::rendCaisse(*s, numero, &pourquoi);
    };
    if (!QDir().mkpath(root) || !FileWrite::write(marque.fileName(), QByteArray::number(numero))) {
        rendNumero();
        return refus(RaisonBase(DataError(DataCode::CannotWrite, QStringLiteral("Cannot write %1").arg(marque.fileName()),
                                          marque.fileName())));
    }
    QString enEchec;
    Result r = init(root, false, server, [&](Result& res) {
        // The shop's keys and files as the server keeps them, then this machine's till number in
        // its live and test settings.
        resetGlobals();
        Settings::readWorkstation();
        const QString prog = glb().GlbEmplacementProgramme;
        if (const DataError d = ReglagesMagasin::copieLocale(&enEchec); !d.isNull()) {
            res.reason = d;
            return false;
        }
        for (const char* f : {"Zariri.INI", "TEST.INI"}) {
            const QString ini = prog + u'\\' + QString::fromLatin1(f);
            if (!IniFile::writeProfileString(ini, QStringLiteral("CAISSE"), QStringLiteral("NumCaisse"), QString::number(numero))) {
                res.reason = DataError(DataCode::CannotWrite, QStringLiteral("Cannot write %1").arg(WinPath::toLocal(ini)),
                                       WinPath::toLocal(ini));
                return false;
            }
        }
        return true;
    });
    if (!r.ok) {
        // What it made goes, with the mark, and the number goes back to the shop: the command can
        // simply run again. A file the root held before (the server's password) stays.
        rendNumero();
        for (auto it = r.created.crbegin(); it != r.created.crend(); ++it) {
            if (QFileInfo(*it).isDir())
                QDir().rmdir(*it);  // only when emptied
            else
                QFile::remove(*it);
        }
        QFile::remove(marque.fileName());
        return refus(RaisonBase(r.reason));
    }
    QFile::remove(marque.fileName());
    glb().GlbDecalageLangue = decalageDesReglages(root);
    *sortie += TexteNumero(3540).arg(QDir::toNativeSeparators(root), QString::number(r.created.size())) + u'\n';
    *sortie += TexteNumero(3552).arg(server) + u'\n';
    *sortie += TexteNumero(3773).arg(numero) + u'\n';
    resetGlobals();
    return 0;
}

QStringList databasePaths()
{
    QStringList l;
    for (const KindPath& kp : configuredDatabases())
        l << kp.path;
    return l;
}

QList<BaseReglee> basesReglees()
{
    QList<BaseReglee> l;
    for (const KindPath& kp : configuredDatabases())
        l << BaseReglee{kp.kind, kp.path};
    return l;
}

namespace {

// Why a file the settings name cannot be brought up: the opening's own reason (empty, not
// a database, unreadable), no layout of the program, or damage found by the engine's check
// of every page (a file cut short). Null when it is sound.
DataError fichierIllisible(const QString& chemin, int version)
{
    DataError pourquoi;
    const std::shared_ptr<Database> db = Database::open(chemin, &pourquoi);
    if (!db)
        return pourquoi;
    if (version <= 0 && db->version() <= 0)
        return DataError(DataCode::NotADatabase, QStringLiteral("%1 holds no layout version").arg(chemin), db->path());
    pourquoi = DamagedFiles::check(*db);
    if (pourquoi.isNull())
        return {};
    // Closed, so that no later step of the run writes into it.
    Database::closeLocal(db->path());
    return pourquoi;
}

}  // namespace

QList<MiseAJour> metAJour(bool controle)
{
    // The steps are told in the language the caller chose, while the settings are read.
    const int16_t decalage = glb().GlbDecalageLangue;
    QStringList chemins;
    for (bool test : {false, true}) {
        resetGlobals();
        Settings::readAll(test);
        for (const KindPath& kp : configuredDatabases())
            if (!kp.path.isEmpty() && !chemins.contains(kp.path, Qt::CaseInsensitive))
                chemins << kp.path;
    }
    resetGlobals();
    glb().GlbDecalageLangue = decalage;
    QList<MiseAJour> out;
    QSet<QString> vus;
    for (const QString& chemin : std::as_const(chemins)) {
        const QString local = WinPath::toLocal(chemin);
        if (local.isEmpty() || !Database::stored(local))
            continue;
        // One database named twice (two spellings of one file, or of one schema) is brought up once.
        const QString cle = Database::server().isEmpty() ? QFileInfo(local).canonicalFilePath() : Database::serverSchema(local);
        if (vus.contains(cle))
            continue;
        vus.insert(cle);
        MiseAJour m;
        m.fichier = WinPath::shown(chemin);
        // A FIFO or a device as the file or its journal: named, never opened.
        if (const QString bizarre = Database::server().isEmpty() ? RegularFile::oddOfDatabase(local) : QString();
            !bizarre.isEmpty()) {
            m.etat = MiseAJour::Etat::Echec;
            m.raison = RaisonBase(DataError(DataCode::NotRegularFile, QStringLiteral("no regular file"), bizarre));
            out << m;
            continue;
        }
        int avant = Database::fileVersion(local);
        if (controle) {
            if (avant <= 0)
                avant = Database::fileVersion(local, true);
            // A file that cannot be read, is not one of ours or is damaged is named with why.
            const DataError pourquoi = fichierIllisible(chemin, avant);
            if (!pourquoi.isNull()) {
                m.etat = MiseAJour::Etat::Echec;
                m.raison = RaisonBase(pourquoi);
                out << m;
                continue;
            }
        }
        if (avant <= 0 || avant >= Schema::kVersion) {
            // Not one of ours, or refused at its opening with its own reason, or up to date.
            if (avant > 0)
                out << m;
            continue;
        }
        DataError pourquoi;
        const std::shared_ptr<Database> db = Database::open(chemin, &pourquoi);
        m.etat = MiseAJour::Etat::MiseAJour;
        if (!db) {
            m.etat = MiseAJour::Etat::Echec;
            m.raison = RaisonBase(pourquoi);
        } else if (db->version() < Schema::kVersion) {
            // Held busy by another workstation at the opening: once more, to say why.
            QString why;
            if (!Schema::upgrade(*db, &why)) {
                m.etat = MiseAJour::Etat::Echec;
                m.raison = why;
            }
        }
        out << m;
    }
    return out;
}

QString etapeMiseAJour(const QString& code)
{
    if (code.isEmpty())
        return TexteNumero(3577);
    if (code == Schema::kEtapeEcriture)
        return TexteNumero(3576);
    if (code == Schema::kEtapeSommes)
        return TexteNumero(3575);
    // An index is named after its table: "<table>_<index>".
    const QString table = code.section(u'_', 0, 0);
    static const QList<std::pair<QString, int>> connues = {
        {QStringLiteral("Zaririon"), 3570}, {QStringLiteral("DetaiLoc"), 3571}, {QStringLiteral("Article"), 3572},
        {QStringLiteral("Client"), 3573}, {QStringLiteral("Caisse"), 3578},
    };
    for (const auto& [nom, texte] : connues)
        if (table.compare(nom, Qt::CaseInsensitive) == 0)
            return TexteNumero(texte);
    return TexteNumero(3574).arg(table);
}

int metAJourEnLigneDeCommande(const QString& root, QString* sortie, QString* erreurs)
{
    glb().GlbDecalageLangue = decalageDesReglages(root);
    const int16_t decalage = glb().GlbDecalageLangue;
    if (!isLaidOut(root)) {
        *erreurs += TexteNumero(3589).arg(QDir::toNativeSeparators(root)) + u'\n';
        return 1;
    }
    WinPath::setRoot(root);
    // A settings file missing, unreadable or no regular file would leave the databases it
    // alone names out of the run without a word.
    if (const QStringList refus = reglagesRefuses(true); !refus.isEmpty()) {
        *erreurs += refus.join(u'\n') + u'\n';
        return 1;
    }
    const QList<MiseAJour> faits = metAJour(true);
    glb().GlbDecalageLangue = decalage;
    int statut = 0;
    for (const MiseAJour& m : faits) {
        switch (m.etat) {
        case MiseAJour::Etat::AJour: *sortie += TexteNumero(3586).arg(m.fichier) + u'\n'; break;
        case MiseAJour::Etat::MiseAJour: *sortie += TexteNumero(3587).arg(m.fichier) + u'\n'; break;
        case MiseAJour::Etat::Echec:
            *erreurs += TexteNumero(3588).arg(m.fichier, m.raison) + u'\n';
            statut = 1;
            break;
        }
    }
    return statut;
}

Result init(const QString& root, bool demo, const QString& server, const std::function<bool(Result&)>& avantLesBases)
{
    initVelmoraResources();
    Result r;
    ownerOnly();
    WinPath::setRoot(root);
    if (!server.isEmpty()) {
        Database::setServer(server);
        if (const DataError pourquoi = Database::reachServer(); !pourquoi.isNull()) {
            Database::setServer(QString());
            r.ok = false;
            r.reason = pourquoi;
            return r;
        }
    }
    if (!QDir().mkpath(root)) {
        r.ok = false;
        r.reason = DataError(DataCode::CannotWrite, QStringLiteral("Cannot make the folder %1").arg(root), root);
        return r;
    }
    // A root made before (or by hand) is closed to other users too.
    closeToOthers(root);
    QDir().mkpath(WinPath::windowsFolder());
    for (const char* f : {"Rezedif.ini", "Stock.ini", "Facture.ini"})
        if (!installText(QStringLiteral(":/defaults/%1").arg(f), QString::fromLatin1(f), r))
            return r;

    // The program folder comes from the workstation file the shop may already have edited.
    resetGlobals();
    Settings::readWorkstation();
    const QString prog = glb().GlbEmplacementProgramme;
    if (prog.isEmpty()) {
        r.ok = false;
        const QString rezedif = WinPath::toLocal(QStringLiteral("Rezedif.ini"));
        r.reason = DataError(DataCode::NoProgramFolder,
                             QStringLiteral("Rezedif.ini names no program folder (EmplacementProgramme)"), rezedif);
        return r;
    }
    for (const char* sub : {"", "\\son", "\\Rappel", "\\Importe", "\\Historique"})
        if (!makeFolder(prog + QString::fromLatin1(sub), r))
            return r;
    QStringList nouveaux;
    for (const char* f : {"Zariri.INI", "TEST.INI"}) {
        const QString ini = prog + "\\" + QString::fromLatin1(f);
        const qsizetype avant = r.created.size();
        if (!installText(QStringLiteral(":/defaults/%1").arg(f), ini, r))
            return r;
        if (r.created.size() > avant)
            nouveaux << ini;
    }
    // The workstation's settings name the shop's server, the live ones and the test ones alike
    // (each kind and its test copy are schemas of the server's shop database).
    if (!server.isEmpty())
        for (const char* f : {"Zariri.INI", "TEST.INI"}) {
            const QString ini = prog + "\\" + QString::fromLatin1(f);
            if (!IniFile::writeProfileString(ini, QStringLiteral("BASEDONNEE"), QStringLiteral("Serveur"), server)) {
                r.ok = false;
                r.reason = DataError(DataCode::CannotWrite, QStringLiteral("Cannot write %1").arg(WinPath::toLocal(ini)),
                                     WinPath::toLocal(ini));
                return r;
            }
        }
    // The shipped manager passwords of the files just made get a salt of this installation.
    if (!MotDePasse::saleInstallation(nouveaux)) {
        r.ok = false;
        QStringList locaux;
        for (const QString& ini : nouveaux)
            locaux << WinPath::toLocal(ini);
        r.reason = DataError(DataCode::CannotWrite, QStringLiteral("Cannot write %1").arg(locaux.join(QStringLiteral(", "))),
                             locaux.join(QStringLiteral(", ")));
        return r;
    }
    installTone(prog + "\\son\\intro.wav", 880, r);
    installTone(prog + "\\son\\quit.wav", 440, r);

    const QString zaririon = "c:\\userdat\\magasin\\zaririon";
    for (const char* sub : {"c:\\userdat\\magasin\\zaririon", "c:\\userdat\\magasin\\Facture Magasin",
                            "c:\\userdat\\magasin\\stock"})
        if (!makeFolder(QString::fromLatin1(sub), r))
            return r;
    for (const char* f : {"francais.txt", "Allemand.txt", "Anglais.txt", "impFrn.txt", "impAll.txt", "impAng.txt",
                          "impIta.txt"})
        if (!installText(QStringLiteral(":/zaririon/%1").arg(f), zaririon + "\\" + QString::fromLatin1(f), r))
            return r;

    if (avantLesBases && !avantLesBases(r)) {
        r.ok = false;
        return r;
    }

    // Databases of the live settings, then of the test settings; the demo goes into both,
    // so the shop can also try it in its test base.
    // The demo's two passwords are derived side by side while the databases are made.
    std::shared_future<QString> demoHash, demoResultHash;
    if (demo) {
        demoHash = std::async(std::launch::async, [] { return MotDePasse::hache(DemoData::managerPassword()); }).share();
        demoResultHash =
            std::async(std::launch::async, [] { return MotDePasse::hache(DemoData::resultPassword()); }).share();
    }
    for (bool test : {false, true}) {
        resetGlobals();
        Settings::readAll(test);
        for (const QString& p : databasePaths())
            if (p.lastIndexOf('\\') > 0)
                makeFolder(p.left(p.lastIndexOf('\\')), r);
        int demoPrincipale = 0;
        if (!createDatabases(demo, r, &demoPrincipale))
            return r;
        if (demo && !demoShopFiles(test ? QStringLiteral(":/defaults/TEST.INI") : QStringLiteral(":/defaults/Zariri.INI"),
                                   demoPrincipale > 0, r, demoHash, demoResultHash))
            return r;
    }
    resetGlobals();
    return r;
}

}  // namespace DataRoot
