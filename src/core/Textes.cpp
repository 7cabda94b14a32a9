/*
 * Loads the numbered-text table from the embedded resource on first use and answers lookups by
 * language offset or by raw number. The table is marked loaded even when the resource cannot be
 * opened, so an unreadable resource leaves the table empty for the rest of the run.
 * remplaceTablePourTest swaps the table; an empty hash clears the loaded mark, so the next lookup
 * reads the resource again.
 */
#include "core/Textes.h"

#include <QFile>
#include <QStringList>

#include "core/Globals.h"

// The table is compiled into the core library; a static library registers it on demand.
static void initTextResources() { Q_INIT_RESOURCE(resources); }

namespace {

QHash<int, QString> g_table;
bool g_loaded = false;

QString unescape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A backslash at the very end, or before any other character, is kept as it is.
        if (c == u'\\' && i + 1 < s.size()) {
            const QChar n = s.at(i + 1);
            if (n == u't') { out += u'\t'; ++i; continue; }
            if (n == u'n') { out += u'\n'; ++i; continue; }
            if (n == u'\\') { out += u'\\'; ++i; continue; }
        }
        out += c;
    }
    return out;
}

const QHash<int, QString>& table()
{
    if (!g_loaded) {
        initTextResources();
        QFile f(QStringLiteral(":/texts/numbered.tsv"));
        if (f.open(QIODevice::ReadOnly))
            g_table = Textes::lisTable(QString::fromUtf8(f.readAll()));
        g_loaded = true;
    }
    return g_table;
}

}  // namespace

QString TexteNumero(int n)
{
    const int numero = glb().GlbDecalageLangue + n;
    const auto& t = table();
    const auto it = t.constFind(numero);
    if (it != t.constEnd())
        return it.value();
    // With offset 1000 and n 328, entry 1328 is tried first, then entry 328.
    return t.value(n);  // the French text where the language has none
}

bool EstTexteNumero(int n, const QString& texte)
{
    const auto& t = table();
    // All three offsets are tried, whatever the current language.
    for (int decalage : {0, 1000, 2000}) {
        const auto it = t.constFind(decalage + n);
        if (it != t.constEnd() && it.value() == texte)
            return true;
    }
    return false;
}

namespace Textes {

QString entree(int numero) { return table().value(numero); }
bool existe(int numero) { return table().contains(numero); }

QHash<int, QString> lisTable(const QString& contenu)
{
    QHash<int, QString> t;
    const QStringList lines = contenu.split(u'\n');
    // CRLF line ends work: lines are split at LF and a trailing CR is dropped.
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cols = line.split(u'\t');
        bool ok = false;
        const int numero = cols.value(0).trimmed().toInt(&ok);
        // A line whose first column is no integer, or that has no tab, is skipped; columns after
        // the second are ignored.
        if (!ok || cols.size() < 2)
            continue;
        t.insert(numero, unescape(cols.at(1)));
    }
    return t;
}

void remplaceTablePourTest(const QHash<int, QString>& t)
{
    g_table = t;
    g_loaded = !t.isEmpty();
}

}  // namespace Textes
