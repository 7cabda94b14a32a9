#pragma once
// A receipt ("Quittance") on the ticket printer, as the till and the contract's payment print
// it: the ticket printer and the cash drawer it drives, then the shop's head, the customer
// block, the articles with the printer's page rule, the totals, the payment and the shop's
// message. Every line goes to the printer and to the copy that "Dernier ticket" prints again
// (lines ended by CR alone).
#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Printer.h"

namespace QuittanceTicket {

// One article: its line (the first 24 characters are printed), the description printed
// under it (kept off the copy; none when empty), and the "Prix Pce" line with the unit price
// and, at the right, the line's total.
struct Article {
    QString ligne;
    QString description;
    QString prixPce;
    QString total;
};

// One line alone with its amount ending in column 33, in place of the articles (a deposit,
// the balance of a credit sheet).
struct LigneSeule {
    QString ligne;
    QString montant;
};

// The amounts are texts as the caller shows them; the totals block aligns them.
struct Contenu {
    // The till prints in the ticket's own size and the shop's name in the big ticket font;
    // the contract's payment prints in the font the printer has.
    bool policesTicket = false;
    // "Name firstname" of the customer block; no block when empty.
    QString client;
    // The invoice number, on its own line in the customer block, when the sale has one.
    std::optional<QString> facture;
    QList<Article> articles;
    std::optional<LigneSeule> ligneSeule;
    // The net total and the discount, shown above the total where the shop wants its
    // deductions printed.
    struct Deduction {
        QString totalNet;
        QString rabais;
    };
    std::optional<Deduction> deduction;
    QString total;
    // The amount the customer handed over and the change given back.
    struct Rendu {
        QString recu;
        QString rendu;
    };
    std::optional<Rendu> rendu;
    QString paiement;
    // The copy of a deposit's receipt ends on one more empty line.
    bool copieLigneVideFinale = false;
};

// A label and its amount, the amount ending in column 33 ("Total      :          18.00");
// an amount too long to fit follows the label directly.
QString LigneMontant(const QString& Libelle, const QString& Montant);

// Makes the ticket printer current; where it drives the cash drawer, in the ticket font and
// portrait.
void ChoisitImprimante();
// Pulses the cash drawer where the ticket printer drives it, leaving the printer in
// `policeApres`. Without a receipt to follow, the document ends here so that the pulse goes.
void OuvreTiroir(const QString& policeApres, bool quittanceSuit);
// Prints the receipt on the current printer, keeps its copy, and ends the document.
void Imprime(const Contenu& c);
// The rental printer becomes current again.
void RetourImprimanteNormale();

// ---- The roll's width
// Whatever roll the queue reports (58 mm, 80 mm or wider), every line that carries a figure
// prints whole: the font shrinks to the width it needs, the wanted size being the largest.

// `police` at the largest size, at most its own and by half points, at which each of
// `lignes` (its trailing blanks aside) fits the printable width of the current printer; a
// pitch font ("8 cpi") takes the coarsest pitch that fits instead. Never below 4 points (a
// pitch of 30 characters an inch): there a line wider still is cut at the edge.
PrinterFont Ajustee(const PrinterFont& police, const QStringList& lignes);
// Makes `police` the current printer's font.
void Applique(const PrinterFont& police);
// Prints `texte` in the current font as lines cut at blanks to the printable width; CR
// inside the text starts a new line, as Print does.
void ImprimeALaLargeur(const QString& texte);

// The pause between two documents of a long receipt, while the printer empties its buffer;
// tests replace it.
std::function<void(int millisecondes)>& pause();

}  // namespace QuittanceTicket
