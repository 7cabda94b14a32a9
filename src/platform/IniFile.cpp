#include "platform/IniFile.h"
#include "platform/IniFileSave.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <ctime>

#include <memory>
#include <vector>

#include "platform/LegacyText.h"
#include "platform/RegularFile.h"
#include "platform/SharedFile.h"
#include "platform/WinPath.h"

namespace {

// The profile reader drops blanks and tabs around names and values, and nothing else: a
// label may end on a no-break space that keeps its caption apart from the value printed
// after it.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s.at(b) == u' ' || s.at(b) == u'\t'))
        ++b;
    while (e > b && (s.at(e - 1) == u' ' || s.at(e - 1) == u'\t' || s.at(e - 1) == u'\r'))
        --e;
    return s.mid(b, e - b);
}

// Section name of a "[name]" line, or a null string for other lines.
QString sectionOf(const QString& line)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith('['))
        return {};
    const int close = t.indexOf(']');
    return close < 0 ? trimBlanks(t.mid(1)) : trimBlanks(t.mid(1, close - 1));
}

bool keyLine(const QString& line, QString* key, QString* value)
{
    const QString t = trimBlanks(line);
    if (t.isEmpty() || t.startsWith(';'))
        return false;
    const int eq = t.indexOf('=');
    if (eq < 0)
        return false;
    *key = trimBlanks(t.left(eq));
    *value = trimBlanks(t.mid(eq + 1));
    return true;
}

QString splitLinesKeepingEnds(const QString& text, QStringList* lines)
{
    const QString eol = text.contains("\r\n") ? "\r\n" : (text.contains('\n') ? "\n" : "\r\n");
    QString t = text;
    t.replace("\r\n", "\n");
    *lines = t.split('\n');
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return eol;
}

}  // namespace

namespace IniFile {

namespace {

// A settings file read once into its sections and keys (names case-folded; the first of a
// key in file order wins, as the line-by-line reading found it). The windows read dozens of
// keys at each opening: reading the file again for every key made a long file slow the
// whole program.
using Sections = QHash<QString, QHash<QString, QString>>;

std::shared_ptr<const Sections> parse(const QStringList& lines)
{
    auto out = std::make_shared<Sections>();
    QHash<QString, QString>* current = nullptr;
    for (const QString& line : lines) {
        const QString sec = sectionOf(line);
        if (!sec.isNull()) {
            current = &(*out)[sec.toCaseFolded()];
            continue;
        }
        QString k, v;
        if (!current || !keyLine(line, &k, &v))
            continue;
        const QString folded = k.toCaseFolded();
        if (current->contains(folded))
            continue;
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        current->insert(folded, v.left(254));
    }
    return out;
}

// The file as last read, kept while it is the same file: same inode, size and change time
// to the nanosecond (another workstation's save replaces or rewrites it, and is seen).
struct Cached {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec changed{};
    std::shared_ptr<const Sections> sections;
};

QMutex cacheGuard;
QHash<QString, Cached> cache;

std::shared_ptr<const Sections> sectionsOf(const QString& localPath)
{
    struct stat st{};
    if (localPath.isEmpty() || ::stat(QFile::encodeName(localPath).constData(), &st) != 0)
        return {};
    {
        const QMutexLocker lock(&cacheGuard);
        const auto it = cache.constFind(localPath);
        if (it != cache.constEnd() && it->device == st.st_dev && it->inode == st.st_ino && it->size == st.st_size
            && it->changed.tv_sec == st.st_mtim.tv_sec && it->changed.tv_nsec == st.st_mtim.tv_nsec)
            return it->sections;
    }
    bool ok = false;
    const QStringList lines = LegacyText::readLines(localPath, &ok);
    if (!ok)
        return {};
    auto sections = parse(lines);
    // A file changed within the last seconds is not kept: the file system's clock ticks
    // coarsely, and a rewrite in place of the same size in the same tick would go unseen.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (st.st_mtim.tv_sec < now.tv_sec - 2) {
        const QMutexLocker lock(&cacheGuard);
        cache.insert(localPath, Cached{st.st_dev, st.st_ino, st.st_size, st.st_mtim, sections});
    }
    return sections;
}

void forget(const QString& localPath)
{
    const QMutexLocker lock(&cacheGuard);
    cache.remove(localPath);
}

}  // namespace

QString readProfileString(const QString& winFile, const QString& section, const QString& key)
{
    const auto sections = sectionsOf(WinPath::toLocal(winFile));
    if (!sections)
        return {};
    const auto sec = sections->constFind(section.trimmed().toCaseFolded());
    return sec == sections->constEnd() ? QString() : sec->value(key.trimmed().toCaseFolded());
}

namespace {

// Puts key=value into its section: the key's line replaced in place, else the key added
// after the section's last line, else the section added at the end.
void placeKey(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    int sectionStart = -1;
    int lastInSection = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString sec = sectionOf(lines[i]);
        if (!sec.isNull()) {
            if (sectionStart >= 0)
                break;
            if (sec.compare(section, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        QString k, v;
        if (keyLine(lines[i], &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = k + "=" + value;
            return;
        }
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
    }
    if (sectionStart >= 0)
        lines.insert(lastInSection + 1, key + "=" + value);
    else
        lines << "[" + section + "]" << key + "=" + value;
}

}  // namespace

bool writeProfileString(const QString& winFile, const QString& section, const QString& key, const QString& value)
{
    return writeProfileString(winFile, section, key, value, nullptr);
}

bool writeProfileString(const QString& winFile, const QString& section, const QString& key, const QString& value,
                        FileWrite::Failure* why)
{
    return writeProfileStrings(winFile, {{section, key, value}}, why);
}

bool writeProfileStrings(const QString& winFile, const QList<Entry>& entries)
{
    return writeProfileStrings(winFile, entries, nullptr);
}

bool writeProfileStrings(const QString& winFile, const QList<Entry>& entries, FileWrite::Failure* why)
{
    return writeProfileFiles({{winFile, entries}}, nullptr, why);
}

bool writeProfileFiles(const QList<FileEntries>& files, QString* failedFile)
{
    return writeProfileFiles(files, failedFile, nullptr);
}

QString lastGoodCopy(const QString& localPath) { return localPath.isEmpty() ? QString() : localPath + QStringLiteral(".bak"); }

namespace {

// Bytes of a control character no settings text holds (tab, line ends, form feed and the
// old end-of-file mark are text).
bool controlByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x0C && b != 0x1A;
}

bool looksBinary(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return true;
    // A stray control character is a typing slip; many of them are no text.
    qsizetype controls = 0;
    for (const char c : bytes)
        if (controlByte(c))
            ++controls;
    return controls > 0 && controls * 50 >= bytes.size();
}

// The whole file, or false when it cannot be read.
bool readBytes(const QString& localPath, QByteArray* bytes)
{
    QFile f(localPath);
    if (!RegularFile::openForReading(f))
        return false;
    *bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// The copy of a save: only a text that would read back as one.
void refreshCopy(const QString& localPath, const QByteArray& bytes)
{
    if (bytes.isEmpty() || looksBinary(bytes))
        return;
    // A copy that cannot be written keeps its older, whole version: the save itself is done.
    FileWrite::write(lastGoodCopy(localPath), bytes);
}

}  // namespace

Health examine(const QString& localPath)
{
    const QFileInfo fi(localPath);
    if (localPath.isEmpty() || !fi.exists())
        return Health::Missing;
    QByteArray bytes;
    if (!fi.isFile() || !readBytes(localPath, &bytes))
        return Health::Unreadable;
    if (bytes.isEmpty())
        return Health::Empty;
    if (looksBinary(bytes))
        return Health::Binary;
    QByteArray copy;
    if (readBytes(lastGoodCopy(localPath), &copy) && copy.size() > bytes.size() && copy.startsWith(bytes))
        return Health::Cut;
    return Health::Sound;
}

bool keepLastGoodCopy(const QString& localPath)
{
    const QString copy = lastGoodCopy(localPath);
    if (copy.isEmpty() || QFileInfo::exists(copy) || examine(localPath) != Health::Sound)
        return false;
    QByteArray bytes;
    return readBytes(localPath, &bytes) && FileWrite::write(copy, bytes);
}

bool restoreLastGoodCopy(const QString& localPath, FileWrite::Failure* why)
{
    const QString copy = lastGoodCopy(localPath);
    QByteArray bytes;
    if (copy.isEmpty() || !readBytes(copy, &bytes)) {
        if (why)
            *why = FileWrite::fromErrno(ENOENT, copy);
        return false;
    }
    forget(localPath);
    return FileWrite::write(localPath, bytes, why);
}

namespace {

// The new text of a settings file: the keys put into it as it is now, in its own encoding.
QByteArray withKeys(const QByteArray* now, const QList<Entry>& entries)
{
    bool wasUtf8 = false;
    const QString text = now ? LegacyText::decode(*now, &wasUtf8) : QString();
    QStringList lines;
    const QString eol = splitLinesKeepingEnds(text, &lines);
    for (const Entry& e : entries)
        placeKey(lines, e.section, e.key, e.value);
    const QString out = lines.join(eol) + eol;
    return wasUtf8 && !text.isEmpty() ? out.toUtf8() : LegacyText::encodeCp1252(out);
}

// The saves of several settings files, each merged under its lock; the copies of the last
// good state follow the files that were written.
bool saveFiles(const QList<QString>& winFiles, const std::vector<SharedFile::Merge>& merges, QString* failedFile,
               FileWrite::Failure* why)
{
    for (const QString& path : std::as_const(winFiles))
        forget(WinPath::toLocal(path));
    int failed = -1;
    std::vector<QByteArray> written;
    FileWrite::Failure f;
    const bool ok = SharedFile::mergeFiles(merges, &f, &failed, &written);
    for (const QString& path : std::as_const(winFiles))
        forget(WinPath::toLocal(path));
    if (failedFile)
        *failedFile = ok ? QString() : winFiles.value(failed);
    if (why)
        *why = f;
    if (!ok)
        return false;
    for (std::size_t i = 0; i < merges.size(); ++i)
        if (!written[i].isNull())
            refreshCopy(merges[i].localPath, written[i]);
    return true;
}

}  // namespace

bool writeProfileFiles(const QList<FileEntries>& files, QString* failedFile, FileWrite::Failure* why)
{
    // Each file is read as it is now and given the keys, under its lock; only when all of
    // them were written aside does any of them replace its old version.
    std::vector<SharedFile::Merge> merges;
    QList<QString> names;
    for (const FileEntries& fe : files) {
        names << fe.winFile;
        const QList<Entry> entries = fe.entries;
        merges.push_back({WinPath::toLocal(fe.winFile), [entries](const QByteArray* now, QByteArray* out) {
                              *out = withKeys(now, entries);
                              return true;
                          }});
    }
    return saveFiles(names, merges, failedFile, why);
}

bool mergeProfileFiles(const QList<FileChanges>& files, QStringList* conflicts, QString* failedFile,
                       FileWrite::Failure* why)
{
    if (conflicts)
        conflicts->clear();
    std::vector<SharedFile::Merge> merges;
    QList<QString> names;
    for (const FileChanges& fc : files) {
        names << fc.winFile;
        const QList<Change> changes = fc.changes;
        merges.push_back({WinPath::toLocal(fc.winFile), [changes, conflicts](const QByteArray* now, QByteArray* out) {
                              QStringList lines;
                              splitLinesKeepingEnds(now ? LegacyText::decode(*now) : QString(), &lines);
                              const auto stored = parse(lines);
                              QList<Entry> entries;
                              QStringList both;
                              for (const Change& c : changes) {
                                  if (c.value == c.loaded)
                                      continue;  // left as loaded: whatever the file holds now stays
                                  const QString here =
                                      stored->value(c.section.trimmed().toCaseFolded()).value(c.key.trimmed().toCaseFolded());
                                  if (here != c.loaded)
                                      both << c.key;
                                  else
                                      entries << Entry{c.section, c.key, c.value};
                              }
                              if (!both.isEmpty()) {
                                  if (conflicts)
                                      *conflicts << both;
                                  return false;
                              }
                              if (!entries.isEmpty())
                                  *out = withKeys(now, entries);
                              return true;
                          }});
    }
    return saveFiles(names, merges, failedFile, why);
}

bool changeProfileString(const QString& winFile, const QString& section, const QString& key,
                         const std::function<QString(const QString& stored)>& change, QString* written,
                         FileWrite::Failure* why)
{
    QString value;
    std::vector<SharedFile::Merge> merges;
    merges.push_back({WinPath::toLocal(winFile), [&](const QByteArray* now, QByteArray* out) {
                          QStringList lines;
                          splitLinesKeepingEnds(now ? LegacyText::decode(*now) : QString(), &lines);
                          const auto stored = parse(lines);
                          value = change(
                              stored->value(section.trimmed().toCaseFolded()).value(key.trimmed().toCaseFolded()));
                          *out = withKeys(now, {Entry{section, key, value}});
                          return true;
                      }});
    const bool ok = saveFiles({winFile}, merges, nullptr, why);
    if (ok && written)
        *written = value;
    return ok;
}

QStringList splitItems(const QString& text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Blanks in front of an item are not part of it.
        while (i < n && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (text[i] == '"') {
            const qsizetype close = text.indexOf('"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            item = text.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            // Whatever follows the closing quote up to the separator is dropped.
            while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                ++i;
            item = text.mid(start, i - start);
            while (item.endsWith(' ') || item.endsWith('\t'))
                item.chop(1);
        }
        if (i < n && text[i] == ',') {
            ++i;
        } else {
            // A line end (CR, LF or CR LF) ends the item; an empty line is no item.
            if (i < n && text[i] == '\r')
                ++i;
            if (i < n && text[i] == '\n')
                ++i;
        }
        items << item;
    }
    return items;
}

QString findItemKey(const QStringList& items, const QString& section, const QString& key)
{
    const QString header = "[" + section + "]";
    bool inSection = false;
    for (const QString& item : items) {
        if (item == header)
            inSection = true;
        if (!inSection)
            continue;
        const qsizetype eq = item.indexOf('=');
        const QString k = eq < 0 ? QString() : item.left(eq);
        if (k == key)
            return eq < 0 ? item.mid(1) : item.mid(eq + 1);
    }
    return {};
}

QString readItemKey(const QString& winFile, const QString& section, const QString& key, bool* opened)
{
    QString text;
    const bool ok = LegacyText::readFile(WinPath::toLocal(winFile), &text);
    if (opened)
        *opened = ok;
    if (!ok)
        return {};
    return findItemKey(splitItems(text), section, key);
}

}  // namespace IniFile
