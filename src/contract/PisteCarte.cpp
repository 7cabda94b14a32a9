/*
 * Decode turns a card track into the fields of Piste. It folds doubled carets and splits the text
 * at its first caret. The part up to that caret goes to MasqueCarte for the number and to the
 * prefix table for the country, and the first three characters give the card type. The name and
 * the four expiry characters are read after the caret. EstPiste is the separate test of whether a
 * text is a track at all.
 */
#include "contract/PisteCarte.h"

#include "contract/Zaririon.h"
#include "core/FCT.h"

namespace PisteCarte {

namespace {

// One entry of the issuer table: a prefix starting with "B" and the country returned for it.
struct Prefixe {
    const char* prefixe;
    const char* pays;
};

// Issuer prefixes, the format code "B" included; shorter prefixes are tried first.
constexpr Prefixe kPrefixes[] = {
    {"B491", "ALLEMAGNE"},   {"B454", "ALLEMAGNE"},  {"B513", "FRANCE"},     {"B497", "FRANCE"},
    {"B302", "HOLLANDE"},    {"B375", "HOLLANDE"},   {"B3741", "BELGIQUE"},  {"B4556", "ALLEMAGNE"},
    {"B5232", "ALLEMAGNE"},  {"B54044", "SUISSE"},   {"B49011", "SUISSE"},   {"B49211", "SUISSE"},
    {"B49500", "SUISSE"},    {"B45066", "BELGIQUE"}, {"B54132", "BELGIQUE"}, {"B45635", "HOLLANDE"},
    {"B54133", "HOLLANDE"},
};

}  // namespace

QString EnleveDblChap(const QString& Texte)
{
    // Texte is const and QString::replace changes the string it is called on, so a copy is
    // changed: "^^^^" becomes "^^", and "^^^" also becomes "^^".
    QString s = Texte;
    return s.replace(QStringLiteral("^^"), QStringLiteral("^"));
}

QString PaysCarteCredit(const QString& Debut)
{
    const QString t = Debut.toUpper();
    // A prefix matches only at its own length, so "B54132..." fails "B541" and "B5413" before it
    // matches "B54132" (BELGIQUE); a text shorter than the length being tried ends the search.
    for (int longueur = 4; longueur <= 6; ++longueur) {
        if (t.size() < longueur)
            break;
        const QString debut = t.left(longueur);
        for (const Prefixe& p : kPrefixes) {
            const QLatin1StringView prefixe(p.prefixe);
            if (prefixe.size() == longueur && debut == prefixe)
                return QString::fromLatin1(p.pays);
        }
    }
    return {};
}

QString TypeCarte(const QString& Debut)
{
    const QString k = Debut.left(3).toUpper();
    if (k == QLatin1String("B34") || k == QLatin1String("B37"))
        return QStringLiteral("American exp.");
    if (k == QLatin1String("B36"))
        return QStringLiteral("Diners club");
    if (k == QLatin1String("B38") || k.startsWith(QLatin1String("B4")))
        return QStringLiteral("Visa corner");
    if (k.startsWith(QLatin1String("B5")))
        return QStringLiteral("Eurocard");
    return QStringLiteral("Carte de crédit");
}

bool EstPiste(const QString& Texte)
{
    // The first caret of a track follows the format code and at least eleven digits.
    const qsizetype premier = Texte.indexOf(QLatin1Char('^'));
    // indexOf gives -1 when there is no caret, which makes the test false; "B" and eleven digits
    // put the caret at index 12, and 13 > 12.
    return premier + 1 > 12;
}

Piste Decode(const QString& Texte)
{
    Piste p;
    const QString t = EnleveDblChap(Texte);
    const qsizetype premier = t.indexOf(QLatin1Char('^'));
    if (premier < 0)
        return p;

    // Long card numbers keep their own caret: name and expiry are read after it.
    const QString debut = t.left(premier + 1);
    p.numero = MasqueCarte(debut);
    p.pays = PaysCarteCredit(debut);
    p.typeCarte = TypeCarte(t);

    const qsizetype second = t.indexOf(QLatin1Char('^'), premier + 2);
    const QString nom = (second < 0 ? t.mid(premier + 1) : t.mid(premier + 1, second - premier - 1)).trimmed();
    const qsizetype caretEcheance = t.indexOf(QLatin1Char('^'), premier + 1);
    if (caretEcheance >= 0) {
        // The expiry is read as YYMM after the caret: "2501" becomes "01-25".
        const QString e = t.mid(caretEcheance + 1, 4);
        p.echeance = e.mid(2, 2) + QLatin1Char('-') + e.left(2);
    }

    QString nomFamille;
    QString prenom;
    p.avecPrenom = true;
    // A slash splits surname/first name; with no slash, one word gives a surname only and two
    // words give surname then first name.
    const qsizetype barre = nom.indexOf(QLatin1Char('/'));
    const qsizetype blanc = nom.indexOf(QLatin1Char(' '));
    if (barre >= 0) {
        nomFamille = nom.left(barre).trimmed();
        prenom = nom.mid(barre + 1).trimmed();
    } else if (blanc < 0) {
        nomFamille = nom;
        p.avecPrenom = false;
    } else if (const qsizetype blanc2 = nom.indexOf(QLatin1Char(' '), blanc + 1); blanc2 >= 0) {
        // Three words or more: the first two make the surname (VAN DER BERG).
        nomFamille = nom.left(blanc2 + 1).trimmed();
        prenom = nom.mid(blanc2 + 1).trimmed();
    } else {
        nomFamille = nom.left(blanc).trimmed();
        prenom = nom.mid(blanc + 1).trimmed();
    }
    p.nom = ExtraitLettres(FormateNom(nomFamille, 1));
    if (p.avecPrenom)
        p.prenom = ExtraitLettres(FormateNom(prenom, 1));
    return p;
}

}  // namespace PisteCarte
