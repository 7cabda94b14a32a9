#include "data/GrandsTravaux.h"

#include "data/Database.h"
#include "data/JetSql.h"
#include "data/Lecteur.h"

// The files' road: SQLite keeps a connection's own tables in its schema temp and is tuned by
// its PRAGMAs. A database server's road gives its own forms in these same functions.

namespace GrandsTravaux {

namespace {

qint64 valeur(Database& db, const QString& sql)
{
    Lecteur l;
    return l.ouvre(db, Query(sql)) && l.ligne ? l.entier(0) : 0;
}

}  // namespace

QString nomTable(const QString& nom) { return QStringLiteral("temp.") + nom; }

QString creeTable(const QString& nom, const QList<Colonne>& colonnes)
{
    QStringList champs;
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

QString supprimeTable(const QString& nom) { return QStringLiteral("DROP TABLE IF EXISTS ") + nomTable(nom); }

Reglages::Reglages(Database& connexion, const QStringList& fichiers, int cacheKo, int cacheTravailKo)
    : m_connexion(connexion), m_fichiers(fichiers)
{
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
    m_connexion.exec(QStringLiteral("PRAGMA temp.cache_size=%1").arg(m_travailAvant));
    m_connexion.exec(QStringLiteral("PRAGMA threads=0"));
    for (qsizetype i = 0; i < m_fichiers.size() && i < m_avant.size(); ++i) {
        m_connexion.exec(QStringLiteral("PRAGMA %1.cache_size=%2").arg(m_fichiers.at(i)).arg(m_avant.at(i).first));
        m_connexion.exec(QStringLiteral("PRAGMA %1.mmap_size=%2").arg(m_fichiers.at(i)).arg(m_avant.at(i).second));
    }
}

}  // namespace GrandsTravaux
