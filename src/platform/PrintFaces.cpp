#include "platform/PrintFaces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kSans = QStringLiteral("Liberation Sans");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kMono = QStringLiteral("Liberation Mono");

struct State {
    PrintFaces::Notice notice;
    QSet<QString> said;                      // faces already said this run
    QList<QPair<QString, QString>> pending;  // missing faces not said yet: wanted, drawn with
    QHash<QString, QString> installed;       // name (lower case) -> installed family, "" when none
};

State& state()
{
    static State s;
    return s;
}

// The installed family of that name (the database's own spelling), "" when there is none.
QString installedFamily(const QString& name)
{
    const QString key = name.toLower();
    auto it = state().installed.constFind(key);
    if (it != state().installed.constEnd())
        return *it;
    QString found;
    for (const QString& f : QFontDatabase::families()) {
        if (f.compare(name, Qt::CaseInsensitive) == 0) {
            found = f;
            break;
        }
    }
    state().installed.insert(key, found);
    return found;
}

void noteMissing(const QString& wanted, const QString& drawnWith)
{
    State& s = state();
    if (s.said.contains(wanted))
        return;
    for (const auto& p : s.pending)
        if (p.first == wanted)
            return;
    s.pending << qMakePair(wanted, drawnWith);
}

// The face a Liberation family is really drawn with: itself, or (missing) what the font
// configuration gives in its place.
QString checked(const QString& liberation)
{
    if (installedFamily(liberation).isEmpty())
        noteMissing(liberation, QFontInfo(QFont(liberation)).family());
    return liberation;
}

int cpiOf(const QString& name)
{
    static const QRegularExpression cpi(QStringLiteral("^\\s*(\\d+)\\s*cpi\\s*$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = cpi.match(name);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The Liberation twin of a design face, "" for a face of the shop's own choosing.
QString twin(const QString& name)
{
    const QString n = name.simplified().toLower();
    // The receipt printer's "control" font is never drawn (it sends commands); only its
    // line advance is measured, in the default face.
    if (n.isEmpty() || n == QLatin1String("control") || n == QLatin1String("arial") || n == QLatin1String("helvetica") || n == QLatin1String("univers")
        || n == QLatin1String("ms sans serif") || n == QLatin1String("microsoft sans serif"))
        return kSans;
    if (n == QLatin1String("times new roman") || n == QLatin1String("times"))
        return kSerif;
    if (n == QLatin1String("courier new") || n == QLatin1String("courier") || cpiOf(n) > 0)
        return kMono;
    return {};
}

}  // namespace

QString PrintFaces::family(const QString& designName)
{
    const QString t = twin(designName);
    if (!t.isEmpty())
        return checked(t);
    const QString own = installedFamily(designName.simplified());
    if (!own.isEmpty())
        return own;
    noteMissing(designName.simplified(), kSans);
    return checked(kSans);
}

QFont PrintFaces::font(const PrinterFont& f)
{
    QFont font(family(f.name));
    // Liberation Mono advances 0.6 em a character: N characters an inch at 120 / N points.
    const int cpi = cpiOf(f.name);
    const double size = cpi > 0 ? 120.0 / cpi : f.size;
    font.setPointSizeF(size > 0 ? size : 1);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

void PrintFaces::setNotice(Notice notice) { state().notice = std::move(notice); }

void PrintFaces::sayMissing()
{
    State& s = state();
    const auto pending = s.pending;
    s.pending.clear();
    for (const auto& p : pending) {
        s.said.insert(p.first);
        if (s.notice)
            s.notice(p.first, p.second);
        else
            qWarning("Print face %s is not installed: drawn with %s", qPrintable(p.first), qPrintable(p.second));
    }
}

void PrintFaces::resetSaid()
{
    state().said.clear();
    state().pending.clear();
    state().installed.clear();
}
