#include "data/PgDialect.h"

#include <QSet>

#include <vector>

// ---------------------------------------------------------------------------------------
// The statement's text as the server reads it
//
// A small tokenizer: the text is cut into words, quoted names, texts, numbers, markers and
// signs, with its blanks and comments kept as they stand. Each change below looks at the
// pieces as written and records what goes before, instead of or after a piece; the text is
// put together again at the end. Texts and comments are never changed.

namespace {

enum class Kind { Blank, Comment, Text, Quoted, Word, Number, Marker, Sign };

struct Piece {
    Kind kind = Kind::Blank;
    QStringView text;   // as written, in the statement's own text
    QString before;     // added in front of it
    QString after;      // added behind it
    QString instead;    // what stands for it when `replaced`
    bool replaced = false;
    QString upper;      // a word in capitals
    QStringView key;    // a word in capitals, a sign as written: what the changes look at
};

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// The length of a "$tag$" at i ("$$" included), 0 when there is none.
qsizetype dollarTag(const QString& sql, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < sql.size() && sql.at(j).isDigit())
        return 0;
    while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
        ++j;
    return j < sql.size() && sql.at(j) == u'$' ? j - i + 1 : 0;
}

std::vector<Piece> cut(const QString& sql)
{
    std::vector<Piece> pieces;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto add = [&](Kind kind, qsizetype from) {
        Piece p{kind, QStringView(sql).mid(from, i - from), {}, {}, {}, false, {}, {}};
        if (kind == Kind::Sign)
            p.key = p.text;
        pieces.push_back(std::move(p));
    };
    while (i < n) {
        const qsizetype from = i;
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            add(Kind::Blank, from);
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
            add(Kind::Comment, from);
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            add(Kind::Comment, from);
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            // A doubled quote character stands for itself.
            ++i;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            add(c == u'\'' ? Kind::Text : Kind::Quoted, from);
        } else if (c == u'$' && dollarTag(sql, i) > 0) {
            // The server's own $tag$ ... $tag$ text.
            const qsizetype tag = dollarTag(sql, i);
            const qsizetype end = sql.indexOf(QStringView(sql).mid(i, tag), i + tag);
            i = end < 0 ? n : end + tag;
            add(Kind::Text, from);
        } else if (c == u'[') {
            const qsizetype end = sql.indexOf(u']', i + 1);
            i = end < 0 ? n : end + 1;
            add(Kind::Quoted, from);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            add(Kind::Word, from);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql.at(i + 1).isDigit())) {
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'.'
                             || ((sql.at(i) == u'+' || sql.at(i) == u'-')
                                 && (sql.at(i - 1) == u'e' || sql.at(i - 1) == u'E'))))
                ++i;
            add(Kind::Number, from);
        } else if (c == u'?' || ((c == u':' || c == u'@' || c == u'$') && i + 1 < n
                                 && (isWordChar(sql.at(i + 1))) && !(i > 0 && sql.at(i - 1) == u':'))) {
            ++i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            add(Kind::Marker, from);
        } else {
            static constexpr const char16_t* twoChars[] = {u">=", u"<=", u"<>", u"!=", u"==", u"||", u"::", u"<<", u">>"};
            bool two = false;
            for (const char16_t* t : twoChars)
                two = two || (i + 1 < n && sql.at(i) == QChar(t[0]) && sql.at(i + 1) == QChar(t[1]));
            i += two ? 2 : 1;
            add(Kind::Sign, from);
        }
    }
    return pieces;
}

// A name as the server keeps it: unquoted names fold to lower case, and only the ASCII
// letters fold, as the server folds them.
QString lowered(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

// The words that end an operand or a list item at its own level.
bool endsOperand(const QString& upperWord)
{
    static const QSet<QString> words = {
        QStringLiteral("AND"),     QStringLiteral("OR"),     QStringLiteral("THEN"),     QStringLiteral("WHEN"),
        QStringLiteral("ELSE"),    QStringLiteral("END"),    QStringLiteral("ORDER"),    QStringLiteral("GROUP"),
        QStringLiteral("LIMIT"),   QStringLiteral("OFFSET"), QStringLiteral("HAVING"),   QStringLiteral("UNION"),
        QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"), QStringLiteral("ESCAPE"), QStringLiteral("IS"),
        QStringLiteral("NOT"),     QStringLiteral("IN"),     QStringLiteral("BETWEEN"),  QStringLiteral("LIKE"),
        QStringLiteral("FROM"),    QStringLiteral("WHERE"),  QStringLiteral("FOR"),      QStringLiteral("FETCH"),
        QStringLiteral("ROWS"),    QStringLiteral("RANGE"),  QStringLiteral("WINDOW"),   QStringLiteral("RETURNING"),
        QStringLiteral("ON"),      QStringLiteral("SET"),    QStringLiteral("VALUES"),   QStringLiteral("DO"),
    };
    return words.contains(upperWord);
}

// Words after a sub-select in FROM that are no name of it.
bool isClauseWord(const QString& upperWord)
{
    static const QSet<QString> words = {
        QStringLiteral("WHERE"), QStringLiteral("GROUP"),  QStringLiteral("ORDER"), QStringLiteral("LIMIT"),
        QStringLiteral("OFFSET"), QStringLiteral("JOIN"),  QStringLiteral("INNER"), QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("FULL"),   QStringLiteral("CROSS"), QStringLiteral("NATURAL"),
        QStringLiteral("ON"),    QStringLiteral("USING"),  QStringLiteral("UNION"), QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"), QStringLiteral("HAVING"), QStringLiteral("WINDOW"), QStringLiteral("FOR"),
    };
    return words.contains(upperWord);
}

class Statement {
public:
    explicit Statement(const QString& sql) : m_pieces(cut(sql)), m_size(sql.size())
    {
        for (Piece& p : m_pieces)
            if (p.kind == Kind::Word) {
                p.upper = p.text.toString().toUpper();
                p.key = p.upper;
            }
        for (qsizetype i = 0; i < qsizetype(m_pieces.size()); ++i)
            if (m_pieces[size_t(i)].kind != Kind::Blank && m_pieces[size_t(i)].kind != Kind::Comment)
                m_sig.push_back(i);
        // Each parenthesis's partner, -1 for one that has none.
        m_partner.assign(m_sig.size(), -1);
        std::vector<qsizetype> open;
        for (qsizetype k = 0; k < count(); ++k) {
            if (isSign(k, "("))
                open.push_back(k);
            else if (isSign(k, ")") && !open.empty()) {
                m_partner[size_t(k)] = open.back();
                m_partner[size_t(open.back())] = k;
                open.pop_back();
            }
        }
    }

    QString serverText()
    {
        names();
        for (qsizetype k = 0; k < count(); ++k) {
            const QStringView w = word(k);
            if (w == QLatin1String("COLLATE"))
                collation(k);
            else if (w == QLatin1String("MAIN") || w == QLatin1String("TEMP"))
                schemaName(k);
            else if (w == QLatin1String("IS"))
                isComparison(k);
            else if (w == QLatin1String("LIKE"))
                like(k);
            else if (w == QLatin1String("LIMIT"))
                limit(k);
            else if (w == QLatin1String("INSERT"))
                insertOr(k);
            else if (w == QLatin1String("CAST"))
                cast(k);
            else if (w == QLatin1String("ORDER") && word(k + 1) == QLatin1String("BY"))
                nullsInOrder(k + 2);
            else if (w == QLatin1String("FROM") || w == QLatin1String("JOIN"))
                subSelectName(k);
            else if (w == QLatin1String(">="))
                prefixRange(k);
            else if (isSign(k, "=="))
                replace(k, QStringLiteral("="));
            else if (w == QLatin1String("CONFLICT") && word(k - 1) == QLatin1String("ON"))
                conflictUpdate(k);
            else if (isSign(k, "/"))
                division(k);
            else if (w == QLatin1String("COALESCE") || w == QLatin1String("IFNULL"))
                conditionOrNumber(k);
            else if (piece(k)->kind == Kind::Number && !piece(k)->text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                     && (piece(k)->text.contains(u'.') || piece(k)->text.contains(u'e', Qt::CaseInsensitive))
                     && !isSign(k + 1, "::"))
                at(k).after.prepend(QStringLiteral("::double precision"));  // a decimal number is a double, as in the files
        }
        for (qsizetype k = 0; k < count(); ++k)
            if (word(k) == QLatin1String("GROUP") && word(k + 1) == QLatin1String("BY"))
                groupOrder(k);
        layout();
        QString out;
        out.reserve(m_size + m_size / 4);
        for (const Piece& p : m_pieces) {
            out += p.before;
            if (p.replaced)
                out += p.instead;
            else
                out += p.text;
            out += p.after;
        }
        return out;
    }

private:
    qsizetype count() const { return qsizetype(m_sig.size()); }
    Piece& at(qsizetype k) { return m_pieces[size_t(m_sig[size_t(k)])]; }
    const Piece* piece(qsizetype k) const
    {
        return (k >= 0 && k < count()) ? &m_pieces[size_t(m_sig[size_t(k)])] : nullptr;
    }
    // The word at k in capitals, or the sign as written; empty past either end.
    QStringView word(qsizetype k) const
    {
        const Piece* p = piece(k);
        return p ? p->key : QStringView();
    }
    bool isSign(qsizetype k, const char* sign) const
    {
        const Piece* p = piece(k);
        return p && p->kind == Kind::Sign && p->text == QLatin1String(sign);
    }
    void replace(qsizetype k, const QString& text)
    {
        at(k).instead = text;
        at(k).replaced = true;
    }
    // Drops the pieces from..to and the blanks before them.
    void drop(qsizetype from, qsizetype to)
    {
        const qsizetype first = from > 0 ? m_sig[size_t(from - 1)] + 1 : m_sig[size_t(from)];
        for (qsizetype i = first; i <= m_sig[size_t(to)]; ++i) {
            m_pieces[size_t(i)].instead.clear();
            m_pieces[size_t(i)].replaced = true;
        }
    }
    // The end (inclusive) of the operand or list item that starts at k: up to a comma, a
    // closing parenthesis or a word that ends it, at its own level.
    qsizetype operandEnd(qsizetype k) const
    {
        qsizetype last = k - 1;
        for (qsizetype j = k; j < count(); ++j) {
            if (isSign(j, "(") && m_partner[size_t(j)] > j) {
                last = j = m_partner[size_t(j)];
                continue;
            }
            if (isSign(j, ")") || isSign(j, ",") || isSign(j, ";"))
                break;
            const Piece* p = piece(j);
            if (p->kind == Kind::Word && j > k && endsOperand(p->upper))
                break;
            if (p->kind == Kind::Sign && j > k
                && (p->text == QLatin1String("=") || p->text == QLatin1String("<>") || p->text == QLatin1String("!=")
                    || p->text == QLatin1String("<") || p->text == QLatin1String(">") || p->text == QLatin1String("<=")
                    || p->text == QLatin1String(">=") || p->text == QLatin1String("==")))
                break;
            last = j;
        }
        return last;
    }

    // "Name", [Name] and `Name` as the server names them: lower case, in double quotes (a
    // name the server reserves stays usable).
    void names()
    {
        for (qsizetype k = 0; k < count(); ++k) {
            Piece& p = at(k);
            if (p.kind != Kind::Quoted || word(k - 1) == QLatin1String("COLLATE"))
                continue;  // a collation's name keeps its capitals ("C")
            QString inner = p.text.mid(1, p.text.size() - 2).toString();
            if (p.text.startsWith(u'"'))
                inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            else if (p.text.startsWith(u'`'))
                inner.replace(QStringLiteral("``"), QStringLiteral("`"));
            inner.replace(u'"', QStringLiteral("\"\""));
            replace(k, u'"' + lowered(inner) + u'"');
        }
    }

    // NOCASE compared without regard to case: the shop's collation does as much, and
    // more for accented capitals. BINARY is the server's "C".
    void collation(qsizetype k)
    {
        const QStringView name = word(k + 1);
        if (name == QLatin1String("NOCASE"))
            replace(k + 1, QStringLiteral("jet"));
        else if (name == QLatin1String("BINARY"))
            replace(k + 1, QStringLiteral("\"C\""));
    }

    // main.Table is the file's own schema, first on the connection's path; temp.Table the
    // connection's temporary one.
    void schemaName(qsizetype k)
    {
        if (!isSign(k + 1, ".") || isSign(k - 1, "."))
            return;
        if (word(k) == QLatin1String("MAIN")) {
            for (qsizetype i = m_sig[size_t(k)]; i <= m_sig[size_t(k + 1)]; ++i) {
                m_pieces[size_t(i)].instead.clear();
                m_pieces[size_t(i)].replaced = true;
            }
        }
        else
            replace(k, QStringLiteral("pg_temp"));
    }

    // a IS b and a IS NOT b compare two values where either may be null.
    void isComparison(qsizetype k)
    {
        const bool negated = word(k + 1) == QLatin1String("NOT");
        const qsizetype v = negated ? k + 2 : k + 1;
        const Piece* p = piece(v);
        if (!p)
            return;
        static const QSet<QString> plain = {QStringLiteral("NULL"), QStringLiteral("TRUE"), QStringLiteral("FALSE"),
                                            QStringLiteral("UNKNOWN"), QStringLiteral("DISTINCT")};
        if (p->kind == Kind::Word && plain.contains(p->upper))
            return;
        if (negated)
            replace(k + 1, QStringLiteral("DISTINCT FROM"));
        else
            at(k).after = QStringLiteral(" NOT DISTINCT FROM");
    }

    // SQL's own LIKE in the files ignores the case of ASCII letters only and knows no escape
    // character unless one is named: the server's ILIKE under the "C" collation does the
    // same (a column of the shop's collation could not be matched otherwise).
    void like(qsizetype k)
    {
        const qsizetype start = word(k - 1) == QLatin1String("NOT") ? k - 1 : k;
        at(start).before = QStringLiteral("COLLATE \"C\" ");
        replace(k, QStringLiteral("ILIKE"));
        const qsizetype end = operandEnd(k + 1);
        if (end > k && word(end + 1) != QLatin1String("ESCAPE"))
            at(end).after += QStringLiteral(" ESCAPE ''");
    }

    // LIMIT -1: no limit.
    void limit(qsizetype k)
    {
        if (isSign(k + 1, "-") && piece(k + 2) && piece(k + 2)->kind == Kind::Number) {
            drop(k + 1, k + 1);
            at(k + 2).before = u' ';
            replace(k + 2, QStringLiteral("ALL"));
        }
    }

    // INSERT OR IGNORE: a row whose key is taken is left out. OR ABORT/FAIL/ROLLBACK are
    // the server's own way with a failed statement. OR REPLACE needs the table's key and
    // is not written by the program: it reaches the server as it stands, and is refused.
    void insertOr(qsizetype k)
    {
        if (word(k + 1) != QLatin1String("OR"))
            return;
        const QStringView how = word(k + 2);
        if (how == QLatin1String("IGNORE")) {
            drop(k + 1, k + 2);
            qsizetype end = k + 2;
            for (qsizetype j = k + 3; j < count() && !isSign(j, ";") && word(j) != QLatin1String("RETURNING"); ++j) {
                if (isSign(j, "(") && m_partner[size_t(j)] > j)
                    j = m_partner[size_t(j)];
                if (word(j) == QLatin1String("CONFLICT") && word(j - 1) == QLatin1String("ON"))
                    return;  // its own ON CONFLICT says what a taken key does
                end = j;
            }
            at(end).after += QStringLiteral(" ON CONFLICT DO NOTHING");
        } else if (how == QLatin1String("ABORT") || how == QLatin1String("FAIL") || how == QLatin1String("ROLLBACK")) {
            drop(k + 1, k + 2);
        }
    }

    // CAST(x AS INTEGER) truncates a number toward zero and reads a text's leading number,
    // CAST(x AS REAL) gives a double: the server's casts round and refuse, so the files'
    // casts are functions there.
    void cast(qsizetype k)
    {
        if (!isSign(k + 1, "("))
            return;
        const qsizetype close = m_partner[size_t(k + 1)];
        if (close < 0)
            return;
        qsizetype as = -1;
        for (qsizetype j = k + 2; j < close; ++j) {
            if (isSign(j, "(") && m_partner[size_t(j)] > j)
                j = m_partner[size_t(j)];
            else if (word(j) == QLatin1String("AS"))
                as = j;
        }
        if (as < 0)
            return;
        QStringList type;
        for (qsizetype j = as + 1; j < close; ++j)
            type << word(j).toString();
        const QString t = type.join(u' ');
        static const QSet<QString> integers = {QStringLiteral("INTEGER"), QStringLiteral("INT"), QStringLiteral("BIGINT"),
                                               QStringLiteral("SMALLINT"), QStringLiteral("TINYINT")};
        static const QSet<QString> reals = {QStringLiteral("REAL"), QStringLiteral("FLOAT"), QStringLiteral("DOUBLE"),
                                            QStringLiteral("DOUBLE PRECISION"), QStringLiteral("NUMERIC")};
        if (integers.contains(t))
            replace(k, QStringLiteral("public.cast_integer"));
        else if (reals.contains(t))
            replace(k, QStringLiteral("public.cast_real"));
        else
            return;
        drop(as, close - 1);
    }

    // NULLs come first in an ascending order and last in a descending one, as in the files.
    // `from` is the first item of an ORDER BY or of an index's column list.
    void nullsInOrder(qsizetype from)
    {
        qsizetype k = from;
        while (k < count()) {
            const qsizetype end = operandEndInOrder(k);
            if (end < k)
                return;
            bool hasNulls = false;
            for (qsizetype j = k; j <= end; ++j)
                hasNulls = hasNulls || word(j) == QLatin1String("NULLS");
            // A rowid is never null: its order stays the one its index gives.
            qsizetype last = end;
            if (word(last) == QLatin1String("ASC") || word(last) == QLatin1String("DESC"))
                --last;
            const bool rowid = word(last) == QLatin1String("ROWID") && (last == k || (last == k + 2 && isSign(k + 1, ".")));
            if (!hasNulls && !rowid)
                at(end).after += word(end) == QLatin1String("DESC") ? QStringLiteral(" NULLS LAST")
                                                                     : QStringLiteral(" NULLS FIRST");
            // A column's name given in the select list sorts in a collation of its own
            // ("numero COLLATE JET"): the server reads such a name only alone, so the
            // named expression stands in for it.
            if (piece(k) && piece(k)->kind == Kind::Word && word(k + 1) == QLatin1String("COLLATE") && from >= 2
                && word(from - 1) == QLatin1String("BY"))
                aliasedExpression(from - 2, k);
            if (!isSign(end + 1, ","))
                return;
            k = end + 2;
        }
    }
    // The files give the groups of a GROUP BY in the order of its items, and the program
    // reads a grouped list in that order; the server groups in any order. A select that
    // groups without an ORDER BY of its own is ordered by its groups (a member of a UNION
    // is left alone: an order there would be the whole compound's). Run after the other
    // changes, so that the items are copied as the server reads them.
    void groupOrder(qsizetype group)
    {
        const auto compound = [](QStringView w) {
            return w == QLatin1String("UNION") || w == QLatin1String("EXCEPT") || w == QLatin1String("INTERSECT");
        };
        for (qsizetype j = group - 1; j >= 0; --j) {
            if (isSign(j, ")") && m_partner[size_t(j)] >= 0 && m_partner[size_t(j)] < j) {
                j = m_partner[size_t(j)];
                continue;
            }
            if (isSign(j, "(") || isSign(j, ";"))
                break;
            if (compound(word(j)))
                return;
        }
        QStringList items;
        qsizetype k = group + 2;
        qsizetype last = group + 1;
        while (k < count()) {
            const qsizetype end = operandEnd(k);
            if (end < k)
                return;
            QString item;
            for (qsizetype i = m_sig[size_t(k)]; i <= m_sig[size_t(end)]; ++i) {
                const Piece& p = m_pieces[size_t(i)];
                if (p.kind == Kind::Marker)
                    return;  // its value would be bound twice
                item += p.before + (p.replaced ? p.instead : p.text.toString()) + p.after;
            }
            items << item.trimmed() + QStringLiteral(" NULLS FIRST");
            last = end;
            if (!isSign(end + 1, ","))
                break;
            k = end + 2;
        }
        if (items.isEmpty())
            return;
        for (qsizetype j = last + 1; j < count(); ++j) {
            if (isSign(j, "(") && m_partner[size_t(j)] > j) {
                j = m_partner[size_t(j)];
                continue;
            }
            const QStringView w = word(j);
            if (isSign(j, ")") || isSign(j, ";"))
                break;
            // ON CONFLICT, RETURNING: the rows feed an insert, whose order is no one's.
            if (compound(w) || w == QLatin1String("ORDER") || w == QLatin1String("WINDOW") || w == QLatin1String("ON")
                || w == QLatin1String("RETURNING"))
                return;
            if (w == QLatin1String("LIMIT") || w == QLatin1String("OFFSET") || w == QLatin1String("FOR")) {
                at(j).before += QStringLiteral("ORDER BY ") + items.join(QStringLiteral(", ")) + u' ';
                return;
            }
            last = j;
        }
        at(last).after += QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
    }

    // The expression named by the word at `name` in the select list of the statement whose
    // ORDER is at `order`, put in its place; nothing when there is none or it holds a marker
    // (its value would be bound twice).
    void aliasedExpression(qsizetype order, qsizetype name)
    {
        qsizetype select = -1;
        for (qsizetype j = order - 1; j >= 0; --j) {
            if (isSign(j, ")") && m_partner[size_t(j)] >= 0 && m_partner[size_t(j)] < j) {
                j = m_partner[size_t(j)];
                continue;
            }
            if (isSign(j, "("))
                break;
            if (word(j) == QLatin1String("SELECT")) {
                select = j;
                break;
            }
        }
        if (select < 0)
            return;
        qsizetype start = select + 1;
        for (qsizetype j = start; j < order && word(j) != QLatin1String("FROM"); ++j) {
            if (isSign(j, "(") && m_partner[size_t(j)] > j) {
                j = m_partner[size_t(j)];
                continue;
            }
            if (isSign(j, ",")) {
                start = j + 1;
                continue;
            }
            if (word(j) == QLatin1String("AS") && j > start && sameRun(j + 1, name, 1)) {
                QString expression;
                for (qsizetype i = m_sig[size_t(start)]; i < m_sig[size_t(j)]; ++i) {
                    if (m_pieces[size_t(i)].kind == Kind::Marker)
                        return;
                    expression += m_pieces[size_t(i)].text;
                }
                replace(name, u'(' + expression.trimmed() + u')');
                return;
            }
        }
    }
    qsizetype operandEndInOrder(qsizetype k) const
    {
        qsizetype last = k - 1;
        for (qsizetype j = k; j < count(); ++j) {
            if (isSign(j, "(") && m_partner[size_t(j)] > j) {
                last = j = m_partner[size_t(j)];
                continue;
            }
            if (isSign(j, ")") || isSign(j, ",") || isSign(j, ";"))
                break;
            static const QSet<QString> stops = {QStringLiteral("LIMIT"), QStringLiteral("OFFSET"), QStringLiteral("FETCH"),
                                                QStringLiteral("FOR"), QStringLiteral("UNION"), QStringLiteral("EXCEPT"),
                                                QStringLiteral("INTERSECT"), QStringLiteral("ROWS"), QStringLiteral("RANGE"),
                                                QStringLiteral("GROUPS"), QStringLiteral("WHERE"), QStringLiteral("ON")};
            if (piece(j)->kind == Kind::Word && stops.contains(piece(j)->upper))
                break;
            last = j;
        }
        return last;
    }

    // FROM (SELECT ...) gets a name when it has none: the server wants one.
    void subSelectName(qsizetype k)
    {
        if (!isSign(k + 1, "(") || m_partner[size_t(k + 1)] < 0)
            return;
        const QStringView first = word(k + 2);
        if (first != QLatin1String("SELECT") && first != QLatin1String("WITH") && first != QLatin1String("VALUES"))
            return;
        const qsizetype close = m_partner[size_t(k + 1)];
        const Piece* next = piece(close + 1);
        if (next && (next->kind == Kind::Quoted || (next->kind == Kind::Word && !isClauseWord(next->upper))))
            return;
        at(close).after += QStringLiteral(" AS sub%1").arg(++m_subSelects);
    }

    // A division by zero is null in the files and an error on the server, which would end
    // the whole statement (a stored criterion "Prix / Grandeur > 2" on a size 0): the divisor
    // is null where it is 0.
    void division(qsizetype k)
    {
        qsizetype from = k + 1;
        while (isSign(from, "-") || isSign(from, "+"))
            ++from;
        const Piece* p = piece(from);
        // A number other than 0 needs nothing, nor a divisor already made null where it is 0.
        if (!p || (p->kind == Kind::Number && p->text.toDouble() != 0) || p->upper == QLatin1String("NULLIF"))
            return;
        qsizetype to = from;
        if (isSign(from, "(")) {
            to = m_partner[size_t(from)];
        } else if (p->kind == Kind::Word && p->upper != QLatin1String("CASE") && isSign(from + 1, "(")) {
            to = m_partner[size_t(from + 1)];
        } else if (p->kind == Kind::Word || p->kind == Kind::Quoted) {
            while (isSign(to + 1, ".") && piece(to + 2)
                   && (piece(to + 2)->kind == Kind::Word || piece(to + 2)->kind == Kind::Quoted))
                to += 2;
            if (p->kind == Kind::Word && to == from && (p->upper == QLatin1String("CASE") || p->upper == QLatin1String("NOT")))
                return;
        } else if (p->kind != Kind::Number && p->kind != Kind::Marker && p->kind != Kind::Text) {
            return;
        }
        if (to < from)
            return;
        at(k + 1).before += QStringLiteral("NULLIF(");
        at(to).after.prepend(QStringLiteral(", 0)"));
    }

    // COALESCE((condition), 0): a condition is a number in the files, a truth value on the
    // server, where 0 and 1 beside it are false and true.
    void conditionOrNumber(qsizetype k)
    {
        if (!isSign(k + 1, "(") || !isSign(k + 2, "(") || m_partner[size_t(k + 2)] < 0)
            return;
        const qsizetype close = m_partner[size_t(k + 2)];
        const Piece* n = piece(close + 2);
        if (!isSign(close + 1, ",") || !n || n->kind != Kind::Number || !isSign(close + 3, ")")
            || (n->text != QLatin1String("0") && n->text != QLatin1String("1")))
            return;
        static const QSet<QString> signs = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                            QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                            QStringLiteral(">="), QStringLiteral("==")};
        static const QSet<QString> words = {QStringLiteral("AND"), QStringLiteral("OR"),      QStringLiteral("NOT"),
                                            QStringLiteral("IS"),  QStringLiteral("IN"),      QStringLiteral("LIKE"),
                                            QStringLiteral("BETWEEN"), QStringLiteral("EXISTS"), QStringLiteral("JETLIKE")};
        bool condition = false;
        for (qsizetype j = k + 3; j < close && !condition; ++j) {
            if (isSign(j, "(") && m_partner[size_t(j)] > j) {
                j = m_partner[size_t(j)];
                continue;
            }
            const Piece* p = piece(j);
            condition = (p->kind == Kind::Sign && signs.contains(p->text.toString()))
                        || (p->kind == Kind::Word && words.contains(p->upper));
        }
        if (condition)
            replace(close + 2, n->text == QLatin1String("0") ? QStringLiteral("FALSE") : QStringLiteral("TRUE"));
    }

    // ON CONFLICT ... DO UPDATE SET a = a + excluded.a: the files read a bare name in the
    // values as the row's own; the server finds it ambiguous beside "excluded", so the bare
    // names there are the target table's.
    void conflictUpdate(qsizetype k)
    {
        qsizetype into = -1;
        for (qsizetype j = k - 1; j >= 0 && into < 0; --j)
            if (word(j) == QLatin1String("INTO"))
                into = j;
        if (into < 0)
            return;
        // The target's name, or its alias: the last name before the column list or SELECT.
        qsizetype target = into + 1;
        while (isSign(target + 1, ".") && piece(target + 2))
            target += 2;
        if (word(target + 1) == QLatin1String("AS") && piece(target + 2))
            target += 2;
        const Piece* t = piece(target);
        if (!t || (t->kind != Kind::Word && t->kind != Kind::Quoted))
            return;
        const QString table = t->kind == Kind::Quoted ? at(target).instead : lowered(t->text.toString());
        qsizetype set = -1;
        for (qsizetype j = k + 1; j < count() && set < 0; ++j) {
            if (isSign(j, "(") && m_partner[size_t(j)] > j)
                j = m_partner[size_t(j)];
            else if (word(j) == QLatin1String("SET") && word(j - 1) == QLatin1String("UPDATE"))
                set = j;
        }
        if (set < 0)
            return;
        static const QSet<QString> words = {
            QStringLiteral("CASE"), QStringLiteral("WHEN"),   QStringLiteral("THEN"),  QStringLiteral("ELSE"),
            QStringLiteral("END"),  QStringLiteral("AND"),    QStringLiteral("OR"),    QStringLiteral("NOT"),
            QStringLiteral("NULL"), QStringLiteral("IS"),     QStringLiteral("IN"),    QStringLiteral("BETWEEN"),
            QStringLiteral("LIKE"), QStringLiteral("TRUE"),   QStringLiteral("FALSE"), QStringLiteral("DISTINCT"),
            QStringLiteral("FROM"), QStringLiteral("COLLATE"), QStringLiteral("CAST"), QStringLiteral("AS"),
            QStringLiteral("EXCLUDED"), QStringLiteral("ESCAPE"),
        };
        bool value = false;  // in a value, not at a column to set
        for (qsizetype j = set + 1; j < count(); ++j) {
            if (isSign(j, "(") && m_partner[size_t(j)] > j) {
                if (word(j + 1) == QLatin1String("SELECT"))
                    j = m_partner[size_t(j)];
                continue;
            }
            if (isSign(j, ",") || isSign(j, ";") || word(j) == QLatin1String("WHERE") || word(j) == QLatin1String("RETURNING")
                || word(j) == QLatin1String("ON")) {
                if (!isSign(j, ","))
                    return;
                value = false;
                continue;
            }
            if (isSign(j, "=") && !value) {
                value = true;
                continue;
            }
            const Piece* p = piece(j);
            if (value && p->kind == Kind::Word && !words.contains(p->upper) && !isSign(j - 1, ".") && !isSign(j + 1, ".")
                && !isSign(j + 1, "(") && word(j - 1) != QLatin1String("COLLATE") && word(j - 1) != QLatin1String("AS"))
                at(j).before = u'"' + QString(table).remove(u'"') + QStringLiteral("\".");
        }
    }

    // The prefix range of a Like on a name's first letters, "x >= ? AND x < ? AND ...
    // JETLIKE(x, ?)": its upper end is the prefix's last character plus one, which bounds the
    // prefix in the files' order but not always in the server's, which puts punctuation
    // before digits and letters ("z" + 1 is "{"). The server's bound is the prefix followed
    // by the highest character of its order.
    void prefixRange(qsizetype k)
    {
        // x is one name, or table.name.
        auto operandBefore = [&](qsizetype at) -> qsizetype {
            if (isSign(at - 2, ".") && piece(at - 3))
                return at - 3;
            return at - 1;
        };
        const qsizetype x = operandBefore(k);
        if (x < 0 || !isMarker(k + 1) || word(k + 2) != QLatin1String("AND"))
            return;
        const qsizetype len = k - x;
        if (!sameRun(x, k + 3, len) || !isSign(k + 3 + len, "<") || !isMarker(k + 4 + len))
            return;
        const qsizetype high = k + 4 + len;
        // The Like on x follows in the same condition.
        for (qsizetype j = high + 1; j < count() && !isSign(j, ";"); ++j) {
            if (isSign(j, ")") && m_partner[size_t(j)] >= 0 && m_partner[size_t(j)] < x)
                return;
            if (word(j) == QLatin1String("JETLIKE") && isSign(j + 1, "(") && sameRun(x, j + 2, len)) {
                at(high).before = QStringLiteral("public.jet_prefix_end(");
                at(high).after = QStringLiteral(")");
                return;
            }
        }
    }
    bool isMarker(qsizetype k) const { return piece(k) && piece(k)->kind == Kind::Marker; }
    bool sameRun(qsizetype a, qsizetype b, qsizetype len) const
    {
        for (qsizetype i = 0; i < len; ++i) {
            const Piece* pa = piece(a + i);
            const Piece* pb = piece(b + i);
            if (!pa || !pb || pa->kind != pb->kind || pa->text.compare(pb->text, Qt::CaseInsensitive) != 0)
                return false;
        }
        return true;
    }

    // CREATE TABLE and CREATE INDEX in the server's terms: its types (INTEGER is 8 bytes and
    // REAL a double, as in the files), a rowid on every table, and indexes that keep NULLs
    // where the orders want them.
    void layout()
    {
        qsizetype k = 0;
        if (word(k) != QLatin1String("CREATE") && word(k) != QLatin1String("ALTER"))
            return;
        ++k;
        if (word(k) == QLatin1String("UNIQUE"))
            ++k;
        if (word(k) == QLatin1String("INDEX")) {
            // CREATE INDEX schema.name ON table: the server names the schema on the table.
            qsizetype name = k + 1;
            if (word(name) == QLatin1String("IF") && word(name + 1) == QLatin1String("NOT"))
                name += 3;
            if (isSign(name + 1, ".") && word(name + 3) == QLatin1String("ON") && piece(name + 4)
                && !isSign(name + 5, ".")) {
                const QString schema = at(name).replaced ? at(name).instead : at(name).text.toString();
                if (!at(name).replaced || !schema.isEmpty()) {
                    for (qsizetype i = m_sig[size_t(name)]; i <= m_sig[size_t(name + 1)]; ++i) {
                        m_pieces[size_t(i)].instead.clear();
                        m_pieces[size_t(i)].replaced = true;
                    }
                    at(name + 4).before = schema + u'.';
                }
            }
            for (qsizetype j = k; j < count(); ++j)
                if (isSign(j, "(")) {
                    nullsInOrder(j + 1);
                    return;
                }
            return;
        }
        if (word(k) == QLatin1String("TEMP") || word(k) == QLatin1String("TEMPORARY"))
            ++k;
        if (word(k) != QLatin1String("TABLE"))
            return;
        if (word(0) == QLatin1String("ALTER")) {
            for (qsizetype j = k + 1; j < count(); ++j)
                if (word(j) == QLatin1String("ADD")) {
                    const qsizetype a = word(j + 1) == QLatin1String("COLUMN") ? j + 2 : j + 1;
                    qsizetype b = a;
                    while (b + 1 < count() && !isSign(b + 1, ";"))
                        ++b;
                    column(a, b);
                    return;
                }
            return;
        }
        qsizetype open = -1;
        for (qsizetype j = k + 1; j < count() && open < 0; ++j) {
            if (word(j) == QLatin1String("AS"))
                return;  // CREATE TABLE ... AS SELECT: the types are the select's
            if (isSign(j, "("))
                open = j;
        }
        if (open < 0 || m_partner[size_t(open)] < open)
            return;
        const qsizetype close = m_partner[size_t(open)];
        bool hasRowid = false;
        for (qsizetype a = open + 1; a < close;) {
            qsizetype b = a;
            while (b + 1 < close && !isSign(b + 1, ",")) {
                ++b;
                if (isSign(b, "(") && m_partner[size_t(b)] > b)
                    b = m_partner[size_t(b)];
            }
            hasRowid = column(a, b) || hasRowid;
            a = b + 2;
        }
        if (!hasRowid)
            at(close).before = QStringLiteral(", rowid bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE");
    }
    // A column's definition, pieces a..b, in the server's types: the files' type names read
    // by the files' own rule (INT: an 8-byte integer; CHAR, CLOB or TEXT: a text; BLOB: bytes;
    // anything else a double), a counter key given its numbers by the server. True for the
    // rowid column.
    bool column(qsizetype a, qsizetype b)
    {
        static const QSet<QString> constraints = {
            QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),     QStringLiteral("CHECK"),
            QStringLiteral("FOREIGN"), QStringLiteral("CONSTRAINT"), QStringLiteral("NOT"),
            QStringLiteral("NULL"),    QStringLiteral("DEFAULT"),    QStringLiteral("COLLATE"),
            QStringLiteral("REFERENCES"), QStringLiteral("GENERATED"), QStringLiteral("AS"),
        };
        const Piece* first = piece(a);
        if (!first || (first->kind == Kind::Word && constraints.contains(first->upper)))
            return false;
        const QString name = first->kind == Kind::Quoted ? at(a).instead : lowered(first->text.toString());
        if (name == QLatin1String("rowid") || name == QLatin1String("\"rowid\""))
            return true;
        qsizetype typeEnd = a;
        QString type;
        for (qsizetype j = a + 1; j <= b; ++j) {
            const Piece* p = piece(j);
            if (p->kind == Kind::Word && !constraints.contains(p->upper) && p->upper != QLatin1String("AUTOINCREMENT")) {
                type += p->upper + u' ';
                typeEnd = j;
            } else if (isSign(j, "(") && j == typeEnd + 1 && typeEnd > a && m_partner[size_t(j)] > j) {
                typeEnd = j = m_partner[size_t(j)];
            } else {
                break;
            }
        }
        bool key = false;
        bool generated = false;
        for (qsizetype j = typeEnd + 1; j <= b; ++j) {
            generated = generated || word(j) == QLatin1String("GENERATED");
            if (word(j) == QLatin1String("PRIMARY"))
                key = true;
            else if (word(j) == QLatin1String("AUTOINCREMENT"))
                drop(j, j);
        }
        if (typeEnd == a)
            return false;
        QString server;
        if (type.contains(QLatin1String("INT")))
            server = key && !generated ? QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY") : QStringLiteral("bigint");
        else if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT")))
            server = QStringLiteral("text");
        else if (type.contains(QLatin1String("BLOB")))
            server = QStringLiteral("bytea");
        else
            server = QStringLiteral("double precision");
        replace(a + 1, server);
        drop(a + 2, typeEnd);
        return false;
    }

    std::vector<Piece> m_pieces;
    qsizetype m_size = 0;
    std::vector<qsizetype> m_sig;      // the pieces that are not blanks or comments
    std::vector<qsizetype> m_partner;  // by position in m_sig
    int m_subSelects = 0;
};

}  // namespace

QString PgDialect::serverSql(const QString& sql)
{
    return Statement(sql).serverText();
}

// ---------------------------------------------------------------------------------------
// The shop's text rules on the server

QStringList PgDialect::installStatements()
{
    return {
        // Letters compare by base letter without regard to case or accent, then by accent;
        // equal texts differ at most in case. ICU at its second level does that. Its order
        // differs from the files' for rarer signs only: punctuation and symbols before
        // digits and letters ("{" and "~" after "z" in the files, ":" after "9"), ligatures
        // and "ß" with the letters they stand for (after "z" in the files), accents of one
        // letter among themselves by ICU's weights rather than by code, and the letters the
        // files fold to another ("ſ" to "s", the final sigma ...) as letters apart from it
        // in comparisons and groups (Like folds them: jet_fold below). A Between whose
        // two ends the two orders place differently finds other rows on the server.
        QStringLiteral("CREATE COLLATION IF NOT EXISTS public.jet (provider = icu, locale = 'und-u-ks-level2', "
                       "deterministic = false)"),

        // The shop's Like pattern (* ? # [..] [!..]) as the server's regular expression,
        // whole value, ASCII signs taken literally.
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION public.jetlike_regex(pattern text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $body$
DECLARE
    p text COLLATE "C" := pattern;
    n integer := length(pattern);
    re text COLLATE "C" := '^(?:';
    i integer := 1;
    c text COLLATE "C";
    stop integer;
    list text COLLATE "C";
    k integer;
    lc text COLLATE "C";
BEGIN
    WHILE i <= n LOOP
        c := substr(p, i, 1);
        IF c = '*' THEN
            IF i = 1 OR substr(p, i - 1, 1) <> '*' THEN
                re := re || '.*';
            END IF;
        ELSIF c = '?' THEN
            re := re || '.';
        ELSIF c = '#' THEN
            re := re || '[0-9]';
        ELSIF c = '[' THEN
            stop := strpos(substr(p, i + 1), ']');
            IF stop = 0 THEN
                re := re || '\[';
            ELSE
                list := substr(p, i + 1, stop - 1);
                i := i + stop;
                IF list <> '' THEN
                    IF length(list) > 1 AND substr(list, 1, 1) = '!' THEN
                        re := re || '[^';
                        list := substr(list, 2);
                    ELSE
                        re := re || '[';
                    END IF;
                    FOR k IN 1 .. length(list) LOOP
                        lc := substr(list, k, 1);
                        IF lc = '-' AND k > 1 AND k < length(list) THEN
                            re := re || '-';
                        ELSIF ascii(lc) < 128 AND lc !~ '[A-Za-z0-9]' THEN
                            re := re || '\' || lc;
                        ELSE
                            re := re || lc;
                        END IF;
                    END LOOP;
                    re := re || ']';
                END IF;
            END IF;
        ELSIF ascii(c) < 128 AND c !~ '[A-Za-z0-9]' THEN
            re := re || '\' || c;
        ELSE
            re := re || c;
        END IF;
        i := i + 1;
    END LOOP;
    RETURN re || ')$';
END
$body$)"),
        // Like as the shop matches it: the whole value, letter case ignored (every letter,
        // accented ones too). The value is read under a plain collation: the server matches
        // no pattern under the shop's own.
        // The letters whose case folds to another letter than their lower case (the long s
        // to s, the final sigma to sigma ...) are folded first on both sides, as the files'
        // comparison folds them.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.jet_fold(value text) RETURNS text "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS "
                       "$$ SELECT translate(value, U&'\\017F\\212A\\212B\\03C2\\03D0\\03D1\\03D5\\03D6\\03F0\\03F1\\03F5\\1E9B\\1FBE', "
                       "U&'sk\\00E5\\03C3\\03B2\\03B8\\03C6\\03C0\\03BA\\03C1\\03B5\\1E61\\03B9') $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.jetlike(value text, pattern text) RETURNS boolean "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS "
                       "$$ SELECT (public.jet_fold(value) COLLATE \"und-x-icu\") ~* public.jetlike_regex(public.jet_fold(pattern)) $$"),
        // A number is matched by the text the files give it (12.0 for a double 12).
        QStringLiteral("CREATE OR REPLACE FUNCTION public.number_text(value double precision) RETURNS text "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS "
                       "$$ SELECT CASE WHEN value = trunc(value) AND abs(value) < 1e15 "
                       "THEN trunc(value)::bigint::text || '.0' WHEN abs(value) >= 1e15 OR abs(value) < 1e-4 "
                       "OR value <> value THEN value::text ELSE regexp_replace(rtrim(round(value::numeric, "
                       "greatest(14 - floor(log(abs(value)))::integer, 1))::text, '0'), '\\.$', '.0') END $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.jetlike(value double precision, pattern text) RETURNS boolean "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT public.jetlike(public.number_text(value), pattern) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.jetlike(value bigint, pattern text) RETURNS boolean "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT public.jetlike(value::text, pattern) $$"),
        // The upper end of a name-prefix range: the prefix (the bound given less one on its
        // last character) followed by U+FFFF, which ICU sorts after every character.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.jet_prefix_end(bound text) RETURNS text "
                       "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS "
                       "$$ SELECT left(bound, -1) || chr(ascii(right(bound, 1)) - 1) || U&'\\FFFF' $$"),
        // A number's bound stays as it is.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.jet_prefix_end(bound double precision) RETURNS double precision "
                       "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT bound $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.jet_prefix_end(bound bigint) RETURNS bigint "
                       "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT bound $$"),

        // The files' functions the statements use.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.ifnull(anycompatible, anycompatible) RETURNS anycompatible "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce($1, $2) $$"),
        // The sum that is 0.0, never null, for no row.
        QStringLiteral("CREATE OR REPLACE AGGREGATE public.total(double precision) (SFUNC = float8pl, STYPE = float8, "
                       "INITCOND = '0', COMBINEFUNC = float8pl, PARALLEL = SAFE)"),
        // max and min of two values: null when either is.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.max(anycompatible, anycompatible) RETURNS anycompatible "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN $1 >= $2 THEN $1 WHEN $1 < $2 THEN $2 END $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.min(anycompatible, anycompatible) RETURNS anycompatible "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN $1 <= $2 THEN $1 WHEN $1 > $2 THEN $2 END $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.instr(text, text) RETURNS bigint "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT strpos($1 COLLATE \"C\", $2) $$"),
        // A value's storage class as the files name it.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.typeof(anyelement) RETURNS text "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN $1 IS NULL THEN 'null' "
                       "ELSE CASE pg_typeof($1) WHEN 'bigint'::regtype THEN 'integer' WHEN 'integer'::regtype THEN 'integer' "
                       "WHEN 'smallint'::regtype THEN 'integer' WHEN 'boolean'::regtype THEN 'integer' "
                       "WHEN 'double precision'::regtype THEN 'real' WHEN 'real'::regtype THEN 'real' "
                       "WHEN 'numeric'::regtype THEN 'real' WHEN 'bytea'::regtype THEN 'blob' ELSE 'text' END END $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.typeof(text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS "
                       "$$ SELECT CASE WHEN $1 IS NULL THEN 'null' ELSE 'text' END $$"),
        // The values of a group joined, nulls left out, by "," or the separator given.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.group_concat_step(acc text, value text, sep text) RETURNS text "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN value IS NULL THEN acc "
                       "WHEN acc IS NULL THEN value ELSE acc || sep || value END $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.group_concat_step(acc text, value text) RETURNS text "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT public.group_concat_step(acc, value, ',') $$"),
        QStringLiteral("CREATE OR REPLACE AGGREGATE public.group_concat(text, text) (SFUNC = public.group_concat_step, "
                       "STYPE = text)"),
        QStringLiteral("CREATE OR REPLACE AGGREGATE public.group_concat(text) (SFUNC = public.group_concat_step, STYPE = text)"),
        // The elements of a JSON array: key their place from 0, value their text.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.json_each(text) RETURNS TABLE(key bigint, value text) "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS "
                       "$$ SELECT o - 1, e FROM json_array_elements_text($1::json) WITH ORDINALITY AS t(e, o) $$"),

        // The files' catalogue as the statements read it, for the schema of the connection's
        // file: its tables and indexes (an index's text when it is no constraint's, rowid the
        // order of their making), the last value each counter gave, an index list and an
        // index's fields. Names compare without regard to case, as the files' do.
        QStringLiteral("CREATE OR REPLACE VIEW public.sqlite_master AS "
                       "SELECT CASE c.relkind WHEN 'i' THEN 'index' ELSE 'table' END::text AS type, "
                       "c.relname::text COLLATE jet AS name, coalesce(t.relname, c.relname)::text COLLATE jet AS tbl_name, "
                       "0::bigint AS rootpage, CASE WHEN c.relkind = 'i' AND NOT EXISTS (SELECT 1 FROM pg_constraint k "
                       "WHERE k.conindid = c.oid) THEN pg_get_indexdef(c.oid) END AS sql, c.oid::bigint AS rowid "
                       "FROM pg_class c LEFT JOIN pg_index i ON i.indexrelid = c.oid LEFT JOIN pg_class t ON t.oid = i.indrelid "
                       "WHERE c.relnamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema()) "
                       "AND c.relkind IN ('r', 'p', 'i')"),
        QStringLiteral("CREATE OR REPLACE VIEW public.sqlite_sequence AS "
                       "SELECT t.relname::text COLLATE jet AS name, s.last_value AS seq, q.oid::regclass AS sequence "
                       "FROM pg_depend d "
                       "JOIN pg_class q ON q.oid = d.objid AND q.relkind = 'S' JOIN pg_class t ON t.oid = d.refobjid "
                       "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid "
                       "JOIN pg_sequences s ON s.schemaname = current_schema() AND s.sequencename = q.relname "
                       "WHERE t.relnamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema()) "
                       "AND d.classid = 'pg_class'::regclass AND d.refclassid = 'pg_class'::regclass "
                       "AND d.deptype IN ('a', 'i') AND a.attname <> 'rowid' AND s.last_value IS NOT NULL"),
        // A counter's last value set, as the files let it be.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.sqlite_sequence_set() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$ BEGIN PERFORM setval(OLD.sequence, greatest(NEW.seq, 1), NEW.seq >= 1); RETURN NEW; END $$"),
        QStringLiteral("CREATE OR REPLACE TRIGGER sqlite_sequence_set INSTEAD OF UPDATE ON public.sqlite_sequence "
                       "FOR EACH ROW EXECUTE FUNCTION public.sqlite_sequence_set()"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.pragma_index_list(tbl text) "
                       "RETURNS TABLE(seq bigint, name text, \"unique\" bigint, origin text, partial bigint) "
                       "LANGUAGE sql STABLE AS $$ SELECT row_number() OVER (ORDER BY ic.oid DESC) - 1, ic.relname::text, "
                       "CASE WHEN i.indisunique THEN 1 ELSE 0 END, CASE WHEN i.indisprimary THEN 'pk' WHEN EXISTS "
                       "(SELECT 1 FROM pg_constraint k WHERE k.conindid = ic.oid) THEN 'u' ELSE 'c' END, "
                       "CASE WHEN i.indpred IS NULL THEN 0 ELSE 1 END "
                       "FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid JOIN pg_class t ON t.oid = i.indrelid "
                       "WHERE t.relnamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema()) "
                       "AND t.relname = lower(tbl) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.pragma_index_info(idx text) "
                       "RETURNS TABLE(seqno bigint, cid bigint, name text) "
                       "LANGUAGE sql STABLE AS $$ SELECT k.o - 1, CASE WHEN k.a > 0 THEN k.a - 1 ELSE -2 END, a.attname::text "
                       "FROM pg_index i JOIN pg_class ic ON ic.oid = i.indexrelid "
                       "CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY AS k(a, o) "
                       "LEFT JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.a AND k.a > 0 "
                       "WHERE ic.relnamespace = (SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema()) "
                       "AND ic.relname = lower(idx) AND k.o <= i.indnkeyatts ORDER BY k.o $$"),

        // The files' casts: to an integer toward zero (a text by its leading integer, 0 when
        // it has none), to a double (a text by its leading number).
        QStringLiteral("CREATE OR REPLACE FUNCTION public.cast_integer(double precision) RETURNS bigint "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN $1 >= 9223372036854775807 THEN "
                       "9223372036854775807 WHEN $1 <= -9223372036854775808 THEN -9223372036854775808 "
                       "ELSE trunc($1)::bigint END $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.cast_integer(numeric) RETURNS bigint "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT public.cast_integer($1::double precision) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.cast_integer(bigint) RETURNS bigint "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.cast_integer(text) RETURNS bigint "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN $1 IS NOT NULL THEN "
                       "least(greatest(coalesce(substring($1 COLLATE \"C\" from '^\\s*([+-]?[0-9]+)')::numeric, 0), "
                       "-9223372036854775808), 9223372036854775807)::bigint END $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.cast_real(double precision) RETURNS double precision "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.cast_real(numeric) RETURNS double precision "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1::double precision $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.cast_real(bigint) RETURNS double precision "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1::double precision $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.cast_real(text) RETURNS double precision "
                       "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN $1 IS NOT NULL THEN "
                       "coalesce(substring($1 COLLATE \"C\" from "
                       "'^\\s*([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)')::double precision, 0) END $$"),
    };
}

QString PgDialect::textArray(const QStringList& texts)
{
    QStringList quoted;
    quoted.reserve(texts.size());
    for (QString t : texts) {
        t.replace(u'\\', QStringLiteral("\\\\"));
        t.replace(u'"', QStringLiteral("\\\""));
        quoted << u'"' + t + u'"';
    }
    return u'{' + quoted.join(u',') + u'}';
}
