/*
 * A dialog over the contract window that edits three Yes/No cells of the grid's current row:
 * insurance, poles and paid. Form_Load copies those cells into the boxes. The letter keys reach
 * Command1_KeyDown through the Ok button and toggle the boxes through ToucheConfirmation. Ok
 * writes the boxes back: a change of insurance rewrites the row's insurance amount and total from
 * the rate in Text11, and a change of the paid mark adds the line amount to the cashed total in
 * Text14 or takes it off.
 */
#include "contract/Confirmation.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "contract/Zaririon.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

using namespace DetaiLocGrid;

Confirmation::Confirmation(Zaririon& fiche, QWidget* parent) : Form(parent), m_fiche(fiche)
{
    setWindowTitle(TexteNumero(665));
    Check1 = new QCheckBox(this);
    CheckBatons = new QCheckBox(this);
    CheckPaye = new QCheckBox(this);
    Command1 = new QPushButton(TexteNumero(666), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Check1);
    layout->addWidget(CheckBatons);
    layout->addWidget(CheckPaye);
    layout->addWidget(Command1);
    // The keys work while Ok has the focus; the boxes take no focus of their own.
    for (QCheckBox* c : {Check1, CheckBatons, CheckPaye})
        c->setFocusPolicy(Qt::NoFocus);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Confirmation::Command1_Click);
    // Key presses on Ok go to Command1_KeyDown; with the boxes unable to take focus, this is where
    // A, B, P, Return and Esc arrive.
    routeKeys(Command1, [this](int& KeyCode, int Shift) { Command1_KeyDown(KeyCode, Shift); });
}

void Confirmation::Form_Load()
{
    const Globals& g = glb();
    const FlexGrid& grille = *m_fiche.Grid1;
    const int row = grille.Row();
    // A box starts checked only when its cell holds exactly the GlbOui text; GlbNon, an empty cell
    // or any other text leaves it clear.
    Check1->setChecked(grille.TextMatrix(row, Assurance) == g.GlbOui);
    CheckBatons->setChecked(grille.TextMatrix(row, Baton) == g.GlbOui);
    CheckPaye->setChecked(grille.TextMatrix(row, Loc) == g.GlbOui);
    Check1->setText(TexteNumero(263));
    CheckBatons->setText(TexteNumero(264));
    CheckPaye->setText(TexteNumero(265));
    Command1->setFocus();
}

void Confirmation::Command1_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == Qt::Key_A || KeyCode == Qt::Key_B || KeyCode == Qt::Key_P || KeyCode == Qt::Key_Return) {
        const int key = KeyCode;
        // The key is cleared before acting, and its value is kept in key for ToucheConfirmation.
        KeyCode = 0;
        ToucheConfirmation(key);
    } else if (KeyCode == Qt::Key_Escape) {
        // Esc closes as the title bar does: the line keeps its marks.
        KeyCode = 0;
        Unload();
    }
}

void Confirmation::ToucheConfirmation(int KeyCode)
{
    switch (KeyCode) {
    case Qt::Key_A: Check1->toggle(); break;
    case Qt::Key_B: CheckBatons->toggle(); break;
    case Qt::Key_P: CheckPaye->toggle(); break;
    case Qt::Key_Return: Command1_Click(); break;
    default: break;
    }
}

void Confirmation::Command1_Click()
{
    const Globals& g = glb();
    FlexGrid& grille = *m_fiche.Grid1;
    const int row = grille.Row();
    // Both insurance branches work from this rent before insurance: with a rent of 40 and a rate
    // of 5, the insurance is 40 × 5 / 100 = 2 and the total is 42.
    const double montant = m_fiche.MontantLigne(row, Montant);
    // A rate that is no number reads as 0: the line then has no insurance amount.
    const double taux = NombreCourant(m_fiche.Text11, FormesSaisie::Positif);

    if (Check1->isChecked()) {
        grille.setTextMatrix(row, Assurance, g.GlbOui);
        m_fiche.EcritMontantLigne(row, MontantAssurance, taux * montant / 100);
        m_fiche.EcritMontantLigne(row, Total, montant + taux * montant / 100);
    } else if (grille.TextMatrix(row, Assurance) == g.GlbOui) {
        grille.setTextMatrix(row, Assurance, g.GlbNon);
        m_fiche.EcritMontantLigne(row, MontantAssurance, 0.0);
        m_fiche.EcritMontantLigne(row, Total, montant);
    } else {
        grille.setTextMatrix(row, Assurance, g.GlbNon);
    }

    grille.setTextMatrix(row, Baton, CheckBatons->isChecked() ? g.GlbOui : g.GlbNon);

    // This is read after the insurance was rewritten above, so the cashed amount follows the new
    // insurance: a rent of 40 with an insurance of 2 adds 42.
    const double ligne = montant + m_fiche.MontantLigne(row, MontantAssurance);
    const QString loc = grille.TextMatrix(row, Loc);
    const double encaisse = NombreCourant(m_fiche.Text14);
    // Text14 moves only when the paid mark really changes, so pressing Ok again never counts a
    // line twice; a Loc cell that is neither Yes nor No is left as it is, and nothing is cashed.
    if (CheckPaye->isChecked() && loc == g.GlbNon) {
        grille.setTextMatrix(row, Loc, g.GlbOui);
        m_fiche.Text14->setText(FormateMontant(encaisse + ligne));
    } else if (!CheckPaye->isChecked() && loc == g.GlbOui) {
        grille.setTextMatrix(row, Loc, g.GlbNon);
        m_fiche.Text14->setText(FormateMontant(encaisse - ligne));
    }
    Unload();
}
