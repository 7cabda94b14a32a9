#pragma once
// The client list: the clients of the shared list query GlbSqlClient (also the client
// pick list's), the way to the client edit window (edit, add, delete) and the client
// search window by button or key, and the address export of the listed clients.
// Written in two files: ClientSS.cpp (list and keys) and ClientExporte.cpp (the export).
#include <array>
#include <cstdint>
#include <memory>

#include <QString>

#include "platform/Modal.h"

class FlexGrid;
class QPushButton;

class ClientSS : public Form {
    Q_OBJECT
public:
    explicit ClientSS(QWidget* parent = nullptr);

    // ---- Controls
    FlexGrid* Grid1 = nullptr;
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* Find = nullptr;
    QPushButton* Printing = nullptr;   // address export
    QPushButton* Annuler = nullptr;

    // ---- Events
    void Form_Load() override;
    void Form_Activate() override;
    void Editer_Click();
    void Del_Click();
    void Add_Click();
    void Find_Click();
    void Printing_Click();
    void Annuler_Click();
    void Grid1_DblClick();
    void Grid1_KeyDown(int& KeyCode, int Shift);
    void Printing_KeyDown(int& KeyCode, int Shift);

    // ---- Procedures
    void InitialiseListe();
    void RafraichitListeClient();
    void ToucheListeClient(int& KeyCode);

    std::array<QString, 10> Entete{};

private:
    // The clients the grid shows, read a page at a time, and where their key is: the key of a
    // row is taken from its record, never from the text shown.
    std::shared_ptr<class RecordPages> m_lignes;
    int m_champCle = -1;
    int32_t cleLigne(int Ligne) const;
    void editeOuSupprime(int16_t mode);
    void ouvreFiche();
    // GlbCleClient from the current row when it is a record row.
    void litCleLigne();
    void prendPremiereLigne();
};
