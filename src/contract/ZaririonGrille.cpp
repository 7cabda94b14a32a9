// The command keys of the contract lines: saving and printing from the grid, returns,
// line deletion, the test mark, the sheets of a line, the till, the article entry run
// again, the exchange of an article and closing the window.
#include <cmath>

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>

#include "contract/Rezudaz.h"
#include "contract/Zaririon.h"
#include "data/DateSerial.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/Textes.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/FenetrePrincipale.h"

using namespace DetaiLocGrid;

namespace {

const QColor kCouleurFicheMontage(180, 180, 255);
const QColor kCouleurFicheCours(255, 180, 180);
const QColor kCouleurFocus(0, 255, 255);

bool question(const char* cle)
{
    return dialogs().MsgBox(texteLangue(cle), vbYesNo + vbQuestion, QString()) == vbYes;
}

// The other mark: yes becomes no, anything else becomes yes.
QString basculeMarque(const QString& marque)
{
    const Globals& g = glb();
    return marque == g.GlbOui ? g.GlbNon : g.GlbOui;
}

}  // namespace

void Zaririon::Grid1_KeyDown(int& KeyCode, int Shift)
{
    Globals& g = glb();

    // An archived contract is read, never changed: its line keys may name lines of other
    // contracts in the live database.
    if (archive()) {
        if (KeyCode == Qt::Key_Escape) {
            KeyCode = 0;
            Unload();
        } else if (KeyCode == Qt::Key_F9) {
            ImprimeFiche();
        }
        return;
    }

    const int row = Grid1->Row();
    const int col = Grid1->Col();
    const int16_t demande = CheckTypeLoc->isChecked() ? 1 : 0;

    if (KeyCode == Qt::Key_Delete) {
        const QString t = Grid1->TextMatrix(row, col);
        // The last digit of a count of days goes, and the count with it.
        if ((col == NbreJours || col == NbreJoursAvant) && t.size() > 1)
            Grid1->setNumberMatrix(row, col, std::trunc(NombreLigne(row, col) / 10), t.left(t.size() - 1));
        else if (col == NbreJours || col == NbreJoursAvant)
            Grid1->setTextMatrix(row, col, QString());
    } else if (KeyCode == Qt::Key_D && Shift == vbCtrlMask) {
        if (g.GlbModeZaririon == 0) {
            EffaceLigne();
            CalculeTotaux();
        } else if (g.GlbModeZaririon == 1) {
            if (Grid1->Rows() > 1) {
                Grid1->RemoveItem(row);
                CalculeTotaux();
            } else {
                for (int c : {Article, MarquesMod, Cat, Montant, MontantLocVente})
                    Grid1->setTextMatrix(row, c, QString());
            }
        }
    } else if (KeyCode == Qt::Key_F9 && Shift == vbShiftMask) {
        KeyCode = 0;
        enregistreFiche(true);
    } else if (KeyCode == Qt::Key_F8) {
        if (g.GlbOptionCaisse == 1) {
            g.GlbTypeAppel = 1;
            principale().ouvre(QStringLiteral("Caisse"));
        }
    } else if (KeyCode == Qt::Key_F9) {
        KeyCode = 0;
        enregistreFiche(false);
    } else if (KeyCode == Qt::Key_F2) {
        Grid1->setTextMatrix(row, Test, basculeMarque(Grid1->TextMatrix(row, Test)));
        Grid1->setCol(Article);
        CalculeTotaux();
        Grid1->setFocus();
    } else if (KeyCode == Qt::Key_F4 && Shift == vbShiftMask) {
        for (int r = 0; r < Grid1->Rows(); ++r) {
            if (Grid1->TextMatrix(r, Rendu) == g.GlbOui)
                continue;
            Grid1->setTextMatrix(r, Rendu, g.GlbOui);
            Grid1->setRow(r);
            CorrigeDateRetour(demande);
        }
        CalculeTotaux();
    } else if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        if (abandonAccepte())
            Unload();
    } else if (KeyCode == Qt::Key_F3) {
        FicheLigne(DateFicheCours);
    } else if (KeyCode == Qt::Key_F4) {
        // A return is undone only when the clerk says so: F4 pressed on the wrong line
        // must not put a returned article back on the rental.
        const QString article = Grid1->TextMatrix(row, Article).trimmed();
        if (Grid1->TextMatrix(row, Rendu) == g.GlbOui) {
            if (!article.isEmpty()
                && dialogs().MsgBox(TexteNumero(460) + QStringLiteral(" : ") + article,
                                    vbYesNo + vbQuestion + vbDefaultButton2, QString()) != vbYes)
                return;
        } else {
            CorrigeDateRetour(demande);
        }
        Grid1->setRow(row);
        Grid1->setTextMatrix(row, Rendu, basculeMarque(Grid1->TextMatrix(row, Rendu)));
        Grid1->setCol(Article);
        CalculeTotaux();
        Grid1->setFocus();
    } else if (KeyCode == Qt::Key_F6) {
        FicheLigne(DateFiche);
    } else if (KeyCode == Qt::Key_F7) {
        QString numero = Grid1->TextMatrix(row, Article);
        if (!numero.isEmpty()) {
            int16_t multiCategorie = 1;
            SaisieArticleLigne(numero, multiCategorie);
            CalculeTotaux();
            Grid1->setRow(row);
            Grid1->setCol(Article);
            Grid1->setFocus();
        }
    } else if (KeyCode == Qt::Key_F12) {
        Rezudaz echange(*this);
        showModal(echange);
        CalculeTotaux();
    }
}

bool Zaririon::QuestionImpressionFiche() { return question("MsgQuesImpFich"); }

void Zaririon::enregistreFiche(bool imprimeEtFerme)
{
    const Globals& g = glb();
    if (!nomAccepte() || !ControlePaiement() || (NombreCourant(Text14) == 0 && !question("MsgAucunMntEnc")))
        return;

    if (imprimeEtFerme) {
        ImprimeEnregistreEtFerme();
        return;
    }

    int16_t fin = 0;
    switch (g.GlbModeZaririon) {
    case 1: enregistrePuisImprime(EstTexteNumero(10, Label24->text()), fin, QuestionImpressionFiche); break;
    case 0: enregistrePuisImprime(false, fin, QuestionImpressionFiche); break;
    case 3: enregistrePuisImprime(false, fin); break;
    default: break;
    }
}

void Zaririon::EffaceLigne()
{
    const int row = Grid1->Row();
    if (Grid1->TextMatrix(row, Article).isEmpty())
        return;

    // The record goes with the next save, so the other lines keep their unsaved changes
    // and leaving without saving keeps the line.
    const int32_t cle = CLng32(NombreLigne(row, CleDetailLoc));
    if (cle > 0 && !LignesEffacees.contains(cle))
        LignesEffacees.append(cle);

    if (!Grid1->RemoveItem(row)) {
        // The only line: it becomes a line in waiting.
        for (int c : {Article, MarquesMod, Cat, Montant, MontantAssurance, Total, CleDetailLoc, CatAss,
                      MontantCatAss, DateFiche, DateFicheCours, MontantLocVente})
            Grid1->setTextMatrix(row, c, QString());
        Grid1->setCellColor(row, Article, QColor());
    }
    Grid1->setRow(qMin(row, Grid1->Rows() - 1));
    Grid1->setCol(Article);
}

void Zaririon::FicheLigne(int Colonne)
{
    Globals& g = glb();
    const bool cours = Colonne == DateFicheCours;
    double& cleGlobale = cours ? g.GlbCleFicheCours : g.GlbCleFicheMontage;
    const QString fenetre = cours ? QStringLiteral("FicheCours") : QStringLiteral("FicheMontage");

    const int row = Grid1->Row();
    const QString avant = Grid1->TextMatrix(row, Colonne);
    const std::optional<double> nombreAvant = Grid1->NumberMatrix(row, Colonne);
    const double cleAvant = cleGlobale;

    double cle = nombreAvant.value_or(0);
    if (!(cle > 0)) {
        // A new sheet is keyed by the moment it was asked for, to the 15 digits the line
        // shows, so that a key read from the line's text finds the same sheet.
        const QString texte = TexteNombre(DateSerial::toSerial(Now()), FormesNombre::Quinze);
        cle = texte.toDouble();
        Grid1->setNumberMatrix(row, Colonne, cle, texte);
    }
    cleGlobale = cle;

    if (!principale().ouvre(fenetre)) {
        // No sheet window in this build: the line stays as it was.
        if (nombreAvant)
            Grid1->setNumberMatrix(row, Colonne, *nombreAvant, avant);
        else
            Grid1->setTextMatrix(row, Colonne, avant);
        cleGlobale = cleAvant;
        return;
    }

    Grid1->setRow(row);
    Grid1->setCol(Article);
    if (cleGlobale > 0) {
        Grid1->setCellColor(row, Article, cours ? kCouleurFicheCours : kCouleurFicheMontage);
    } else {
        EcritNombreLigne(row, Colonne, 0);
        Grid1->setCellColor(row, Article, kCouleurFocus);
    }
}
