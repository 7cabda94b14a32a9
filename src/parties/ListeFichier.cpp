/*
 * Maps the pick-list numbers 1 to 7 to files in the program folder and reads their items, their
 * items with numbers normalised, or their raw lines. Reading goes through LitTexteListe and
 * ElementsListe, whose quoted flags let a quoted item stay as typed while an unquoted number is
 * rewritten by TexteNombre.
 */
#include "parties/ListeFichier.h"

#include <QFile>
#include <QRegularExpression>

#include "core/ElementsListe.h"
#include "core/NumberText.h"
#include "platform/Dialogs.h"
#include "core/FichierPartage.h"
#include "core/WholeFile.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/Globals.h"

namespace ListeFichier {

namespace {

QStringList lit(const QString& winPath, bool* ok, bool types)
{
    QString texte;
    // ok reports only whether the text was read; the split below runs either way.
    const bool lu = LitTexteListe(winPath, &texte);
    if (ok)
        *ok = lu;
    QList<bool> cites;
    QStringList items = ElementsListe(texte, &cites);
    if (types) {
        // Accepts an optional sign, then digits with an optional point and decimals or a leading
        // point, then an optional exponent: "-1.5e3" and ".5" match, "1,5" and "1.2.3" do not.
        static const QRegularExpression nombre(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
        for (qsizetype k = 0; k < items.size(); ++k)
            if (!cites[k] && nombre.match(items[k]).hasMatch())
                items[k] = TexteNombre(items[k].toDouble());
    }
    return items;
}

}  // namespace

QString CheminProgramme(const QString& Nom) { return glb().GlbEmplacementProgramme + Nom; }

QString Chemin(int16_t Numero)
{
    static const char* noms[] = {"\\Typepai.dat", "\\pays.dat",       "\\marques.dat",  "\\type.dat",
                                 "\\prenom.dat",  "\\Provenances.dat", "\\Activites.dat"};
    // Any number outside 1 to 7 gives the empty path.
    if (Numero < 1 || Numero > 7)
        return {};
    return CheminProgramme(QString::fromLatin1(noms[Numero - 1]));
}

QStringList LitElements(const QString& winPath, bool* ok) { return lit(winPath, ok, false); }

QStringList ElementsTexte(const QString& texte) { return ElementsListe(texte); }
QStringList LitElementsTypes(const QString& winPath, bool* ok) { return lit(winPath, ok, true); }

QStringList LitOuCree(const QString& winPath, const QString& message)
{
    const QString local = WinPath::toLocal(winPath);
    // An empty local path skips the creation. The read below runs in every case, and its result is
    // returned whether or not the creation succeeded.
    if (!local.isEmpty() && !QFile::exists(local)) {
        dialogs().MsgBox(message);
        FichierPartage::CreeListe(winPath, QStringLiteral("-"));
    }
    return LitElementsTypes(winPath);
}

QStringList LitLignes(const QString& winPath)
{
    QStringList lignes;
    // Whether LitLignesListe succeeded is not kept: an unreadable file gives the empty list.
    LitLignesListe(winPath, &lignes);
    return lignes;
}

}  // namespace ListeFichier
