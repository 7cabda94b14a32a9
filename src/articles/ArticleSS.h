#pragma once
// The article list: the articles the list query selects, from the main database
// (opening mode 10) or from the sold and archived articles of the article database
// (mode 20). It opens the article edit and search windows, writes the list to
// Article.txt, archives every listed article of the main database and restores one
// archived article.
#include <cstdint>

#include "platform/Modal.h"

class Database;
class FlexGrid;
class QLabel;
class QPushButton;

class ArticleSS : public Form {
    Q_OBJECT
public:
    explicit ArticleSS(QWidget* parent = nullptr);

    // ---- Controls
    FlexGrid* Grid1 = nullptr;
    QLabel* LabelArchive = nullptr;
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* Command3d1 = nullptr;  // bulk delete, "Efface list"
    QPushButton* Command1 = nullptr;    // "Archive List"
    QPushButton* Find = nullptr;
    QPushButton* Command3d4 = nullptr;  // "Désarchiv."
    QPushButton* Command3d3 = nullptr;  // export, "Fichier img"
    QPushButton* Command3d2 = nullptr;  // bulk category change, "Chg cat list"
    QPushButton* Annuler = nullptr;

    // ---- Window events and handlers
    void Form_Load() override;
    void Form_Activate() override;
    void Editer_Click();
    void Add_Click();
    void Del_Click();
    void Command3d1_Click();
    void Command1_Click();
    void Find_Click();
    void Command3d4_Click();
    void Command3d3_Click();
    void Command3d2_Click();
    void Annuler_Click();
    void Grid1_DblClick();
    void Grid1_KeyDown(int& KeyCode, int Shift);

    // ---- Procedures
    void RafraichitListeArticle();
    void InitialiseListeArticle();
    void ToucheListeArticle(int KeyCode);
    void ImprimeFichierArticle();

    // The windows of the bulk delete and the bulk category change; none until they are
    // built, and their buttons stay disabled meanwhile.
    static std::unique_ptr<Form> (*FenetreEffaceListe)();
    static std::unique_ptr<Form> (*FenetreChangeCategorie)();

private:
    void construitFenetre();
    bool principale() const;
    std::shared_ptr<Database> baseListe(bool principale) const;
    void ouvreEdition();
    void ouvreRecherche();
    void ouvreOutil(std::unique_ptr<Form> (*fabrique)());
};
