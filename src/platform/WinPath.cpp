#include "platform/WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_root;

// The existing entry of `dir` whose name equals `name` without regard to case, or `name`.
QString matchComponent(const QString& dir, const QString& name)
{
    QDir d(dir);
    if (!d.exists() || d.exists(name))
        return name;
    const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}

// A path with every symbolic link resolved: the deepest part that exists (or is a link,
// even one that points nowhere yet) taken to its real place, the rest appended as
// written. Empty for a chain of links too long to be real (a loop).
QString resolved(const QString& path, int depth = 0)
{
    if (depth > 32)
        return {};
    QString p = QDir::cleanPath(path);
    QString tail;
    for (QFileInfo fi(p); !fi.exists() && !fi.isSymLink(); fi = QFileInfo(p)) {
        const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return p + tail;
        tail.prepend(p.mid(slash));
        p = p.left(slash);
    }
    const QFileInfo fi(p);
    const QString canon = fi.exists() ? fi.canonicalFilePath() : QString();
    if (!canon.isEmpty())
        return canon + tail;
    // A link whose target does not exist: a file made through it would land there.
    const QString target = fi.symLinkTarget();
    return target.isEmpty() ? QString() : resolved(target + tail, depth + 1);
}

// True when `local` stays under the root once links are followed.
bool underRoot(const QString& local)
{
    const QString r = resolved(WinPath::root());
    const QString p = resolved(local);
    return !r.isEmpty() && !p.isEmpty() && (p == r || p.startsWith(r + QLatin1Char('/')));
}
}  // namespace

QString WinPath::defaultRoot()
{
    const QString env = qEnvironmentVariable("VELMORA_ROOT");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + "/.local/share";
    return base + "/velmora";
}

void WinPath::setRoot(const QString& localRoot) { g_root = QDir(localRoot).absolutePath(); }

QString WinPath::root()
{
    if (g_root.isEmpty())
        g_root = defaultRoot();
    return g_root;
}

QString WinPath::windowsFolder() { return root() + "/windows"; }

QString WinPath::toLocal(const QString& winPath)
{
    QString p = winPath.trimmed();
    p.replace('/', '\\');
    if (p.isEmpty())
        return {};
    QString base;
    if (p.size() >= 2 && p.at(1) == ':' && p.at(0).isLetter()) {
        base = root() + "/" + p.at(0).toLower();
        p = p.mid(2);
    } else if (p.startsWith('\\')) {
        base = root() + "/c";
    } else if (!p.contains('\\')) {
        base = windowsFolder();
    } else {
        // A relative path with folders: the original ran from the program folder's drive.
        base = root() + "/c";
    }
    QStringList parts;
    for (const QString& c : p.split('\\', Qt::SkipEmptyParts)) {
        if (c == ".")
            continue;
        if (c == "..") {
            if (parts.isEmpty())
                return {};
            parts.removeLast();
            continue;
        }
        parts << c;
    }
    QString cur = base;
    for (const QString& c : parts)
        cur += "/" + matchComponent(cur, c);
    // A link placed inside the root must not lead outside it.
    return underRoot(cur) ? cur : QString();
}

QString WinPath::toWin(const QString& localPath)
{
    const QString abs = QDir::cleanPath(QFileInfo(localPath).absoluteFilePath());
    const QString r = root();
    if (!abs.startsWith(r + "/"))
        return {};
    QString rest = abs.mid(r.size() + 1);
    const int slash = rest.indexOf('/');
    const QString first = slash < 0 ? rest : rest.left(slash);
    const QString tail = slash < 0 ? QString() : rest.mid(slash + 1);
    if (first.compare("windows", Qt::CaseInsensitive) == 0)
        return "c:\\windows" + (tail.isEmpty() ? QString() : "\\" + QString(tail).replace('/', '\\'));
    if (first.size() == 1 && first.at(0).isLetter())
        return first + ":\\" + QString(tail).replace('/', '\\');
    return {};
}

QString WinPath::chosenFile(const QString& path)
{
    if (path.startsWith(u'/') && !path.contains(u'\\'))
        return QDir::cleanPath(path);
    return toLocal(path);
}

QString WinPath::shown(const QString& winPath)
{
    const QString local = toLocal(winPath);
    return QDir::toNativeSeparators(local.isEmpty() ? winPath : local);
}
