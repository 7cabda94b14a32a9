#pragma once
// The program's shared variables. Settings carry the name of their settings key; opening
// variables are written by an opener just before it shows its window and read by that
// window when it loads. One instance for the run, reached through glb().
#include <array>
#include <cstdint>

#include <QChar>
#include <QString>

#include "data/Query.h"

struct Globals {
    // ---- Start-up state
    QString GlbIniCourant;           // file the profile reads address
    QString GlbCheminIni;            // main settings file (Zariri.INI or TEST.INI)
    QString GlbEmplacementProgramme; // program folder, no trailing "\"
    QString GlbMentionTest;          // " TEST " in test mode
    std::array<QString, 11> GlbCodeEnreg{};  // identity codes, slots 1..10
    int16_t GlbNbreCodeEnreg = 0;

    // ---- Language
    int16_t GlbLangue = 0;           // 1 French, 2 German, 3 English
    int16_t GlbDecalageLangue = 0;   // 0, 1000, 2000
    QString GlbFichierLangue;        // key=value language file
    int16_t GlbNumFichierLangue = 0; // non-zero while the language file is open
    QString GlbFichierImpression;    // print-label file
    QString GlbOui;                  // yes mark of the grids
    QString GlbNon;                  // no mark of the grids

    // ---- Rezedif.ini
    int16_t GlbFixeImprimanteResCaisse = 0;
    QString GlbCaisseEnregistrer;
    QString GlbCaisseCredit;
    double GlbOptionZaririon = 0;
    int16_t GlbAucunMntSaison = 0;
    int16_t GlbEnrClientIdentite = 0;
    int16_t GlbFlagCategorieRezudaz = 0;
    int16_t GlbSuiviLog = 0;
    int16_t GlbHistoriqueEnc = 0;
    int16_t GlbHistoriqueTotal = 0;
    int16_t GlbFontCaisseSize = 0;
    int16_t GlbCtrPassArt = 0;
    int16_t GlbCtrNumVendeur = 0;
    int16_t GlbImpCarteCredit = 0;
    int16_t GlbNomPosition = 0;
    double GlbChangementPage = 0;
    int16_t GlbEnregistreClientCarte = 0;
    QString GlbBaseMoniteur;
    QString GlbFichierMoniteur;
    int16_t GlbTypeRayonGroupe = 0;

    // ---- Database paths
    // The shop's database server (a libpq connection string) when its databases are not
    // files under the data root: each path below then names a schema of the shop's database.
    QString GlbServeur;
    QString GlbBase;
    QString GlbBaseArchive;
    QString GlbBasePret;
    QString GlbBaseArticleZ;
    QString GlbBaseDonneearticle;
    QString GlbBaseClientRecherche;
    QString GlbBaseDonneeRes;
    QString GlbBaseDonneeStock;
    QString GlbBaseDonneeFacture;

    // ---- Main settings file
    int16_t GlbChiffreCours = 0;
    int16_t GlbBarMan = 0;
    int16_t GlbCombienPage = 0;
    int16_t GlbNomMaj = 0;
    int16_t GlbControleCle = 0;
    int16_t GlbControle = 0;
    double GlbEchelleLogo = 0;
    double GlbEchelleLogoFacture = 0;
    int16_t GlbOrientation = 0;
    QString GlbTypeMatCtrl;
    QString GlbPrefixeArticle;
    QString GlbPoliceFiche;
    int16_t GlbEncUnivers = 0;
    int16_t GlbMultiCategorie = 0;
    int16_t GlbListeDetailLoc = 0;
    int16_t GlbImpCategorie = 0;
    QString GlbFormatDefaut;
    int16_t GlbNbreType = 0;
    QString GlbSectionImpression;    // layout section of facture.ini: "IMPRESSION" + print type
    QString GlbTypeMatAss;
    QString GlbTypeMatBat;
    int16_t GlbArticleVenduAuto = 0;
    QString GlbCatPasAss;
    int16_t GlbNbreLigneHaut = 0;
    int16_t GlbMatricielleFiche = 0;
    int16_t GlbSaisonListe = 0;
    int16_t GlbLangueFiche = 0;
    QChar GlbCatRezudaz;
    int16_t GlbNumTypePaiement = 0;
    int16_t GlbQuestEnreClient = 0;
    int16_t GlbArchivageAuto = 0;
    int16_t GlbConfirm = 0;
    QString GlbEmail;
    QString GlbTelephone;
    int16_t GlbTicketAuto = 0;
    int16_t GlbEncaisLocAuto = 0;
    int16_t GlbTotalDeduction = 0;
    QString GlbLieu;
    QString GlbPoliceTicket;
    QString GlbPoliceTicketBig;
    int16_t GlbOuvertureCaisse = 0;
    int16_t GlbImprimeReglage = 0;
    int16_t GlbCptDebiteur = 0;
    int16_t GlbCptMarchandise = 0;
    QString GlbDescriptionTexte;
    QString GlbChapitre2;
    QString GlbChapitre3;
    QString GlbChapitre4;
    QString GlbChapitre5;
    QString GlbTxtAcompte;
    QString GlbTxtAcompte2;
    double GlbTauxTva = 0;
    QString GlbPlaceTicketCaisse;    // 20 characters
    int16_t GlbMatricielle = 0;
    QString GlbImprimanteLoc;
    QString GlbImprimanteCaisse;
    QString GlbImprimanteFicheMontage;
    int16_t GlbNbrePage = 0;
    int16_t GlbOptionCaisse = 0;
    QString GlbMenuCaption;          // caption text after "Velmora 4.01 : "
    int16_t GlbGrandeurSignature = 0;
    int16_t GlbBoolImpressionLogo = 0;
    int16_t GlbPosXImpressionLogo = 0;
    int16_t GlbPosYImpressionLogo = 0;
    int16_t GlbGrandeurTitre = 0;
    QString GlbZaririonJournaliere;
    QString GlbZaririonSaison;
    QString GlbNumzaririonJournaliere;
    QString GlbNumzaririonSaison;
    QString GlbNomPlace;             // 25 characters
    QString GlbNumCaisse;            // 20 characters
    QString GlbNumStock;             // 20 characters
    QString GlbMsgCaisse;            // 20 characters
    QString GlbNumTVA;               // 20 characters
    int16_t GlbClientRec = 0;
    int16_t GlbSon = 0;
    int16_t GlbHeureChgS = 0;        // hh*100+mm
    int16_t GlbHeureChgP = 0;

    // ---- Configuration and TypeArticle tables of the article database (ChargeConfiguration)
    std::array<double, 8> GlbCoursDevise{};      // exchange rates, 0..6 filled
    double GlbCoursActif = 0;                    // rate in force at the till
    std::array<QString, 7> GlbDevise{};          // currency names
    std::array<QString, 3> GlbTextCommentCap{};  // course-sheet remark buttons
    std::array<QString, 11> GlbTextComment{};    // remark texts, language * 3 + remark (0..8)
    int16_t GlbCollAdAMdeb = 0;                  // group courses: quarter-hour positions
    int16_t GlbCollAdAMfin = 0;
    int16_t GlbCollAdPMdeb = 0;
    int16_t GlbCollAdPMfin = 0;
    int16_t GlbCollKidAMdeb = 0;
    int16_t GlbCollKidAMfin = 0;
    int16_t GlbCollKidPMdeb = 0;
    int16_t GlbCollKidPMfin = 0;
    int16_t GlbCollMiniKidAMdeb = 0;
    int16_t GlbCollMiniKidAMfin = 0;
    int16_t GlbCollMiniKidPMdeb = 0;
    int16_t GlbCollMiniKidPMfin = 0;
    std::array<QString, 31> GlbTypeArticle{};    // department types, 1..GlbNbreTypeArticle
    int16_t GlbNbreTypeArticle = 0;

    // ---- Opening variables
    int16_t GlbModeOuverture = 0;
    int16_t GlbTypeLoc = 0;
    int16_t GlbRezudaz = 0;
    int16_t GlbTypeAppel = 0;
    int16_t GlbModeListe = 0;     // pick-list editor: 0 edits the chosen item, 1 adds one
    int16_t GlbModeZaririon = 0;
    int32_t GlbCleZaririon = 0;
    int32_t GlbClePret = 0;
    int16_t GlbAppelListeClient = 0;
    int16_t GlbTarifAssurance = 0;
    int16_t GlbModeListeCredit = 0;
    int16_t GlbModeRayon = 0;     // department edit: 0 edit, 1 add, 2 delete
    int32_t GlbCleRayon = 0;
    int16_t GlbModeFond = 0;      // cash float entry: 1 today, 0 the day GlbDateFond
    int32_t GlbDateFond = 0;
    double GlbCleFicheMontage = 0;   // creation date-time as a date serial
    double GlbCleFicheCours = 0;
    int16_t GlbCalculValeurZ = 0;
    int32_t GlbDateLivraisonDefaut = 0;  // collection date proposed by new binding sheets, fixed once a run
    int32_t GlbCleArticle = 0;
    int16_t GlbModeArticle = 0;
    int16_t GlbOperateur1 = 0;  // first criterion row's operator; 0: the article edit window closes after its add
    int16_t GlbOperateur2 = 0;
    int16_t GlbOperateur3 = 0;
    int16_t GlbOperateur4 = 0;
    int16_t GlbOperateur5 = 0;
    int16_t GlbOperateur6 = 0;
    int16_t GlbOperateur7 = 0;
    int16_t GlbOperateur8 = 0;
    int16_t GlbOperateur9 = 0;
    int16_t GlbOperateur10 = 0;
    int32_t GlbCleClient = 0;
    int16_t GlbModeClient = 0;
    int32_t GlbCleHotel = 0;
    int16_t GlbModeHotel = 0;
    int32_t GlbCleCategorie = 0;
    int16_t GlbModeCategorie = 0;
    int32_t GlbCleTarif = 0;
    int16_t GlbModeTarif = 0;
    int32_t GlbCleEmploye = 0;
    int16_t GlbModeArticleDispo = 0;  // availability criterion edit: 0 edit, 1 add, 2 delete
    int32_t GlbCleArticleDispo = 0;   // Cle of the criterion to edit or delete
    int16_t GlbModeEmploye = 0;
    int16_t GlbModeReservation = 0;   // reservation window: 0 edit, 1 add, 2 delete
    int32_t GlbCleReservation = 0;    // cle of the reservation to edit or delete

    // ---- Contract window state kept between its openings and lines
    QString GlbDernierTicket;        // the last receipt printed, lines ended by CR alone
    QString GlbVendeurFiche;         // ski man named at the identification question
    QString GlbVendeurArticle;       // seller chosen for the following lines
    int16_t GlbArticleAccepte = -1;  // -1 article of the current line accepted, 0 refused
    int16_t GlbGrandeurArticle = 0;  // size of the article just entered

    // ---- List queries handed between windows
    Query GlbSqlArticle;
    Query GlbSqlClient;
    Query GlbSqlHotel;
    Query GlbSqlCategorie;
    Query GlbSqlTarif;
    Query GlbSqlEmploye;
    Query GlbSqlZaririon;
    Query GlbSqlCours;
    Query GlbSqlPrereservation;
    Query GlbSqlListeJournaliere;
    Query GlbSqlListeSaison;
};

Globals& glb();
// Tests start each case from a fresh instance.
void resetGlobals();
