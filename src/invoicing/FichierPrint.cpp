// Writer of the invoice data file print.txt.
#include "invoicing/FichierPrint.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "core/WholeFile.h"
#include "platform/WinPath.h"
#include "core/DocumentPoste.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/CaisseFormat.h"
#include "core/Textes.h"

namespace {

using CaisseFormat::fmt;

// The 25 header names. With 100 sale groups, Total, TVA and 10 deposit groups of seven names each,
// they make 25 + 700 + 2 + 70 = 797 fields.
const char* const kEntete[kChampsEntete] = {
    "DateFacture", "NumAbonne", "Titre", "Nom", "Prenom", "Adresse1", "Adresse2", "Adresse3", "Npa",
    "Localite", "Chapitre1", "Chapitre2", "Chapitre3", "Chapitre4", "Chapitre5", "NumFacture",
    "MontantAPayer", "MontantPaye", "MontantDu", "TFRS", "TotalRabais", "TCT", "NbreRappel", "LigneBVR",
    "LigneRef"};
// Each group name gets the group's number appended, so the first sale group runs Da1, Fac1 … Po1
// and the first deposit group Da1, AFac1 … APo1.
const char* const kGroupeVente[kChampsGroupe] = {"Da", "Fac", "FMnt", "Np", "Mb", "Tt", "Po"};
const char* const kGroupeAcompte[kChampsGroupe] = {"Da", "AFac", "AFMnt", "ANp", "AMb", "ATt", "APo"};

// A text goes into its field as it stands, except the characters that would end the field
// or the line: a ";" or a line break in a name or a paragraph would shift every later
// field, and the print would take amounts from the wrong places.
QString champ(QString t)
{
    t.replace(QLatin1Char(';'), QLatin1Char(','));
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

QString six(int32_t n)
{
    // Widened to qint64 before abs, so the most negative int32 still has a magnitude. For example,
    // -42 gives "-000042" and 42 gives "000042".
    const QString digits = QString::number(std::abs(static_cast<qint64>(n))).rightJustified(6, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// The seven values of one line of the sale; the description of a deposit alone.
QStringList groupe(const LigneVente& l)
{
    // For a sale line, the trimmed description follows the rubrique, and then the buyer in
    // parentheses when that field is not blank.
    QString fac = l.rubrique;
    if (!l.acompte) {
        fac += QLatin1Char(' ') + l.description.trimmed();
        if (!l.acheteur.trimmed().isEmpty())
            fac += QStringLiteral(" (") + l.acheteur + QLatin1Char(')');
    }
    // FMnt is the price times the quantity before any discount, Mb is the line total, and Tt
    // repeats the same VAT rate on every line. A blank date leaves Da empty.
    return {l.date.trimmed().isEmpty() ? QString() : MaskedEdit::formatValue(l.date, QStringLiteral("dd.MM.yyyy")),
            champ(fac),
            fmt(l.prix * l.quantite, "#0.00"),
            fmt(l.quantite, "0"),
            fmt(l.total, "#0.00"),
            fmt(glb().GlbTauxTva, "#0.00"),
            fmt(l.rabaisPc, "#0")};
}

QString joint(const QStringList& champs)
{
    // Every field, the last one included, ends with ";".
    QString out;
    for (const QString& c : champs)
        out += c + QLatin1Char(';');
    return out;
}

void retireAncien()
{
    // A document that could not be written must not be printed as the last one written.
    // The file itself may hold another workstation's document: it is left to it.
    FactureAImprimer().clear();
}

}  // namespace

void DecoupeMontantBvr(double Montant, QString* Francs, QString* Centimes)
{
    // Rounds to the 0.05 step. For example, 12.37 gives floor(247.4+0.5)/20 = 12.35, so "12" and
    // "35"; 12.38 gives 12.40, so "12" and "40".
    const double r = std::floor(Montant * 20 + 0.5) / 20;
    const double francs = std::floor(r);
    *Francs = fmt(francs, "#0");
    *Centimes = fmt((r - francs) * 100, "00");
}

QStringList LignesFichierPrint(const Vente& v, const int32_t& NumAbonne, const int32_t& NumFacture)
{
    const Globals& g = glb();
    QStringList noms;
    for (const char* n : kEntete)
        noms << QString::fromLatin1(n);
    for (int i = 1; i <= kGroupesVente; ++i)
        for (const char* n : kGroupeVente)
            noms << QString::fromLatin1(n) + QString::number(i);
    noms << QStringLiteral("Total") << QStringLiteral("TVA");
    for (int j = 1; j <= kGroupesAcompte; ++j)
        for (const char* n : kGroupeAcompte)
            noms << QString::fromLatin1(n) + QString::number(j);

    const double resteDu = v.resteDu;
    QString francs, centimes;
    // The slip's francs and centimes take the 21st and 22nd places, which the header names
    // TotalRabais and TCT; readers go by position.
    DecoupeMontantBvr(resteDu, &francs, &centimes);

    // Exactly 25 values, one per header name and in the header's order; the invoice date is
    // today's.
    QStringList valeurs{
        ::Date().toString(QStringLiteral("dd.MM.yyyy")),
        six(NumAbonne),
        champ(v.client.titre.trimmed()),
        champ(v.client.nom),
        champ(v.client.prenom),
        champ(v.client.adresse1),
        champ(v.client.adresse2),
        champ(v.client.adresse3),
        champ(v.client.npa),
        champ(v.client.localite),
        champ(g.GlbDescriptionTexte + g.GlbPlaceTicketCaisse),
        champ(v.titre),
        champ(v.paragraphe1),
        champ(v.paragraphe2),
        champ(g.GlbChapitre5),
        six(NumFacture),
        fmt(v.totalAEncaisser, "0.00"),
        fmt(v.acompteDirect, "0.00"),
        fmt(resteDu, "0.00"),
        QStringLiteral("0"),
        francs,
        centimes,
        QStringLiteral("0"),
        QString(),
        QString()};

    int ventes = 0;
    for (const LigneVente& l : v.lignes)
        if (!l.acompte) {
            valeurs << groupe(l);
            ++ventes;
        }
    // Empty groups pad the sale part to 100, so Total and TVA always sit at fields 726 and 727 and
    // the deposit groups start at 728, counting from 1. This relies on EcritFichierPrint's check:
    // more than 100 sale lines would push them later.
    for (; ventes < kGroupesVente; ++ventes)
        for (int k = 0; k < kChampsGroupe; ++k)
            valeurs << QString();
    valeurs << fmt(v.totalAEncaisser, "#0.00") << fmt(g.GlbTauxTva, "#0.00");
    int acomptes = 0;
    for (const LigneVente& l : v.lignes)
        if (l.acompte) {
            valeurs << groupe(l);
            ++acomptes;
        }
    for (; acomptes < kGroupesAcompte; ++acomptes)
        for (int k = 0; k < kChampsGroupe; ++k)
            valeurs << QString();
    return {joint(noms), joint(valeurs)};
}

int16_t EcritFichierPrint(const Vente& Sale, const int32_t& NumAbonne, const int32_t& NumFacture)
{
    // The lines are counted before anything is built, so an oversized sale writes no file and
    // clears this run's document.
    int ventes = 0, acomptes = 0;
    for (const LigneVente& l : Sale.lignes)
        (l.acompte ? acomptes : ventes) += 1;
    if (ventes > kGroupesVente || acomptes > kGroupesAcompte) {
        retireAncien();
        dialogs().MsgBox(TexteNumero(784)
                             .arg(ventes)
                             .arg(acomptes)
                             .arg(kGroupesVente)
                             .arg(kGroupesAcompte),
                         vbExclamation, TexteNumero(810));
        return -1;
    }
    const QStringList lignes = LignesFichierPrint(Sale, NumAbonne, NumFacture);
    // The run's document is set before the file is written. When the write fails it is cleared
    // again, so the print cannot pick it up.
    FactureAImprimer() = lignes;
    QString raison;
    if (!EcritFichierEntier(kFichierPrint, lignes, &raison)) {
        retireAncien();
        dialogs().MsgBox(TexteFichierNonEcrit(kFichierPrint, raison), vbCritical, TexteNumero(810));
        return -1;
    }
    return 0;
}

int16_t EcritFichierPrint(const int32_t& NumAbonne, const int32_t& NumFacture)
{
    // Null when no till is open. In that case nothing is written and no earlier document of this
    // run is cleared.
    const SourceVente* t = venteOuverte();
    if (!t) {
        dialogs().MsgBox(TexteNumero(758), vbExclamation,
                         TexteNumero(810));
        return -1;
    }
    return EcritFichierPrint(t->vente(), NumAbonne, NumFacture);
}
