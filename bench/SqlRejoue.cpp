/*
 * When VELMORA_SQL_NOTE is set, records the SQL that every SQLite connection runs while noting is
 * on, and replays the recorded reads in BM_SqlRejoue. An auto-extension registered at static
 * initialisation puts a trace callback on each new connection. The callback appends each
 * statement's expanded text and its connection to shared state guarded by one mutex. commenceNote
 * clears that state and turns noting on; finitNote turns it off and writes one JSON object of
 * connections and statements. BM_SqlRejoue reads that object back from VELMORA_SQL_REJOUE, reopens
 * each connection read-only and times stepping every read-only statement.
 */
#include "SqlRejoue.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <atomic>
#include <benchmark/benchmark.h>
#include <mutex>
#include <sqlite3.h>

#include "data/JetSql.h"
#include "data/SqliteAccess.h"

namespace {

// Read by the trace callback on every statement without taking the mutex, hence atomic; the other
// globals here are touched only under g_garde.
std::atomic<bool> g_note{false};
std::mutex g_garde;
QJsonArray g_notes;
// Connections that ran at least one noted statement; the JSON keys them by their pointer value
// written in decimal.
QSet<sqlite3*> g_connexions;
// Lets the replay open these connections inside its timed part, and the others before it.
QSet<sqlite3*> g_ouvertesPendant;  // opened while noting: their opening counts in the replay

int noteStatement(unsigned type, void*, void* p, void* x)
{
    // The trace stays installed on every connection, so outside a noted run each statement costs
    // only this check.
    if (type != SQLITE_TRACE_STMT || !g_note.load())
        return 0;
    auto* st = static_cast<sqlite3_stmt*>(p);
    const char* brut = static_cast<const char*>(x);
    // The lines of a trigger or a table-valued pragma come as comments: the statement that
    // ran them is noted.
    if (!brut || (brut[0] == '-' && brut[1] == '-'))
        return 0;
    // The expanded text has its bound values written in, so the replay needs no bindings; when it
    // comes back null the raw text is kept instead.
    char* texte = sqlite3_expanded_sql(st);
    sqlite3* db = sqlite3_db_handle(st);
    const std::lock_guard<std::mutex> l(g_garde);
    g_connexions.insert(db);
    g_notes.append(QJsonObject{{QStringLiteral("db"), QString::number(quintptr(db))},
                               {QStringLiteral("sql"), QString::fromUtf8(texte ? texte : brut)}});
    sqlite3_free(texte);
    return 0;
}

// Auto-extension entry point, run for each connection SQLite opens; returning SQLITE_OK lets the
// open go on.
int connexionOuverte(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    if (g_note.load()) {
        const std::lock_guard<std::mutex> l(g_garde);
        g_ouvertesPendant.insert(db);
    }
    // Installed whether or not noting is on, so a connection opened before commenceNote is still
    // traced once noting starts.
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, noteStatement, nullptr);
    return SQLITE_OK;
}

// Every connection the process opens is watched from its opening, before any benchmark runs.
const bool g_installe = [] {
    // Without the variable nothing is registered and connections carry no trace at all; the cast
    // fits the generic function type sqlite3_auto_extension takes.
    if (qEnvironmentVariableIsSet("VELMORA_SQL_NOTE"))
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(connexionOuverte));
    return true;
}();

// The files of a connection, its main one first: name and path.
QJsonArray fichiers(sqlite3* db)
{
    QJsonArray liste;
    sqlite3_stmt* st = nullptr;
    // Not noted: noting has stopped when this runs.
    if (sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Column 1 is the schema name, column 2 the file path; temp and pathless (in-memory)
            // databases are skipped because the replay could not reopen them.
            const QString nom = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            const QString chemin = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            if (nom != QLatin1String("temp") && !chemin.isEmpty())
                liste.append(QJsonArray{nom, chemin});
        }
    sqlite3_finalize(st);
    return liste;
}

// VELMORA_PERF_CTL=<fifo>: perf record --control=fifo:<fifo> -D -1 profiles the noted runs alone.
void profil(const char* ordre)
{
    // profil writes the command it is given ("enable\n" or "disable\n") into perf's control FIFO;
    // without the variable it does nothing.
    if (!qEnvironmentVariableIsSet("VELMORA_PERF_CTL"))
        return;
    QFile f(qEnvironmentVariable("VELMORA_PERF_CTL"));
    if (f.open(QIODevice::WriteOnly))
        f.write(ordre);
}

}  // namespace

// Reads each column with the accessor for its stored type, so the engine does the same conversion
// work a real reader would; DoNotOptimize keeps the reads from being dropped. NULL and blob
// columns are not read. A step error ends the loop just as the last row does.
int parcourt(sqlite3_stmt* st)
{
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0, colonnes = sqlite3_column_count(st); c < colonnes; ++c)
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(st, c)); break;
            default: break;
            }
        ++n;
    }
    return n;
}

void commenceNote()
{
    // Profiling is enabled before the noting check, so it also works when VELMORA_SQL_NOTE is
    // unset.
    profil("enable\n");
    if (!g_installe || !qEnvironmentVariableIsSet("VELMORA_SQL_NOTE"))
        return;
    const std::lock_guard<std::mutex> l(g_garde);
    g_notes = {};
    g_connexions.clear();
    g_ouvertesPendant.clear();
    // Turned on only after the old notes are cleared, under the same lock.
    g_note = true;
}

void finitNote()
{
    profil("disable\n");
    // The exchange makes a second finitNote, or one with no commenceNote before it, return at
    // once. It stops the callback before the file is written.
    if (!g_note.exchange(false))
        return;
    const std::lock_guard<std::mutex> l(g_garde);
    QJsonObject connexions;
    for (sqlite3* db : std::as_const(g_connexions))
        connexions.insert(QString::number(quintptr(db)),
                          QJsonObject{{QStringLiteral("fichiers"), fichiers(db)},
                                      {QStringLiteral("ouverte_pendant"), g_ouvertesPendant.contains(db)}});
    QFile f(qEnvironmentVariable("VELMORA_SQL_NOTE"));
    // Truncated: each noted run replaces the previous note.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("SQL note: %s cannot be written", qPrintable(f.fileName()));
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("connexions"), connexions}, {QStringLiteral("statements"), g_notes}})
                .toJson(QJsonDocument::Compact));
}

namespace {

// The noted statements that read, each on a connection with the engine's defaults opened to
// the same files; the rows stepped and their columns read as the raw SQL of every benchmark.
void BM_SqlRejoue(benchmark::State& state)
{
    QFile f(qEnvironmentVariable("VELMORA_SQL_REJOUE"));
    if (!f.open(QIODevice::ReadOnly)) {
        // With no readable note the benchmark reports an error instead of timing nothing.
        state.SkipWithError("VELMORA_SQL_REJOUE names no noted SQL");
        return;
    }
    const QJsonObject note = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonObject connexions = note.value(QStringLiteral("connexions")).toObject();
    const QJsonArray statements = note.value(QStringLiteral("statements")).toArray();
    // Time of the first iteration in milliseconds; -1 until one has run.
    double premier = -1;
    int lus = 0, ecrits = 0, echecs = 0, lignes = 0;
    for (auto _ : state) {
        // A file the program had open is opened and its layout read before the time starts;
        // one it opened on the way is opened on the way.
        QHash<QString, sqlite3*> ouvertes;
        // Opens the main file read-only, attaches the other files under their recorded schema
        // names, and reads sqlite_master so parsing the schema is done by the time statements run.
        // Single quotes in a path are doubled to keep the ATTACH literal intact. Attach errors are
        // ignored.
        const auto ouvre = [&](const QString& cle) {
            const QJsonArray liste = connexions.value(cle).toObject().value(QStringLiteral("fichiers")).toArray();
            const QString chemin = liste.at(0).toArray().at(1).toString();
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(chemin.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK || !JetSql::install(db))
                qFatal("SQL replay: %s does not open", qPrintable(chemin));
            for (qsizetype i = 1; i < liste.size(); ++i) {
                QString autre = liste.at(i).toArray().at(1).toString();
                const QByteArray attache = "ATTACH DATABASE '" + autre.replace(u'\'', QStringLiteral("''")).toUtf8() + "' AS \"" +
                                           liste.at(i).toArray().at(0).toString().toUtf8() + '"';
                sqlite3_exec(db, attache.constData(), nullptr, nullptr, nullptr);
            }
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            ouvertes.insert(cle, db);
            return db;
        };
        // Connections the program already had open before noting started are opened before the
        // clock starts. The others are opened inside the timed loop, at their first statement.
        for (auto c = connexions.begin(); c != connexions.end(); ++c)
            if (!c.value().toObject().value(QStringLiteral("ouverte_pendant")).toBool())
                ouvre(c.key());
        QElapsedTimer t;
        t.start();
        // Reset on each iteration, so the counters reported are those of the last one.
        lus = ecrits = echecs = lignes = 0;
        for (const QJsonValue& v : statements) {
            const QJsonObject o = v.toObject();
            const QByteArray sql = o.value(QStringLiteral("sql")).toString().toUtf8();
            // The program's own settings are not the engine's: they are left out.
            if (sql.trimmed().toUpper().startsWith("PRAGMA") && sql.contains('=')) {
                ++ecrits;
                continue;
            }
            const QString cle = o.value(QStringLiteral("db")).toString();
            if (!connexions.contains(cle))
                qFatal("SQL replay: a statement of an unknown connection");
            sqlite3* db = ouvertes.value(cle);
            if (!db)
                db = ouvre(cle);
            sqlite3_stmt* st = nullptr;
            // A statement that fails to prepare, or prepares to nothing (null st), is counted as
            // failed and logged with the engine's message.
            if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK || !st) {
                qWarning("SQL replay: %s: %s", sql.constData(), sqlite3_errmsg(db));
                sqlite3_finalize(st);
                ++echecs;
                continue;
            }
            // Statements that would write are left out: the files are open read-only, and only
            // reads are timed.
            if (!sqlite3_stmt_readonly(st)) {
                sqlite3_finalize(st);
                ++ecrits;
                continue;
            }
            ++lus;
            lignes += parcourt(st);
            sqlite3_finalize(st);
        }
        // Measured before the connections close, so closing them is not counted.
        const double ms = double(t.nsecsElapsed()) / 1e6;
        for (sqlite3* db : std::as_const(ouvertes))
            sqlite3_close(db);
        if (premier < 0)
            premier = ms;
        // Reported in seconds, as UseManualTime expects.
        state.SetIterationTime(ms / 1000);
    }
    state.counters["first_ms"] = premier;
    state.counters["statements_read"] = lus;
    state.counters["statements_left_out"] = ecrits;
    state.counters["statements_failed"] = echecs;
    state.counters["rows"] = lignes;
}
// Manual time, so only the statement loop is reported, over a single iteration whose time is also
// first_ms.
BENCHMARK(BM_SqlRejoue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
