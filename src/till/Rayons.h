#pragma once
// The department list and the payment-type list of the till (GlbTypeAppel 1 departments,
// any other value payment types), and the window that adds, edits or deletes one row.
#include "data/StoredState.h"
#include "platform/Modal.h"
#include "core/DataControl.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class FlexGrid;
class MaskedEdit;

class Rayons : public Form {
    Q_OBJECT
public:
    explicit Rayons(QWidget* parent = nullptr);

    FlexGrid* Grid1 = nullptr;
    QPushButton* Command1 = nullptr;  // add
    QPushButton* Command2 = nullptr;  // edit
    QPushButton* Command3 = nullptr;  // delete
    QPushButton* Command4 = nullptr;  // close
    DataControl Data1;

    void Form_Load() override;
    void InitialiseListeRayon();
    void RafraichitListeRayon();
    void ToucheListeRayon(int KeyCode);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Grid1_DblClick() { Command2_Click(); }

private:
    // Key of the current row (column 0); 0 or less on the header row and an empty list.
    int32_t CleCourante();
    void OuvreEdition(int16_t Mode, int32_t Cle);
};

class RayonEd : public Form {
    Q_OBJECT
public:
    explicit RayonEd(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLabel* LabelNom = nullptr;
    QLineEdit* Nom = nullptr;
    QLabel* LabelMontant = nullptr;
    MaskedEdit* Montant = nullptr;
    QLabel* LabelType = nullptr;
    QComboBox* ListeTypeRay = nullptr;
    QLabel* LabelCompte = nullptr;
    QLineEdit* TextCompte = nullptr;
    QCheckBox* XCompta = nullptr;
    QPushButton* Command1 = nullptr;  // Ok
    QPushButton* Command2 = nullptr;  // Cancel
    DataControl Data1;

    void Form_Load() override;
    void ChargeRayon();
    void Command1_Click();
    void Command2_Click();

private:
    bool OuvreLigne();
    StoredState::Loaded m_charge;  // the row as loaded: its change and delete compare with it
};
