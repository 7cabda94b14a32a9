#include "data/DemoData.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringList>

#include "data/Database.h"
#include "data/Recordset.h"

namespace DemoData {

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
    };
    return t;
}

namespace {

QString failure(const QString& table, int line, const QString& why)
{
    return line > 0 ? QStringLiteral("Données de démonstration %1, ligne %2 : %3").arg(table).arg(line).arg(why)
                    : QStringLiteral("Données de démonstration %1 : %2").arg(table, why);
}

// The value of one cell for a field of the given type; false when the text does not read
// as that type or is wider than its text field (the shipped files are checked, not cut).
bool cellValue(const QString& text, FieldType type, int width, QVariant* out)
{
    bool ok = true;
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        *out = text;
        return type == FieldType::Memo || width <= 0 || text.size() <= width;
    default:
        break;
    }
    if (text.isEmpty()) {
        *out = QVariant();
        return true;
    }
    switch (type) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
        *out = text.toLongLong(&ok);
        return ok;
    case FieldType::YesNo: {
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
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid()) {
            *out = d;
            return true;
        }
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        *out = dt;
        return dt.isValid();
    }
    default:
        return false;
    }
}

// The lines of a shipped file, without its byte-order mark, line ends and empty lines.
bool readLines(const QString& folder, const QString& table, QStringList* lines, QString* error)
{
    QFile f(QStringLiteral("%1/%2.tsv").arg(folder, table));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = failure(table, 0, QStringLiteral("fichier introuvable"));
        return false;
    }
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.remove(u'\r');
    *lines = text.split(u'\n');
    return true;
}

bool isEmptyTable(Database& db, const QString& table, bool* empty, QString* error)
{
    Recordset rs(db, Query(QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1").arg(table)));
    if (!rs.isOpen()) {
        *error = failure(table, 0, rs.lastError());
        return false;
    }
    *empty = rs.eof();
    return true;
}

bool loadTable(Database& db, const QString& folder, const QString& table, Result& r)
{
    QStringList lines;
    if (!readLines(folder, table, &lines, &r.error))
        return false;
    Recordset rs(db, table);
    if (!rs.isOpen()) {
        r.error = failure(table, 0, rs.lastError());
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
                    r.error = failure(table, n + 1, QStringLiteral("champ %1 inconnu").arg(name));
                    return false;
                }
            continue;
        }
        if (cells.size() > header.size()) {
            r.error = failure(table, n + 1, QStringLiteral("plus de colonnes que l'en-tête"));
            return false;
        }
        rs.addNew();
        // Cells left off at the end of a line are empty.
        for (int c = 0; c < header.size(); ++c) {
            const QString text = c < cells.size() ? cells[c] : QString();
            QVariant value;
            if (!cellValue(text, rs.fieldType(header[c]), rs.fieldSize(header[c]), &value)) {
                r.error = failure(table, n + 1,
                                  QStringLiteral("valeur « %1 » refusée pour le champ %2").arg(text, header[c]));
                return false;
            }
            if (!value.isNull() && !rs.setField(header[c], value)) {
                r.error = failure(table, n + 1, rs.lastError());
                return false;
            }
        }
        if (!rs.update()) {
            r.error = failure(table, n + 1, rs.lastError());
            return false;
        }
        ++r.rows;
    }
    return true;
}

}  // namespace

Result load(Database& db, DbKind kind, const QString& folder)
{
    Result r;
    QStringList mine;
    for (const Table& t : tables())
        if (t.kind == kind)
            mine << t.name;
    if (mine.isEmpty())
        return r;
    for (const QString& table : mine) {
        bool empty = false;
        if (!isEmptyTable(db, table, &empty, &r.error)) {
            r.ok = false;
            return r;
        }
        if (!empty)
            return r;
    }
    Transaction tx(db);
    if (!tx.isActive()) {
        r.ok = false;
        r.error = failure(mine.join(u','), 0, db.lastError());
        return r;
    }
    for (const QString& table : mine)
        if (!loadTable(db, folder, table, r)) {
            r.ok = false;
            r.rows = 0;
            return r;  // the transaction rolls back
        }
    if (!tx.commit()) {
        r.ok = false;
        r.rows = 0;
        r.error = failure(mine.join(u','), 0, db.lastError());
    }
    return r;
}

}  // namespace DemoData
