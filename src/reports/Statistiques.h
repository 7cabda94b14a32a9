#pragma once
// The statistics window: one window behind the statistics items of the main window. The
// item puts its statistic number into GlbModeOuverture; the window fills its selection
// box, proposes today as start and end date and a chart type for that number. Analyse
// (F7) shows the turnover chart for numbers 1 to 7, or computes a count, a sum or the size
// usage table for the higher numbers and shows it in a message box.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "platform/Modal.h"

class statistiques : public Form {
    Q_OBJECT
public:
    explicit statistiques(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;     // selection
    QComboBox* Combo1 = nullptr;  // selection box, sorted, editable
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;   // start date
    QLabel* Label4 = nullptr;
    QLineEdit* Text2 = nullptr;   // end date
    QLabel* Label2 = nullptr;     // chart type; the progress line of the size usage table
    QComboBox* Combo2 = nullptr;  // chart type
    QPushButton* Command1 = nullptr;  // Analyse F7
    QPushButton* Command2 = nullptr;  // Quitter ESC

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void ToucheStatistique(int& KeyCode);
    void Combo1_KeyDown(int& KeyCode, int Shift);

    void ChargePays();
    void ChargeTypesArticle();
    void RechercheHotel();
    // The Analyse action.
    void CalculeStatistique();

    // The date range of the analysis: both serials 0 when the two date texts are equal.
    // False, after telling the user which date is wrong, when a text is not a date.
    bool LitPeriode(double& Debut, double& Fin);

    // Adds an item where the sorted list places it (alphabetical, without regard to case).
    void AjouteTrie(const QString& Texte);

private:
    void CompteContrats(int16_t Numero);
    void EncaisseContrats(int16_t Numero, double Debut, double Fin);
    void ChiffreAssurance(double Debut, double Fin);
    void UtilisationTailles();
};
