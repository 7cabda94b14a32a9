#pragma once
// The tariff search: the category name and the price category, each with its operator
// picture, and the kind of tariffs (rental, insurance or both), written into the tariff
// list query GlbSqlTarif. A search without criterion lists the whole kind.
#include "articles/FichierMaitre.h"
#include "platform/Modal.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TarifRE : public Form {
    Q_OBJECT
public:
    explicit TarifRE(QWidget* parent = nullptr);
    ~TarifRE() override;

    // ---- Controls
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
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;

    // ---- Window events and handlers
    void Form_Load() override;
    void Picture2_Click();
    void Picture3_Click();
    void OK_Click();
    void CANCEL_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FichierMaitre::LigneRecherche m_nomCat;
    FichierMaitre::LigneRecherche m_categoriePrix;
};
