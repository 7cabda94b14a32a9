#pragma once
// One article: shown, rewritten, added or deleted. Opened from the article list (main
// database, or the sold and archived articles of the article database) and from a
// contract or its exchange window to create an article the counter did not find. Edit
// mode steps through the list's rows with Précédent and Suivant; "Mode Creation" turns
// the article shown into the model of a new one.
#include <cstdint>
#include <optional>

#include <QList>
#include <QString>

#include "data/StoredState.h"
#include "platform/Modal.h"

class Database;
class FlexGrid;
class MaskedEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class ArticleED : public Form {
    Q_OBJECT
public:
    explicit ArticleED(QWidget* parent = nullptr);

    // ---- Controls
    MaskedEdit* MiseEnService = nullptr;
    QLineEdit* Text1 = nullptr;          // article number
    QComboBox* Combo1 = nullptr;         // type
    QComboBox* ListeEtat = nullptr;      // state
    QComboBox* Combo2 = nullptr;         // brand
    QComboBox* Text4 = nullptr;          // model
    MaskedEdit* MaskedGrandeur = nullptr;
    QLineEdit* Text6 = nullptr;          // colour
    QComboBox* Combo3 = nullptr;         // price category: code " : " name
    QLineEdit* TxtCatMultiple = nullptr;
    QCheckBox* AutoMulti = nullptr;
    QLineEdit* Text8 = nullptr;          // serial number
    QComboBox* Text9 = nullptr;          // binding
    MaskedEdit* MaskedValAchat = nullptr;
    QLineEdit* PrixVenteSki = nullptr;
    QLineEdit* PrixVenteFix = nullptr;
    MaskedEdit* MaskedValVente = nullptr;
    QLineEdit* locSaisFr = nullptr;
    QLineEdit* LocSaisPr = nullptr;
    QLineEdit* JoursLoca = nullptr;
    QLineEdit* MontantRapporte = nullptr;
    QLineEdit* MontantTest = nullptr;
    QFrame* Panel3D1 = nullptr;          // sale panel
    QLineEdit* VentePrixText = nullptr;
    QLineEdit* DateVenteText = nullptr;
    QLineEdit* REmarquesVenteText = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* CANCEL = nullptr;
    QPushButton* Command1 = nullptr;     // Précédent
    QPushButton* Command2 = nullptr;     // Suivant
    QPushButton* Command3 = nullptr;     // Mode Creation
    QLineEdit* Text2 = nullptr;          // hidden: number of the last add made through OK
    QScrollBar* HScroll1 = nullptr;      // hidden: list row of the article shown

    // The article list's grid, for stepping (set by the list before it opens the window).
    FlexGrid* GrilleListe = nullptr;
    // The number a contract hands over; goes into Text1 once the window has loaded.
    void PreRempliNumero(const QString& numero) { m_numeroPreRempli = numero; }

    // ---- Window events and handlers
    void Form_Load() override;
    void OK_Click();
    void CANCEL_Click();
    void Command1_Click();  // Précédent
    void Command2_Click();  // Suivant
    void Command3_Click();  // Mode Creation
    void Text4_GotFocus();
    void MaskedValVente_KeyDown(int& KeyCode, int Shift);
    void ToucheEditionArticle(int KeyCode);

    // ---- Procedures
    void ChargeArticle();
    // The save of the current mode; true when something was written.
    bool EnregistreArticle();
    // True when no article of the database bears the number; nothing when the database
    // cannot be read (the reason is said), so a failure never reads as a duplicate.
    std::optional<bool> NumArticleLibre(Database& Base, const QString& Numero);
    bool ControleLiensArticle() { return true; }
    void RempliType();
    void RempliMarque();
    void RempliCategoriePrix();
    void RempliFixation();
    // The price category the window stores: the code of the chosen tariff entry (or the
    // typed code), one character; empty when the entry has no code.
    QString CodeCategoriePrix() const;

    // Opens the window to create an article a contract line or the exchange window did
    // not find: add mode, closing after the add, the number preset.
    static void OuvreCreation(const QString& Numero);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the last add came to: a refused duplicate closes a window opened from a
    // contract as a stored add does; a failed write keeps it open with what was typed.
    enum DernierAjout { PasDAjout, AjoutRefuse, AjoutEchoue };

    void construitFenetre();
    QString baseDeLArticle() const;
    // The checks OK and F9 make before saving; false (after a message) when one fails.
    bool controleSaisie();
    // The values of the sale panel, checked; false (after a message) when one cannot be
    // stored.
    bool lisVente(QVariant* prix, QVariant* date);
    // Writes the fields of the window; a stored article keeps its rental counters (the
    // save adds what the clerk changed in them), a new one takes the boxes'.
    void ecritChamps(class Recordset& rs, bool avecCompteurs = true);
    // What the clerk changed in the rental counters, added to them as stored now.
    bool ajouteCompteurs(Database& db, int32_t cle, DataError* pourquoi);
    void apresEnregistrement(bool fait);
    void pas(int delta);

    DernierAjout m_dernierAjout = PasDAjout;
    QString m_numeroPreRempli;
    QString m_supprime;  // the article the last delete removed, as the message names it
    bool m_pasAPas = false;
    // The article as loaded, its rental counters aside (they only grow by additions), and
    // the counters' boxes as loaded.
    StoredState::Loaded m_charge;
    // The boxes of sizes, prices, amounts and days, each shown from its stored number.
    QList<QLineEdit*> montants() const;
};
