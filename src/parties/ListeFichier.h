#pragma once
// The pick-list files of the program folder (payment types, countries, brands, article
// types, first names, client origins, client activities): one item per line, Windows-1252
// with CR LF, read and written by the rule of core/ElementsListe.h, so an item holding a
// comma or a quote comes back whole after any save.
#include <cstdint>

#include <QString>
#include <QStringList>

namespace ListeFichier {

// Windows path of pick-list file n (1 to 7, the number GlbTypeAppel carries) in the
// program folder; "" for another number.
QString Chemin(int16_t Numero);
// Windows path of a file of the program folder by its name ("\Provenances.dat").
QString CheminProgramme(const QString& Nom);

// The items of a file; false in *ok when it cannot be read (missing).
QStringList LitElements(const QString& winPath, bool* ok = nullptr);
// The same, an item that reads as a number given in its plain numeric form ("007" gives
// "7", "1.50" gives "1.5"), as the client windows take their origins and activities.
QStringList LitElementsTypes(const QString& winPath, bool* ok = nullptr);
// The items of a list the client windows fill: when the file is missing, `message` is
// shown, the file is created with the single line "-" (unless another workstation has just
// made it) and that item is listed.
QStringList LitOuCree(const QString& winPath, const QString& message);
// The whole lines of a file (commas kept); empty when the file cannot be read.
QStringList LitLignes(const QString& winPath);
// The items of a list file's text, read as every reader reads them.
QStringList ElementsTexte(const QString& texte);
// A list is saved by FichierPartage::EnregistreListe: only the clerk's added and removed
// items, merged into the file as it is now.

}  // namespace ListeFichier
