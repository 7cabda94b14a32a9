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

}  // namespace

void Zaririon::CalculeTotaux()
{
    using namespace DetaiLocGrid;
    const Globals& g = glb();

    GrilleRow->setText(QString::number(Grid1->Row()));
    Active->setText(QString::number(Grid1->Col()));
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

    ecrit(TotalTest, FormateMontant(totalTest));
    Grid1->show();
    const int ligne = std::clamp(int(Val(GrilleRow->text())), 0, std::max(0, Grid1->Rows() - 1));
    Grid1->setRow(ligne);
    Grid1->setCol(std::clamp(int(Val(Active->text())), 0, Grid1->Cols() - 1));
    if (focusDansGrille)
        Grid1->setFocus();

    const double rabais = NombreCourant(Text13) * brut / 100;
    ecrit(TotalAssurance, FormateMontant(totalAssurance));
    ecrit(TotalBrut, FormateMontant(brut));
    ecrit(TotalRabais, FormateMontant(rabais));
    ecrit(MontantNonEncaisse, FormateMontant(nonEncaisse));

    const double aEncaisser = Val(TotalBrut->text()) - NombreCourant(Text12) - Val(TotalRabais->text()) +
                              Val(TotalAssurance->text()) - Val(TotalTest->text());
    ecrit(Text17, FormateMontant(aEncaisser));
    // The rest in whole cents, so that 0.1 + 0.2 never shows a stray cent.
    const double reste = double(CLng32(Val(Text17->text()) * 100 - NombreCourant(Text14) * 100)) / 100;
    ecrit(Label18, FormateMontant(reste));
}

void Zaririon::Text11_Change() { CalculeTotaux(); }
void Zaririon::Text12_Change() { CalculeTotaux(); }
void Zaririon::text13_Change() { CalculeTotaux(); }
void Zaririon::Text14_Change() { CalculeTotaux(); }
void Zaririon::Text17_Change() { CalculeTotaux(); }
void Zaririon::Text19_Change() { CalculeTotaux(); }
