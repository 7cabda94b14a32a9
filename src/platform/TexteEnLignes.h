#pragma once
// A text of many lines, each ended by "\r", that a box shows a screen at a time: a report of a
// million lines shows its first screen at once, and the rest is read while the box, already
// painted, shows that it is working. The clipboard takes the lines the box holds, put
// together only when they are pasted.
#include <QString>
#include <QStringList>

#include <functional>

class TexteEnLignes {
public:
    virtual ~TexteEnLignes() = default;
    // The first lines, known at once: a few screens, or every line when there are no more.
    virtual QStringList debut() const = 0;
    // True once every line is known.
    virtual bool tout() const = 0;
    // Reads every line (it may take seconds); false when that fails, which the text has
    // then told; it keeps its first lines. With a `signe`, the reading runs on a thread of its
    // own while the calling thread calls `signe` about four times a second; `signe` only
    // repaints (nothing may read the data meanwhile), and the lines read become the text's on
    // the calling thread once the reading is over.
    virtual bool litTout(const std::function<void()>& signe = {}) = 0;
    // Every line once tout(), else the first ones.
    virtual qsizetype nombre() const = 0;
    // Line `i` (below nombre()), without its "\r".
    virtual QString ligne(qsizetype i) const = 0;
    // The lines known, each ended by "\r": the whole text once tout(). Reads nothing.
    QString texte() const;
};

// A text known whole, its lines ended by "\r", "\r\n" or "\n".
class TexteEntier : public TexteEnLignes {
public:
    explicit TexteEntier(const QString& texte);
    QStringList debut() const override { return m_lignes; }
    bool tout() const override { return true; }
    bool litTout(const std::function<void()>& = {}) override { return true; }
    qsizetype nombre() const override { return m_lignes.size(); }
    QString ligne(qsizetype i) const override { return m_lignes.at(i); }

private:
    QStringList m_lignes;
};
