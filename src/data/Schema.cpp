/*
 * Turns the table layouts of each database kind into SQL and runs it against either a local SQLite
 * file or a PostgreSQL schema reached through ServerAccess, choosing by db.onServer(). tables()
 * builds each kind's list on first use and keeps it. create() and createTables() run every table
 * and index statement in one transaction and stamp kVersion. addTable() adds one table and leaves
 * the version alone. upgrade() adds missing indexes, drops retired ones, gives an archive its
 * sums, raises the version and reports each step. Both back ends share the default-value literals
 * and one key rule: a counter that is the whole key needs no constraint, and any other key becomes
 * PRIMARY KEY, or UNIQUE beside a counter.
 */
#include "data/Schema.h"

#include "data/ArchiveSommes.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/PgConnection.h"
#include "data/ServerAccess.h"
#include "data/SqliteAccess.h"

#include <QSet>
#include <array>
#include <sqlite3.h>
#include <optional>

namespace {

// Maps each kind to its list function; the return after the switch covers a value outside the
// enum, giving an empty list.
QList<TableDef> build(DbKind kind)
{
    switch (kind) {
    case DbKind::Main: return mainTables();
    case DbKind::Archive: return archiveTables();
    case DbKind::Credit: return creditTables();
    case DbKind::Invoicing: return invoicingTables();
    case DbKind::Stock: return stockTables();
    case DbKind::Article: return articleDbTables();
    case DbKind::Reservation: return reservationTables();
    case DbKind::Instructor: return instructorTables();
    case DbKind::ClientSearch: return clientSearchTables();
    case DbKind::ArticleSet: return articleSetTables();
    }
    return {};
}

// Text and Memo are the types whose defaults are quoted and whose columns get the collation.
bool isTextType(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

// Counter counts as whole, so a Counter default would also be written as an integer, though
// columnSql never asks for one.
bool isWholeType(FieldType t)
{
    return t == FieldType::Byte || t == FieldType::Integer || t == FieldType::Long
           || t == FieldType::Counter;
}

// The SQL literal of a field's default value, or empty when it has none usable.
QString defaultSql(const FieldDef& f)
{
    const QVariant& v = f.defaultValue;
    if (!v.isValid() || v.isNull())
        return {};
    if (isTextType(f.type))
        return JetSql::quote(v.toString());
    // YesNo defaults become -1 or 0. A numeric string counts by its value ("0" gives 0, "2" gives
    // -1); any other string is true only for "True" or "Yes" in any case, so "No" or "" give 0.
    if (f.type == FieldType::YesNo) {
        bool yes = false;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            bool isNumber = false;
            const double n = s.toDouble(&isNumber);
            yes = isNumber ? n != 0.0
                           : (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                              || s.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0);
        } else {
            yes = v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0.0;
        }
        return yes ? QStringLiteral("-1") : QStringLiteral("0");
    }
    // Dates become their day serial through DateSerial and a Bool becomes -1/0; anything else must
    // convert to a number.
    double n = 0;
    if (v.typeId() == QMetaType::QDate)
        n = DateSerial::toSerial(v.toDate());
    else if (v.typeId() == QMetaType::QDateTime)
        n = DateSerial::toSerial(v.toDateTime());
    else if (v.typeId() == QMetaType::Bool)
        n = v.toBool() ? -1 : 0;
    else {
        bool ok = false;
        n = v.toDouble(&ok);
        // A value that is not a number, such as "abc" on a Double field, yields no default rather
        // than an error.
        if (!ok)
            return {};
    }
    // Whole types truncate toward zero: 2.7 gives "2", -1.5 gives "-1".
    if (isWholeType(f.type))
        return QString::number(qint64(n));
    // Seventeen significant digits give back the same double when read: 0.1 is written
    // "0.10000000000000001".
    return QString::number(n, 'g', 17);
}

// Returns the CREATE TABLE statement, or an empty string with *error set when the layout has two
// Counter fields; error must point somewhere, since it is written without a check.
QString tableSql(const TableDef& t, QString* error)
{
    QStringList parts;
    QString counter;
    for (const FieldDef& f : t.fields) {
        if (f.type == FieldType::Counter) {
            if (!counter.isEmpty()) {
                *error = QStringLiteral("Table %1 has two counter fields").arg(t.name);
                return {};
            }
            counter = f.name;
        }
        parts << Schema::columnSql(f);
    }
    // Example: with counter Num and key {num} nothing is added, because the counter's
    // AUTOINCREMENT type already makes it the key. With key {Num, Jour} the result is UNIQUE (Num,
    // Jour). Without a counter it is PRIMARY KEY (...).
    if (!t.primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString& k : t.primaryKey)
            keys << JetSql::quoteName(k);
        const bool counterIsKey = !counter.isEmpty() && t.primaryKey.size() == 1
                                  && t.primaryKey.first().compare(counter, Qt::CaseInsensitive) == 0;
        // A counter is already the key; another key beside it becomes a unique constraint.
        if (!counterIsKey)
            parts << (counter.isEmpty() ? QStringLiteral("PRIMARY KEY (") : QStringLiteral("UNIQUE ("))
                         + keys.join(QStringLiteral(", ")) + u')';
    }
    // IF NOT EXISTS leaves a table the file already has untouched, whatever its columns.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(JetSql::quoteName(t.name), parts.join(QStringLiteral(", ")));
}

// The server's layout of a table (see Database.h): names in lower case, each column's note
// giving back its layout name and type, a last column `rowid`, and a counter that never
// gives a number already used, also after rows were written with theirs given.
QString typeName(FieldType t)
{
    // The type's name as written in each server column's comment, so the field type can be read
    // back from the server.
    switch (t) {
    case FieldType::Text: return QStringLiteral("Text");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Byte: return QStringLiteral("Byte");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Long: return QStringLiteral("Long");
    case FieldType::Single: return QStringLiteral("Single");
    case FieldType::Double: return QStringLiteral("Double");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::YesNo: return QStringLiteral("YesNo");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::Counter: return QStringLiteral("Counter");
    }
    return {};
}

QString serverIdent(const QString& name) { return JetSql::quoteName(name.toLower()); }

// Quotes a string literal by doubling single quotes: O'Neil becomes 'O''Neil'.
QString serverText(const QString& s)
{
    QString n = s;
    n.replace(u'\'', QStringLiteral("''"));
    return u'\'' + n + u'\'';
}

// Returns one script joined by ";\n": the sequence statements first, since the column default
// names the sequence, then CREATE TABLE, then the sequence ownership, the trigger and the
// comments. It is empty with *error set on two counters.
QString serverTableSql(const Database& db, const TableDef& t, QString* error)
{
    const QString schema = JetSql::quoteName(db.schema());
    const QString table = serverIdent(t.name);
    // The jet collation is given to text columns only when the server has it.
    const bool jet = ServerAccess::hasJetCollation(db);
    QStringList parts, after, before;
    QString counter;
    for (const FieldDef& f : t.fields) {
        QString col = serverIdent(f.name) + u' ';
        // Single, Double, Currency and DateTime are stored as double precision; Byte, Integer,
        // Long, YesNo and Counter fall to bigint.
        switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo:
            col += jet ? QStringLiteral("text COLLATE jet") : QStringLiteral("text");
            break;
        case FieldType::Single:
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::DateTime:
            col += QStringLiteral("double precision");
            break;
        default:
            col += QStringLiteral("bigint");
            break;
        }
        if (f.type == FieldType::Counter) {
            if (!counter.isEmpty()) {
                *error = QStringLiteral("Table %1 has two counter fields").arg(t.name);
                return {};
            }
            counter = f.name.toLower();
            // Names are built in lower case: table Contrat with counter Num gives the sequence
            // contrat_num_seq and the function contrat_num_suit in the database's schema.
            const QString seq = schema + u'.' + JetSql::quoteName(t.name.toLower() + u'_' + counter + QStringLiteral("_seq"));
            const QString suit = schema + u'.' + JetSql::quoteName(t.name.toLower() + u'_' + counter + QStringLiteral("_suit"));
            before << QStringLiteral("CREATE SEQUENCE IF NOT EXISTS ") + seq;
            // The counter is the key and takes its number from the sequence; its required flag and
            // default are not used.
            col += QStringLiteral(" NOT NULL DEFAULT nextval(%1) PRIMARY KEY").arg(serverText(seq));
            // A number written with the row (a copy, an archive) moves the counter past it.
            after << QStringLiteral("ALTER SEQUENCE %1 OWNED BY %2.%3.%4").arg(seq, schema, table, serverIdent(f.name));
            // setval runs only when the row's number reaches the sequence's next value. With
            // last_value 10 and is_called true the next is 11: writing 15 sets the sequence to 15
            // so the next is 16, while writing 7 changes nothing.
            after << QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                                    "PERFORM setval(%2, NEW.%3) FROM %4 s WHERE NEW.%3 >= "
                                    "CASE WHEN s.is_called THEN s.last_value + 1 ELSE s.last_value END; "
                                    "RETURN NEW; END $f$")
                         .arg(suit, serverText(seq), serverIdent(f.name), seq);
            // Fires on inserts and on updates of the counter column, and only when the row carries
            // a number.
            after << QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE INSERT OR UPDATE OF %2 ON %3.%4 "
                                    "FOR EACH ROW WHEN (NEW.%2 IS NOT NULL) EXECUTE FUNCTION %5()")
                         .arg(JetSql::quoteName(t.name.toLower() + u'_' + counter + QStringLiteral("_suit")), serverIdent(f.name),
                              schema, table, suit);
        } else {
            if (f.required)
                col += QStringLiteral(" NOT NULL");
            const QString def = defaultSql(f);
            if (!def.isEmpty())
                col += QStringLiteral(" DEFAULT ") + def;
        }
        parts << col;
        // Example: a required Text field Nom of size 0 gets the comment 'Nom|Text|255|1'. Non-text
        // types show size 0, and a counter always shows 0 as required.
        after << QStringLiteral("COMMENT ON COLUMN %1.%2.%3 IS %4")
                     .arg(schema, table, serverIdent(f.name),
                          serverText(QStringLiteral("%1|%2|%3|%4")
                                         .arg(f.name, typeName(f.type))
                                         .arg(f.type == FieldType::Text ? (f.size > 0 ? f.size : 255) : 0)
                                         .arg(f.required && f.type != FieldType::Counter ? 1 : 0)));
    }
    if (!t.primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString& k : t.primaryKey)
            keys << serverIdent(k);
        const bool counterIsKey = !counter.isEmpty() && t.primaryKey.size() == 1
                                  && t.primaryKey.first().compare(counter, Qt::CaseInsensitive) == 0;
        if (!counterIsKey)
            parts << (counter.isEmpty() ? QStringLiteral("PRIMARY KEY (") : QStringLiteral("UNIQUE ("))
                         + keys.join(QStringLiteral(", ")) + u')';
    }
    // The rowid column comes last; GENERATED BY DEFAULT still accepts a rowid written with the
    // row.
    parts << QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE");
    // The table comment keeps the layout's mixed-case name, which the lower-cased identifier
    // loses.
    after << QStringLiteral("COMMENT ON TABLE %1.%2 IS %3").arg(schema, table, serverText(t.name));
    return (before + QStringList{QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (%3)")
                                     .arg(schema, table, parts.join(QStringLiteral(", ")))}
            + after)
        .join(QStringLiteral(";\n"));
}

// The index name is the table and index name joined by an underscore, lower-cased; a where
// condition is appended verbatim.
QString serverIndexSql(const TableDef& t, const IndexDef& ix)
{
    QStringList cols;
    for (const QString& c : ix.fields)
        cols << serverIdent(c);
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), serverIdent(t.name + u'_' + ix.name),
             serverIdent(t.name), cols.join(QStringLiteral(", ")),
             ix.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ix.where);
}

// A table and its indexes on the server: false with the reason in db.reason().
bool serverCreate(Database& db, const TableDef& t, QString* why)
{
    // An empty script only comes from two counters, and then *why already holds the reason.
    const QString sql = serverTableSql(db, t, why);
    if (sql.isEmpty())
        return false;
    if (!ServerAccess::runScript(db, sql)) {
        *why = QStringLiteral("Table %1: %2").arg(t.name, db.lastError());
        return false;
    }
    // Indexes run one statement each after the table script; the first failure stops and names the
    // index.
    for (const IndexDef& ix : t.indexes)
        if (!ServerAccess::run(db, Query(serverIndexSql(t, ix)))) {
            *why = QStringLiteral("Index %1 of %2: %3").arg(ix.name, t.name, db.lastError());
            return false;
        }
    return true;
}

}  // namespace

// One slot per enum value (ten kinds), indexed by the kind's number. A slot is filled on the first
// call and never reassigned, so the returned reference stays valid for later calls.
const QList<TableDef>& Schema::tables(DbKind kind)
{
    static std::array<std::optional<QList<TableDef>>, 10> lists;
    auto& slot = lists[size_t(kind)];
    if (!slot)
        slot = build(kind);
    return *slot;
}

// Linear search that returns the first case-insensitive match.
const TableDef* Schema::table(DbKind kind, const QString& name)
{
    for (const TableDef& t : tables(kind))
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString Schema::columnSql(const FieldDef& f)
{
    // The declared types keep the shop's field types readable from the file (see
    // Database::fields) and give SQLite the storage class the data layer relies on.
    QString type;
    // By SQLite's rules on declared types, MEMO TEXT has text affinity; BYTE INTEGER, SMALLINT,
    // LONG INTEGER and YESNO INTEGER integer; SINGLE REAL, DOUBLE, CURRENCY REAL and DATETIME REAL
    // real. The size in TEXT(n) is not enforced by SQLite.
    switch (f.type) {
    case FieldType::Text: type = QStringLiteral("TEXT(%1)").arg(f.size > 0 ? f.size : 255); break;
    case FieldType::Memo: type = QStringLiteral("MEMO TEXT"); break;
    case FieldType::Byte: type = QStringLiteral("BYTE INTEGER"); break;
    case FieldType::Integer: type = QStringLiteral("SMALLINT"); break;
    case FieldType::Long: type = QStringLiteral("LONG INTEGER"); break;
    case FieldType::Single: type = QStringLiteral("SINGLE REAL"); break;
    case FieldType::Double: type = QStringLiteral("DOUBLE"); break;
    case FieldType::Currency: type = QStringLiteral("CURRENCY REAL"); break;
    case FieldType::YesNo: type = QStringLiteral("YESNO INTEGER"); break;
    case FieldType::DateTime: type = QStringLiteral("DATETIME REAL"); break;
    case FieldType::Counter: type = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); break;
    }
    QString sql = JetSql::quoteName(f.name) + u' ' + type;
    if (isTextType(f.type))
        sql += QStringLiteral(" COLLATE ") + QLatin1String(JetSql::kCollation);
    // A counter is never given NOT NULL or a default, since its type already makes it the key.
    if (f.required && f.type != FieldType::Counter)
        sql += QStringLiteral(" NOT NULL");
    const QString def = f.type == FieldType::Counter ? QString() : defaultSql(f);
    if (!def.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + def;
    return sql;
}

namespace {

// Example: index DetaiLoc_CleLoc of table DetaiLoc is named DetaiLoc_DetaiLoc_CleLoc, the form the
// names in kIndexRetires take.
QString indexSql(const TableDef& t, const IndexDef& ix)
{
    QStringList cols;
    for (const QString& c : ix.fields)
        cols << JetSql::quoteName(c);
    // Index names are per database in SQLite, per table in the original layouts.
    const QString name = t.name + u'_' + ix.name;
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), JetSql::quoteName(name), JetSql::quoteName(t.name),
             cols.join(QStringLiteral(", ")), ix.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ix.where);
}

}  // namespace

bool Schema::upgrade(Database& db, QString* error, const Avance& avance)
{
    // Writes the reason only when the caller gave a place for it.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    Transaction tx(db);
    if (!tx.isActive())
        return fail(db.lastError());
    // Another workstation may have done it meanwhile.
    if (db.version() >= kVersion)
        return tx.commit() || fail(db.lastError());
    // The steps first: every index of the layouts whose table the file holds (with all its
    // fields) and that it lacks, each built once by one sort of its rows.
    struct Pas {
        QString nom;
        QString sql;
    };
    QList<Pas> pas;
    QSet<QString> existants;
    // Existing index names are gathered in lower case so later matches ignore case: from
    // pg_indexes for this schema on the server, from sqlite_master locally.
    if (db.onServer()) {
        PgRows r;
        if (!ServerAccess::runNative(db, Query(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = ?"),
                                               {db.schema()}),
                                     &r))
            return fail(db.lastError());
        for (const QVariantList& row : std::as_const(r.rows))
            existants.insert(row.value(0).toString().toLower());
    } else if (sqlite3_stmt* st = SqliteAccess::prepare(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"))) {
        while (sqlite3_step(st) == SQLITE_ROW)
            existants.insert(SqliteAccess::columnValue(st, 0).toString().toLower());
        sqlite3_finalize(st);
    } else {
        return fail(db.lastError());
    }
    QSet<QString> faits;
    // Every kind's layouts are tried against this one file. faits makes a table name met under an
    // earlier kind be handled once, with that kind's layout, and tables the file lacks are
    // skipped.
    for (DbKind kind : {DbKind::Main, DbKind::Archive, DbKind::Credit, DbKind::Invoicing, DbKind::Stock,
                        DbKind::Article, DbKind::Reservation, DbKind::Instructor, DbKind::ClientSearch,
                        DbKind::ArticleSet})
        for (const TableDef& t : tables(kind)) {
            if (faits.contains(t.name.toLower()) || !db.exists(t.name))
                continue;
            faits.insert(t.name.toLower());
            QSet<QString> champs;
            for (const FieldDef& f : db.fields(t.name))
                champs.insert(f.name.toLower());
            // An index is built only when the file's table has all of its fields, compared in
            // lower case, and no index of its name exists yet.
            for (const IndexDef& ix : t.indexes) {
                bool complet = true;
                for (const QString& c : ix.fields)
                    complet = complet && champs.contains(c.toLower());
                if (complet && !existants.contains((t.name + u'_' + ix.name).toLower()))
                    pas << Pas{t.name + u'_' + ix.name, db.onServer() ? serverIndexSql(t, ix) : indexSql(t, ix)};
            }
        }
    // Whether the sums step is counted and run depends on ArchiveSommes recognising the file as a
    // season archive.
    const bool archive = ArchiveSommes::estArchive(db);
    // The last step writes it all to the disk: a commit of hundreds of megabytes.
    const int total = int(pas.size()) + (archive ? 1 : 0) + 1;
    const auto etape = [&](const QString& nom, int fait) {
        if (avance)
            avance(nom, fait, total);
    };
    // Each index is one sort of its table's rows: the engine sorts with helper threads.
    if (!db.onServer())
        db.exec(QStringLiteral("PRAGMA threads=4"));
    // Its destructor sets the threads back to 0 on every return from here on, including failures.
    struct UnFil {
        Database& db;
        ~UnFil()
        {
            if (!db.onServer())
                db.exec(QStringLiteral("PRAGMA threads=0"));
        }
    } unFil{db};
    int fait = 0;
    for (const Pas& p : std::as_const(pas)) {
        etape(p.nom, fait++);
        if (!db.exec(p.sql))
            return fail(QStringLiteral("Index %1: %2").arg(p.nom, db.lastError()));
    }
    // The indexes replaced go once their successors stand: the new ones take fresh pages at
    // the file's end, each in one piece, rather than the scattered pages the old ones free.
    for (const QString& n : kIndexRetires)
        if (existants.contains(n.toLower())
            && !db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + (db.onServer() ? serverIdent(n) : JetSql::quoteName(n))))
            return fail(QStringLiteral("Index %1: %2").arg(n, db.lastError()));
    // A season archive gets its per-article sums, filled from its lines once here.
    if (archive) {
        etape(kEtapeSommes, fait++);
        // Archive tables the file lacks are made with their indexes, in the same transaction,
        // before the sums are installed; existing ones stay as they are.
        for (const TableDef& t : tables(DbKind::Archive)) {
            if (db.exists(t.name))
                continue;
            QString why;
            if (db.onServer()) {
                if (!serverCreate(db, t, &why))
                    return fail(why);
                continue;
            }
            const QString sql = tableSql(t, &why);
            if (sql.isEmpty() || !db.exec(sql))
                return fail(sql.isEmpty() ? why : QStringLiteral("Table %1: %2").arg(t.name, db.lastError()));
            for (const IndexDef& ix : t.indexes)
                if (!db.exec(indexSql(t, ix)))
                    return fail(QStringLiteral("Index %1: %2").arg(ix.name, db.lastError()));
        }
        QString why;
        // complete runs only after installe succeeded; either failure leaves its reason in why.
        if (!ArchiveSommes::installe(db, &why) || !ArchiveSommes::complete(db, &why))
            return fail(why);
    }
    etape(kEtapeEcriture, fait++);
    // The version is raised in the same transaction as every step before it, and the commit comes
    // last, so a failure anywhere earlier returns before it.
    if (!db.setVersion(kVersion) || !tx.commit())
        return fail(db.lastError());
    etape(QString(), total);
    return true;
}

// Gives back only the text of the DataError; that text is empty on success, since the other
// overload clears *error then.
bool Schema::createTables(Database& db, const QList<TableDef>& tables, QString* error)
{
    DataError why;
    const bool ok = createTables(db, tables, &why);
    if (error)
        *error = why.text;
    return ok;
}

// A layout fault is reported as Misuse with the program's own words. Any other failure keeps the
// database's reason with its text replaced by the step's description, and its path is filled in
// when empty.
bool Schema::createTables(Database& db, const QList<TableDef>& tables, DataError* error)
{
    // The file's own reason (a full disk, a read-only file ...) under the developer's words;
    // a layout the engine never saw is the program's own fault.
    auto fail = [&](const QString& why, bool layout = false) {
        if (error) {
            *error = layout ? DataError(DataCode::Misuse, why, db.path(), why) : db.reason();
            error->text = why;
            if (error->path.isEmpty())
                error->path = db.path();
        }
        return false;
    };
    Transaction tx(db);
    if (!tx.isActive())
        return fail(db.lastError());
    for (const TableDef& t : tables) {
        QString why;
        if (db.onServer()) {
            if (!serverCreate(db, t, &why))
                return fail(why, db.reason().isNull());
            continue;
        }
        const QString sql = tableSql(t, &why);
        if (sql.isEmpty())
            return fail(why, true);
        if (!db.exec(sql))
            return fail(QStringLiteral("Table %1: %2").arg(t.name, db.lastError()));
        for (const IndexDef& ix : t.indexes) {
            if (!db.exec(indexSql(t, ix)))
                return fail(QStringLiteral("Index %1 of %2: %3").arg(ix.name, t.name, db.lastError()));
        }
    }
    // The version is stamped inside the transaction, so it is stored only if every table and index
    // above succeeded.
    if (!db.setVersion(kVersion))
        return fail(db.lastError());
    if (!tx.commit())
        return fail(db.lastError());
    if (error)
        *error = {};
    return true;
}

bool Schema::addTable(Database& db, DbKind kind, const QString& name, DataError* error)
{
    // An unknown name gives a null pointer, reported below as "No table" with Misuse.
    const TableDef* t = table(kind, name);
    QString why;
    // On the server the table, its sequence, trigger and indexes come from serverCreate; a failure
    // with no reason from the database is reported as Misuse.
    if (t && db.onServer()) {
        const bool ok = serverCreate(db, *t, &why);
        if (!ok && error) {
            *error = db.reason().isNull() ? DataError(DataCode::Misuse, why, db.path()) : db.reason();
            error->text = why;
        }
        return ok;
    }
    const QString sql = t ? tableSql(*t, &why) : QString();
    if (sql.isEmpty()) {
        if (error)
            *error = DataError(DataCode::Misuse, t ? why : QStringLiteral("No table %1").arg(name), db.path());
        return false;
    }
    // Runs without a transaction of its own; the && stops at the first failing statement, so later
    // indexes are not tried.
    bool ok = db.exec(sql);
    for (const IndexDef& ix : t->indexes)
        ok = ok && db.exec(indexSql(*t, ix));
    if (!ok && error)
        *error = db.reason();
    return ok;
}

// Keeps only the text of the DataError, which is empty when creation succeeded.
bool Schema::create(Database& db, DbKind kind, QString* error)
{
    DataError why;
    const bool ok = create(db, kind, &why);
    if (error)
        *error = why.text;
    return ok;
}

bool Schema::create(Database& db, DbKind kind, DataError* error)
{
    if (!createTables(db, tables(kind), error))
        return false;
    QString why;
    // An archive also gets its per-article sums installed after its tables are made; other kinds
    // return once createTables succeeds.
    if (kind != DbKind::Archive || ArchiveSommes::installe(db, &why))
        return true;
    if (error) {
        *error = db.reason();
        error->text = why;
    }
    return false;
}
