// Taking a contract's payment: the button "Payé", the booking of a payment in the cash
// journal, and its receipt on the ticket printer with the cash drawer.
#include "contract/ZaririonEnregistrement.h"

#include "contract/Zaririon.h"

#include <QComboBox>
#include <QLineEdit>

#include "data/Database.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Printer.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/QuittanceTicket.h"
#include "core/Textes.h"

// ---------------------------------------------------------------- "Payé"

void Zaririon::Command3D1_Click()
{
    using namespace DetaiLocGrid;
    const Globals& g = glb();
    if (dialogs().MsgBox(TexteNumero(549), vbYesNo + vbQuestion, QString()) != vbYes)
        return;
    const bool visible = Grid1->isVisible();
    Grid1->setVisible(false);
    const int colonne = Grid1->Col();
    double montants = 0;
    double assurances = 0;
    for (int r = 0; r < Grid1->Rows(); ++r) {
        if (Grid1->TextMatrix(r, Test) == g.GlbNon) {
            Grid1->setTextMatrix(r, Loc, g.GlbOui);
            montants += MontantLigne(r, Montant);
            assurances += MontantLigne(r, MontantAssurance);
        } else if (Grid1->TextMatrix(r, Loc) == g.GlbNon) {
            Grid1->setTextMatrix(r, Loc, g.GlbOui);
        }
    }
    // The discount applies to the rental, never to the insurance.
    const double rabais = NombreCourant(Text13);
    Text14->setText(TexteNombre(rabais > 0 ? montants * (1 - rabais / 100) + assurances : montants + assurances));
    CalculeTotaux();
    Grid1->setRow(Grid1->Rows() - 1);
    Grid1->setCol(colonne);
    Grid1->setVisible(visible);
}

// ---------------------------------------------------------------- booking

bool Zaririon::EncaisseQuittance(const QString& Rayon, double RabaisPourcent, double RabaisFr,
                                 double Encaissementtotal, double PrixtotalPce, double FraisCaisse,
                                 const QString& TypePaiement, int16_t TypeRayon)
{
    const Globals& g = glb();
    const bool imprimer =
        g.GlbTicketAuto != 0
        || dialogs().MsgBox(Enregistrement::texteLangue(QStringLiteral("MsgQuesQuit"),
                                                        QStringLiteral("Voulez-vous imprimer la quittance ?")),
                            vbYesNo + vbQuestion, TexteNumero(3480))
               == vbYes;

    auto base = OuvreBase(g.GlbBase);
    if (!base)
        return false;
    Recordset rs(*base, Query(QStringLiteral("Select * from Caisse where 0 = 1")));
    if (!rs.isOpen() || !rs.addNew()) {
        m_erreurEnregistrement = RaisonBase(rs.reason());
        return false;
    }
    namespace F = CaisseF;
    Enregistrement::Champs c(rs);
    c(F::Date, ::Date())(F::Heure, ::Now())(F::NumMagasin, g.GlbNumStock)(F::NumCaisse, g.GlbNumCaisse)
        (F::TypePaiement, TypePaiement.left(50))(F::Encaissementtotal, Encaissementtotal)(F::nbrePce, 1)
        (F::Rayon, Rayon)(F::PrixPce, Encaissementtotal)(F::RabaisPourcent, RabaisPourcent)(F::RabaisFr, RabaisFr)
        (F::PrixtotalPce, PrixtotalPce)(F::FraisCaisse, FraisCaisse)(F::Drapeau, 1)(F::TypeRayon, TypeRayon);
    if (!c.ok() || !rs.update()) {
        m_erreurEnregistrement = c.ok() ? RaisonBase(rs.reason()) : c.erreur();
        return false;
    }

    m_quittance = Quittance{imprimer, Rayon, TypePaiement, Encaissementtotal, PrixtotalPce, RabaisFr};
    // Within a save, the receipt and the drawer wait until the booking is stored for good.
    if (m_enregistrementEnCours)
        m_quittanceEnAttente = true;
    else
        ImprimeQuittance(m_quittance);
    return true;
}

// ---------------------------------------------------------------- receipt and drawer

void Zaririon::ImprimeQuittance(const Quittance& q)
{
    QuittanceTicket::ChoisitImprimante();
    // The drawer pulse leaves the printer in the font the receipt prints in.
    QuittanceTicket::OuvreTiroir(printer().FontName(), q.imprimer);
    if (q.imprimer) {
        QuittanceTicket::Contenu c;
        // A contract payment has no invoice number: the customer block holds the name only.
        if (!Text1->text().isEmpty())
            c.client = Text1->text() + QLatin1Char(' ') + text2->currentText();
        // The department stands for the booked line.
        c.articles.append({q.rayon, QString(), FormateMontant(q.encaissement), FormateMontant(q.totalPce)});
        if (q.rabaisFr > 0)
            c.deduction = QuittanceTicket::Contenu::Deduction{FormateMontant(q.totalPce), FormateMontant(q.rabaisFr)};
        c.total = FormateMontant(q.totalPce);
        c.paiement = q.typePaiement;
        QuittanceTicket::Imprime(c);
    }
    QuittanceTicket::RetourImprimanteNormale();
}
