#pragma once
// A text of many lines, each ended by "\r", that a box shows a screen at a time and the
// clipboard takes whole only when it is pasted: a report of a million lines shows its first
// screen at once, and the whole text is never built before anyone asks for it.
#include <QString>
#include <QStringList>

class TexteEnLignes {
public:
    virtual ~TexteEnLignes() = default;
    // The first lines, known at once: a few screens, or every line when there are no more.
    virtual QStringList debut() const = 0;
    // True once every line is known.
    virtual bool tout() const = 0;
    // Reads every line (it may take seconds); false when that fails, which the text has
    // then told; it keeps its first lines.
    virtual bool litTout() = 0;
    // Every line once tout(), else the first ones.
    virtual qsizetype nombre() const = 0;
    // Line `i` (below nombre()), without its "\r".
    virtual QString ligne(qsizetype i) const = 0;
    // The whole text, each line ended by "\r", read first when needed; "" when reading fails.
    QString texte();
};
