#include "data/RecordPages.h"

#include "data/PgConnection.h"
#include "data/ServerAccess.h"

#include "data/Database.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

constexpr size_t kPagesKept = 16;
const QString kCle = QStringLiteral("_velmora_cle%1");

// `query` with its own values, and the named ones too.
Query avecValeurs(const QString& sql, const Query& query, const QVariantList& ajouts = {})
{
    Query q(sql, query.params() + ajouts);
    for (auto it = query.namedParams().constBegin(); it != query.namedParams().constEnd(); ++it)
        q.bind(it.key(), it.value());
    return q;
}

// A word of a query's text outside parentheses, quotes and brackets, with its place.
struct Mot {
    QString texte;  // upper case
    qsizetype debut;
    qsizetype fin;
};

// The words and commas of `sql` that stand outside every parenthesis and quote; nothing
// for a text with a comment or an unbalanced parenthesis or quote.
bool surface(const QString& sql, std::vector<Mot>* mots, std::vector<qsizetype>* virgules)
{
    int niveau = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar fin = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= n)
                    return false;
                if (sql.at(j) == fin) {
                    // A quote doubled stays inside.
                    if (fin != u']' && j + 1 < n && sql.at(j + 1) == fin) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            i = j + 1;
        } else if ((c == u'-' && sql.mid(i, 2) == QLatin1String("--")) || (c == u'/' && sql.mid(i, 2) == QLatin1String("/*"))) {
            return false;
        } else if (c == u'(') {
            ++niveau;
            ++i;
        } else if (c == u')') {
            if (--niveau < 0)
                return false;
            ++i;
        } else if (c == u',') {
            if (niveau == 0)
                virgules->push_back(i);
            ++i;
        } else if (c.isLetterOrNumber() || c == u'_') {
            qsizetype j = i;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_' || sql.at(j) == u'$'))
                ++j;
            if (niveau == 0 && !c.isDigit())
                mots->push_back({sql.mid(i, j - i).toUpper(), i, j});
            i = j;
        } else {
            ++i;
        }
    }
    return niveau == 0;
}

const QString kNom = QStringLiteral("(?:\"(?:[^\"]|\"\")+\"|\\[[^\\]]+\\]|`[^`]+`|[A-Za-z_][A-Za-z0-9_]*)");

}  // namespace

std::optional<RecordPages::Plan> RecordPages::plan(const Query& query)
{
    const QString sql = query.sql();
    std::vector<Mot> mots;
    std::vector<qsizetype> virgules;
    if (!surface(sql, &mots, &virgules) || mots.empty() || mots.front().texte != QLatin1String("SELECT"))
        return std::nullopt;
    static const QSet<QString> refuses = {"DISTINCT", "ALL",   "GROUP",  "HAVING", "LIMIT",  "OFFSET",  "UNION",
                                          "INTERSECT", "EXCEPT", "JOIN", "WINDOW", "VALUES", "NATURAL", "WITH"};
    qsizetype from = -1, where = -1, order = -1, orderFin = -1;
    for (size_t k = 0; k < mots.size(); ++k) {
        const Mot& m = mots[k];
        if (refuses.contains(m.texte))
            return std::nullopt;
        if (m.texte == QLatin1String("FROM")) {
            if (from >= 0)
                return std::nullopt;
            from = qsizetype(k);
        } else if (m.texte == QLatin1String("WHERE") && from >= 0) {
            if (where >= 0 || order >= 0)
                return std::nullopt;
            where = qsizetype(k);
        } else if (m.texte == QLatin1String("ORDER") && k + 1 < mots.size() && mots[k + 1].texte == QLatin1String("BY")) {
            if (order >= 0 || from < 0)
                return std::nullopt;
            order = qsizetype(k);
            orderFin = mots[k + 1].fin;
        }
    }
    if (from < 0)
        return std::nullopt;
    const qsizetype finFrom = mots[size_t(from)].fin;
    const qsizetype finTable = where >= 0 ? mots[size_t(where)].debut : order >= 0 ? mots[size_t(order)].debut : sql.size();
    static const QRegularExpression table(QStringLiteral("^\\s*%1\\s*$").arg(kNom));
    if (!table.match(sql.mid(finFrom, finTable - finFrom)).hasMatch())
        return std::nullopt;

    Plan p;
    p.select = sql.left(mots[size_t(from)].debut).trimmed();
    p.table = sql.mid(finFrom, finTable - finFrom).trimmed();
    p.from = QStringLiteral(" FROM ") + p.table;
    if (where >= 0) {
        const qsizetype fin = order >= 0 ? mots[size_t(order)].debut : sql.size();
        p.where = sql.mid(mots[size_t(where)].fin, fin - mots[size_t(where)].fin).trimmed();
        if (p.where.isEmpty())
            return std::nullopt;
    }
    if (order >= 0) {
        static const QRegularExpression cle(
            QStringLiteral("^(%1(?:\\s*\\.\\s*%1)?(?:\\s+COLLATE\\s+%1)?)(?:\\s+(ASC|DESC))?$").arg(kNom),
            QRegularExpression::CaseInsensitiveOption);
        qsizetype debut = orderFin;
        for (size_t v = 0; v <= virgules.size(); ++v) {
            if (v < virgules.size() && virgules[v] < debut)
                continue;
            const qsizetype fin = v < virgules.size() ? virgules[v] : sql.size();
            const QRegularExpressionMatch m = cle.match(sql.mid(debut, fin - debut).trimmed());
            if (!m.hasMatch())
                return std::nullopt;
            p.keys.push_back({m.captured(1), m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0, true});
            debut = fin + 1;
        }
    }
    // The row id makes the order total; it follows the last key's direction, so that one
    // index gives the whole order.
    p.keys.push_back({QStringLiteral("rowid"), !p.keys.empty() && p.keys.back().desc, false});
    return p;
}

namespace {

QString sansGuillemets(const QString& nom)
{
    if (nom.size() >= 2 && (nom.front() == u'"' || nom.front() == u'[' || nom.front() == u'`')) {
        QString dedans = nom.mid(1, nom.size() - 2);
        if (nom.front() == u'"')
            dedans.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return dedans;
    }
    return nom;
}

}  // namespace

void RecordPages::suitIndex(Database& db, Plan& p)
{
    // The order's keys, when all are fields of the table in one direction.
    static const QRegularExpression champ(QStringLiteral("^(?:%1\\s*\\.\\s*)?(%1)$").arg(kNom));
    const size_t n = p.keys.size() - 1;
    if (n == 0)
        return;
    QStringList noms;
    for (size_t k = 0; k < n; ++k) {
        const QRegularExpressionMatch m = champ.match(p.keys[k].sql);
        if (!m.hasMatch() || p.keys[k].desc != p.keys[n].desc)
            return;
        noms << sansGuillemets(m.captured(1));
    }
    // The table's indexes that hold every row, each with its fields in order (an expression
    // as an empty name).
    QList<QPair<QString, QString>> index;
    if (db.onServer()) {
        PgRows r;
        ServerAccess::runNative(
            db,
            Query(QStringLiteral("SELECT i.relname, coalesce(a.attname, '') FROM pg_index x "
                                 "JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
                                 "JOIN pg_namespace n ON n.oid = t.relnamespace "
                                 "CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY AS k(attnum, seq) "
                                 "LEFT JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
                                 "WHERE n.nspname = ? AND t.relname = ? AND x.indpred IS NULL "
                                 "ORDER BY i.relname, k.seq"),
                  {db.schema(), sansGuillemets(p.table).toLower()}),
            &r);
        for (const QVariantList& row : std::as_const(r.rows))
            index << qMakePair(row.value(0).toString(), row.value(1).toString());
    } else {
        for (Recordset l(db, Query(QStringLiteral("SELECT l.name, i.name FROM pragma_index_list(?) l, "
                                                  "pragma_index_info(l.name) i WHERE l.partial = 0 ORDER BY l.name, i.seqno"),
                                   {sansGuillemets(p.table)}));
             !l.eof(); l.moveNext())
            index << qMakePair(l.field(0).toString(), l.field(1).toString());
    }
    // An index that starts with the order's keys gives the rows of equal keys in the order
    // of its further fields: they come before the row id, so that the index alone gives
    // the whole order, as the list had it when read whole.
    QStringList suite;
    for (qsizetype at = 0; at < index.size();) {
        const QString nom = index[at].first;
        QStringList champs;
        for (; at < index.size() && index[at].first == nom; ++at)
            champs << index[at].second;
        bool debut = champs.size() > noms.size();
        for (int k = 0; debut && k < noms.size(); ++k)
            debut = champs[k].compare(noms[k], Qt::CaseInsensitive) == 0;
        if (debut && champs.size() - noms.size() > suite.size() && !champs.contains(QString()))
            suite = champs.mid(noms.size());
    }
    std::vector<Key> cles(p.keys.begin(), p.keys.end() - 1);
    for (QString nom : std::as_const(suite)) {
        nom.replace(u'"', QStringLiteral("\"\""));
        cles.push_back({u'"' + nom + u'"', p.keys[n].desc, true});
    }
    cles.push_back(p.keys[n]);
    p.keys = cles;
}

bool RecordPages::open(const std::shared_ptr<Database>& db, const Query& query)
{
    m_db = db;
    m_query = query;
    m_open = false;
    m_pages.clear();
    m_bounds.clear();
    m_first.reset();
    m_count = 0;
    m_plan = plan(query);
    if (m_plan)
        suitIndex(*db, *m_plan);
    // The count reads the rows' condition alone: the order, and the fields read, change
    // nothing in it (an order written in the query's text would sort every row).
    const QString entier = QStringLiteral("SELECT count(*) FROM (%1)").arg(query.body());
    Recordset n;
    const bool seul = m_plan && !m_plan->select.contains(u'?') && !m_plan->select.contains(u':');
    if (seul && !n.open(*db, avecValeurs(QStringLiteral("SELECT count(*)") + m_plan->from
                                              + (m_plan->where.isEmpty() ? QString()
                                                                         : QStringLiteral(" WHERE (") + m_plan->where + u')'),
                                          query)))
        m_plan.reset();  // a condition on a field's alias needs the query's own fields
    if (!n.isOpen())
        n.open(*db, avecValeurs(entier, query));
    if (!n.isOpen()) {
        m_error = n.reason();
        return false;
    }
    m_count = n.eof() ? 0 : n.field(0).toInt();
    m_hidden = m_plan ? int(m_plan->keys.size()) : 0;
    std::optional<Page> premiere = read(0);
    if (!premiere && m_plan) {
        // The query's text named something the reading by key cannot use (a view, a
        // field's alias in the order): read by place.
        m_plan.reset();
        m_hidden = 0;
        premiere = read(0);
    }
    if (!premiere)
        return false;
    m_first = premiere->parts.front();
    m_open = true;
    return true;
}

int RecordPages::fieldIndex(const QString& name) const
{
    if (!m_first)
        return -1;
    const int i = m_first->fieldIndex(name);
    return i < fieldCount() ? i : -1;
}

int RecordPages::pageSize(int number) const
{
    return std::clamp(m_count - number * kPageRows, 1, kPageRows);
}

std::shared_ptr<Recordset> RecordPages::run(const QString& condition, const QVariantList& params, bool forward,
                                            int limit, qint64 offset)
{
    auto db = m_db.lock();
    if (!db)
        return {};
    QString sql;
    if (!m_plan) {
        // The page's place is a number of the code's own, never a value typed.
        sql = QStringLiteral("%1 LIMIT %2 OFFSET %3").arg(m_query.sql()).arg(limit).arg(offset);
    } else {
        const Plan& p = *m_plan;
        QStringList cles, ordre, conditions;
        for (size_t k = 0; k < p.keys.size(); ++k) {
            cles << p.keys[k].sql + QStringLiteral(" AS ") + kCle.arg(k);
            ordre << p.keys[k].sql + (p.keys[k].desc == forward ? QStringLiteral(" DESC") : QString());
        }
        if (!p.where.isEmpty())
            conditions << u'(' + p.where + u')';
        if (!condition.isEmpty())
            conditions << condition;
        sql = p.select + QStringLiteral(", ") + cles.join(QStringLiteral(", ")) + p.from;
        if (!conditions.isEmpty())
            sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY ") + ordre.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT %1").arg(limit);
        if (offset > 0)
            sql += QStringLiteral(" OFFSET %1").arg(offset);
    }
    auto rs = std::make_shared<Recordset>(*db, avecValeurs(sql, m_query, params));
    if (!rs->isOpen()) {
        m_error = rs->reason();
        return {};
    }
    return rs;
}

std::vector<RecordPages::Segment> RecordPages::segments(const QVariantList& v, bool forward) const
{
    const std::vector<Key>& keys = m_plan->keys;
    const int n = int(keys.size());
    // Descending in this reading: descending in the list read forwards, or ascending read
    // backwards.
    auto descendant = [&](int i) { return keys[size_t(i)].desc == forward; };
    std::vector<Segment> morceaux;
    auto ajoute = [&](int egaux, const QString& condition, const QVariantList& valeurs) {
        Segment m;
        for (int j = 0; j < egaux; ++j) {
            if (v[j].isNull()) {
                m.condition += keys[size_t(j)].sql + QStringLiteral(" IS NULL AND ");
            } else {
                m.condition += keys[size_t(j)].sql + QStringLiteral(" = ? AND ");
                m.values << v[j];
            }
        }
        m.condition += condition;
        m.values << valeurs;
        morceaux.push_back(m);
    };
    // The deepest keys ascending in this reading and known: one comparison of them all
    // seeks the first row after, rows with a null among them coming before.
    int serie = n;
    while (serie > 0 && !descendant(serie - 1) && !v[serie - 1].isNull())
        --serie;
    if (serie < n) {
        QStringList noms, marques;
        QVariantList valeurs;
        for (int k = serie; k < n; ++k) {
            noms << keys[size_t(k)].sql;
            marques << QStringLiteral("?");
            valeurs << v[k];
        }
        ajoute(serie,
               n - serie == 1 ? noms.front() + QStringLiteral(" > ?")
                              : u'(' + noms.join(u',') + QStringLiteral(") > (") + marques.join(u',') + u')',
               valeurs);
    }
    // Above them, key by key from the deepest: the rows whose key follows the row's, with
    // the keys before equal. SQLite puts nulls first: read descending they come last.
    for (int i = serie - 1; i >= 0; --i) {
        const Key& k = keys[size_t(i)];
        if (!v[i].isNull() && !descendant(i)) {
            ajoute(i, k.sql + QStringLiteral(" > ?"), {v[i]});
        } else if (!v[i].isNull()) {
            ajoute(i, k.sql + QStringLiteral(" < ?"), {v[i]});
            if (k.nullable)
                ajoute(i, k.sql + QStringLiteral(" IS NULL"), {});
        } else if (!descendant(i)) {
            ajoute(i, k.sql + QStringLiteral(" IS NOT NULL"), {});
        }
    }
    return morceaux;
}

bool RecordPages::readAfter(Page& page, const std::vector<Segment>& morceaux, bool forward, int limit, qint64 skip)
{
    page.reversed = !forward;
    for (const Segment& m : morceaux) {
        const int reste = limit - page.rows;
        if (reste <= 0)
            break;
        auto rs = run(m.condition, m.values, forward, reste, skip);
        if (!rs)
            return false;
        skip = 0;
        if (rs->recordCount() > 0) {
            page.parts.push_back(rs);
            page.rows += rs->recordCount();
        }
    }
    return true;
}

QVariantList RecordPages::keyOf(Recordset& rs) const
{
    QVariantList cle;
    for (int k = rs.fieldCount() - m_hidden; k < rs.fieldCount(); ++k)
        cle << rs.field(k);
    return cle;
}

bool RecordPages::loin(Page& page, int taille)
{
    // No neighbour read: the page by its place, counted from the nearer of the list's
    // ends and the pages read (from a page read, only where one seek finds the rows after
    // it). The rows in between are stepped over, not read.
    const qint64 place = qint64(page.number) * kPageRows;
    qint64 saut = place;
    bool enAvant = true;
    std::vector<Segment> depuis;
    if (m_plan) {
        const qint64 depuisLaFin = std::max<qint64>(m_count - place - taille, 0);
        if (depuisLaFin < saut) {
            saut = depuisLaFin;
            enAvant = false;
        }
        for (const auto& [numero, bornes] : m_bounds) {
            const bool apres = numero < page.number;
            const qint64 ecart = apres ? place - (qint64(numero) + 1) * kPageRows
                                       : qint64(numero) * kPageRows - place - taille;
            if (ecart >= saut || ecart < 0)
                continue;
            std::vector<Segment> s = segments(apres ? bornes.last : bornes.first, apres);
            if (s.size() != 1)
                continue;
            saut = ecart;
            enAvant = apres;
            depuis = s;
        }
    }
    if (depuis.empty()) {
        auto rs = run({}, {}, enAvant, taille, saut);
        if (!rs)
            return false;
        page.parts.push_back(rs);
        page.rows = rs->recordCount();
        page.reversed = !enAvant;
        return true;
    }
    return readAfter(page, depuis, enAvant, taille, saut);
}

std::optional<RecordPages::Page> RecordPages::read(int number)
{
    const int taille = pageSize(number);
    Page page;
    page.number = number;
    const auto avant = m_plan ? m_bounds.find(number - 1) : m_bounds.end();
    const auto apres = m_plan ? m_bounds.find(number + 1) : m_bounds.end();
    if (avant != m_bounds.end()) {
        if (!readAfter(page, segments(avant->second.last, true), true, taille))
            return std::nullopt;
    } else if (apres != m_bounds.end()) {
        if (!readAfter(page, segments(apres->second.first, false), false, taille))
            return std::nullopt;
    } else if (!loin(page, taille)) {
        return std::nullopt;
    }
    if (m_plan && page.rows > 0) {
        // The first and the last part may be one set: each key read at its row.
        Bounds b;
        page.parts.front()->setPosition(0);
        b.first = keyOf(*page.parts.front());
        page.parts.back()->setPosition(page.parts.back()->recordCount() - 1);
        b.last = keyOf(*page.parts.back());
        if (page.reversed)
            std::swap(b.first, b.last);
        m_bounds[number] = b;
    }
    m_pages.push_front(page);
    if (m_pages.size() > kPagesKept)
        m_pages.pop_back();
    return page;
}

Recordset* RecordPages::at(int row)
{
    if (!m_open || row < 0 || row >= m_count)
        return nullptr;
    const int number = row / kPageRows;
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [&](const Page& p) { return p.number == number; });
    if (it == m_pages.end()) {
        if (!read(number))
            return nullptr;
        it = m_pages.begin();
    } else if (it != m_pages.begin()) {
        m_pages.splice(m_pages.begin(), m_pages, it);
        it = m_pages.begin();
    }
    const Page& page = *it;
    const int place = row - number * kPageRows;
    // Read backwards, the page's rows run from its last; rows another workstation removed
    // since the count leave it short.
    int rang = page.reversed ? pageSize(number) - 1 - place : place;
    if (rang >= page.rows)
        return nullptr;
    for (const auto& part : page.parts) {
        if (rang < part->recordCount()) {
            part->setPosition(rang);
            return part.get();
        }
        rang -= part->recordCount();
    }
    return nullptr;
}
