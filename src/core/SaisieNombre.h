#pragma once
// The boxes where the clerk types money, a rate, a quantity or a percentage: one reading
// (LitNombreSaisi) and one message when the text is not a number, naming the box and the
// form expected; the box keeps the focus and what it held before is not taken as 0.
#include <functional>
#include <initializer_list>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/NumberText.h"

class FlexGrid;
class QLineEdit;

// The message for a text that is not a number for the box named `NomBoite` (its caption):
// not a number of the box's kind, too many digits, or beyond the box's bounds.
QString MessageNombre(const QString& Texte, const QString& NomBoite, const FormeSaisie& forme = {});
// The message for a character a box's mask refused: `Tape` is what the clerk would have
// typed with it; a number that reads is too long for the box's `Places`.
QString MessageRefusMasque(const QString& Tape, const QString& NomBoite, const FormeSaisie& forme, int Places);
// The number of a text the clerk typed elsewhere than in a box (an input box): the message
// when it is none. An empty text reads `SiVide`, or is refused when that is nothing.
std::optional<double> ControleTexteNombre(const QString& Texte, const QString& NomBoite,
                                          const FormeSaisie& forme = {},
                                          std::optional<double> SiVide = 0.0);
// Asks for a number in an input box until the answer is one (each other answer is told and
// offered again to correct); nothing when the clerk cancels or answers with nothing.
std::optional<double> DemandeNombre(const QString& Invite, const QString& Titre, const QString& Proposee,
                                    const QString& NomBoite, const FormeSaisie& forme = {});
// Asks in an input box for one of `Reponses` (compared without regard to case, blanks around
// ignored) until the answer is one, each other answer told and offered again; the answer as
// listed, or nothing when the clerk cancels or answers with nothing.
std::optional<QString> DemandeChoix(const QString& Invite, const QString& Titre, const QString& Proposee,
                                    const QString& NomBoite, const QStringList& Reponses);
// The box's number, or nothing after the message: the box then takes the focus with its text
// selected. An empty box reads `SiVide`, or is refused when that is nothing; a box the clerk
// emptied while it held a number is refused, never read as 0, whatever its mask or format,
// unless its form says an empty box means 0 (FormesSaisie::VideVautZero). A refusal is told
// once for one doing of the clerk, whichever road found it first (Enter, the box left, the
// message box taking the focus, a save's check): no road tells it while its message is up,
// and the box's own check as it is left does not tell again a text already told. A number typed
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
// counts as 0. A declared box is read as its declaration says, whatever `forme`. A box that
// shows a stored number (MontreNombre) gives that number while its text is the one shown.
double NombreCourant(QLineEdit* Boite, const FormeSaisie& forme = {});
// Shows a stored number in the box as `Texte` (an amount "33.33" for 33.333) and keeps the
// number beside it: as long as the clerk leaves the text as shown, the box's number is the
// stored one, so that a save in which nothing was changed writes back what was stored.
void MontreNombre(QLineEdit* Boite, double Valeur, const QString& Texte);

// The stored number the box was shown with (MontreNombre; nothing when none was), and
// whether the clerk changed its text since (true for a box shown no stored number).
std::optional<double> NombreMontre(const QLineEdit* Boite);
bool NombreChange(const QLineEdit* Boite);
// After a save: what the box holds now is what it shows as stored.
void NombreEnregistre(QLineEdit* Boite);

// ---- Declared number boxes and grid columns
// A box or grid column whose text becomes a number carries its declaration: the caption that
// names it (asked when needed, so that it is in the language of the moment) and the number it
// takes. Its window declares it once, when it builds its controls; the readings below then
// need no more than the box, and a box read without a declaration is noted (see
// NombresNonDeclares), so that every number box of every window can be found and tried.
struct DeclarationNombre {
    std::function<QString()> nom;
    FormeSaisie forme;
};
// A declared box with an input mask or a validator tells what they refuse, typed or set in
// the box, naming the box, and keeps the number it held (see MessageRefusMasque).
void DeclareNombre(QLineEdit* Boite, std::function<QString()> NomBoite, const FormeSaisie& forme = {});
// The box's declaration; nothing for a box that takes no number.
std::optional<DeclarationNombre> NombreDeclare(const QLineEdit* Boite);
// Declares the box and checks it with ControleNombre each time the clerk ends typing in it
// (Enter, or leaving it while its window is shown); a text whose refusal was told already
// is not told again there (see ControleNombre).
void SurveilleNombre(QLineEdit* Boite, std::function<QString()> NomBoite, const FormeSaisie& forme = {});
// Whether the box is checked as the clerk ends typing in it (SurveilleNombre).
bool NombreSurveille(const QLineEdit* Boite);
// The declared box's number, or nothing after the message (see ControleNombre above).
std::optional<double> ControleNombre(QLineEdit* Boite, std::optional<double> SiVide = 0.0);
// Writes into the declared box a number that comes from elsewhere than the clerk's keys (a
// category's discount): a text its declaration refuses is told, naming the box, and the box
// takes `SiRefuse` instead. False when refused.
bool EcritNombreDeclare(QLineEdit* Boite, const QString& Texte, const QString& SiRefuse);
// Checks the declared boxes in order: false at the first that holds no number.
bool ControleNombres(std::initializer_list<QLineEdit*> Boites);
// The declared box's number as its text reads now, without a message: nothing for an empty
// box or a text that is no number (its check tells the clerk).
std::optional<double> NombreSaisi(QLineEdit* Boite);

// A grid column whose cells the clerk types numbers into.
void DeclareColonneNombre(FlexGrid* Grille, int Colonne, std::function<QString()> NomColonne,
                          const FormeSaisie& forme = {});
std::optional<DeclarationNombre> ColonneNombre(const FlexGrid* Grille, int Colonne);
// The columns of the grid declared so, in order.
QList<int> ColonnesNombre(const FlexGrid* Grille);
// The number the clerk typed for a cell of a declared column, or nothing after the message
// naming the column: the cell keeps what it held. An empty text reads `SiVide`, or is refused.
std::optional<double> ControleCellule(const FlexGrid* Grille, int Colonne, const QString& Texte,
                                      std::optional<double> SiVide = std::nullopt);

// Boxes and grid columns read as numbers without a declaration since the last call, as
// "window / box" (the tests fail on any); the list is emptied by the call.
QStringList NombresNonDeclares();
