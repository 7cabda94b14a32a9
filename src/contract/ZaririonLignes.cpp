// The line editor of the contract window: the grid has no cell editor of its own, so each
// character typed into it is applied here, column by column. Dates, days and amounts of a
// line move together; a changed line is priced again and the totals follow.
#include <QCheckBox>
#include <QColor>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "contract/Zaririon.h"
#include "data/DateSerial.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"

using namespace DetaiLocGrid;

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kPlus = 43;
constexpr int kMinus = 45;
constexpr int kPoint = 46;

bool estChiffre(int k) { return k >= '0' && k <= '9'; }

QDate lisDate(const QString& text) { return DateSerial::recognise(text); }

QString texteDate(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// Days and days before are 16-bit counts.
constexpr int kJoursMax = 32767;

QString sansDernier(const QString& text) { return text.isEmpty() ? text : text.left(text.size() - 1); }

void peintFond(FlexGrid* grille, const QColor& couleur)
{
    QPalette p = grille->palette();
    p.setColor(QPalette::Base, couleur);
    grille->setPalette(p);
    grille->viewport()->update();
}

}  // namespace

// The date of a cell; a cell without a valid date first receives today when asked to.
static bool dateCellule(FlexGrid* g, int row, int col, QDate* date, bool aujourdhuiSiInvalide)
{
    QDate d = lisDate(g->TextMatrix(row, col));
    if (!d.isValid()) {
        if (!aujourdhuiSiInvalide)
            return false;
        d = Date();
        g->setTextMatrix(row, col, texteDate(d));
    }
    *date = d;
    return true;
}

void Zaririon::repriceLigne(int row)
{
    const QString cat = Grid1->TextMatrix(row, Cat);
    const int16_t jours = JoursLigne(row, NbreJours);
    const int16_t avant = JoursLigne(row, NbreJoursAvant);
    if (Grid1->TextMatrix(row, Article).isEmpty())
        return;
    EcritMontantLigne(row, Montant, CheckLocMN->isChecked() ? 0.0 : PrixTarif(cat, jours, avant));
}

void Zaririon::termineColonne(int col)
{
    const int row = Grid1->Row();
    CalculeTotaux();
    RetientCellule(col, row);
    // The totals hide and show the grid, so the focus comes back to it and the cursor
    // returns to the waiting cell; when the grid kept its focus that happens here.
    const int avant = m_focusGrille;
    Grid1->setFocus();
    if (m_focusGrille == avant)
        Grid1_GotFocus();
}

void Zaririon::ecritJoursLigne(int row)
{
    const QDate debut = lisDate(Grid1->TextMatrix(row, Du));
    const QDate fin = lisDate(Grid1->TextMatrix(row, Au));
    if (debut.isValid() && fin.isValid())
        EcritNombreLigne(row, NbreJours, double(debut.daysTo(fin) + 1));
}

void Zaririon::ecritFinSelonJours(int row)
{
    const QDate debut = lisDate(Grid1->TextMatrix(row, Du));
    if (debut.isValid())
        Grid1->setTextMatrix(row, Au, texteDate(debut.addDays(JoursLigne(row, NbreJours) - 1)));
}

bool Zaririon::SaisieJoursRefusee(int row, int col, int k)
{
    SaisieJours& s = m_saisieJours;
    if (s.row != row || s.col != col) {
        s = SaisieJours{row, col, Grid1->NumberMatrix(row, col), Grid1->TextMatrix(row, col), false};
    }
    const bool fin = k == kEnter || k == kPlus || k == kMinus || k == kBackspace;
    if (s.refusee) {
        if (fin)
            m_saisieJours = SaisieJours{};
        return k != kEnter;  // Enter prices the line with the count put back
    }
    if (fin) {
        m_saisieJours = SaisieJours{};
        return false;
    }
    if (k != ',' && k != '.' && k != '\'')
        return false;
    // A count of days is whole: "2,5" or "1'250" is told, never read as 25 or 1250.
    const QString tape = Grid1->TextMatrix(row, col) + QChar(k);
    if (s.nombre)
        Grid1->setNumberMatrix(row, col, *s.nombre, s.texte);
    else
        Grid1->setTextMatrix(row, col, s.texte);
    if (col == NbreJours)
        ecritFinSelonJours(row);
    if (!Grid1->TextMatrix(row, Article).isEmpty())
        repriceLigne(row);
    s.refusee = true;
    dialogs().MsgBox(MessageNombre(tape, TitreColonne(col), FormesSaisie::Entier), vbExclamation);
    return true;
}

void Zaririon::Grid1_KeyPress(int& KeyAscii)
{
    Globals& g = glb();
    g.GlbArticleAccepte = -1;
    const int k = KeyAscii;
    const int row = Grid1->Row();
    const int col = Grid1->Col();
    const QString texte = Grid1->TextMatrix(row, col);
    auto ecrit = [&](const QString& t) { Grid1->setTextMatrix(row, col, t); };
    auto assurance = [&] {
        CalculeAssurance(Grid1->TextMatrix(row, Cat), JoursLigne(row, NbreJours),
                         JoursLigne(row, NbreJoursAvant));
    };
    auto bascule = [&] { ecrit(texte == g.GlbNon ? g.GlbOui : g.GlbNon); };
    // A digit typed after a count of days, which stays within the 16-bit range; the cell
    // shows what was typed ("05") beside the count it makes.
    auto ajouteChiffre = [&] {
        const double n = NombreLigne(row, col) * 10 + (k - '0');
        if (!estChiffre(k) || n > kJoursMax)
            return false;
        Grid1->setNumberMatrix(row, col, n, texte + QChar(k));
        return true;
    };

    if ((col == NbreJours || col == NbreJoursAvant) && SaisieJoursRefusee(row, col, k))
        return;

    switch (col) {
    case Article:
        if (k == kBackspace)
            ecrit(sansDernier(texte));
        else if (k == kEnter)
            EntreeColonneArticle();
        else if (k >= 31 && k <= 122)
            ecrit(texte + QChar(k));
        break;

    case Loueur:
    case Consigne:
        if (k == kBackspace)
            ecrit(sansDernier(texte));
        else if (k >= 48 && k <= 122)
            ecrit(texte + QChar(k));
        break;

    case Du: {
        if (g.GlbTypeLoc != 0)
            break;
        if (k == kEnter) {
            repriceLigne(row);
            termineColonne(Du);
            break;
        }
        if (k != kPlus && k != kMinus)
            break;
        QDate debut, fin;
        dateCellule(Grid1, row, Du, &debut, true);
        dateCellule(Grid1, row, Au, &fin, true);
        debut = debut.addDays(k == kPlus ? 1 : -1);
        ecrit(texteDate(debut));
        if (k == kPlus && fin < debut)
            Grid1->setTextMatrix(row, Au, texteDate(debut));
        ecritJoursLigne(row);
        repriceLigne(row);
        assurance();
        termineColonne(Du);
        break;
    }

    case Au: {
        if (k == kEnter) {
            repriceLigne(row);
            termineColonne(Au);
            break;
        }
        if (k != kPlus && k != kMinus)
            break;
        QDate debut, fin;
        dateCellule(Grid1, row, Au, &fin, true);
        dateCellule(Grid1, row, Du, &debut, true);
        fin = fin.addDays(k == kPlus ? 1 : -1);
        ecrit(texteDate(fin));
        // A line cannot end before the half day that starts the day after its last day:
        // the first day follows the last day down, so dates and days keep agreeing.
        if (k == kMinus && debut > fin.addDays(1))
            Grid1->setTextMatrix(row, Du, texteDate(fin.addDays(1)));
        ecritJoursLigne(row);
        repriceLigne(row);
        assurance();
        termineColonne(Au);
        break;
    }

    case NbreJours: {
        if (k == kBackspace) {
            ecrit(QString());
            break;
        }
        if (k == kEnter) {
            repriceLigne(row);
            ecritFinSelonJours(row);
            termineColonne(NbreJours);
            break;
        }
        const int16_t jours = JoursLigne(row, NbreJours);
        if (k == kMinus)
            EcritNombreLigne(row, col, qMax<int>(0, jours - 1));
        else if (k == kPlus)
            EcritNombreLigne(row, col, CInt16(double(jours) + 1));
        else if (!ajouteChiffre())
            break;
        ecritFinSelonJours(row);
        repriceLigne(row);
        termineColonne(NbreJours);
        break;
    }

    case NbreJoursAvant:
        if (k == kBackspace)
            ecrit(QString());
        else if (!ajouteChiffre())
            break;
        if (Grid1->TextMatrix(row, Article).isEmpty())
            break;
        repriceLigne(row);
        termineColonne(NbreJoursAvant);
        break;

    case Cat:
        if (k >= 48 && k <= 123) {
            ecrit(QString(QChar(k)).toUpper());
        } else if (k == kEnter) {
            repriceLigne(row);
            termineColonne(Cat);
        }
        break;

    case Montant:
    case MontantLocVente: {
        // What the clerk types stays beside the amount the line had until Enter reads it:
        // the comma, the point and the Swiss thousands mark are typed as they are written.
        const std::optional<double> avant = Grid1->NumberMatrix(row, col);
        auto tape = [&](const QString& t) {
            if (avant)
                Grid1->setNumberMatrix(row, col, *avant, t);
            else
                ecrit(t);
        };
        if (k == kBackspace)
            tape(sansDernier(texte));
        else if (k == kEnter) {
            if (const std::optional<double> montant = ControleCellule(Grid1, col, texte, 0.0)) {
                Grid1->setNumberMatrix(row, col, *montant, FormateMontant(*montant));
                termineColonne(NbreJoursAvant);
            } else if (avant) {
                // Refused: the line keeps the amount it had, shown as it was.
                Grid1->setNumberMatrix(row, col, *avant, FormateMontant(*avant));
            }
        } else if (k >= 32 && k <= 255)
            tape(texte + QChar(k));
        break;
    }

    case Loc: {
        if (k < 15 || k > 255)
            break;
        bascule();
        if (Grid1->TextMatrix(row, Test) != g.GlbOui) {
            const double assure = MontantLigne(row, MontantAssurance);
            const double montant = MontantLigne(row, Montant);
            const double rabais = NombreCourant(Text13);
            const double net = rabais > 0 ? assure + montant * (1 - rabais / 100) : assure + montant;
            const double encaisse = NombreCourant(Text14);
            Text14->setText(FormateMontant(Grid1->TextMatrix(row, Loc) == g.GlbOui ? encaisse + net : encaisse - net));
        }
        termineColonne(Loc);
        break;
    }

    case Rendu:
        if (k < 15 || k > 255)
            break;
        if (texte == g.GlbNon) {
            CorrigeDateRetour(CheckTypeLoc->isChecked() ? 1 : 0);
            Grid1->setTextMatrix(row, Rendu, g.GlbOui);
        } else {
            Grid1->setTextMatrix(row, Rendu, g.GlbNon);
        }
        Grid1->setRow(row);
        termineColonne(Rendu);
        break;

    case Assurance:
    case Test:
        if (k < 15 || k > 255)
            break;
        bascule();
        termineColonne(col);
        break;

    case Baton:
        if (k == kEnter)
            CalculeTotaux();
        else if (k >= 15 && k <= 255)
            bascule();
        break;

    case Vendu:
        if (k >= 13 && k <= 255)
            bascule();
        break;

    default:
        break;
    }
}

void Zaririon::CorrigeDateRetour(int16_t Ask)
{
    const Globals& g = glb();
    const int row = Grid1->Row();
    const QTime maintenant = Time();
    QDate retour = Date();
    if (maintenant.hour() * 100 + maintenant.minute() < g.GlbHeureChgP)
        retour = retour.addDays(-1);
    // Brought back before the change-over hour counts for the day before, but a line never
    // ends before it starts: returned before or on its first day it is a day's rental.
    const QDate debut = lisDate(Grid1->TextMatrix(row, Du));
    if (debut.isValid() && retour < debut)
        retour = debut;
    if (lisDate(Grid1->TextMatrix(row, Au)) == retour)
        return;
    const QString article = Grid1->TextMatrix(row, Article).trimmed();
    if (Ask == 1) {
        if (article.isEmpty())
            return;
        const QString question =
            LitTexteLangue(g.GlbFichierLangue, QStringLiteral("CODELANGUE"), QStringLiteral("ChangeDate"));
        if (dialogs().MsgBox(question + QStringLiteral(" : ") + article, vbYesNo, QString()) != vbYes)
            return;
    }
    Grid1->setTextMatrix(row, Au, texteDate(retour));
    ecritJoursLigne(row);
    if (Ask != 1)
        return;
    const QString cat = Grid1->TextMatrix(row, Cat);
    const int16_t jours = JoursLigne(row, NbreJours);
    const int16_t avant = JoursLigne(row, NbreJoursAvant);
    if (!cat.isEmpty())
        EcritMontantLigne(row, Montant, PrixTarif(cat, jours, avant));
    if (CheckTypeLoc->isChecked())
        CalculeAssurance(cat, jours, avant);
}

void Zaririon::Grid1_GotFocus()
{
    ++m_focusGrille;
    peintFond(Grid1, QColor(0, 255, 255));
    Grid1->setCol(Article);
    if (Grid1->TextMatrix(Grid1->Row(), Article).isEmpty() && Grid1->Rows() < 2) {
        const int row = Grid1->Row();
        Grid1->setTextMatrix(row, Du, MaskedEditDateD->Text());
        Grid1->setTextMatrix(row, Au, MaskedEditDateF->Text());
        EcritNombreLigne(row, NbreJours, JoursEntete());
    }
    if (m_colonneRetour > 0) {
        const int col = m_colonneRetour;
        const int row = m_ligneRetour;
        if (row >= 0 && row < Grid1->Rows())
            Grid1->setRow(row);
        if (col >= 0 && col < Grid1->Cols())
            Grid1->setCol(col);
        RetientCellule(0, 0);
    }
}

void Zaririon::Grid1_LostFocus() { peintFond(Grid1, QColor(255, 255, 255)); }

void Zaririon::Grid1_Click() { Grid1->setToolTip(Grid1->Text()); }

void Zaririon::Grid1_MouseDown(int Button, int Shift)
{
    (void)Button;
    (void)Shift;
    // The clicked cell is the current one now. A window still inactive after a message box
    // gets its focus back after this press: the cell waiting for that focus becomes the
    // clicked one, never the line of the box. With the focus already here nothing waits.
    const bool focus = Grid1->hasFocus();
    RetientCellule(focus ? 0 : Grid1->Col(), focus ? 0 : Grid1->Row());
}
