#pragma once
// The password entry of the manager lock: the typed text goes back to the main window's
// hidden answer box when Ok is pressed. While a level is open the window also offers to
// lock everything again.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Modal.h"

class FormPassword : public Form {
    Q_OBJECT
public:
    explicit FormPassword(QWidget* parent = nullptr);

    void Command1_Click();
    void Command2_Click();
    // Shows the lock button (a level is open already).
    void setVerrouillable(bool oui);

    QLabel* Label1 = nullptr;        // the prompt
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // Ok
    QPushButton* Command2 = nullptr;  // lock everything

    // True once Ok handed the text over; a window closed any other way made no attempt.
    bool Valide = false;
    // True once the lock button was pressed.
    bool Verrouiller = false;
};
