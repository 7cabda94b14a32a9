#pragma once
// The shop's text files (settings, language and label files, pick lists, exports) are
// 8-bit Windows-1252 text with CR LF line ends; a file that is valid UTF-8 is read as UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace LegacyText {

QString decode(const QByteArray& bytes, bool* wasUtf8 = nullptr);
QByteArray encodeCp1252(const QString& text);   // characters outside the code page become "?"
void appendCp1252(QByteArray& out, QStringView text);  // the same, added to the end of `out`
QByteArray encodeLines(const QStringList& lines);      // each line encoded and ended by CR LF
bool isValidUtf8(const QByteArray& bytes);

// Whole file as text; false when it cannot be read.
bool readFile(const QString& localPath, QString* text, bool* wasUtf8 = nullptr);
// The lines of a file (CR LF, LF or CR ends); empty when it cannot be read.
QStringList readLines(const QString& localPath, bool* ok = nullptr);
// The same cutting of a text already read (a last empty line dropped).
QStringList splitLines(QString text);
// Writes the file whole (FileWrite): the lines in Windows-1252, each ended by CR LF.
// Creates missing folders; on failure the old file stays as it was.
bool writeLines(const QString& localPath, const QStringList& lines);

}  // namespace LegacyText
