#pragma once
// Sale of rental equipment: the sold articles are listed with their price, date and remark,
// then each is moved with its sale data from the main database to the article database.
#include "platform/Modal.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class MaskedEdit;

class VenteMatos : public Form {
    Q_OBJECT
public:
    explicit VenteMatos(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* NumeroText = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* PrixText = nullptr;
    QLabel* Label4 = nullptr;
    MaskedEdit* DateText = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* RemarquesText = nullptr;
    QListWidget* List1 = nullptr;  // numbers
    QListWidget* List2 = nullptr;  // prices
    QListWidget* List4 = nullptr;  // dates
    QListWidget* List3 = nullptr;  // remarks
    QPushButton* Command1 = nullptr;  // archiving
    QPushButton* Command2 = nullptr;  // close

    void Form_Load() override;
    void Champ_KeyDown(int& KeyCode, int Shift);      // number, price and date fields
    void RemarquesText_KeyDown(int& KeyCode, int Shift);
    void List1_KeyDown(int& KeyCode, int Shift);
    void Command1_Click();
    void Command2_Click();
    // Moves the listed articles; the rows moved leave the list. True only when every row
    // was moved: a number that finds no article is reported and stays listed.
    bool ArchivageArticle();
};
