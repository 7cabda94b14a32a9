#pragma once
// The client category search: three criterion rows (name, discount, cash discount), each
// with its operator picture, written into the category list query GlbSqlCategorie.
#include "articles/RechercheFiches.h"

class MaskedEdit;
class QLabel;
class QLineEdit;

class CategorieRE : public RechercheFiches {
    Q_OBJECT
public:
    explicit CategorieRE(QWidget* parent = nullptr);

    // ---- Controls (OK and Cancel are the search window's)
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

    // ---- Window events and handlers
    void Picture2_Click();
    void Picture3_Click();
    void Picture4_Click();
    void OK_Click() override;
};
