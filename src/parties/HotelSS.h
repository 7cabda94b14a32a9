#pragma once
// The hotel list: the hotels of the shared hotel list query GlbSqlHotel (also the hotel
// pick list's), and the way to the hotel edit window (edit, add, delete) and to the hotel
// search window, by button or key. The list opens on whichever query was written last;
// an empty query lists no hotel.
#include <cstdint>

#include "platform/Modal.h"

class FlexGrid;
class QPushButton;

class HotelSS : public Form {
    Q_OBJECT
public:
    explicit HotelSS(QWidget* parent = nullptr);

    // ---- Controls
    FlexGrid* Grid1 = nullptr;
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* Find = nullptr;
    QPushButton* Printing = nullptr;   // the list is not printed: its click does nothing
    QPushButton* Annuler = nullptr;

    // ---- Events
    void Form_Load() override;
    void Form_Activate() override;
    void Editer_Click();
    void Add_Click();
    void Del_Click();
    void Find_Click();
    void Grid1_DblClick();
    void Annuler_Click();

    // ---- Procedures
    void InitialisationListeHotel();
    // Fills the grid from the list query: the first five fields of each row (Cle,
    // Residence, Telephone, Npa, Localite), the key in the hidden column 0.
    void RafraichitListeHotel();
    // The function keys of the grid and the buttons.
    void ToucheListeHotel(int KeyCode, int Shift);

private:
    bool aDesHotels() const;
    // GlbCleHotel from the key column of the current row.
    void litCle();
    void ouvreFiche(int16_t mode);
    void ouvreRecherche();
};
