// The server's road of Database: each file of the settings is a schema of the shop's
// database on the server, and every Database shares the one connection (see Database.h).
#include "data/Database.h"
#include "data/ServerAccess.h"

#include "data/PgConnection.h"
#include "data/PgDialect.h"
#include "data/Query.h"
#include "platform/WinPath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <memory>

namespace {

struct Origine {
    QString table;                  // as its layout spells it
    QHash<int, QString> colonnes;   // by number, as the layout spells them
};

struct Serveur {
    QString connexion;
    std::unique_ptr<PgConnection> pg;
    // The schema the connection's search_path names now; empty when not known (at
    // connection, and after a rollback, which undoes a SET made inside what it ends).
    QString chemin;
    // The schemas whose writer's lock the transaction in hand holds, by the depth that
    // took it (a savepoint rolled back lets its locks go).
    QHash<QString, int> verrous;
    int jet = -1;  // whether the collation `jet` stands: -1 not yet asked
    QHash<QString, QString> traductions;  // the program's text, as the server reads it
    QHash<quint32, Origine> origines;
};

Serveur& serveur()
{
    static Serveur* s = new Serveur;
    return *s;
}

QString ident(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

QString traduit(const QString& sql)
{
    auto& cache = serveur().traductions;
    const auto it = cache.constFind(sql);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 4000)
        cache.clear();
    const QString t = PgDialect::serverSql(sql);
    cache.insert(sql, t);
    return t;
}

// A field as the layout's note on a column gives it: "Name|Type|size|required".
bool champDeNote(const QString& note, FieldDef* f)
{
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
    const auto t = types.constFind(p[1]);
    if (t == types.constEnd())
        return false;
    f->name = p[0];
    f->type = *t;
    f->size = p[2].toInt();
    f->required = p[3] == QLatin1String("1");
    return true;
}

// A column the layout never described (added by hand): by the server's type.
FieldType typeDuServeur(const QString& type)
{
    if (type == QLatin1String("bigint") || type == QLatin1String("integer") || type == QLatin1String("smallint"))
        return FieldType::Long;
    if (type == QLatin1String("double precision") || type == QLatin1String("real") || type.startsWith(QLatin1String("numeric")))
        return FieldType::Double;
    return FieldType::Memo;
}

// A column's default as the catalogue writes it ("0", "'-1'::integer", "'x'::text").
QVariant defautDuServeur(QString expr, FieldType type)
{
    expr = expr.trimmed();
    if (expr.isEmpty() || expr.startsWith(QLatin1String("nextval(")))
        return {};
    while (expr.startsWith(u'(') && expr.endsWith(u')'))
        expr = expr.mid(1, expr.size() - 2).trimmed();
    static const QRegularExpression cast(QStringLiteral("^(.*?)::[a-z ]+(\\(\\d+\\))?$"));
    if (const auto m = cast.match(expr); m.hasMatch())
        expr = m.captured(1).trimmed();
    while (expr.startsWith(u'(') && expr.endsWith(u')'))
        expr = expr.mid(1, expr.size() - 2).trimmed();
    const bool quoted = expr.size() >= 2 && expr.startsWith(u'\'') && expr.endsWith(u'\'');
    if (type == FieldType::Text || type == FieldType::Memo) {
        if (!quoted)
            return expr;
        return expr.mid(1, expr.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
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

void Database::setServer(const QString& connection)
{
    closeAll();
    Serveur& s = serveur();
    s.connexion = connection;
}

QString Database::server() { return serveur().connexion; }

DataError Database::reachServer()
{
    Database probe(Private{}, QString(), QString());
    return probe.serverConnection() ? DataError() : probe.reason();
}

bool Database::stored(const QString& localPath)
{
    if (server().isEmpty())
        return QFileInfo::exists(localPath);
    return fileVersion(localPath) >= 0;
}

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
    while (nom.endsWith(u'_'))
        nom.chop(1);
    // The server's own names (pg_..., public) are never a file's.
    if (nom.isEmpty() || nom.front().isDigit() || nom.startsWith(QLatin1String("pg_")) || nom == QLatin1String("public")
        || nom == QLatin1String("information_schema"))
        nom.prepend(QStringLiteral("f_"));
    // The server keeps 63 bytes of a name: a longer path keeps its end and a mark of the whole.
    if (nom.size() > 63) {
        const QByteArray h = QCryptographicHash::hash(chemin.toLower().toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
        nom = QStringLiteral("f_") + QString::fromLatin1(h) + u'_' + nom.right(50);
    }
    return nom;
}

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

std::shared_ptr<Database> ServerAccess::createWhole(const QString& localPath, const QString& displayPath,
                                                    const std::function<bool(Database&, DataError*)>& layout,
                                                    DataError* error)
{
    auto fail = [&](const DataError& why) -> std::shared_ptr<Database> {
        if (error)
            *error = why;
        return nullptr;
    };
    if (Database::server().isEmpty())
        return fail(DataError(DataCode::Misuse, QStringLiteral("A schema made whole on the files' road"), localPath));
    if (localPath.isEmpty())
        return fail(DataError(DataCode::OutsideRoot,
                              QStringLiteral("The database path \"%1\" lies outside the data folder").arg(displayPath),
                              displayPath));
    // The transaction is the new schema's own, so that its writer's lock is taken first: two
    // workstations making the same database one after the other, the second finds it made.
    Database tenue(Database::Private{}, QDir::cleanPath(QFileInfo(localPath).absoluteFilePath()), displayPath);
    tenue.m_onServer = true;
    tenue.m_schema = Database::serverSchema(localPath);
    if (!tenue.serverTransaction())
        return fail(tenue.reason());
    auto abandon = [&](const DataError& why) {
        tenue.serverRollback();
        Database::closeLocal(localPath);  // the object of a schema the rollback undid
        return fail(why);
    };
    PgRows r;
    if (!tenue.serverRun(Query(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {tenue.m_schema}), &r, true))
        return abandon(tenue.reason());
    if (!r.rows.isEmpty())
        return abandon(DataError(DataCode::Duplicate, QStringLiteral("\"%1\" exists already").arg(displayPath), localPath,
                                 tenue.m_schema));
    DataError why;
    const std::shared_ptr<Database> db = Database::openImpl(localPath, displayPath, true, &why);
    if (!db)
        return abandon(why);
    if (!layout(*db, &why))
        return abandon(why);
    if (!tenue.serverCommit()) {
        why = tenue.reason();
        if (tenue.m_depth > 0)
            tenue.serverRollback();
        Database::closeLocal(localPath);
        return fail(why);
    }
    if (error)
        *error = {};
    return db;
}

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
        if (m_error.code == DataCode::ConnectionLost) {
            s.chemin.clear();
        } else if (m_error.code != DataCode::ServerUnreachable) {
            m_error.path = m_path;
        }
        return false;
    };
    if (s.chemin != m_schema) {
        // Session settings, so that the next statement of another schema sets them again:
        // the file's tables first, then the shop's text rules; a writer's lock waited for as
        // long as a file's.
        if (!pg->exec(Query(QStringLiteral("SELECT set_config('search_path', ?, false), "
                                           "set_config('lock_timeout', '5s', false)"),
                            {ident(m_schema) + QStringLiteral(", public")})))
            return echec();
        s.chemin = m_schema;
    }
    Query q(native ? query.sql() : traduit(query.sql()), query.params());
    for (auto it = query.namedParams().cbegin(); it != query.namedParams().cend(); ++it)
        q.bind(it.key(), it.value());
    if (!pg->exec(q, rows))
        return echec();
    return true;
}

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
        serveur().jet = -1;
        if (!serverRun(Query(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + ident(m_schema)), nullptr, true))
            return fail(DataError(DataCode::CannotCreate,
                                  QStringLiteral("Cannot make \"%1\": %2").arg(m_displayPath, m_error.text), m_path,
                                  m_error.text));
        made = true;
    }
    const int v = serverVersion();
    if (v < 0)
        return fail(m_error);
    if (const DataError refus = layoutRefusal(v, made); !refus.isNull())
        return fail(refus);
    if (v > 0 && v < Schema::kVersion) {
        QString why;
        Schema::upgrade(*this, &why);
    }
    return true;
}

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
    for (const QVariantList& row : std::as_const(r.rows)) {
        FieldDef f;
        if (!champDeNote(row.value(1).toString(), &f)) {
            f.name = row.value(0).toString();
            f.type = typeDuServeur(row.value(2).toString());
            f.required = row.value(3).toString() == QLatin1String("t");
        }
        f.defaultValue = defautDuServeur(row.value(4).toString(), f.type);
        result << f;
    }
    return result;
}

bool Database::serverTransaction()
{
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
    if (!s.verrous.contains(m_schema)) {
        if (!serverRun(Query(QStringLiteral("SELECT pg_advisory_xact_lock(5817, hashtext(?))"), {m_schema}), nullptr, true)) {
            const DataError why = m_error;
            serverRollback();
            m_error = why;
            return false;
        }
        s.verrous.insert(m_schema, pg->depth());
    }
    return true;
}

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
        lacheVerrous(pg->depth(), ok);
    }
    if (!ok) {
        m_error = pg->reason();
        s.chemin.clear();
    }
    return ok;
}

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

bool ServerAccess::runScript(const Database& db, const QString& sql)
{
    // The search path of the database first, by a statement of its own.
    if (!db.serverRun(Query(QStringLiteral("SELECT 1")), nullptr, true))
        return false;
    PgConnection* pg = db.serverConnection();
    if (!pg->execScript(sql)) {
        db.m_error = pg->reason();
        if (db.m_error.code != DataCode::ConnectionLost && db.m_error.code != DataCode::ServerUnreachable)
            db.m_error.path = db.m_path;
        return false;
    }
    return true;
}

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
        pg->execScript(QStringLiteral("ROLLBACK TO SAVEPOINT velmora_essai; RELEASE SAVEPOINT velmora_essai"));
        serveur().chemin.clear();
    }
    db.m_error = why;
    return false;
}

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

void Database::serverDrop()
{
    Serveur& s = serveur();
    s.pg.reset();
    s.chemin.clear();
    s.verrous.clear();
    s.jet = -1;
    s.origines.clear();
}
