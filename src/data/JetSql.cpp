/*
 * Gives SQLite a text order and a Like of its own, the same rules to C++ code, and a strict reader
 * that turns a stored query or condition into a bound statement. install() registers the collation
 * and the Like function on a connection, and the comparison, key and matching helpers reuse their
 * tables and pattern translation outside SQLite. The Between and Like builders write a range an
 * index can serve only where that range cannot change the result, and keep the general form
 * otherwise. The reader tokenizes once, then descends from Or through And, Not, predicates and
 * arithmetic to literals and field names. It writes every name quoted and every literal as a '?'
 * with its value in order, and a failed read reports the refusal found furthest into the text.
 */
#include "data/JetSql.h"
#include "data/JetSqlLimits.h"

#include "data/DateSerial.h"
#include "data/SqliteAccess.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------------------
// Collation
//
// Letters are compared first by their base letter without case or accent ("é" and "E" are
// both "e"), then, between texts equal on that level, by their case-folded form, so
// "ete" < "été" < "etf" and "SKI" equals "ski". Both levels map each character alone,
// which keeps the order total and consistent for the indexes built on it.

namespace {

// Two lookup tables with one entry for each code unit below U+10000: primary holds the case-folded
// base letter and folded the case-folded character itself. Each holds 65536 char16_t values, 128
// KiB, so such a character costs one array read per level.
struct FoldTables {
    std::vector<char16_t> primary;
    std::vector<char16_t> folded;
    // Fills both tables in one pass over every value below 0x10000, surrogate code units included,
    // so any char16_t can index them.
    FoldTables() : primary(0x10000), folded(0x10000)
    {
        for (char32_t c = 0; c < 0x10000; ++c) {
            const char32_t f = QChar::toCaseFolded(c);
            folded[c] = char16_t(f);
            char32_t base = c;
            // Follow canonical decompositions down to the base letter (ǖ -> ü -> u).
            for (int depth = 0; depth < 4; ++depth) {
                // Only canonical decompositions are followed; a character whose decomposition has
                // another tag, a compatibility form for one, keeps itself as its base.
                if (QChar::decompositionTag(base) != QChar::Canonical)
                    break;
                const QString d = QChar::decomposition(base);
                if (d.isEmpty())
                    break;
                // The first character of a decomposition is the base and the combining marks after
                // it are dropped: U+00E9 decomposes to 'e' followed by U+0301, so its base becomes
                // 'e'.
                base = d.at(0).unicode();
            }
            const char32_t bf = QChar::toCaseFolded(base);
            // The primary level is the base folded, so 'É' gives 'e'. Should that fold leave the
            // 16-bit range, the entry takes the character's own fold instead.
            primary[c] = bf < 0x10000 ? char16_t(bf) : char16_t(f);
        }
    }
};

const FoldTables& foldTables()
{
    // Built on first use and shared for the whole process; a function-local static is initialised
    // once even when several threads arrive together.
    static const FoldTables t;
    return t;
}

inline char32_t primaryOf(char32_t c)
{
    // Above U+FFFF there is no table and no decomposition: the primary level is the case fold
    // alone, so such a character's two levels are always equal.
    return c < 0x10000 ? foldTables().primary[c] : QChar::toCaseFolded(c);
}

inline char32_t foldOf(char32_t c)
{
    // Same split as primaryOf: the table below U+10000, a direct fold above it.
    return c < 0x10000 ? foldTables().folded[c] : QChar::toCaseFolded(c);
}

// Reads one code point of UTF-8; malformed bytes read as themselves.
inline char32_t nextUtf8(const unsigned char* s, int n, int& i)
{
    // Precondition i < n; i is left just after the bytes read. Example 'é' as C3 A9: one extra
    // byte, c starts at 0x03, then (0x03 << 6) | 0x29 gives 0xE9.
    const unsigned char b = s[i++];
    if (b < 0x80)
        return b;
    // A lead byte 0xC0 to 0xDF takes one more byte, 0xE0 to 0xEF two, 0xF0 and above three; a byte
    // 0x80 to 0xBF met as a lead gets none and comes back as its own value.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : (b & 0x1F);
    // A sequence cut short by the end of the text returns its lead byte after advancing one byte
    // only, so the bytes behind it are read one by one.
    if (extra == 0 || i + extra > n)
        return b;
    for (int k = 0; k < extra; ++k)
        c = (c << 6) | (s[i++] & 0x3F);
    return c;
}

inline char32_t nextUtf16(QStringView s, qsizetype& i)
{
    // A high surrogate followed by a low one reads as one code point; an unpaired surrogate comes
    // back as its own code unit.
    const QChar c = s.at(i++);
    if (c.isHighSurrogate() && i < s.size() && s.at(i).isLowSurrogate())
        return QChar::surrogateToUcs4(c, s.at(i++));
    return c.unicode();
}

// Walks two texts through their reader callbacks, each filling one code point and returning false
// at the end. A text that runs on past the other is always greater. Otherwise the first primary
// difference decides, and the first fold difference decides only when the texts are equal on the
// primary level. Example 'ete' against 'été': the first letters share primary 'e' and differ in
// fold, 0x65 below 0xE9, so secondary is -1; the rest matches and -1 is returned.
template <typename NextA, typename NextB>
int compareCodePoints(NextA nextA, NextB nextB)
{
    int secondary = 0;
    for (;;) {
        char32_t a = 0, b = 0;
        const bool hasA = nextA(a);
        const bool hasB = nextB(b);
        if (!hasA || !hasB)
            return hasA ? 1 : hasB ? -1 : secondary;
        // Identical code points are equal on both levels; skipping them spares two table reads for
        // most characters.
        if (a == b)
            continue;
        // Different primaries settle the order at once, any fold difference seen earlier
        // notwithstanding: in 'été' against 'etf' the first letters set secondary to +1, then é
        // against f gives -1.
        const char32_t pa = primaryOf(a), pb = primaryOf(b);
        if (pa != pb)
            return pa < pb ? -1 : 1;
        // Only the first fold difference counts: 'été' against 'etè' is settled by é against e on
        // the first letter, whatever follows.
        if (secondary == 0) {
            const char32_t fa = foldOf(a), fb = foldOf(b);
            if (fa != fb)
                secondary = fa < fb ? -1 : 1;
        }
    }
}

inline unsigned char asciiLower(unsigned char c)
{
    // Lowers A to Z only; for ASCII this equals the case fold, which keeps the fast path in step
    // with compareCodePoints.
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

// SQLite collation callback: the texts come as UTF-8 byte runs of lengths na and nb with no
// terminator, and the result is negative, zero or positive. The unnamed first parameter is the
// user data, registered as null by install().
int jetCollate(void*, int na, const void* pa, int nb, const void* pb)
{
    const auto* a = static_cast<const unsigned char*>(pa);
    const auto* b = static_cast<const unsigned char*>(pb);
    // Plain ASCII, the usual case, needs no tables; the first other character hands the
    // rest over to the full comparison (the equal ASCII part cannot change its result).
    const int m = qMin(na, nb);
    // i ends at the first position where either byte is non-ASCII, or at m when the common length
    // is all ASCII.
    int i = 0;
    for (; i < m; ++i) {
        const unsigned char ca = a[i], cb = b[i];
        if ((ca | cb) & 0x80)
            break;
        // Example 'ski' against 'SKI': every pair lowers to the same byte, the loop runs out, and
        // the equal lengths give 0.
        const unsigned char la = asciiLower(ca), lb = asciiLower(cb);
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    // Settled here only when no non-ASCII byte waits at position m in the longer text: the shorter
    // text sorts first, as 'ab' before 'ABC', and equal lengths are equal.
    if (i == m && !(i < na && (a[i] & 0x80)) && !(i < nb && (b[i] & 0x80))) {
        // One is a prefix of the other, or both are equal without regard to case; the
        // case-folded tie-break equals the lower-case one for ASCII.
        if (na != nb)
            return na < nb ? -1 : 1;
        return 0;
    }
    // From position i on both texts go through the tables; the ASCII part before it holds no fold
    // difference to carry, its letters having been equal once lowered.
    int ia = i, ib = i;
    return compareCodePoints(
        [&](char32_t& c) {
            if (ia >= na)
                return false;
            c = nextUtf8(a, na, ia);
            return true;
        },
        [&](char32_t& c) {
            if (ib >= nb)
                return false;
            c = nextUtf8(b, nb, ib);
            return true;
        });
}

// ---------------------------------------------------------------------------------------
// Like

void destroyRegex(void* p) { delete static_cast<QRegularExpression*>(p); }

QRegularExpression makeLikeRegex(const QString& pattern)
{
    // Case-insensitive, so 'a*' matches 'Apple'; the dot matches every character, line breaks
    // included, so '?' and '*' span them.
    return QRegularExpression(JetSql::likeToRegex(pattern),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::DotMatchesEverythingOption);
}

void jetLike(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A NULL value or a NULL pattern gives NULL rather than false, as SQL comparisons do.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Slot 1 is the pattern argument; SQLite hands back a regex kept from an earlier row of the
    // same statement only while that argument has not changed.
    auto* re = static_cast<QRegularExpression*>(sqlite3_get_auxdata(ctx, 1));
    if (!re) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        const QString pattern = QString::fromUtf8(p, sqlite3_value_bytes(argv[1]));
        // From set_auxdata on SQLite owns it and frees it through destroyRegex.
        auto* made = new QRegularExpression(makeLikeRegex(pattern));
        // SQLite keeps the compiled pattern for the next rows while the pattern stays the
        // same (a literal or a bound parameter), or frees it at once.
        sqlite3_set_auxdata(ctx, 1, made, destroyRegex);
        // Read back rather than using made: when SQLite cannot keep the data it runs the
        // destructor at once, and made would already be freed.
        re = static_cast<QRegularExpression*>(sqlite3_get_auxdata(ctx, 1));
        // Not kept: this one row is matched with a regex compiled for it alone.
        if (!re) {
            const auto* v = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            const QString value = QString::fromUtf8(v, sqlite3_value_bytes(argv[0]));
            sqlite3_result_int(ctx, makeLikeRegex(pattern).match(value).hasMatch() ? 1 : 0);
            return;
        }
    }
    // sqlite3_value_text turns a number into its text, so a number column is matched on its
    // digits; the byte count is read after it so that it is the length of that UTF-8 form.
    const auto* v = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString value = QString::fromUtf8(v, sqlite3_value_bytes(argv[0]));
    sqlite3_result_int(ctx, re->match(value).hasMatch() ? 1 : 0);
}

bool isAsciiAlnum(QChar c)
{
    // ASCII letters and digits only; accented letters do not count here.
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// One character for a regular expression: ASCII punctuation escaped, the rest verbatim.
QString reChar(QChar c)
{
    // Every ASCII character other than a letter or digit is escaped, blanks and control characters
    // included, and a backslash before such a character is a literal in PCRE. Letters, digits and
    // everything from U+0080 up carry no meaning in a pattern and go in as they are.
    if (c.unicode() < 0x80 && !isAsciiAlnum(c))
        return QStringLiteral("\\") + c;
    return QString(c);
}

}  // namespace

// The collation order for UTF-16 text outside SQLite, by the same compareCodePoints walk as
// jetCollate; orderedBounds uses it to foresee how a column with the collation ranks two ends.
int JetSql::compareText(QStringView a, QStringView b)
{
    qsizetype ia = 0, ib = 0;
    return compareCodePoints(
        [&](char32_t& c) {
            if (ia >= a.size())
                return false;
            c = nextUtf16(a, ia);
            return true;
        },
        [&](char32_t& c) {
            if (ib >= b.size())
                return false;
            c = nextUtf16(b, ib);
            return true;
        });
}

int JetSql::compareUtf8(QByteArrayView a, QByteArrayView b)
{
    // Runs the SQLite callback itself, fast ASCII path included, with the sizes narrowed to int as
    // the callback takes them.
    return jetCollate(nullptr, int(a.size()), a.data(), int(b.size()), b.data());
}

// A key that comes out equal for two texts the collation finds equal: each code point writes its
// primary level and then its fold. Example 'É' and 'é' both give 'e' followed by 'é', while 'e'
// gives 'ee'.
QString JetSql::cle(QStringView text)
{
    // Two texts are equal when each of their characters is, on both levels.
    QString out;
    // Room for two units per input unit, enough while every level stays below U+10000.
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = nextUtf16(text, i);
        for (const char32_t k : {primaryOf(c), foldOf(c)}) {
            if (QChar::requiresSurrogates(k)) {
                out += QChar(QChar::highSurrogate(k));
                out += QChar(QChar::lowSurrogate(k));
            } else {
                out += QChar(char16_t(k));
            }
        }
    }
    return out;
}

// Appends to out rather than replacing it, so one buffer can hold several keys. Example 'A1'
// appends the two bytes 'a1', as 'A' folds to 'a' on both levels.
void JetSql::cleOctets(QByteArray& out, QByteArrayView utf8)
{
    // Each character by its two levels: one byte when both are the same ASCII character (the
    // usual article number), else a mark and both levels whole, so no key can be read two ways.
    const auto ajoute = [&out](char32_t c) {
        const char32_t p = primaryOf(c), f = foldOf(c);
        if (p == f && p < 0x80) {
            out.append(char(p));
            return;
        }
        const char32_t niveaux[2] = {p, f};
        // 0xFF is never a one-byte form, those being all below 0x80; the eight bytes after it are
        // the two levels as native-order 32-bit values, nine bytes in all for such a character.
        out.append('\xff');
        out.append(reinterpret_cast<const char*>(niveaux), sizeof niveaux);
    };
    // Every byte below 0x80 is a whole character, so the bytes can be keyed without decoding.
    if (std::all_of(utf8.begin(), utf8.end(), [](char b) { return uchar(b) < 0x80; })) {
        // Written in place: half a million numbers are keyed at a time.
        const qsizetype debut = out.size();
        // Grown first to the longest possible result, one byte per input byte, then trimmed to
        // what was written.
        out.resize(debut + utf8.size());
        char* d = out.data() + debut;
        for (const char b : utf8) {
            // The first byte that cannot take the one-byte form ends the direct writes; it and the
            // bytes after it go through ajoute once the tail is trimmed.
            const char32_t p = primaryOf(char32_t(b));
            if (p != foldOf(char32_t(b)) || p >= 0x80)
                break;
            *d++ = char(p);
        }
        const qsizetype fait = d - (out.constData() + debut);
        // Drops the unwritten tail so ajoute appends right behind the written part.
        out.resize(debut + fait);
        for (const char b : utf8.sliced(fait))
            ajoute(char32_t(b));
        return;
    }
    // Read as the texts are read (a malformed sequence as the replacement character).
    const QString texte = QString::fromUtf8(utf8);
    // Each character of the decoded text, a surrogate pair read as one.
    for (qsizetype i = 0; i < texte.size();)
        ajoute(nextUtf16(texte, i));
}

// Registers the collation under kCollation and the two-argument Like under kLikeFunction on one
// handle; it must run on each connection before any statement there names either. The first
// failure skips the rest and its message goes to error when one is given.
bool JetSql::install(sqlite3* handle, QString* error)
{
    int rc = sqlite3_create_collation_v2(handle, kCollation, SQLITE_UTF8, nullptr, jetCollate,
                                         nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, kLikeFunction, 2,
                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetLike,
                                        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(sqlite3_errmsg(handle));
    return rc == SQLITE_OK;
}

QString JetSql::quote(const QString& text, QChar quoteChar)
{
    // Doubles every quote character inside, then wraps: the text a'b quoted with ' gives 'a''b'.
    QString doubled = text;
    doubled.replace(quoteChar, QString(2, quoteChar));
    return quoteChar + doubled + quoteChar;
}

// Double quotes with inner ones doubled, so any name, blanks or keywords included, reads as one
// identifier.
QString JetSql::quoteName(const QString& name) { return quote(name, QLatin1Char('"')); }

QString JetSql::likeToRegex(const QString& pattern)
{
    // \A and \z anchor the whole text, \z also refusing a trailing line break, so the pattern must
    // match the value entire. Example 'A?#*' becomes \A(?:A.[0-9].*)\z.
    QString re = QStringLiteral("\\A(?:");
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'*') {
            // A run of stars is one star: ".*.*" would only make the matching try every split.
            if (i == 0 || pattern.at(i - 1) != u'*')
                re += QStringLiteral(".*");
        } else if (c == u'?') {
            re += u'.';
        } else if (c == u'#') {
            re += QStringLiteral("[0-9]");
        } else if (c == u'[') {
            // A list runs to the first ']' after it; without one the '[' is a literal, written \[.
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0) {
                re += reChar(c);
                continue;
            }
            // Characters inside a list are taken as written, so '[*]' matches a star and '[?]' a
            // question mark.
            QString list = pattern.mid(i + 1, close - i - 1);
            i = close;
            if (list.isEmpty())
                continue;  // "[]" stands for the empty text
            bool negate = false;
            // '!' negates only when something follows it: '[!]' is a list holding '!' and matches
            // that character.
            if (list.size() > 1 && list.at(0) == u'!') {
                negate = true;
                list = list.mid(1);
            }
            re += negate ? QStringLiteral("[^") : QStringLiteral("[");
            for (qsizetype k = 0; k < list.size(); ++k) {
                const QChar lc = list.at(k);
                // A '-' between two characters makes a range; first or last it is escaped and
                // literal: '[a-c]' gives [a-c], '[-a]' gives [\-a].
                if (lc == u'-' && k > 0 && k + 1 < list.size())
                    re += u'-';  // a range a-z
                else
                    re += reChar(lc);
            }
            re += u']';
        } else {
            re += reChar(c);
        }
    }
    re += QStringLiteral(")\\z");
    return re;
}

bool JetSql::likeMatch(const QString& value, const QString& pattern)
{
    // Matches outside SQLite by the same rules as jetLike, compiling the pattern on every call.
    return makeLikeRegex(pattern).match(value).hasMatch();
}

QString JetSql::likeExpr(const QString& operandSql)
{
    // The pattern is never written into the text, only bound to the one mark, so quotes inside it
    // need no doubling.
    return QString::fromLatin1(kLikeFunction) + QStringLiteral("(") + operandSql
           + QStringLiteral(", ?)");
}

QString JetSql::betweenExpr(const QString& operandSql)
{
    // The operand is written twice so either order of ends matches: Between 10 And 5 finds 7 as
    // Between 5 And 10 does. The four marks take betweenParams' values.
    return QStringLiteral("((%1 BETWEEN ? AND ?) OR (%1 BETWEEN ? AND ?))").arg(operandSql);
}

QVariantList JetSql::betweenParams(const QVariant& a, const QVariant& b)
{
    // In mark order: the first test gets a then b, the second b then a.
    return {a, b, b, a};
}

namespace {

// The text SQLite makes of a number when a text column compares it; empty when the form is
// not plain enough to be sure (exponents, infinities).
QString sqliteNumberText(const QVariant& v)
{
    // Whole types give their decimal digits. Example 3.0 gives '3' by %g and then '3.0'; 0.5 stays
    // '0.5'; 1e20 gives '1e+20', which holds an 'e' and so yields empty.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Infinities and NaN have no plain form.
        if (!std::isfinite(d))
            return {};
        QString t = QString::number(d, 'g', 15);
        if (t.contains(u'e'))
            return {};
        if (!t.contains(u'.'))
            t += QStringLiteral(".0");
        return t;
    }
    default: return {};
    }
}

// A value counts as a number only when its text form is known.
bool isNumber(const QVariant& v) { return !sqliteNumberText(v).isEmpty(); }

// True when SQLite's numeric affinity could turn the text into a number.
bool readsAsNumber(const QString& t)
{
    // Example ' 12 ' and '1.5' read as numbers, '12b' and 'abc' do not; a leading '0x' counts
    // whatever follows it.
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok || t.trimmed().startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
}

int sign(double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

}  // namespace

// Puts two literal ends low first, or gives nothing when their order depends on the column: the
// pair must rank alike as texts and as numbers, or by the collation and byte by byte, so that one
// BETWEEN holds for any column. Both values pass through Query::storageValue first, and a null or
// invalid one gives nothing.
std::optional<std::pair<QVariant, QVariant>> JetSql::orderedBounds(const QVariant& a0, const QVariant& b0)
{
    const QVariant a = Query::storageValue(a0);
    const QVariant b = Query::storageValue(b0);
    if (!a.isValid() || !b.isValid() || a.isNull() || b.isNull())
        return std::nullopt;
    int order = 0;
    if (isNumber(a) && isNumber(b)) {
        // A text column compares the texts of the numbers, a number column the numbers.
        const QString ta = sqliteNumberText(a), tb = sqliteNumberText(b);
        // Example 10 and 20: '10' sorts before '20' and 10 is below 20, so (10, 20). With 9 and
        // 10, '9' sorts after '10' while 9 is below 10, so nothing.
        const int byText = sign(ta.compare(tb));
        // A double on either side compares both as doubles, otherwise both as 64-bit integers.
        const int byValue = (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
                                ? sign(a.toDouble() - b.toDouble())
                                : (a.toLongLong() < b.toLongLong() ? -1 : (a.toLongLong() > b.toLongLong() ? 1 : 0));
        if (byText != byValue)
            return std::nullopt;
        order = byValue;
    } else if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString ta = a.toString(), tb = b.toString();
        // A text SQLite could read as a number might be compared as one by a numeric column, so
        // such ends are left to the general form.
        if (readsAsNumber(ta) || readsAsNumber(tb))
            return std::nullopt;
        const int byCollation = sign(compareText(ta, tb));
        // Example 'Z' and 'a': the collation puts 'a' first, the bytes put 'Z' (0x5A) first, so
        // nothing is returned; 'abc' and 'b' agree and give ('abc', 'b').
        const int byBytes = sign(ta.toUtf8().compare(tb.toUtf8()));
        if (byCollation != byBytes)
            return std::nullopt;
        order = byCollation;
    } else {
        return std::nullopt;
    }
    // Swapped only when a ranks above b; equal ends stay as given.
    if (order > 0)
        return std::make_pair(b, a);
    return std::make_pair(a, b);
}

Query JetSql::betweenCondition(const QString& operandSql, const QVariant& a, const QVariant& b)
{
    // Ordered ends give one BETWEEN that an index can read as a single range; otherwise the
    // two-way form with four marks.
    if (const auto ends = orderedBounds(a, b))
        return Query(QStringLiteral("(%1 BETWEEN ? AND ?)").arg(operandSql), {ends->first, ends->second});
    return Query(betweenExpr(operandSql), betweenParams(a, b));
}

std::optional<std::pair<QString, QString>> JetSql::likePrefixRange(const QString& pattern)
{
    // Example 'A1*' gives ('a1', 'a2'), 'Mü*' gives ('m', 'n'), and '*x' or 'ü*' give nothing,
    // having no plain first character.
    QString low;
    for (const QChar c : pattern) {
        const char16_t u = c.unicode();
        if (u == u'*' || u == u'?' || u == u'#' || u == u'[')
            break;
        // Only plain ASCII: its case variants (k, s included) share its place in the
        // collation, and the next character up sorts after every one of them. An accented
        // letter ends the range there ("Mü*" reads every "m").
        if (u < 0x20 || u > 0x7E)
            break;
        // Lowered before the last character is raised: an upper 'Z' plus one is '[', which the
        // collation ranks below every letter, while 'z' plus one is '{', above all ASCII letters.
        low += QChar(u >= 'A' && u <= 'Z' ? u + 32 : u);
    }
    if (low.isEmpty())
        return std::nullopt;
    QString high = low;
    // Example 'a1' becomes 'a2'; a final '~' becomes U+007F.
    high[high.size() - 1] = QChar(char16_t(high.back().unicode() + 1));
    return std::make_pair(low, high);
}

Query JetSql::likeCondition(const QString& operandSql, const QString& pattern)
{
    const QString like = likeExpr(operandSql);
    // No plain prefix leaves Like alone. Example 'A1*' fits the prefix form below: (x >= ? AND x <
    // ? AND (substr(x, 1, 2) = ? COLLATE NOCASE OR like)) bound to 'a1', 'a2', 'a1', 'A1*'. 'Mü*'
    // keeps only 'm' of its two characters and takes the last form.
    const auto range = likePrefixRange(pattern);
    if (!range)
        return Query(like, {pattern});
    // A plain prefix ("A1*"): a text of the range whose first characters are ASCII matches
    // it, as the range compares them without regard to case; Like is left only to the few
    // texts with other characters there (an accent shares its letter's place in the order
    // but not its match).
    if (pattern.endsWith(u'*') && range->first.size() == pattern.size() - 1)
        return Query(QStringLiteral("(%1 >= ? AND %1 < ? AND (substr(%1, 1, %3) = ? COLLATE NOCASE OR %2))")
                         .arg(operandSql, like)
                         .arg(range->first.size()),
                     {range->first, range->second, range->first, pattern});
    // Other patterns, as 'A1?x' or 'A*B': the range only narrows the rows and Like decides each
    // one.
    return Query(QStringLiteral("(%1 >= ? AND %1 < ? AND %2)").arg(operandSql, like),
                 {range->first, range->second, pattern});
}

// Lists a column's values one row apiece by a skip walk: the smallest non-null value, then each
// next value above the last, one ordered lookup per value rather than a read of every row. A NULL
// row comes first when any row holds NULL. With keyColumn, only rows whose key equals key take
// part.
Query JetSql::groupedValues(const QString& table, const QString& column, const QString& keyColumn,
                            const QVariant& key)
{
    // The next value after the one found is the first index entry above it: a walk that
    // skips every other row of the same value.
    const QString cle = keyColumn.isEmpty() ? QString() : keyColumn + QStringLiteral(" = ? AND ");
    // The walk ends when the lookup finds nothing above, its NULL row dropped by x IS NOT NULL;
    // values the column compares as equal come out once.
    const QString sql = QStringLiteral(
                            "WITH RECURSIVE v(x) AS (SELECT (SELECT %2 FROM %1 WHERE %3%2 IS NOT NULL ORDER BY %2 "
                            "LIMIT 1) UNION ALL SELECT (SELECT %2 FROM %1 WHERE %3%2 > v.x ORDER BY %2 LIMIT 1) "
                            "FROM v WHERE v.x IS NOT NULL) "
                            "SELECT NULL AS %2 WHERE EXISTS (SELECT 1 FROM %1 WHERE %3%2 IS NULL) "
                            "UNION ALL SELECT x FROM v WHERE x IS NOT NULL")
                            .arg(table, column, cle);
    // The key test sits in both lookups and in the EXISTS, hence key bound three times.
    return keyColumn.isEmpty() ? Query(sql) : Query(sql, {key, key, key});
}

// ---------------------------------------------------------------------------------------
// The strict reader

namespace {

// Bracket is a [name], Ident a bare word or keyword, Op a comparison or arithmetic sign; End
// closes every token list.
enum class Tok { End, Ident, Bracket, Number, String, Date, Op, Comma, Dot, LParen, RParen, Star };

// pos is the token's 0-based offset in the text, shown as pos + 1 in messages.
struct Token {
    Tok kind = Tok::End;
    QString text;    // identifier, operator or the literal's source text
    QVariant value;  // literal value
    qsizetype pos = 0;
};

// A piece of generated SQL with the values of its "?" marks, in order.
struct Sql {
    // One '?' per value in params; pieces joined together must append their params in the order
    // their texts are joined, or marks and values fall out of step.
    QString text;
    QVariantList params;
};

bool isKeyword(const QString& word)
{
    // Bare words that never serve as names; a field or table so named must be written in brackets,
    // as [Order].
    static const QStringList keywords = {
        QStringLiteral("SELECT"), QStringLiteral("DISTINCT"), QStringLiteral("FROM"),
        QStringLiteral("WHERE"),  QStringLiteral("ORDER"),    QStringLiteral("BY"),
        QStringLiteral("ASC"),    QStringLiteral("DESC"),     QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("NOT"),      QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("IS"),      QStringLiteral("NULL"),
        QStringLiteral("IN"),     QStringLiteral("TRUE"),     QStringLiteral("FALSE"),
    };
    for (const QString& k : keywords)
        if (word.compare(k, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<double> parseDateLiteral(const QString& body)
{
    // Month/day/year, the year of four digits or of two widened by DateSerial::fullYear, with an
    // optional h:mm or h:mm:ss and AM or PM.
    static const QRegularExpression us(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})"
                       "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*(AM|PM)?)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // Year-month-day with the same optional time.
    static const QRegularExpression iso(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})"
                       "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*(AM|PM)?)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    int y = 0, m = 0, d = 0;
    QRegularExpressionMatch mt = us.match(body);
    if (mt.hasMatch()) {
        m = mt.captured(1).toInt();
        d = mt.captured(2).toInt();
        y = mt.captured(3).toInt();
        if (mt.captured(3).size() == 2)
            y = DateSerial::fullYear(y);
    } else {
        mt = iso.match(body);
        if (!mt.hasMatch())
            return std::nullopt;
        y = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        d = mt.captured(3).toInt();
    }
    // QDate refuses a day its month lacks, so day 31 in month 4 makes the literal malformed.
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (!mt.captured(4).isEmpty()) {
        int h = mt.captured(4).toInt();
        const QString ampm = mt.captured(7).toUpper();
        if (!ampm.isEmpty()) {
            // With AM or PM the hour runs 1 to 12: 12 AM reads 0, 12 PM reads 12, 1 PM reads 13,
            // and '13:00 PM' is refused.
            if (h < 1 || h > 12)
                return std::nullopt;
            h = (h % 12) + (ampm == QLatin1String("PM") ? 12 : 0);
        }
        // Without AM or PM, QTime takes hours 0 to 23 and minutes and seconds 0 to 59, so '24:00'
        // is refused.
        time = QTime(h, mt.captured(5).toInt(), mt.captured(6).toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    // The value bound for the literal is the serial DateSerial::toSerial gives, not the text.
    return DateSerial::toSerial(QDateTime(date, time));
}

// Reads one text against one table list; tokens, scope, text fields and the error accumulate, so
// each read needs a new Reader, as readQuery and readCondition make.
class Reader {
public:
    Reader(const QString& text, const QList<TableDef>& tables) : m_text(text), m_tables(tables) {}

    std::optional<Query> readSelect();
    std::optional<Query> readCondition(const QStringList& scope);
    const DataError& error() const { return m_error; }

private:
    bool tokenize();
    // m_pos only passes tokens that matched, and the End token matches none of those tests, so
    // tok() stays inside the list.
    const Token& tok() const { return m_toks[m_pos]; }
    const Token& peek(int ahead = 1) const
    {
        // Clamped at the End token; peek(-1) reads the token just passed.
        return m_toks[qMin<qsizetype>(m_pos + ahead, m_toks.size() - 1)];
    }
    bool isKw(const Token& t, const char* kw) const
    {
        // Keywords are bare words compared without case; a bracketed [Select] is a Bracket token
        // and never matches.
        return t.kind == Tok::Ident && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool acceptKw(const char* kw)
    {
        if (!isKw(tok(), kw))
            return false;
        ++m_pos;
        return true;
    }
    bool expectKw(const char* kw)
    {
        if (acceptKw(kw))
            return true;
        return fail(DataCode::QueryExpected, QStringLiteral("%1 expected").arg(QLatin1String(kw)), QLatin1String(kw));
    }
    // Records a refusal at the current token (the piece refused); of several tries the one
    // that read furthest gives the reason. `why` is the developer's description.
    bool fail(DataCode code, const QString& why, const QString& wanted = {})
    {
        return failAt(tok().pos, code, tok().text, why, wanted);
    }
    bool failAt(qsizetype pos, DataCode code, const QString& piece, const QString& why, const QString& wanted = {})
    {
        if (m_tooDeep)
            return false;  // said already, and no other try goes on
        // Of several tries the refusal furthest into the text is kept, a later one winning a tie.
        if (m_error.isNull() || pos >= m_errorPos) {
            m_errorPos = pos;
            m_error = DataError(code, QStringLiteral("%1 at position %2 of the query").arg(why).arg(pos + 1), {},
                                piece);
            m_error.at = pos + 1;
            m_error.wanted = wanted;
        }
        return false;
    }
    // The refused piece that starts at `start`: up to the next blank, at most a few words' length.
    QString pieceAt(qsizetype start) const
    {
        // At least one character and at most 30, stopping before a blank, so the refusal names a
        // word rather than the rest of the text.
        qsizetype end = start + 1;
        while (end < m_text.size() && end - start < 30 && !m_text.at(end).isSpace())
            ++end;
        return m_text.mid(start, end - start);
    }
    QString describe(const Token& t) const
    {
        return t.kind == Tok::End ? QStringLiteral("the end of the text")
                                  : QStringLiteral("\"%1\"").arg(t.text);
    }

    // One level deeper into parentheses, Not or a sign; false (the refusal recorded) beyond
    // kMaxNesting. Each call is matched by leave().
    bool enter()
    {
        // The count rises before the test, so leave() must follow every call, refused or not;
        // Level sees to that.
        if (++m_depth <= JetSql::kMaxNesting)
            return true;
        failAt(tok().pos, DataCode::QueryUnexpected, pieceAt(tok().pos),
               QStringLiteral("Nested deeper than %1 levels").arg(JetSql::kMaxNesting),
               QString::fromLatin1(JetSql::kMarkTooDeep));
        // The read is lost: failAt records nothing more and primaryCond makes no second try.
        m_tooDeep = true;
        return false;
    }
    void leave() { --m_depth; }
    // Scoped guard: enter() in the constructor, leave() on every way out; ok false means the level
    // was refused and the caller returns at once.
    struct Level {
        Reader& r;
        const bool ok;
        explicit Level(Reader& reader) : r(reader), ok(reader.enter()) {}
        ~Level() { r.leave(); }
    };
    // A text too long to read at all.
    bool tooLong()
    {
        // Checked before tokenizing, so an overlong text is refused without being read; the error
        // is set directly, outside failAt's furthest-position rule.
        if (m_text.size() <= JetSql::kMaxQueryLength)
            return false;
        m_error = DataError(DataCode::QueryUnexpected,
                            QStringLiteral("The query has %1 characters, more than %2")
                                .arg(m_text.size())
                                .arg(JetSql::kMaxQueryLength),
                            {}, QString::number(m_text.size()));
        m_error.wanted = QString::fromLatin1(JetSql::kMarkTooLong);
        return true;
    }

    const TableDef* findTable(const QString& name) const;
    std::optional<Sql> fieldRef();
    std::optional<Sql> orCond();
    std::optional<Sql> andCond();
    std::optional<Sql> notCond();
    std::optional<Sql> primaryCond();
    std::optional<Sql> predicate();
    std::optional<Sql> operand();
    std::optional<Sql> term();
    std::optional<Sql> factor();
    std::optional<Sql> literal();

    QString m_text;
    // A reference: the table list must outlive the Reader.
    const QList<TableDef>& m_tables;
    std::vector<Token> m_toks;
    qsizetype m_pos = 0;
    // The From tables, or the scope given to readCondition, in order; field names are resolved
    // against these alone.
    QList<const TableDef*> m_scope;
    DataError m_error;
    QSet<QString> m_textFields;  // the text fields named so far, as written in the SQL
    // -1 until a refusal is recorded.
    qsizetype m_errorPos = -1;
    int m_depth = 0;
    bool m_tooDeep = false;
};

// One pass over the text, each token keeping its offset; the first character that cannot start or
// end a token refuses the whole text, and a finished pass ends with one End token at the text's
// length.
bool Reader::tokenize()
{
    const QString& s = m_text;
    qsizetype i = 0;
    auto push = [&](Tok k, const QString& text, qsizetype pos, const QVariant& v = {}) {
        m_toks.push_back(Token{k, text, v, pos});
    };
    while (i < s.size()) {
        const QChar c = s.at(i);
        const qsizetype start = i;
        if (c.isSpace()) {
            ++i;
        } else if (c.isLetter() || c == u'_') {
            // A bare word starts with any letter, accented ones included, or '_'; its tail may
            // hold digits.
            while (i < s.size() && (s.at(i).isLetterOrNumber() || s.at(i) == u'_'))
                ++i;
            push(Tok::Ident, s.mid(start, i - start), start);
        } else if (c.isDigit() || (c == u'.' && i + 1 < s.size() && s.at(i + 1).isDigit())) {
            // A number may begin with '.', as '.5'.
            while (i < s.size() && s.at(i).isDigit())
                ++i;
            bool decimal = false;
            if (i < s.size() && s.at(i) == u'.') {
                decimal = true;
                ++i;
                while (i < s.size() && s.at(i).isDigit())
                    ++i;
            }
            // A letter, '_' or second point right after the digits makes the number malformed:
            // '12b', '1.2.3' and '3e5' are refused, exponents with them.
            if (i < s.size() && (s.at(i).isLetter() || s.at(i) == u'_' || s.at(i) == u'.'))
                return failAt(start, DataCode::QueryBadNumber, pieceAt(start), QStringLiteral("Malformed number"));
            const QString text = s.mid(start, i - start);
            bool ok = false;
            QVariant v;
            // Whole numbers bind as 64-bit integers; one too large for that, or any number with a
            // point, binds as a double.
            if (!decimal) {
                const qlonglong n = text.toLongLong(&ok);
                if (ok)
                    v = n;
            }
            if (!ok)
                v = text.toDouble(&ok);
            if (!ok)
                return failAt(start, DataCode::QueryBadNumber, text, QStringLiteral("Malformed number"));
            push(Tok::Number, text, start, v);
        } else if (c == u'\'' || c == u'"') {
            // Single and double quotes both delimit text, never names, and the quote doubled
            // inside stands for one, so 'It''s' holds It's. The token's text is the source with
            // its quotes, its value the content.
            QString value;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                if (s.at(i) == c) {
                    if (i + 1 < s.size() && s.at(i + 1) == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += s.at(i++);
            }
            if (!closed)
                return failAt(start, DataCode::QueryUnclosed, pieceAt(start), QStringLiteral("Unclosed text literal"),
                              QString(c));
            push(Tok::String, s.mid(start, i - start), start, value);
        } else if (c == u'[') {
            // Brackets have no escape: the first ']' closes, so a name cannot hold ']'; an empty
            // name or one holding '[' is refused.
            const qsizetype close = s.indexOf(u']', i + 1);
            if (close < 0)
                return failAt(start, DataCode::QueryUnclosed, pieceAt(start), QStringLiteral("Unclosed ["),
                              QStringLiteral("]"));
            const QString name = s.mid(i + 1, close - i - 1);
            if (name.isEmpty() || name.contains(u'['))
                return failAt(start, DataCode::QueryBadName, s.mid(start, close + 1 - start),
                              QStringLiteral("Malformed [name]"));
            push(Tok::Bracket, name, start);
            i = close + 1;
        } else if (c == u'#') {
            // The date token's text is the whole #...# source and its value the serial from
            // parseDateLiteral.
            const qsizetype close = s.indexOf(u'#', i + 1);
            if (close < 0)
                return failAt(start, DataCode::QueryUnclosed, pieceAt(start), QStringLiteral("Unclosed date literal"),
                              QStringLiteral("#"));
            const auto serial = parseDateLiteral(s.mid(i + 1, close - i - 1));
            if (!serial)
                return failAt(start, DataCode::QueryBadDate, s.mid(start, close + 1 - start),
                              QStringLiteral("Malformed date literal"));
            push(Tok::Date, s.mid(start, close + 1 - start), start, *serial);
            i = close + 1;
        } else if (c == u';') {
            // Texts and brackets are consumed whole above, so a ';' inside them is content;
            // anywhere else it refuses the text.
            return failAt(start, DataCode::QuerySemicolon, QStringLiteral(";"),
                          QStringLiteral("A query text may hold one statement only (\";\")"));
        } else if ((c == u'-' && i + 1 < s.size() && s.at(i + 1) == u'-')
                   || (c == u'/' && i + 1 < s.size() && s.at(i + 1) == u'*')) {
            // Refused even between operands: 'a--1' starts a comment, while 'a - -1' reads as a
            // minus a negative one.
            return failAt(start, DataCode::QueryComment, s.mid(start, 2), QStringLiteral("Comments are not allowed"));
        } else if (c == u'<' || c == u'>') {
            QString op(c);
            // The two-character operators are '<=', '>=' and '<>'; '>' followed by '<' gives two
            // tokens.
            if (i + 1 < s.size() && (s.at(i + 1) == u'=' || (c == u'<' && s.at(i + 1) == u'>')))
                op += s.at(i + 1);
            i += op.size();
            push(Tok::Op, op, start);
        } else if (c == u'=' || c == u'+' || c == u'-' || c == u'/') {
            ++i;
            push(Tok::Op, QString(c), start);
        } else if (c == u'*') {
            ++i;
            push(Tok::Star, QStringLiteral("*"), start);
        } else if (c == u',') {
            ++i;
            push(Tok::Comma, QStringLiteral(","), start);
        } else if (c == u'.') {
            ++i;
            push(Tok::Dot, QStringLiteral("."), start);
        } else if (c == u'(') {
            ++i;
            push(Tok::LParen, QStringLiteral("("), start);
        } else if (c == u')') {
            ++i;
            push(Tok::RParen, QStringLiteral(")"), start);
        } else {
            // Any other character, such as '%', '&' or '!', refuses the text.
            return failAt(start, DataCode::QueryBadCharacter, QString(c),
                          QStringLiteral("Unexpected character \"%1\"").arg(c));
        }
    }
    push(Tok::End, QString(), s.size());
    return true;
}

const TableDef* Reader::findTable(const QString& name) const
{
    // The first table whose name matches without regard to case.
    for (const TableDef& t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const FieldDef* findField(const TableDef& t, const QString& name)
{
    for (const FieldDef& f : t.fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

bool isName(const Token& t)
{
    return t.kind == Tok::Bracket || (t.kind == Tok::Ident && !isKeyword(t.text));
}

// Resolves a field to "Table"."Field" in the spelling of the definitions, whatever case the query
// used. A qualified name needs its table in the scope; a bare one must belong to exactly one
// scoped table, two owners giving an ambiguity.
std::optional<Sql> Reader::fieldRef()
{
    const Token first = tok();
    if (!isName(first)) {
        fail(DataCode::QueryFieldExpected, QStringLiteral("A field name expected, found %1").arg(describe(first)));
        return std::nullopt;
    }
    ++m_pos;
    // A bare word followed by '(' is a function call, refused at the word.
    if (first.kind == Tok::Ident && tok().kind == Tok::LParen) {
        failAt(first.pos, DataCode::QueryFunction, first.text + u'(',
               QStringLiteral("Functions are not allowed (\"%1(\")").arg(first.text));
        return std::nullopt;
    }
    if (tok().kind == Tok::Dot) {
        ++m_pos;
        const Token second = tok();
        if (!isName(second)) {
            fail(DataCode::QueryFieldExpected, QStringLiteral("A field name expected after \"%1.\"").arg(first.text));
            return std::nullopt;
        }
        ++m_pos;
        const TableDef* table = nullptr;
        // The last match is kept; readSelect refuses a table named twice in From, so there at most
        // one matches.
        for (const TableDef* t : m_scope)
            if (t->name.compare(first.text, Qt::CaseInsensitive) == 0)
                table = t;
        if (!table) {
            failAt(first.pos, DataCode::QueryTableNotListed, first.text,
                   QStringLiteral("Table \"%1\" is not in the FROM list").arg(first.text));
            return std::nullopt;
        }
        const FieldDef* f = findField(*table, second.text);
        if (!f) {
            failAt(second.pos, DataCode::QueryUnknownField, first.text + u'.' + second.text,
                   QStringLiteral("Unknown field \"%1.%2\"").arg(first.text, second.text));
            return std::nullopt;
        }
        const QString text = JetSql::quoteName(table->name) + u'.' + JetSql::quoteName(f->name);
        // Text and Memo fields are remembered under the exact SQL that predicate later sees as
        // Like's operand.
        if (f->type == FieldType::Text || f->type == FieldType::Memo)
            m_textFields.insert(text);
        return Sql{text, {}};
    }
    // A bare name: every scoped table is searched so that a second owner can be reported.
    const TableDef* owner = nullptr;
    const FieldDef* field = nullptr;
    for (const TableDef* t : m_scope) {
        if (const FieldDef* f = findField(*t, first.text)) {
            if (owner) {
                failAt(first.pos, DataCode::QueryAmbiguousField, first.text,
                       QStringLiteral("Ambiguous field \"%1\"").arg(first.text));
                return std::nullopt;
            }
            owner = t;
            field = f;
        }
    }
    if (!field) {
        failAt(first.pos, DataCode::QueryUnknownField, first.text,
               QStringLiteral("Unknown field \"%1\"").arg(first.text));
        return std::nullopt;
    }
    const QString text = JetSql::quoteName(owner->name) + u'.' + JetSql::quoteName(field->name);
    if (field->type == FieldType::Text || field->type == FieldType::Memo)
        m_textFields.insert(text);
    return Sql{text, {}};
}

std::optional<Sql> Reader::literal()
{
    const Token t = tok();
    switch (t.kind) {
    case Tok::String:
    case Tok::Number:
    case Tok::Date:
        ++m_pos;
        // Every literal becomes a mark with its value; the SQL text never carries the literal
        // itself.
        return Sql{QStringLiteral("?"), {t.value}};
    case Tok::Op:
        // A sign directly before a number folds into the value: '-5' binds -5 as one mark.
        if ((t.text == QLatin1String("-") || t.text == QLatin1String("+"))
            && peek().kind == Tok::Number) {
            m_pos += 2;
            // m_pos has moved past both tokens, so peek(-1) is the number.
            QVariant v = peek(-1).value;
            // An integer stays an integer when negated, a double a double.
            if (t.text == QLatin1String("-"))
                v = v.typeId() == QMetaType::LongLong ? QVariant(-v.toLongLong())
                                                      : QVariant(-v.toDouble());
            return Sql{QStringLiteral("?"), {v}};
        }
        break;
    case Tok::Ident:
        if (isKw(t, "TRUE") || isKw(t, "FALSE")) {
            ++m_pos;
            // True binds -1 and False 0.
            return Sql{QStringLiteral("?"), {isKw(t, "TRUE") ? -1 : 0}};
        }
        break;
    default:
        break;
    }
    // Any other token, an operator such as '=' or '<' included, is not a value.
    fail(DataCode::QueryValueExpected, QStringLiteral("A value expected, found %1").arg(describe(t)));
    return std::nullopt;
}

std::optional<Sql> Reader::factor()
{
    const Token& t = tok();
    // Parentheses around an operand, as in (a + 1) * 2; each pair counts one nesting level.
    if (t.kind == Tok::LParen) {
        const Level level(*this);
        if (!level.ok)
            return std::nullopt;
        ++m_pos;
        if (isKw(tok(), "SELECT")) {
            fail(DataCode::QuerySubquery, QStringLiteral("Subqueries are not allowed"));
            return std::nullopt;
        }
        auto inner = operand();
        if (!inner)
            return std::nullopt;
        if (tok().kind != Tok::RParen) {
            fail(DataCode::QueryExpected, QStringLiteral("\")\" expected, found %1").arg(describe(tok())),
                 QStringLiteral(")"));
            return std::nullopt;
        }
        ++m_pos;
        // The parentheses stay in the output so the grouping written holds.
        return Sql{u'(' + inner->text + u')', inner->params};
    }
    // A minus before a number is a signed literal read by literal(); before anything else it
    // negates the factor, giving (-field).
    if (t.kind == Tok::Op && t.text == QLatin1String("-") && peek().kind != Tok::Number) {
        const Level level(*this);
        if (!level.ok)
            return std::nullopt;
        ++m_pos;
        auto inner = factor();
        if (!inner)
            return std::nullopt;
        return Sql{QStringLiteral("(-") + inner->text + u')', inner->params};
    }
    // Signs before numbers also arrive here as Op; an Op that is not such a sign fails in
    // literal() with "A value expected".
    if (t.kind == Tok::String || t.kind == Tok::Number || t.kind == Tok::Date
        || t.kind == Tok::Op || isKw(t, "TRUE") || isKw(t, "FALSE"))
        return literal();
    // A bare Select where a value belongs is a subquery, refused like the parenthesised one.
    if (isKw(t, "SELECT")) {
        fail(DataCode::QuerySubquery, QStringLiteral("Subqueries are not allowed"));
        return std::nullopt;
    }
    return fieldRef();
}

std::optional<Sql> Reader::term()
{
    // Multiplication and division, left to right: 'a / 2 * 3' gives ((CAST(a AS REAL) / ?) * ?)
    // bound to 2 then 3, the right piece's params always after the left's.
    auto left = factor();
    while (left && (tok().kind == Tok::Star || (tok().kind == Tok::Op && tok().text == QLatin1String("/")))) {
        // Star tokens multiply and '/' Op tokens divide.
        const bool divide = tok().kind == Tok::Op;
        ++m_pos;
        auto right = factor();
        if (!right)
            return std::nullopt;
        // The engine divides whole numbers into a fraction; SQLite would truncate.
        left->text = divide ? QStringLiteral("(CAST(%1 AS REAL) / %2)").arg(left->text, right->text)
                            : QStringLiteral("(%1 * %2)").arg(left->text, right->text);
        left->params << right->params;
    }
    return left;
}

std::optional<Sql> Reader::operand()
{
    // Addition and subtraction over terms, left to right: 'a - 1 + b' gives ((a - ?) + b).
    auto left = term();
    while (left && tok().kind == Tok::Op && (tok().text == QLatin1String("+") || tok().text == QLatin1String("-"))) {
        const QString op = tok().text;
        ++m_pos;
        auto right = term();
        if (!right)
            return std::nullopt;
        left->text = QStringLiteral("(%1 %2 %3)").arg(left->text, op, right->text);
        left->params << right->params;
    }
    return left;
}

std::optional<Sql> Reader::predicate()
{
    // One comparison per predicate: in 'a = 1 = 2' the second '=' stays unread and the end check
    // refuses it.
    auto left = operand();
    if (!left)
        return std::nullopt;
    const Token& t = tok();
    if (t.kind == Tok::Op && (t.text == QLatin1String("=") || t.text == QLatin1String("<>")
                              || t.text == QLatin1String("<") || t.text == QLatin1String(">")
                              || t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
        const QString op = t.text;
        ++m_pos;
        auto right = operand();
        if (!right)
            return std::nullopt;
        // No parentheses are added; SQLite binds a comparison tighter than And and Or, as this
        // reader does.
        return Sql{QStringLiteral("%1 %2 %3").arg(left->text, op, right->text),
                   left->params + right->params};
    }
    // Is Null and Is Not Null; after Is only Null may follow.
    if (acceptKw("IS")) {
        const bool negate = acceptKw("NOT");
        if (!expectKw("NULL"))
            return std::nullopt;
        return Sql{left->text + (negate ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")),
                   left->params};
    }
    // The infix Not of 'a Not Like', 'a Not Between' and 'a Not In'; a Not before the whole
    // predicate is read by notCond.
    const bool negate = acceptKw("NOT");
    if (acceptKw("LIKE")) {
        // The pattern must be a quoted text literal; a field, number or date after Like is
        // refused.
        if (tok().kind != Tok::String) {
            fail(DataCode::QueryPatternExpected, QStringLiteral("A quoted pattern expected after Like"));
            return std::nullopt;
        }
        const QVariant pattern = tok().value;
        ++m_pos;
        QString text = JetSql::likeExpr(left->text);
        if (negate)
            text = QStringLiteral("NOT ") + text;
        // A prefix on a text field reads its index as a range first; Like still decides.
        if (!negate && m_textFields.contains(left->text)) {
            // Taken only when the operand is exactly a text field named so far, which carries no
            // params of its own, so cond's params are all the piece needs; Not Like keeps the bare
            // function call.
            const Query cond = JetSql::likeCondition(left->text, pattern.toString());
            return Sql{cond.body(), cond.params()};
        }
        return Sql{text, left->params + QVariantList{pattern}};
    }
    if (acceptKw("BETWEEN")) {
        auto a = operand();
        if (!a || !expectKw("AND"))
            return std::nullopt;
        auto b = operand();
        if (!b)
            return std::nullopt;
        // Either end may come first. Two literal ends go in their order into one range.
        if (a->text == QLatin1String("?") && b->text == QLatin1String("?") && a->params.size() == 1
            && b->params.size() == 1) {
            // Both ends single literals: orderedBounds may give one range. Example 'x Between 20
            // And 10' gives x BETWEEN ? AND ? bound to 10 and 20.
            if (const auto ends = JetSql::orderedBounds(a->params.first(), b->params.first())) {
                QString text = QStringLiteral("(%1 BETWEEN ? AND ?)").arg(left->text);
                if (negate)
                    text = QStringLiteral("NOT ") + text;
                return Sql{text, left->params + QVariantList{ends->first, ends->second}};
            }
        }
        // Otherwise both orders are tested. Example 'x Between 1 And y' gives ((x BETWEEN ? AND y)
        // OR (x BETWEEN y AND ?)), the params repeating the pieces in mark order, here 1 and 1.
        QString text = QStringLiteral("((%1 BETWEEN %2 AND %3) OR (%1 BETWEEN %3 AND %2))")
                           .arg(left->text, a->text, b->text);
        if (negate)
            text = QStringLiteral("NOT ") + text;
        QVariantList params = left->params + a->params + b->params + left->params + b->params + a->params;
        return Sql{text, params};
    }
    // In takes literals only, at least one: '()' is refused where the first value is wanted, and a
    // field in the list is refused as not a value.
    if (acceptKw("IN")) {
        if (tok().kind != Tok::LParen) {
            fail(DataCode::QueryExpected, QStringLiteral("\"(\" expected after In"), QStringLiteral("("));
            return std::nullopt;
        }
        ++m_pos;
        QStringList marks;
        QVariantList params = left->params;
        for (;;) {
            // In (Select ...) is refused here before literal() could report a missing value.
            if (isKw(tok(), "SELECT")) {
                fail(DataCode::QuerySubquery, QStringLiteral("Subqueries are not allowed"));
                return std::nullopt;
            }
            auto v = literal();
            if (!v)
                return std::nullopt;
            marks << v->text;
            params << v->params;
            if (tok().kind == Tok::Comma) {
                ++m_pos;
                continue;
            }
            if (tok().kind == Tok::RParen) {
                ++m_pos;
                break;
            }
            fail(DataCode::QueryExpected, QStringLiteral("\",\" or \")\" expected in the In list"),
                 QStringLiteral(")"));
            return std::nullopt;
        }
        // Example 'x Not In (1, 2)' gives x NOT IN (?, ?) bound to 1 and 2.
        return Sql{QStringLiteral("%1 %2IN (%3)")
                       .arg(left->text, negate ? QStringLiteral("NOT ") : QString(),
                            marks.join(QStringLiteral(", "))),
                   params};
    }
    // The refusal falls on the token after the operand, naming what was found there.
    if (negate)
        fail(DataCode::QueryComparisonExpected, QStringLiteral("Like, Between or In expected after Not"));
    else
        fail(DataCode::QueryComparisonExpected, QStringLiteral("A comparison expected, found %1").arg(describe(tok())));
    return std::nullopt;
}

std::optional<Sql> Reader::primaryCond()
{
    // A '(' followed by Select skips to predicate, whose factor refuses the subquery.
    if (tok().kind == Tok::LParen && !isKw(peek(), "SELECT")) {
        // "(" opens either a grouped condition or an operand such as (a - b) > 0.
        const qsizetype start = m_pos;
        {
            // Inside its own block so the Level gives back its depth before any rewind, and the
            // second try starts at the same depth.
            const Level level(*this);
            if (!level.ok)
                return std::nullopt;
            ++m_pos;
            // The grouped condition is tried first.
            auto inner = orCond();
            if (inner && tok().kind == Tok::RParen) {
                ++m_pos;
                return Sql{u'(' + inner->text + u')', inner->params};
            }
            if (inner)
                fail(DataCode::QueryExpected, QStringLiteral("\")\" expected, found %1").arg(describe(tok())),
                     QStringLiteral(")"));
        }
        // A refused depth would be refused again, so there is no second try.
        if (m_tooDeep)
            return std::nullopt;
        // Back to the '(' to read it as an operand: for '(a - b) > 0' the first try read 'a - b',
        // wanted a comparison and met ')'; now predicate reads '(a - b)' and then '> 0'. The first
        // try's refusal stays recorded, reported only if it read furthest and the read fails.
        m_pos = start;
    }
    return predicate();
}

std::optional<Sql> Reader::notCond()
{
    // Prefix Not, repeatable: 'Not Not a = 1' reads as NOT (NOT (a = ?)), each Not counting one
    // nesting level.
    if (isKw(tok(), "NOT")) {
        const Level level(*this);
        if (!level.ok)
            return std::nullopt;
        ++m_pos;
        auto inner = notCond();
        if (!inner)
            return std::nullopt;
        return Sql{QStringLiteral("NOT (") + inner->text + u')', inner->params};
    }
    return primaryCond();
}

std::optional<Sql> Reader::andCond()
{
    // And binds tighter than Or; the pieces are joined as written, SQLite giving And the same
    // precedence.
    auto left = notCond();
    while (left && acceptKw("AND")) {
        auto right = notCond();
        if (!right)
            return std::nullopt;
        left->text += QStringLiteral(" AND ") + right->text;
        left->params << right->params;
    }
    return left;
}

std::optional<Sql> Reader::orCond()
{
    // An Or chain comes out wrapped in parentheses, so the condition keeps its grouping wherever
    // it is set beside an And; a lone And chain is left bare.
    auto left = andCond();
    bool any = false;
    while (left && acceptKw("OR")) {
        auto right = andCond();
        if (!right)
            return std::nullopt;
        left->text += QStringLiteral(" OR ") + right->text;
        left->params << right->params;
        any = true;
    }
    if (left && any)
        left->text = u'(' + left->text + u')';
    return left;
}

// Reads Select [Distinct] * or items, From tables, an optional Where condition and an optional
// Order By of fields with Asc or Desc, and nothing after. The Query's text holds the Select, From
// and Where, and its params are the Where's values in mark order.
std::optional<Query> Reader::readSelect()
{
    if (tooLong() || !tokenize())
        return std::nullopt;
    if (!expectKw("SELECT"))
        return std::nullopt;
    const bool distinct = acceptKw("DISTINCT");

    // The select list names fields of the tables that follow; keep its tokens for later.
    struct Item {
        qsizetype at;  // token index
    };
    std::vector<Item> items;
    bool all = false;
    if (tok().kind == Tok::Star) {
        all = true;
        ++m_pos;
    } else {
        for (;;) {
            if (!isName(tok())) {
                fail(DataCode::QueryFieldExpected, QStringLiteral("A field name expected, found %1").arg(describe(tok())));
                return std::nullopt;
            }
            // The item's first token; T.f and T.* are resolved from there once the scope is known.
            items.push_back({m_pos});
            ++m_pos;
            if (tok().kind == Tok::LParen) {
                failAt(peek(-1).pos, DataCode::QueryFunction, peek(-1).text + u'(',
                       QStringLiteral("Functions are not allowed (\"%1(\")").arg(peek(-1).text));
                return std::nullopt;
            }
            if (tok().kind == Tok::Dot) {
                ++m_pos;
                // After 'T.' a star or a name; T.* and T.f are both valid items.
                if (tok().kind != Tok::Star && !isName(tok())) {
                    fail(DataCode::QueryFieldExpected, QStringLiteral("A field name expected after \".\""));
                    return std::nullopt;
                }
                ++m_pos;
            }
            if (tok().kind != Tok::Comma)
                break;
            ++m_pos;
        }
    }
    if (!expectKw("FROM"))
        return std::nullopt;
    for (;;) {
        const Token t = tok();
        if (!isName(t)) {
            fail(DataCode::QueryTableExpected, QStringLiteral("A table name expected, found %1").arg(describe(t)));
            return std::nullopt;
        }
        const TableDef* table = findTable(t.text);
        if (!table) {
            failAt(t.pos, DataCode::QueryUnknownTable, t.text, QStringLiteral("Unknown table \"%1\"").arg(t.text));
            return std::nullopt;
        }
        // A table named twice is refused, so no table can appear twice in one query.
        if (m_scope.contains(table)) {
            failAt(t.pos, DataCode::QueryTableTwice, t.text, QStringLiteral("Table \"%1\" is named twice").arg(t.text));
            return std::nullopt;
        }
        m_scope << table;
        ++m_pos;
        if (tok().kind != Tok::Comma)
            break;
        ++m_pos;
    }
    // Where the Where clause begins; resolving the items moves m_pos, which must come back here.
    const qsizetype afterFrom = m_pos;

    QStringList columns;
    if (all) {
        columns << QStringLiteral("*");
    } else {
        for (const Item& item : items) {
            m_pos = item.at;
            // T.* becomes "T".*, T being one of the From tables.
            if (peek().kind == Tok::Dot && peek(2).kind == Tok::Star) {
                const Token& t = tok();
                const TableDef* table = nullptr;
                for (const TableDef* s : m_scope)
                    if (s->name.compare(t.text, Qt::CaseInsensitive) == 0)
                        table = s;
                if (!table) {
                    failAt(t.pos, DataCode::QueryTableNotListed, t.text,
                           QStringLiteral("Table \"%1\" is not in the FROM list").arg(t.text));
                    return std::nullopt;
                }
                columns << JetSql::quoteName(table->name) + QStringLiteral(".*");
                continue;
            }
            auto f = fieldRef();
            if (!f)
                return std::nullopt;
            columns << f->text;
        }
    }
    m_pos = afterFrom;

    QStringList tableNames;
    for (const TableDef* t : m_scope)
        tableNames << JetSql::quoteName(t->name);
    // The tables are listed with commas, a cross product that the Where condition narrows.
    QString sql = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString())
                  + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                  + tableNames.join(QStringLiteral(", "));
    QVariantList params;
    if (acceptKw("WHERE")) {
        auto cond = orCond();
        if (!cond)
            return std::nullopt;
        sql += QStringLiteral(" WHERE ") + cond->text;
        params = cond->params;
    }
    QStringList order;
    if (acceptKw("ORDER")) {
        if (!expectKw("BY"))
            return std::nullopt;
        for (;;) {
            auto f = fieldRef();
            if (!f)
                return std::nullopt;
            QString item = f->text;
            // Asc is the default, accepted and dropped; only Desc is written out.
            if (acceptKw("DESC"))
                item += QStringLiteral(" DESC");
            else
                acceptKw("ASC");
            order << item;
            if (tok().kind != Tok::Comma)
                break;
            ++m_pos;
        }
    }
    // Anything left, such as Group By or a further word, refuses the query.
    if (tok().kind != Tok::End) {
        fail(DataCode::QueryUnexpected, QStringLiteral("Unexpected %1").arg(describe(tok())));
        return std::nullopt;
    }
    Query q(sql, params);
    // The order goes to the Query apart from its text, through orderBy.
    if (!order.isEmpty())
        q.orderBy(order.join(QStringLiteral(", ")));
    return q;
}

std::optional<Query> Reader::readCondition(const QStringList& scope)
{
    // The scope comes as table names; an unknown one is refused before the text is tokenized, its
    // DataError naming the table.
    for (const QString& name : scope) {
        const TableDef* t = findTable(name);
        if (!t) {
            m_error = DataError(DataCode::QueryUnknownTable, QStringLiteral("Unknown table \"%1\"").arg(name), {}, name);
            return std::nullopt;
        }
        m_scope << t;
    }
    if (tooLong() || !tokenize())
        return std::nullopt;
    auto cond = orCond();
    if (!cond)
        return std::nullopt;
    if (tok().kind != Tok::End) {
        fail(DataCode::QueryUnexpected, QStringLiteral("Unexpected %1").arg(describe(tok())));
        return std::nullopt;
    }
    // Only the condition's SQL and its values, with no Where word before it.
    return Query(cond->text, cond->params);
}

// Hands back the result unchanged; the error, when asked for, is cleared on success and set to the
// reader's DataError on failure.
template <typename T>
std::optional<T> finish(std::optional<T> result, const Reader& r, DataError* error)
{
    if (error)
        *error = result ? DataError() : r.error();
    return result;
}

template <typename T>
std::optional<T> finish(std::optional<T> result, const Reader& r, QString* error)
{
    // The same, keeping only the DataError's text.
    if (error)
        *error = result ? QString() : r.error().text;
    return result;
}

// The same readings with the reason as a code, or as the developer's text alone.
template <typename Error>
std::optional<Query> readQuery(const QString& text, const QList<TableDef>& tables, Error* error)
{
    // A fresh Reader for each call, a Reader reading one text only.
    Reader r(text, tables);
    return finish(r.readSelect(), r, error);
}

template <typename Error>
std::optional<Query> readCondition(const QString& text, const QStringList& scope, const QList<TableDef>& tables,
                                   Error* error)
{
    Reader r(text, tables);
    return finish(r.readCondition(scope), r, error);
}

}  // namespace

// The same reading four ways: the tables given or taken from Schema::tables for a kind, the
// refusal as a DataError with code and position or as its text alone.
std::optional<Query> JetSql::parseStoredQuery(const QString& text, const QList<TableDef>& tables,
                                              QString* error)
{
    return readQuery(text, tables, error);
}

std::optional<Query> JetSql::parseStoredQuery(const QString& text, DbKind kind, QString* error)
{
    return readQuery(text, Schema::tables(kind), error);
}

std::optional<Query> JetSql::parseStoredQuery(const QString& text, const QList<TableDef>& tables, DataError* error)
{
    return readQuery(text, tables, error);
}

std::optional<Query> JetSql::parseStoredQuery(const QString& text, DbKind kind, DataError* error)
{
    return readQuery(text, Schema::tables(kind), error);
}

// The condition readings, with the same four choices; scope names the tables its fields may come
// from.
std::optional<Query> JetSql::parseStoredCondition(const QString& text, const QStringList& scope,
                                                  const QList<TableDef>& tables, QString* error)
{
    return readCondition(text, scope, tables, error);
}

std::optional<Query> JetSql::parseStoredCondition(const QString& text, const QStringList& scope,
                                                  DbKind kind, QString* error)
{
    return readCondition(text, scope, Schema::tables(kind), error);
}

std::optional<Query> JetSql::parseStoredCondition(const QString& text, const QStringList& scope,
                                                  const QList<TableDef>& tables, DataError* error)
{
    return readCondition(text, scope, tables, error);
}

std::optional<Query> JetSql::parseStoredCondition(const QString& text, const QStringList& scope,
                                                  DbKind kind, DataError* error)
{
    return readCondition(text, scope, Schema::tables(kind), error);
}
