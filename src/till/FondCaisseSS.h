#pragma once
// The cash float of one till: the list of its floats by day (FondCaisseSS), with search and
// text export, and the entry of today's float or the correction of a listed day (FondCaisse).
#include "data/StoredState.h"
#include "platform/Modal.h"
#include "core/DataControl.h"

class QLabel;
class QLineEdit;
class QPushButton;
class FlexGrid;

class FondCaisseSS : public Form {
    Q_OBJECT
public:
    explicit FondCaisseSS(QWidget* parent = nullptr);

    FlexGrid* Grid1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&Ajouter"
    QPushButton* Command2 = nullptr;  // "&Editer"
    QPushButton* Command3 = nullptr;  // "&Rechercher"
    QPushButton* Command4 = nullptr;  // "&Fichier image"
    QPushButton* Quitter = nullptr;
    DataControl Data1;

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Quitter_Click();

    // The till of the list, as answered when the list opened (0 while it is "Fond caisse").
    int32_t NumCaisse() const;
    // Lists the till's floats from day Debut to day Fin (serial day numbers).
    // The till's floats from one day to another, either end first; none at all when Vide.
    void ListeFonds(int32_t Debut, int32_t Fin, bool Vide = false);

private:
    void OuvreSaisie();
    int32_t m_numCaisse = 0;
};

class FondCaisse : public Form {
    Q_OBJECT
public:
    explicit FondCaisse(int32_t NumCaisse, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* TextRetire = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* TextRestant = nullptr;
    QPushButton* Command2 = nullptr;  // "&Enregistrer"
    QPushButton* Command1 = nullptr;  // "&Quitter"
    DataControl Data1;

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

private:
    bool OuvreFond(int32_t Jour);
    StoredState::Loaded m_charge;  // the day's float as loaded: its change compares with it
    int32_t m_numCaisse = 0;
};
