#pragma once
// The tariff search: the category name and the price category, each with its operator
// picture, and the kind of tariffs (rental, insurance or both), written into the tariff
// list query GlbSqlTarif. A search without criterion lists the whole kind.
#include "articles/RechercheFiches.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TarifRE : public RechercheFiches {
    Q_OBJECT
public:
    explicit TarifRE(QWidget* parent = nullptr);

    // ---- Controls (OK and Cancel are the search window's)
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;    // NomCat
    QLineEdit* Text101 = nullptr;
    QLineEdit* Text2 = nullptr;    // CategoriePrix
    QLineEdit* Text102 = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Picture102 = nullptr;
    QLabel* Picture103 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;  // rental tariffs
    QRadioButton* Option2 = nullptr;  // insurance tariffs
    QRadioButton* Option3 = nullptr;  // both

    // ---- Window events and handlers
    void Form_Load() override;
    void Picture2_Click();
    void Picture3_Click();
    void OK_Click() override;
};
