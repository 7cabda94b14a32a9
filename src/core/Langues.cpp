/*
 * Maps the language numbers 1 to 3 to a fixed table of text offset and file paths. It also works
 * out which language a print-label file, the shop's settings, a printed text or a weekday name
 * should use. Every lookup goes through parNumero. A number outside 1 to 3 falls back to French,
 * except in nomJour, which falls back to English.
 */
#include "core/Langues.h"

#include "core/Globals.h"
#include "core/Textes.h"

namespace Langues {

namespace {
const QString kDossier = QStringLiteral("c:\\userdat\\magasin\\zaririon\\");
}  // namespace

const Langue* parNumero(int numero)
{
    static const Langue langues[] = {
        {1, 0, kDossier + QStringLiteral("francais.txt"), kDossier + QStringLiteral("impfrn.txt")},
        {2, 1000, kDossier + QStringLiteral("Allemand.txt"), kDossier + QStringLiteral("impall.txt")},
        {3, 2000, kDossier + QStringLiteral("Anglais.txt"), kDossier + QStringLiteral("impang.txt")},
    };
    // The table is indexed by numero - 1, so its rows must stay in the order 1, 2, 3: 3 gives
    // langues[2], while 0 or 4 give nullptr.
    return numero >= 1 && numero <= 3 ? &langues[numero - 1] : nullptr;
}

int16_t langueDuFichierImpression(const QString& fichier)
{
    // The file name alone decides, in any case: "impAll.txt" and "impall.txt" are one file.
    const QString nom = fichier.section(QLatin1Char('\\'), -1).toLower();
    if (nom == QLatin1String("impall.txt"))
        return 2;
    if (nom == QLatin1String("impang.txt"))
        return 3;
    return 1;
}

int16_t langueBoutique()
{
    const int16_t langue = glb().GlbLangue;
    // A stored language outside 1 to 3, such as 0 or 7, gives French.
    return parNumero(langue) ? langue : 1;
}

QString texteImprime(int n, int16_t langue)
{
    const Langue* l = parNumero(langue);
    // For n 150 in German, number 1150 is tried; if it has no text, text 150 itself is used. An
    // unknown language adds offset 0.
    const int numero = (l ? l->decalage : 0) + n;
    return Textes::existe(numero) ? Textes::entree(numero) : Textes::entree(n);
}

QString nomJour(const QDate& date, int16_t langue)
{
    static const char* fr[] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
    static const char* de[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    static const char* en[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday; modulo 7 turns Sunday into 0, the arrays'
    // first entry, and leaves Wednesday at 3.
    const int d = date.dayOfWeek() % 7;  // Sunday first
    switch (langue) {
    case 1: return QString::fromUtf8(fr[d]);
    case 2: return QString::fromUtf8(de[d]);
    default: return QString::fromUtf8(en[d]);
    }
}

}  // namespace Langues
