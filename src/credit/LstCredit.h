#pragma once
// The credit and rental lists: open credit sheets (GlbModeListeCredit 1), season rentals (2)
// or day rentals (3) in one grid, printed as a list. In the credit list a sheet opens in the
// till, and F8 / F7 mark it as a loss on the debtor and back.
#include <array>

#include "platform/Modal.h"

class FlexGrid;
class QCheckBox;
class ComboImprimantes;
class QLabel;
class QPushButton;
class QRadioButton;

class LstCredit : public Form {
    Q_OBJECT
public:
    explicit LstCredit(QWidget* parent = nullptr);

    FlexGrid* ListCredit = nullptr;
    QLabel* Imprimante = nullptr;
    ComboImprimantes* ListImprimante = nullptr;
    QPushButton* Command1 = nullptr;  // "&Impression de la liste"
    QPushButton* Command2 = nullptr;  // "&Quitter"
    QCheckBox* CheckOrdre = nullptr;
    std::array<QRadioButton*, 3> CheckToday{};

    void Form_Load() override;
    void CheckToday_Click(int Index);
    void Command1_Click();
    void Command2_Click();
    void ListCredit_DblClick();
    void ListCredit_KeyDown(int& KeyCode, int Shift);

private:
    void RempliListeCredit();
    int m_option = -1;  // the rental lists' option clicked last; -1 none
};
