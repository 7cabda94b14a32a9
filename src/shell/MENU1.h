#pragma once
// The main window: the program's frame, open for the whole run. Its load is the start-up;
// every other window is opened from its menus and buttons (the openers), each after writing
// the opening variables the window reads when it loads.
//
// Written across several files: MENU1.cpp (layout, start-up, clock, quit, calculator,
// add-on buttons), Langue.cpp (captions and language items), Configuration.cpp (the
// configuration tables), MENU1_Openers.cpp (openers and commands of other subsystems),
// MotDePasse.cpp (the manager lock).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <QAction>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "core/FenetrePrincipale.h"

class MENU1 : public QMainWindow, public FenetrePrincipale {
    Q_OBJECT
public:
    explicit MENU1(QWidget* parent = nullptr);
    ~MENU1() override;

    // ---- The window's own events
    void Form_Load();        // the start-up
    // The program's start at the counter: the shop's files of an earlier layout brought up in
    // a window of their own, then this window loaded and shown maximised, also on a display
    // without a window manager, which ignores the request.
    void demarre();
    void Form_Activate();    // each time the main window becomes active again
    void Form_Resize();
    void Timer1_Timer();
    void quittermnu_Click();
    void Command3D14_Click();  // calculator
    void MnuCalc_Click();
    void Addon_Click(int n);   // add-on button n, 1 to 6
    void Addon1_Click() { Addon_Click(1); }
    void Addon2_Click() { Addon_Click(2); }
    void Addon3_Click() { Addon_Click(3); }
    void Addon4_Click() { Addon_Click(4); }
    void Addon5_Click() { Addon_Click(5); }
    void Addon6_Click() { Addon_Click(6); }

    // ---- Language (Langue.cpp)
    void ChangeLangueMenu();
    void Francaismnu_Click();
    void Allemandmnu_Click();
    void AnglaisMnu_Click();

    // ---- Configuration tables (Configuration.cpp)
    void ChargeConfiguration();

    // ---- Manager lock (MotDePasse.cpp)
    void MotPasse_Click();

    // ---- Openers (MENU1_Openers.cpp)
    void Command3D1_Click();
    void MnuZaririonSaison_Click();
    void Command3D2_Click();
    void MnuLocJounr_Click();
    void Command3D8_Click();
    void Command3D9_Click();
    void Command3D11_Click();
    void Command3D12_Click();
    void Article_Click();
    void Command3D3_Click();
    void Command3D16_Click();
    void Client_Click();
    void Command3D5_Click();
    void Hotel_Click();
    void Command3D6_Click();
    void Categorie_Click();
    void Tarif_Click();
    void Command3D7_Click();
    void Command2_Click();
    void MnuEmploye_Click();
    void MnuPays_Click();
    void MnuMarques_Click();
    void MnuType_Click();
    void MnuPrenom_Click();
    void ProvClient_Click();
    void MnuActivite_Click();
    void MnuTypeRayon_Click();
    void MnuTypePaiement_Click();
    void BoutonCaisse_Click();
    void MnuCaisse_Click();
    void FondDeCaisse_Click();
    void MnuCredit_Click();
    void MnuListSaison_Click();
    void MnuListLocJour_Click();
    void MnuImprimeFacture_Click();
    void MailingClientVIP_Click();
    void MailingCAJournalier_Click();
    void MnuMailintCACaisse_Click();
    void Command4_Click();
    void Command5_Click();
    void BtnMiseEnLoc_Click();
    void Command3D13_Click();
    void MNUVENTEOCCA_Click();
    void Command3D15_Click();
    void Changmodelloc_Click();
    void MnMatLocStock_Click();
    void Command6_Click();
    void Command7_Click();
    void MnuBaseDonneeArchivage_Click();
    void MnuConfigLoc_Click();
    void mnuConfImp_Click();
    void MnuAide_Click();
    // Statistics: each sets GlbModeOuverture to its statistic number.
    void MNUCACAT_Click();
    void MNUCACLIENT_Click();
    void MNUCAHOTEL_Click();
    void CANationalite_Click();
    void CaPaiement_Click();
    void MNUSKITAILLE_Click();
    void MNUCASNOTAILLE_Click();
    void MNUNBRESAISON_Click();
    void MNUNBREJOURN_Click();
    void MnuNbreFicheSaisEnCrs_Click();
    void MnuNbreFicheJourEnCrs_Click();
    void CATOTALJOURNALIERE_Click();
    void CATOTALZARIRIONSAISON_Click();
    void CaisseJour_Click();
    void MnuAssurance_Click();
    void MnuTaillePourcentage_Click();
    // A command that another subsystem carries out (archiving, results, exports ...).
    void Commande_Click(const QString& control);

    // ---- What other windows tell or ask (FenetrePrincipale)
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }
    using FenetrePrincipale::Height;
    using FenetrePrincipale::Width;
    void message(const QString& texte, bool repeint = false) override;
    void compte(const QString& texte) override;
    void setTitre(const QString& titre) override { setWindowTitle(titre); }
    void rendsTitre() override;
    void setMousePointer(int pointer) override;
    int MousePointer() const { return m_mousePointer; }
    const QWidget& widget() const override { return *this; }
    bool verrouOuvert() const override;
    void reponseMotPasse(const QString& reponse) override;
    bool ouvre(const QString& fenetre) override;
    bool fenetreDisponible(const QString& fenetre) const override;
    bool controleDisponible(const QString& controle) const override;

    // How Quit ends the program on Yes (tests replace it).
    std::function<void()> finProgramme;

    // An item or button enabled as the program wants it, and only while its window or
    // command is in this build.
    void setItemEnabled(QObject* control, bool enabled);
    // The enabled state as the program set it (and as this build allows): also for a hidden
    // item, which Qt itself always reports disabled.
    bool isItemEnabled(QObject* control) const;
    // Applies the build's targets again to every control (tests that add a stand-in).
    void refreshAvailability();
    // The control of the main window with this name (menu, item or button); nullptr if none.
    QObject* control(const QString& name) const;
    // The twenty items of the manager lock, in the order the lock disables them.
    QList<QAction*> itemsVerrouilles() const;

    // ---- Title band
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* Label1 = nullptr;   // title
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;   // version

    // ---- Button frames, top to bottom
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QFrame* Frame3 = nullptr;
    QFrame* Frame4 = nullptr;
    QFrame* Frame5 = nullptr;
    QPushButton* Command3d1 = nullptr;
    QPushButton* Command3d2 = nullptr;
    QPushButton* Command3d8 = nullptr;
    QPushButton* Command3d9 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* boutonCaisse = nullptr;
    QPushButton* Command3d3 = nullptr;
    QPushButton* Command3d5 = nullptr;
    QPushButton* Command3d6 = nullptr;
    QPushButton* Command3d7 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3d10 = nullptr;
    QPushButton* Command3d12 = nullptr;
    QPushButton* Command3d11 = nullptr;
    QPushButton* Command3d15 = nullptr;
    QPushButton* Command3d16 = nullptr;
    QPushButton* Command3d13 = nullptr;
    QPushButton* Command3d14 = nullptr;
    QPushButton* Command3d4 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* BtnMiseEnLoc = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Addon1 = nullptr;
    QPushButton* Addon2 = nullptr;
    QPushButton* Addon3 = nullptr;
    QPushButton* Addon4 = nullptr;
    QPushButton* Addon5 = nullptr;
    QPushButton* Addon6 = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QPushButton*, 6> Addons() const { return {Addon1, Addon2, Addon3, Addon4, Addon5, Addon6}; }

    // ---- Status bar
    QFrame* FrameStatus = nullptr;
    QLabel* Panel3D2 = nullptr;   // message panel
    QLabel* Panel3D4 = nullptr;   // clock and record-count panel

    // ---- Hidden members
    QLineEdit* TextReponse = nullptr;   // answer of the password window
    QTimer* Timer1 = nullptr;

    // ---- Menus
    QMenu* MnuZaririon = nullptr;
    QAction* MnuZaririonSaison = nullptr;
    QAction* MnuLocJounr = nullptr;
    QAction* MNUARCHIVAGE = nullptr;
    QAction* MnuConfigLoc = nullptr;
    QAction* mnuConfImp = nullptr;

    QMenu* MnuCaisses = nullptr;
    QAction* MnuDernierTicket = nullptr;
    QAction* FondDeCaisse = nullptr;
    QAction* MnuCaisse = nullptr;
    QAction* MnuTotalCaisse = nullptr;
    QAction* MnuResultat = nullptr;
    QAction* MnuResultarperiode = nullptr;
    QAction* MnuResPerProg = nullptr;
    QAction* MnuImprimeFacture = nullptr;
    QAction* MnuOuvTiroirCaisse = nullptr;
    QAction* MnuRecord = nullptr;
    QAction* MnuCredit = nullptr;
    QAction* MnuListeCodeBarre = nullptr;

    QMenu* mnudonneeperm = nullptr;
    QAction* Article = nullptr;
    QAction* Hotel = nullptr;
    QAction* Client = nullptr;
    QAction* Categorie = nullptr;
    QAction* Tarif = nullptr;
    QAction* MnuEmploye = nullptr;
    QAction* MnuPays = nullptr;
    QAction* ProvClient = nullptr;
    QAction* MnuActivite = nullptr;
    QAction* MnuMarques = nullptr;
    QAction* MnuType = nullptr;
    QAction* MnuPrenom = nullptr;
    QAction* MnuTypePaiement = nullptr;
    QAction* MnuTypeRayon = nullptr;

    QMenu* MnuStat = nullptr;
    QAction* MnuBaseDonneeArchivage = nullptr;
    QAction* MotPasse = nullptr;
    QAction* MNUCACAT = nullptr;
    QAction* MNUCACLIENT = nullptr;
    QAction* MNUCAHOTEL = nullptr;
    QAction* CANationalite = nullptr;
    QAction* CaPaiement = nullptr;
    QAction* MNUSKITAILLE = nullptr;
    QAction* MNUCASNOTAILLE = nullptr;
    QAction* CATOTALJOURNALIERE = nullptr;
    QAction* CATOTALZARIRIONSAISON = nullptr;
    QAction* CaisseJour = nullptr;
    QAction* MnuAssurance = nullptr;
    QAction* NbreArtLoue = nullptr;
    QAction* MNUNBRESAISON = nullptr;
    QAction* MNUNBREJOURN = nullptr;
    QAction* MnuNbreFicheSaisEnCrs = nullptr;
    QAction* MnuNbreFicheJourEnCrs = nullptr;

    QMenu* MnuOutils = nullptr;
    QAction* ExportCredit = nullptr;
    QAction* ListeAdLocVente = nullptr;
    QAction* ImportClient = nullptr;
    QAction* MnMatLocStock = nullptr;
    QAction* MnuInventaireZaririonSaison = nullptr;
    QAction* MnuCalc = nullptr;
    QAction* MNUVENTEOCCA = nullptr;
    QAction* MnuArtJourEnloc = nullptr;
    QAction* MnuRechercheArt = nullptr;
    QAction* MnuTaillePourcentage = nullptr;
    QAction* MenuEssai = nullptr;
    QAction* Changmodelloc = nullptr;
    QAction* MnuListeFacLoc = nullptr;
    QAction* MnuListLocJour = nullptr;
    QAction* MnuListSaison = nullptr;
    QAction* MNUARTICLENONRENDU = nullptr;
    QAction* MnuFactuFicheCredit = nullptr;
    QAction* MNULOCNONPAYE = nullptr;
    QAction* MailingClientVIP = nullptr;
    QAction* MailingCAJournalier = nullptr;
    QAction* MnuMailintCACaisse = nullptr;
    QAction* MnuPaques = nullptr;
    QAction* MnListCartLoc = nullptr;
    QAction* UpClientRech = nullptr;

    QMenu* Optionmnu = nullptr;
    QAction* Sauvemnu = nullptr;
    QAction* MnuOptimise = nullptr;
    QAction* basemnu = nullptr;
    QMenu* Languemnu = nullptr;
    QAction* Francaismnu = nullptr;
    QAction* Allemandmnu = nullptr;
    QAction* AnglaisMnu = nullptr;

    QAction* MnuAide = nullptr;      // a menu without items: the about box
    QAction* quittermnu = nullptr;   // a menu without items: quit

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void construitFenetre();
    void construitMenus();
    QAction* item(QMenu* menu, const char* name, const QString& caption, void (MENU1::*handler)(),
                  const QKeySequence& shortcut = {});
    QPushButton* bouton(QFrame* frame, const char* name, const QString& caption, void (MENU1::*handler)(),
                        int left, int top, int width, int height);
    QPushButton* bouton(QFrame* frame, const char* name, const QString& caption, std::function<void()> handler,
                        int left, int top, int width, int height);
    static QString fichierLangue(const QString& fichier);  // the French file when it is missing
    void captionne();              // the captions of the current language
    void verrouille();             // disables the twenty locked items
    void ouvreListeZaririon(int16_t typeLoc, const int16_t* rezudaz, int16_t modeOuverture);
    void ouvreStatistique(int16_t numero);
    void ouvre(const char* window);
    void choisitLangue(int16_t langue);

    QHash<QObject*, bool> m_wanted;   // enabled state the program asks for
    int m_mousePointer = 0;
};

// The main window of the run. Windows opened from it reach it here; when none was made
// (a window's own tests), a hidden one is made on first use.
MENU1& menu1();
