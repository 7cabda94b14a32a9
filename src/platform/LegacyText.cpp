/*
 * Reads and writes the shop's text files. Bytes that decode as UTF-8 without error are taken as
 * UTF-8, with a leading byte-order mark dropped; any other bytes are read one character per byte
 * through the Windows-1252 table. Writing always produces Windows-1252 with CR LF line ends.
 * readLines builds on readFile and splitLines, and writeLines builds on encodeLines and
 * FileWrite::write.
 */
#include "platform/LegacyText.h"

#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>

#include "platform/RegularFile.h"
#include <QFileInfo>
#include <QStringDecoder>

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 where the code page leaves a hole).
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

namespace LegacyText {

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoded string is discarded; only the error flag matters. Pure ASCII passes, so it takes
    // the UTF-8 branch and gives the same characters either way.
    const QString s = dec.decode(bytes);
    return !dec.hasError();
}

QString decode(const QByteArray& bytes, bool* wasUtf8)
{
    const bool utf8 = isValidUtf8(bytes);
    if (wasUtf8)
        *wasUtf8 = utf8;
    if (utf8) {
        QString s = QString::fromUtf8(bytes);
        if (s.startsWith(QChar(0xFEFF)))
            s.remove(0, 1);
        return s;
    }
    QString out;
    out.reserve(bytes.size());
    // Bytes outside 0x80..0x9F, and the table's holes, become the code point of equal value: 0xE9
    // gives U+00E9, and the hole byte 0x81 gives U+0081.
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out += QChar(kHigh[b - 0x80]);
        else
            out += QChar(b);
    }
    return out;
}

void appendCp1252(QByteArray& out, QStringView text)
{
    // The buffer grows by one byte per UTF-16 unit and is filled through `p`, so a surrogate pair
    // gives two '?' bytes. U+0080..U+009F are not in the table, so a character read from a hole
    // byte is written back as '?'.
    const qsizetype debut = out.size();
    out.resize(debut + text.size());
    char* p = out.data() + debut;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *p++ = static_cast<char>(u);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u && u != 0) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        *p++ = mapped;
    }
}

QByteArray encodeCp1252(const QString& text)
{
    QByteArray out;
    appendCp1252(out, text);
    return out;
}

bool readFile(const QString& localPath, QString* text, bool* wasUtf8)
{
    QFile f(localPath);
    // On failure, *text and *wasUtf8 are left untouched.
    if (!RegularFile::openForReading(f))
        return false;
    *text = decode(f.readAll(), wasUtf8);
    return true;
}

QStringList readLines(const QString& localPath, bool* ok)
{
    QString text;
    const bool read = readFile(localPath, &text);
    if (ok)
        *ok = read;
    if (!read)
        return {};
    return splitLines(std::move(text));
}

QStringList splitLines(QString text)
{
    // CR LF is joined first so it counts as one line end, not two.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QStringList lines = text.split('\n');
    // A final line end leaves an empty last item. "a\r\nb\r\n" gives two lines, and an empty text
    // gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeLines(const QString& localPath, const QStringList& lines)
{
    return FileWrite::write(localPath, encodeLines(lines));  // whole, or the old file as it was
}

QByteArray encodeLines(const QStringList& lines)
{
    // The count matches appendCp1252's one byte per UTF-16 unit, plus two for CR LF, so the
    // reserve is exact.
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + 2;
    QByteArray data;
    data.reserve(size);
    for (const QString& l : lines) {
        appendCp1252(data, l);
        data += "\r\n";
    }
    return data;
}

}  // namespace LegacyText
