#pragma once
// Unifies the brand and model names of the rental articles: the ticked brands become one
// brand, and the ticked models of a brand become one model, in every article bearing them.
#include "platform/Modal.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class ModeleChange : public Form {
    Q_OBJECT
public:
    explicit ModeleChange(QWidget* parent = nullptr);

    QLabel* LabelExplicaton = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ComboMarqueRecherche = nullptr;  // brands to replace, ticked
    QLabel* LabelMarque = nullptr;
    QComboBox* ComboMarque = nullptr;             // new brand; brand of the model lists
    QPushButton* Command2 = nullptr;              // "Remplace Marque"
    QLabel* LabelRecherche = nullptr;
    QListWidget* ComboRecherche = nullptr;        // models to replace, ticked
    QLabel* LabelRemplacePar = nullptr;
    QComboBox* ComboREmplace = nullptr;           // new model
    QPushButton* Command1 = nullptr;              // "Remplace modele"

    void Form_Load() override;
    void ComboMarque_Click() { REmpliModele(); }
    void Command1_Click() { Remplace(); }
    void Command2_Click() { RemplaceMarques(); }

    void RempliMarques();
    void REmpliModele();
    void RemplaceMarques();
    void Remplace();
};
