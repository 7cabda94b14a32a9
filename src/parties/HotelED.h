#pragma once
// The hotel edit window: one hotel of table Hotel shown in its boxes, and the change, the
// add or the delete of that row (mode GlbModeHotel: 0 edit, 1 add, 2 delete; key
// GlbCleHotel). After a save the hotel list query selects the saved hotel alone.
#include "core/TableEditWindow.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

class HotelED : public TableEditWindow {
    Q_OBJECT
public:
    explicit HotelED(QWidget* parent = nullptr);

    // ---- Controls
    QFrame* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;   // Residence
    QLineEdit* Text2 = nullptr;   // Telephone
    QLineEdit* Text3 = nullptr;   // Fax
    QLineEdit* Text4 = nullptr;   // Adresse
    QLineEdit* Text5 = nullptr;   // Npa
    QLineEdit* Text6 = nullptr;   // Localite
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* CheckMontantNull = nullptr;

    // ---- Events
    void Form_Load() override;
    void OK_Click() override;
    void rechargeLigne() override { ChargeHotel(); }
    void Text1_LostFocus();
    void Text6_LostFocus();

    // Loads hotel GlbCleHotel into the boxes; false (boxes left empty) when no hotel has
    // that key.
    bool ChargeHotel();

private:
    void construitFenetre();
};
