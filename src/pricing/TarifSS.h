#pragma once
// The tariff list: the rental or the insurance tariffs (GlbTarifAssurance), one row per
// tariff with its key, name, price category and its 32 prices; the keys and buttons that
// edit, add, delete and search them; and the export of the listed tariffs to Tarif.txt.
#include <array>
#include <cstdint>

#include <QString>

#include "platform/Modal.h"

class FlexGrid;
class QPushButton;

class TarifSS : public Form {
    Q_OBJECT
public:
    explicit TarifSS(QWidget* parent = nullptr);
    ~TarifSS() override;

    static constexpr int kColonnes = 35;
    // The export file.
    static QString fichierExport() { return QStringLiteral("c:\\userdat\\magasin\\zaririon\\Tarif.txt"); }

    // ---- Controls
    FlexGrid* Grid1 = nullptr;
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* del = nullptr;
    QPushButton* Find = nullptr;
    QPushButton* Printing = nullptr;
    QPushButton* Annuler = nullptr;

    // ---- Window events and handlers
    void Form_Load() override;
    void Editer_Click();
    void Add_Click();
    void Del_Click();
    void Find_Click();
    void Printing_Click();
    void Annuler_Click();
    void Grid1_DblClick();
    void Grid1_KeyDown(int& KeyCode, int Shift);

    // ---- Procedures
    void InitialiseListeTarif();
    void RafraichitListeTarif();
    void ToucheListeTarif(int KeyCode, int Shift);

    // A number joined to a text: a blank for zero and above or "-", "." as the decimal
    // point, no zero before the point of a number between -1 and 1 (" 25", " 12.5", " .5").
    static QString texteSigne(double valeur);
    // A number in a grid cell: the machine's decimal separator, no fixed decimals.
    static QString texteSimple(double valeur);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void prendCle();
    void ouvreEdition(int16_t mode);
    void ouvreRecherche();

    std::array<QString, kColonnes> m_entetes;
};
