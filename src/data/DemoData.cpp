/*
 * Fills an empty shop with the demo and writes the demo's pick lists. tables() fixes which tables
 * go to which database and in what order. load() reads each table's tab-separated file through
 * readLines, checks every cell against its field's type with cellValue and adds the records
 * through a Recordset, all inside one transaction of that database. writeListFiles() is separate:
 * it writes built-in lists to list files, each only where the shop's own file is missing, empty or
 * a lone "-". Every failure comes back as a DataError in Result, worded by failure() with the
 * table and, when known, the line.
 */
#include "data/DemoData.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "data/Database.h"
#include "data/Recordset.h"
#include "platform/Clock.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"

namespace DemoData {

// load() walks this list filtered by kind and keeps its order, so moving an entry changes which
// table of a database is filled first within its transaction.
const QList<Table>& tables()
{
    // Department types before the departments that number them, tariffs before the
    // articles that carry their codes.
    static const QList<Table> t = {
        {DbKind::Article, QStringLiteral("Configuration")},
        {DbKind::Article, QStringLiteral("TypeArticle")},
        {DbKind::Main, QStringLiteral("Tarif")},
        {DbKind::Main, QStringLiteral("Categorie")},
        {DbKind::Main, QStringLiteral("Employe")},
        {DbKind::Main, QStringLiteral("TableLoc")},
        {DbKind::Main, QStringLiteral("Hotel")},
        {DbKind::Main, QStringLiteral("Client")},
        {DbKind::Main, QStringLiteral("Article")},
        {DbKind::Main, QStringLiteral("Rayon")},
        {DbKind::Main, QStringLiteral("TypePaiement")},
        {DbKind::Main, QStringLiteral("Zaririon")},
        {DbKind::Main, QStringLiteral("DetaiLoc")},
        {DbKind::Main, QStringLiteral("Caisse")},
        {DbKind::Article, QStringLiteral("TypeCours")},
        {DbKind::Article, QStringLiteral("Langues")},
        {DbKind::Article, QStringLiteral("Niveau")},
        {DbKind::Article, QStringLiteral("Rendezvous")},
    };
    return t;
}

namespace {

// The shipped file of a table.
QString demoFile(const QString& folder, const QString& table) { return QStringLiteral("%1/%2.tsv").arg(folder, table); }

// A failure of the demo's table or file: `why` the reason as a code (the engine's, or a fault
// of the file at `line`), under the developer's words.
DataError failure(const QString& table, int line, DataError why)
{
    const QString developer = why.text.isEmpty() ? QStringLiteral("refused") : why.text;
    why.text = line > 0 ? QStringLiteral("Demo data %1, line %2: %3").arg(table).arg(line).arg(developer)
                        : QStringLiteral("Demo data %1: %2").arg(table, developer);
    return why;
}

// A fault of a demo file's line: code, detail (a field or a cell), the field it was meant for.
DataError lineFault(const QString& folder, const QString& table, int line, DataCode code, const QString& why,
                    const QString& detail = {}, const QString& field = {})
{
    // The demo file's path goes into the error, with the line in `at` and the intended field in
    // `wanted`, before failure() adds the table and line to the text.
    DataError e(code, why, demoFile(folder, table), detail);
    e.at = line;
    e.wanted = field;
    return failure(table, line, e);
}

// The value of one cell for a field of the given type; false when the text does not read
// as that type or is wider than its text field (the shipped files are checked, not cut).
bool cellValue(const QString& text, FieldType type, int width, QVariant* out)
{
    bool ok = true;
    switch (type) {
    // Text and Memo keep the cell as written, even when empty, so an empty text cell is stored as
    // empty text. Only Text is checked for width: with a width of 10, a 12-character cell is
    // refused. A width of 0 or less sets no limit.
    case FieldType::Text:
    case FieldType::Memo:
        *out = text;
        return type == FieldType::Memo || width <= 0 || text.size() <= width;
    default:
        break;
    }
    // For every other type an empty cell gives a null value; loadTable then sets nothing, and the
    // field keeps whatever the new record has.
    if (text.isEmpty()) {
        *out = QVariant();
        return true;
    }
    switch (type) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    // Whole-number types read the cell as a 64-bit integer, so "12.5" or "1'000" is refused here;
    // the field's own range is left to setField.
    case FieldType::Counter:
        *out = text.toLongLong(&ok);
        return ok;
    case FieldType::YesNo: {
        // Only -1 (yes) and 0 (no) are taken; "1" reads as a number but is refused.
        const int v = text.toInt(&ok);
        *out = v;
        return ok && (v == 0 || v == -1);
    }
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
        *out = text.toDouble(&ok);  // always the point as decimal mark
        return ok;
    case FieldType::DateTime: {
        // "today", "today-3", "today+2", with "T10:15" for a time of that day: the demo's
        // sales and rentals stay recent whenever the shop is laid out.
        static const QRegularExpression relatif(QStringLiteral("^today(?:([+-]\\d+))?(?:T(\\d\\d:\\d\\d))?$"));
        // "today-3T10:15" captures "-3" and "10:15", giving the clock's Date() three days back at
        // 10:15. A bare "today" has no offset capture, which toInt reads as 0.
        if (const QRegularExpressionMatch m = relatif.match(text); m.hasMatch()) {
            const QDate jour = Date().addDays(m.captured(1).toInt());
            if (m.captured(2).isEmpty()) {
                *out = jour;
                return true;
            }
            const QTime heure = QTime::fromString(m.captured(2), QStringLiteral("hh:mm"));
            *out = QDateTime(jour, heure);
            // An hour such as "25:00" matches the pattern but gives an invalid QTime, so the cell
            // is refused.
            return heure.isValid();
        }
        // A cell that is not relative is tried as a plain ISO date first, then as a full ISO date
        // and time; anything else leaves an invalid QDateTime and is refused.
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid()) {
            *out = d;
            return true;
        }
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        *out = dt;
        return dt.isValid();
    }
    // Any field type not handled above refuses every non-empty cell.
    default:
        return false;
    }
}

// The lines of a shipped file, without its byte-order mark, line ends and empty lines.
bool readLines(const QString& folder, const QString& table, QStringList* lines, DataError* error)
{
    QFile f(demoFile(folder, table));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = failure(table, 0, DataError(DataCode::NotFound, QStringLiteral("file not found"), f.fileName()));
        return false;
    }
    // The file is read whole as UTF-8, and carriage returns are removed so that Windows line ends
    // split like Unix ones. Blank lines stay in the list so that each index still matches the
    // file's line; loadTable skips them.
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.remove(u'\r');
    *lines = text.split(u'\n');
    return true;
}

// Emptiness is judged by whether any row exists at all: eof on the LIMIT 1 query means the table
// has none.
bool isEmptyTable(Database& db, const QString& table, bool* empty, DataError* error)
{
    Recordset rs(db, Query(QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1").arg(table)));
    if (!rs.isOpen()) {
        *error = failure(table, 0, rs.reason());
        return false;
    }
    *empty = rs.eof();
    return true;
}

// Adds one record per data line of the table's file. The first non-blank line is the header, and
// every name in it must be a field of the table. Faults report line n + 1, counting blank lines,
// so the number is the file's own line. r.rows grows with each update; on failure load() throws
// the count away.
bool loadTable(Database& db, const QString& folder, const QString& table, Result& r)
{
    QStringList lines;
    if (!readLines(folder, table, &lines, &r.reason))
        return false;
    Recordset rs(db, table);
    if (!rs.isOpen()) {
        r.reason = failure(table, 0, rs.reason());
        return false;
    }
    QStringList header;
    for (int n = 0; n < lines.size(); ++n) {
        if (lines[n].trimmed().isEmpty())
            continue;
        const QStringList cells = lines[n].split(u'\t');
        if (header.isEmpty()) {
            header = cells;
            for (const QString& name : header)
                if (!rs.hasField(name)) {
                    r.reason = lineFault(folder, table, n + 1, DataCode::DemoUnknownField,
                                         QStringLiteral("unknown field %1").arg(name), name);
                    return false;
                }
            continue;
        }
        // A line with fewer cells than the header is taken, its missing cells reading as empty; a
        // line with more is refused.
        if (cells.size() > header.size()) {
            r.reason = lineFault(folder, table, n + 1, DataCode::DemoExtraCell, QStringLiteral("more cells than the header"));
            return false;
        }
        rs.addNew();
        // Cells left off at the end of a line are empty.
        for (int c = 0; c < header.size(); ++c) {
            const QString text = c < cells.size() ? cells[c] : QString();
            QVariant value;
            if (!cellValue(text, rs.fieldType(header[c]), rs.fieldSize(header[c]), &value)) {
                r.reason = lineFault(folder, table, n + 1, DataCode::DemoBadValue,
                                     QStringLiteral("value \"%1\" refused for field %2").arg(text, header[c]), text,
                                     header[c]);
                return false;
            }
            // A null value is skipped, not stored.
            if (!value.isNull() && !rs.setField(header[c], value)) {
                r.reason = failure(table, n + 1, rs.reason());
                return false;
            }
        }
        if (!rs.update()) {
            r.reason = failure(table, n + 1, rs.reason());
            return false;
        }
        ++r.rows;
    }
    return true;
}

}  // namespace

// Every table of the kind is checked before anything is written. If any one already has a row, the
// whole kind is left alone (ok, no rows), so a partly filled set is never topped up. Only then is
// the transaction opened.
Result load(Database& db, DbKind kind, const QString& folder)
{
    Result r;
    QStringList mine;
    for (const Table& t : tables())
        if (t.kind == kind)
            mine << t.name;
    // A kind with no demo table returns ok with no rows.
    if (mine.isEmpty())
        return r;
    for (const QString& table : mine) {
        bool empty = false;
        if (!isEmptyTable(db, table, &empty, &r.reason)) {
            r.ok = false;
            return r;
        }
        if (!empty)
            return r;
    }
    Transaction tx(db);
    if (!tx.isActive()) {
        r.ok = false;
        // No single table is at fault here, so the failure is named by the kind's tables joined
        // with commas.
        r.reason = failure(mine.join(u','), 0, db.reason());
        return r;
    }
    for (const QString& table : mine)
        if (!loadTable(db, folder, table, r)) {
            r.ok = false;
            // The rows added before the failure are undone, so none are reported.
            r.rows = 0;
            return r;  // the transaction rolls back
        }
    if (!tx.commit()) {
        r.ok = false;
        r.rows = 0;
        r.reason = failure(mine.join(u','), 0, db.reason());
    }
    return r;
}

namespace {

// A pick-list file: its name under the program folder and the lines it receives.
struct ListFile {
    const char* name;  // under the program folder
    QStringList items;
};

QList<ListFile> listFiles()
{
    return {
        {"Typepai.dat", {QStringLiteral("Bon Cadeau"), QStringLiteral("Carte de crédit"), QStringLiteral("Comptant"),
                         QStringLiteral("Facture"), QStringLiteral("TWINT")}},
        {"pays.dat", {QStringLiteral("SUISSE"), QStringLiteral("FRANCE"), QStringLiteral("ALLEMAGNE"),
                      QStringLiteral("ITALIE"), QStringLiteral("BELGIQUE"), QStringLiteral("PAYS-BAS"),
                      QStringLiteral("ROYAUME-UNI")}},
        {"marques.dat", {QStringLiteral("Atomic"), QStringLiteral("Burton"), QStringLiteral("Head"), QStringLiteral("Nordica"),
                         QStringLiteral("Rossignol"), QStringLiteral("Salomon"), QStringLiteral("Stöckli")}},
        {"type.dat", {QStringLiteral("SKI"), QStringLiteral("SNOWBOARD"), QStringLiteral("CHAUSSURES"),
                      QStringLiteral("BOOTS"), QStringLiteral("BATONS"), QStringLiteral("CASQUE"), QStringLiteral("LUGE")}},
        {"prenom.dat", {QStringLiteral("Anna"), QStringLiteral("Jonas"), QStringLiteral("Léa"), QStringLiteral("Luca"),
                        QStringLiteral("Marie"), QStringLiteral("Noah"), QStringLiteral("Pierre"), QStringLiteral("Sophie")}},
        {"Provenances.dat", {QStringLiteral("Internet"), QStringLiteral("Office du tourisme"), QStringLiteral("Hôtel"),
                             QStringLiteral("Bouche à oreille"), QStringLiteral("Client fidèle")}},
        {"Activites.dat", {QStringLiteral("Ski alpin"), QStringLiteral("Snowboard"), QStringLiteral("Ski de fond"),
                           QStringLiteral("Randonnée"), QStringLiteral("Luge")}},
    };
}

// The instructors' list goes to the file the caller names, not to the program folder.
const QStringList& instructors()
{
    static const QStringList l{QStringLiteral("Favre Luc"), QStringLiteral("Bruchez Nadia"),
                               QStringLiteral("Meier Stefan"), QStringLiteral("Rey Camille")};
    return l;
}

// A list the shop has not filled: no file, nothing in it, or the lone "-".
bool isUnfilled(const QString& local)
{
    if (!QFileInfo::exists(local))
        return true;
    bool ok = false;
    QStringList lines = LegacyText::readLines(local, &ok);
    if (!ok)
        return false;  // unreadable: leave it to the shop
    // Blank lines do not count, so a file of only blank lines, or one whose only other line is
    // "-", is treated as unfilled.
    lines.removeAll(QString());
    return lines.isEmpty() || lines == QStringList{QStringLiteral("-")};
}

// The Windows path is turned local by WinPath; an empty result means it lies outside the data root
// and fails. A list the shop has filled is left as it is and adds nothing. A written list adds its
// number of items to r.rows, so here rows counts list lines, not records.
bool writeList(const QString& winPath, const QStringList& items, Result& r)
{
    const QString local = WinPath::toLocal(winPath);
    if (local.isEmpty()) {
        r.ok = false;
        r.reason = DataError(DataCode::OutsideRoot, QStringLiteral("List file %1 lies outside the data folder").arg(winPath),
                             winPath);
        return false;
    }
    if (!isUnfilled(local))
        return true;
    // The list's folder is made first so the write does not fail on a fresh root where the folder
    // is missing.
    QDir().mkpath(QFileInfo(local).absolutePath());
    if (!LegacyText::writeLines(local, items)) {
        r.ok = false;
        r.reason = DataError(DataCode::CannotWrite, QStringLiteral("Cannot write the list file %1").arg(winPath), local);
        return false;
    }
    r.rows += int(items.size());
    return true;
}

}  // namespace

// Stops at the first list file that fails. The instructors' list is written last and only when a
// file is named; its failure is left in r too. For example, programFolder D:\Shop gives
// D:\Shop\pays.dat.
Result writeListFiles(const QString& programFolder, const QString& instructorFile)
{
    Result r;
    for (const ListFile& f : listFiles())
        if (!writeList(programFolder + QLatin1Char('\\') + QString::fromLatin1(f.name), f.items, r))
            return r;
    if (!instructorFile.trimmed().isEmpty())
        writeList(instructorFile, instructors(), r);
    return r;
}

QString managerPassword() { return QStringLiteral("DEMO"); }
QString resultPassword() { return QStringLiteral("TURBODEMO"); }

}  // namespace DemoData
