#pragma once
// Skier code and binding release value (ISO 11088 method and release table). Pure
// functions: the printed contract and the binding-setting window call them.
#include <cstdint>

// The skier code 0 to 12 (shown as the letters A to M) from weight (kg), height (cm) and
// age (years): the smaller of the weight code and the height code, lowered by one above
// 50 years for codes above 1. A weight above 294 kg or a height above 300 cm gives 0.
int16_t CalculCodeSkieur(int16_t Poids, int16_t Taille, int16_t Age);

// The release value the binding scale is set to: the table cell at row skier code +
// skier type (0 beginner, 1 intermediate, 2 advanced) and the column of the boot sole
// length (mm); 0.0 for a combination outside the table.
double CalculValeurFixation(int16_t Poids, int16_t Taille, int16_t Semelle, int16_t TypeSkieur, int16_t Age);
