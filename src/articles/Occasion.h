#pragma once
// Second-hand valuation of a rental article: days rented and amount earned since its
// commissioning, over the live contract lines and the season archives, beside its sale
// prices, with a suggested minimum sale price; and the update of those totals for every
// article.
#include <QVariantList>

#include "platform/Modal.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Occasion : public Form {
    Q_OBJECT
public:
    explicit Occasion(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;          // article number
    QLineEdit* Text2 = nullptr;          // PourcentMin, hidden
    QLineEdit* Text3 = nullptr;          // Marge, hidden
    double m_pourcentMin = 0;            // the numbers of Text2 and Text3
    double m_marge = 0;
    QLabel* Label11 = nullptr;
    QLabel* Label10 = nullptr;           // commissioning date
    QGroupBox* Frame1 = nullptr;         // "Analyse"
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;            // days rented
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;            // amount earned
    QLabel* Label12 = nullptr;
    QLabel* MontantEnTest = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* PVski = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* PVFix = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;            // sale value
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;            // suggested minimum price
    QPushButton* Command1 = nullptr;     // analysis
    QPushButton* Command2 = nullptr;     // close

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Text1_KeyDown(int& KeyCode, int Shift);
    void Form_DblClick();
    void MnuMiseAjour_Click();

    // The folder of the season archives: the folder of the archive database in use.
    static QString DossierArchives(const QString& BaseArchive);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    // Days rented and amount earned by one article since its commissioning, over the live
    // lines and every season archive present.
    struct Valeur {
        bool trouve = false;  // the article is in the article file
        QString erreur;       // a sum that could not be read: no figures
        double jours = 0;
        double montant = 0;
    };

private:
    struct Sources;
    void AnalyseOccasion(const QString& Numero);
    Valeur valorise(Sources& s, const QString& numero, QVariantList* article = nullptr);
};
