#pragma once
// The hotel pick list: the hotels of the query the contract left in GlbSqlHotel. Enter
// copies the chosen hotel's residence into the contract's hotel box, and for a hotel whose
// stays are not paid ticks the contract's test box and sets its payment type to
// "Sans paiement"; Esc closes without copying.
#include <array>

#include <QString>

#include "platform/Modal.h"

class FlexGrid;

class LocHotel : public Form {
    Q_OBJECT
public:
    explicit LocHotel(QWidget* parent = nullptr);

    FlexGrid* Grid1 = nullptr;

    void Form_Load() override;
    void EnteteGrilleHotel();
    void RempliGrilleHotel();
    void Grid1_KeyDown(int& KeyCode, int Shift);

    // Headings of columns 1 to 4, entries 0 to 3.
    std::array<QString, 8> Entete{};
};
