#pragma once
// Numbers typed into texts and settings are read by their leading number, "." as the
// decimal point whatever the locale, 0 when the text holds none.
#include <cstdint>
#include <optional>

#include <QString>
#include <QVariant>

// The leading number of a text: blanks and tabs anywhere are skipped, "&H" reads
// hexadecimal and "&O" octal, reading stops at the first character that cannot continue it.
double Val(const QString& text);
// Rounds to the nearest 16-bit integer, halves to the even neighbour (1.5 -> 2, 2.5 -> 2).
// A number beyond the 16-bit range is held at the nearest bound.
int16_t CInt16(double value);
// Same rounding into 32 bits.
int32_t CLng32(double value);
// How a window writes a number out. The windows never agreed on one form, and what they
// show, print and export keeps its form: the differences are the fields below.
struct FormeNombre {
    enum class Chiffres {
        QuinzeEnClair,  // 15 significant digits, written out in full; "0" for a value that is no number
        Quinze,         // 15 significant digits, an exponent beyond the plain range ("1e+20", "nan")
        Decimales,      // a fixed count of decimals ("12.50", "-0.00")
        Exacts,         // every decimal needed to read the same number back, never an exponent
        QuinzeEnClairTelQuel,  // as QuinzeEnClair, but a value that is no number keeps its name ("nan", "-inf")
    };
    enum class Ecriture {
        Point,   // "." as the decimal point whatever the workstation
        Poste,   // the workstation's writing of numbers (its decimal mark), no thousands separator
        PointDuPoste,  // written as with Point, then the workstation's decimal mark put in place of the "."
    };
    Chiffres chiffres = Chiffres::QuinzeEnClair;
    int decimales = 2;                       // with Decimales
    bool placeDuSigne = false;               // " 12", "-3", " .5": a blank for no minus, no 0 before the point
    Ecriture ecriture = Ecriture::Point;
    bool sansZeroAvantPoint = false;         // ".5", "-.5": no 0 before the point, no blank either
    bool blancSiPositif = false;             // " 3", " 0.5", "-1.5": a blank before a number not below 0
    int decimalesMin = 0;                    // with Exacts: zeros added up to so many decimals ("12.50")
};
// The common forms.
namespace FormesNombre {
inline constexpr FormeNombre Montant{.chiffres = FormeNombre::Chiffres::Decimales, .decimales = 2};  // "12.50"
inline constexpr FormeNombre Quinze{.chiffres = FormeNombre::Chiffres::Quinze};   // "12.5", "1e+20"
inline constexpr FormeNombre Exact{.chiffres = FormeNombre::Chiffres::Exacts};    // "0.30000000000000004"
// "12.5", "1e+20" with the workstation's decimal mark in place of the point: the master files' lists
inline constexpr FormeNombre QuinzeAuPoste{.chiffres = FormeNombre::Chiffres::Quinze,
                                           .ecriture = FormeNombre::Ecriture::PointDuPoste};
// ".5", "-.5", "1.25": the settings' factors and rates, no 0 before the point
inline constexpr FormeNombre QuinzeSansZero{.chiffres = FormeNombre::Chiffres::Quinze, .sansZeroAvantPoint = true};
// " 3", " 0.5", "-1.5": the cash results' counts, a blank where a minus would stand
inline constexpr FormeNombre QuinzeBlancDevant{.chiffres = FormeNombre::Chiffres::Quinze, .blancSiPositif = true};
}  // namespace FormesNombre
QString TexteNombre(double value, const FormeNombre& forme);

// The decimal text of a number: 15 significant digits, "." as the point, never an exponent.
QString TexteNombre(double value);
// The same with its sign place, as the lists and exports write numbers: " 1234", " .5", "-3".
QString TexteNombreSigne(double value);
// The same text appended to `texte`, without a text of its own: a long list writes millions.
void AjouteNombreSigne(QString& texte, double value);
// A field's number, 0 for a null field.
double NombreOuZero(const QVariant& value);
// A whole number as the prints show a weight, a height or an age ("#0"): halves go up
// (72.5 -> "73", 72.4 -> "72"), the same on the contract, the binding card and the sheet.
QString EntierArrondi(double value);

// ---- Numbers the clerk types
// What a box takes: a sign before the number or not, decimals or only a whole number, and
// the numbers it holds (a box with no sign holds nothing below 0 whatever its minimum).
struct FormeSaisie {
    bool signe = true;      // "-3" and "+3" taken
    bool decimales = true;  // "12.50" taken; without, only "12"
    double minimum = -1e15;  // the smallest number the box holds
    double maximum = 1e15;   // the largest
    // A box the clerk empties holds no number: it is refused, unless its window's rules say
    // an empty box means 0 (VideVautZero), the box's declaration naming it so.
    bool videVautZero = false;
};
// The most significant digits a typed number may have: a double holds 15 exactly, so a
// longer number (a bar code, "9007199254740993") would be changed silently.
inline constexpr int kChiffresSignificatifsMax = 15;
// Why a typed text gives no number.
enum class RefusNombre {
    Aucun,           // it is a number of the box
    PasUnNombre,     // not written as a number of the box's kind
    TropDeChiffres,  // more significant digits than a number holds exactly
    HorsLimites,     // a number beyond the box's range
};
struct LectureNombre {
    std::optional<double> nombre;
    RefusNombre refus = RefusNombre::Aucun;
};
namespace FormesSaisie {
inline constexpr FormeSaisie Nombre{};                                      // "12.50", "-3"
inline constexpr FormeSaisie Positif{.signe = false};                        // "12.50", no sign
inline constexpr FormeSaisie Entier{.signe = false, .decimales = false};    // "3"
inline constexpr FormeSaisie EntierSigne{.decimales = false};                // "3", "-3"
// The same kinds held between two bounds: Entre(Entier, 1, 7).
constexpr FormeSaisie Entre(FormeSaisie forme, double minimum, double maximum)
{
    forme.minimum = minimum;
    forme.maximum = maximum;
    return forme;
}
// A discount in percent, on a contract and on its client category: a category's may be a
// surcharge (below 0), none goes beyond 100.
inline constexpr FormeSaisie Rabais = Entre(Nombre, -100, 100);
// The same kind in a box where an empty box means 0, by the rules of its window.
constexpr FormeSaisie VideVautZero(FormeSaisie forme)
{
    forme.videVautZero = true;
    return forme;
}
}  // namespace FormesSaisie
// A number typed into a box, or nothing when the text is not one. Blanks around are
// ignored; digits with at most one decimal mark: the point, or the comma (so "12,50" and
// "12.50" are both 12.50), except on a workstation whose language writes its thousands with
// the comma, where "1,250" would mean 1250 and is refused rather than guessed; the workstation's own mark
// is taken too. The Swiss thousands mark (' or ’) may separate the whole part in groups of
// three: "1'250.00" is 1250. Nothing else: no inner blank, no exponent, no second mark,
// and an empty text is no number ("1.2.3", "1.250,00", "12a" and "" are refused). A number
// of more than 15 significant digits, or beyond the box's bounds, is refused too, never rounded.
std::optional<double> LitNombreSaisi(const QString& texte, const FormeSaisie& forme = {});
// The same, with the reason of a refusal.
LectureNombre LitNombreSaisiDetail(const QString& texte, const FormeSaisie& forme = {});
// The same number as the program writes it, with the digits typed: "." as the point, no
// thousands mark, no blank, no "+" ("1'250,50" gives "1250.50", "+.5" gives ".5").
std::optional<QString> TexteNombreSaisi(const QString& texte, const FormeSaisie& forme = {});
