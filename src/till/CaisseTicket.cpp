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
    return dialogs().MsgBox(TexteNumero(114), vbYesNo + vbQuestion, QStringLiteral("Print")) == vbYes;
}

void Caisse::ChoisitImprimanteTicket() { QuittanceTicket::ChoisitImprimante(); }

void Caisse::OuvreTiroir() { QuittanceTicket::OuvreTiroir(glb().GlbPoliceTicket, m_ticketVoulu); }

void Caisse::RetourImprimanteNormale() { QuittanceTicket::RetourImprimanteNormale(); }

void Caisse::ImprimeTicket(int16_t Mode, const QString& Acompte)
{
    using CaisseFormat::fmt;
    QuittanceTicket::Contenu c;
    c.policesTicket = true;
    if (!Text1->text().isEmpty()) {
        c.client = Text1->text() + QLatin1Char(' ') + Text2->text();
        // The invoice line only for a sale that has an invoice: "0" is a sale without one.
        if (Val(NumFacture->text()) > 0)
            c.facture = NumFacture->text();
    }
    if (Mode == 1) {
        for (int i = 0; i < NombreLignes(); ++i) {
            const QString detail = DetailArticle->item(i)->text();
            c.articles.append({detail, ListDesc->item(i)->text(), fmt(Val(ListNet->item(i)->text()), "#0.00"),
                               fmt(TotalLigne(detail), "#0.00")});
        }
        if (Val(TotalRabais->text()) > 0)
            c.deduction = QuittanceTicket::Contenu::Deduction{TotalNet->text(), TotalRabais->text()};
        c.total = TotalAEncaisser->text();
        if (Val(MontantRecu->Text()) > 0) {
            // The amount handed over stays shown as the receipt prints it.
            MontantRecu->setText(FormateMontant(Val(MontantRecu->Text())));
            c.rendu = QuittanceTicket::Contenu::Rendu{MontantRecu->Text(), ARendre->text()};
        }
    } else {
        const int i = NombreLignes() - 1;
        c.ligneSeule = QuittanceTicket::LigneSeule{DetailArticle->item(i)->text(), ListNet->item(i)->text()};
        c.total = Acompte;
        c.copieLigneVideFinale = true;
    }
    c.paiement = TypePaiement->currentText();
    QuittanceTicket::Imprime(c);
}
