#pragma once
// The article search: one row per field of the article, each with its comparison
// (equality, greater, less, between, not between), the state, and for the sold and
// archived articles the buyer. OK writes the article list query and closes.
#include <array>

#include "articles/FichierMaitre.h"
#include "platform/Modal.h"

class MaskedEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ArticleRE : public Form {
    Q_OBJECT
public:
    explicit ArticleRE(QWidget* parent = nullptr);

    // ---- Controls: first and second value of each row
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text101 = nullptr;
    QComboBox* text2 = nullptr;
    QComboBox* text102 = nullptr;
    QComboBox* text3 = nullptr;
    QComboBox* text103 = nullptr;
    QComboBox* Text4 = nullptr;
    QComboBox* Text104 = nullptr;
    MaskedEdit* MaskedGrandeur = nullptr;
    MaskedEdit* Masked1Grandeur = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text107 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text108 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text109 = nullptr;
    QComboBox* ListeEtat = nullptr;
    MaskedEdit* MaskedMontantrap = nullptr;
    MaskedEdit* Masked1Montantrap = nullptr;
    QLineEdit* MiseEnServiceDebut = nullptr;
    QLineEdit* MiseEnServiceFin = nullptr;
    QLabel* LabelAcheteur = nullptr;
    QLineEdit* TextAcheteur = nullptr;
    // Operator pictures: Picture[n] and Picture[100 + n] of the original are
    // Picture[i] / PictureBis[i] here, i = 0 for row 1 (Picture2) ... 9 for row 10
    // (Picture11).
    std::array<QLabel*, 10> Picture{};
    std::array<QLabel*, 10> PictureBis{};
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;

    // ---- Window events and handlers
    void Form_Load() override;
    // Click on the picture of row 1..10.
    void Picture_Click(int Ligne);
    void Ok_Click();
    void Cancel_Click();
    void Text4_GotFocus();
    void ToucheRecherche(int& KeyCode);

    // ---- Procedures
    void RempliType();
    void RempliMarque();
    // Writes GlbSqlArticle; true when the window closed.
    bool RechercherArticle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construitFenetre();
    std::array<FichierMaitre::LigneRecherche, 10> m_lignes;
};
