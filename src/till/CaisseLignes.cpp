// The sale in progress: the ten line lists and their fixed-column texts, the totals with
// the 5-centime rounding, the currencies and the change due; the entry row's line total,
// the adding of a line, and the lines deleted or taken back for change.
#include "till/Caisse.h"

#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/Dialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "till/CaisseFormat.h"

using CaisseFormat::fmt;

namespace {

QString entree(const QListWidget* l, int i) { return i >= 0 && i < l->count() ? l->item(i)->text() : QString(); }

}  // namespace

// ---------------------------------------------------------------- line texts

QString Caisse::CompleteEspaces(const QString& Texte, int Largeur)
{
    const qsizetype n = Largeur - Texte.size() + 1;
    return n > 0 ? QString(n, QLatin1Char(' ')) + Texte : Texte;
}

QString Caisse::LigneDetail(double Quantite, const QString& Rubrique, double Prix, double RabaisPc, double Total,
                            int Largeur)
{
    // The columns are fixed: on the short line the clerk reads, a longer name is shortened
    // with a visible mark, never cut silently (the whole name stays in the line's tooltip).
    // The long line is read back for the sale and keeps the name's first characters as they are.
    const QString rubrique = Rubrique.size() > Largeur && Largeur < 50
                                 ? Rubrique.left(Largeur - 1) + QChar(0x2026)
                                 : Rubrique.left(Largeur).leftJustified(Largeur, QLatin1Char(' '));
    return fmt(Quantite, "00") + QLatin1Char(' ') + rubrique +
           QLatin1Char(' ') + CompleteEspaces(fmt(Prix, "######0.00"), 7) + CompleteEspaces(fmt(RabaisPc, "#0"), 3) +
           QLatin1Char(' ') + CompleteEspaces(fmt(Total, "######0.00"), 7);
}

bool Caisse::LigneDansLimites(double Quantite, double Prix, double RabaisPc)
{
    // Every reader takes the fields back at fixed columns: a wider field would shift them.
    const bool ok = fmt(Quantite, "00").size() == 2 && fmt(Prix, "######0.00").size() <= 8 &&
                    fmt(RabaisPc, "#0").size() <= 2;
    if (!ok)
        dialogs().MsgBox(TexteNumero(781),
                         vbExclamation, TexteNumero(3062));
    return ok;
}

// A stored line's columns hold the numbers the till wrote there; a column that holds none
// (a line damaged in its file) counts 0.
namespace {
double colonne(const QString& Texte) { return LitNombreSaisi(Texte.trimmed()).value_or(0); }
}  // namespace

double Caisse::QuantiteLigne(const QString& Ligne) { return colonne(Ligne.mid(0, 2)); }
double Caisse::PrixLigne(const QString& Ligne) { return colonne(Ligne.mid(24, 9)); }
double Caisse::RabaisLigne(const QString& Ligne) { return colonne(Ligne.mid(34, 2)); }
double Caisse::TotalLigne(const QString& Ligne) { return colonne(Ligne.mid(37)); }
QString Caisse::RubriqueLigne(const QString& Long) { return Long.mid(2, 49).trimmed(); }

double Caisse::Arrondi20(double x) { return std::floor(x * 20 + 0.5) / 20; }

int Caisse::NombreLignes() const { return DetailArticle->count(); }

int Caisse::TopIndex(const QListWidget* Liste) { return Liste->property("TopIndex").toInt(); }

void Caisse::setTopIndex(QListWidget* Liste, int Index)
{
    Liste->setProperty("TopIndex", Index);
    Liste->verticalScrollBar()->setValue(Index);
    if (QListWidgetItem* it = Liste->item(Index))
        Liste->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

// ---------------------------------------------------------------- totals

void Caisse::CalculeTotauxCaisse()
{
    // Each line's numbers as its lists show them: total, discount and unit price to the
    // cent, the quantity to the whole piece.
    double A = 0, R = 0, G = 0, D = 0;
    for (int i = 0; i < NombreLignes(); ++i) {
        const LigneVente l = ligneVente(i);
        const double total = AuCentime(l.total);
        if (entree(ListDesc, i) == QLatin1String("Acompte")) {
            D = D + total;
        } else {
            A = A + total;
            R = R + AuCentime(l.rabais);
            const int q = CInt16(l.quantite);
            G = G + q * AuCentime(l.prix);
        }
    }
    m_totaux.net = MontreMontant(TotalNet, G);
    m_totaux.aEncaisser = MontreMontant(TotalAEncaisser, A);
    m_totaux.rabais = MontreMontant(TotalRabais, R);
    m_marques.valeurEncaisse = MontreMontant(ValeurEncaisse, Arrondi20(A));
    LabelFraisCaisse->setText(FormateMontant(Arrondi20(m_marques.valeurEncaisse * m_marques.pourcentFrais / 100)));
    ConvertitTotal();
    m_totaux.acompteDirect = MontreMontant(MontantAcompteDirect, D);
    m_totaux.resteDu = MontreMontant(AcompteResteDu, A - D);
    // The change due follows the total: a line added after the amount received was typed
    // must not leave the former change on screen or on the receipt.
    MontantRecu_Change();
}

double Caisse::AuCentime(double Montant)
{
    // A hair above the half, so that 1.005 (held as 1.00499…) goes up as its text "1.005" does.
    const double r = std::floor(std::fabs(Montant) * 100 + 0.5 + 1e-9) / 100;
    return Montant < 0 ? -r : r;
}

double Caisse::MontreMontant(QLabel* Label, std::optional<double> Montant)
{
    if (!Montant) {
        Label->clear();
        return 0;
    }
    const double v = AuCentime(*Montant);
    Label->setText(fmt(v, "#0.00"));
    return v;
}

void Caisse::MontreAcomptes(double Acomptes, double ResteDu)
{
    m_totaux.acompteDirect = MontreMontant(MontantAcompteDirect, Acomptes);
    m_totaux.resteDu = MontreMontant(AcompteResteDu, ResteDu);
}

double Caisse::EnDevise(double Montant) { return AuCentime(glb().GlbCoursActif * Montant); }

void Caisse::ConvertitTotal() { m_marques.totalDevise = MontreMontant(TotalEuro, EnDevise(m_totaux.aEncaisser)); }

void Caisse::CheckDevise_Click(int Index)
{
    Globals& g = glb();
    CheckDevise[size_t(Index)]->setChecked(true);
    g.GlbCoursActif = g.GlbCoursDevise[size_t(Index)];
    ConvertitTotal();
    Label22->setText(CheckDevise[size_t(Index)]->text());
    Label22->repaint();
    // The amount received is typed in the chosen currency: its change is worked out anew.
    MontantRecu_Change();
}

void Caisse::TypePaiement_Click()
{
    const int k = TypePaiement->currentIndex();
    if (k < 0 || k >= FraisCaisse->count())
        return;
    const double p = PourcentFrais(k);
    MontrePourcentFrais(p);
    LabelFraisCaisse->setText(fmt(Arrondi20(m_marques.valeurEncaisse * p / 100), "0.00"));
}

void Caisse::MontantRecu_Change()
{
    const double cours = glb().GlbCoursActif;
    const double d = NombreCourant(MontantRecu) - m_marques.totalDevise;
    // Without a rate for the chosen currency no change can be worked out.
    if (d > 0 && cours != 0)
        m_aRendre = d / cours;
    else
        m_aRendre.reset();
    ARendre->setText(m_aRendre ? FormateMontant(*m_aRendre) : QString());
}

void Caisse::DetailArticle_Scroll()
{
    const int haut = DetailArticle->verticalScrollBar()->value();
    DetailArticle->setProperty("TopIndex", haut);
    for (QListWidget* l : {LstDate, ListDesc, ListAcheteur})
        setTopIndex(l, haut);
}

void Caisse::DefileDernieresLignes()
{
    if (NombreLignes() < 12)
        return;
    const int haut = NombreLignes() - 11;
    // Set together: the display list's own scroll handler must not pull the others back.
    const QSignalBlocker bloque(DetailArticle->verticalScrollBar());
    for (QListWidget* l : {DetailArticle, LstDate, ListDesc, ListAcheteur})
        setTopIndex(l, haut);
}

// ---------------------------------------------------------------- entry row

double Caisse::TotalSaisie() const
{
    const double p = NombreCourant(Montant);
    const double d = NombreCourant(Rabais);
    const int16_t q = CInt16(NombreCourant(Element));
    return std::floor(((100 - d) * p / 100) * q * 20 + 0.5) / 20;
}

void Caisse::Rabais_Change()
{
    if (m_changeRabais)
        return;
    Encaisse->setText(fmt(TotalSaisie(), "########.#0"));
}

void Caisse::Montant_LostFocus()
{
    // A price that is no number stays as typed: its box tells the clerk.
    if (const std::optional<double> prix = NombreSaisi(Montant))
        Montant->setText(fmt(*prix, "########.#0"));
}

bool Caisse::AjouteLigne(double Quantite, const QString& Rubrique, double Prix, double RabaisPc, double Total,
                         const QString& Stock, const QString& Desc, double TypeRay)
{
    if (!LigneDansLimites(Quantite, Prix, RabaisPc))
        return false;
    DetailArticle->addItem(LigneDetail(Quantite, Rubrique, Prix, RabaisPc, Total, 20));
    // The line's numbers as typed go with it, for the sale handed on (vente()).
    DetailArticle->item(DetailArticle->count() - 1)
        ->setData(kNombresLigne, QVariantList{Quantite, Prix, RabaisPc, Total, Quantite * Prix - Total, TypeRay});
    DetailArticle->item(DetailArticle->count() - 1)->setToolTip(Rubrique);
    DetailArticle2->addItem(LigneDetail(Quantite, Rubrique, Prix, RabaisPc, Total, 50));
    DetailTypeRayon->addItem(TexteNombre(TypeRay, FormesNombre::Quinze));
    ListAcheteur->addItem(TextAcheteur->text().left(15));
    LstDate->addItem(ComboDateAcompte->currentText());
    Listrabais->addItem(fmt(Quantite * Prix - Total, "0.00"));
    Totaux->addItem(fmt(Total, "#0.00"));
    ListNet->addItem(fmt(Prix, "#0.00"));
    StockList->addItem(Stock);
    ListDesc->addItem(Desc);
    return true;
}

bool Caisse::AjouteDepuisSaisie(bool Insert)
{
    if (!ControleMontants(true))
        return false;
    QString rubrique = ListeRubrique->currentText();
    const double prix = NombreCourant(Montant);
    const double rabais = NombreCourant(Rabais);
    const double total = NombreCourant(Encaisse);
    if (!ControleRayon(rubrique, prix, rabais, total))
        return false;
    if (!AjouteLigne(NombreCourant(Element), ListeRubrique->currentText(), prix, rabais, total, CodeBar->text(),
                     Description->text(), m_marques.typeRayon))
        return false;
    Description->clear();
    CodeBar->clear();
    CalculeTotauxCaisse();
    if (Insert) {
        Element->setText(QStringLiteral("1"));
        ListeRubrique->setFocus();
    } else {
        TypePaiement->setFocus();
    }
    TextAcheteur->clear();
    DefileDernieresLignes();
    return true;
}

void Caisse::AjouteArticleListe(int& KeyCode, int Shift)
{
    if (KeyCode == Qt::Key_Insert || KeyCode == Qt::Key_Return) {
        AjouteDepuisSaisie(KeyCode == Qt::Key_Insert);
        KeyCode = 0;
        return;
    }
    ToucheCaisse(KeyCode, Shift);
}

void Caisse::Element_KeyDown(int& KeyCode, int Shift) { ToucheCaisse(KeyCode, Shift); }

void Caisse::Montant_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != Qt::Key_Insert && KeyCode != Qt::Key_Return) {
        ToucheCaisse(KeyCode, Shift);
        return;
    }
    KeyCode = 0;
    if (!ControleMontants(true))
        return;
    const double prix = NombreCourant(Montant);
    Montant->setText(fmt(prix, "#0.00"));
    Encaisse->setText(fmt(prix, "#0.00"));
    // The quick add sells the pieces at the full price, whether or not the discount showed 0.
    m_changeRabais = true;
    Rabais->setText(QStringLiteral("0"));
    m_changeRabais = false;
    Rabais_Change();
    if (AjouteDepuisSaisie(true))
        return;
}

void Caisse::Rabais_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == Qt::Key_Insert || KeyCode == Qt::Key_Return)
        AjouteDepuisSaisie(KeyCode == Qt::Key_Insert);
    ToucheCaisse(KeyCode, Shift);
    if (KeyCode == Qt::Key_Insert || KeyCode == Qt::Key_Return)
        KeyCode = 0;
}

void Caisse::Encaisse_KeyDown(int& KeyCode, int Shift) { AjouteArticleListe(KeyCode, Shift); }

void Caisse::TextAcheteur_KeyDown(int& KeyCode, int Shift) { AjouteArticleListe(KeyCode, Shift); }

// ---------------------------------------------------------------- lines in the list

void Caisse::SupprimeLigne(int Index)
{
    for (QListWidget* l : {DetailArticle, DetailArticle2, ListDesc, Totaux, Listrabais, ListNet, LstDate,
                           ListAcheteur, StockList, DetailTypeRayon})
        delete l->takeItem(Index);
    if (NombreLignes() == 0)
        m_cleLignesFiche = 0;  // nothing of a loaded sheet is left in the till
    CalculeTotauxCaisse();
}

void Caisse::DetailArticle_Click()
{
    const QString stock = entree(StockList, DetailArticle->currentRow());
    if (!stock.isEmpty())
        DetailArticle->setToolTip(stock);
}

void Caisse::DetailArticle_KeyDown(int& KeyCode, int Shift)
{
    const int b = DetailArticle->currentRow();
    if (KeyCode == Qt::Key_Delete && b >= 0) {
        SupprimeLigne(b);
    } else if (KeyCode == Qt::Key_Return && b >= 0) {
        // The line comes back with its numbers as typed, not as rounded for its text.
        const LigneVente l = ligneVente(b);
        Element->setText(fmt(l.quantite, "#0"));
        ListeRubrique->setEditText(l.rubrique);
        Montant->setText(TexteNombre(l.prix, FormesNombre::Quinze));
        m_changeRabais = true;
        Rabais->setText(TexteNombre(l.rabaisPc, FormesNombre::Quinze));
        m_changeRabais = false;
        Encaisse->setText(TexteNombre(l.total, FormesNombre::Quinze));
        TextAcheteur->setText(l.acheteur);
        MontreTypeRayon(l.typeRayon, entree(DetailTypeRayon, b));
        SupprimeLigne(b);
        ListeRubrique->setFocus();
    }
    ToucheCaisse(KeyCode, Shift);
    if (KeyCode == Qt::Key_Delete || KeyCode == Qt::Key_Return)
        KeyCode = 0;
}
