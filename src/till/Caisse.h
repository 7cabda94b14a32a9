#pragma once
// The cash register window: customer block, entry row, the ten parallel line lists of the
// sale in progress, totals in six currencies, payment type with its till fee, deposit frame
// of the credit sheets. One class written across several source files by concern:
//   Caisse.cpp              controls, loading, captions, payment types, keys, closing
//   CaisseLignes.cpp        line texts, totals, currencies, change due, line entry and editing
//   CaisseArticle.cpp       department box, codes, stock lookup, department check
//   CaisseEnregistrement.cpp posting of a sale, stock decrement, open-rental warning
//   CaisseTicket.cpp        receipt and cash drawer
//   CaisseClient.cpp        customer block: card swipe, client search, postcode, client save
//   CaisseFicheCredit.cpp   entry points of the credit and approval sheets
// Every member is declared here once.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/ChoixListe.h"
#include "core/NumberText.h"
#include "core/ContratCaisse.h"
#include "core/Vente.h"
#include "data/StoredState.h"
#include "platform/Modal.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class Database;
class MaskedEdit;

class Caisse : public Form, public DestinataireClient, public SourceVente {
    Q_OBJECT
public:
    explicit Caisse(QWidget* parent = nullptr);
    ~Caisse() override;

    // The client chosen in the client pick list, into the customer block and the billing
    // address.
    void RecoitClient(const ClientChoisi& Client) override;

    // The sale in the till as one value, built once from its lines (CaisseVente.cpp): what
    // the invoice data file and the invoice print read.
    Vente vente() const override;
    operator Vente() const { return vente(); }
    // Line i of the till as the sale holds it.
    LigneVente ligneVente(int i) const;
    // An invoice of this sale was printed: the date shows in the till.
    void factureImprimee(const QDate& jour) override;
    // The credit sheet `cle` loaded (GlbClePret) and shown at once; its sale, none when gone.
    std::optional<Vente> chargeFiche(int32_t cle) override;
    // Where a line of the till keeps its numbers (quantity, price, discount %, total,
    // discount amount), typed or loaded with its sheet.
    static constexpr int kNombresLigne = Qt::UserRole + 1;

    // ---- Customer block (frame Frame2)
    QFrame* Frame2 = nullptr;
    QComboBox* ComboTitre = nullptr;
    QLineEdit* Text1 = nullptr;            // family name; a swiped card arrives here
    QLineEdit* Text2 = nullptr;            // first name
    QLineEdit* Text3 = nullptr;            // address line 1
    QLineEdit* TxtAdresse2 = nullptr;
    QLineEdit* TxtAdresse3 = nullptr;
    QLineEdit* Text4 = nullptr;            // postcode
    QComboBox* Text5 = nullptr;            // locality, sorted list of the postcode lookup
    QComboBox* Combo1 = nullptr;           // country
    QLineEdit* Text6 = nullptr;            // telephone
    QLineEdit* Text7 = nullptr;            // identity
    QLineEdit* NumCarteCredit = nullptr;   // card number, kept masked
    QLineEdit* TxtDateEcheance = nullptr;  // card expiry "MM-YY"
    QLineEdit* TextRabais = nullptr;       // client discount %
    QLineEdit* TextCAClient = nullptr;     // client turnover
    QLineEdit* TextNumClient = nullptr;    // client key, "Rien" for none
    QLabel* Label2 = nullptr;              // captions of the block
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;

    // ---- Billing address (frame FrameAdresse, hidden at start)
    QFrame* FrameAdresse = nullptr;
    QComboBox* ComboFacTitre = nullptr;
    QLineEdit* TxtFacNom = nullptr;
    QLineEdit* TxtFacPrenom = nullptr;
    QLineEdit* TxtFacAdresse = nullptr;
    QLineEdit* TxtFacAdresse2 = nullptr;
    QLineEdit* TxtFacAdresse3 = nullptr;
    QLineEdit* TxtFacNpa = nullptr;
    QComboBox* TxtFacLocalite = nullptr;
    QComboBox* ComboTxtFacPays = nullptr;

    // ---- Entry row
    MaskedEdit* Element = nullptr;         // quantity
    QComboBox* ListeRubrique = nullptr;    // department text, its list the departments
    MaskedEdit* Montant = nullptr;         // unit price
    MaskedEdit* Rabais = nullptr;          // discount %
    MaskedEdit* Encaisse = nullptr;        // line total
    QLineEdit* TextAcheteur = nullptr;     // buyer
    QListWidget* RubriquePrix = nullptr;   // hidden: default amount of each department
    QListWidget* RubriqueType = nullptr;   // hidden: type of each department
    QLineEdit* TypeRayon = nullptr;        // hidden: department type of the line
    QLineEdit* Description = nullptr;      // hidden: stock article text of the line
    QLineEdit* CodeBar = nullptr;          // hidden: stock key of the line
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;

    // ---- The ten line lists; entry i of each belongs to line i
    QListWidget* DetailArticle = nullptr;  // display line (shown, selectable)
    QListWidget* DetailArticle2 = nullptr; // long line
    QListWidget* ListDesc = nullptr;       // description (shown)
    QListWidget* Totaux = nullptr;         // line total
    QListWidget* Listrabais = nullptr;     // discount amount
    QListWidget* ListNet = nullptr;        // unit price
    QListWidget* LstDate = nullptr;        // line date (shown)
    QListWidget* ListAcheteur = nullptr;   // buyer (shown)
    QListWidget* StockList = nullptr;      // stock key
    QListWidget* DetailTypeRayon = nullptr;// department type

    // ---- Totals and currencies
    QLabel* TotalNet = nullptr;
    QLabel* TotalRabais = nullptr;
    QLabel* TotalAEncaisser = nullptr;
    QLabel* ValeurEncaisse = nullptr;      // hidden: total on the 0.05 step
    QLabel* TotalEuro = nullptr;
    QLabel* Label22 = nullptr;             // name of the chosen currency
    std::array<QRadioButton*, 6> CheckDevise{};
    QLabel* Label4 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;

    // ---- Payment
    QFrame* Frame1 = nullptr;
    QComboBox* TypePaiement = nullptr;     // payment types in stored order
    QComboBox* FraisCaisse = nullptr;      // hidden: fee % of each payment type
    QLabel* Label1 = nullptr;
    MaskedEdit* MontantRecu = nullptr;     // amount received, in the chosen currency
    QLabel* ARendre = nullptr;             // change due, home currency
    QLabel* LabelPourcent = nullptr;
    QLabel* LabelFraisCaisse = nullptr;
    QLabel* Label11 = nullptr;

    // ---- Deposit (credit sheets)
    QFrame* FrameAcompte = nullptr;
    QLineEdit* TextAcompte = nullptr;
    QLabel* AcompteResteDu = nullptr;
    QLabel* MontantAcompteDirect = nullptr;
    QLabel* MontantAcompte = nullptr;      // hidden: deposit stored for the sheet
    QComboBox* ComboDateAcompte = nullptr; // date given to each new line

    // ---- Credit sheet
    QLineEdit* ClePret = nullptr;          // hidden: key of the loaded sheet, "0" for none
    QLabel* NbreImpression = nullptr;
    QLabel* DateDerniereImpression = nullptr;
    QLineEdit* Commentaire = nullptr;      // hidden
    QFrame* TextImpression = nullptr;      // hidden frame of the print texts
    QLineEdit* TextTitre = nullptr;
    QLineEdit* TextPar1 = nullptr;
    QLineEdit* TextPar2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;       // "Fiche de &Credit"
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;

    // ---- Invoicing marks and warnings
    QLabel* NumFacture = nullptr;          // hidden, "0" until an invoice is made
    QLabel* FlagFacture = nullptr;         // hidden
    QLabel* Label32 = nullptr;             // open-rental warning, red

    // ---- Buttons
    QPushButton* Command1 = nullptr;       // "&Annuler"
    QPushButton* Command2 = nullptr;       // "&Enregistrer"
    QPushButton* Command8 = nullptr;       // "Adresse de facturation >>"

    // ---- Window (Caisse.cpp)
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    // Annuler, Esc or the close box with sale lines not yet posted asks whether to drop
    // them; false keeps the till as it is.
    bool abandonAccepte();
    void Command1_Click();
    void Command8_Click();
    void ToucheCaisse(int& KeyCode, int Shift);
    void ChargeRayons();
    void ChargeTypesPaiement();
    void TraduitLibelles();
    void Label1_Change();
    // The contract of the contract window that opened the till, into the customer block and
    // the entry row.
    void CopieZaririon(const ContratCaisse& z);

    // ---- Lines and totals (CaisseLignes.cpp)
    static QString CompleteEspaces(const QString& Texte, int Largeur);
    // Display (largeur 20) and long (largeur 50) line of a till line.
    static QString LigneDetail(double Quantite, const QString& Rubrique, double Prix, double RabaisPc,
                               double Total, int Largeur);
    // The layout holds quantities 0 to 99, unit prices up to 99999.99 and discounts -9 to 99;
    // false, after a message, for a line the readers would misread.
    static bool LigneDansLimites(double Quantite, double Prix, double RabaisPc);
    // The first line shown by a list (the list box's TopIndex).
    static int TopIndex(const QListWidget* Liste);
    static void setTopIndex(QListWidget* Liste, int Index);
    // Reading positions of a display line.
    static double QuantiteLigne(const QString& Ligne);   // columns 1-2
    static double PrixLigne(const QString& Ligne);       // columns 25-33
    static double RabaisLigne(const QString& Ligne);     // columns 35-36
    static double TotalLigne(const QString& Ligne);      // column 38 to the end
    static QString RubriqueLigne(const QString& Long);   // columns 3-51 of the long line
    // Shows an amount in its label and gives the number the sale keeps: the amount to the
    // cent, as shown ("#0.00"). Nothing shows an empty label and counts 0.
    static double MontreMontant(QLabel* Label, std::optional<double> Montant);
    // An amount to the cent, halves away from zero: the number of what "#0.00" shows.
    static double AuCentime(double Montant);
    // The deposits (those stored on the sheet and the one typed) and what remains due, shown
    // and kept for the sale.
    void MontreAcomptes(double Acomptes, double ResteDu);
    // The total to cash in, as the till keeps it beside its label.
    double MontantAEncaisser() const { return m_totaux.aEncaisser; }
    // The hidden marks of the till, each shown and kept as its number: the loaded credit
    // sheet (0 none), its print count, the invoice made from the till (0 none), the deposits
    // stored on the sheet (none: an empty label), the department type of the entry row.
    void MontreClePret(int32_t Cle);
    int32_t ClePretChargee() const { return m_marques.clePret; }
    void MontreNbreImpression(double Nombre);
    void MontreNumFacture(int32_t Numero);
    void MontreAcompteStocke(std::optional<double> Montant);
    double AcompteStocke() const { return m_marques.acompteStocke; }
    void MontreTypeRayon(double Type, const QString& Texte);
    void MontreTypeRayon(double Type);
    // The client key shown in TextNumClient, 0 for none ("Rien", empty or not a number).
    int32_t NumeroClient() const { return m_marques.numClient; }
    // Shows the client's key in TextNumClient ("Rien" or "0" for none) with its number.
    void EcritNumClient(const QString& Texte, qint64 Numero);
    // Int(x * 20 + 0.5) / 20: the 0.05 step, halves upwards.
    static double Arrondi20(double x);
    int NombreLignes() const;
    void CalculeTotauxCaisse();
    // The total to cash in the chosen currency, at the rate in force.
    void ConvertitTotal();
    // An amount of the home currency in the chosen currency at the rate in force, to the
    // cent as the till shows it.
    static double EnDevise(double Montant);
    void CheckDevise_Click(int Index);
    void TypePaiement_Click();
    void MontantRecu_Change();
    void DetailArticle_Scroll();
    void DetailArticle_Click();
    void DetailArticle_KeyDown(int& KeyCode, int Shift);
    void Element_KeyDown(int& KeyCode, int Shift);
    void Montant_KeyDown(int& KeyCode, int Shift);
    void Rabais_KeyDown(int& KeyCode, int Shift);
    void Encaisse_KeyDown(int& KeyCode, int Shift);
    void TextAcheteur_KeyDown(int& KeyCode, int Shift);
    void Rabais_Change();
    void Montant_LostFocus();
    void AjouteArticleListe(int& KeyCode, int Shift);
    // The boxes of amounts, quantities and percentages each hold a number, else the clerk is
    // told which (by its caption) and the box takes the focus: false, and nothing is added or
    // saved. `LigneSeule`: only the entry row of a line.
    bool ControleMontants(bool LigneSeule = false);
    // Adds the line of the entry row after the department check; Insert readies the next
    // line, Enter moves on to the payment type. False when nothing was added.
    bool AjouteDepuisSaisie(bool Insert);
    // Appends one line to the ten lists from its values, then the totals and the scroll.
    // False, after a message, when the line does not fit the layout.
    bool AjouteLigne(double Quantite, const QString& Rubrique, double Prix, double RabaisPc, double Total,
                     const QString& Stock, const QString& Desc, double TypeRay);
    void SupprimeLigne(int Index);
    void DefileDernieresLignes();
    // Line-total rule of the entry row: Int(((100 - d) x p / 100) x q x 20 + 0.5) / 20.
    double TotalSaisie() const;

    // ---- Departments and codes (CaisseArticle.cpp)
    void ListeRubrique_Click();
    void ListeRubrique_KeyDown(int& KeyCode, int Shift);
    static bool AllNumerique(const QString& Texte);
    // The line's price, discount % and total as the entry row holds them.
    bool ControleRayon(QString& Rubrique, double Prix, double RabaisPc, double Total);
    QString ChercheArticleStock(int32_t Article, int16_t Magasin, int16_t Quantite);

    // ---- Posting (CaisseEnregistrement.cpp)
    void Command2_Click();
    // Mode 1 the whole sale, 2 the last line alone (deposit or balance of a credit sheet).
    // False when nothing was posted (empty till, or the databases refused: nothing stays).
    bool EnregistreVente(int16_t Mode, const QString& Acompte, int16_t Drapeau, int16_t Fermer);
    void controleZaririon();
    int16_t MajStockVente(int16_t Magasin, int32_t Article, int32_t Taille, double Total, int16_t Quantite);
    int16_t AjouteExportStock(const QString& Jour, int16_t Magasin, int32_t Article, int32_t Taille);

    // ---- Receipt and drawer (CaisseTicket.cpp)
    bool QuestionTicket() const;
    void ChoisitImprimanteTicket();
    void OuvreTiroir();
    // Mode 1 the sale's lines and totals, 2 the last line alone with the amount `Acompte`.
    void ImprimeTicket(int16_t Mode, const QString& Acompte);
    void RetourImprimanteNormale();
    static QString LigneMontant(const QString& Libelle, const QString& Montant);
    // The pause between two receipt documents; tests replace it.
    static std::function<void(int millisecondes)>& pauseTicket();

    // ---- Customer block (CaisseClient.cpp)
    void Text1_KeyDown(int& KeyCode, int Shift);
    void Text2_KeyDown(int& KeyCode, int Shift);
    void Combo1_KeyDown(int& KeyCode, int Shift);
    void Text1_Change();
    void Text4_LostFocus();
    void TextNumClient_Change();
    void LectureCarte(const QString& Piste);
    void RechercheClient(bool DepuisNom);
    int16_t LocaliteDepuisNpa(const QString& Npa);
    void EnregistreModifieClient();
    bool EditAddClient(int16_t Mode);
    // The client record as stored when its number reached the till (a pick, a contract,
    // a credit sheet), its turnover aside: what a save of the client compares with.
    void RetientClient();
    // The client's boxes as the client is stored now, after a save refused over another
    // workstation's change.
    void RechargeClient();
    // Adds a sale to the stored turnover of the till's client (a relative update in the
    // sale's commit) and shows the turnover as stored then.
    bool AjouteCAClient(Database& base, double Montant);
    void NouveauClient();                        // F7 in the country box
    void ControleClientLoc(const QString& Nom, const QString& Prenom);

    // ---- Credit sheets (CaisseFicheCredit.cpp: the entry points the credit sheets fill in)
    int16_t RempliCaisseFiche();
    void ChargeTexteImpression(int16_t Nombre);
    // Payee 1: the customer has paid it all; the whole sale is posted with the sheet, in
    // the same commit. Otherwise a deposit typed in the till is posted with the sheet.
    void FichedeCredit(int16_t Payee);
    void SoldeFichedeCredit();
    void Command4_Click();
    // The loaded sheet with its lines as stored when the till loaded it (RetientFiche), to
    // find at a save that closes or replaces it whether another workstation changed it
    // since: false, with the reason, when it did. A sheet the till did not load passes.
    void RetientFiche(Database& basePret, int32_t cle);
    bool FicheInchangee(Database& basePret, int32_t cle, QString* erreur) const;

protected:
    // Element_GotFocus, Montant_GotFocus, Rabais_GotFocus: the whole text selected.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A box of an amount, the caption that names it in a message, the number it takes.
    struct BoiteMontant {
        QLineEdit* boite;
        QLabel* nom;
        FormeSaisie forme;
    };
    std::vector<BoiteMontant> boitesMontants() const;
    // The totals as numbers, to the cent as their labels show them: what vente() hands on.
    struct TotauxCaisse {
        double net = 0, rabais = 0, aEncaisser = 0, acompteDirect = 0, resteDu = 0;
    };
    TotauxCaisse m_totaux;
    // The numbers beside the hidden marks and the figures shown by labels.
    struct Marques {
        int32_t clePret = 0, numFacture = 0, numClient = 0;
        double nbreImpression = 0, acompteStocke = 0, typeRayon = 0;
        double valeurEncaisse = 0;  // ValeurEncaisse: the total on the 0.05 step
        double pourcentFrais = 0;   // LabelPourcent: the fee % of the chosen payment type
        double totalDevise = 0;     // TotalEuro: the total in the chosen currency
    };
    Marques m_marques;
    // The fee % of a payment type as its table holds it: FraisCaisse keeps it as item data.
    double PourcentFrais(int Index) const;
    // The fee % of the chosen payment type into LabelPourcent; nothing clears it.
    void MontrePourcentFrais(std::optional<double> Pourcent);
    std::optional<double> m_aRendre;  // the change due, none when nothing is due
    void construit();
    void connecte();
    // The open database of a posting (the till's changes there stay one transaction).
    std::shared_ptr<Database> m_basePosting;
    bool m_ticketVoulu = false;
    bool m_changeRabais = false;   // the entry row is written whole: no line-total rule meanwhile
    bool m_ajouteCA = false;       // the posting raises the customer's turnover by the sale
    QString m_erreurClient;        // why the last client save failed
    DataError m_conflitClient;     // set when it failed over another workstation's change
    QString m_erreurStock;         // why the last stock decrement failed
    int32_t m_cleLignesFiche = 0;  // the credit sheet whose lines the till holds, 0 none
    StoredState::Loaded m_etatFiche;  // the loaded sheet as stored when loaded
    int32_t m_cleEtatFiche = 0;
    StoredState::Loaded m_clientCharge;  // the client as stored when it reached the till
    qint64 m_cleClientCharge = 0;
    // Export records of a posting, written once its decrements are stored.
    struct ExportStock {
        QString jour;
        int16_t magasin = 0;
        int32_t article = 0;
        int32_t taille = 0;
    };
    QList<ExportStock> m_exportsEnAttente;
    // Adds the records to their days' export files, in order; -1 after the message of a
    // file that could not be written (the records after it are not written).
    int16_t AjouteExportsStock(const QList<ExportStock>& Exports);
    bool m_exportsDifferes = false;
    // The posting settles the loaded sheet: it also closes the sheet and lowers the stock
    // of the sheet's lines, in the same commit.
    bool m_soldeFiche = false;
    // A credit sheet written by the posting before its commit: the cash journal and the
    // sheet reach their files together or not at all. `echec` is the message of a failure.
    struct FicheJointe {
        std::function<bool(Database& pret, QString& erreur)> ecrit;
        QString echec;
    };
    const FicheJointe* m_ficheJointe = nullptr;
};
