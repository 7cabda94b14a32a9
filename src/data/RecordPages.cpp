#include "data/RecordPages.h"

#include "data/Database.h"

namespace {

constexpr size_t kPagesKept = 16;

// `query` with its own values, and the named ones too.
Query avecValeurs(const QString& sql, const Query& query)
{
    Query q(sql, query.params());
    for (auto it = query.namedParams().constBegin(); it != query.namedParams().constEnd(); ++it)
        q.bind(it.key(), it.value());
    return q;
}

}  // namespace

bool RecordPages::open(const std::shared_ptr<Database>& db, const Query& query)
{
    m_db = db;
    m_query = query;
    m_open = false;
    m_pages.clear();
    m_first.reset();
    m_count = 0;
    // The count reads the rows' condition alone: the order changes nothing in it.
    Recordset n(*db, avecValeurs(QStringLiteral("SELECT count(*) FROM (%1)").arg(query.body()), query));
    if (!n.isOpen()) {
        m_error = n.reason();
        return false;
    }
    m_count = n.eof() ? 0 : n.field(0).toInt();
    m_first = read(0);
    if (!m_first)
        return false;
    m_open = true;
    return true;
}

std::shared_ptr<Recordset> RecordPages::read(int number)
{
    auto db = m_db.lock();
    if (!db)
        return {};
    // The page's place is a number of the code's own, never a value typed.
    auto rs = std::make_shared<Recordset>(
        *db, avecValeurs(QStringLiteral("%1 LIMIT %2 OFFSET %3")
                             .arg(m_query.sql())
                             .arg(kPageRows)
                             .arg(qint64(number) * kPageRows),
                         m_query));
    if (!rs->isOpen()) {
        m_error = rs->reason();
        return {};
    }
    m_pages.push_front({number, rs});
    if (m_pages.size() > kPagesKept)
        m_pages.pop_back();
    return rs;
}

Recordset* RecordPages::at(int row)
{
    if (!m_open || row < 0 || row >= m_count)
        return nullptr;
    const int number = row / kPageRows;
    std::shared_ptr<Recordset> rs;
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
        if (it->number == number) {
            rs = it->rows;
            if (it != m_pages.begin())
                m_pages.splice(m_pages.begin(), m_pages, it);
            break;
        }
    if (!rs)
        rs = read(number);
    const int place = row - number * kPageRows;
    // Rows another workstation removed since the count leave the page short.
    if (!rs || place >= rs->recordCount())
        return nullptr;
    rs->setPosition(place);
    return rs.get();
}
