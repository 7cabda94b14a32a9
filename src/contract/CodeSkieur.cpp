#include "contract/CodeSkieur.h"

#include <algorithm>
#include <array>

namespace {

// Upper bound of each weight band (kg), code = position; above the last one no code.
constexpr std::array<int, 13> kPoidsMax{13, 17, 21, 25, 30, 35, 41, 48, 57, 66, 78, 94, 294};
// Upper bound of each height band (cm), codes 7 to 12; above the last one no code.
constexpr std::array<int, 6> kTailleMax{148, 157, 166, 178, 194, 300};

// Release values by row (skier code + skier type) and sole-length class; 0 is no value.
// Row for row the binding-setting standard's table (ISO 11088); row 9 lies between rows 8
// and 10, never a copy of row 8, which would set the binding to release too early.
constexpr double kValeurs[15][6] = {
    {0.75, 0.75, 0, 0, 0, 0},
    {1.00, 1.00, 0.75, 0, 0, 0},
    {1.50, 1.25, 1.00, 0, 0, 0},
    {1.75, 1.50, 1.50, 1.25, 0, 0},
    {2.25, 2.00, 1.75, 1.50, 1.50, 0},
    {2.75, 2.50, 2.25, 2.00, 1.75, 1.75},
    {3.50, 3.00, 2.75, 2.50, 2.25, 2.00},
    {0, 3.50, 3.00, 3.00, 2.75, 2.50},
    {0, 4.50, 4.00, 3.50, 3.50, 3.00},
    {0, 5.50, 5.00, 4.50, 4.00, 3.50},
    {0, 6.50, 6.00, 5.50, 5.00, 4.50},
    {0, 7.50, 7.00, 6.50, 6.00, 5.50},
    {0, 0, 8.50, 8.00, 7.00, 6.50},
    {0, 0, 10.00, 9.50, 8.50, 8.00},
    {0, 0, 11.50, 11.00, 10.00, 9.50},
};

int codePoids(int poids)
{
    for (int i = 0; i < int(kPoidsMax.size()); ++i)
        if (poids <= kPoidsMax[i])
            return i;
    return 0;  // off the scale: no code
}

int codeTaille(int taille)
{
    for (int i = 0; i < int(kTailleMax.size()); ++i)
        if (taille <= kTailleMax[i])
            return 7 + i;
    return 0;
}

int colonneSemelle(int semelle)
{
    if (semelle <= 250)
        return 0;
    if (semelle <= 270)
        return 1;
    if (semelle <= 290)
        return 2;
    if (semelle <= 310)
        return 3;
    if (semelle <= 330)
        return 4;
    return 5;
}

}  // namespace

int16_t CalculCodeSkieur(int16_t Poids, int16_t Taille, int16_t Age)
{
    int code = std::min(codePoids(Poids), codeTaille(Taille));
    if (code > 1 && Age > 50)
        --code;
    return int16_t(code);
}

double CalculValeurFixation(int16_t Poids, int16_t Taille, int16_t Semelle, int16_t TypeSkieur, int16_t Age)
{
    const int ligne = CalculCodeSkieur(Poids, Taille, Age) + TypeSkieur;
    // A skier type outside 0..2 can push the row off the table: no value, as for an empty cell.
    if (ligne < 0 || ligne > 14)
        return 0.0;
    return kValeurs[ligne][colonneSemelle(Semelle)];
}
