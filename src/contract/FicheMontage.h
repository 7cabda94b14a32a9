#pragma once
// The binding-setting sheet of one skier of a contract line: first name, weight, boot sole
// length, height, age, level and collection date, with the skier code and the release value
// shown while the values are typed. Opened with GlbCalculValeurZ 1 it is only a release
// value calculator and reads or writes nothing.
#include <QString>

#include "data/StoredState.h"
#include "platform/Modal.h"
#include "core/DataControl.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class MaskedEdit;

class FicheMontage : public Form {
    Q_OBJECT
public:
    explicit FicheMontage(QWidget* parent = nullptr);

    QLabel* LabelTypeTrait = nullptr;  // "1" new sheet or calculator, "0" existing sheet
    QLabel* Label5 = nullptr;          // the sheet key as a date-time
    QLabel* Label1 = nullptr;
    QLineEdit* TextPrenom = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* TextPoids = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* TextChaussures = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* TextTaille = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* TextAge = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;  // "Debutant"
    QRadioButton* Option2 = nullptr;  // "Moyen"
    QRadioButton* Option3 = nullptr;  // "Expert"
    QLabel* LabelZ = nullptr;           // release value
    QLabel* LabelCodeSkieur = nullptr;  // skier code letter
    QLabel* Label4 = nullptr;
    MaskedEdit* MaskedEditDateD = nullptr;
    QLabel* Label10 = nullptr;          // weekday of the collection date
    QCheckBox* CheckImpression = nullptr;
    QPushButton* Command1 = nullptr;    // "&Ok"
    QPushButton* Command3 = nullptr;    // "&Supprimer"
    QPushButton* Command2 = nullptr;    // "&Quitter"
    DataControl Data1;

    void Form_Load() override;
    // However the window closes (buttons or close box): a new sheet left unsaved gives the
    // contract line no key.
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void MaskedEditDateD_KeyPress(int& KeyAscii);
    void CalculZ();

    // The level of the option buttons: 0 "Debutant", 1 "Moyen", 2 "Expert".
    int16_t Niveau() const;

private:
    // The sheet of GlbCleFicheMontage, read into Data1; false with a message when the
    // main database cannot be read.
    bool OuvreFiche();
    void AfficheDate(const QDate& d);
    bool m_sansFiche = false;   // no stored sheet behind the key (new sheet or calculator)
    bool m_enregistree = false; // the sheet was saved
    StoredState::Loaded m_charge;  // the stored sheet as loaded: its save and delete compare with it
};
