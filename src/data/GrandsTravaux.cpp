#include "data/GrandsTravaux.h"

#include "data/Database.h"
#include "data/JetSql.h"
#include "data/Lecteur.h"
#include "data/PgConnection.h"
#include "data/ServerAccess.h"

// The files' road: SQLite keeps a connection's own tables in its schema temp and is tuned by
// its PRAGMAs. The server's road keeps them in the session's pg_temp, in its own types (a
// whole number bigint, an amount double precision, a text the shop's collation), and gives
// the session memory for its sorts and index builds.

namespace GrandsTravaux {

namespace {

qint64 valeur(Database& db, const QString& sql)
{
    Lecteur l;
    return l.ouvre(db, Query(sql)) && l.ligne ? l.entier(0) : 0;
}

// The server's settings a task of a season's size changes for its session.
const char* const kReglagesServeur[] = {"work_mem", "maintenance_work_mem"};

}  // namespace

QString nomTable(const Database& db, const QString& nom)
{
    return (db.onServer() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.")) + nom;
}

QString creeTable(const Database& db, const QString& nom, const QList<Colonne>& colonnes)
{
    QStringList champs;
    if (db.onServer()) {
        for (const Colonne& c : colonnes) {
            switch (c.sorte) {
            case Colonne::Sorte::CleEntiere: champs << c.nom + QStringLiteral(" bigint PRIMARY KEY"); break;
            case Colonne::Sorte::CleTexte: champs << c.nom + QStringLiteral(" text COLLATE jet PRIMARY KEY"); break;
            case Colonne::Sorte::Entier: champs << c.nom + QStringLiteral(" bigint NOT NULL DEFAULT 0"); break;
            case Colonne::Sorte::Nombre: champs << c.nom + QStringLiteral(" double precision NOT NULL"); break;
            }
        }
        return QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(nom, champs.join(QStringLiteral(", ")));
    }
    for (const Colonne& c : colonnes) {
        switch (c.sorte) {
        case Colonne::Sorte::CleEntiere: champs << c.nom + QStringLiteral(" INTEGER PRIMARY KEY"); break;
        case Colonne::Sorte::CleTexte:
            champs << c.nom + QStringLiteral(" TEXT COLLATE %1 PRIMARY KEY").arg(QLatin1String(JetSql::kCollation));
            break;
        case Colonne::Sorte::Entier: champs << c.nom + QStringLiteral(" INTEGER NOT NULL DEFAULT 0"); break;
        case Colonne::Sorte::Nombre: champs << c.nom + QStringLiteral(" REAL NOT NULL"); break;
        }
    }
    return QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(nom, champs.join(QStringLiteral(", ")));
}

QString supprimeTable(const Database& db, const QString& nom)
{
    return QStringLiteral("DROP TABLE IF EXISTS ") + nomTable(db, nom);
}

Reglages::Reglages(Database& connexion, const QStringList& fichiers, int cacheKo, int cacheTravailKo)
    : m_connexion(connexion), m_fichiers(fichiers)
{
    if (connexion.onServer()) {
        // The server keeps no cache per file: a session's sorts and index builds get their
        // memory in one piece instead of spilling to disk.
        const int ko[] = {cacheTravailKo, cacheKo};
        for (int i = 0; i < 2; ++i) {
            PgRows r;
            if (!ServerAccess::runNative(connexion, Query(QStringLiteral("SELECT current_setting(?)"),
                                                          {QLatin1String(kReglagesServeur[i])}),
                                         &r) ||
                r.rows.isEmpty())
                return;
            m_serveurAvant << r.rows.first().value(0).toString();
            ServerAccess::runNative(connexion, Query(QStringLiteral("SELECT set_config(?, ?, false)"),
                                                     {QLatin1String(kReglagesServeur[i]), QStringLiteral("%1kB").arg(ko[i])}));
        }
        return;
    }
    for (const QString& f : fichiers) {
        m_avant << std::make_pair(valeur(connexion, QStringLiteral("PRAGMA %1.cache_size").arg(f)),
                                  valeur(connexion, QStringLiteral("PRAGMA %1.mmap_size").arg(f)));
        connexion.exec(QStringLiteral("PRAGMA %1.cache_size=-%2").arg(f).arg(cacheKo));
        connexion.exec(QStringLiteral("PRAGMA %1.mmap_size=0").arg(f));
    }
    connexion.exec(QStringLiteral("PRAGMA threads=4"));
    m_travailAvant = valeur(connexion, QStringLiteral("PRAGMA temp.cache_size"));
    connexion.exec(QStringLiteral("PRAGMA temp.cache_size=-%1").arg(cacheTravailKo));
}

Reglages::~Reglages()
{
    if (m_connexion.onServer()) {
        for (qsizetype i = 0; i < m_serveurAvant.size(); ++i)
            ServerAccess::runNative(m_connexion, Query(QStringLiteral("SELECT set_config(?, ?, false)"),
                                                       {QLatin1String(kReglagesServeur[i]), m_serveurAvant.at(i)}));
        return;
    }
    m_connexion.exec(QStringLiteral("PRAGMA temp.cache_size=%1").arg(m_travailAvant));
    m_connexion.exec(QStringLiteral("PRAGMA threads=0"));
    for (qsizetype i = 0; i < m_fichiers.size() && i < m_avant.size(); ++i) {
        m_connexion.exec(QStringLiteral("PRAGMA %1.cache_size=%2").arg(m_fichiers.at(i)).arg(m_avant.at(i).first));
        m_connexion.exec(QStringLiteral("PRAGMA %1.mmap_size=%2").arg(m_fichiers.at(i)).arg(m_avant.at(i).second));
    }
}

}  // namespace GrandsTravaux
