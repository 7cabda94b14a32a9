#pragma once
// Stock articles taken into the rental fleet: the clerk scans their 12-character bar codes,
// and one click writes the list to a file and moves one unit per code from the stock
// counters to the put-on-rental counters of the stock database, for the article and its size.
#include "platform/Modal.h"

class QListWidget;
class QLineEdit;
class QPushButton;

class MiseEnzaririon : public Form {
    Q_OBJECT
public:
    explicit MiseEnzaririon(QWidget* parent = nullptr);

    QLineEdit* TextArticle = nullptr;
    QListWidget* ListArticle = nullptr;
    QPushButton* Command1 = nullptr;  // "&Mise en zaririon"
    QPushButton* Command2 = nullptr;  // "&Quitter"

    void TextArticle_KeyDown(int& KeyCode, int Shift);
    void ListArticle_KeyDown(int& KeyCode, int Shift);
    void Command1_Click();
    void Command2_Click();

    // The list file of a transfer made at `quand`.
    static QString FichierListe(const QDateTime& quand);
};
