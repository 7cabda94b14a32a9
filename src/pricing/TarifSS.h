#pragma once
// The tariff list: the rental or the insurance tariffs (GlbTarifAssurance), one row per
// tariff with its key, name, price category and its 32 prices; the keys and buttons that
// edit, add, delete and search them; and the export of the listed tariffs to Tarif.txt.
#include <array>

#include <QString>

#include "articles/ListeFiches.h"

class QPushButton;

class TarifSS : public ListeFiches {
    Q_OBJECT
public:
    explicit TarifSS(QWidget* parent = nullptr);
    ~TarifSS() override;

    static constexpr int kColonnes = 35;
    // The export file.
    static QString fichierExport() { return QStringLiteral("c:\\userdat\\magasin\\zaririon\\Tarif.txt"); }

    // ---- Controls (and Grid1)
    QPushButton* Editer = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* del = nullptr;
    QPushButton* Find = nullptr;
    QPushButton* Printing = nullptr;
    QPushButton* Annuler = nullptr;

    // ---- Window events and handlers
    void Form_Load() override;
    // Edit and delete leave their mode set even in an empty list.
    void Editer_Click();
    void Del_Click();
    // The export of the listed tariffs to Tarif.txt.
    void Printing_Click();
    // Opens the tariff of the row's key as it stands.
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

    void montreFiche() override;
    void montreRecherche() override;
    // The list has no paper print: F6 only names the function.
    void imprime() override {}
    void rafraichit() override { RafraichitListeTarif(); }

private:
    std::array<QString, kColonnes> m_entetes;
};
