/*
 * Reads the whole number a typed text begins with, using one anchored regular expression.
 */
#include "core/SaisieEntier.h"

#include <QRegularExpression>

double NumeroPostal(const QString& Texte)
{
    // One to nine digits after leading spaces; a tenth digit makes no match, so "1234567890" gives
    // 0.
    static const QRegularExpression chiffres(QStringLiteral("^\\s*(\\d{1,9})(?!\\d)"));
    const QRegularExpressionMatch m = chiffres.match(Texte);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}
