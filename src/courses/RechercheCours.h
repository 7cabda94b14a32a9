#pragma once
// The course search: up to five criteria (start of the name, a day the course covers, the
// instructor, the course type, an amount still due) become the course list's query.
#include "platform/Modal.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class RechercheCours : public Form {
    Q_OBJECT
public:
    explicit RechercheCours(QWidget* parent = nullptr);

    QLineEdit* TextNom = nullptr;
    QLineEdit* TextDate = nullptr;
    QPushButton* Command3 = nullptr;  // "Now"
    QComboBox* ComboMoniteur = nullptr;
    QComboBox* ComboTypeCours = nullptr;
    QCheckBox* CheckPaye = nullptr;
    QPushButton* Command1 = nullptr;  // "&Ok"
    QPushButton* Command2 = nullptr;  // "&Quitter"

    void Form_Load() override;
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
};
