#pragma once
// The edit window of one tariff row: edits, adds or deletes the row of GlbCleTarif by the
// mode in GlbModeTarif (0 edit, 1 add, 2 delete). A rental row names the insurance row of
// its articles; an insurance row (the check box set) has no insurance of its own.
#include <array>
#include <cstdint>

#include "core/TableEditWindow.h"
#include "data/Recordset.h"

class Database;
class MaskedEdit;
class QCheckBox;
class QLabel;
class QLineEdit;

class TarifED : public TableEditWindow {
    Q_OBJECT
public:
    explicit TarifED(QWidget* parent = nullptr);
    ~TarifED() override;

    // Highest price a tariff may hold: the contract prices its lines in 16-bit amounts.
    static constexpr int kPrixMax = 32767;

    // ---- Controls
    QCheckBox* CatAssurance = nullptr;
    QLabel* CaptionCatAssurance = nullptr;
    QLineEdit* Text1 = nullptr;             // NomCat, 20 characters
    QLineEdit* Text2 = nullptr;             // CategoriePrix, 1 character
    QLineEdit* TextCatAssurance = nullptr;  // insurance code of a rental row, 20 characters
    QLineEdit* TxtCatMultiple = nullptr;    // MultiCategorie, 150 characters
    // Label1 .. Label35 by their number (index 0 unused).
    std::array<QLabel*, 36> Label{};
    // Price boxes by number of days: Masked[0] is Masked32jours (the half day),
    // Masked[n] is Masked1jour / Masked2jours ... Masked31jours.
    std::array<MaskedEdit*, 32> Masked{};

    // ---- Window events and handlers
    void Form_Load() override;
    void OK_Click() override;
    void rechargeLigne() override { ChargeTarif(); }
    void CANCEL_Click() override;
    void CatAssurance_Click();
    // A price box taking the focus selects its five places, so typing replaces the price.
    void Masked_GotFocus(int jours);

    // ---- Procedures
    void ChargeTarif();
    // Highest key plus one (1 for an empty table), left in GlbCleTarif.
    bool NouvelleCleTarif(Database& db);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ecritChamps(Recordset& rs);
    // The price a box stores: the number its digits form (0 without digits), or the stored
    // price it shows untouched.
    double prix(int jours) const;

    Recordset Data1;
};
