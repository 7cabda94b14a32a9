#pragma once
// The pick-list editor: one pick-list file of the program folder (the number in
// GlbTypeAppel) in a sorted list. Insert opens the input box for a new item, a double
// click for changing the chosen one, Enter ends the input, Delete removes the chosen
// item, the save button writes the list back.
#include <QStringList>

#include "platform/Modal.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Liste : public Form {
    Q_OBJECT
public:
    explicit Liste(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;   // save
    QPushButton* Command2 = nullptr;   // close

    void Form_Load() override;
    void Command1_Click();
    void Command1_KeyDown(int& KeyCode, int Shift);
    void Command2_Click();
    void List1_DblClick();
    void List1_KeyDown(int& KeyCode, int Shift);
    void Text1_Change();
    void Text1_KeyDown(int& KeyCode, int Shift);

    // The items in list order.
    QStringList Elements() const;
    // Adds an item at its sorted place (letter case ignored, after its equals).
    void AjouteTrie(const QString& Element);

private:
    void ouvreSaisie();
    // Shows the file as it is stored now, which the next save compares with.
    void recharge();
    // Adds the items in order.
    void montre(QStringList items);
    QStringList m_charges;  // the items as loaded or last saved
};
