#include "parties/ListeFichier.h"

#include <QFile>
#include <QRegularExpression>

#include "core/NumberText.h"
#include "platform/Dialogs.h"
#include "core/FichierPartage.h"
#include "core/WholeFile.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/Globals.h"

namespace ListeFichier {

namespace {

// Cuts one line into its items.
void elementsLigne(const QString& ligne, QStringList* out, QList<bool>* cites)
{
    qsizetype i = 0;
    const qsizetype n = ligne.size();
    while (i < n) {
        while (i < n && (ligne[i] == QLatin1Char(' ') || ligne[i] == QLatin1Char('\t')))
            ++i;
        if (i >= n)
            break;
        QString item;
        bool cite = false;
        if (ligne[i] == QLatin1Char('"')) {
            cite = true;
            const qsizetype fin = ligne.indexOf(QLatin1Char('"'), i + 1);
            item = ligne.mid(i + 1, fin < 0 ? -1 : fin - i - 1);
            i = fin < 0 ? n : fin + 1;
            // What follows the closing quote up to the comma is dropped.
            const qsizetype virgule = ligne.indexOf(QLatin1Char(','), i);
            i = virgule < 0 ? n : virgule + 1;
        } else {
            const qsizetype virgule = ligne.indexOf(QLatin1Char(','), i);
            item = ligne.mid(i, virgule < 0 ? -1 : virgule - i);
            while (item.endsWith(QLatin1Char(' ')) || item.endsWith(QLatin1Char('\t')))
                item.chop(1);
            i = virgule < 0 ? n : virgule + 1;
        }
        out->append(item);
        cites->append(cite);
    }
}

QStringList elements(const QStringList& lignes, QList<bool>* cites)
{
    QStringList items;
    for (const QString& l : lignes)
        elementsLigne(l, &items, cites);
    return items;
}

QStringList lit(const QString& winPath, bool* ok, bool types)
{
    QStringList lignes;
    const bool lu = LitLignesListe(winPath, &lignes);
    if (ok)
        *ok = lu;
    QList<bool> cites;
    QStringList items = elements(lignes, &cites);
    if (types) {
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
    if (Numero < 1 || Numero > 7)
        return {};
    return CheminProgramme(QString::fromLatin1(noms[Numero - 1]));
}

QStringList LitElements(const QString& winPath, bool* ok) { return lit(winPath, ok, false); }

QStringList ElementsTexte(const QString& texte)
{
    QList<bool> cites;
    return elements(LegacyText::splitLines(texte), &cites);
}
QStringList LitElementsTypes(const QString& winPath, bool* ok) { return lit(winPath, ok, true); }

QStringList LitOuCree(const QString& winPath, const QString& message)
{
    const QString local = WinPath::toLocal(winPath);
    if (!local.isEmpty() && !QFile::exists(local)) {
        dialogs().MsgBox(message);
        FichierPartage::CreeListe(winPath, QStringLiteral("-"));
    }
    return LitElementsTypes(winPath);
}

QStringList LitLignes(const QString& winPath)
{
    QStringList lignes;
    LitLignesListe(winPath, &lignes);
    return lignes;
}

}  // namespace ListeFichier
