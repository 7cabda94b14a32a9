/*
 * A line edit that takes the mask letters # 9 ? A a & C and a display format of date letters or
 * number placeholders. Masks are turned into Qt input masks. A format applies only when there is
 * no mask: when focus leaves, the typed text is kept in m_raw, m_formatted is set, and the
 * formatted text is shown. On focus in, or when a new text or format arrives, showRaw puts the
 * typed text back. m_switching and blocked signals keep these display swaps from being taken as
 * newly typed text. Text() always gives the typed value, whatever is on display.
 */
#include "platform/MaskedEdit.h"

#include <cmath>

#include <QDateTime>
#include <QLocale>

namespace {

// One position of the box per entry: true where the user types, false for a literal.
QList<bool> editablePositions(const QString& vbMask)
{
    // '<' and '>' take no position, and an escaped character is a literal. "##-##" gives true,
    // true, false, true, true. A lone trailing backslash adds nothing.
    QList<bool> out;
    for (int i = 0; i < vbMask.size(); ++i) {
        const QChar c = vbMask.at(i);
        if (c == QLatin1Char('<') || c == QLatin1Char('>'))
            continue;
        if (c == QLatin1Char('\\')) {
            if (i + 1 < vbMask.size()) {
                ++i;
                out << false;
            }
            continue;
        }
        out << QStringLiteral("#9?Aa&C").contains(c);
    }
    return out;
}

bool isDateFormat(const QString& f)
{
    // Any '#' or '0' makes the format numeric. Otherwise one date or time letter is enough:
    // "dd.mm.yyyy" is a date, "Fr. 0.00" is a number.
    if (f.contains(QLatin1Char('#')) || f.contains(QLatin1Char('0')))
        return false;
    for (QChar c : f) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y') || l == QLatin1Char('h')
            || l == QLatin1Char('n') || l == QLatin1Char('s'))
            return true;
    }
    return false;
}

// The original's date format letters in Qt's language ("m" after hours is minutes).
QString qtDateFormat(const QString& f)
{
    QString out;
    bool lastWasHour = false;
    int i = 0;
    // The format is read in runs of one letter, without regard to case. "dd.mm.yy hh:mm" gives
    // dd'.'MM'.'yy' 'HH':'mm. The first "mm" is followed by 'y' and comes after no hour, so it
    // becomes MM. The second "mm" comes after "hh" and a literal, which leaves lastWasHour set, so
    // it becomes mm.
    while (i < f.size()) {
        const QChar c = f.at(i);
        const QChar l = c.toLower();
        int n = 1;
        while (i + n < f.size() && f.at(i + n).toLower() == l)
            ++n;
        if (QStringLiteral("dmyhns").contains(l)) {
            if (l == QLatin1Char('d')) {
                out += QString(std::min(n, 4), QLatin1Char('d'));
                lastWasHour = false;
            } else if (l == QLatin1Char('m')) {
                // Minutes right after hours or right before seconds, else the month.
                int j = i + n;
                while (j < f.size() && !QStringLiteral("dmyhns").contains(f.at(j).toLower()))
                    ++j;
                const bool beforeSeconds = j < f.size() && f.at(j).toLower() == QLatin1Char('s');
                if ((lastWasHour || beforeSeconds) && n <= 2)
                    out += QString(n, QLatin1Char('m'));
                else
                    out += QString(std::min(n, 4), QLatin1Char('M'));
                lastWasHour = false;
            } else if (l == QLatin1Char('y')) {
                out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
                lastWasHour = false;
            } else if (l == QLatin1Char('h')) {
                out += QString(std::min(n, 2), QLatin1Char('H'));
                lastWasHour = true;
            } else if (l == QLatin1Char('n')) {
                out += QString(std::min(n, 2), QLatin1Char('m'));
                lastWasHour = false;
            } else {
                out += QString(std::min(n, 2), QLatin1Char('s'));
                lastWasHour = false;
            }
        } else {
            // Literals are quoted and an inner quote is doubled, because QDateTime formats read
            // quoted text as it stands.
            QString lit = f.mid(i, n);
            lit.replace(QLatin1Char('\''), QStringLiteral("''"));
            out += QLatin1Char('\'') + lit + QLatin1Char('\'');
        }
        i += n;
    }
    return out;
}

QDateTime parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // The first format that gives a valid value wins. A date-only format fails on text that also
    // holds a time, so the later formats still get it.
    for (const char* f : {"d.M.yyyy", "d.M.yy", "d/M/yyyy", "yyyy-MM-dd", "d.M.yyyy H:m", "d.M.yyyy H:m:s"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    for (const char* f : {"H:m", "H:m:s"}) {
        const QTime tm = QTime::fromString(t, QLatin1String(f));
        if (tm.isValid())
            return QDateTime(QDate(1899, 12, 30), tm);
    }
    return {};
}

QString formatNumber(double v, QString section, bool withSign)
{
    // Literal text around the placeholders stays as it is.
    int first = -1;
    int last = -1;
    // Example: 1234.5 with "Fr. #,##0.00". The placeholders run from the '#', so the prefix is
    // "Fr. ", intPart is "#,##0" (grouped), and fracPart is "00". That gives minInt 1 and maxDec
    // and minDec 2. Rounded is 123450, split into "1234" and "50", grouped as "1'234", and the
    // result is "Fr. 1'234.50".
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return section;
    const QString prefix = section.left(first);
    const QString suffix = section.mid(last + 1);
    const QString body = section.mid(first, last - first + 1);
    const int point = body.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    const bool group = intPart.contains(QLatin1Char(','));

    int minInt = 0;
    const int firstZero = intPart.indexOf(QLatin1Char('0'));
    // The minimum integer width counts every placeholder from the first '0' on. In "#,##0" that is
    // 1.
    if (firstZero >= 0)
        for (int i = firstZero; i < intPart.size(); ++i)
            if (intPart.at(i) == QLatin1Char('0') || intPart.at(i) == QLatin1Char('#'))
                ++minInt;
    int maxDec = 0;
    int minDec = 0;
    for (QChar c : fracPart) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            ++maxDec;
            if (c == QLatin1Char('0'))
                minDec = maxDec;
        }
    }

    const bool negative = v < 0;
    const double scale = std::pow(10.0, maxDec);
    // The rounding is half away from zero on the absolute value. The 1e-9 lifts products such as
    // 2.675 × 100 = 267.4999… so that they floor to 268.
    const double rounded = std::floor(std::fabs(v) * scale + 0.5 + 1e-9);
    const QString digits = QString::number(rounded, 'f', 0);
    QString intDigits = digits.size() > maxDec ? digits.left(digits.size() - maxDec) : QString();
    QString frac = digits.size() > maxDec ? digits.right(maxDec) : digits.rightJustified(maxDec, QLatin1Char('0'));
    // Leading zeros are stripped and then padded back to minInt. So 0.5 with "#.##" gives rounded
    // 50, no integer digits, and frac "5": the result is ".5".
    while (intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
    while (frac.size() > minDec && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    intDigits = intDigits.rightJustified(minInt, QLatin1Char('0'));
    if (group && intDigits.size() > 3) {
        QString g;
        for (int i = 0; i < intDigits.size(); ++i) {
            if (i > 0 && (intDigits.size() - i) % 3 == 0)
                g += QLatin1Char('\'');
            g += intDigits.at(i);
        }
        intDigits = g;
    }
    QString out = intDigits;
    if (point >= 0)
        out += QLatin1Char('.') + frac;
    // The sign is shown only when asked for and only when the rounded value is not zero: -0.001
    // with "0.00" gives "0.00". The sign goes before the prefix.
    const bool sign = withSign && negative && rounded != 0;
    return (sign ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

}  // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent)
{
    // setInputMask in setMask can emit textChanged; m_switching keeps that from clearing the
    // formatted state.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_switching)
            return;
        // A new text arrived (typed or set): it is the typed text; format it when not editing.
        m_formatted = false;
        if (!hasFocus())
            showFormatted();
    });
}

QString MaskedEdit::qtInputMask(const QString& vbMask, QChar prompt)
{
    if (vbMask.isEmpty())
        return {};
    // Mask letters become their Qt letters. Other characters are literals, escaped when Qt would
    // read them as mask codes. ";" plus the prompt sets Qt's blank character. With prompt '_',
    // "(###) ###-####" gives "(999) 999-9999;_", and "X###" gives "\X999;_".
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\");
    QString out;
    for (int i = 0; i < vbMask.size(); ++i) {
        const QChar c = vbMask.at(i);
        switch (c.unicode()) {
        case '#': out += QLatin1Char('9'); break;
        case '9': out += QLatin1Char('0'); break;
        case '?': out += QLatin1Char('a'); break;
        case 'A': out += QLatin1Char('N'); break;
        case 'a': out += QLatin1Char('n'); break;
        case '&': out += QLatin1Char('X'); break;
        case 'C': out += QLatin1Char('x'); break;
        case '>':
        case '<': out += c; break;
        case '\\':
            if (i + 1 < vbMask.size()) {
                ++i;
                out += QLatin1Char('\\');
                out += vbMask.at(i);
            }
            break;
        default:
            if (qtMeta.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    return out + QLatin1Char(';') + prompt;
}

void MaskedEdit::setMask(const QString& vbMask)
{
    // The typed text is read before the mask changes, because setInputMask reshapes the text. It
    // is then set again under the new mask.
    showRaw();
    const QString typed = Text();
    m_mask = vbMask;
    m_switching = true;
    setInputMask(qtInputMask(vbMask, m_prompt));
    m_switching = false;
    if (!typed.isEmpty())
        QLineEdit::setText(typed);
    if (!hasFocus())
        showFormatted();
}

void MaskedEdit::setPromptChar(QChar prompt)
{
    // Setting the mask again is what passes the new prompt into Qt's mask.
    m_prompt = prompt;
    if (!m_mask.isEmpty())
        setMask(m_mask);
}

void MaskedEdit::setFormat(const QString& format)
{
    showRaw();
    m_format = format;
    if (!hasFocus())
        showFormatted();
}

QString MaskedEdit::Text() const
{
    // While formatted, the display holds the formatted text, so the raw text is returned. Under a
    // mask, displayText includes the literals and prompt characters.
    if (m_formatted)
        return m_raw;
    return m_mask.isEmpty() ? QLineEdit::text() : QLineEdit::displayText();
}

bool MaskedEdit::tientDansMasque(const QString& text) const
{
    if (m_mask.isEmpty())
        return true;
    QString t = text;
    t.replace(m_prompt, QLatin1Char(' '));
    // A throwaway edit with the same mask tells which characters the mask keeps. Mask "99" with
    // "12a" shows "12", which differs from "12a", so the text is refused.
    QLineEdit essai;
    essai.setInputMask(inputMask());
    essai.setText(t);
    // Blanks are empty places, wherever the mask puts them: only the characters count.
    QString pris = essai.displayText();
    pris.remove(m_prompt);
    pris.remove(QLatin1Char(' '));
    t.remove(QLatin1Char(' '));
    return pris == t;
}

void MaskedEdit::setText(const QString& text)
{
    if (!m_mask.isEmpty()) {
        // A text that does not fit is handed to m_refus and the display stays as it was.
        if (m_refus && !tientDansMasque(text)) {
            m_refus(text);
            return;
        }
        // The prompt character stands for an empty place, as the original accepted it.
        QString t = text;
        t.replace(m_prompt, QLatin1Char(' '));
        QLineEdit::setText(t);
        return;
    }
    // Setting the same typed text while formatted changes nothing, so the formatted display stays.
    if (m_formatted && text == m_raw)
        return;
    showRaw();
    // The textChanged handler then reformats the text if the box has no focus.
    QLineEdit::setText(text);
}

QString MaskedEdit::ClipText() const
{
    const QString t = Text();
    if (m_mask.isEmpty())
        return t;
    const QList<bool> editable = editablePositions(m_mask);
    QString out;
    // Only typed positions that are not blank are kept. Positions past the mask's length count as
    // typed. With mask "##-##", prompt '_' and text "12-3_", the result is "123".
    for (int i = 0; i < t.size(); ++i) {
        const bool typed = i < editable.size() ? editable.at(i) : true;
        if (typed && t.at(i) != m_prompt && t.at(i) != QLatin1Char(' '))
            out += t.at(i);
    }
    return out;
}

QString MaskedEdit::FormattedText() const
{
    return m_format.isEmpty() ? Text() : formatValue(Text(), m_format);
}

QString MaskedEdit::formatValue(const QString& text, const QString& format)
{
    if (format.isEmpty() || text.isEmpty())
        return text;
    if (isDateFormat(format)) {
        const QDateTime dt = parseDateTime(text);
        return dt.isValid() ? QLocale().toString(dt, qtDateFormat(format)) : text;
    }
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return text;
    // The first section is for positive values and is the fallback. The second is for negatives,
    // written without a sign. The third is for zero. -2 with "0.00;(0.00)" gives "(2.00)". Text
    // that is not a number comes back unchanged.
    const QStringList sections = format.split(QLatin1Char(';'));
    if (v < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return formatNumber(v, sections.at(1), false);
    if (v == 0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        return formatNumber(v, sections.at(2), false);
    return formatNumber(v, sections.at(0), true);
}

void MaskedEdit::setShown(const QString& s)
{
    m_switching = true;
    // Signals are blocked so the swap is not taken as a new typed text that would clear
    // m_formatted.
    const bool blocked = blockSignals(true);
    QLineEdit::setText(s);
    blockSignals(blocked);
    m_switching = false;
}

void MaskedEdit::showFormatted()
{
    if (m_formatted || m_format.isEmpty() || !m_mask.isEmpty())
        return;
    const QString raw = QLineEdit::text();
    const QString shown = formatValue(raw, m_format);
    // When formatting changes nothing, m_formatted stays false and Text() reads the display
    // directly.
    if (shown == raw)
        return;
    m_raw = raw;
    m_formatted = true;
    setShown(shown);
}

void MaskedEdit::showRaw()
{
    if (!m_formatted)
        return;
    m_formatted = false;
    setShown(m_raw);
}

void MaskedEdit::focusInEvent(QFocusEvent* e)
{
    // The raw text is put back before the base handler, so editing starts on the typed value.
    showRaw();
    QLineEdit::focusInEvent(e);
}

void MaskedEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    showFormatted();
}
