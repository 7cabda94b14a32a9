#pragma once
// Inventory of the rental articles: the articles of the ticked types that are neither in the
// inventory file nor on any contract line are deleted, and a dated report lists them with
// the counted numbers the article file does not account for.
#include "platform/Modal.h"

class QLabel;
class QListWidget;
class QPushButton;

class FormInvArtLoc : public Form {
    Q_OBJECT
public:
    explicit FormInvArtLoc(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* ListeTypeArticle = nullptr;  // article types, ticked for the inventory
    QPushButton* Command1 = nullptr;          // choose the inventory file
    QPushButton* Command2 = nullptr;          // run the inventory
    QLabel* LabelFichier = nullptr;           // the chosen file, a Windows path

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void InventaireArticles();

    // The report of a run on `jour`.
    static QString FichierRapport(const QDate& jour);
};
