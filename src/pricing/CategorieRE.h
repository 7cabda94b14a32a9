#pragma once
// The client category search: three criterion rows (name, discount, cash discount), each
// with its operator picture, written into the category list query GlbSqlCategorie.
#include "articles/FichierMaitre.h"
#include "platform/Modal.h"

class MaskedEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class CategorieRE : public Form {
    Q_OBJECT
public:
    explicit CategorieRE(QWidget* parent = nullptr);
    ~CategorieRE() override;

    // ---- Controls
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr;            // Nom
    QLineEdit* Text101 = nullptr;
    MaskedEdit* MaskedRabais = nullptr;    // Rabais
    MaskedEdit* Masked1Rabais = nullptr;
    MaskedEdit* MaskedEscompte = nullptr;  // Escompte
    MaskedEdit* Masked1Escompte = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Picture4 = nullptr;
    QLabel* Picture102 = nullptr;
    QLabel* Picture103 = nullptr;
    QLabel* Picture104 = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;

    // ---- Window events and handlers
    void Form_Load() override;
    void Picture2_Click();
    void Picture3_Click();
    void Picture4_Click();
    void OK_Click();
    void CANCEL_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FichierMaitre::LigneRecherche m_nom;
    FichierMaitre::LigneRecherche m_rabais;
    FichierMaitre::LigneRecherche m_escompte;
};
