/*
 * Validates the payment slip's account. controle checks the trimmed text for the form
 * prefix-number-check digit, pads the number to six digits and compares the digit from
 * chiffreControle. controleMiseEnPage first rejects the shipped example account and beneficiary
 * lines. message turns the resulting state into the text shown to the shop.
 */
#include "invoicing/CompteBvr.h"

#include <QRegularExpression>

#include "core/Textes.h"

namespace CompteBvr {

int chiffreControle(const QString& chiffres)
{
    // Each digit moves the carry through this table. For example, with "12": table[1] gives 9,
    // then table[(9+2)%10] gives 9 again, and the result is (10-9)%10 = 1.
    static const int table[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int report = 0;
    for (const QChar c : chiffres)
        report = table[(report + c.digitValue()) % 10];
    return (10 - report) % 10;
}

Controle controle(const QString& compte)
{
    const QString t = compte.trimmed();
    if (t.isEmpty())
        return {Etat::Manquant, -1};
    static const QRegularExpression forme(QStringLiteral("^(\\d{2})-(\\d{1,6})-(\\d)$"));
    const QRegularExpressionMatch m = forme.match(t);
    if (!m.hasMatch())
        return {Etat::Forme, -1};
    // The check digit is computed over the number written on six digits, so "12345" counts as
    // "012345".
    const QString numero = m.captured(2).rightJustified(6, QLatin1Char('0'));
    const int attendu = chiffreControle(m.captured(1) + numero);
    if (m.captured(3).toInt() != attendu)
        return {Etat::ChiffreFaux, attendu};
    if (numero.count(QLatin1Char('0')) == numero.size())
        return {Etat::ExempleLivre, -1};
    return {Etat::Valide, -1};
}

Controle controleMiseEnPage(const QString& compte, const std::array<QString, 8>& lignesBvr)
{
    // The shipped example: an all-zero account whatever its check digit, or the example
    // shop's name and place as the beneficiary.
    static const QRegularExpression zeros(QStringLiteral("^\\d{2}-0{1,6}-\\d$"));
    // Tested before controle, so an all-zero account reports ExempleLivre even when its check
    // digit is wrong.
    if (zeros.match(compte.trimmed()).hasMatch())
        return {Etat::ExempleLivre, -1};
    const Controle c = controle(compte);
    if (c.etat != Etat::Valide)
        return c;
    // Reached only with a valid account; just the first two slip lines, trimmed, are compared.
    if (lignesBvr[0].trimmed() == QLatin1String("Velmora Sports") && lignesBvr[1].trimmed() == QLatin1String("1936 Verbier"))
        return {Etat::ExempleLivre, -1};
    return c;
}

QString message(const Controle& c, const QString& compte, const QString& fichier, const QString& section)
{
    QString raison;
    switch (c.etat) {
    case Etat::Valide: return {};
    case Etat::Manquant: raison = TexteNumero(3431); break;
    case Etat::Forme: raison = TexteNumero(3432).arg(compte.trimmed()); break;
    case Etat::ChiffreFaux: raison = TexteNumero(3433).arg(compte.trimmed()).arg(c.attendu); break;
    case Etat::ExempleLivre: raison = TexteNumero(3434); break;
    }
    return TexteNumero(3430).arg(raison, fichier, section);
}

}  // namespace CompteBvr
