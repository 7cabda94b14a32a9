#pragma once
// The course sheet: one ski-school booking (a group course or a private lesson) of a pupil
// over a span of days, keyed by the date-time of its creation held in GlbCleFicheCours. The
// window loads the sheet of that key or shows a new one, stores it (cashing the amount newly
// paid into the cash journal when the user agrees), prints it and copies it.
#include <array>

#include <QImage>
#include <QString>
#include <QStringList>

#include "data/StoredState.h"
#include "platform/Modal.h"

class Database;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Recordset;

class FicheCours : public Form {
    Q_OBJECT
public:
    explicit FicheCours(QWidget* parent = nullptr);

    // ---- Controls
    QLabel* LabelTypeTrait = nullptr;
    QLabel* Label5 = nullptr;
    QCheckBox* TypeCoursPrive = nullptr;
    QComboBox* ComboTypeCours = nullptr;
    QComboBox* ComboLangues = nullptr;
    QComboBox* ComboNiveau = nullptr;
    QComboBox* ComboRendezVous = nullptr;
    QComboBox* ComboMoniteur = nullptr;
    QLineEdit* TextNom = nullptr;
    QLineEdit* TextPrenom = nullptr;
    QLineEdit* TextTelephone = nullptr;
    QLineEdit* TextLogement = nullptr;
    QLineEdit* TextAge = nullptr;
    QLineEdit* TextNombrePers = nullptr;
    QLineEdit* TextPrix = nullptr;
    QLineEdit* TextDejaEncaisse = nullptr;
    QLabel* LabelReste = nullptr;
    QComboBox* TypePaiement = nullptr;
    QLabel* LabelFraisCaisse = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* Command4 = nullptr;   // "Coll. Matin"
    QPushButton* Command5 = nullptr;   // "Coll Après-midi"
    QPushButton* Command7 = nullptr;   // "Kids Club AM"
    QPushButton* Command6 = nullptr;   // "Kids Club PM"
    QPushButton* Command12 = nullptr;  // "Mini Kids Club AM"
    QPushButton* Command13 = nullptr;  // "Mini Kids Club PM"
    QComboBox* HeureDebut = nullptr;
    QComboBox* HeureFin = nullptr;
    QComboBox* ComboDateDebut = nullptr;
    QLabel* JourDateDebut = nullptr;
    QComboBox* ComboDateFin = nullptr;
    QLabel* JourDateFin = nullptr;
    std::array<QRadioButton*, 3> OptionLng{};
    QPushButton* Command11 = nullptr;  // "Aucun"
    QPushButton* Command8 = nullptr;   // preset remarks 1, 2, 3
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPlainTextEdit* TextRemarques = nullptr;
    QPushButton* Command3 = nullptr;   // "&Imprime fiche"
    QPushButton* Command2 = nullptr;   // "&Ok"
    QPushButton* Command1 = nullptr;   // "&Quitter"
    QPushButton* Command14 = nullptr;  // "&Copie de fiche"
    // Hidden state
    QLabel* OldEncaisse = nullptr;     // amount cashed as loaded
    QComboBox* FraisCaisse = nullptr;  // till-fee percentage of each payment type
    QImage Picture1;                   // the course logo for the print

    // ---- Events
    void Form_Load() override;
    void ComboDateDebut_Click();
    void ComboDateFin_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command12_Click();
    void Command13_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void TextPrix_Change();
    void TextDejaEncaisse_Change();
    void TypePaiement_Click();
    void Command1_Click();  // quit
    void Command2_Click();  // save
    void Command3_Click();  // print
    void Command14_Click(); // copy

    // Books an amount cashed for the course into the cash journal of `db` as one sale line.
    // False with the reason in *erreur.
    bool EncaisseCours(Database& db, const QString& Rayon, double RabaisPourcent, double RabaisFr,
                       double EncaissementTotal, double PrixTotalPce, double Frais,
                       const QString& TypePaiementTexte, QString* erreur);
    // Once the payment is stored: the cash drawer opens when the till is set to, on the
    // receipt printer, and the normal printer is current again.
    void OuvreTiroirCours();

    // Position of an hour box: the entry chosen, -1 when its text was typed.
    static int positionHeure(const QComboBox* box);

private:
    void chargeFiche(const Recordset& rs);
    // What the save compares with: the sheet as stored at its load, its cashed amount
    // aside (a payment adds to it). Taken again after a save or a reload.
    void retientFiche(Database& db);
    // The sheet as another workstation left it, after a refused save.
    void rechargeFiche();
    void horaire(int16_t debut, int16_t fin);
    void remarque(int bouton);
    void calculeFrais();
    void afficheReste(bool avecTexte);
    int langueRemarques() const;
    // Writes every field of the window into the record being added or edited.
    // A stored sheet keeps its cashed amount (the save adds the payment to it); a new one
    // takes the box's.
    bool ecritChamps(Recordset& rs, double cle, double dateDebut, double dateFin, bool avecEncaisse = true);
    // The two days of the date boxes; false (after a message) when one is not a date.
    bool litDates(double* debut, double* fin);
    // The age, the persons and the amounts each hold a number; else the clerk is told which.
    bool controleNombres();
    // A key no sheet has yet: the present moment, raised by a second while one has it.
    double nouvelleCleLibre(Database& db);

    double m_cleChargee = 0;  // key of the row the load found, a few seconds from the one asked
    StoredState::Loaded m_charge;  // the sheet as loaded, its cashed amount aside
    double m_ancienEncaisse = 0;  // OldEncaisse: the amount cashed as loaded, as stored
    double m_fraisCaisse = 0;     // LabelFraisCaisse: the till fee of the amount cashed
};
