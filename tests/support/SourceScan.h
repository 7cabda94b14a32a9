#pragma once
// Reading the program's own sources, for tests that keep a rule true in every file: the
// files under src/, their text without comments, and the function a line stands in.
#include <QList>
#include <QString>
#include <QStringList>

namespace SourceScan {

struct SourceFile {
    QString path;   // "src/till/Caisse.cpp"
    QStringList lines;  // without comments (string literals kept or blanked), line for line
};

// The project's src/ folder, as the build names it (an absolute path).
QString sourceRoot();

// Every .cpp and .h under src/, comments removed; string literals keep their text when
// `keepStrings`, otherwise only their quotes stay.
QList<SourceFile> sources(bool keepStrings);
// The same for every .cpp and .h under the project's src/, app/, bench/ and tests/, each
// named from the project's root ("bench/SqlRejoue.cpp").
QList<SourceFile> projectSources(bool keepStrings);

// The text without its comments (and its string literals' text unless `keepStrings`).
QString withoutComments(const QString& text, bool keepStrings);

// The lines [first, last] of the function around line `line`: from the last line before it
// that starts a definition at the left margin to the first "}" at the margin after it.
struct Span {
    int first = 0;
    int last = 0;
    QString name;  // "Caisse::AjouteExportStock", "fermeFiche"
};
Span enclosingFunction(const QStringList& lines, int line);

// The text of string literals from `line` to the end of its statement (the first ';'),
// joined: the SQL a call hands over in several pieces.
QString literalsOfStatement(const QStringList& lines, int line);

}  // namespace SourceScan
