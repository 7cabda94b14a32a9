#include "data/Demenagement.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>

#include "data/Catalogue.h"
#include "data/Database.h"
#include "data/Lecteur.h"
#include "data/PgConnection.h"
#include "data/PgDialect.h"
#include "data/Query.h"
#include "data/JetSql.h"
#include "data/ServerAccess.h"
#include "data/tables/AdminTables.h"

namespace Demenagement {

namespace {

QString ident(const QString& nom) { return JetSql::quoteName(nom); }

// A table or field as the server names it: in lower case.
QString identServeur(const QString& nom) { return ident(nom.toLower()); }

bool estEntier(FieldType t)
{
    return t == FieldType::Byte || t == FieldType::Integer || t == FieldType::Long || t == FieldType::YesNo
           || t == FieldType::Counter;
}
bool estMontant(FieldType t) { return t == FieldType::Single || t == FieldType::Double || t == FieldType::Currency; }
bool estReel(FieldType t) { return estMontant(t) || t == FieldType::DateTime; }

// A sum that does not depend on how many values it holds: each value's rounding is kept
// aside and added back (Neumaier), so the file's and the server's sums of the same values
// read in the same order are the same number.
struct Somme {
    double s = 0;
    double c = 0;
    qint64 valeurs = 0;
    void ajoute(double x)
    {
        const double t = s + x;
        c += std::fabs(s) >= std::fabs(x) ? (s - t) + x : (x - t) + s;
        s = t;
        ++valeurs;
    }
    double total() const { return s + c; }
};

bool memeNombre(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

QString nombreTexte(double d) { return QString::number(d, 'g', std::numeric_limits<double>::max_digits10); }

// A value of the file as its field on the server takes it; false when it cannot hold it (a
// whole number with a fraction, a text in a number field, bytes in a text): no value is
// changed on its way.
bool convertit(const QVariant& v, FieldType type, QVariant* out)
{
    if (!v.isValid() || v.isNull()) {
        *out = QVariant();
        return true;
    }
    const int id = v.typeId();
    const bool entier = id == QMetaType::Int || id == QMetaType::LongLong;
    const bool reel = id == QMetaType::Double;
    if (estEntier(type)) {
        if (entier) {
            *out = v.toLongLong();
            return true;
        }
        if (reel) {
            const double d = v.toDouble();
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e18) {
                *out = qlonglong(d);
                return true;
            }
        }
        return false;
    }
    if (estReel(type)) {
        if (entier || reel) {
            *out = v.toDouble();
            return true;
        }
        return false;
    }
    // Text and Memo, and a field of a type the layouts do not know.
    if (id == QMetaType::QString) {
        *out = v;
        return true;
    }
    if (entier) {
        *out = QString::number(v.toLongLong());
        return true;
    }
    if (reel) {
        *out = QString::number(v.toDouble(), 'g', 15);
        return true;
    }
    return false;
}

QString montreValeur(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().left(16).toHex());
    return v.toString().left(40);
}

struct Table {
    QString nom;
    QList<FieldDef> champs;
    QList<int> montants;   // the amount fields, by their place in champs
    QList<Somme> sommes;   // theirs, in that order
    qint64 lignes = 0;
    QString compteur;      // the counter field, when the table has one
    qint64 dernier = 0;    // what the counter last gave
};

struct Copie {
    Base base;
    std::shared_ptr<Database> fichier;
    std::shared_ptr<Database> serveur;
    QList<Table> tables;
};

// The shop's copy on the server: which database it came from, the server's transaction
// that wrote it, and each table's records then.
const char* const kMarque = "public.velmora_demenagement";

struct Marque {
    QString origine;
    QString transaction;
    QHash<QString, qint64> lignes;  // "schema.table"
};

class Travail {
public:
    Travail(const QString& origine, const std::function<void(const Etape&)>& avance) : m_origine(origine), m_avance(avance) {}

    Resultat r;
    bool lit(const QList<Base>& bases);
    bool examineServeur(const QStringList& schemas, const QStringList& enPlus);
    bool copie(Copie& c);
    bool controle(Copie& c);
    bool marque();

    QList<Copie> copies;
    int enCours = 0;  // the base in hand, from 1

private:
    bool echec(const DataError& why)
    {
        r.raison = why;
        return false;
    }
    bool ecart(Ecart::Sorte sorte, const Copie& c, const QString& table, const QString& champ, const QString& ici,
               const QString& serveur)
    {
        r.ecart = Ecart{sorte, c.base.montre, table, champ, ici, serveur};
        return false;
    }
    bool copieTable(Copie& c, Table& t);
    bool shop(const Query& q, PgRows* rows) { return ServerAccess::runShop(q, rows, &r.raison); }
    bool lisMarque(Marque* m, bool* trouvee);

    QString m_origine;
    std::function<void(const Etape&)> m_avance;
};

bool Travail::lit(const QList<Base>& bases)
{
    QHash<QString, QString> schemas;
    for (const Base& b : bases) {
        DataError why;
        Copie c;
        c.base = b;
        c.fichier = Database::openFileForReading(b.local, &why);
        if (!c.fichier)
            return echec(why);
        // One reading from here on: what is copied and checked is the file as it stands now,
        // and a save of another workstation waits (and is refused) rather than land after it.
        Lecteur l;
        if (!c.fichier->exec(QStringLiteral("BEGIN")))
            return echec(c.fichier->reason());
        if (!l.ouvre(*c.fichier, Query(QStringLiteral("SELECT count(*) FROM sqlite_master"))))
            return echec(l.raison(*c.fichier));
        r.lus << c.fichier;
        // Two files that the server would take for one schema would overwrite each other.
        const QString schema = Database::serverSchema(b.local);
        if (schemas.contains(schema))
            return echec(DataError(DataCode::Misuse,
                                   QStringLiteral("%1 and %2 map to one schema %3").arg(schemas.value(schema), b.local, schema),
                                   b.local, schemas.value(schema)));
        schemas.insert(schema, b.local);
        QList<Catalogue::Table> tables;
        if (!Catalogue::tables(*c.fichier, &tables))
            return echec(c.fichier->reason());
        Table sommes;
        for (const Catalogue::Table& ct : std::as_const(tables)) {
            if (ct.duMoteur)
                continue;
            Table t;
            t.nom = ct.nom;
            t.champs = c.fichier->fields(ct.nom);
            for (int i = 0; i < t.champs.size(); ++i) {
                if (estMontant(t.champs[i].type)) {
                    t.montants << i;
                    t.sommes << Somme{};
                }
                if (t.champs[i].type == FieldType::Counter)
                    t.compteur = t.champs[i].name;
            }
            // A season's sums per article go after its lines: writing the lines empties them.
            if (ct.nom.compare(DetaiLocSommesF::Table, Qt::CaseInsensitive) == 0)
                sommes = t;
            else
                c.tables << t;
        }
        if (!sommes.nom.isEmpty())
            c.tables << sommes;
        copies << c;
    }
    return true;
}

bool Travail::lisMarque(Marque* m, bool* trouvee)
{
    *trouvee = false;
    PgRows rows;
    if (!shop(Query(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {QString::fromLatin1(kMarque)}), &rows))
        return false;
    if (rows.rows.isEmpty() || rows.rows.first().value(0).toInt() == 0)
        return true;
    if (!shop(Query(QStringLiteral("SELECT origine, transaction, tables FROM ") + QString::fromLatin1(kMarque)), &rows))
        return false;
    if (rows.rows.size() != 1)
        return true;
    *trouvee = true;
    m->origine = rows.rows.first().value(0).toString();
    m->transaction = rows.rows.first().value(1).toString();
    for (const QString& ligne : rows.rows.first().value(2).toString().split(u'\n', Qt::SkipEmptyParts))
        m->lignes.insert(ligne.section(u'\t', 0, 0), ligne.section(u'\t', 1, 1).toLongLong());
    return true;
}

bool Travail::examineServeur(const QStringList& cibles, const QStringList& enPlus)
{
    // One move at a time on a server: a second one waits, then finds what the first left.
    if (!shop(Query(QStringLiteral("SELECT pg_advisory_xact_lock(5817, hashtext('velmora-demenagement'))")), nullptr))
        return false;
    // The shop databases there: schemas carrying a layout version, and any of the names the
    // copy would write.
    PgRows rows;
    // What goes with the copy is no shop database of its own.
    if (!shop(Query(QStringLiteral("SELECT nspname FROM pg_namespace WHERE (nspname = ANY(?::text[]) "
                                   "OR coalesce(obj_description(oid, 'pg_namespace'), '') ~ '^[0-9]+$') "
                                   "AND nspname <> ALL(?::text[]) ORDER BY nspname"),
                    {PgDialect::textArray(cibles), PgDialect::textArray(enPlus)}),
              &rows))
        return false;
    QStringList trouves;
    for (const QVariantList& row : std::as_const(rows.rows))
        trouves << row.value(0).toString();
    r.basesTrouvees = int(trouves.size());
    if (trouves.isEmpty()) {
        r.occupation = Occupation::Vide;
        return true;
    }
    Marque m;
    bool marquee = false;
    if (!lisMarque(&m, &marquee))
        return false;
    if (!marquee || m.origine != m_origine) {
        r.occupation = Occupation::AutreMagasin;
        return false;
    }
    // This shop's copy: made again only when nothing was written to it since (every table
    // as the copy left it, each record written by the copy's own transaction).
    r.occupation = Occupation::CopieChangee;
    if (!shop(Query(QStringLiteral("SELECT n.nspname, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE c.relkind IN ('r', 'p') AND n.nspname = ANY(?::text[])"),
                    {PgDialect::textArray(trouves)}),
              &rows))
        return false;
    if (rows.rows.size() != m.lignes.size())
        return false;
    for (const QVariantList& row : std::as_const(rows.rows)) {
        const QString schema = row.value(0).toString(), table = row.value(1).toString();
        const auto attendu = m.lignes.constFind(schema + u'.' + table);
        if (attendu == m.lignes.constEnd())
            return false;
        PgRows n;
        if (!shop(Query(QStringLiteral("SELECT count(*), count(*) FILTER (WHERE xmin::text NOT IN (?, '2')) FROM %1.%2")
                            .arg(ident(schema), ident(table)),
                        {m.transaction}),
                  &n))
            return false;
        if (n.rows.isEmpty() || n.rows.first().value(0).toLongLong() != *attendu || n.rows.first().value(1).toLongLong() != 0)
            return false;
    }
    r.occupation = Occupation::CopiePrecedente;
    // What the earlier run put there with its copy goes with it, to be written anew from the
    // files as they are now.
    for (const QString& s : std::as_const(trouves))
        if (!shop(Query(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(ident(s))), nullptr))
            return false;
    for (const QString& s : enPlus)
        if (!trouves.contains(s) && !shop(Query(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(ident(s))), nullptr))
            return false;
    return true;
}

bool Travail::copieTable(Copie& c, Table& t)
{
    Database& serveur = *c.serveur;
    // The layout of the kind made the table; one it does not know is made as the file
    // declares it.
    const TableDef* connue = Schema::table(c.base.kind, t.nom);
    if (!connue) {
        DataError why;
        if (!serveur.exists(t.nom) && !Schema::createTables(serveur, {TableDef{t.nom, t.champs, {}, {}}}, &why))
            return echec(why);
    }
    QSet<QString> places;
    for (const FieldDef& f : connue ? connue->fields : serveur.fields(t.nom))
        places.insert(f.name.toLower());
    QStringList colonnes, lues;
    for (const FieldDef& f : std::as_const(t.champs)) {
        if (!places.contains(f.name.toLower()))
            return ecart(Ecart::Sorte::Champ, c, t.nom, f.name, {}, {});
        colonnes << identServeur(f.name);
        lues << ident(f.name);
    }
    const int n = int(t.champs.size());
    // As many records a statement as its values allow (the server takes 65,535).
    const int parLot = std::clamp(30000 / std::max(n, 1), 1, 500);
    const auto texte = [&](int lignes) {
        QStringList marques, valeurs;
        for (int i = 0; i < n; ++i)
            marques << QStringLiteral("?");
        const QString une = u'(' + marques.join(QStringLiteral(", ")) + u')';
        for (int i = 0; i < lignes; ++i)
            valeurs << une;
        return QStringLiteral("INSERT INTO %1.%2 (%3) VALUES %4")
            .arg(ident(serveur.schema()), identServeur(t.nom), colonnes.join(QStringLiteral(", ")),
                 valeurs.join(QStringLiteral(", ")));
    };
    const QString plein = texte(parLot);
    QVariantList lot;
    int dansLot = 0;
    const auto envoie = [&] {
        if (dansLot == 0)
            return true;
        const bool ok = ServerAccess::runNative(serveur, Query(dansLot == parLot ? plein : texte(dansLot), lot));
        lot.clear();
        dansLot = 0;
        return ok || echec(serveur.reason());
    };
    Lecteur l;
    if (!l.ouvre(*c.fichier, Query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(lues.join(QStringLiteral(", ")), ident(t.nom)))))
        return echec(l.raison(*c.fichier));
    qint64 plusGrand = 0;
    for (; l.ligne; l.avance()) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const FieldDef& f = t.champs[i];
            QVariant v;
            if (!convertit(l.valeur(i), f.type, &v))
                return ecart(Ecart::Sorte::Valeur, c, t.nom, f.name, montreValeur(l.valeur(i)), {});
            if (m < t.montants.size() && t.montants[m] == i) {
                if (!v.isNull())
                    t.sommes[m].ajoute(v.toDouble());
                ++m;
            }
            if (f.type == FieldType::Counter && !v.isNull())
                plusGrand = std::max(plusGrand, v.toLongLong());
            lot << v;
        }
        ++t.lignes;
        if (++dansLot == parLot && !envoie())
            return false;
        if (t.lignes % kSigneLignes == 0 && m_avance)
            m_avance(Etape{enCours, int(copies.size()), c.base.montre, false, t.nom, t.lignes});
    }
    if (!l.ok)
        return echec(l.raison(*c.fichier));
    if (!envoie())
        return false;
    r.lignes += t.lignes;
    // The counter goes on from the file's last number, never one already given.
    if (!t.compteur.isEmpty()) {
        const qint64 dernier = Catalogue::dernierCompteur(*c.fichier, t.nom);
        if (dernier < 0)
            return echec(c.fichier->reason());
        t.dernier = std::max(dernier, plusGrand);
        if (!Catalogue::fixeCompteur(serveur, t.nom, t.dernier))
            return echec(serveur.reason());
    }
    return true;
}

bool Travail::copie(Copie& c)
{
    DataError why;
    // The schema, its layout and its version, inside the move's transaction.
    c.serveur = Database::createLocal(c.base.local, &why);
    if (!c.serveur)
        return echec(why);
    if (!Schema::create(*c.serveur, c.base.kind, &why))
        return echec(why);
    for (Table& t : c.tables)
        if (!copieTable(c, t))
            return false;
    ++r.bases;
    return true;
}

bool Travail::controle(Copie& c)
{
    Database& serveur = *c.serveur;
    for (const Table& t : std::as_const(c.tables)) {
        const QString table = ident(serveur.schema()) + u'.' + identServeur(t.nom);
        qint64 lignes = 0;
        QList<Somme> sommes(t.sommes.size());
        if (t.montants.isEmpty()) {
            PgRows rows;
            if (!ServerAccess::runNative(serveur, Query(QStringLiteral("SELECT count(*) FROM ") + table), &rows))
                return echec(serveur.reason());
            lignes = rows.rows.isEmpty() ? -1 : rows.rows.first().value(0).toLongLong();
        } else {
            // The amounts read back in the order they were written, a page at a time.
            QStringList champs;
            for (int i : t.montants)
                champs << identServeur(t.champs[i].name);
            const QString sql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT 20000")
                                    .arg(champs.join(QStringLiteral(", ")), table);
            qint64 apres = std::numeric_limits<qint64>::min();
            for (;;) {
                PgRows rows;
                if (!ServerAccess::runNative(serveur, Query(sql, {apres}), &rows))
                    return echec(serveur.reason());
                for (const QVariantList& row : std::as_const(rows.rows)) {
                    for (int m = 0; m < sommes.size(); ++m)
                        if (!row.value(m + 1).isNull())
                            sommes[m].ajoute(row.value(m + 1).toDouble());
                    apres = row.value(0).toLongLong();
                    ++lignes;
                }
                if (rows.rows.size() < 20000)
                    break;
            }
        }
        if (lignes != t.lignes)
            return ecart(Ecart::Sorte::Lignes, c, t.nom, {}, QString::number(t.lignes), QString::number(lignes));
        for (int m = 0; m < sommes.size(); ++m)
            if (sommes[m].valeurs != t.sommes[m].valeurs || !memeNombre(sommes[m].total(), t.sommes[m].total()))
                return ecart(Ecart::Sorte::Somme, c, t.nom, t.champs[t.montants[m]].name, nombreTexte(t.sommes[m].total()),
                             nombreTexte(sommes[m].total()));
        if (!t.compteur.isEmpty()) {
            const qint64 dernier = Catalogue::dernierCompteur(serveur, t.nom);
            if (dernier != t.dernier)
                return ecart(Ecart::Sorte::Compteur, c, t.nom, t.compteur, QString::number(t.dernier),
                             QString::number(dernier));
        }
    }
    return true;
}

bool Travail::marque()
{
    // Every table of the copied schemas with its records, the layout's empty ones included.
    QStringList schemas;
    for (const Copie& c : std::as_const(copies))
        schemas << c.serveur->schema();
    PgRows rows;
    if (!shop(Query(QStringLiteral("SELECT n.nspname, c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE c.relkind IN ('r', 'p') AND n.nspname = ANY(?::text[]) ORDER BY 1, 2"),
                    {PgDialect::textArray(schemas)}),
              &rows))
        return false;
    QStringList lignes;
    for (const QVariantList& row : std::as_const(rows.rows)) {
        PgRows n;
        if (!shop(Query(QStringLiteral("SELECT count(*) FROM %1.%2").arg(ident(row.value(0).toString()), ident(row.value(1).toString()))),
                  &n))
            return false;
        lignes << row.value(0).toString() + u'.' + row.value(1).toString() + u'\t' + n.rows.value(0).value(0).toString();
    }
    return shop(Query(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (origine text, transaction text, tables text)")
                          .arg(QString::fromLatin1(kMarque))),
                nullptr)
           && shop(Query(QStringLiteral("DELETE FROM ") + QString::fromLatin1(kMarque)), nullptr)
           && shop(Query(QStringLiteral("INSERT INTO %1 SELECT ?, (txid_current() % 4294967296)::text, ?")
                             .arg(QString::fromLatin1(kMarque)),
                         {m_origine, lignes.join(u'\n')}),
                   nullptr);
}

}  // namespace

Resultat copie(const QList<Base>& bases, const QString& origine, const std::function<void(const Etape&)>& avance,
               const EnPlus& enPlus)
{
    Travail w(origine, avance);
    const auto fin = [&](bool ok) {
        if (!ok) {
            ServerAccess::rollbackShop();
            w.r.lus.clear();
        }
        w.r.ok = ok;
        return w.r;
    };
    if (!w.lit(bases))
        return fin(false);
    QStringList cibles;
    for (const Base& b : bases)
        cibles << Database::serverSchema(b.local);
    if (!ServerAccess::beginShop(&w.r.raison))
        return fin(false);
    if (!w.examineServeur(cibles, enPlus.schemas))
        return fin(false);
    const int total = int(w.copies.size());
    for (int i = 0; i < total; ++i) {
        w.enCours = i + 1;
        if (avance)
            avance(Etape{i + 1, total, w.copies[i].base.montre, false, {}, 0});
        if (!w.copie(w.copies[i]))
            return fin(false);
    }
    for (int i = 0; i < total; ++i) {
        if (avance)
            avance(Etape{i + 1, total, w.copies[i].base.montre, true, {}, 0});
        if (!w.controle(w.copies[i]))
            return fin(false);
    }
    if (enPlus.ecrit && !enPlus.ecrit(&w.r.raison)) {
        // A refusal that gives no reason is still one.
        if (w.r.raison.isNull())
            w.r.raison = DataError(DataCode::Misuse, QStringLiteral("What goes with the copy was not written"));
        return fin(false);
    }
    if (!w.marque() || !ServerAccess::commitShop(&w.r.raison))
        return fin(false);
    return fin(true);
}

void relache(Resultat& r)
{
    for (const std::shared_ptr<Database>& db : std::as_const(r.lus))
        db->exec(QStringLiteral("COMMIT"));
    r.lus.clear();
}

}  // namespace Demenagement
