#pragma once
// The account of the payment slip (BVR): a participant number "01-12345-6", two digits of
// prefix, up to six digits of number and a check digit computed with the recursive
// module-10 method over the prefix and the number written on six digits. A slip whose
// account is wrong cannot be paid; one carrying the account and address shipped as an
// example in the invoicing settings would send the money nowhere.
#include <QString>
#include <array>

namespace CompteBvr {

// The recursive module-10 check digit of a string of digits.
int chiffreControle(const QString& chiffres);

enum class Etat {
    Valide,
    Manquant,          // no account configured
    Forme,             // not of the form prefix-number-check digit
    ChiffreFaux,       // the check digit does not match
    ExempleLivre,      // the account or the beneficiary address shipped as an example
};

struct Controle {
    Etat etat = Etat::Manquant;
    int attendu = -1;  // for ChiffreFaux: the check digit the account should end with
};

// Checks an account as the slip would print it.
Controle controle(const QString& compte);

// Checks the account and the beneficiary lines of a print layout: the shipped example
// account (number part all zeros) and the shipped example address count as not configured.
Controle controleMiseEnPage(const QString& compte, const std::array<QString, 8>& lignesBvr);

// What the shop has to put right, in the program's language; "" for a valid account.
// `fichier` and `section` name where the account and the slip lines are configured.
QString message(const Controle& c, const QString& compte, const QString& fichier, const QString& section);

}  // namespace CompteBvr
