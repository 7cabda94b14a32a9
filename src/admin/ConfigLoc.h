#pragma once
#include <functional>
// The general configuration: the shop's settings of the main settings file (shop name,
// receipt texts, default category and ski man, day-change hours, insurance rates,
// second-hand valuation) and the row of the Configuration table (currencies, course-sheet
// remark buttons, group-course times).
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/MaskedEdit.h"
#include "data/StoredState.h"
#include "core/FichierPartage.h"
#include "platform/Modal.h"

class ConfigLoc : public Form {
    Q_OBJECT
public:
    // "hh:mm" for a time typed "8:30", "08:30", "8.30" or "8h30"; "" when the text is no time.
    static QString heureNormale(const QString& texte);
    explicit ConfigLoc(QWidget* parent = nullptr);

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void ToucheConfiguration(int KeyCode);
    void OptionLng_Click(int Index);
    void TextComment_Change(int k, int Index);  // remark box k (1 to 3) of language Index
    // Writes the Configuration row; `avantValidation` (the settings file's write) runs
    // inside the same transaction, so the row and the file are saved together or not at
    // all. False after a message when nothing could be saved.
    bool EnregistreConfiguration(const std::function<bool()>& avantValidation = {});
    void ChargeCategories();
    void ChargeEmployes();

    MaskedEdit *NomPlace = nullptr, *NumCaisse = nullptr, *MsgCaisse = nullptr, *NumTVA = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* ComboEmploye = nullptr;
    QCheckBox* Check1 = nullptr;
    MaskedEdit *MaskedEdit1 = nullptr, *MaskedEdit2 = nullptr, *MaskedEdit3 = nullptr, *MaskedEdit4 = nullptr;
    MaskedEdit* RezudazText = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    std::array<QLineEdit*, 6> TextnomDevise{};
    std::array<QLineEdit*, 6> CoursEuroText{};
    QLabel* Label8 = nullptr;
    std::array<QRadioButton*, 3> OptionLng{};
    QLineEdit *TextCommentCap1 = nullptr, *TextCommentCap2 = nullptr, *TextCommentCap3 = nullptr;
    std::array<QLineEdit*, 3> TextComment1{}, TextComment2{}, TextComment3{};
    std::array<QComboBox*, 6> HeureDebut{};  // HeureDebut1 .. HeureDebut6
    std::array<QComboBox*, 6> HeureFin{};
    // Labels of the settings: Label9, Label10, Label11, Label12, Label1, Label7, Label2,
    // Label3, Label6, Label14, Label13, Label4, Label5 (numbered texts 266 to 278).
    std::array<QLabel*, 13> Libelles{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    StoredState::Loaded m_charge;  // the settings row as stored when the window opened
    // The settings file's keys as the save would write them, and as loaded.
    QList<IniFile::FileEntries> reglagesAffiches() const;
    FichierPartage::Reglages m_reglages;
    QString m_numCaisseCharge;  // the till number as the window loaded it
    std::array<QLineEdit*, 3>& remarques(int k);
};
