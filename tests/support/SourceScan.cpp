/*
 * Reads the project's C++ sources as comment-free lines and works on those lines. withoutComments
 * is a character-by-character state machine that keeps every newline, so line n of its result is
 * line n of the file. sourcesOf walks the folders, strips each file and sorts the files by
 * relative path. enclosingFunction and literalsOfStatement then work on those lines, and they
 * expect definitions to start and end at the left margin.
 */
#include "SourceScan.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace SourceScan {

QString sourceRoot() { return QStringLiteral(VELMORA_SOURCE_DIR "/src"); }

QString withoutComments(const QString& s, bool keepStrings)
{
    QString out;
    out.reserve(s.size());
    enum { Code, Ligne, Bloc, Chaine, Car, Brute } etat = Code;
    QString finBrute;  // the end of a raw string literal: )delimiter"
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar n = i + 1 < s.size() ? s[i + 1] : QChar();
        switch (etat) {
        case Code:
            if (c == u'/' && n == u'/') {
                etat = Ligne;
                ++i;
            } else if (c == u'/' && n == u'*') {
                etat = Bloc;
                ++i;
            } else if (c == u'R' && n == u'"' && (i == 0 || !(s[i - 1].isLetterOrNumber() || s[i - 1] == u'_'))) {
                // The delimiter is the text between the quote and "(": for R"sql(...)sql",
                // finBrute is )sql". Setting i to the "(" lets the loop's ++i start inside the
                // literal.
                const qsizetype ouvre = s.indexOf(u'(', i + 2);
                finBrute = u')' + s.mid(i + 2, ouvre - i - 2) + u'"';
                out += QStringLiteral("R\"");
                i = ouvre;
                etat = Brute;
            } else if (c == u'"') {
                etat = Chaine;
                out += c;
            } else if (c == u'\'' && !(i > 0 && s[i - 1].isDigit())) {
                etat = Car;
                out += c;
            } else {
                out += c;
            }
            break;
        case Ligne:
            // Only the newline that ends a // comment is written, so the line count is kept.
            if (c == u'\n') {
                etat = Code;
                out += c;
            }
            break;
        case Bloc:
            if (c == u'*' && n == u'/') {
                etat = Code;
                ++i;
            } else if (c == u'\n') {
                out += c;
            }
            break;
        case Brute:
            // At the closing delimiter only a quote is written, so without keepStrings a raw
            // string shrinks to R"" with its newlines in between.
            if (s.mid(i, finBrute.size()) == finBrute) {
                out += u'"';
                i += finBrute.size() - 1;
                etat = Code;
            } else if (c == u'\n' || keepStrings) {
                out += c;
            }
            break;
        case Chaine:
        case Car:
            // The character after a backslash is skipped, so \" does not close the literal. With
            // keepStrings a string keeps the backslash pair as written, while character literals
            // never keep their text.
            if (c == u'\\') {
                if (keepStrings && etat == Chaine) {
                    out += c;
                    if (i + 1 < s.size())
                        out += s[i + 1];
                }
                ++i;
            } else if ((etat == Chaine && c == u'"') || (etat == Car && c == u'\'')) {
                etat = Code;
                out += c;
            } else if (c == u'\n' || (keepStrings && etat == Chaine)) {
                out += c;
            }
            break;
        }
    }
    return out;
}

namespace {

// The sources under the project's folders, named from the project's root.
QList<SourceFile> sourcesOf(const QStringList& dossiers, bool keepStrings)
{
    QList<SourceFile> out;
    // The project root is the folder above src/, taken from sourceRoot.
    const QDir projet = QFileInfo(sourceRoot()).dir();
    for (const QString& dossier : dossiers) {
        QDirIterator it(projet.absoluteFilePath(dossier), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString chemin = it.next();
            QFile f(chemin);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            out.append({projet.relativeFilePath(chemin),
                        withoutComments(QString::fromUtf8(f.readAll()), keepStrings).split(QLatin1Char('\n'))});
        }
    }
    // Sorting by path gives the same order whatever order the file system lists the files in.
    std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return out;
}

}  // namespace

QList<SourceFile> sources(bool keepStrings) { return sourcesOf({QStringLiteral("src")}, keepStrings); }

QList<SourceFile> projectSources(bool keepStrings)
{
    return sourcesOf({QStringLiteral("src"), QStringLiteral("app"), QStringLiteral("bench"), QStringLiteral("tests")},
                     keepStrings);
}

Span enclosingFunction(const QStringList& lines, int line)
{
    // Only a line that starts at the margin with a letter, underscore or ~ can match, so an
    // indented "    return f(x);" never starts a definition.
    static const QRegularExpression debut(QStringLiteral("^[A-Za-z_~][^;]*\\("));
    static const QRegularExpression pasUneDefinition(QStringLiteral("^(namespace|using|struct|class|enum|template|static_assert)\\b"));
    Span s;
    s.first = 0;
    // The search starts at the line itself, so a definition's first line is its own start; when
    // nothing matches, first stays 0.
    for (int i = line; i >= 0; --i) {
        if (i < line && lines[i].startsWith(QLatin1Char('}')))
            break;  // the end of the function before: this line lies outside any definition
        if (lines[i].contains(debut) && !lines[i].contains(pasUneDefinition)) {
            s.first = i;
            break;
        }
    }
    // When no closing brace lies below, the span runs to the file's last line.
    s.last = int(lines.size()) - 1;
    // The search also starts at the line itself, so a "}" line at the margin ends its own span.
    for (int i = line; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1Char('}'))) {
            s.last = i;
            break;
        }
    // The name is the first identifier before "(" on the start line, with :: and ~ kept: "void
    // Caisse::Foo(int a)" gives "Caisse::Foo".
    static const QRegularExpression nom(QStringLiteral("([A-Za-z_~][A-Za-z0-9_:~]*)\\s*\\("));
    const auto m = nom.match(lines.value(s.first));
    s.name = m.hasMatch() ? m.captured(1) : QString();
    return s;
}

// Only text between double quotes is kept, and a backslash is dropped in favour of the character
// after it. A ';' counts only outside quotes.
QString literalsOfStatement(const QStringList& lines, int line)
{
    QString sql;
    bool dans = false;
    for (int i = line; i < lines.size(); ++i) {
        const QString& l = lines[i];
        for (qsizetype k = 0; k < l.size(); ++k) {
            const QChar c = l[k];
            if (dans) {
                if (c == u'\\' && k + 1 < l.size()) {
                    sql += l[++k];
                } else if (c == u'"') {
                    dans = false;
                } else {
                    sql += c;
                }
            } else if (c == u'"') {
                dans = true;
            } else if (c == u';') {
                return sql;
            }
        }
        // A space is added at each line end, so pieces written on separate lines stay apart in the
        // joined text.
        sql += u' ';
    }
    // With no ';' after it, the text runs to the end of the file.
    return sql;
}

}  // namespace SourceScan
