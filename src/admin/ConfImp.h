#pragma once
// The print configuration: the captions of the printed contract, edited in place on a
// mock-up of a contract page, one print-label file at a time (chosen by the four language
// buttons), and the print settings of the main settings file.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>

#include "core/FichierPartage.h"
#include "platform/Modal.h"

class ConfImp : public Form {
    Q_OBJECT
public:
    explicit ConfImp(QWidget* parent = nullptr);

    void Form_Load() override;
    void ChangeLabel();
    // Names the language of the labels shown and keeps its button down.
    void montreLangue();
    void InitialiseCaptionLangue();
    // False (after a message naming the file) when a file could not be written; the
    // window then stays open with what was typed.
    bool functionEnregistreConfImp();
    void ToucheConfImp(int KeyCode);

    void BtnFrancais_Click();
    void Allemand_Click();
    void Anglais_Click();
    void Italien_Click();
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();

    QPushButton* Allemand = nullptr;
    QPushButton* Anglais = nullptr;
    QPushButton* BtnFrancais = nullptr;
    QPushButton* Italien = nullptr;
    QLabel* LabelLangue = nullptr;  // which language's labels the mock-up edits
    QFrame* Frame3D1 = nullptr;
    QLabel* Label3 = nullptr;  // today
    QLabel* Label4 = nullptr;  // the time
    // Caption fields of the mock-up.
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr,
              *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr;
    QLineEdit *TextIdentite = nullptr, *TextAdresse = nullptr, *TextLocalite = nullptr, *TextTelephone = nullptr,
              *TextHotel = nullptr, *TextPays = nullptr, *TextCategorie = nullptr, *TextLeSoussigne = nullptr,
              *TextDecline = nullptr;
    // Settings.
    QCheckBox* Check1 = nullptr;
    QCheckBox* ImpressionPageA4 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLineEdit* NbrePage = nullptr;
    QLineEdit* FacteurPolicetxt = nullptr;
    // The two printers: typed, or chosen from the printers installed on this machine.
    QComboBox* ImprimanteCaisseText = nullptr;
    QComboBox* ImprimanteLocText = nullptr;
    QLabel *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* FirstLoadFlag = nullptr;

private:
    struct Libelle {
        QLineEdit* champ;
        QString cle;
        bool ecrit;  // written back by the save
    };
    QList<Libelle> m_libelles;  // in reading order
    // The label file's and the settings' keys as the save would write them, and as loaded.
    QList<IniFile::FileEntries> reglagesAffiches() const;
    FichierPartage::Reglages m_reglages;
    void choisitFichier(const QString& fichier);
    void listeImprimantes();
};
