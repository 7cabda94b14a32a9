#pragma once
// The hotel search: three criterion rows (residence, postcode, locality), each with its
// operator picture cycling equality (a prefix range for the residence), greater, less,
// between and not between. A search hands the hotel list its new query, every value a
// bound parameter, and closes; a search without any criterion is refused.
#include "articles/RechercheFiches.h"

class QFrame;
class QLabel;
class QLineEdit;

class HotelRE : public RechercheFiches {
    Q_OBJECT
public:
    explicit HotelRE(QWidget* parent = nullptr);

    // ---- Controls (OK and Cancel are the search window's)
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Picture2 = nullptr;     // residence operator
    QLabel* Picture3 = nullptr;     // postcode operator
    QLabel* Picture4 = nullptr;     // locality operator
    QLabel* Picture102 = nullptr;
    QLabel* Picture103 = nullptr;
    QLabel* Picture104 = nullptr;
    QLineEdit* Text1 = nullptr;     // Residence
    QLineEdit* Text5 = nullptr;     // Npa
    QLineEdit* Text6 = nullptr;     // Localite
    QLineEdit* Text101 = nullptr;   // second values of the ranges
    QLineEdit* Text105 = nullptr;
    QLineEdit* Text106 = nullptr;

    // ---- Events
    void Form_Load() override;
    void OK_Click() override;
    void Picture2_Click();
    void Picture3_Click();
    void Picture4_Click();
    // F5 searches, Esc closes.
    void ToucheRecherche(int KeyCode, int Shift);

    // Builds the query from the filled rows: stores it in GlbSqlHotel and closes, or
    // refuses a search without criterion (the list query then stays as it was).
    void RechercherHotel();
};
