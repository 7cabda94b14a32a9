#pragma once
// The course list: the sheets of the list query GlbSqlCours (at opening, the courses running
// around today), from which a sheet is opened, created, searched for or deleted, and the
// day's group lists, the course statistics and the course list export are started.
#include "platform/Modal.h"

class FlexGrid;
class QPushButton;

class FicheCoursSS : public Form {
    Q_OBJECT
public:
    explicit FicheCoursSS(QWidget* parent = nullptr);

    // ---- Controls
    FlexGrid* Grid1 = nullptr;
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Find = nullptr;
    QPushButton* Annuler = nullptr;
    QPushButton* Command1 = nullptr;    // "Impression Cours"
    QPushButton* Command2 = nullptr;    // "Statistiques"
    QPushButton* Command3d4 = nullptr;  // "Fichier Img"

    // ---- Events
    void Form_Load() override;
    void Add_Click();
    void Editer_Click();
    void Grid1_DblClick();
    void Find_Click();
    void Grid1_KeyDown(int& KeyCode, int Shift);
    void Annuler_Click();
    void Command1_Click();    // group lists of the day
    void Command2_Click();    // statistics
    void Command3d4_Click();  // export of the list

    // ---- Procedures
    void RempliFicheCours();
    void InitaliseFicheCours();

private:
    double cleCourante();
    void rafraichit();
    void ouvreFiche();
    void imprimeListe(bool matin, double jour);
};
