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
    QString t = texte;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lignes = t.split(QLatin1Char('\n'));
    // The end of the last line ends no line of its own.
    if (m_lignes.size() > 1 && m_lignes.constLast().isEmpty())
        m_lignes.removeLast();
}
