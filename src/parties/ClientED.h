#pragma once
// The client edit window: one client record with every field, added (GlbModeClient 1),
// changed (0) or deleted (2) by Ok. After an add or a change it leaves the query of the
// clients of the saved name in GlbSqlClient, so that the list then shows them.
#include <array>
#include <memory>

#include <QString>

#include "core/TableEditWindow.h"

class Database;
class MaskedEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

class ClientED : public TableEditWindow {
    Q_OBJECT
public:
    explicit ClientED(QWidget* parent = nullptr);
    ~ClientED() override;

    // ---- Controls
    QFrame* PanelGeneral = nullptr;
    QComboBox* ComboTitre = nullptr;
    QLineEdit* Text1 = nullptr;          // surname
    QLineEdit* Text2 = nullptr;          // first name
    QLineEdit* Text3 = nullptr;          // address lines
    QLineEdit* TextAdresse2 = nullptr;
    QLineEdit* TextAdresse3 = nullptr;
    QLineEdit* Text4 = nullptr;          // postcode
    QComboBox* Text5 = nullptr;          // locality
    QLineEdit* Text6 = nullptr;          // telephone
    QLineEdit* TextRabais = nullptr;
    QLineEdit* Text7 = nullptr;          // identity
    QComboBox* Combo1 = nullptr;         // country
    std::array<QLineEdit*, 4> Prenom{};  // Prenom1 .. Prenom4
    std::array<MaskedEdit*, 4> Poids{};
    std::array<MaskedEdit*, 4> Sem{};
    QLineEdit* NumCarteCredit = nullptr;
    QLineEdit* DateEcheance = nullptr;
    QLineEdit* Email = nullptr;
    QGroupBox* FrameAdresseFac = nullptr;
    QComboBox* FacTitre = nullptr;
    QLineEdit* FacNom = nullptr;
    QLineEdit* FacPrenom = nullptr;
    QLineEdit* FacAdresse = nullptr;
    QLineEdit* FacAdresse2 = nullptr;
    QLineEdit* FacAdresse3 = nullptr;
    QLineEdit* FacNpa = nullptr;
    QComboBox* FacLocalite = nullptr;
    QComboBox* FacPays = nullptr;
    QCheckBox* CheckClientVIP = nullptr;
    QCheckBox* CheckMoniteur = nullptr;
    QComboBox* ProvenanceClient = nullptr;
    QCheckBox* CheckMembre = nullptr;
    QLineEdit* DateMembre = nullptr;
    QCheckBox* CheckBenevole = nullptr;
    QLineEdit* DateNaissance = nullptr;
    QComboBox* Activite = nullptr;
    QComboBox* ComboMoniteur = nullptr;
    // Labels set at load, by their names.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    std::array<QLabel*, 4> LabelPrenom{};  // Label9 .. Label12
    std::array<QLabel*, 4> LabelPoids{};   // Label13 .. Label16
    std::array<QLabel*, 4> LabelSem{};     // Label17 .. Label20
    QLabel* LabelNumCarte = nullptr;
    QLabel* LabelEcheance = nullptr;
    QLabel* LabelEmail = nullptr;
    QLabel* LabelTitre = nullptr;
    QLabel* LabelNom = nullptr;
    QLabel* LabelPrenom_ = nullptr;        // "LabelPrenom"
    QLabel* LabelAdresse = nullptr;
    QLabel* LabelNpa = nullptr;
    QLabel* LabelLocalite = nullptr;

    // ---- Events
    void Form_Load() override;
    void OK_Click() override;
    void rechargeLigne() override { ChargeClient(); }
    void Text1_LostFocus();
    void Text2_LostFocus();
    void Text5_LostFocus();
    void Text4_LostFocus();
    void Text4_KeyDown(int& KeyCode, int Shift);
    void FacNpa_LostFocus();

    // ---- Procedures
    void RempliMoniteur();

private:
    void construitFenetre();
    void ChargeClient();
    // Writes the boxes into the record being added or edited; false (after a message)
    // when a text does not fit its field, so that nothing is cut.
    bool ecritChamps(class Recordset& rs);
    // The discount, weights and sole lengths each hold a number, else the clerk is told which.
    bool ControleNombresClient();
    bool m_charge = false;  // the record of GlbCleClient was found at load
};
