// The department box: choosing a department, the codes typed into it (department shortcut,
// stock code, short and 13-digit codes, position code), the stock lookup and the
// department check that runs before every line is added.
#include "till/Caisse.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "till/CaisseFormat.h"

using CaisseFormat::fmt;

// ---------------------------------------------------------------- choosing a department

void Caisse::ListeRubrique_Click()
{
    const int i = ListeRubrique->currentIndex();
    if (i < 0)
        return;
    Montant->setText(i < RubriquePrix->count() ? RubriquePrix->item(i)->text() : QString());
    if (const QListWidgetItem* type = RubriqueType->item(i))
        MontreTypeRayon(type->data(Qt::UserRole).toDouble(), type->text());
    else
        MontreTypeRayon(0, QString());
    Encaisse->setText(fmt(TotalSaisie(), "########.#0"));
    CodeBar->setText(QStringLiteral("0"));
}

namespace {
// The number of a code made of digits only (a department shortcut, a stock or bar code),
// none for any other text.
std::optional<double> numeroCode(const QString& Code)
{
    if (Code.isEmpty() || Code.size() > 15)
        return std::nullopt;
    for (const QChar c : Code)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return LitNombreSaisi(Code, FormesSaisie::Entier);
}
}  // namespace

bool Caisse::AllNumerique(const QString& Texte)
{
    return Texte.size() > 11 && !Texte.endsWith(QLatin1Char(')')) && numeroCode(Texte).value_or(0) > 0;
}

void Caisse::ListeRubrique_KeyDown(int& KeyCode, int Shift)
{
    const double prix = NombreCourant(Montant);
    const double rabais = NombreCourant(Rabais);
    const int16_t quantite = CInt16(NombreCourant(Element));

    if (KeyCode == Qt::Key_Return) {
        const QString T = ListeRubrique->currentText();
        QString code;
        bool chercher = false;
        if (T.size() == 2) {
            if (numeroCode(T).value_or(0) > 0) {
                for (int i = 0; i < ListeRubrique->count(); ++i) {
                    if (ListeRubrique->itemText(i).right(3).startsWith(T)) {
                        ListeRubrique->setCurrentIndex(i);
                        ListeRubrique_Click();  // also when the department was already chosen
                        Montant->setFocus();
                        break;
                    }
                }
            }
        } else if (T.size() == 4) {
            if (numeroCode(T).value_or(0) > 0) {
                code = QStringLiteral("000000") + T + QStringLiteral("01");
                chercher = true;
            }
        } else if (T.size() == 13 && AllNumerique(T)) {
            dialogs().MsgBox(TexteNumero(544), vbOKOnly);
            code = T.mid(2, 10) + QStringLiteral("01");
            chercher = true;
        } else if (T.size() == 12 && AllNumerique(T)) {
            code = T;
            chercher = true;
        } else if (T.startsWith(QLatin1Char(';')) && T.endsWith(QLatin1Char(':')) && T.size() >= 2) {
            const std::optional<double> position = numeroCode(T.mid(1, T.size() - 2));
            const double n = position ? std::nearbyint(*position) : -1;
            if (n >= 0 && n <= ListeRubrique->count() - 1) {
                ListeRubrique->setCurrentIndex(int(n));
                ListeRubrique_Click();
                Rabais->setFocus();
            }
        } else {
            Montant->setFocus();
        }
        if (chercher) {
            ListeRubrique->setEditText(code);
            const auto magasin = int16_t(numeroCode(code.left(1)).value_or(0));
            const auto article = int32_t(numeroCode(code.mid(1, 9)).value_or(0));
            const QString categorie = ChercheArticleStock(article, magasin, quantite);
            if (!categorie.isEmpty()) {
                CodeBar->setText(ListeRubrique->currentText());
                ListeRubrique->setEditText(categorie.left(20).trimmed());
                Rabais->setFocus();
            }
        }
    } else if (prix > 0) {
        const double total = std::floor((100 - rabais) * prix / 100 * quantite * 20 + 0.5) / 20;
        Encaisse->setText(fmt(total, "#0.00"));
        if (KeyCode == Qt::Key_Insert && ControleMontants(true)) {
            QString rubrique = ListeRubrique->currentText();
            if (ControleRayon(rubrique, prix, rabais, total) &&
                AjouteLigne(NombreCourant(Element), ListeRubrique->currentText(), prix, rabais, total,
                            CodeBar->text(), Description->text(), m_marques.typeRayon)) {
                Description->clear();
                CalculeTotauxCaisse();
                CodeBar->clear();
                Element->setText(QStringLiteral("1"));
                ListeRubrique->setFocus();
                TextAcheteur->clear();
                DefileDernieresLignes();
            }
        }
    }
    ToucheCaisse(KeyCode, Shift);
    if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Insert)
        KeyCode = 0;
}

// ---------------------------------------------------------------- stock lookup

QString Caisse::ChercheArticleStock(int32_t Article, int16_t Magasin, int16_t Quantite)
{
    auto base = OuvreBase(glb().GlbBaseDonneeStock, TexteNumero(710));
    if (!base)
        return {};
    Recordset rs(*base, Query(QStringLiteral("Select marques, modele, cat3, PrixVente, SoldePeriode, DateDu, DateAu, "
                                             "SoldeFixe, TypeRayon from Stock where numero = ? and numMagasin = ?"),
                              {Article, Magasin}));
    if (!rs.isOpen()) {
        dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical, TexteNumero(710));
        return {};
    }
    if (rs.eof()) {
        dialogs().MsgBox(TexteNumero(59), vbCritical, TexteNumero(710));
        return {};
    }
    using namespace StockF;
    Description->setText(rs.fieldText(marques) + QStringLiteral(", ") + rs.fieldText(modele));
    MontreTypeRayon(rs.fieldDouble(StockF::TypeRayon));
    const double prix = rs.fieldDouble(PrixVente);
    Montant->setText(TexteNombre(prix, FormesNombre::Quinze));

    double rabais = 0;
    const double periode = rs.fieldDouble(SoldePeriode);
    if (periode != 0) {
        const int aujourdhui = DateSerial::dayNumber(::Date());
        // Without a first day the period runs from any day; without a last day it is over.
        const int du = rs.field(DateDu).isNull() ? aujourdhui : int(std::floor(rs.fieldDouble(DateDu)));
        const int au = rs.field(DateAu).isNull() ? aujourdhui - 100 : int(std::floor(rs.fieldDouble(DateAu)));
        if (aujourdhui < du || aujourdhui > au) {
            Rabais->setText(QStringLiteral("0.00"));
        } else {
            rabais = periode;
            Rabais->setText(TexteNombre(periode, FormesNombre::Quinze));
        }
    } else {
        rabais = rs.fieldDouble(SoldeFixe);
        Rabais->setText(TexteNombre(rabais, FormesNombre::Quinze));
    }
    const double total = std::floor((100 - rabais) * prix / 100 * 20 + 0.5) / 20 * Quantite;
    Encaisse->setText(fmt(total, "#0.00"));
    const QString categorie = rs.fieldText(cat3);
    return categorie.isEmpty() ? QStringLiteral("Accessoires") : categorie;
}

// ---------------------------------------------------------------- department check

bool Caisse::ControleRayon(QString& Rubrique, double Prix, double RabaisPc, double Total)
{
    const Globals& g = glb();
    // The name is a bound value: a double quote is kept as typed, in the line and the table.
    auto base = OuvreBase(g.GlbBase, TexteNumero(710));
    if (!base)
        return false;
    Recordset rs(*base, Query(QStringLiteral("Select Rayons from Rayon where Rayons = ?"), {Rubrique}));
    const bool existe = rs.isOpen() && !rs.eof();

    // The amounts as the line will show them: price and total to the cent, the discount whole.
    const double q = NombreCourant(Element);
    const double P = AuCentime(Prix), R = std::nearbyint(RabaisPc), E = AuCentime(Total);
    const double d = E - (100 - R) * (P * q) / 100;
    bool accord = std::nearbyint(d) == 0;
    if (!accord)
        accord = dialogs().MsgBox(TexteNumero(545), vbYesNo + vbQuestion, QString()) == vbYes;

    // A line of a stock article carries its code; a department line none, or "0".
    const bool ligneRayon = numeroCode(CodeBar->text()).value_or(0) == 0;
    if (ligneRayon && accord) {
        if (existe)
            return true;
        // A text that names no department is booked only under the department made of it:
        // refused or cancelled, the line waits in the box, its text selected to be typed anew,
        // so that no day result counts a department nobody created.
        auto refuse = [this] {
            ListeRubrique->setFocus();
            ListeRubrique->lineEdit()->selectAll();
            return false;
        };
        if (dialogs().MsgBox(Rubrique + QStringLiteral(": ") + TexteNumero(546), vbYesNo + vbQuestion,
                             TexteNumero(947)) != vbYes)
            return refuse();
        // A wrong amount is told and asked again; Cancel creates no department.
        const std::optional<double> montant =
            DemandeNombre(TexteNumero(547), QStringLiteral("Montant"), fmt(P, "#0.00"), QStringLiteral("Montant"));
        if (!montant)
            return refuse();
        const double defaut = *montant;
        const QChar CR(13);
        QString invite = TexteNumero(548) + CR;
        for (int k = 1; k <= std::min<int>(g.GlbNbreTypeArticle, 30); ++k)
            invite += CR + QLatin1Char(' ') + QString::number(k) + QStringLiteral(". ") + g.GlbTypeArticle[size_t(k)];
        invite += CR;
        // One of the listed categories, asked again until it is one; Annuler creates no
        // department.
        const std::optional<double> choisi =
            DemandeNombre(invite, TexteNumero(3097), QStringLiteral("1"), TexteNumero(3097),
                          FormesSaisie::Entre(FormesSaisie::Entier, 1, std::clamp<int>(g.GlbNbreTypeArticle, 1, 30)));
        if (!choisi)
            return refuse();
        const int type = int(*choisi);
        Recordset r(*base, RayonF::Table);
        const bool ok = r.isOpen() && r.addNew() && r.setField(RayonF::Rayons, Rubrique.left(50)) &&
                        r.setField(RayonF::MontantDefaut, defaut) && r.setField(RayonF::TypeRayon, type) && r.update();
        if (!ok) {
            dialogs().MsgBox(TexteNumero(730) + CR + CR + RaisonBase(r.reason()), vbCritical, TexteNumero(947));
            return refuse();
        }
        MontreTypeRayon(type);  // the line is booked under its new department's category
        return true;
    }
    return !ligneRayon;
}
