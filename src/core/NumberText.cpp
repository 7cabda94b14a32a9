/*
 * Reads and writes numbers as text. Val reads the leading number of any text. CInt16 and CLng32
 * round to the even neighbour and hold a value at the type's bounds. TexteNombre builds a number's
 * text by peeling the sign and blank options off the FormeNombre, one recursive call each, before
 * formatting the digits. The typed-number readers first rewrite the clerk's text in C form
 * (TexteNombreSaisi), then count its significant digits, convert it and check the box's bounds
 * (LitNombreSaisiDetail); LitNombreSaisi keeps only the number.
 */
#include "core/NumberText.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

#include <QLocale>

// Every space, tab, newline and carriage return is dropped before reading, so "1 250" reads 1250.
double Val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            s += c;

    // After "&" only H or O is taken; any other letter gives 0, and a prefix with no valid digit
    // gives 0 too.
    if (s.size() >= 2 && s[0] == '&') {
        const QChar kind = s[1].toUpper();
        const int base = kind == 'H' ? 16 : (kind == 'O' ? 8 : 0);
        if (base == 0)
            return 0;
        qint64 v = 0;
        for (qsizetype i = 2; i < s.size(); ++i) {
            // A character outside the base gives -1 or a value of at least base and ends the
            // reading: "&O178" reads 15, because 8 is not an octal digit.
            const int d = s[i].isDigit() ? s[i].digitValue()
                        : (base == 16 && s[i].toUpper() >= 'A' && s[i].toUpper() <= 'F')
                              ? s[i].toUpper().unicode() - 'A' + 10 : -1;
            if (d < 0 || d >= base)
                break;
            v = v * base + d;
        }
        // Hexadecimal and octal texts of up to four digits are 16-bit values, as the original read them.
        if (v >= 0x8000 && v <= 0xFFFF)
            v -= 0x10000;
        // For example "&HFFFF" gives 65535, then -1, while "&H10000" stays 65536.
        return static_cast<double>(v);
    }

    // An optional sign, then ASCII digits with at most one point; at least one digit must appear
    // on either side of the point, so "-." or "." reads 0.
    qsizetype i = 0;
    QString num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num += s[i++];
    bool digits = false;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        num += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            num += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // "E" or "D" both start an exponent, written out as "e"; an exponent with no digits is left
    // out, so "12E" reads 12.
    if (i < s.size() && (s[i].toUpper() == 'E' || s[i].toUpper() == 'D')) {
        QString exp = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0;
}

namespace {
template <typename T>
T roundEven(double value)
{
    // NaN gives 0. Bounds are tested on the rounded value, so 40000.4 gives 32767 for 16 bits and
    // -2.5 gives -2.
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value);  // the default rounding mode sends halves to even
    if (r <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (r >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}
}  // namespace

int16_t CInt16(double value) { return roundEven<int16_t>(value); }
int32_t CLng32(double value) { return roundEven<int32_t>(value); }

QString EntierArrondi(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Floor, then up when the fraction is a half or more: exact, unlike floor(x + 0.5).
    double r = std::floor(value);
    // Halves go towards positive infinity: -72.5 floors to -73 with a fraction of 0.5, so it
    // becomes -72.
    if (value - r >= 0.5)
        r += 1;
    return QString::number(r + 0.0, 'f', 0);  // no "-0"
}

QString TexteNombre(double value, const FormeNombre& forme)
{
    using Chiffres = FormeNombre::Chiffres;
    if (forme.placeDuSigne) {
        FormeNombre sansSigne = forme;
        sansSigne.placeDuSigne = false;
        // The absolute value is written, its leading 0 is dropped and a '-' or a blank is put
        // before it: -0.5 gives "-.5". -0.0 and NaN are not below 0, so they get the blank.
        QString s = TexteNombre(std::fabs(value), sansSigne);
        if (s.startsWith(QStringLiteral("0.")))
            s.remove(0, 1);
        return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + s;
    }
    if (forme.sansZeroAvantPoint || forme.blancSiPositif) {
        FormeNombre entier = forme;
        entier.sansZeroAvantPoint = false;
        entier.blancSiPositif = false;
        QString s = TexteNombre(value, entier);
        if (forme.sansZeroAvantPoint) {
            if (s.startsWith(QStringLiteral("0.")))
                s.remove(0, 1);
            else if (s.startsWith(QStringLiteral("-0.")))
                s.remove(1, 1);
        }
        // The blank goes before any value not below 0, NaN included.
        return forme.blancSiPositif && !(value < 0) ? QLatin1Char(' ') + s : s;
    }
    if (forme.chiffres == Chiffres::QuinzeEnClair || forme.chiffres == Chiffres::QuinzeEnClairTelQuel) {
        if (value == 0 || (!std::isfinite(value) && forme.chiffres == Chiffres::QuinzeEnClair))
            return QStringLiteral("0");
        // When 'g' would use an exponent, the value is rewritten in 'f' and its trailing zeros are
        // cut: 1e-5 gives "1e-05", then "0.000010000000000", then "0.00001". "inf" and "nan"
        // contain no 'e', so in TelQuel they stay as written.
        QString s = QString::number(value, 'g', 15);
        if (s.contains(QLatin1Char('e'))) {
            s = QString::number(value, 'f', 15);
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
        return s;
    }
    // Quinze uses 'g' with 15 digits. Decimales uses 'f' with the form's count. Exacts uses 'f'
    // with the shortest digits that read back the same value.
    const char format = forme.chiffres == Chiffres::Quinze ? 'g' : 'f';
    const int precision = forme.chiffres == Chiffres::Quinze      ? 15
                          : forme.chiffres == Chiffres::Decimales ? forme.decimales
                                                                  : int(QLocale::FloatingPointShortest);
    QString s;
    // Only Poste goes through the locale. Point and PointDuPoste write with QString::number, which
    // always uses '.', and PointDuPoste then swaps that '.' for the workstation's mark.
    if (forme.ecriture == FormeNombre::Ecriture::Poste) {
        QLocale poste;
        poste.setNumberOptions(QLocale::OmitGroupSeparator);
        s = poste.toString(value, format, precision);
    } else {
        s = QString::number(value, format, precision);
    }
    const QString point =
        forme.ecriture == FormeNombre::Ecriture::Point ? QStringLiteral(".") : QLocale().decimalPoint();
    if (forme.ecriture == FormeNombre::Ecriture::PointDuPoste)
        s.replace(QLatin1Char('.'), point);
    // The decimals are counted after the point actually written, whatever its length: 12.5 with
    // decimalesMin 2 gives "12.50", and 12 gives "12." then "12.00".
    if (forme.chiffres == Chiffres::Exacts && forme.decimalesMin > 0) {
        const qsizetype virgule = s.indexOf(point);
        const qsizetype decimales = virgule < 0 ? 0 : s.size() - virgule - point.size();
        if (virgule < 0)
            s += point;
        if (decimales < forme.decimalesMin)
            s += QString(forme.decimalesMin - decimales, QLatin1Char('0'));
    }
    return s;
}

QString TexteNombre(double value) { return TexteNombre(value, FormeNombre{}); }

namespace {
// The signed text of a whole number below 10^15, the usual count or amount of a list: 15
// significant digits write it out in full, so it is its digits, with no decimal conversion.
// Its length in `chiffres`, or 0 for a number of another kind.
qsizetype entierSigne(double value, char (&chiffres)[20])
{
    if (!(std::fabs(value) < 1e15 && value == std::trunc(value)))
        return 0;
    chiffres[0] = value < 0 ? '-' : ' ';
    // The length counts the sign place, so a whole number gives at least 2 (" 0") and 0 can only
    // mean "not whole". -0.0 is not below 0 and gets the blank.
    return std::to_chars(chiffres + 1, chiffres + sizeof chiffres, qint64(std::fabs(value))).ptr - chiffres;
}
}  // namespace

QString TexteNombreSigne(double value)
{
    char chiffres[20];
    // Whole numbers below 10^15 take the digit fast path; any other value goes through the
    // sign-place form, e.g. -0.25 gives "-.25".
    if (const qsizetype n = entierSigne(value, chiffres))
        return QLatin1StringView(chiffres, n);
    return TexteNombre(value, FormeNombre{.placeDuSigne = true});
}

void AjouteNombreSigne(QString& texte, double value)
{
    char chiffres[20];
    if (const qsizetype n = entierSigne(value, chiffres))
        texte += QLatin1StringView(chiffres, n);
    else
        texte += TexteNombre(value, FormeNombre{.placeDuSigne = true});
}

double NombreOuZero(const QVariant& value) { return value.isNull() ? 0.0 : value.toDouble(); }

std::optional<QString> TexteNombreSaisi(const QString& texte, const FormeSaisie& forme)
{
    const QString s = texte.trimmed();
    const auto chiffre = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto milliers = [](QChar c) { return c == u'\'' || c == u'\u2019'; };
    const QLocale poste;
    // "." is always a decimal mark. "," is one unless the locale writes its thousands with it.
    // Otherwise only the locale's own decimal point counts.
    const auto marque = [&poste](QChar c) {
        if (c == u'.')
            return true;
        if (c == u',')  // the C locale's "," is nobody's way of writing thousands
            return poste.language() == QLocale::C || poste.groupSeparator() != QStringLiteral(",");
        return poste.decimalPoint() == QString(c);
    };

    qsizetype i = 0;
    QString lu;  // the number in the C form, "-1250.5"
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        // A sign is refused in a box without one; "+" is accepted and left out of the result.
        if (!forme.signe)
            return std::nullopt;
        if (s[i] == u'-')
            lu += u'-';
        ++i;
    }
    // The whole part: plain digits, or groups of three after a first group of one to three.
    int groupe = 0;
    bool groupes = false;
    bool chiffres = false;
    for (; i < s.size() && (chiffre(s[i]) || milliers(s[i])); ++i) {
        if (milliers(s[i])) {
            // A separator is refused with no digit before it ("'12", "1''2"), after more than
            // three digits, or after a later group not of three: "1'250'000" is taken, and "12'50"
            // fails on its last group.
            if (groupe == 0 || groupe > 3 || (groupes && groupe != 3))
                return std::nullopt;
            groupes = true;
            groupe = 0;
            continue;
        }
        lu += s[i];
        ++groupe;
        chiffres = true;
    }
    if (groupes && groupe != 3)
        return std::nullopt;
    // The digits after the mark are optional, so "12." and ".5" are taken; a lone "." has no digit
    // and is refused below.
    if (i < s.size() && marque(s[i])) {
        if (!forme.decimales)
            return std::nullopt;
        lu += u'.';
        for (++i; i < s.size() && chiffre(s[i]); ++i) {
            lu += s[i];
            chiffres = true;
        }
    }
    // Anything left over, such as "a" in "12a" or the second mark in "1.2.3", refuses the whole
    // text.
    if (!chiffres || i != s.size())
        return std::nullopt;
    return lu;
}

LectureNombre LitNombreSaisiDetail(const QString& texte, const FormeSaisie& forme)
{
    const std::optional<QString> lu = TexteNombreSaisi(texte, forme);
    if (!lu)
        return {std::nullopt, RefusNombre::PasUnNombre};
    // Significant digits: those between the first and the last digit that is not 0, zeros
    // written after the decimals ("12.500") adding nothing.
    QString chiffres = *lu;
    // Leading zeros kept by TexteNombreSaisi are skipped here. Trailing zeros are cut only when a
    // point exists, because in a whole number they count: "-0012.500" becomes "00125" and counts 3
    // digits, while "1000" counts 4.
    chiffres.remove(QLatin1Char('-'));
    const qsizetype point = chiffres.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        while (chiffres.endsWith(QLatin1Char('0')))
            chiffres.chop(1);
        chiffres.remove(point, 1);
    }
    qsizetype debut = 0;
    while (debut < chiffres.size() && chiffres[debut] == QLatin1Char('0'))
        ++debut;
    if (chiffres.size() - debut > kChiffresSignificatifsMax)
        return {std::nullopt, RefusNombre::TropDeChiffres};
    bool ok = false;
    const double v = lu->toDouble(&ok) + 0.0;  // "-0" reads 0
    if (!ok)
        return {std::nullopt, RefusNombre::PasUnNombre};
    // Both bounds are inclusive: Rabais takes -100 and 100.
    if (v < forme.minimum || v > forme.maximum || (!forme.signe && v < 0))
        return {std::nullopt, RefusNombre::HorsLimites};
    return {v, RefusNombre::Aucun};
}

std::optional<double> LitNombreSaisi(const QString& texte, const FormeSaisie& forme)
{
    // The reason for a refusal is dropped; callers that need it use LitNombreSaisiDetail.
    return LitNombreSaisiDetail(texte, forme).nombre;
}
