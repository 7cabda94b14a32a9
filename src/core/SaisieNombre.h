#pragma once
// The boxes where the clerk types money, a rate, a quantity or a percentage: one reading
// (LitNombreSaisi) and one message when the text is not a number, naming the box and the
// form expected; the box keeps the focus and what it held before is not taken as 0.
#include <functional>
#include <initializer_list>
#include <optional>

#include <QString>

#include "core/NumberText.h"

class QLineEdit;

// The message for a text that is not a number for the box named `NomBoite` (its caption).
QString MessageNombre(const QString& Texte, const QString& NomBoite, const FormeSaisie& forme = {});
// The number of a text the clerk typed elsewhere than in a box (an input box): the message
// when it is none. An empty text reads `SiVide`, or is refused when that is nothing.
std::optional<double> ControleTexteNombre(const QString& Texte, const QString& NomBoite,
                                          const FormeSaisie& forme = {},
                                          std::optional<double> SiVide = 0.0);
// Asks for a number in an input box until the answer is one (each other answer is told and
// offered again to correct); nothing when the clerk cancels or answers with nothing.
std::optional<double> DemandeNombre(const QString& Invite, const QString& Titre, const QString& Proposee,
                                    const QString& NomBoite, const FormeSaisie& forme = {});
// The box's number, or nothing after the message: the box then takes the focus with its text
// selected. An empty box reads `SiVide`, or is refused when that is nothing. A number typed
// with the comma or thousands marks is written back as the program writes it ("12,50" becomes
// "12.50"), so that what is saved, printed and computed from the box reads the same.
std::optional<double> ControleNombre(QLineEdit* Boite, const QString& NomBoite, const FormeSaisie& forme = {},
                                     std::optional<double> SiVide = 0.0);
// A box of a window's save, the caption that names it and the number it takes.
struct BoiteNombre {
    QLineEdit* boite;
    QString nom;
    FormeSaisie forme = {};
};
// Checks the boxes in order with ControleNombre (an empty box reads 0): false at the first
// that holds no number, so that the caller stops before writing anything.
bool ControleNombres(std::initializer_list<BoiteNombre> Boites);
// The box's number for a figure computed while the clerk types: its text when that reads (an
// empty box 0), else the last number it held, so that a half-typed or wrong text never
// counts as 0.
double NombreCourant(QLineEdit* Boite, const FormeSaisie& forme = {});
// Checks the box with ControleNombre each time the clerk ends typing in it (Enter, or
// leaving it while its window is shown). The name is asked at that moment, so that it is
// the caption in the language of the moment.
void SurveilleNombre(QLineEdit* Boite, std::function<QString()> NomBoite, const FormeSaisie& forme = {});
