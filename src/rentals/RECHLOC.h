#pragma once
// The rental search: one criterion (name, first name, hotel, deposit, hirer, category,
// contract number or article), a start and an end date, or the boxes for contracts with
// articles still out and unpaid contracts. OK builds the rental list's query, every typed
// value a bound parameter, stores it and closes the window.
#include <optional>

#include <QString>

#include "data/Query.h"
#include "platform/Modal.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class RECHLOC : public Form {
    Q_OBJECT
public:
    explicit RECHLOC(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;          // article
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;          // beginning of the family name
    QLineEdit* TextPrenom = nullptr;
    QLineEdit* Hotel = nullptr;
    QLineEdit* TextCategorie = nullptr;
    QLineEdit* TextContrat = nullptr;
    QLineEdit* DateDe = nullptr;
    QLineEdit* DateA = nullptr;
    QCheckBox* CheckArticle = nullptr;   // "Articles restants"
    QCheckBox* CheckPasPaye = nullptr;   // "Pas Payée"
    QCheckBox* CheckRendu = nullptr;     // article criterion: returned lines only
    QCheckBox* CheckTous = nullptr;      // article criterion: every line
    QLineEdit* TextConsigne = nullptr;
    QLineEdit* TextLoueur = nullptr;
    QPushButton* Command1 = nullptr;     // OK F5
    QPushButton* Command2 = nullptr;     // Quitter ESC

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void ToucheRecherche(int KeyCode);
    void Text1_GotFocus();
    void Text1_LostFocus();
    void Text2_GotFocus();
    void Text2_LostFocus();

    void RechercheZaririon();
    // The condition on Cle of the contracts whose lines hold the article (all lines, the
    // returned ones or the ones still out, by the two box values); nothing when no line does.
    std::optional<Query> RechercheArticleLoue(const QString& Article, int Rendu, int Tous);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construitFenetre();
};
