#pragma once
// The rental contract window: header (client, hotel, category, period, employee, payment
// fields), the line grid and the totals. One class written across several source files by
// concern; every member is declared here once.
#include "core/ContratCaisse.h"
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "articles/ArticleED.h"  // the article window that creates a missing article
#include "core/ChoixListe.h"
#include "core/NumberText.h"
#include "data/StoredState.h"
#include "platform/Modal.h"
#include "core/DataControl.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class FlexGrid;
class MaskedEdit;

class Zaririon : public Form, public DestinataireClient, public DestinataireHotel, public SourceContrat {
    Q_OBJECT
public:
    explicit Zaririon(QWidget* parent = nullptr);
    ~Zaririon() override;

    // The client chosen in the client pick list, into the client block and the family panel.
    void RecoitClient(const ClientChoisi& Client) override;
    // The hotel chosen in the hotel pick list; a hotel whose stays are not paid ticks the
    // test box and sets the payment type to "Sans paiement".
    void RecoitHotel(const QString& Residence, bool SansPaiement) override;
    // Standing open behind the till, and the contract the till takes over (ZaririonCaisse.cpp).
    bool contratOuvert() const override;
    ContratCaisse contratPourCaisse() const override;

    // ---- Client block
    QComboBox* ComboTitre = nullptr;       // title, sorted
    QLineEdit* Text1 = nullptr;            // surname
    QComboBox* text2 = nullptr;            // first name, editable list from prenom.dat
    QLineEdit* Text3 = nullptr;            // address line 1
    QLineEdit* Text22 = nullptr;           // address line 2
    QLineEdit* Text23 = nullptr;           // address line 3
    QLineEdit* Text4 = nullptr;            // postcode
    QComboBox* Text5 = nullptr;            // locality, editable
    QComboBox* Combo1 = nullptr;           // country, editable sorted list from pays.dat
    QLineEdit* Text6 = nullptr;            // telephone
    QLineEdit* Text7 = nullptr;            // identity
    QLineEdit* TextCarteCredit = nullptr;  // card number (kept masked)
    QLineEdit* TextEcheance = nullptr;     // card expiry
    QLineEdit* TextEmail = nullptr;
    QLineEdit* TextCAClient = nullptr;     // client turnover, display only
    QLineEdit* TextRabais = nullptr;       // client discount
    QLineEdit* TextNumClient = nullptr;    // hidden client key, "Rien" until a client is known
    QFrame* InfoCLient = nullptr;          // hidden family panel
    std::array<QLineEdit*, 4> PrenomInfo{};
    std::array<QLineEdit*, 4> Poids{};
    std::array<QLineEdit*, 4> Semelle{};
    QPushButton* Command2 = nullptr;       // "&Ok" of the family panel
    QLabel* Label31 = nullptr;             // family panel captions
    QLabel* Label32 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label40 = nullptr;             // "Carte crédit"
    QLabel* LabelTitre = nullptr;          // "Titre", beside the form of address
    QLabel* Label1 = nullptr;              // captions of the client block
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;

    // ---- Hotel and category
    QLineEdit* Text9 = nullptr;            // hotel or chalet
    QLabel* Hotel = nullptr;
    QComboBox* Combo2 = nullptr;           // client category
    QComboBox* Combo3 = nullptr;           // hidden: discount of each category
    QComboBox* Combo4 = nullptr;           // hidden: cash discount of each category
    QLabel* Categorie = nullptr;

    // ---- Period
    MaskedEdit* MaskedEditDateD = nullptr; // first day
    MaskedEdit* MaskedEditDateF = nullptr; // last day
    QLineEdit* Label9 = nullptr;           // number of days (a text box)
    // What the days box takes: a whole count of days, 16 bits.
    static constexpr FormeSaisie FormeJours = FormesSaisie::Entre(FormesSaisie::Entier, 0, 32767);
    // The days the box holds, or the last count it held while its text is none.
    int16_t JoursEntete();
    QLabel* Label10 = nullptr;             // weekday of the first day
    QLabel* Label11 = nullptr;             // weekday of the last day
    QLabel* DateD = nullptr;               // "Début"
    QLabel* DateF = nullptr;               // "Fin"
    QLabel* Jours = nullptr;               // "Nbre de jours"

    // ---- Contract
    QComboBox* ComboEmploye = nullptr;     // ski man, "(Aucun) \0" = none
    QComboBox* ComboVendeur = nullptr;     // hidden: employees of the identification question
    QLabel* Label19 = nullptr;
    QCheckBox* CheckTypeLoc = nullptr;     // ticked for a day contract
    QCheckBox* CheckRezudaz = nullptr;
    QCheckBox* CheckLocMN = nullptr;       // "Test": no payment
    QCheckBox* CheckPasArchiver = nullptr; // "Ne pas arch."
    QLabel* Label24 = nullptr;             // automatic printing text

    // ---- Lines
    QFrame* Panel3D4 = nullptr;
    FlexGrid* Grid1 = nullptr;
    QLabel* Label12 = nullptr;             // column headings over the grid
    static QString TitreColonne(int c);    // the heading Label12 draws over line column c

    // ---- Payment frame
    QFrame* Frame1 = nullptr;
    QComboBox* Combo5 = nullptr;           // payment type
    QComboBox* ComboFraisCaisse = nullptr; // hidden: till fee of each payment type
    QLineEdit* Text8 = nullptr;            // hidden
    QLineEdit* Text10 = nullptr;           // hidden
    QLineEdit* Text11 = nullptr;           // insurance rate %
    QLineEdit* Text12 = nullptr;           // cash discount, an amount
    QLineEdit* Text13 = nullptr;           // discount %
    QLineEdit* Text14 = nullptr;           // amount cashed in all
    QPlainTextEdit* Text15 = nullptr;      // comment, 255 characters at most
    QLineEdit* Text16 = nullptr;           // hidden: number of lines with an article
    QLineEdit* Text17 = nullptr;           // amount to cash
    QLineEdit* Text18 = nullptr;           // deposit
    QLineEdit* Text19 = nullptr;           // cashed before this opening
    QLineEdit* Text20 = nullptr;           // cashed now, added to Text14 by Enter
    QLabel* TotalBrut = nullptr;
    QLabel* TotalAssurance = nullptr;
    QLabel* TotalRabais = nullptr;
    QLabel* MontantNonEncaisse = nullptr;
    QLabel* TotalTest = nullptr;
    QLabel* Label18 = nullptr;             // rest
    QLabel* Label13 = nullptr;             // payment captions
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label36 = nullptr;             // "Total en test"
    QLabel* Label37 = nullptr;             // "F11"
    QLabel* Label39 = nullptr;             // "F9"

    // ---- Buttons
    QPushButton* Command3 = nullptr;       // "Info"
    QPushButton* Command3d1 = nullptr;     // "Payé"
    QPushButton* Barman = nullptr;         // "BarMan"
    QPushButton* Command4 = nullptr;       // "Occasion"
    QPushButton* Command5 = nullptr;       // "Fiche mont."
    QPushButton* Command6 = nullptr;       // "Fiche Cours"
    QPushButton* Command7 = nullptr;       // "Imprimer"
    QPushButton* Command8 = nullptr;       // "Hist. Enc."
    QPushButton* Command1 = nullptr;       // archive mode: Esc closes, F9 prints

    // ---- Numbers the window shows, kept as it computed or loaded them, never read back
    // from their texts.
    // The totals as shown, each the number of its text (to the cent).
    struct Totaux {
        double brut = 0, assurance = 0, rabais = 0, nonEncaisse = 0, test = 0, aEncaisser = 0, reste = 0;
    };
    Totaux m_totaux;
    // The client's key in TextNumClient: nothing shows "Rien"; 0 while no client is known.
    void EcritCleClient(std::optional<qint64> cle);
    qint64 m_cleClient = 0;
    // The stored contract's number in LabelNumFiche; 0 for a contract not yet stored.
    int32_t m_numFiche = 0;
    // The grid cell the focus returns to (Active, GrilleRow): column 0 for none.
    void RetientCellule(int col, int row);
    int m_colonneRetour = 0, m_ligneRetour = 0;

    // ---- Hidden state
    QLabel* Active = nullptr;              // grid column to restore, "0" = none
    QLabel* GrilleRow = nullptr;           // grid row to restore
    QLabel* LabelNumFiche = nullptr;       // contract number
    QLabel* LabelCredit = nullptr;         // "Credit" when the client has open credit sheets
    QLabel* Picture1 = nullptr;            // contract logo for printing
    QLabel* Picture2 = nullptr;            // course picture for printing
    QLineEdit* TextBarMan = nullptr;       // bar-code exchange link

    // ---- Data controls
    DataControl Data1, Data2, Data3, ArchArt, ArchArtCible;

    // ---- Window events and opening
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Paint();
    // Esc or the close box on a contract changed since it was opened asks whether to drop
    // the changes; false keeps the window and all that was typed.
    bool abandonAccepte();
    // What the clerk can change, as one text: the header's fields and the lines with an
    // article. Taken when the window first comes up, compared when it is closed.
    QString etatSaisi() const;
    QString m_etatInitial;
    static bool ExisteFichier(const QString& Chemin);
    void Command1_KeyDown(int& KeyCode, int Shift);
    void Label40_Click();

    // ---- Line grid
    void InitialiseGrille();
    void AjouteLigne();
    // An amount of a line (rent, insurance, total, sale price) written with its number, so
    // that totals, saves and prints take the number and never read the text back.
    void EcritMontantLigne(int row, int col, double montant);
    // The amount kept with a line's cell; 0 for an empty cell.
    double MontantLigne(int row, int col) const;
    // A count or key of a line (its days, days before, its key, its sheets' keys) written
    // with its number, as its amounts are; the number kept with the cell (0 for none).
    void EcritNombreLigne(int row, int col, double nombre);
    double NombreLigne(int row, int col) const;
    // The days (or days before) of a line, a 16-bit count.
    int16_t JoursLigne(int row, int col) const;
    // The line columns whose cells keep their number beside their text.
    static bool ColonneChiffree(int col);

    // ---- Pricing and totals
    QString CalculeTarif(const QString& Cat, int16_t NbreJours, int16_t NbreJoursAvant);
    // The same price as a number.
    double PrixTarif(const QString& Cat, int16_t NbreJours, int16_t NbreJoursAvant);
    void CalculeAssurance(const QString& Cat, int16_t NbreJours, int16_t NbreJoursAvant);
    QString CalculePrixSaison(const QString& NumArticle);
    void CalculeTotaux();

    // ---- Period
    void DateD_Click();
    void Label10_Click();
    void DateF_Click();
    void Label11_Click();
    void MaskedEditDateD_KeyPress(int& KeyAscii);
    void MaskedEditDateF_KeyPress(int& KeyAscii);
    void MaskedEditDateD_LostFocus();
    void MaskedEditDateF_GotFocus();
    void MaskedEditDateF_LostFocus();
    void Label9_Change();

    // ---- Header keys and payment fields
    void ToucheFiche(int KeyCode, int Shift);  // Qt key code, Shift/Ctrl/Alt mask
    // The number boxes (rates, discounts, amounts cashed, deposit, the days, the family's
    // weights and sole sizes) each hold a number, else the clerk is told which and the box
    // takes the focus: false, and nothing is saved.
    bool ControlePaiement();
    void Text11_Change();
    void Text12_Change();
    void text13_Change();
    void Text14_Change();
    void Text17_Change();
    void Text19_Change();
    void Text20_KeyDown(int& KeyCode, int Shift);
    void Command4_Click();

    // ---- Saving and printing, built on this window by the storage and print code
    void EnregistreNouvelleFiche(int16_t& fin);
    void EnregistreFiche(int16_t& fin);
    // True when the contract's print went to a printer; `quandImprimee` runs once the print
    // system has taken it (Printer::EndDoc).
    bool ImprimeFiche(const std::function<void()>& quandImprimee = {});
    // Shift+F9: saves with the window left to the caller, prints what was stored, and closes.
    void ImprimeEnregistreEtFerme();
    // The save of F9 and Shift+F9 in the window's mode; with imprimer the contract is printed
    // once stored, under the number it was stored with. A refused save prints nothing. With
    // a question, it is asked only once the save has passed its checks and is stored, so
    // the clerk never answers for a save that is then refused.
    void enregistrePuisImprime(bool imprimer, int16_t& fin, std::function<bool()> question = {});
    // "Print the contract?" after a save, one wording on every road; true for Yes.
    static bool QuestionImpressionFiche();
    bool m_imprimeApresEnregistrement = false;
    std::function<bool()> m_questionImpression;
    // A contract with neither surname nor first name is saved only when the clerk says so;
    // otherwise the surname field takes the focus. Returns are not asked.
    bool nomAccepte();
    // "Fiche Cours": the course cards of the contract's lines.
    void Command6_Click();
    // "Fiche mont.": the binding-setting cards of the contract's lines.
    void Command5_Click();

    // ---- Counter moves: grid keys, returns, exchange, client block, card, postcode, bar codes (ZaririonGrille.cpp)
    // The grid's command keys: save, print, returns, line deletion, test mark, sheets, till,
    // article entry again, exchange, close. An archived contract only prints and closes.
    void Grid1_KeyDown(int& KeyCode, int Shift);
    // Ctrl+D on a loaded contract: the current line leaves the grid; a stored line is
    // deleted by the next save (its key goes into LignesEffacees).
    void EffaceLigne();
    // Keys (CleDetailLoc) of stored lines removed from the grid since the load; the save of
    // the contract deletes these DetaiLoc records in its transaction and empties the list.
    QList<int32_t> LignesEffacees;
    // F3 (column 23, course sheet) and F6 (column 22, binding-setting sheet) of the current
    // line: the line's sheet key, the sheet window, the article cell's colour.
    void FicheLigne(int Colonne);
    // Client block (ZaririonBlocClient.cpp)
    void Text1_Change();
    void Text1_KeyDown(int& KeyCode, int Shift);
    void Text1_LostFocus();
    void Text2_KeyDown(int& KeyCode, int Shift);
    void Text2_LostFocus();
    void Text3_KeyDown(int& KeyCode, int Shift);
    void Text4_KeyDown(int& KeyCode, int Shift);
    void Text5_KeyDown(int& KeyCode, int Shift);
    void Text6_KeyDown(int& KeyCode, int Shift);
    void Text7_KeyDown(int& KeyCode, int Shift);
    void Combo1_KeyDown(int& KeyCode, int Shift);
    void Text4_LostFocus();
    void Text5_LostFocus();
    void TextNumClient_Change();
    void Combo2_Click();
    void Command3_Click();
    void Command2_Click();
    // F6 in the address, postcode, locality, country, telephone and identity fields: the
    // client list on the surname alone; other keys go to ToucheFiche.
    void AppelListeClients(int& KeyCode, int Shift);
    // F7 in the country field: the block becomes a new client, whose key the window keeps.
    void EnregistreClient();
    // The first text of the client block (or the hotel) longer than its field in the client
    // file or the contract, as a message; "" when all fit. Checked before any save, so a
    // name is never cut.
    QString TexteClientTropLong(Database& base) const;
    // Card track typed into the surname field (PisteCarte.h), Enter.
    static QString EnleveDblChap(const QString& Texte);
    static QString PaysCarteCredit(const QString& Debut);
    // Postcode lookup and hotel field
    void RechercheLocalite(const QString& Npa);
    void Text9_KeyDown(int& KeyCode, int Shift);
    void CleLibreHotel();
    // Bar-code import (ZaririonBarman.cpp)
    void Barman_Click();
    // The article number of one line of the reader's result file; "" when the line is skipped.
    static QString CodeBarreLigne(const QString& Ligne);
    // Installs the keys, focus and change handlers of these controls (called by the constructor).
    void connecteCompteur();

private:
    void rechercheClient(bool triNomSeul);
    void ouvreListeClients(const QString& nomAvant);
    void enregistreFiche(bool imprimeEtFerme);
    QObject* m_filtreCompteur = nullptr;
    // A payment box, the caption that names it in a message, the number it takes.
    struct BoitePaiement {
        QLineEdit* boite;
        QLabel* nom;
        FormeSaisie forme;
    };
    std::vector<BoitePaiement> boitesPaiement() const;

public:
    // ---- end counter moves

    // ---- Line entry: line editor, article entry, article sets, availability criteria (ZaririonLignes.cpp)
    // The line editor: every character typed into the grid.
    void Grid1_KeyPress(int& KeyAscii);
    // The day count of a line being typed, as it stood before the first key: a decimal or
    // thousands mark in a count of days is told and the count put back as it was, the rest
    // of that typing ignored until Enter.
    struct SaisieJours {
        int row = -1, col = -1;
        std::optional<double> nombre;
        QString texte;
        bool refusee = false;
    } m_saisieJours;
    bool SaisieJoursRefusee(int row, int col, int k);
    // Small grid events: focus colours, the return cell, the tooltip.
    void Grid1_GotFocus();
    void Grid1_LostFocus();
    void Grid1_Click();
    void Grid1_MouseDown(int Button, int Shift);
    // A typed article number in its stored form (prefix, "I" and its zeros dropped).
    QString NormaliseNumArticle(const QString& Numero);
    // Fills and prices the current line from an article number or a "+criterion";
    // Force non-zero asks the article's own multi-category list whatever its Auto flag.
    void SaisieArticleLigne(QString& Numero, int16_t& Force);
    // Enter in the article column: article-set code or article, season price,
    // serving employee, confirmation, next line.
    void EntreeColonneArticle();
    // The warning text when the article is pre-reserved for a day of Du..Au, else "".
    QString ArticleReserve(const QString& Article, const QString& Du, const QString& Au);
    // Adds one article of a set on the grid's last line and appends a new line.
    void AjouteArticleFiche(const QString& Article);
    // Moves the last day of a returned line to the return day (ask 1: after a question,
    // repricing the line).
    void CorrigeDateRetour(int16_t Ask);
    // The multi-category choice on a ";"-separated list; may change the category.
    void QuestionMultiCategorie(const QString& Liste, QString& CategoriePrix);
    // Counts of Grid1_GotFocus runs, so that giving the focus back to a grid that already
    // has it still brings the cursor to the waiting cell.
    int m_focusGrille = 0;
    // Shows the article edit window to create a missing article (number given): add
    // mode, closing after its add, the number preset in its number field.
    std::function<void(const QString&)> OuvreEditionArticle = &ArticleED::OuvreCreation;

private:
    void repriceLigne(int row);
    void termineColonne(int col);
    void ecritJoursLigne(int row);
    void ecritFinSelonJours(int row);
    void ChargeArticlesFiche(const QString& Code, int row);
    void CreationArticleManquant(const QString& Numero);
    void CritereDisponible(const QString& Numero);
    QString TarifMultiCategorie(const QString& CategoriePrix);
    void ControleDisponibilite(const QString& Requete);

public:
    // ---- end line entry

    // ---- Storage: loading, lists, lines, payment records, snapshot (ZaririonChargement.cpp)
    void ChargeFiche();
    void ChargeDetailLoc();
    void ChargeCategories();
    void ChargeEmployes();
    void ChargePays();
    void ChargePrenoms();
    void ChargeTypesPaiement();
    void AfficheEmploye();
    // Payment records, written by the saves inside their transaction on the main database:
    // the day's total cashed on the contract GlbCleZaririon, and one history row. False
    // when the database refused the row (the save then rolls back).
    bool EnregistreEncaissement(double Montant);
    bool EncaisseHistorique(double Montant, const QString& Qui, const QString& TypePaiement, int32_t NumFiche);
    void Command8_Click();
    // History snapshot of what the window shows, written before a save (mode 1 new, 0 existing).
    void EcritHistorique(int16_t Mode);
    // The number of days of the period as the load shows it: inclusive, "0" when the last
    // day lies before the first.
    static QString JoursPeriode(const QString& debut, const QString& fin);
    // The key of the contract this window holds open in the live database: the load takes
    // this window's hold on it and marks it open (FichesOuvertes); 0 for a new contract, one
    // from the archive list or a key not found. The close takes away that hold, whatever the
    // opening variables hold by then (the article window changes GlbModeOuverture).
    int32_t CleFicheOuverte() const { return m_cleFicheOuverte; }
    int32_t m_cleFicheOuverte = 0;
    qint64 m_priseFicheOuverte = 0;  // this window's hold on it (FichesOuvertes)
    // Where a text goes in a list the control keeps sorted (after its equals).
    static int positionTriee(const QComboBox* liste, const QString& texte);
    // ---- end storage
    // ---- Storage: saving, client record, payment booking, receipt (ZaririonEnregistrement.cpp)
    // The first key from cle upward that no stored contract has; cle is raised as it goes.
    int32_t ControleCle(int32_t& cle);
    // Lines of the grid that hold an article, and those of them returned (the yes mark exactly).
    int16_t CompteArticles();
    int16_t CompteRendus();
    // The lines of a new contract: one DetaiLoc record per line that holds an article.
    bool EnregistreLignes();
    // The lines of a loaded contract: each line with a key edits its record, each line
    // without one is added; lines marked sold leave the fleet.
    bool EnregistreDetailLoc();
    // Adds the line at the grid's current row to the contract GlbCleZaririon.
    bool EnregistreLigneCourante();
    // The client file from the client block: the client of TextNumClient is updated, or a
    // new client is added and its key written back into TextNumClient.
    bool ModifieInfoClient();
    // The client record as stored when it reached the window (a pick, the contract's
    // load, an addition): what the client step of a save compares with.
    void RetientClient();
    // Sold article: copied into the article database with the line's days and amounts,
    // then removed from the rental fleet, after the user confirmed price and remark.
    // False only when a database refused the move.
    bool ArchiveArticleVendu(const QString& NumArticle, double Montant, int16_t Jours, double MontantTest);
    // The open credit sheet of the client the till is to load: a listed key, 0 for none.
    // The open credit sheet to take to the till: 0 for none, nothing when the clerk cancels.
    std::optional<int32_t> RechercheCreditsClient(const QString& Nom, const QString& Prenom);
    // Books a contract payment as one cash-journal row; the receipt and the cash drawer
    // follow once the save has stored everything (at once outside a save).
    bool EncaisseQuittance(const QString& Rayon, double RabaisPourcent, double RabaisFr, double Encaissementtotal,
                           double PrixtotalPce, double FraisCaisse, const QString& TypePaiement, int16_t TypeRayon);
    // "Payé": every line paid, the cashed amount set to the value of the lines not on test.
    void Command3D1_Click();
    // False when the last save stopped on an error: nothing of it was stored and the window
    // stayed open with its data (the Shift+F9 caller then keeps the window open too).
    bool EnregistrementReussi() const { return m_enregistrementReussi; }
    // Opened from the season archive list: read-only.
    bool archive() const;
    bool m_enregistrementReussi = false;
    QString m_erreurEnregistrement;  // reason of the failure of the step that failed
    bool m_enregistrementAnnule = false;  // the clerk cancelled a question of the save: nothing to tell
    // The contract as loaded, to find at its save whether another workstation changed it.
    StoredState::Loaded m_etatCharge;
    StoredState::Loaded m_clientCharge;  // the client as it reached the window
    qint64 m_cleClientCharge = 0;
    bool m_conflitEnregistrement = false;
    // Loads the contract again as stored, dropping what the window shows.
    void RechargeFiche();
    // The receipt of the payment booked by the running save, printed once the save stored it.
    struct Quittance {
        bool imprimer = false;
        QString rayon, typePaiement;
        double encaissement = 0, totalPce = 0, rabaisFr = 0;
    };
    Quittance m_quittance;
    bool m_quittanceEnAttente = false;
    bool m_enregistrementEnCours = false;
    // The article database of a running save, its transaction open once a sold article moved.
    std::shared_ptr<Database> m_baseArticleSave;
    void ImprimeQuittance(const Quittance& q);
    // ---- end saving

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construitEntete();
    // The window's title: the kind of contract and, once stored, its number with the save key.
    void afficheTitre();
    void construitLignes();
    void construitPaiement();
    void connecteEvenements();
    void LibereFicheOuverte();
    void QuestionVendeur();
    // Period helpers
    bool dateValide(const MaskedEdit* champ, QDate* date = nullptr) const;
    // First day of a line added to a stored contract: today, or tomorrow after the start
    // change-over hour, and never before the contract's first day when that is later.
    QDate debutLigneAjoutee() const;
    void ecritDate(MaskedEdit* champ, QLabel* jour, const QDate& date);
    void ecritJours(const QDate& debut, const QDate& fin);
    // The weekdays beside the period's two dates, for each that holds a date.
    void ecritJoursSemaine();
    void deplacePeriode(char mouvement);
    // A date field left (or Enter): a date the shop reads is written out in full and the
    // period follows; anything else is refused with the expected form and the field gets
    // back the date it held.
    void dateQuittee(MaskedEdit* champ, const QString& cleMessage);
    // A key typed in one of the period's two date fields: Enter checks it, + and - move the
    // period (the movements for this field), anything but a date's characters is swallowed.
    void toucheDate(MaskedEdit* champ, const QString& cleErreur, char plus, char moins, int& KeyAscii);
    // Lines still carrying the previous period of the header take the new one (asked once
    // for lines with dates of their own); returned lines keep theirs.
    void suitPeriode();
    QDate m_periodeDu, m_periodeAu;  // the header period the lines were last set from
    bool m_periodeSuivie = false;    // off while the window loads
    int m_lignesPropresSuivent = -1; // the clerk's answer for lines with their own dates
    void suitLigne(int row);
    // Focus colours of the header fields
    void peintFocus(QWidget* champ, bool focus);
};
