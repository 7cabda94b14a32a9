#pragma once
// What a task of a season's size (archiving a season) asks of the engine beyond ordinary
// statements: tables of its own for the length of the task, and a connection set for large
// reads and writes. Written once per engine here; callers never name the engine's own
// statements.
#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace GrandsTravaux {

// A table the task keeps on its own connection, seen by no other connection and gone with
// it: keys to move, sums to add. The statements name it by nomTable().
struct Colonne {
    enum class Sorte {
        CleEntiere,  // a whole-number key, the table's order
        CleTexte,    // a text key compared by the shop's text rule
        Entier,      // a whole number, 0 unless given
        Nombre,      // an amount or a count in double precision, always given
    };
    QString nom;
    Sorte sorte;
};
// The name statements on `db`'s connection give the table `nom` of the task.
QString nomTable(const Database& db, const QString& nom);
// The statement that makes it (none of that name may be there).
QString creeTable(const Database& db, const QString& nom, const QList<Colonne>& colonnes);
// The statement that removes it, when it is there.
QString supprimeTable(const Database& db, const QString& nom);

// A connection set for a task of a season's size while it lasts: caches sized for it on
// `fichiers` (the schemas of the connection the task reads and writes, Database::schema())
// and for its own tables, without mapping the files into memory so that the memory held
// stays bounded however large the files, index builds sorting on helper threads. All back
// as they were when it goes.
class Reglages {
public:
    Reglages(Database& connexion, const QStringList& fichiers, int cacheKo, int cacheTravailKo);
    ~Reglages();
    Reglages(const Reglages&) = delete;
    Reglages& operator=(const Reglages&) = delete;

private:
    Database& m_connexion;
    QStringList m_fichiers;
    QList<std::pair<qint64, qint64>> m_avant;  // per file: cache, memory map
    qint64 m_travailAvant = 0;
    QStringList m_serveurAvant;  // on the server: the session's memory for sorts and index builds
};

}  // namespace GrandsTravaux
