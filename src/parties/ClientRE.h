#pragma once
// The client search: eight criterion rows (name, first name, address, postcode, locality,
// telephone, identity, country), each with its operator cycle, and three lists without
// operator (instructor, activity, origin). Ok leaves in GlbSqlClient the query of the
// clients that match every filled row, ordered by name and first name, every value bound,
// and closes; a search without criterion lists every client.
#include <array>

#include <QString>

#include "articles/FichierMaitre.h"
#include "platform/Modal.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ClientRE : public Form {
    Q_OBJECT
public:
    explicit ClientRE(QWidget* parent = nullptr);

    // ---- Controls; rows 1 to 7 are text rows, row 8 the country.
    std::array<QLabel*, 9> Label{};        // Label1 .. Label8 (index 1..8)
    std::array<QLabel*, 10> Picture{};     // Picture2 .. Picture9 (index 2..9)
    std::array<QLabel*, 10> Picture1xx{};  // Picture102 .. Picture109 (index 2..9)
    std::array<QLineEdit*, 8> Text{};      // Text1 .. Text7 (index 1..7)
    std::array<QLineEdit*, 8> Text1xx{};   // Text101 .. Text107 (index 1..7)
    QComboBox* Combo1 = nullptr;           // country, first value
    QComboBox* Combo2 = nullptr;           // country, second value
    QComboBox* ComboMoniteur = nullptr;
    QComboBox* Activite = nullptr;
    QComboBox* ProvenanceClient = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;

    // ---- Events
    void Form_Load() override;
    void OK_Click();
    void CANCEL_Click();
    // The operator picture of row n (1 to 8) clicked: Picture2_Click is row 1, and so on.
    void Picture_Click(int Ligne);
    void Picture2_Click() { Picture_Click(1); }
    void Picture3_Click() { Picture_Click(2); }
    void Picture4_Click() { Picture_Click(3); }
    void Picture5_Click() { Picture_Click(4); }
    void Picture6_Click() { Picture_Click(5); }
    void Picture7_Click() { Picture_Click(6); }
    void Picture8_Click() { Picture_Click(7); }
    void Picture9_Click() { Picture_Click(8); }
    void ToucheRecherche(int& KeyCode, int Shift);

    // ---- Procedures
    void ChargePays();
    void RempliMoniteur();
    void RechercherClient();
    // The query text of the rows as they stand (values between double quotes).
    QString TexteRecherche() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construitFenetre();
    std::array<FichierMaitre::LigneRecherche, 9> m_lignes{};  // rows 1..8
};
