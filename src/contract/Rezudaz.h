#pragma once
// Exchange of a rented article during the rental: the current line of the contract ends the
// day before the swap and is priced for the days it ran; a new line for the new article
// runs on to the old end, priced with the cumulative tariff from where the old line stopped.
// Only the contract's grid changes; the contract's save stores both lines.
#include <cstdint>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/MaskedEdit.h"
#include "platform/Modal.h"

class Zaririon;

class Rezudaz : public Form {
    Q_OBJECT
public:
    explicit Rezudaz(Zaririon& fiche, QWidget* parent = nullptr);

    void Form_Load() override;
    void Article_LostFocus();
    void CategorieText_Change();
    void NbreJourText_Change();
    void JourTottext_Change();
    void MaskedEditDateD_KeyPress(int& KeyAscii);
    void MaskedEditDateF_KeyPress(int& KeyAscii);
    void Command1_Click();
    void Command2_Click();
    // Esc closes, F9 is Ok.
    void ToucheRezudaz(int& KeyCode);

    QLineEdit* Article = nullptr;
    QLineEdit* CategorieText = nullptr;
    QLineEdit* NbreJourText = nullptr;    // days before of the new line
    MaskedEdit* MaskedEditDateD = nullptr;
    MaskedEdit* MaskedEditDateF = nullptr;
    QLineEdit* JourTottext = nullptr;     // days of the new line
    QLabel* Marque = nullptr;
    QLabel* Taille = nullptr;
    QLineEdit* LoueurText = nullptr;
    QLineEdit* Consigne = nullptr;
    QLineEdit* MontantText = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* Command1 = nullptr;      // "OK F9"
    QPushButton* Command2 = nullptr;      // "Cancel ESC"

    // The cumulative tariff of a category for Jours days after JoursAvant days already
    // charged, each tariff amount taken as a whole number; "0.00" without a tariff row.
    QString CalculeTarifRezudaz(const QString& Categorie, int16_t Jours, int16_t JoursAvant);
    // The same price as a number.
    double tarifRezudaz(const QString& Categorie, int16_t Jours, int16_t JoursAvant);
    void RechercheArticleRezudaz(const QString& NumArticle, int16_t Flag);
    void ControleArticleRezudaz();
    void ValideRezudaz();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reprice();
    bool contratJournalier() const;
    bool contratTest() const;
    // Fills the brand and size labels (and, with Flag 1, the category and amount) from the
    // article found; false when the article file does not hold it.
    bool litArticle(const QString& NumArticle, int16_t Flag, bool majuscules);

    Zaririon& m_fiche;
};
