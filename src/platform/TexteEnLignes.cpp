#include "platform/TexteEnLignes.h"

QString TexteEnLignes::texte() const
{
    const qsizetype n = nombre();
    QString t;
    // A first pass for the size spares the copies of a text of a hundred megabytes.
    qsizetype taille = 0;
    for (qsizetype i = 0; i < n; ++i)
        taille += ligne(i).size() + 1;
    t.reserve(taille);
    for (qsizetype i = 0; i < n; ++i) {
        t += ligne(i);
        t += QLatin1Char('\r');
    }
    return t;
}

TexteEntier::TexteEntier(const QString& texte)
{
    // Each line taken out where it stands: a text of millions of characters is not copied whole.
    const qsizetype n = texte.size();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texte.at(i).unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        m_lignes.append(texte.mid(debut, i - debut));
        if (c == u'\r' && i + 1 < n && texte.at(i + 1) == QLatin1Char('\n'))
            ++i;
        debut = i + 1;
    }
    // The end of the last line ends no line of its own.
    if (debut < n || m_lignes.isEmpty())
        m_lignes.append(texte.mid(debut));
}
