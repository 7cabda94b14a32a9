// Contract totals: insurance and total of every line, gross amount, insurance, discount,
// amount not cashed, test total, amount to cash and rest; and the payment fields whose
// change recomputes them.
#include <algorithm>

#include <QLabel>
#include <QLineEdit>

#include "contract/Zaririon.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"

namespace {

// Writes a figure only when it changes, so that the change events of the payment fields
// settle after one more pass.
template <class W>
void ecrit(W* champ, const QString& texte)
{
    if (champ->text() != texte)
        champ->setText(texte);
}

// Shows an amount and gives the number shown: the amount to the cent as FormateMontant
// writes it, so that the figures computed from the shown ones add up as the clerk reads them.
template <class W>
double montre(W* champ, double montant)
{
    const QString texte = FormateMontant(montant);
    ecrit(champ, texte);
    return texte.toDouble();
}

}  // namespace

void Zaririon::CalculeTotaux()
{
    using namespace DetaiLocGrid;
    const Globals& g = glb();

    RetientCellule(Grid1->Col(), Grid1->Row());
    // Hiding the grid takes the focus from it; it must not pass to the next field (the
    // payment type), where the next article typed would land, but come back to the grid.
    const bool focusDansGrille = Grid1->hasFocus();
    if (focusDansGrille)
        Grid1->clearFocus();
    Grid1->hide();

    double brut = 0;
    double totalAssurance = 0;
    double nonEncaisse = 0;
    double totalTest = 0;
    const double taux = NombreCourant(Text11, FormesSaisie::Positif);
    for (int r = 0; r < Grid1->Rows(); ++r) {
        // A line without its article is not stored: it counts nothing, whatever it shows
        // (a mistyped number refused over a priced line leaves its amounts behind).
        if (Grid1->TextMatrix(r, Article).trimmed().isEmpty()) {
            EcritMontantLigne(r, MontantAssurance, 0.0);
            EcritMontantLigne(r, Total, 0.0);
            continue;
        }
        const double montant = MontantLigne(r, Montant);
        brut += montant;
        if (Grid1->TextMatrix(r, Assurance) == g.GlbOui) {
            const double parCategorie = MontantLigne(r, MontantCatAss);
            double assurance;
            if (parCategorie > 0) {
                assurance = parCategorie;
                EcritMontantLigne(r, Total, assurance + montant);
            } else {
                assurance = taux * montant / 100;
                EcritMontantLigne(r, Total, (taux + 100) * montant / 100);
            }
            EcritMontantLigne(r, MontantAssurance, assurance);
            totalAssurance += assurance;
        } else {
            EcritMontantLigne(r, MontantAssurance, 0.0);
            EcritMontantLigne(r, Total, montant);
        }
        const double total = MontantLigne(r, Total);
        if (Grid1->TextMatrix(r, Test) == g.GlbOui)
            totalTest += total;
        if (Grid1->TextMatrix(r, Loc) == g.GlbNon)
            nonEncaisse += total;
    }

    m_totaux.test = montre(TotalTest, totalTest);
    Grid1->show();
    Grid1->setRow(std::clamp(m_ligneRetour, 0, std::max(0, Grid1->Rows() - 1)));
    Grid1->setCol(std::clamp(m_colonneRetour, 0, Grid1->Cols() - 1));
    if (focusDansGrille)
        Grid1->setFocus();

    const double rabais = NombreCourant(Text13) * brut / 100;
    m_totaux.assurance = montre(TotalAssurance, totalAssurance);
    m_totaux.brut = montre(TotalBrut, brut);
    m_totaux.rabais = montre(TotalRabais, rabais);
    m_totaux.nonEncaisse = montre(MontantNonEncaisse, nonEncaisse);

    const double aEncaisser =
        m_totaux.brut - NombreCourant(Text12) - m_totaux.rabais + m_totaux.assurance - m_totaux.test;
    m_totaux.aEncaisser = montre(Text17, aEncaisser);
    // The rest in whole cents, so that 0.1 + 0.2 never shows a stray cent.
    const double reste = double(CLng32(m_totaux.aEncaisser * 100 - NombreCourant(Text14) * 100)) / 100;
    m_totaux.reste = montre(Label18, reste);
}

void Zaririon::Text11_Change() { CalculeTotaux(); }
void Zaririon::Text12_Change() { CalculeTotaux(); }
void Zaririon::text13_Change() { CalculeTotaux(); }
void Zaririon::Text14_Change() { CalculeTotaux(); }
void Zaririon::Text17_Change() { CalculeTotaux(); }
void Zaririon::Text19_Change() { CalculeTotaux(); }
