/*
 * Talks to the database server through libpq. connect reads the connection string, the owner-only
 * password file and the need for TLS, then opens a PGconn. exec turns a Query into the server's
 * numbered-parameter text with serverText; run then sends it, converting each value with
 * versServeur and each result cell with depuisServeur into PgRows. A failure is kept in m_error as
 * a DataError whose code comes from the SQLSTATE, or from the connection's state. A lost
 * connection sets m_lost, and ensureConnected reconnects before the next statement only when no
 * transaction is open. transaction, commit and rollback track nesting in m_depth, with BEGIN and
 * COMMIT at the outer level and numbered savepoints inside.
 */
#include "data/PgConnection.h"

#include "platform/WinPath.h"

#include <QFile>
#include <QHash>

#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Type numbers of the server's built-in types (the catalogue's pg_type.oid).
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kOid = 26;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kNumeric = 1700;

// A null pointer becomes a null QString. Trimming removes the trailing newline that libpq puts on
// its messages.
QString fromPg(const char* s) { return s ? QString::fromUtf8(s).trimmed() : QString(); }

// The keys of a connection string, as libpq reads it (key=value pairs or a URI); false
// with libpq's words in *why when it cannot be read.
bool litConnexion(const QString& connection, QHash<QString, QString>* champs, QString* why)
{
    // PQconninfoParse reports a parse error through erreur and leaves it null when memory ran out,
    // hence the fallback text.
    char* erreur = nullptr;
    PQconninfoOption* options = PQconninfoParse(connection.toUtf8().constData(), &erreur);
    if (!options) {
        *why = erreur ? fromPg(erreur) : QStringLiteral("out of memory");
        PQfreemem(erreur);
        return false;
    }
    // Only keys given a non-empty value are kept; the option array ends at a null keyword.
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && *o->val)
            champs->insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    PQconninfoFree(options);
    return true;
}

// A host on this machine: none (the default socket), a socket folder, or the loopback.
bool hoteLocal(const QString& host)
{
    // A host beginning with '/' or '@' names a socket rather than a network address.
    return host.isEmpty() || host.startsWith(u'/') || host.startsWith(u'@') ||
           host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("127.0.0.1") ||
           host == QLatin1String("::1");
}

// The server as the clerk is told of it.
QString nomServeur(const QHash<QString, QString>& champs)
{
    // host wins over hostaddr, and localhost is used when neither is given. For example, host=db1
    // port=5433 dbname=shop gives "db1:5433/shop".
    QString hote = champs.value(QStringLiteral("host"), champs.value(QStringLiteral("hostaddr")));
    if (hote.isEmpty())
        hote = QStringLiteral("localhost");
    QString nom = hote;
    if (const QString port = champs.value(QStringLiteral("port")); !port.isEmpty())
        nom += u':' + port;
    // dbname falls back to user, as libpq's own default database name does.
    const QString base = champs.value(QStringLiteral("dbname"), champs.value(QStringLiteral("user")));
    if (!base.isEmpty())
        nom += u'/' + base;
    return nom;
}

// The reason of a failure the server states by its SQLSTATE.
DataCode codeEtat(const QByteArray& etat)
{
    // A state missing from this list falls to Engine. A class prefix such as "22" or "08" covers
    // every code of that class.
    if (etat == "23505")
        return DataCode::Duplicate;
    if (etat.startsWith("22") || etat == "23502" || etat == "23514" || etat == "23503")
        return DataCode::BadValue;
    if (etat == "40001" || etat == "40P01" || etat == "55P03" || etat == "57014")
        return DataCode::Busy;
    if (etat == "53100")
        return DataCode::DiskFull;
    if (etat == "58030")
        return DataCode::DiskIo;
    if (etat == "XX001" || etat == "XX002")
        return DataCode::Damaged;
    if (etat == "42501" || etat == "28000" || etat == "28P01")
        return DataCode::AccessDenied;
    if (etat.startsWith("08") || etat == "57P01" || etat == "57P02" || etat == "57P03")
        return DataCode::ConnectionLost;
    return DataCode::Engine;
}

// A value as the server receives it: its text (or bytes), its type, and whether it is
// sent as bytes. Numbers carry their type; a text is left for the server to read as the
// column or the operator it meets wants it, as the files' engine does.
struct Valeur {
    // nul makes the parameter a null pointer. type 0 leaves the server to infer the type, and
    // format 1 (binary) is used only for bytes.
    QByteArray octets;
    bool nul = false;
    Oid type = 0;
    int format = 0;
};

Valeur versServeur(const QVariant& brute)
{
    const QVariant v = Query::storageValue(brute);
    Valeur r;
    switch (Query::storageKind(v)) {
    case Query::StorageKind::Null:
        r.nul = true;
        break;
    case Query::StorageKind::Integer:
        r.octets = QByteArray::number(v.toLongLong());
        r.type = kInt8;
        break;
    case Query::StorageKind::Real: {
        const double d = v.toDouble();
        // Non-finite doubles are spelled the way the server's float8 reads them. Finite ones get
        // max_digits10 digits, so the value reads back exactly.
        r.octets = std::isnan(d) ? QByteArray("NaN")
                   : std::isinf(d) ? QByteArray(d > 0 ? "Infinity" : "-Infinity")
                                   : QByteArray::number(d, 'g', std::numeric_limits<double>::max_digits10);
        r.type = kFloat8;
        break;
    }
    case Query::StorageKind::Bytes:
        r.octets = v.toByteArray();
        r.type = kBytea;
        r.format = 1;
        break;
    case Query::StorageKind::Text:
        // type stays 0, so the server infers the type from where the text is used.
        r.octets = v.toString().toUtf8();
        break;
    }
    return r;
}

QVariant depuisServeur(const PGresult* res, int row, int col)
{
    if (PQgetisnull(res, row, col))
        return {};
    const char* t = PQgetvalue(res, row, col);
    const int n = PQgetlength(res, row, col);
    switch (PQftype(res, col)) {
    case kBool:
        // The text form of a boolean is "t" or "f"; true is given as -1 and false as 0.
        return t[0] == 't' ? -1 : 0;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: {
        const qlonglong v = QByteArray(t, n).toLongLong();
        // A value within int range comes back as int and a larger one as qlonglong, as
        // Lecteur::valeur promises.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return int(v);
        return v;
    }
    case kFloat4:
    case kFloat8:
    case kNumeric: {
        const QByteArray b(t, n);
        if (b == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (b == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (b == "-Infinity")
            return -std::numeric_limits<double>::infinity();
        // A numeric becomes a double, so any digits beyond a double's precision are lost.
        return b.toDouble();
    }
    case kBytea: {
        size_t taille = 0;
        // Results come back in text format, so a bytea arrives escaped. It is unescaped into a
        // buffer from libpq that has to be freed after copying.
        unsigned char* octets = PQunescapeBytea(reinterpret_cast<const unsigned char*>(t), &taille);
        const QByteArray b(reinterpret_cast<const char*>(octets), qsizetype(taille));
        PQfreemem(octets);
        return b;
    }
    default:
        // Every other type, dates included, is handed over as its text.
        return QString::fromUtf8(t, n);
    }
}

}  // namespace

QString PgConnection::serverPasswordFile() { return WinPath::root() + QStringLiteral("/serveur.motdepasse"); }

std::unique_ptr<PgConnection> PgConnection::connect(const QString& connection, DataError* error, const QString& passwordFile)
{
    auto fail = [&](const DataError& why) -> std::unique_ptr<PgConnection> {
        if (error)
            *error = why;
        return nullptr;
    };
    QHash<QString, QString> champs;
    QString why;
    if (!litConnexion(connection, &champs, &why))
        return fail(DataError(DataCode::ServerUnreachable, QStringLiteral("Cannot read the connection string: ") + why,
                              QString(), why));
    const QString serveur = nomServeur(champs);
    const QString fichier = passwordFile.isEmpty() ? serverPasswordFile() : passwordFile;
    // A password in the connection string is refused; it can only come from the owner-only file.
    if (champs.contains(QStringLiteral("password")))
        return fail(DataError(DataCode::PasswordInConnection,
                              QStringLiteral("The connection string of %1 holds a password").arg(serveur), serveur,
                              fichier));
    // Elsewhere than on this machine, the password and the shop's data cross the network
    // encrypted.
    QStringList hotes = champs.value(QStringLiteral("host")).split(u',');
    // host and hostaddr may each list several hosts separated by commas, and all of them must be
    // local for TLS to be skipped. An absent key splits into one empty entry, which counts as
    // local.
    hotes += champs.value(QStringLiteral("hostaddr")).split(u',');
    const bool local = std::all_of(hotes.cbegin(), hotes.cend(), [](const QString& h) { return hoteLocal(h.trimmed()); });
    const QString modeTls = champs.value(QStringLiteral("sslmode"));
    QString tls;
    // For a server elsewhere, a missing sslmode becomes require, and any mode not listed below is
    // refused rather than replaced.
    if (!local) {
        if (modeTls.isEmpty())
            tls = QStringLiteral("require");
        else if (modeTls != QLatin1String("require") && modeTls != QLatin1String("verify-ca") &&
                 modeTls != QLatin1String("verify-full"))
            return fail(DataError(DataCode::ServerNeedsTls,
                                  QStringLiteral("%1 is not on this machine and sslmode is %2").arg(serveur, modeTls),
                                  serveur, modeTls));
    }
    QByteArray motDePasse;
    QFile f(fichier);
    if (f.exists()) {
        // Read only when its owner alone may read it: a password others can read is no secret.
        struct stat st {};
        const QByteArray local8 = QFile::encodeName(fichier);
        // lstat is used instead of stat, so a symbolic link fails S_ISREG and is refused. The mask
        // 077 covers the group and others permission bits.
        if (::lstat(local8.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            (st.st_mode & 077) != 0)
            return fail(DataError(DataCode::PasswordFileUnsafe,
                                  QStringLiteral("%1 is not a file its owner alone may read").arg(fichier), fichier));
        if (!f.open(QIODevice::ReadOnly))
            return fail(DataError(DataCode::AccessDenied, QStringLiteral("Cannot read %1").arg(fichier), fichier));
        // Only the first line is read. Trailing CR and LF are stripped, so a line ending in CRLF
        // still gives the bare password.
        motDePasse = f.readLine();
        while (motDePasse.endsWith('\n') || motDePasse.endsWith('\r'))
            motDePasse.chop(1);
    }

    const QByteArray chaine = connection.toUtf8();
    // With expand_dbname set to 1, the whole connection string goes in as dbname and libpq expands
    // it. Keywords later in the arrays override what it held, which is how client_encoding,
    // sslmode and the password are added.
    std::vector<const char*> cles{"dbname", "client_encoding", "fallback_application_name", "connect_timeout"};
    std::vector<const char*> valeurs{chaine.constData(), "UTF8", "velmora", "10"};
    // Kept alive until the connect, since valeurs holds a pointer into it.
    const QByteArray tlsOctets = tls.toUtf8();
    if (!tls.isEmpty()) {
        cles.push_back("sslmode");
        valeurs.push_back(tlsOctets.constData());
    }
    if (!motDePasse.isEmpty()) {
        cles.push_back("password");
        valeurs.push_back(motDePasse.constData());
    }
    cles.push_back(nullptr);
    valeurs.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(cles.data(), valeurs.data(), 1);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const QString mots = conn ? fromPg(PQerrorMessage(conn)) : QStringLiteral("out of memory");
        PQfinish(conn);
        // An authentication refusal can be told apart only by the words of libpq's message.
        const bool refuse = mots.contains(QLatin1String("password authentication failed")) ||
                            mots.contains(QLatin1String("no password supplied"));
        return fail(DataError(refuse ? DataCode::AccessDenied : DataCode::ServerUnreachable,
                              QStringLiteral("Cannot connect to %1: %2").arg(serveur, mots), serveur, mots));
    }
    std::unique_ptr<PgConnection> c(new PgConnection);
    c->m_conn = conn;
    c->m_server = serveur;
    // The cancel handle lets cancel() stop a running statement.
    c->m_cancel = PQgetCancel(conn);
    // The server's notices (a savepoint released twice, a table already gone) are not the
    // clerk's business, nor the console's.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    if (error)
        *error = {};
    return c;
}

PgConnection::~PgConnection()
{
    if (m_cancel)
        PQfreeCancel(m_cancel);
    PQfinish(m_conn);
}

void PgConnection::cancel()
{
    // PQcancel writes any error text into this buffer; that text is not reported.
    char why[256];
    if (m_cancel)
        PQcancel(m_cancel, why, int(sizeof why));
}

bool PgConnection::isConnected() const { return m_conn && !m_lost && PQstatus(m_conn) == CONNECTION_OK; }

DataError PgConnection::lost(const QString& engineText)
{
    m_lost = true;
    return DataError(DataCode::ConnectionLost,
                     QStringLiteral("The connection to %1 was lost: %2").arg(m_server, engineText), m_server, engineText);
}

bool PgConnection::ensureConnected()
{
    // PQstatus alone does not show a loss that run detected, hence the check of m_lost.
    if (!m_lost && PQstatus(m_conn) == CONNECTION_OK)
        return true;
    // Within a save that the loss ended, every statement fails until the caller has let go
    // of it: nothing of it may be written on a new connection as if it had been kept.
    if (m_depth > 0) {
        m_error = lost(QStringLiteral("the save in hand was ended by the loss"));
        return false;
    }
    // PQreset closes and reopens the connection with the same parameters. The cancel handle is
    // then renewed for the new connection.
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        m_error = lost(fromPg(PQerrorMessage(m_conn)));
        return false;
    }
    m_lost = false;
    if (m_cancel)
        PQfreeCancel(m_cancel);
    m_cancel = PQgetCancel(m_conn);
    return true;
}

bool PgConnection::serverText(const Query& query, QString* text, QVariantList* values, DataError* error)
{
    const QString sql = query.sql();
    const QVariantList& positional = query.params();
    const auto& named = query.namedParams();
    auto fail = [&](const QString& why) {
        if (error)
            *error = DataError(DataCode::Misuse, why);
        return false;
    };
    QString out;
    // Rewrites ? and :name placeholders as $1, $2 and so on, copying quoted text and comments
    // untouched. For example, "a = ? AND b = :n AND c = :n" gives "a = $1 AND b = $2 AND c = $2"
    // with two values.
    out.reserve(sql.size() + 16);
    values->clear();
    QHash<QString, int> numeros;  // a name's number
    qsizetype suivant = 0;
    auto estNom = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        const QChar n = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == u'\'' || c == u'"') {
            // A text or a quoted name, to its closing quote (a doubled one stays inside).
            qsizetype j = i + 1;
            // A doubled quote is stepped over as a pair; an unclosed quote runs to the end of the
            // text.
            while (j < sql.size() && !(sql[j] == c && !(j + 1 < sql.size() && sql[j + 1] == c)))
                j += sql[j] == c ? 2 : 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && n == u'-') {
            const qsizetype j = sql.indexOf(u'\n', i);
            const qsizetype fin = j < 0 ? sql.size() : j;
            out += QStringView(sql).mid(i, fin - i);
            i = fin - 1;
        } else if (c == u'/' && n == u'*') {
            const qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype fin = j < 0 ? sql.size() : j + 2;
            out += QStringView(sql).mid(i, fin - i);
            i = fin - 1;
        } else if (c == u'?') {
            if (suivant >= positional.size())
                return fail(QStringLiteral("The query has more parameters than values"));
            values->append(positional.at(suivant++));
            out += u'$' + QString::number(values->size());
        } else if (c == u':' && n == u':') {
            out += QLatin1String("::");  // a cast
            ++i;
        } else if (c == u':' && (n.isLetter() || n == u'_') && !(i > 0 && estNom(sql[i - 1]))) {
            qsizetype j = i + 1;
            while (j < sql.size() && estNom(sql[j]))
                ++j;
            const QString nom = sql.mid(i + 1, j - i - 1);
            // A name already seen reuses its number, so its value is sent only once.
            int numero = numeros.value(nom);
            if (numero == 0) {
                const auto it = named.constFind(nom);
                if (it == named.constEnd())
                    return fail(QStringLiteral("No value for parameter :%1").arg(nom));
                values->append(*it);
                numero = int(values->size());
                numeros.insert(nom, numero);
            }
            out += u'$' + QString::number(numero);
            i = j - 1;
        } else {
            out += c;
        }
    }
    // Every positional value must have been used by a ? in the text.
    if (suivant != positional.size())
        return fail(QStringLiteral("The query has fewer parameters than values"));
    *text = out;
    return true;
}

bool PgConnection::run(const QString& sql, const QVariantList& values, PgRows* rows, bool several)
{
    if (!ensureConnected())
        return false;
    std::vector<Valeur> v;
    v.reserve(size_t(values.size()));
    for (const QVariant& x : values)
        v.push_back(versServeur(x));
    std::vector<const char*> textes;
    std::vector<int> tailles, formats;
    std::vector<Oid> types;
    for (const Valeur& x : v) {
        // A null is passed as a null pointer, and its length is then ignored.
        textes.push_back(x.nul ? nullptr : x.octets.constData());
        tailles.push_back(int(x.octets.size()));
        formats.push_back(x.format);
        types.push_back(x.type);
    }
    const QByteArray texte = sql.toUtf8();
    // The program's own fixed texts of several statements (a savepoint rolled back, then
    // released) go as one; every statement with values goes alone, its values bound.
    PGresult* res = several ? PQexec(m_conn, texte.constData())
                            : PQexecParams(m_conn, texte.constData(), int(v.size()), types.data(), textes.data(),
                                           tailles.data(), formats.data(), 0);
    const ExecStatusType etat = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (etat != PGRES_COMMAND_OK && etat != PGRES_TUPLES_OK) {
        const QString mots = fromPg(res ? PQresultErrorMessage(res) : PQerrorMessage(m_conn));
        const QByteArray sqlstate = res ? QByteArray(PQresultErrorField(res, PG_DIAG_SQLSTATE)) : QByteArray();
        const QString table = res ? QString::fromUtf8(PQresultErrorField(res, PG_DIAG_TABLE_NAME)) : QString();
        PQclear(res);
        // The connection's state is checked first, so a lost connection outranks any SQLSTATE.
        const DataCode code = PQstatus(m_conn) != CONNECTION_OK ? DataCode::ConnectionLost : codeEtat(sqlstate);
        if (code == DataCode::ConnectionLost) {
            m_error = lost(mots.isEmpty() ? fromPg(PQerrorMessage(m_conn)) : mots);
            return false;
        }
        m_error = DataError(code, mots, m_server, mots);
        if (code == DataCode::Duplicate)
            m_error.detail = table;
        return false;
    }
    if (rows) {
        rows->columns.clear();
        rows->columnTables.clear();
        rows->columnNumbers.clear();
        rows->rows.clear();
        const int ncol = PQnfields(res);
        for (int c = 0; c < ncol; ++c) {
            rows->columns << QString::fromUtf8(PQfname(res, c));
            rows->columnTables << quint32(PQftable(res, c));
            rows->columnNumbers << PQftablecol(res, c);
        }
        const int nrow = PQntuples(res);
        rows->rows.reserve(nrow);
        for (int r = 0; r < nrow; ++r) {
            QVariantList ligne;
            ligne.reserve(ncol);
            for (int c = 0; c < ncol; ++c)
                ligne << depuisServeur(res, r, c);
            rows->rows << ligne;
        }
        // PQcmdTuples gives the count as text, empty for commands that have none, which reads as
        // 0.
        rows->written = QByteArray(PQcmdTuples(res)).toLongLong();
    }
    // The command tag is kept because commit reads it to detect a COMMIT that ended in a rollback.
    m_status = QByteArray(PQcmdStatus(res));
    PQclear(res);
    return true;
}

bool PgConnection::plain(const QString& sql) { return run(sql, {}, nullptr, true); }

bool PgConnection::execScript(const QString& sql) { return plain(sql); }

bool PgConnection::exec(const Query& query, PgRows* rows)
{
    QString texte;
    QVariantList valeurs;
    if (!serverText(query, &texte, &valeurs, &m_error)) {
        m_error.path = m_server;
        return false;
    }
    return run(texte, valeurs, rows);
}

bool PgConnection::exec(const QString& sql, const QVariantList& params, PgRows* rows)
{
    return exec(Query(sql, params), rows);
}

bool PgConnection::tryExec(const Query& query, PgRows* rows)
{
    // Outside a transaction a failed statement spoils nothing else, so no savepoint is made.
    if (m_depth == 0)
        return exec(query, rows);
    if (!plain(QStringLiteral("SAVEPOINT velmora_essai")))
        return false;
    if (exec(query, rows))
        return plain(QStringLiteral("RELEASE SAVEPOINT velmora_essai"));
    // m_error is saved because the rollback statement below would overwrite it.
    const DataError why = m_error;
    // After a loss there is no savepoint left to roll back to.
    if (why.code != DataCode::ConnectionLost)
        plain(QStringLiteral("ROLLBACK TO SAVEPOINT velmora_essai; RELEASE SAVEPOINT velmora_essai"));
    m_error = why;
    return false;
}

bool PgConnection::transaction()
{
    // Depth 0 opens the real transaction. Deeper levels make a savepoint numbered by the depth
    // before the increment, so the second level makes savepoint 1 and the third makes 2.
    const bool ok = m_depth == 0 ? plain(QStringLiteral("BEGIN"))
                                 : plain(QStringLiteral("SAVEPOINT velmora_%1").arg(m_depth));
    if (ok)
        ++m_depth;
    return ok;
}

bool PgConnection::commit()
{
    if (m_depth == 0) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("Commit without a transaction"), m_server);
        return false;
    }
    // At depth 2, the savepoint made when the depth was 1 is released.
    const bool ok = m_depth == 1 ? plain(QStringLiteral("COMMIT"))
                                 : plain(QStringLiteral("RELEASE SAVEPOINT velmora_%1").arg(m_depth - 1));
    if (!ok)
        return false;
    --m_depth;
    // A transaction a failed statement spoiled ends at COMMIT rolled back, and the server
    // says so only by the command's name: that save was not stored.
    if (m_depth == 0 && m_status == "ROLLBACK") {
        m_error = DataError(DataCode::Misuse, QStringLiteral("The save was rolled back after a failed statement"), m_server);
        return false;
    }
    return true;
}

bool PgConnection::rollback()
{
    if (m_depth == 0) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("Rollback without a transaction"), m_server);
        return false;
    }
    // The depth drops before the statement runs, so it drops even when the rollback fails.
    --m_depth;
    // After a loss the server has rolled the whole save back already.
    if (m_lost)
        return true;
    if (m_depth == 0)
        return plain(QStringLiteral("ROLLBACK"));
    // Rolling back to the savepoint and then releasing it leaves the enclosing transaction usable.
    return plain(QStringLiteral("ROLLBACK TO SAVEPOINT velmora_%1; RELEASE SAVEPOINT velmora_%1").arg(m_depth));
}
