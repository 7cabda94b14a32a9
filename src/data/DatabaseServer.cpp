// The server's road of Database: each file of the settings is a schema of the shop's
// database on the server, and every Database shares the one connection (see Database.h).
#include "data/Database.h"
#include "data/ServerAccess.h"

#include "data/ArchiveSommes.h"
#include "data/DamagedFiles.h"
#include "data/JetSql.h"
#include "data/PgConnection.h"
#include "data/PgDialect.h"
#include "data/Query.h"
#include "platform/FileWrite.h"
#include "platform/WinPath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <limits>
#include <memory>

namespace {

// The layout's spelling of a table and of its columns by column number, which ServerAccess::origin
// builds once per table oid. A name comes from the layout's note when that note parses (for a
// column) or matches the catalogue's name ignoring case (for a table); otherwise the catalogue's
// own name is used.
struct Origine {
    QString table;                  // as its layout spells it
    QHash<int, QString> colonnes;   // by number, as the layout spells them
};

// State shared by every Database on the server road, process-wide. serverConnection clears chemin,
// verrous and jet whenever it makes a new connection. serverDrop clears those too, along with the
// connection and origines. traductions survives both, because a translation depends only on the
// program's text.
struct Serveur {
    QString connexion;
    std::unique_ptr<PgConnection> pg;
    // The schema the connection's search_path names now; empty when not known (at
    // connection, and after a rollback, which undoes a SET made inside what it ends).
    QString chemin;
    // The schemas whose writer's lock the transaction in hand holds, by the depth that
    // took it (a savepoint rolled back lets its locks go).
    QHash<QString, int> verrous;
    // Set by hasJetCollation. connectServer resets it after running the install statements,
    // because those may have just made the collation.
    int jet = -1;  // whether the collation `jet` stands: -1 not yet asked
    // Keyed by the exact text passed to serverRun; its size is bounded by traduit.
    QHash<QString, QString> traductions;  // the program's text, as the server reads it
    // Keyed by a table's oid, as ServerAccess::origin receives it. Only serverDrop empties it, so
    // an entry lasts as long as the connection it was read on.
    QHash<quint32, Origine> origines;
};

// Allocated on first call and never freed, so the state stays reachable until the process ends,
// whatever order static objects are destroyed in.
Serveur& serveur()
{
    static Serveur* s = new Serveur;
    return *s;
}

// Memoizes PgDialect::serverSql by exact text, so a statement run repeatedly is translated once
// per process.
QString traduit(const QString& sql)
{
    auto& cache = serveur().traductions;
    const auto it = cache.constFind(sql);
    if (it != cache.constEnd())
        return *it;
    // The whole cache goes at once rather than entry by entry. At 4000 entries a miss is still
    // added, giving 4001. The next miss finds more than 4000, clears everything and leaves a
    // single entry.
    if (cache.size() > 4000)
        cache.clear();
    const QString t = PgDialect::serverSql(sql);
    cache.insert(sql, t);
    return t;
}

// A field as the layout's note on a column gives it: "Name|Type|size|required".
bool champDeNote(const QString& note, FieldDef* f)
{
    // Example: "Prix|Currency|0|1" gives name Prix, type Currency, size 0 and required true. Any
    // count of parts other than four returns false before *f is touched.
    const QStringList p = note.split(u'|');
    if (p.size() != 4)
        return false;
    static const QHash<QString, FieldType> types{
        {QStringLiteral("Text"), FieldType::Text},         {QStringLiteral("Memo"), FieldType::Memo},
        {QStringLiteral("Byte"), FieldType::Byte},         {QStringLiteral("Integer"), FieldType::Integer},
        {QStringLiteral("Long"), FieldType::Long},         {QStringLiteral("Single"), FieldType::Single},
        {QStringLiteral("Double"), FieldType::Double},     {QStringLiteral("Currency"), FieldType::Currency},
        {QStringLiteral("YesNo"), FieldType::YesNo},       {QStringLiteral("DateTime"), FieldType::DateTime},
        {QStringLiteral("Counter"), FieldType::Counter}};
    // The lookup is exact and case-sensitive; an unknown type name also returns false with *f
    // unchanged.
    const auto t = types.constFind(p[1]);
    if (t == types.constEnd())
        return false;
    f->name = p[0];
    f->type = *t;
    // A size that is not a number reads as 0.
    f->size = p[2].toInt();
    // Only the exact text "1" marks the field as required.
    f->required = p[3] == QLatin1String("1");
    return true;
}

// A column the layout never described (added by hand): by the server's type.
FieldType typeDuServeur(const QString& type)
{
    // Takes the names format_type prints. "numeric(10,2)" counts as Double through the prefix
    // test. Text, boolean, timestamps and every other type fall to Memo.
    if (type == QLatin1String("bigint") || type == QLatin1String("integer") || type == QLatin1String("smallint"))
        return FieldType::Long;
    if (type == QLatin1String("double precision") || type == QLatin1String("real") || type.startsWith(QLatin1String("numeric")))
        return FieldType::Double;
    return FieldType::Memo;
}

// A column's default as the catalogue writes it ("0", "'-1'::integer", "'x'::text").
QVariant defautDuServeur(QString expr, FieldType type)
{
    // Worked example: "('-1'::integer)" loses its outer parentheses, then its cast, leaving
    // "'-1'". For a numeric field the quotes are stripped and the text parses to the integer -1. A
    // counter's nextval(...) default and an empty expression both give a null QVariant, meaning no
    // default.
    expr = expr.trimmed();
    if (expr.isEmpty() || expr.startsWith(QLatin1String("nextval(")))
        return {};
    while (expr.startsWith(u'(') && expr.endsWith(u')'))
        expr = expr.mid(1, expr.size() - 2).trimmed();
    // Non-greedy match up to a trailing cast of lowercase type words with an optional size.
    // Example: "'abc'::character varying(50)" keeps "'abc'".
    static const QRegularExpression cast(QStringLiteral("^(.*?)::[a-z ]+(\\(\\d+\\))?$"));
    if (const auto m = cast.match(expr); m.hasMatch())
        expr = m.captured(1).trimmed();
    // Parentheses are stripped a second time, for an expression written as "('x')" inside the
    // cast.
    while (expr.startsWith(u'(') && expr.endsWith(u')'))
        expr = expr.mid(1, expr.size() - 2).trimmed();
    const bool quoted = expr.size() >= 2 && expr.startsWith(u'\'') && expr.endsWith(u'\'');
    // For text fields, a quoted literal loses its quotes and has its doubled quotes undone
    // ("'it''s'" gives it's). An unquoted expression is kept as written.
    if (type == FieldType::Text || type == FieldType::Memo) {
        if (!quoted)
            return expr;
        return expr.mid(1, expr.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    // For other types, a quoted literal is stripped to its inside and then read as an integer,
    // else a double. Anything neither (such as "true") is returned as text.
    if (quoted)
        expr = expr.mid(1, expr.size() - 2);
    bool ok = false;
    const qlonglong n = expr.toLongLong(&ok);
    if (ok)
        return n;
    const double d = expr.toDouble(&ok);
    if (ok)
        return d;
    return expr;
}

// verrous maps each schema to the connection depth at which its advisory lock was taken;
// `profondeur` is the depth the connection has just dropped to. Example: a lock taken at depth 2
// becomes 1 when that savepoint is released (gardes). It is erased when the savepoint is rolled
// back, and every entry is erased once depth 0 is reached, whether by commit or rollback.
void lacheVerrous(int profondeur, bool gardes)
{
    auto& v = serveur().verrous;
    for (auto it = v.begin(); it != v.end();) {
        if (it.value() > profondeur) {
            if (gardes && profondeur > 0) {
                it.value() = profondeur;  // a savepoint released hands its locks to the save around it
                ++it;
                continue;
            }
            it = v.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

// closeAll comes first, which per the declaration also drops the shared connection, so nothing
// keeps running on the old engine. The new string is used by the next connection serverConnection
// makes.
void Database::setServer(const QString& connection)
{
    closeAll();
    Serveur& s = serveur();
    s.connexion = connection;
}

// An empty string means the shop's databases are files under the data root (see stored()).
QString Database::server() { return serveur().connexion; }

// A path-less Database object is enough here, because serverConnection uses only the shared state
// and records its failure in that object's m_error. An existing connection counts as reachable
// without asking the server again.
DataError Database::reachServer()
{
    Database probe(Private{}, QString(), QString());
    return probe.serverConnection() ? DataError() : probe.reason();
}

// On the files this is the file's existence. On the server it defers to fileVersion, where -1
// means the database could not be read there.
bool Database::stored(const QString& localPath)
{
    if (server().isEmpty())
        return QFileInfo::exists(localPath);
    return fileVersion(localPath) >= 0;
}

// Example: under root "C:/data", "C:/data/userdat/Magasin.mdb" becomes "userdat/magasin.mdb".
// Lowercased, with every run of characters outside a-z and 0-9 turned into a single '_', it gives
// "userdat_magasin_mdb". Separators before the first kept character are skipped. A path outside
// the root is named from its whole cleaned path.
QString Database::serverSchema(const QString& localPath)
{
    const QString racine = QDir::cleanPath(WinPath::root());
    QString chemin = QDir::cleanPath(localPath);
    if (chemin.startsWith(racine + u'/'))
        chemin = chemin.mid(racine.size() + 1);
    QString nom;
    bool sep = false;
    for (const QChar c : chemin.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            nom += c;
            sep = false;
        } else if (!sep && !nom.isEmpty()) {
            nom += u'_';
            sep = true;
        }
    }
    // Removes the separator left when the path ends in characters that are not kept.
    while (nom.endsWith(u'_'))
        nom.chop(1);
    // The server's own names (pg_..., public) are never a file's.
    if (nom.isEmpty() || nom.front().isDigit() || nom.startsWith(QLatin1String("pg_")) || nom == QLatin1String("public")
        || nom == QLatin1String("information_schema"))
        nom.prepend(QStringLiteral("f_"));
    // The server keeps 63 bytes of a name: a longer path keeps its end and a mark of the whole.
    if (nom.size() > 63) {
        // Result length: "f_", 10 hex digits, "_" and the last 50 characters make exactly 63. The
        // hash is taken over the whole lowercased path, so two long paths with the same tail still
        // get different names. The name holds only ASCII, so its characters count as its bytes.
        const QByteArray h = QCryptographicHash::hash(chemin.toLower().toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
        nom = QStringLiteral("f_") + QString::fromLatin1(h) + u'_' + nom.right(50);
    }
    return nom;
}

// Lists every schema that can stand for a shop file, by name: all of them except public,
// information_schema and the pg_ ones. The probe is marked on the server with schema "public" only
// so that serverRun accepts it and sets a search path.
bool ServerAccess::schemas(QStringList* names, DataError* error)
{
    names->clear();
    Database probe(Database::Private{}, QString(), QString());
    probe.m_onServer = true;
    probe.m_schema = QStringLiteral("public");
    PgRows r;
    if (!probe.serverRun(Query(QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname <> 'public' "
                                              "AND nspname <> 'information_schema' AND nspname NOT LIKE 'pg\\_%' "
                                              "ORDER BY nspname")),
                         &r, true)) {
        if (error)
            *error = probe.reason();
        return false;
    }
    for (const QVariantList& row : std::as_const(r.rows))
        *names << row.value(0).toString();
    return true;
}

// Makes a new database schema and lays it out in one server transaction, so other workstations see
// it whole or not at all. The order is: the transaction on a holder object for the schema (taking
// its writer's lock), the existence check, openImpl with create (which makes the schema inside
// that same transaction), the `layout` callback, then the commit. A second workstation waits on
// the lock and then finds the schema, giving Duplicate.
std::shared_ptr<Database> ServerAccess::createWhole(const QString& localPath, const QString& displayPath,
                                                    const std::function<bool(Database&, DataError*)>& layout,
                                                    DataError* error)
{
    auto fail = [&](const DataError& why) -> std::shared_ptr<Database> {
        if (error)
            *error = why;
        return nullptr;
    };
    // Only the server road makes a schema whole this way; on the files this is a misuse.
    if (Database::server().isEmpty())
        return fail(DataError(DataCode::Misuse, QStringLiteral("A schema made whole on the files' road"), localPath));
    // An empty local path is reported as lying outside the data folder.
    if (localPath.isEmpty())
        return fail(DataError(DataCode::OutsideRoot,
                              QStringLiteral("The database path \"%1\" lies outside the data folder").arg(displayPath),
                              displayPath));
    // The transaction is the new schema's own, so that its writer's lock is taken first: two
    // workstations making the same database one after the other, the second finds it made.
    Database tenue(Database::Private{}, QDir::cleanPath(QFileInfo(localPath).absoluteFilePath()), displayPath);
    tenue.m_onServer = true;
    tenue.m_schema = Database::serverSchema(localPath);
    // The lock is on the hash of the schema's name, so it can be taken before the schema exists.
    if (!tenue.serverTransaction())
        return fail(tenue.reason());
    auto abandon = [&](const DataError& why) {
        tenue.serverRollback();
        // openImpl may have cached a Database for this path; after the rollback that object would
        // refer to a schema that no longer exists.
        Database::closeLocal(localPath);  // the object of a schema the rollback undid
        return fail(why);
    };
    PgRows r;
    if (!tenue.serverRun(Query(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {tenue.m_schema}), &r, true))
        return abandon(tenue.reason());
    // A schema that is already there is refused, not reused.
    if (!r.rows.isEmpty())
        return abandon(DataError(DataCode::Duplicate, QStringLiteral("\"%1\" exists already").arg(displayPath), localPath,
                                 tenue.m_schema));
    DataError why;
    // Runs on the shared connection, so the schema it makes and any upgrade belong to the holder's
    // transaction.
    const std::shared_ptr<Database> db = Database::openImpl(localPath, displayPath, true, &why);
    if (!db)
        return abandon(why);
    if (!layout(*db, &why))
        return abandon(why);
    if (!tenue.serverCommit()) {
        why = tenue.reason();
        // serverCommit lowers m_depth only when the connection's depth dropped. A commit that
        // failed without ending the level is rolled back here, so the connection is not left
        // inside the transaction.
        if (tenue.m_depth > 0)
            tenue.serverRollback();
        Database::closeLocal(localPath);
        return fail(why);
    }
    // Success clears *error, so a caller's earlier reason does not linger.
    if (error)
        *error = {};
    return db;
}

// Connects lazily. A new connection has no search path set, holds no locks and has not been asked
// about the collation, so those three caches start over. Because m_error is mutable, a const
// method can record the failure.
PgConnection* Database::serverConnection() const
{
    Serveur& s = serveur();
    if (!s.pg) {
        if (s.connexion.isEmpty()) {
            m_error = DataError(DataCode::Closed, QStringLiteral("No database server is set"), m_path);
            return nullptr;
        }
        DataError why;
        s.pg = PgConnection::connect(s.connexion, &why);
        if (!s.pg) {
            m_error = why;
            return nullptr;
        }
        s.chemin.clear();
        s.verrous.clear();
        s.jet = -1;
    }
    return s.pg.get();
}

// A statement runs only on a database marked as on the server. The search path and lock timeout
// are set only when the cached chemin names another schema, which saves a round trip when
// statements in a row target the same schema. Program text goes through the translation cache
// unless `native` says it is already the server's text.
bool Database::serverRun(const Query& query, PgRows* rows, bool native) const
{
    if (!m_onServer) {
        m_error = DataError(DataCode::Closed, QStringLiteral("The database is closed"), m_path);
        return false;
    }
    PgConnection* pg = serverConnection();
    if (!pg)
        return false;
    Serveur& s = serveur();
    auto echec = [&] {
        m_error = pg->reason();
        // A lost connection forgets the search path, so the next statement sets it again.
        // Connection failures keep their own path, because they are not about this file.
        if (m_error.code == DataCode::ConnectionLost) {
            s.chemin.clear();
        } else if (m_error.code != DataCode::ServerUnreachable) {
            m_error.path = m_path;
            // The server found the schema's pages damaged: nothing more is saved into it,
            // and the clerk is told where it lies, on the server.
            if (m_error.code == DataCode::Damaged) {
                // Recording the path in DamagedFiles is what makes serverTransaction refuse later
                // saves into this schema.
                DamagedFiles::note(m_path);
                m_error.path = where();
            }
        }
        return false;
    };
    // set_config with false is a session setting. It still vanishes if the transaction it was made
    // in rolls back, which is why rollbacks clear chemin.
    if (s.chemin != m_schema) {
        // Session settings, so that the next statement of another schema sets them again:
        // the file's tables first, then the shop's text rules; a writer's lock waited for as
        // long as a file's.
        if (!pg->exec(Query(QStringLiteral("SELECT set_config('search_path', ?, false), "
                                           "set_config('lock_timeout', '5s', false)"),
                            {JetSql::quoteName(m_schema) + QStringLiteral(", public")})))
            return echec();
        s.chemin = m_schema;
    }
    // Positional parameters are carried over first, then each named one is bound on the copy.
    Query q(native ? query.sql() : traduit(query.sql()), query.params());
    for (auto it = query.namedParams().cbegin(); it != query.namedParams().cend(); ++it)
        q.bind(it.key(), it.value());
    if (!pg->exec(q, rows))
        return echec();
    return true;
}

// Opens or makes the schema for m_path. On any failure m_onServer goes back to false, so isOpen()
// reports the database closed. A missing schema without `create` gives NotFound, naming the
// server.
bool Database::connectServer(bool create, DataError* error)
{
    m_onServer = true;
    m_schema = serverSchema(m_path);
    auto fail = [&](const DataError& why) {
        *error = why;
        m_onServer = false;
        return false;
    };
    PgRows r;
    if (!serverRun(Query(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {m_schema}), &r, true))
        return fail(m_error);
    bool made = false;
    if (r.rows.isEmpty()) {
        if (!create)
            return fail(DataError(DataCode::NotFound,
                                  QStringLiteral("Database \"%1\" not found on %2").arg(m_displayPath, serverConnection()->server()),
                                  m_path));
        // The shop database's text rules first: the tables' texts are declared with them.
        for (const QString& st : PgDialect::installStatements())
            if (!serverRun(Query(st), nullptr, true))
                return fail(DataError(DataCode::CannotCreate,
                                      QStringLiteral("Cannot lay out \"%1\": %2").arg(m_displayPath, m_error.text), m_path,
                                      m_error.text));
        // The install statements may have made the collation, so the cached answer is dropped.
        serveur().jet = -1;
        if (!serverRun(Query(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + JetSql::quoteName(m_schema)), nullptr, true))
            return fail(DataError(DataCode::CannotCreate,
                                  QStringLiteral("Cannot make \"%1\": %2").arg(m_displayPath, m_error.text), m_path,
                                  m_error.text));
        made = true;
    }
    // The version is read after the schema is made, so a fresh schema reads 0 and layoutRefusal is
    // told it was just made.
    const int v = serverVersion();
    if (v < 0)
        return fail(m_error);
    if (const DataError refus = layoutRefusal(v, made); !refus.isNull())
        return fail(refus);
    // Only an earlier, stamped layout is brought up. Version 0 is left for whoever lays out the
    // new schema.
    if (v > 0 && v < Schema::kVersion)
        bringUp();
    return true;
}

// The layout version is the schema's comment. A missing comment (NULL text) and a text that is not
// a number both give 0, as does a schema that has vanished; a failed query gives -1.
int Database::serverVersion() const
{
    PgRows r;
    if (!serverRun(Query(QStringLiteral("SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace WHERE nspname = ?"),
                         {m_schema}),
                   &r, true))
        return -1;
    if (r.rows.isEmpty())
        return 0;
    return r.rows.first().value(0).toString().toInt();
}

// Both ordinary and partitioned tables are included, ordered by oid. The table's comment supplies
// the layout's spelling only when it equals the catalogue's name ignoring case. Example: comment
// "Clients" on table clients gives "Clients". On failure the list is empty and the reason is in
// m_error.
QStringList Database::serverTableNames() const
{
    QStringList names;
    PgRows r;
    if (!serverRun(Query(QStringLiteral("SELECT c.relname, obj_description(c.oid, 'pg_class') FROM pg_class c "
                                        "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                        "WHERE n.nspname = ? AND c.relkind IN ('r', 'p') ORDER BY c.oid"),
                         {m_schema}),
                   &r, true))
        return names;
    for (const QVariantList& row : std::as_const(r.rows)) {
        const QString layout = row.value(1).toString();
        names << (layout.compare(row.value(0).toString(), Qt::CaseInsensitive) == 0 ? layout : row.value(0).toString());
    }
    return names;
}

// The table is looked up by its lowercased name, and the rowid column is left out.
QList<FieldDef> Database::serverFields(const QString& table) const
{
    QList<FieldDef> result;
    PgRows r;
    if (!serverRun(Query(QStringLiteral("SELECT a.attname, col_description(a.attrelid, a.attnum), "
                                        "format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                                        "pg_get_expr(d.adbin, d.adrelid) "
                                        "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                        "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                        "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                                        "WHERE n.nspname = ? AND c.relname = ? AND c.relkind IN ('r', 'p') "
                                        "AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'rowid' "
                                        "ORDER BY a.attnum"),
                         {m_schema, table.toLower()}),
                   &r, true))
        return result;
    // A column whose note parses takes name, type, size and required from it. Any other column
    // gets its catalogue name, a type mapped from format_type, and required from the not-null
    // flag, which arrives as the text "t" or "f".
    for (const QVariantList& row : std::as_const(r.rows)) {
        FieldDef f;
        if (!champDeNote(row.value(1).toString(), &f)) {
            f.name = row.value(0).toString();
            f.type = typeDuServeur(row.value(2).toString());
            f.required = row.value(3).toString() == QLatin1String("t");
        }
        // The default is read from the catalogue in both cases, interpreted by the field's type.
        f.defaultValue = defautDuServeur(row.value(4).toString(), f.type);
        result << f;
    }
    return result;
}

// Only an outermost save (this object at depth 0 and the connection in no transaction) is refused
// for a damaged schema. A nested level, or one joining a transaction already open, is let through.
bool Database::serverTransaction()
{
    if (m_depth == 0 && !serverInTransaction() && DamagedFiles::contains(m_path)) {
        m_error = DamagedFiles::refusal(m_path);
        return false;
    }
    PgConnection* pg = serverConnection();
    if (!pg)
        return false;
    if (!pg->transaction()) {
        m_error = pg->reason();
        return false;
    }
    ++m_depth;
    // One writer at a time per kind, as a file takes its write lock at a save's start:
    // what a save compares with what it loaded is not changed under it.
    Serveur& s = serveur();
    // The lock is taken once per transaction and schema. pg_advisory_xact_lock waits, bounded by
    // the lock_timeout serverRun sets, and holds the lock until the transaction, or the savepoint
    // that took it, ends. Its depth is recorded so that lacheVerrous can follow that end.
    if (!s.verrous.contains(m_schema)) {
        if (!serverRun(Query(QStringLiteral("SELECT pg_advisory_xact_lock(5817, hashtext(?))"), {m_schema}), nullptr, true)) {
            const DataError why = m_error;
            // Only the level just opened is rolled back; the lock failure is kept as the reason
            // instead of whatever the rollback reports.
            serverRollback();
            m_error = why;
            return false;
        }
        s.verrous.insert(m_schema, pg->depth());
    }
    return true;
}

// m_depth counts this object's own levels on the shared connection. It is lowered only when the
// connection's depth really dropped, so a commit that fails without ending the level can still be
// rolled back.
bool Database::serverCommit()
{
    Serveur& s = serveur();
    PgConnection* pg = s.pg.get();
    if (!pg || m_depth == 0) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("Commit without a transaction"), m_path);
        return false;
    }
    const int avant = pg->depth();
    const bool ok = pg->commit();
    if (pg->depth() < avant) {
        --m_depth;
        // After a drop, locks above the new depth pass down to the enclosing level if the commit
        // succeeded, and go otherwise; at depth 0 every one goes.
        lacheVerrous(pg->depth(), ok);
    }
    if (!ok) {
        m_error = pg->reason();
        // A failed commit may have undone the search path set inside it.
        s.chemin.clear();
    }
    return ok;
}

// A rollback always ends a level, so m_depth and the locks above the new depth go even when the
// rollback reports a failure. The search path set inside is undone with it.
bool Database::serverRollback()
{
    Serveur& s = serveur();
    PgConnection* pg = s.pg.get();
    if (!pg || m_depth == 0) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("Rollback without a transaction"), m_path);
        return false;
    }
    const bool ok = pg->rollback();
    --m_depth;
    lacheVerrous(pg->depth(), false);
    s.chemin.clear();
    if (!ok)
        m_error = pg->reason();
    return ok;
}

bool ServerAccess::run(const Database& db, const Query& query, PgRows* rows) { return db.serverRun(query, rows); }

bool ServerAccess::runNative(const Database& db, const Query& query, PgRows* rows)
{
    return db.serverRun(query, rows, true);
}

// execScript does not go through serverRun, so the trivial statement is what points the search
// path at this schema first. It also connects, so pg is not null afterwards.
bool ServerAccess::runScript(const Database& db, const QString& sql)
{
    // The search path of the database first, by a statement of its own.
    if (!db.serverRun(Query(QStringLiteral("SELECT 1")), nullptr, true))
        return false;
    PgConnection* pg = db.serverConnection();
    if (!pg->execScript(sql)) {
        db.m_error = pg->reason();
        // As in serverRun, only failures that are not about the connection carry this database's
        // path.
        if (db.m_error.code != DataCode::ConnectionLost && db.m_error.code != DataCode::ServerUnreachable)
            db.m_error.path = db.m_path;
        return false;
    }
    return true;
}

// Runs a statement whose failure must not spoil a save in hand. The server aborts a whole
// transaction on any error, so inside one the statement is wrapped in a savepoint of its own. That
// savepoint is not counted in the connection's depth or in verrous.
bool ServerAccess::tryRun(const Database& db, const Query& query, PgRows* rows)
{
    PgConnection* pg = db.serverConnection();
    if (!pg)
        return false;
    if (!pg->inTransaction())
        return db.serverRun(query, rows);
    if (!pg->execScript(QStringLiteral("SAVEPOINT velmora_essai"))) {
        db.m_error = pg->reason();
        return false;
    }
    if (db.serverRun(query, rows))
        return pg->execScript(QStringLiteral("RELEASE SAVEPOINT velmora_essai"));
    const DataError why = db.m_error;
    if (why.code != DataCode::ConnectionLost) {
        // Rolling back to the savepoint also undoes a search path that serverRun set inside it, so
        // chemin is forgotten. After a lost connection no savepoint command is tried.
        pg->execScript(QStringLiteral("ROLLBACK TO SAVEPOINT velmora_essai; RELEASE SAVEPOINT velmora_essai"));
        serveur().chemin.clear();
    }
    db.m_error = why;
    return false;
}

// Gives the layout's names of a result column from its table oid and column number. An oid of 0 or
// a column number of 0 or less has no table column behind it. The first question about a table
// reads all its columns at once into origines.
bool ServerAccess::origin(const Database& db, quint32 table, int column, QString* tableName, QString* columnName)
{
    if (table == 0 || column <= 0)
        return false;
    Serveur& s = serveur();
    auto it = s.origines.find(table);
    if (it == s.origines.end()) {
        PgRows r;
        if (!db.serverRun(Query(QStringLiteral("SELECT c.relname, obj_description(c.oid, 'pg_class'), a.attnum, a.attname, "
                                               "col_description(c.oid, a.attnum) FROM pg_class c "
                                               "JOIN pg_attribute a ON a.attrelid = c.oid "
                                               "WHERE c.oid = ?::oid AND a.attnum > 0 AND NOT a.attisdropped"),
                                {qlonglong(table)}),
                          &r, true))
            return false;
        Origine o;
        for (const QVariantList& row : std::as_const(r.rows)) {
            const QString rel = row.value(0).toString();
            const QString layout = row.value(1).toString();
            o.table = layout.compare(rel, Qt::CaseInsensitive) == 0 ? layout : rel;
            FieldDef f;
            o.colonnes.insert(row.value(2).toInt(), champDeNote(row.value(4).toString(), &f) ? f.name : row.value(3).toString());
        }
        it = s.origines.insert(table, o);
    }
    const auto c = it->colonnes.constFind(column);
    if (c == it->colonnes.constEnd())
        return false;
    *tableName = it->table;
    *columnName = *c;
    return true;
}

// Returns the statement's own spelling of `name`, taken from its first whole-word occurrence
// ignoring case. Example: in "select Prix, prixtotal from t", name "prix" gives "Prix";
// "prixtotal" would be skipped because a word character follows. Not found gives `name` as passed.
QString ServerAccess::spelling(const QString& sql, const QString& name)
{
    if (name.isEmpty())
        return name;
    qsizetype from = 0;
    auto estNom = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    while ((from = sql.indexOf(name, from, Qt::CaseInsensitive)) >= 0) {
        const qsizetype end = from + name.size();
        if ((from == 0 || !estNom(sql[from - 1])) && (end >= sql.size() || !estNom(sql[end])))
            return sql.mid(from, name.size());
        from = end;
    }
    return name;
}

// Asked once per connection. A failed query returns false without caching, so the next call asks
// again.
bool ServerAccess::hasJetCollation(const Database& db)
{
    Serveur& s = serveur();
    if (s.jet < 0) {
        PgRows r;
        if (!db.serverRun(Query(QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = 'jet'")), &r, true))
            return false;
        s.jet = r.rows.isEmpty() ? 0 : 1;
    }
    return s.jet == 1;
}

// Static and working on the shared connection, so interrupt() can stop whichever statement is
// running there.
void Database::serverCancel()
{
    if (PgConnection* pg = serveur().pg.get())
        pg->cancel();
}

bool Database::serverInTransaction()
{
    const PgConnection* pg = serveur().pg.get();
    return pg && pg->inTransaction();
}

// The connection string stays, so the next serverConnection connects again with it.
void Database::serverDrop()
{
    Serveur& s = serveur();
    s.pg.reset();
    s.chemin.clear();
    s.verrous.clear();
    s.jet = -1;
    s.origines.clear();
}

// Runs on the shared connection as it stands, for statements about the shop's database as a whole:
// no search path is set and no translation is made.
bool ServerAccess::runShop(const Query& query, PgRows* rows, DataError* error)
{
    Database probe(Database::Private{}, QString(), QString());
    PgConnection* pg = probe.serverConnection();
    if (!pg) {
        *error = probe.reason();
        return false;
    }
    if (!pg->exec(query, rows)) {
        *error = pg->reason();
        if (error->code == DataCode::ConnectionLost)
            serveur().chemin.clear();
        return false;
    }
    return true;
}

// A shop-wide transaction must be the outermost one, so an open save of any database refuses it.
// commitShop then requires the connection's depth to be exactly 1.
bool ServerAccess::beginShop(DataError* error)
{
    Database probe(Database::Private{}, QString(), QString());
    PgConnection* pg = probe.serverConnection();
    if (!pg) {
        *error = probe.reason();
        return false;
    }
    if (pg->inTransaction()) {
        *error = DataError(DataCode::InASave, QStringLiteral("The server's connection is in the middle of a save"));
        return false;
    }
    if (!pg->transaction()) {
        *error = pg->reason();
        return false;
    }
    return true;
}

bool ServerAccess::commitShop(DataError* error)
{
    Serveur& s = serveur();
    PgConnection* pg = s.pg.get();
    if (!pg || pg->depth() != 1) {
        *error = DataError(DataCode::Misuse, QStringLiteral("Commit of the shop's transaction without it"));
        return false;
    }
    const bool ok = pg->commit();
    // Every advisory lock ends with the transaction, so the record is emptied whether or not the
    // commit succeeded.
    s.verrous.clear();
    if (!ok) {
        *error = pg->reason();
        s.chemin.clear();
    }
    return ok;
}

// Rolls back level by level until the connection leaves its transaction, stopping at the first
// failed rollback.
void ServerAccess::rollbackShop()
{
    Serveur& s = serveur();
    if (PgConnection* pg = s.pg.get()) {
        while (pg->inTransaction())
            if (!pg->rollback())
                break;
    }
    // What the transaction set (the search path, the locks) went with it.
    s.verrous.clear();
    s.chemin.clear();
}

namespace {

// A table of a schema as the server's catalogue holds it, in the program's layout terms.
struct TableDuServeur {
    // The table's oid, which the key and index queries use to find it.
    quint32 oid = 0;
    TableDef def;
};

// The layout of every table of `db`'s schema, in the order they were made: fields from the
// notes of their columns, the key, and each index (its name without the table's, its
// fields, unique or not, the rows it holds). False with the reason in db.reason().
bool litStructure(const Database& db, QList<TableDuServeur>* out)
{
    // Tables in oid order; each gets its layout name by the same rule as serverTableNames, and its
    // fields through db.fields.
    PgRows t;
    if (!ServerAccess::runNative(db,
                                 Query(QStringLiteral("SELECT c.oid, c.relname, obj_description(c.oid, 'pg_class') "
                                                      "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                                      "WHERE n.nspname = ? AND c.relkind IN ('r', 'p') ORDER BY c.oid"),
                                       {db.schema()}),
                                 &t))
        return false;
    // Maps an oid to its position in *out, so later catalogue rows find their table. Rows about
    // tables not listed are ignored. The position is taken at append time, so entries already in
    // *out do no harm.
    QHash<quint32, int> parOid;
    for (const QVariantList& row : std::as_const(t.rows)) {
        TableDuServeur table;
        table.oid = row.value(0).toUInt();
        const QString nom = row.value(1).toString(), note = row.value(2).toString();
        table.def.name = note.compare(nom, Qt::CaseInsensitive) == 0 ? note : nom;
        table.def.fields = db.fields(table.def.name);
        parOid.insert(table.oid, int(out->size()));
        out->append(table);
    }
    // The columns of a key or an index, in their order, by the table's numbers.
    const QString colonnes = QStringLiteral(
        "array_to_string(ARRAY(SELECT a.attname FROM unnest(%1) WITH ORDINALITY u(num, ord) "
        "JOIN pg_attribute a ON a.attrelid = %2 AND a.attnum = u.num ORDER BY u.ord), ',')");
    // Each row of a query of the catalogue (the schema its one parameter, the table's number
    // first) given with the table it is about; false where the query or a row fails.
    const auto parTable = [&](const QString& sql, auto&& ligne) {
        // Each query takes the schema as its one parameter and puts the table's oid first in every
        // row.
        PgRows r;
        if (!ServerAccess::runNative(db, Query(sql, {db.schema()}), &r))
            return false;
        for (const QVariantList& row : std::as_const(r.rows)) {
            const auto i = parOid.constFind(row.value(0).toUInt());
            if (i != parOid.constEnd() && !ligne((*out)[*i].def, row))
                return false;
        }
        return true;
    };
    // Primary and unique constraints, in oid order. unnest WITH ORDINALITY keeps each key's column
    // order.
    const bool cles = parTable(
        QStringLiteral("SELECT k.conrelid, k.contype, %1 FROM pg_constraint k JOIN pg_namespace n ON n.oid = k.connamespace "
                       "WHERE n.nspname = ? AND k.contype IN ('p', 'u') ORDER BY k.oid")
            .arg(colonnes.arg(QStringLiteral("k.conkey"), QStringLiteral("k.conrelid"))),
        [](TableDef& def, const QVariantList& row) {
            // A constraint on rowid alone is the hidden row number, not a layout key.
            const QStringList champs = row.value(2).toString().split(u',', Qt::SkipEmptyParts);
            if (champs == QStringList{QStringLiteral("rowid")})
                return true;
            // A counter is its own key; the table's key then stands beside it as unique.
            const bool compteur = champs.size() == 1 && std::any_of(def.fields.cbegin(), def.fields.cend(), [&](const FieldDef& f) {
                                      return f.type == FieldType::Counter && f.name.compare(champs.first(), Qt::CaseInsensitive) == 0;
                                  });
            // Both kinds of constraint set primaryKey. Example: a counter primary key on id is
            // skipped and a later unique key on code gives primaryKey [code].
            if (!compteur)
                def.primaryKey = champs;
            return true;
        });
    if (!cles)
        return false;
    // Only indexes that do not back a constraint are read, since keys were taken above. indkey is
    // cast from int2vector so unnest can read it.
    return parTable(
        QStringLiteral("SELECT i.indrelid, ic.relname, i.indisunique, %1, pg_get_expr(i.indpred, i.indrelid), "
                       "i.indexprs IS NOT NULL FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid "
                       "JOIN pg_namespace n ON n.oid = ic.relnamespace "
                       "WHERE n.nspname = ? AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = ic.oid) "
                       "ORDER BY ic.oid")
            .arg(colonnes.arg(QStringLiteral("i.indkey::int2[]"), QStringLiteral("i.indrelid"))),
        [&](TableDef& def, const QVariantList& row) {
            QString nom = row.value(1).toString();
            // An index on expressions has no place in TableDef, so the whole read fails with
            // Misuse.
            if (row.value(5).toBool()) {
                db.setLastError(DataError(DataCode::Misuse, QStringLiteral("Index %1 is made of expressions").arg(nom), db.path()));
                return false;
            }
            // The layout names an index after its table.
            const QString prefixe = def.name.toLower() + u'_';
            // Example: index "clients_nom" on table Clients is kept as "nom".
            if (nom.startsWith(prefixe))
                nom = nom.mid(prefixe.size());
            // The fourth value is a partial index's predicate text; it is empty when there is
            // none, since a NULL reads as "".
            def.indexes.append({nom, row.value(3).toString().split(u',', Qt::SkipEmptyParts), row.value(2).toBool(),
                                row.value(4).toString()});
            return true;
        });
}

}  // namespace

// Replaces this schema by a copy of `source`. Because the DROP SCHEMA belongs to the copy's
// transaction, any early return rolls back through the Transaction guards and leaves the target as
// it was.
bool Database::serverCopyFrom(Database& source)
{
    if (source.m_schema == m_schema) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("A database copied over itself"), m_path);
        return false;
    }
    // A save already open on either object, or anywhere on the shared connection, is refused, so
    // the copy stays a transaction of its own.
    if (m_depth > 0 || serverInTransaction()) {
        m_error = DataError(DataCode::InASave, QStringLiteral("The database is in the middle of a save"), m_path);
        return false;
    }
    auto echec = [&](const DataError& why) {
        m_error = why;
        if (m_error.path.isEmpty())
            m_error.path = m_path;
        return false;
    };
    // The target's writer first, then the source's: no save writes into either until the
    // copy is in, so the rows copied are those of one moment.
    Transaction cible(*this);
    // Both Transaction guards run on the one shared connection, and both locks are held until the
    // copy commits.
    if (!cible.isActive())
        return false;
    Transaction depuis(source);
    if (!depuis.isActive())
        return echec(source.reason());
    const int version = source.serverVersion();
    if (version < 0)
        return echec(source.reason());
    QList<TableDuServeur> tables;
    if (!litStructure(source, &tables))
        return echec(source.reason());

    // The target laid out anew: whatever it held goes with its schema.
    m_fieldCache.clear();
    const QString vers = JetSql::quoteName(m_schema), de = JetSql::quoteName(source.m_schema);
    if (!serverRun(Query(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(vers)), nullptr, true)
        || !serverRun(Query(QStringLiteral("CREATE SCHEMA %1").arg(vers)), nullptr, true))
        return false;
    // The tables bare, their rows, then their indexes each built once from its rows.
    QList<TableDef> nus, entiers;
    // Two copies of the layout: `nus` without indexes to receive the rows, `entiers` with them for
    // the second createTables call, which builds each index once over the loaded rows.
    for (const TableDuServeur& t : std::as_const(tables)) {
        TableDef nu = t.def;
        nu.indexes.clear();
        nus << nu;
        entiers << t.def;
    }
    DataError pourquoi;
    if (!Schema::createTables(*this, nus, &pourquoi))
        return echec(pourquoi);
    for (const TableDef& t : std::as_const(nus)) {
        // The same lowercased, quoted column list plus rowid serves both sides, so rowid values
        // are copied as well. Ordering by rowid inserts the rows in the order they were written.
        QStringList cols;
        for (const FieldDef& f : t.fields)
            cols << JetSql::quoteName(f.name.toLower());
        cols << QStringLiteral("rowid");
        const QString liste = cols.join(QStringLiteral(", "));
        const QString table = JetSql::quoteName(t.name.toLower());
        if (!serverRun(Query(QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM %4.%2 ORDER BY rowid")
                                 .arg(vers, table, liste, de)),
                       nullptr, true))
            return false;
    }
    if (!Schema::createTables(*this, entiers, &pourquoi))
        return echec(pourquoi);
    // Each counter (and each table's row number) where the source's stands, so that the
    // next number is never one the source already gave.
    if (!serverRun(Query(QStringLiteral(
                             "SELECT count(setval(c.seq, coalesce(pg_sequence_last_value(s.seq::regclass), 1), "
                             "pg_sequence_last_value(s.seq::regclass) IS NOT NULL)) FROM "
                             "(SELECT c.relname, a.attname, pg_get_serial_sequence(format('%I.%I', n.nspname, c.relname), "
                             "a.attname) AS seq FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "JOIN pg_attribute a ON a.attrelid = c.oid WHERE n.nspname = ? AND c.relkind IN ('r', 'p') "
                             "AND a.attnum > 0 AND NOT a.attisdropped) s "
                             "CROSS JOIN LATERAL (SELECT pg_get_serial_sequence(format('%I.%I', ?::text, s.relname), s.attname) AS seq) c "
                             "WHERE s.seq IS NOT NULL AND c.seq IS NOT NULL"),
                         {source.m_schema, m_schema}),
                   nullptr, true))
        return false;
    // A season archive keeps its sums by triggers of its own, made once its rows are in.
    if (ArchiveSommes::estArchive(*this)) {
        QString why;
        if (!ArchiveSommes::installe(*this, &why))
            return echec(DataError(DataCode::Engine, why, m_path, why));
    }
    // The version is stamped inside the transaction. Committing the source's level hands its lock
    // to the outer level, and the target's commit then releases both.
    if (!setVersion(version) || !depuis.commit() || !cible.commit())
        return false;
    // Cleared again so that fields cached during the copy are read anew.
    m_fieldCache.clear();
    return true;
}

QString Database::serverShown()
{
    const PgConnection* pg = serveur().pg.get();
    // Before any connection exists, the connection string itself is shown.
    return pg ? pg->server() : server();
}

QString Database::where() const
{
    if (!m_onServer)
        return QDir::toNativeSeparators(m_path);
    // Example shape: the server as serverShown gives it, followed by "/userdat_magasin_mdb".
    return serverShown() + u'/' + m_schema;
}

namespace {

// A value in the text form of the server's COPY: NULL as \N, its signs escaped.
void copieValeur(QByteArray* out, const QVariant& v)
{
    // Writes a value in the text form of COPY. The row query casts every column to text, so each
    // value arrives in the server's own text form. Only backslash, tab, newline and carriage
    // return are escaped; all other bytes go out as UTF-8.
    if (v.isNull()) {
        out->append("\\N");
        return;
    }
    const QByteArray octets = v.toString().toUtf8();
    for (const char c : octets) {
        switch (c) {
        case '\\': out->append("\\\\"); break;
        case '\t': out->append("\\t"); break;
        case '\n': out->append("\\n"); break;
        case '\r': out->append("\\r"); break;
        default: out->append(c); break;
        }
    }
}

// Maps a failed file write to a reason code, with CannotWrite for any fault not listed. The path
// is the one the failure names, else the target path.
DataError raisonFichier(const FileWrite::Failure& f, const QString& localPath)
{
    const QString chemin = f.path.isEmpty() ? localPath : f.path;
    DataCode code = DataCode::CannotWrite;
    switch (f.fault) {
    case FileWrite::Fault::DiskFull: code = DataCode::DiskFull; break;
    case FileWrite::Fault::NoRight:
    case FileWrite::Fault::ReadOnly: code = DataCode::AccessDenied; break;
    case FileWrite::Fault::OutsideRoot: code = DataCode::OutsideRoot; break;
    case FileWrite::Fault::NoFolder: code = DataCode::CannotCreate; break;
    case FileWrite::Fault::DiskIo: code = DataCode::DiskIo; break;
    case FileWrite::Fault::Busy: code = DataCode::Busy; break;
    default: break;
    }
    return DataError(code, QStringLiteral("Cannot write %1: %2").arg(chemin, f.system), chemin, f.system);
}

}  // namespace

// Uses a connection of its own, in one REPEATABLE READ, READ ONLY transaction, so every catalogue
// and row query sees the same moment. Nothing is committed on it; the read ends when `pg` is
// destroyed.
bool Database::serverDump(const QString& localPath)
{
    // A connection of its own, reading one moment of the schema: the counters' saves go on
    // meanwhile, and nothing of the shared connection's save in hand is touched.
    DataError why;
    const std::unique_ptr<PgConnection> pg = PgConnection::connect(server(), &why);
    if (!pg) {
        m_error = why;
        return false;
    }
    auto echec = [&] {
        m_error = pg->reason();
        if (m_error.code != DataCode::ConnectionLost && m_error.code != DataCode::ServerUnreachable) {
            m_error.path = m_path;
            if (m_error.code == DataCode::Damaged)
                DamagedFiles::note(m_path);
        }
        return false;
    };
    // The names of the schema's own objects then come without it: the file restores them
    // under the search path it sets itself.
    if (!pg->exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"))
        || !pg->exec(QStringLiteral("SELECT set_config('search_path', ?, true)"), {JetSql::quoteName(m_schema) + QStringLiteral(", public")}))
        return echec();
    const QVariantList schema{m_schema};
    PgRows r;
    if (!pg->exec(QStringLiteral("SELECT obj_description(oid, 'pg_namespace') FROM pg_namespace WHERE nspname = ?"), schema, &r))
        return echec();
    // A missing schema is NotFound, and no file is written.
    if (r.rows.isEmpty()) {
        m_error = DataError(DataCode::NotFound, QStringLiteral("Database \"%1\" not found on %2").arg(m_displayPath, pg->server()),
                            m_path);
        return false;
    }
    // The raw comment goes into the header line. The COMMENT statement passes it through toInt, so
    // a missing or non-numeric comment is restored as '0'.
    const QString version = r.rows.first().value(0).toString();
    QByteArray out;
    // Appends the first column of each row of a catalogue query, followed by `fin`. A failed query
    // returns false, and the reason is read later from pg.
    auto lignes = [&](const QString& sql, const QString& fin = QStringLiteral(";\n")) {
        PgRows l;
        if (!pg->exec(sql, schema, &l))
            return false;
        for (const QVariantList& row : std::as_const(l.rows))
            out += (row.value(0).toString() + fin).toUtf8();
        return true;
    };
    out += QStringLiteral("-- %1, layout version %2: restore with psql -v ON_ERROR_STOP=1 -f <this file> <the shop's database>\n")
               .arg(where(), version)
               .toUtf8();
    // The whole restore is one transaction, so psql with ON_ERROR_STOP applies all of it or none.
    out += "SET client_encoding = 'UTF8';\nSET standard_conforming_strings = on;\nBEGIN;\n";
    // The shop's text rules, which the tables' texts are declared with.
    for (const QString& st : PgDialect::installStatements())
        out += (st + QStringLiteral(";\n")).toUtf8();
    out += QStringLiteral("CREATE SCHEMA %1;\nCOMMENT ON SCHEMA %1 IS '%2';\nSET search_path = %1, public;\n")
               .arg(JetSql::quoteName(m_schema), QString::number(version.toInt()))
               .toUtf8();
    // Functions (the counters' and the sums' triggers), sequences, then the tables bare.
    const QString tables = QStringLiteral(
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND c.relkind IN ('r', 'p')");
    // Functions come first because triggers and defaults call them, then sequences, because column
    // defaults name them. Identity sequences (dependency 'i') are left out, since GENERATED ... AS
    // IDENTITY makes them with the table.
    if (!lignes(QStringLiteral("SELECT pg_get_functiondef(p.oid) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                               "WHERE n.nspname = ? ORDER BY p.oid"))
        || !lignes(QStringLiteral("SELECT format('CREATE SEQUENCE %I', c.relname) FROM pg_class c "
                                  "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND c.relkind = 'S' "
                                  "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = c.oid AND d.deptype = 'i') "
                                  "ORDER BY c.oid")))
        return echec();
    PgRows t;
    // For each table, in oid order, three lists: full column definitions, the bare column names,
    // and each column cast to text for the row query. COLLATE is written only when it differs from
    // the type's default. A column without a default gets no DEFAULT clause, because ' DEFAULT '
    // || NULL is NULL and format prints a NULL %s as empty.
    if (!pg->exec(QStringLiteral("SELECT c.relname, string_agg(format('%I %s%s%s%s', a.attname, "
                                 "format_type(a.atttypid, a.atttypmod), "
                                 "CASE WHEN a.attcollation <> 0 AND a.attcollation <> ty.typcollation THEN ' COLLATE ' || "
                                 "(SELECT format('%I.%I', cn.nspname, co.collname) FROM pg_collation co "
                                 "JOIN pg_namespace cn ON cn.oid = co.collnamespace WHERE co.oid = a.attcollation) END, "
                                 "CASE a.attidentity WHEN 'a' THEN ' GENERATED ALWAYS AS IDENTITY' "
                                 "WHEN 'd' THEN ' GENERATED BY DEFAULT AS IDENTITY' "
                                 "ELSE ' DEFAULT ' || pg_get_expr(ad.adbin, ad.adrelid) END, "
                                 "CASE WHEN a.attnotnull THEN ' NOT NULL' END), ', ' ORDER BY a.attnum), "
                                 "string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum), "
                                 "string_agg(format('%I::text', a.attname), ', ' ORDER BY a.attnum) "
                                 "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                 "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                                 "JOIN pg_type ty ON ty.oid = a.atttypid "
                                 "LEFT JOIN pg_attrdef ad ON ad.adrelid = a.attrelid AND ad.adnum = a.attnum "
                                 "WHERE n.nspname = ? AND c.relkind IN ('r', 'p') GROUP BY c.oid, c.relname ORDER BY c.oid"),
                  schema, &t))
        return echec();
    // Tables are made bare; their keys, indexes and triggers are added after the rows.
    for (const QVariantList& row : std::as_const(t.rows))
        out += QStringLiteral("CREATE TABLE %1 (%2);\n").arg(JetSql::quoteName(row.value(0).toString()), row.value(1).toString()).toUtf8();
    // The rows a page at a time, in the order they were written.
    constexpr int kPage = 5000;
    // Rows are paged by rowid, so only a table with a rowid column gets its rows written; any
    // other gets an empty COPY block.
    for (const QVariantList& row : std::as_const(t.rows)) {
        const QString table = JetSql::quoteName(row.value(0).toString());
        const QStringList colonnes = row.value(2).toString().split(QStringLiteral(", "));
        const int rang = int(colonnes.indexOf(QStringLiteral("rowid")));
        out += QStringLiteral("COPY %1 (%2) FROM stdin;\n").arg(table, row.value(2).toString()).toUtf8();
        if (rang < 0) {
            out += "\\.\n";
            continue;
        }
        // Keyset paging starts below every possible rowid. Example: 12000 rows come as pages of
        // 5000, 5000 and 2000, and the short third page ends the loop. Exactly 10000 rows end on
        // an empty third page.
        QVariant apres = qlonglong(std::numeric_limits<qint64>::min());
        for (;;) {
            PgRows page;
            if (!pg->exec(QStringLiteral("SELECT %1 FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT %3")
                              .arg(row.value(3).toString(), table)
                              .arg(kPage),
                          {apres}, &page))
                return echec();
            for (const QVariantList& valeurs : std::as_const(page.rows)) {
                for (int i = 0; i < valeurs.size(); ++i) {
                    if (i)
                        out += '\t';
                    copieValeur(&out, valeurs.at(i));
                }
                out += '\n';
            }
            if (page.rows.size() < kPage)
                break;
            // The next page starts after the last rowid read, whose text form is turned back into
            // a number.
            apres = page.rows.last().value(rang).toLongLong();
        }
        out += "\\.\n";
    }
    // Ownership of the counters, keys, indexes, triggers, notes, and where each counter stands.
    if (!lignes(QStringLiteral("SELECT format('ALTER SEQUENCE %I OWNED BY %I.%I', s.relname, t.relname, a.attname) "
                               "FROM pg_depend d JOIN pg_class s ON s.oid = d.objid AND s.relkind = 'S' "
                               "JOIN pg_namespace n ON n.oid = s.relnamespace JOIN pg_class t ON t.oid = d.refobjid "
                               "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid "
                               "WHERE n.nspname = ? AND d.deptype = 'a' ORDER BY s.oid"))
        || !lignes(QStringLiteral("SELECT format('ALTER TABLE %I ADD CONSTRAINT %I %s', c.relname, k.conname, "
                                  "pg_get_constraintdef(k.oid)) FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid "
                                  "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? "
                                  "AND k.contype IN ('p', 'u', 'c', 'f', 'x') ORDER BY k.contype = 'f', k.oid"))
        || !lignes(QStringLiteral("SELECT pg_get_indexdef(i.indexrelid) FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                                  "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? "
                                  "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid) "
                                  "ORDER BY i.indexrelid"))
        || !lignes(QStringLiteral("SELECT pg_get_triggerdef(g.oid) FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid "
                                  "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ? AND NOT g.tgisinternal "
                                  "ORDER BY g.oid"))
        || !lignes(QStringLiteral("SELECT format('COMMENT ON TABLE %I IS %L', c.relname, obj_description(c.oid, 'pg_class')) ")
                   + tables + QStringLiteral(" AND obj_description(c.oid, 'pg_class') IS NOT NULL ORDER BY c.oid"))
        || !lignes(QStringLiteral("SELECT format('COMMENT ON COLUMN %I.%I IS %L', c.relname, a.attname, "
                                  "col_description(c.oid, a.attnum)) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                  "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                                  "WHERE n.nspname = ? AND c.relkind IN ('r', 'p') AND col_description(c.oid, a.attnum) IS NOT NULL "
                                  "ORDER BY c.oid, a.attnum"))
        || !lignes(QStringLiteral("SELECT format('SELECT setval(%L, %s, %s)', format('%I', c.relname), "
                                  "coalesce(pg_sequence_last_value(c.oid), 1), "
                                  "CASE WHEN pg_sequence_last_value(c.oid) IS NULL THEN 'false' ELSE 'true' END) "
                                  "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                  "WHERE n.nspname = ? AND c.relkind = 'S' ORDER BY c.oid")))
        return echec();
    // The whole dump is held in memory and written by a single FileWrite::write call.
    out += "COMMIT;\n";
    FileWrite::Failure f;
    if (!FileWrite::write(localPath, out, &f)) {
        // The failure's own path and system message go into the reason.
        m_error = raisonFichier(f, localPath);
        return false;
    }
    return true;
}
