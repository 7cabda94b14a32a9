#pragma once
// Confirmation of the contract line just entered: three keys set its insurance, poles and
// paid marks, and the amount cashed follows the paid mark.
#include <QCheckBox>
#include <QPushButton>

#include "platform/Modal.h"

class Zaririon;

class Confirmation : public Form {
    Q_OBJECT
public:
    explicit Confirmation(Zaririon& fiche, QWidget* parent = nullptr);

    void Form_Load() override;
    void Command1_Click();
    void Command1_KeyDown(int& KeyCode, int Shift);
    // A flips the insurance box, B the poles box, P the paid box; Return is Ok.
    void ToucheConfirmation(int KeyCode);

    QCheckBox* Check1 = nullptr;       // insurance
    QCheckBox* CheckBatons = nullptr;  // poles
    QCheckBox* CheckPaye = nullptr;    // paid
    QPushButton* Command1 = nullptr;   // "Ok (Return)"

private:
    Zaririon& m_fiche;
};
