#pragma once
// The hotel list: the hotels of the shared hotel list query GlbSqlHotel (also the hotel
// pick list's), and the way to the hotel edit window (edit, add, delete) and to the hotel
// search window, by button or key. The list opens on whichever query was written last;
// an empty query lists no hotel.
#include "articles/ListeFiches.h"

class QPushButton;

class HotelSS : public ListeFiches {
    Q_OBJECT
public:
    explicit HotelSS(QWidget* parent = nullptr);

    // ---- Controls (and Grid1)
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* Find = nullptr;
    QPushButton* Printing = nullptr;   // the list is not printed: its click does nothing
    QPushButton* Annuler = nullptr;

    // ---- Events
    void Form_Load() override;
    void Form_Activate() override;

    // ---- Procedures
    void InitialisationListeHotel();
    // Fills the grid from the list query: the first five fields of each row (Cle,
    // Residence, Telephone, Npa, Localite), the key in the hidden column 0.
    void RafraichitListeHotel();
    // The function keys of the grid and the buttons.
    void ToucheListeHotel(int KeyCode, int Shift);

protected:
    void montreFiche() override;
    void montreRecherche() override;
    void rafraichit() override { RafraichitListeHotel(); }
};
