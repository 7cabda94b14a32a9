#include "data/SeasonArchives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <fcntl.h>
#include <unistd.h>

#include "data/Catalogue.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Schema.h"
#include "data/ServerAccess.h"
#include "platform/RegularFile.h"
#include "platform/WinPath.h"

namespace SeasonArchives {

int saisonDe(const QDate& jour) { return jour.month() >= 6 ? jour.year() : jour.year() - 1; }
int premierJour(int annee) { return DateSerial::dayNumber(QDate(annee, 6, 1)); }
int premierJourSuivant(int annee) { return premierJour(annee + 1); }

QString dossier(const QString& baseArchive)
{
    const qsizetype p = std::max(baseArchive.lastIndexOf(u'\\'), baseArchive.lastIndexOf(u'/'));
    return p < 0 ? QString() : baseArchive.left(p + 1);
}

QString fichier(const QString& dossier, int annee)
{
    return dossier + QString::number(annee).rightJustified(4, u'0') + QStringLiteral(".mdb");
}

namespace {

bool surServeur() { return !Database::server().isEmpty(); }

void parAnnee(QList<Fichier>& saisons)
{
    std::stable_sort(saisons.begin(), saisons.end(), [](const Fichier& a, const Fichier& b) { return a.annee < b.annee; });
}

// The seasons of a folder on the server: the schemas whose name is that of a season file of
// the folder (the name of a long path keeps its end, "..._2016_mdb").
QList<Fichier> saisonsDuServeur(const QString& dossierWin, const QString& local)
{
    QList<Fichier> out;
    QStringList schemas;
    DataError why;
    if (!ServerAccess::schemas(&schemas, &why))
        return out;
    static const QRegularExpression annee(QStringLiteral("(\\d{4})_mdb$"));
    const QDir dir(local);
    for (const QString& schema : std::as_const(schemas)) {
        const auto m = annee.match(schema);
        if (!m.hasMatch())
            continue;
        const QString nom = m.captured(1) + QStringLiteral(".mdb");
        const QString chemin = dir.filePath(nom);
        if (Database::serverSchema(chemin) == schema)
            out.append({m.captured(1).toInt(), dossierWin + nom, chemin});
    }
    parAnnee(out);
    return out;
}

}  // namespace

QList<Fichier> presentes(const QString& dossierWin)
{
    QList<Fichier> out;
    const QString local = WinPath::toLocal(dossierWin);
    if (dossierWin.isEmpty() || local.isEmpty())
        return out;
    if (surServeur())
        return saisonsDuServeur(dossierWin, local);
    static const QRegularExpression nom(QStringLiteral("^(\\d{4})\\.mdb$"), QRegularExpression::CaseInsensitiveOption);
    const QDir dir(local);
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) {
        const auto m = nom.match(f);
        if (!m.hasMatch())
            continue;
        out.append({m.captured(1).toInt(), dossierWin + f, dir.filePath(f)});
    }
    parAnnee(out);
    return out;
}

namespace {

// What the file itself tells before the engine opens it: read only, never opened as a
// database, so a file of another program or version stays as it is.
Raison defautDuFichier(const QString& localPath)
{
    QFile f(localPath);
    if (!RegularFile::openForReading(f))
        return {Defaut::Illisible, {}};
    const QByteArray entete = f.read(100);
    f.close();
    if (entete.size() < 100 || !entete.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return {Defaut::PasUneBase, {}};
    // The layout version stands in the file header; a file of another version is not
    // opened at all, so nothing of it changes.
    const int version = qFromBigEndian<qint32>(entete.constData() + 60);
    if (version > Schema::kVersion)
        return {Defaut::AutreVersion, QString::number(version)};
    return {};
}

}  // namespace

Raison defaut(const QString& localPath)
{
    if (surServeur()) {
        // A schema of a later version is not opened at all, so nothing of it changes.
        const int version = Database::fileVersion(localPath);
        if (version < 0)
            return {Defaut::Illisible, {}};
        if (version > Schema::kVersion)
            return {Defaut::AutreVersion, QString::number(version)};
    } else if (const Raison r = defautDuFichier(localPath); !r.estArchive()) {
        return r;
    }
    QString erreur;
    const std::shared_ptr<Database> db = Database::openLocal(localPath, &erreur);
    if (!db)
        return {Defaut::Ouverture, erreur};
    if (db->version() == 0 || !db->exists(QStringLiteral("Zaririon")) ||
        !db->exists(QStringLiteral("DetaiLoc")))
        return {Defaut::PasUneArchive, {}};
    return {};
}

Lecture ouvre(const QString& dossierWin)
{
    Lecture l;
    for (const Fichier& f : presentes(dossierWin)) {
        const Raison raison = defaut(f.local);
        if (!raison.estArchive()) {
            l.ignorees.append({QFileInfo(f.local).fileName(), raison});
            continue;
        }
        if (auto db = Database::openLocal(f.local))
            l.bases.append({f, db});
    }
    return l;
}

bool cree(const QString& winPath, Creation* resultat)
{
    const QString local = WinPath::toLocal(winPath);
    auto echec = [&](Echec e, const QString& detail = {}) {
        *resultat = {e, detail};
        return false;
    };
    if (local.isEmpty())
        return echec(Echec::HorsRacine);
    if (surServeur()) {
        DataError pourquoi;
        if (ServerAccess::createWhole(local, winPath,
                                  [](Database& db, DataError* e) { return Schema::create(db, DbKind::Archive, e); },
                                  &pourquoi))
            return true;
        return echec(pourquoi.code == DataCode::Duplicate ? Echec::Existe : Echec::Structure,
                     pourquoi.code == DataCode::Duplicate ? QString() : pourquoi.text);
    }
    const QFileInfo fi(local);
    if (!QDir().mkpath(fi.absolutePath()))
        return echec(Echec::Dossier, WinPath::toWin(fi.absolutePath()));
    // A working file a killed run left behind is ours to replace.
    const QString travail = local + QStringLiteral(".creation");
    auto efface = [&travail] { Catalogue::effaceFichier(travail); };
    efface();
    QString pourquoi;
    {
        const std::shared_ptr<Database> db = Database::createLocal(travail, &pourquoi);
        if (!db)
            return echec(Echec::Ecriture, pourquoi);
        if (!Schema::create(*db, DbKind::Archive, &pourquoi)) {
            efface();
            return echec(Echec::Structure, pourquoi);
        }
        // The whole file, journal folded in, before it takes its name.
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    Database::closeLocal(travail);
    if (QFileInfo::exists(local)) {
        efface();
        return echec(Echec::Existe);
    }
    if (!QFile::rename(travail, local)) {
        efface();
        return echec(Echec::Renommage);
    }
    efface();
    // The new name on disk before contracts are written under it: a power cut must not
    // leave them in a file under the working name.
    const int d = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

}  // namespace SeasonArchives
