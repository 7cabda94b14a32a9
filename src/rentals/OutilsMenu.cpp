#include "rentals/OutilsMenu.h"

#include <cmath>
#include <QRegularExpression>

#include "data/Recordset.h"
#include "data/tables/TillTables.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/FichierExport.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace OutilsMenu {

namespace {

const QChar kTab = QLatin1Char('\t');

bool lit(DataControl& data, const Query& requete)
{
    data.DatabaseName = glb().GlbBase;
    data.RecordSource.clear();
    data.RecordQuery = requete;
    QString erreur;
    if (data.Refresh(&erreur))
        return true;
    dialogs().MsgBox(TexteNumero(717) + erreur, vbCritical);
    return false;
}

}  // namespace

// ---------------------------------------------------------------- rental cards

void MnListCartLoc_Click(FenetrePrincipale&)
{
    // Card numbers are 16-bit; a wrong answer is told and asked again, Cancel on either
    // question ends the road: no file is written.
    const auto texteDebut = DemandeNombre(TexteNumero(3110), TexteNumero(3111), QStringLiteral("20"), TexteNumero(3111),
                                          FormesSaisie::Entre(FormesSaisie::EntierSigne, INT16_MIN, INT16_MAX));
    if (!texteDebut)
        return;
    const auto texteNombre = DemandeNombre(TexteNumero(3112), TexteNumero(3113), QStringLiteral("50"), TexteNumero(3113),
                                           FormesSaisie::Entre(FormesSaisie::Entier, 0, INT16_MAX));
    if (!texteNombre)
        return;
    const auto debut = int16_t(*texteDebut);
    const auto nombre = int16_t(*texteNombre);
    // Card numbers are 16-bit: the list ends at the highest one.
    FichierExport lignes(QLatin1Char(';'));
    for (int n = debut; n < int(debut) + int(nombre) && n <= INT16_MAX; ++n)
        lignes.ligne({QStringLiteral("WX") + (n < 0 ? QStringLiteral("-") : QString()) +
                      QString::number(std::abs(n)).rightJustified(8, QLatin1Char('0'))});
    if (!lignes.ecritOuDit(kFichierCartes))
        return;
    dialogs().MsgBox(TexteNumero(561), vbOKOnly);
}

// ---------------------------------------------------------------- season rental inventory

void MnuInventaireZaririonSaison_Click(FenetrePrincipale& menu)
{
    const bool nonRendus = dialogs().MsgBox(
                               TexteNumero(3114), vbYesNo + vbQuestion, TexteNumero(23)) == vbYes;
    Query q(QStringLiteral("Select Article.NumArticle, Article.Type,Article.marque,Article.Modele,Article.Grandeur,Article.JoursLoc "
                           "From Article,DetaiLoc,Zaririon Where Zaririon.TypeLoc = -1 and DetaiLoc.CleLoc=Zaririon.Cle"));
    if (nonRendus)
        q.where(QStringLiteral("DetaiLoc.rendu = 0"));
    q.where(QStringLiteral("Article.NumArticle=DetaiLoc.Article"));
    q.orderBy(QStringLiteral("article.type, article.grandeur"));
    if (!lit(menu.Data1, q))
        return;
    Recordset& rs = menu.Data1.recordset();
    if (rs.eof())
        dialogs().MsgBox(TexteNumero(118), vbOKOnly);
    QString texte;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        texte += rs.field(0).toString() + kTab + rs.field(1).toString() + kTab + rs.field(2).toString() + kTab +
                 rs.field(3).toString() + kTab + TexteNombreSigne(rs.field(4).toDouble()) + QLatin1Char('\r');
    dialogs().MsgBox(texte, vbOKOnly);
    Clipboard::setText(texte);
}

// ---------------------------------------------------------------- department bar codes

void MnuListeCodeBarre_Click(FenetrePrincipale& menu)
{
    if (!lit(menu.Data1, Query(QStringLiteral("Select * from rayon"))))
        return;
    const bool tous = dialogs().MsgBox(TexteNumero(3115), vbYesNo + vbQuestion,
                                       QString()) == vbYes;
    Recordset& rs = menu.Data1.recordset();
    FichierExport lignes(QLatin1Char(';'));
    int position = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++position) {
        const QString nom = rs.fieldText(RayonF::Rayons);
        const QVariant montant = rs.field(RayonF::MontantDefaut);
        const QString formate = montant.isNull() || !montant.isValid() ? QString() : FormateMontant(montant.toDouble());
        // A default amount that shows above 0.00.
        if (tous || (!formate.isEmpty() && std::round(montant.toDouble() * 100) > 0))
            lignes.ligne({nom, formate, QLatin1Char('<') + QString::number(position) + QLatin1Char('>')});
    }
    if (!lignes.ecritOuDit(kFichierCodesBarres))
        return;
    dialogs().MsgBox(TexteNumero(563) + QLatin1Char(' ') + WinPath::shown(kFichierCodesBarres), vbOKOnly);
}

// ---------------------------------------------------------------- Easter

QString DatePaques(int16_t Annee)
{
    if (Annee < 1)
        return {};
    const int y = Annee;
    const int a = y % 19;
    const int d = (19 * a + 24) % 30;
    const int e = (2 * (y % 4) + 4 * (y % 7) + 6 * d + 5) % 7;
    int jour = 0;
    int mois = 4;
    if (d == 29 && e == 6) {
        jour = 19;
    } else if (d == 28 && e == 6) {
        jour = 18;
    } else {
        const int s = d + e + 22;
        if (s <= 31) {
            jour = s;
            mois = 3;
        } else {
            jour = s - 31;
        }
    }
    return QString::number(jour).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') +
           QString::number(mois).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') +
           QString::number(y).rightJustified(4, QLatin1Char('0'));
}

void MnuPaques_Click(FenetrePrincipale&)
{
    // A whole year; another answer is told and asked again, Cancel ends quietly.
    const std::optional<double> annee =
        DemandeNombre(TexteNumero(3116), TexteNumero(3117), Date().toString(QStringLiteral("yyyy")), TexteNumero(3117),
                      FormesSaisie::Entre(FormesSaisie::EntierSigne, INT16_MIN, INT16_MAX));
    if (!annee)
        return;
    dialogs().MsgBox(DatePaques(int16_t(*annee)), vbInformation, TexteNumero(3118));
}

}  // namespace OutilsMenu
