// The receipt of a posting on the ticket printer and the cash drawer it drives: the
// question, the printer choice, the drawer pulse, header, lines with the page rule, totals
// and footer, and the copy of the receipt that the main window prints again.
#include "till/Caisse.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QThread>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Textes.h"
#include "till/CaisseFormat.h"

namespace {

const QChar CR(13);
const QString kTraits(33, QLatin1Char('-'));
const QString kSousTotal = QString(20, QLatin1Char(' ')) + QString(13, QLatin1Char('-'));
const QString kDouble = QString(20, QLatin1Char(' ')) + QString(13, QLatin1Char('='));


// The size of the receipt, when the settings give one.
void tailleTicket(Printer& p)
{
    if (glb().GlbFontCaisseSize > 0)
        p.setFontSize(glb().GlbFontCaisseSize);
}

}  // namespace

std::function<void(int)>& Caisse::pauseTicket()
{
    // The printer empties its buffer before the next document; nothing else runs meanwhile.
    static std::function<void(int)> pause = [](int ms) { QThread::msleep(ulong(ms)); };
    return pause;
}

QString Caisse::LigneMontant(const QString& Libelle, const QString& Montant)
{
    const QString m = Montant.trimmed();
    return Libelle + Blancs(21 - m.size()) + Montant;
}

bool Caisse::QuestionTicket() const
{
    if (glb().GlbTicketAuto != 0)
        return true;
    return dialogs().MsgBox(TexteNumero(114), vbYesNo + vbQuestion, QStringLiteral("Print")) == vbYes;
}

void Caisse::ChoisitImprimanteTicket()
{
    const Globals& g = glb();
    EcritImprimanteDefaut(g.GlbImprimanteCaisse);
    ChoisitImprimante(g.GlbImprimanteCaisse);
    Printer& p = printer();
    if (!g.GlbPoliceTicket.isEmpty() && g.GlbOuvertureCaisse == 1)
        p.setFontName(g.GlbPoliceTicket);
    if (g.GlbOuvertureCaisse == 1)
        p.setOrientation(vbPRORPortrait);
}

void Caisse::OuvreTiroir()
{
    const Globals& g = glb();
    Printer& p = printer();
    if (g.GlbOuvertureCaisse == 1) {
        ImpulsionTiroir(g.GlbPoliceTicket);
    }
    if (!m_ticketVoulu && p.documentOpen())
        p.EndDoc();
}

void Caisse::RetourImprimanteNormale()
{
    const Globals& g = glb();
    EcritImprimanteDefaut(g.GlbImprimanteLoc);
    ChoisitImprimante(g.GlbImprimanteLoc);
}

void Caisse::ImprimeTicket(int16_t Mode, const QString& Acompte)
{
    const Globals& g = glb();
    Printer& p = printer();
    QString& copie = glb().GlbDernierTicket;
    auto ligne = [&](const QString& imprime, const QString& garde) {
        p.Print(imprime);
        copie += garde + CR;
    };
    auto simple = [&](const QString& texte) { ligne(texte, texte); };

    // Header
    copie.clear();
    tailleTicket(p);
    p.setFontName(g.GlbPoliceTicketBig);
    simple(Fixe(g.GlbNomPlace, 25) + g.GlbMentionTest);
    p.setFontBold(false);
    simple(QString());
    p.setFontName(g.GlbPoliceTicket);
    simple(g.GlbEmail);
    simple(g.GlbTelephone);
    ligne(QString(), QStringLiteral(" "));
    const QString lieu = g.GlbLieu + QStringLiteral(", le ") + ::Date().toString(QStringLiteral("dd.MM.yyyy")) +
                         QLatin1Char(' ') + ::Time().toString(QStringLiteral("hh.mm.ss"));
    ligne(lieu + CR, lieu);
    simple(QStringLiteral("Quittance"));
    if (!Text1->text().isEmpty()) {
        simple(QString());
        simple(Text1->text() + QLatin1Char(' ') + Text2->text());
        simple(QStringLiteral("Facture : ") + NumFacture->text());
        simple(QString());
    }
    const QString tva = QStringLiteral("TVA N° : ") + Fixe(g.GlbNumTVA, 20);
    ligne(tva + CR, tva);
    simple(kTraits);

    // Lines
    if (Mode == 1) {
        m_compteurTicket = 0;
        for (int i = 0; i < NombreLignes(); ++i) {
            if (++m_compteurTicket > 20) {
                p.EndDoc();
                tailleTicket(p);
                m_compteurTicket = 0;
                pauseTicket()(5184);
                p.setFontName(g.GlbPoliceTicket);
            }
            const QString detail = DetailArticle->item(i)->text();
            simple(detail.left(24));
            const QString desc = ListDesc->item(i)->text();
            if (!desc.isEmpty())
                p.Print(QStringLiteral("   ") + desc);
            const QString prix = QStringLiteral("Prix Pce : ") + CaisseFormat::fmt(Val(ListNet->item(i)->text()), "#0.00");
            const QString total = CaisseFormat::fmt(TotalLigne(detail), "#0.00");
            simple(QStringLiteral("   ") + prix + Blancs(30 - (prix.size() + total.size())) + total);
        }
    } else {
        const int i = NombreLignes() - 1;
        const QString net = ListNet->item(i)->text();
        simple(DetailArticle->item(i)->text().left(24) + Blancs(9 - net.trimmed().size()) + net);
    }

    // Totals
    tailleTicket(p);
    auto total = [&](const QString& montant) {
        const QString l = LigneMontant(QStringLiteral("Total      :"), montant);
        p.Print(CR + l);
        copie += QString(CR) + l + CR;
    };
    auto paiement = [&] {
        const QString l = QStringLiteral("Paiement : ") + TypePaiement->currentText();
        p.Print(CR + l + CR);
        copie += QString(CR) + l + CR + CR;
    };
    if (Mode == 1) {
        if (g.GlbTotalDeduction == 1 && Val(TotalRabais->text()) > 0) {
            simple(kSousTotal);
            const QString net = LigneMontant(QStringLiteral("Total net : "), TotalNet->text());
            ligne(CR + net, net);
            simple(LigneMontant(QStringLiteral("-Déduction: "), TotalRabais->text()));
        }
        simple(kSousTotal);
        total(TotalAEncaisser->text());
        simple(kDouble);
        if (Val(MontantRecu->Text()) > 0) {
            MontantRecu->setText(FormateMontant(Val(MontantRecu->Text())));
            simple(QString());
            simple(LigneMontant(QStringLiteral("Total recu :"), MontantRecu->Text()));
            simple(LigneMontant(QStringLiteral("Total rend.:"), ARendre->text()));
        }
        paiement();
    } else {
        simple(kSousTotal);
        total(Acompte);
        simple(kDouble);
        tailleTicket(p);
        paiement();
    }

    // Footer
    const QString message = Fixe(g.GlbMsgCaisse, 20);
    p.Print(message + CR + QLatin1Char(' ') + CR + QLatin1Char(' ') + CR);
    copie += message + CR + QLatin1Char(' ') + CR + QLatin1Char(' ') + CR;
    if (Mode == 2)
        copie += CR;
    p.EndDoc();
}
