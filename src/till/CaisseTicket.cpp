// The receipt of a posting on the ticket printer and the cash drawer it drives: the
// question, then what the sale puts on the receipt (its lines, or the deposit line alone,
// and its totals); the layout and the page rule are the shop's one receipt.
#include "till/Caisse.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/QuittanceTicket.h"
#include "core/Textes.h"
#include "till/CaisseFormat.h"

std::function<void(int)>& Caisse::pauseTicket() { return QuittanceTicket::pause(); }

QString Caisse::LigneMontant(const QString& Libelle, const QString& Montant)
{
    return QuittanceTicket::LigneMontant(Libelle, Montant);
}

bool Caisse::QuestionTicket() const
{
    if (glb().GlbTicketAuto != 0)
        return true;
    return dialogs().MsgBox(TexteNumero(114), vbYesNo + vbQuestion, TexteNumero(3480)) == vbYes;
}

void Caisse::ChoisitImprimanteTicket() { QuittanceTicket::ChoisitImprimante(); }

void Caisse::OuvreTiroir() { QuittanceTicket::OuvreTiroir(glb().GlbPoliceTicket, m_ticketVoulu); }

void Caisse::RetourImprimanteNormale() { QuittanceTicket::RetourImprimanteNormale(); }

void Caisse::ImprimeTicket(int16_t Mode, const QString& Acompte)
{
    using CaisseFormat::fmt;
    // The amount handed over stays shown as the receipt prints it.
    if (const double recu = NombreCourant(MontantRecu); Mode == 1 && recu > 0)
        MontantRecu->setText(FormateMontant(recu));
    const Vente v = vente();
    QuittanceTicket::Contenu c;
    c.policesTicket = true;
    if (!v.client.nom.isEmpty()) {
        c.client = v.client.nom + QLatin1Char(' ') + v.client.prenom;
        // The invoice line only for a sale that has an invoice: 0 is a sale without one.
        if (v.numFacture > 0)
            c.facture = QString::number(v.numFacture);
    }
    if (Mode == 1) {
        for (const LigneVente& l : v.lignes)
            c.articles.append({l.texte, l.description, fmt(l.prix, "#0.00"), fmt(l.total, "#0.00")});
        if (v.totalRabais > 0)
            c.deduction =
                QuittanceTicket::Contenu::Deduction{FormateMontant(v.totalNet), FormateMontant(v.totalRabais)};
        c.total = FormateMontant(v.totalAEncaisser);
        if (v.montantRecu > 0)
            c.rendu = QuittanceTicket::Contenu::Rendu{FormateMontant(v.montantRecu),
                                                       v.aRendre ? FormateMontant(*v.aRendre) : QString()};
    } else if (!v.lignes.isEmpty()) {
        const LigneVente& l = v.lignes.last();
        c.ligneSeule = QuittanceTicket::LigneSeule{l.texte, fmt(l.prix, "#0.00")};
        c.total = Acompte;
        c.copieLigneVideFinale = true;
    }
    c.paiement = v.paiement;
    QuittanceTicket::Imprime(c);
}
