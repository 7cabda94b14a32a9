/*
 * Keeps three things for a shop in three tables of a database that lives only on the server: its
 * shared settings keys, its files that are read whole, and its machines' till numbers. ouvre opens
 * that database and creates the tables it lacks. Every other function takes that Database: readers
 * go through litTout and Lecteur, writers through Database::exec. ecritCles and ecritFichier run
 * inside the caller's transaction. prendCaisse and changeCaisse open their own Transaction, so
 * reading the taken numbers and writing a new one happen together. Failures come back as false or
 * -1, with the engine's reason put in *error when the caller passed one.
 */
#include "data/MagasinServeur.h"

#include <QHash>
#include <QSet>

#include "data/Database.h"
#include "data/Lecteur.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "platform/WinPath.h"

namespace MagasinServeur {

namespace {

// The store's place: a path under the data root that no settings name, so its schema is
// never one of a database file's.
const QString kChemin = QStringLiteral("c:\\userdat\\magasin\\Commun du magasin");

// Builds one column for the table list; a size of 0 is given where the type takes no length.
FieldDef champ(const char* nom, FieldType type, int taille = 0, bool requis = false)
{
    FieldDef f;
    f.name = QString::fromLatin1(nom);
    f.type = type;
    f.size = taille;
    f.required = requis;
    return f;
}

const QList<TableDef>& tables()
{
    // Built once on first use and shared by every later call of ouvre.
    static const QList<TableDef> t = {
        {QStringLiteral("ReglageMagasin"),
         {champ("Fichier", FieldType::Text, 60, true), champ("Section", FieldType::Text, 100, true),
          champ("Cle", FieldType::Text, 100, true), champ("Valeur", FieldType::Memo)},
         {QStringLiteral("Fichier"), QStringLiteral("Section"), QStringLiteral("Cle")},
         {}},
        {QStringLiteral("FichierMagasin"),
         {champ("Nom", FieldType::Text, 60, true), champ("Contenu", FieldType::Memo)},
         {QStringLiteral("Nom")},
         {}},
        {QStringLiteral("PosteMagasin"),
         {champ("NumCaisse", FieldType::Long, 0, true), champ("Poste", FieldType::Text, 100),
          champ("Depuis", FieldType::DateTime)},
         {QStringLiteral("NumCaisse")},
         {}},
    };
    return t;
}

// Always returns false, so a caller can return its result directly once *error is filled.
bool echec(Database& db, const Lecteur& l, DataError* error)
{
    if (error)
        *error = l.raison(db);
    return false;
}

// Every row of a query of the store, each made one of `out` by `ligne`.
template <class T, class Ligne>
bool litTout(Database& db, const QString& sql, QList<T>* out, DataError* error, Ligne ligne)
{
    // The list is emptied first. If a step fails later, it still holds the rows read up to that
    // step.
    out->clear();
    Lecteur l;
    if (!l.ouvre(db, Query(sql)))
        return echec(db, l, error);
    for (; l.ligne; l.avance())
        out->append(ligne(l));
    // A step that fails part way ends the loop with ligne false and ok false, and the call then
    // reports a failure.
    return l.ok || echec(db, l, error);
}

}  // namespace

std::shared_ptr<Database> ouvre(bool cree, DataError* error)
{
    DataError pourquoi;
    // Without a server there is no store; the files' engine is never used for it.
    if (Database::server().isEmpty()) {
        if (error)
            *error = DataError(DataCode::Misuse, QStringLiteral("The shop's common store lives on a server"), kChemin);
        return nullptr;
    }
    // The database is created or opened; with cree, only the tables it lacks are made afterwards.
    auto db = cree ? Database::create(kChemin, &pourquoi) : Database::open(kChemin, &pourquoi);
    if (db && cree) {
        QSet<QString> presentes;
        // Names are compared lower-cased, so a table the server lists in another case still counts
        // as present.
        for (const QString& t : db->tableNames())
            presentes.insert(t.toLower());
        QList<TableDef> manquantes;
        for (const TableDef& t : tables())
            if (!presentes.contains(t.name.toLower()))
                manquantes << t;
        // When making the tables fails, the connection is dropped and its reason handed back, so
        // the caller never holds a store with tables missing.
        if (!manquantes.isEmpty() && !Schema::createTables(*db, manquantes, &pourquoi))
            db.reset();
    }
    if (!db && error)
        *error = pourquoi;
    return db;
}

bool cles(Database& db, QList<Cle>* out, DataError* error)
{
    return litTout(db, QStringLiteral("SELECT Fichier, Section, Cle, Valeur FROM ReglageMagasin ORDER BY Fichier, Section, Cle"),
                   out, error, [](const Lecteur& l) { return Cle{l.texte(0), l.texte(1), l.texte(2), l.texte(3)}; });
}

bool fichiers(Database& db, QList<Fichier>* out, DataError* error)
{
    return litTout(db, QStringLiteral("SELECT Nom, Contenu FROM FichierMagasin ORDER BY Nom"), out, error,
                   [](const Lecteur& l) { return Fichier{l.texte(0), l.texte(1)}; });
}

bool postes(Database& db, QList<Poste>* out, DataError* error)
{
    return litTout(db, QStringLiteral("SELECT NumCaisse, Poste FROM PosteMagasin ORDER BY NumCaisse"), out, error,
                   [](const Lecteur& l) { return Poste{int(l.entier(0)), l.texte(1)}; });
}

bool ecritCles(Database& db, const QList<Changement>& changements, QStringList* conflits, DataError* error)
{
    conflits->clear();
    // What the store holds of each file named, read once; sections and keys are found without
    // regard to case, as the settings' reader finds them.
    const auto repere = [](const QString& section, const QString& cle) { return section.toLower() + u'\n' + cle.toLower(); };
    QHash<QString, QHash<QString, QString>> stockes;
    for (const Changement& c : changements) {
        // Each file is read from the store once, however many changes name it.
        if (stockes.contains(c.fichier))
            continue;
        // The entry is made before the read, so a file with no stored keys still counts as read
        // and is not queried again.
        QHash<QString, QString>& f = stockes[c.fichier];
        Lecteur l;
        if (!l.ouvre(db, Query(QStringLiteral("SELECT Section, Cle, Valeur FROM ReglageMagasin WHERE Fichier = ?"), {c.fichier})))
            return echec(db, l, error);
        for (; l.ligne; l.avance())
            f.insert(repere(l.texte(0), l.texte(1)), l.texte(2));
        if (!l.ok)
            return echec(db, l, error);
    }
    // Compared first, all of them: a refused save writes no key.
    for (const Changement& c : changements)
        if (stockes[c.fichier].value(repere(c.section, c.cle)) != c.lue)
            *conflits << c.cle;
    // Returns true with *conflits filled and nothing written; the caller decides what follows.
    if (!conflits->isEmpty())
        return true;
    for (const Changement& c : changements) {
        // A new key keeps its spelling, for the readers that find it by its exact case.
        const QVariantList cle{c.fichier, c.section, c.cle};
        // Whether to update or insert follows what the earlier read found for that section and
        // key.
        const bool ok = stockes[c.fichier].contains(repere(c.section, c.cle))
                            ? db.exec(QStringLiteral("UPDATE ReglageMagasin SET Valeur = ? WHERE Fichier = ? AND Section = ? AND Cle = ?"),
                                      QVariantList{c.nouvelle} + cle)
                            : db.exec(QStringLiteral("INSERT INTO ReglageMagasin (Fichier, Section, Cle, Valeur) VALUES (?, ?, ?, ?)"),
                                      cle + QVariantList{c.nouvelle});
        if (!ok) {
            if (error)
                *error = db.reason();
            return false;
        }
        // Recorded so that a later change to the same key in this list updates the row just
        // inserted instead of inserting it a second time.
        stockes[c.fichier].insert(repere(c.section, c.cle), c.nouvelle);
    }
    return true;
}

bool fichier(Database& db, const QString& nom, QString* contenu, DataError* error)
{
    Lecteur l;
    if (!l.ouvre(db, Query(QStringLiteral("SELECT Contenu FROM FichierMagasin WHERE Nom = ?"), {nom})))
        return echec(db, l, error);
    // When there is no row, the call returns false and leaves *error untouched; ecritFichier
    // relies on this to tell an absent file from a failed read.
    if (!l.ligne)
        return false;
    *contenu = l.texte(0);
    return true;
}

bool ecritFichier(Database& db, const QString& nom, const QString& contenu, DataError* error)
{
    QString avant;
    DataError lu;
    const bool present = fichier(db, nom, &avant, &lu);
    // lu stays null unless the read failed, so a file not yet stored goes on to the insert.
    if (!lu.isNull()) {
        if (error)
            *error = lu;
        return false;
    }
    const bool ok = present ? db.exec(QStringLiteral("UPDATE FichierMagasin SET Contenu = ? WHERE Nom = ?"), {contenu, nom})
                            : db.exec(QStringLiteral("INSERT INTO FichierMagasin (Nom, Contenu) VALUES (?, ?)"), {nom, contenu});
    if (!ok && error)
        *error = db.reason();
    return ok;
}

int prendCaisse(Database& db, int voulue, const QString& nom, bool* prise, DataError* error)
{
    *prise = false;
    // Reading the taken numbers and inserting the new one both happen inside this one transaction.
    Transaction tx(db);
    if (!tx.isActive()) {
        if (error)
            *error = db.reason();
        return -1;
    }
    QList<Poste> pris;
    if (!postes(db, &pris, error))
        return -1;
    QSet<int> numeros;
    for (const Poste& p : std::as_const(pris))
        numeros.insert(p.caisse);
    int numero = voulue;
    // A requested number that is already used is reported, not replaced: the call returns 0 with
    // *prise set.
    if (numero > 0 && numeros.contains(numero)) {
        *prise = true;
        return 0;
    }
    // With 0 or less, the search takes the lowest free number counting from 1. For example, if 1,
    // 2 and 4 are taken, it picks 3.
    if (numero <= 0)
        for (numero = 1; numeros.contains(numero); ++numero) {
        }
    // The transaction is committed only after the insert has succeeded.
    if (!db.exec(QStringLiteral("INSERT INTO PosteMagasin (NumCaisse, Poste) VALUES (?, ?)"), {numero, nom})
        || !tx.commit()) {
        if (error)
            *error = db.reason();
        return -1;
    }
    return numero;
}

bool rendCaisse(Database& db, int caisse, DataError* error)
{
    // Deletes by number alone, whatever machine name the row holds.
    if (db.exec(QStringLiteral("DELETE FROM PosteMagasin WHERE NumCaisse = ?"), {caisse}))
        return true;
    if (error)
        *error = db.reason();
    return false;
}

int changeCaisse(Database& db, int ancienne, int nouvelle, const QString& nom, bool inscrit, QString* qui,
                 DataError* error)
{
    qui->clear();
    Transaction tx(db);
    const auto echec = [&] {
        if (error)
            *error = db.reason();
        return -1;
    };
    if (!tx.isActive())
        return echec();
    QList<Poste> pris;
    if (!postes(db, &pris, error))
        return -1;
    // Keeping the same number is never a conflict, even though that number is in the list.
    for (const Poste& p : std::as_const(pris))
        if (p.caisse == nouvelle && nouvelle != ancienne) {
            *qui = p.nom;
            return 0;
        }
    // Without inscrit, or with the number unchanged, nothing is written, but the transaction is
    // still committed and 1 returned.
    if (inscrit && nouvelle != ancienne
        && (!db.exec(QStringLiteral("DELETE FROM PosteMagasin WHERE NumCaisse = ?"), {ancienne})
            || !db.exec(QStringLiteral("INSERT INTO PosteMagasin (NumCaisse, Poste) VALUES (?, ?)"), {nouvelle, nom})))
        return echec();
    if (!tx.commit())
        return echec();
    return 1;
}

// The schema is worked out from the store's path in its local form.
QString schema() { return Database::serverSchema(WinPath::toLocal(kChemin)); }

}  // namespace MagasinServeur
