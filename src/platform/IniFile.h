#pragma once
// Settings files as the shop's workstation read them. Files are named by Windows paths
// (a bare name is the Windows folder) and mapped under the data root.
#include <QString>
#include <QList>
#include <QStringList>

namespace IniFile {

// Profile reading: section and key found without regard to case, blanks around the value
// dropped, surrounding quotes removed, at most 254 characters; "" when the file, the
// section or the key is missing.
QString readProfileString(const QString& winFile, const QString& section, const QString& key);

// Profile writing: replaces the key's line in place (or adds the key at the end of its
// section, or the section at the end of the file) and leaves every other line as it was.
// An empty value of nullptr-like meaning is not special: the key is written with "".
bool writeProfileString(const QString& winFile, const QString& section, const QString& key,
                        const QString& value);

// Several keys written in one go: the file is rewritten once, and either every key is in
// it afterwards or (on a failed write) the file is as it was. False when it could not be
// written.
struct Entry {
    QString section;
    QString key;
    QString value;
};
bool writeProfileStrings(const QString& winFile, const QList<Entry>& entries);
// Keys of several files saved together: no file is replaced unless every one of them could
// be written. *failedFile names the file that could not be written.
struct FileEntries {
    QString winFile;
    QList<Entry> entries;
};
bool writeProfileFiles(const QList<FileEntries>& files, QString* failedFile = nullptr);

// The comma-delimited item reading of the language, label and path lookups: items end at a
// comma or a line end, a double-quoted item may hold commas; after the item "[section]"
// (exact) the first item whose text before its first "=" is `key` (exact) gives the text
// after that "=". Later section headers do not end the search. "" when nothing matches.
// *opened (when given) tells whether the file could be read at all.
QString readItemKey(const QString& winFile, const QString& section, const QString& key, bool* opened = nullptr);

// The item reader itself, on text (used with a cached language file).
QStringList splitItems(const QString& text);
QString findItemKey(const QStringList& items, const QString& section, const QString& key);

}  // namespace IniFile
