#pragma once
// The credit-sheet search window, opened by the till's search button: finds sheets by name,
// address, sold article, last print and print count; opens one in the till, deletes one
// with its lines, or prints an account statement for every listed sheet (the reminders).
// It also holds the options of every statement print: payment slip, printer and logo.
#include "platform/Modal.h"

class QCheckBox;
class ComboImprimantes;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class RecherchePret : public Form {
    Q_OBJECT
public:
    explicit RecherchePret(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Nom = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* TextAdresse = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* NoArticle = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* TextDateImpression = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* TextJourRappel = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* TextNreImpression = nullptr;
    QFrame* Frame1 = nullptr;
    QListWidget* ListNom = nullptr;
    QCheckBox* CheckPaye = nullptr;
    QCheckBox* Historique = nullptr;
    QCheckBox* CheckBVR = nullptr;
    ComboImprimantes* ListImprimante = nullptr;
    QPushButton* Command3 = nullptr;  // "&Imprime la liste des crédit"
    QPushButton* Command1 = nullptr;  // "&Ok"
    QPushButton* Command2 = nullptr;  // "&Quitter"
    QLabel* Picture1 = nullptr;       // logo of the statements

    void Form_Load() override;
    void RechercheFicheCredit();
    void AppelFiche();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Nom_KeyDown(int& KeyCode, int Shift);
    void TextAdresse_KeyDown(int& KeyCode, int Shift);
    void TextDateImpression_KeyDown(int& KeyCode, int Shift);
    void TextNreImpression_KeyDown(int& KeyCode, int Shift);
    void NoArticle_KeyDown(int& KeyCode, int Shift);
    void TextJourRappel_KeyDown(int& KeyCode, int Shift);
    void ListNom_DblClick();
    void ListNom_KeyDown(int& KeyCode, int Shift);

    // The sheet key of an entry of the list, kept with it (0 for none).
    static int32_t CleEntree(const QListWidgetItem* Entree);

private:
    void rechercheArticle();
    void supprimeFiche();
};
