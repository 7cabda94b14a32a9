#pragma once
// The reservation search: the article number or the name containing a text, and the
// reservations still running after a date. "&Ok" makes the reservation list's query
// (GlbSqlPrereservation) of the criteria filled in, every typed value a bound parameter.
#include "platform/Modal.h"

class QLabel;
class QLineEdit;
class QPushButton;

class RechercheResArticle : public Form {
    Q_OBJECT
public:
    explicit RechercheResArticle(QWidget* parent = nullptr);

    QLabel* LabelArticle = nullptr;
    QLineEdit* TextArticle = nullptr;
    QLabel* LabelNom = nullptr;
    QLineEdit* TextNom = nullptr;
    QLabel* LabelDate = nullptr;
    QLineEdit* TextDate = nullptr;   // "A partir de"
    QPushButton* Command1 = nullptr; // "&Ok"
    QPushButton* Command2 = nullptr; // "&Annuler"

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
};
