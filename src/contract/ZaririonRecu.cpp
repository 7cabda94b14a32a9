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
#include "core/Textes.h"

namespace {

const QChar CR(13);
const QString kTraits = QStringLiteral("---------------------------------");
const QString kSousTotal = QStringLiteral("                    -------------");
const QString kTotal = QStringLiteral("                    =============");

QString A(double montant) { return FormateMontant(montant); }

// A total line: its 12-character label, then the amount ending in column 33.
QString ligneTotal(const QString& libelle, double montant)
{
    const QString a = A(montant);
    return libelle + Blancs(21 - a.size()) + a;
}

}  // namespace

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
            montants += Val(Grid1->TextMatrix(r, Montant));
            assurances += Val(Grid1->TextMatrix(r, MontantAssurance));
        } else if (Grid1->TextMatrix(r, Loc) == g.GlbNon) {
            Grid1->setTextMatrix(r, Loc, g.GlbOui);
        }
    }
    // The discount applies to the rental, never to the insurance.
    const double rabais = Val(Text13->text());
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
                            vbYesNo + vbQuestion, QStringLiteral("Print"))
               == vbYes;

    auto base = OuvreBase(g.GlbBase);
    if (!base)
        return false;
    Recordset rs(*base, Query(QStringLiteral("Select * from Caisse where 0 = 1")));
    if (!rs.isOpen() || !rs.addNew()) {
        m_erreurEnregistrement = rs.lastError();
        return false;
    }
    namespace F = CaisseF;
    Enregistrement::Champs c(rs);
    c(F::Date, ::Date())(F::Heure, ::Now())(F::NumMagasin, g.GlbNumStock)(F::NumCaisse, g.GlbNumCaisse)
        (F::TypePaiement, TypePaiement.left(50))(F::Encaissementtotal, Encaissementtotal)(F::nbrePce, 1)
        (F::Rayon, Rayon)(F::PrixPce, Encaissementtotal)(F::RabaisPourcent, RabaisPourcent)(F::RabaisFr, RabaisFr)
        (F::PrixtotalPce, PrixtotalPce)(F::FraisCaisse, FraisCaisse)(F::Drapeau, 1)(F::TypeRayon, TypeRayon);
    if (!c.ok() || !rs.update()) {
        m_erreurEnregistrement = c.ok() ? rs.lastError() : c.erreur();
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
    const Globals& g = glb();
    EcritImprimanteDefaut(g.GlbImprimanteCaisse);
    ChoisitImprimante(g.GlbImprimanteCaisse);
    Printer& p = printer();

    if (g.GlbOuvertureCaisse == 1) {
        if (!g.GlbPoliceTicket.isEmpty())
            p.setFontName(g.GlbPoliceTicket);
        const QString police = p.FontName();
        p.setOrientation(vbPRORPortrait);
        ImpulsionTiroir(police);
    }

    if (q.imprimer) {
        QString& garde = glb().GlbDernierTicket;
        garde.clear();
        auto ligne = [&](const QString& imprime, const QString& ajout) {
            p.Print(imprime);
            garde += ajout;
        };
        auto simple = [&](const QString& texte) { ligne(texte, texte + CR); };

        // Head
        simple(Fixe(g.GlbNomPlace, 25) + g.GlbMentionTest);
        p.setFontBold(false);
        ligne(QString(), QString(CR));
        simple(g.GlbEmail);
        simple(g.GlbTelephone);
        ligne(QString(), QStringLiteral(" ") + CR);
        const QString date = ::Date().toString(QStringLiteral("dd.MM.yyyy"));
        const QString heure = ::Time().toString(QStringLiteral("hh.mm.ss"));
        const QString lieu = g.GlbLieu + QStringLiteral(", le ") + date + QLatin1Char(' ') + heure + CR;
        ligne(lieu, lieu);
        simple(QStringLiteral("Quittance"));
        if (!Text1->text().isEmpty()) {
            // A contract payment has no invoice number: the client block holds the name only.
            ligne(QString(), QString(CR));
            simple(Text1->text() + QLatin1Char(' ') + text2->currentText());
            ligne(QString(), QString(CR));
        }
        const QString tva = QStringLiteral("TVA N° : ") + Fixe(g.GlbNumTVA, 20) + CR;
        ligne(tva, tva);
        simple(kTraits);

        // Body: the department stands for the booked line.
        simple(q.rayon.left(24));
        const QString prix = QStringLiteral("Prix Pce : ") + A(q.encaissement);
        simple(QStringLiteral("   ") + prix + Blancs(30 - (prix.size() + A(q.totalPce).size())) + A(q.totalPce));
        if (g.GlbTotalDeduction == 1 && q.rabaisFr > 0) {
            simple(kSousTotal);
            const QString net = ligneTotal(QStringLiteral("Total net : "), q.totalPce);
            ligne(CR + net, net + CR);
            simple(ligneTotal(QStringLiteral("-Déduction: "), q.rabaisFr));
        }
        simple(kSousTotal);
        simple(CR + ligneTotal(QStringLiteral("Total      :"), q.totalPce));
        simple(kTotal);
        simple(CR + QStringLiteral("Paiement : ") + q.typePaiement + CR);
        const QString fin = Fixe(g.GlbMsgCaisse, 20) + CR + QLatin1Char(' ') + CR + QLatin1Char(' ') + CR;
        ligne(fin, fin);
    }
    // Ends the receipt, or, without one, lets the drawer character go.
    p.EndDoc();

    EcritImprimanteDefaut(g.GlbImprimanteLoc);
    ChoisitImprimante(g.GlbImprimanteLoc);
}
