// Pricing of a contract line: the cumulative rental tariff, the insurance of the line and
// the proposed season price.
#include <algorithm>
#include <cmath>

#include <QCheckBox>

#include "contract/Zaririon.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace {

// The tariff column that prices `jours` days in all. Beyond 31 days the 31-day price
// holds, so a rental that goes on past a month costs nothing more; no column for a
// negative count.
QString colonneJours(int jours)
{
    if (jours < 0)
        return {};
    return TarifF::jour(std::min(jours, TarifF::kMaxJours));
}

// A tariff amount as a whole number (halves to even). Null, missing columns and values
// beyond the 16-bit range count 0, as the counter never stops on a tariff.
int montantTarif(const Recordset& rs, const QString& colonne)
{
    if (colonne.isEmpty() || !rs.hasField(colonne))
        return 0;
    const QVariant v = rs.field(colonne);
    if (!v.isValid() || v.isNull())
        return 0;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::fabs(d) >= 32767.5)
        return 0;
    return CInt16(d);
}

}  // namespace

QString Zaririon::CalculeTarif(const QString& Cat, int16_t NbreJours, int16_t NbreJoursAvant)
{
    // A contract without payment costs nothing.
    if (CheckLocMN->isChecked())
        return QStringLiteral("0.00");
    return FormateMontant(PrixTarif(Cat, NbreJours, NbreJoursAvant));
}

double Zaririon::PrixTarif(const QString& Cat, int16_t NbreJours, int16_t NbreJoursAvant)
{
    if (CheckLocMN->isChecked())
        return 0;

    const QString colonneA = colonneJours(int(NbreJours) + int(NbreJoursAvant));
    // Days already charged: counted as the tariff of those days, and as "31jours" past a
    // month, so that the difference is never the whole 31-day tariff again.
    const QString colonneB = NbreJoursAvant == 0 ? QString() : colonneJours(NbreJoursAvant);

    int valeurA = 0;
    int valeurB = 0;
    // A tariff that cannot be read is said, never priced 0.00 in silence.
    if (auto db = OuvreBase(glb().GlbBase)) {
        Recordset rs(*db, Query(QStringLiteral("Select * from tarif where CategoriePrix = ?"), {Cat.trimmed()}));
        if (rs.eof()) {
            const QString msg = LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), QStringLiteral("ErreurCat"));
            dialogs().MsgBox(msg, vbExclamation, QString());
            if (NbreJoursAvant != 0)
                dialogs().MsgBox(msg, vbExclamation, QString());
        } else {
            valeurA = montantTarif(rs, colonneA);
            valeurB = montantTarif(rs, colonneB);
        }
    }
    return double(valeurA - valeurB);
}

void Zaririon::CalculeAssurance(const QString& Cat, int16_t NbreJours, int16_t NbreJoursAvant)
{
    using namespace DetaiLocGrid;
    if (Cat.trimmed().isEmpty() || glb().GlbTypeLoc != 0)
        return;
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;

    Recordset location(*db, Query(QStringLiteral("select TextCatAssurance from tarif where CategoriePrix = ?"), {Cat}));
    // A category without a tariff row leaves the line's insurance as it was.
    if (location.eof())
        return;
    const QString catAssurance = location.fieldText(TarifF::TextCatAssurance);
    const int r = Grid1->Row();
    if (catAssurance.isEmpty()) {
        Grid1->setTextMatrix(r, CatAss, QString());
        Grid1->setTextMatrix(r, MontantCatAss, QString());
        return;
    }

    Recordset assurance(*db, Query(QStringLiteral("Select * from tarif where CategoriePrix = ? and catAssurance=1"),
                                   {catAssurance.trimmed()}));
    if (assurance.eof()) {
        dialogs().MsgBox(TexteNumero(575), vbCritical, QString());
        return;
    }
    const QString colonneA = colonneJours(int(NbreJours) + int(NbreJoursAvant));
    const QString colonneB = NbreJoursAvant == 0 ? QString() : colonneJours(NbreJoursAvant);
    const int montant = montantTarif(assurance, colonneA) - montantTarif(assurance, colonneB);
    Grid1->setTextMatrix(r, CatAss, catAssurance.trimmed());
    EcritMontantLigne(r, MontantCatAss, double(montant));
    Grid1->setCol(MontantCatAss);
}

QString Zaririon::CalculePrixSaison(const QString& NumArticle)
{
    double prix = 0;
    if (auto db = OuvreBase(glb().GlbBase)) {
        Recordset rs(*db, Query(QStringLiteral("Select PrixLocSaisFrs, PrixLocSaisPourcents, PrixVenteSki, PrixVenteFix "
                                               "from article where NumArticle = ?"),
                                {NumArticle.trimmed()}));
        if (!rs.eof()) {
            const double fixe = rs.fieldDouble(ArticleF::PrixLocSaisFrs);
            const double pourcents = rs.fieldDouble(ArticleF::PrixLocSaisPourcents);
            if (fixe > 0)
                prix = fixe;
            else if (pourcents > 0)
                prix = ArrondiCinqCentimes((rs.fieldDouble(ArticleF::PrixVenteSki) + rs.fieldDouble(ArticleF::PrixVenteFix)) *
                                           pourcents / 100);
        }
    }

    if (prix < 0.1) {
        // The season price list by size: the nearest size wins, the first of equals.
        bool ok = false;
        const QStringList lignes = LegacyText::readLines(
            WinPath::toLocal(glb().GlbEmplacementProgramme + QStringLiteral("\\tarsais.txt")), &ok);
        int meilleur = 10000;
        for (const QString& ligne : lignes) {
            const int sep = ligne.indexOf(QLatin1Char(';'));
            if (sep < 0)
                continue;  // not a size;price line
            // A size or price that is no number prices nothing: the line is passed over.
            const std::optional<double> taille = LitNombreSaisi(ligne.left(sep), FormesSaisie::Entier);
            const std::optional<double> prixTaille = LitNombreSaisi(ligne.mid(sep + 1), FormesSaisie::Positif);
            if (!taille || !prixTaille)
                continue;
            const int grandeur = int(std::min(*taille, 100000.0));
            const double prixLigne = *prixTaille;
            const int ecart = std::abs(int(glb().GlbGrandeurArticle) - grandeur);
            if (ecart < meilleur) {
                prix = prixLigne;
                meilleur = ecart;
            }
        }
    }
    return TexteNombre(prix, FormesNombre::Quinze);
}
