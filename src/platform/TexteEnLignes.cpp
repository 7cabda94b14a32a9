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
