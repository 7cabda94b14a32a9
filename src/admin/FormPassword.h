#pragma once
// The password entry of the manager lock: the typed text goes back to the main window's
// hidden answer box when Ok is pressed.
#include <QLineEdit>
#include <QPushButton>

#include "platform/Modal.h"

class FormPassword : public Form {
    Q_OBJECT
public:
    explicit FormPassword(QWidget* parent = nullptr);

    void Command1_Click();

    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;

    // True once Ok handed the text over; a window closed any other way made no attempt.
    bool Valide = false;
};
