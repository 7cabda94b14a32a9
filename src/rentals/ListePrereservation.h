#pragma once
// The reservation list: the reservations of the list query GlbSqlPrereservation (every
// reservation, today's, or a search), read again each time the list shows anew; from it
// reservations are added, edited and deleted through the reservation window, searched,
// copied to the clipboard and printed.
#include <cstdint>

#include "platform/Modal.h"

class FlexGrid;
class ComboImprimantes;
class QLabel;
class QPushButton;

class ListePrereservation : public Form {
    Q_OBJECT
public:
    explicit ListePrereservation(QWidget* parent = nullptr);

    FlexGrid* Grid1 = nullptr;
    QLabel* LabelImprimante = nullptr;
    ComboImprimantes* ListImprimante = nullptr;  // printers as "device,driver,port"
    QPushButton* Command1 = nullptr;      // "&Ajouter"
    QPushButton* Command2 = nullptr;      // "&Supprimer"
    QPushButton* Command3 = nullptr;      // "&Editer"
    QPushButton* Command4 = nullptr;      // "&Quitter"
    QPushButton* Command5 = nullptr;      // "&Rechercher"
    QPushButton* Command6 = nullptr;      // "&Liste  (Clipboard)"
    QPushButton* Command7 = nullptr;      // today's reservations
    QPushButton* Command8 = nullptr;      // "&Imprime la liste"

    // The list is read again each time the window shows anew: when it opens and when the
    // reservation or the search window opened from it has closed.
    void Form_Activate() override;
    void Form_Paint();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Grid1_DblClick();

private:
    void construitFenetre();
    void chargeListe();
    void largeurs();
    // The key of the current row's first column; 0 when it holds none.
    int32_t cleCourante();
    void ouvreReservation(int16_t mode);
};
