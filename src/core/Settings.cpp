/*
 * Reads the program's settings from its ini files at start, into the shared globals of glb() and
 * into a Workstation handed back to the caller. readAll runs the steps in the order they depend
 * on: readWorkstation reads Rezedif.ini, including the program location that chooseMainFile joins
 * to TEST.INI or Zariri.INI; chooseMainFile then sets GlbCheminIni, which every main* reading in
 * readMain uses. readDatabasePaths and readStartLanguage read the same main file through
 * GlbIniCourant, and presetListQueries fills the list queries. Numeric keys go through
 * NombreFichier with a "[SECTION] Key" label, and startFileChecks turns the state of each settings
 * file into a message for the clerk.
 */
#include "core/Settings.h"

#include <QDir>

#include "platform/IniFile.h"
#include "platform/IniFileSave.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Langues.h"
#include "core/NombreFichier.h"
#include "core/NumberText.h"
#include "core/ReglagesMagasin.h"
#include "core/Textes.h"
#include "data/Database.h"

namespace Settings {

// These convert a bare text and keep only the converted value, with no file or key label; Entier
// and Heure results are cut down to int16_t.
int16_t number(const QString& t) { return int16_t(ConvertitNombreFichier(t, GenreNombre::Entier).valeur); }
double real(const QString& t) { return ConvertitNombreFichier(t, GenreNombre::Reel).valeur; }
int16_t hour(const QString& t) { return int16_t(ConvertitNombreFichier(t, GenreNombre::Heure).valeur); }

// Cuts the text to `width`, then pads it with spaces, so the result always has exactly `width`
// characters: "Chamonix" at 5 gives "Chamo", "ab" at 5 gives "ab   ".
QString fixedWidth(const QString& t, int width) { return t.left(width).leftJustified(width, ' '); }

// An empty text gives QChar(0) rather than reading past the end.
QChar character(const QString& t) { return t.isEmpty() ? QChar(0) : t.at(0); }

// Every slot and the count are cleared first, so an earlier reading leaves nothing behind. A text
// without ';' gives no code at all, not even a single one.
void splitCodeEnreg(const QString& t)
{
    Globals& g = glb();
    g.GlbCodeEnreg.fill(QString());
    g.GlbNbreCodeEnreg = 0;
    if (t.isEmpty() || !t.contains(';'))
        return;
    // "A;B;" splits into "A", "B" and "", so the count becomes 3 and slot 3 holds an empty code.
    const QStringList pieces = t.split(';');  // the last piece is what follows the last ";"
    for (const QString& p : pieces) {
        // Ten slots: codes beyond the tenth are dropped rather than stopping the start.
        if (g.GlbNbreCodeEnreg >= 10)
            break;
        // The pre-increment fills slots 1 to 10 and leaves slot 0 empty; the count ends equal to
        // the last slot filled.
        g.GlbCodeEnreg[++g.GlbNbreCodeEnreg] = p;
    }
}

// The key's text as IniFile::readProfileString returns it. Callers pass trim false for texts whose
// blanks around them must stay, such as invoice chapters and ticket fonts.
QString text(const QString& file, const QString& section, const QString& key, bool trim)
{
    const QString v = IniFile::readProfileString(file, section, key);
    return trim ? v.trimmed() : v;
}

// The label names the setting, for example "[CAISSE] EncUnivers", so that what NombreFichier makes
// of a text can point at the file and key it came from.
double value(const QString& file, const QString& section, const QString& key, GenreNombre kind)
{
    return NombreFichier(file, QStringLiteral("[%1] %2").arg(section, key), text(file, section, key), kind);
}

namespace {
// The rz helpers always read Rezedif.ini. The main helpers read whatever file GlbCheminIni names
// at the moment of the call, so they give the main file only after chooseMainFile has set it.
QString rz(const char* section, const char* key) { return text("Rezedif.ini", section, key); }
int16_t rzNumber(const char* section, const char* key)
{
    return int16_t(value("Rezedif.ini", section, key, GenreNombre::Entier));
}
QString mainText(const char* section, const char* key, bool trim = true)
{
    return text(glb().GlbCheminIni, section, key, trim);
}
int16_t mainNumber(const char* section, const char* key)
{
    return int16_t(value(glb().GlbCheminIni, section, key, GenreNombre::Entier));
}
double mainReal(const char* section, const char* key) { return value(glb().GlbCheminIni, section, key, GenreNombre::Reel); }
int16_t mainHour(const char* section, const char* key)
{
    return int16_t(value(glb().GlbCheminIni, section, key, GenreNombre::Heure));
}
}  // namespace

Workstation readWorkstation()
{
    Globals& g = glb();
    // A new reading of the settings tells its own refusals only.
    NombresFichierRefuses();
    // Rezedif.ini is the current file only until chooseMainFile replaces it with the main file.
    g.GlbIniCourant = "Rezedif.ini";
    Workstation w;
    w.test = rzNumber("TEST", "Test");                                            // #1
    g.GlbFixeImprimanteResCaisse = rzNumber("CONFIRMATION", "FixeImprimanteResCaisse");  // #2
    // The key names run from BTN1CAPTION to BTN6CAPTION. The Latin-1 byte array lives until the
    // end of the statement, so the pointer passed to rz stays valid during the call.
    for (int i = 0; i < 6; ++i)                                                      // #3-#8
        w.addonCaption[i] = rz("ADDON", QStringLiteral("BTN%1CAPTION").arg(i + 1).toLatin1().constData());
    for (int i = 0; i < 6; ++i)                                                      // #9-#14
        w.addonVisible[i] = rzNumber("ADDON", QStringLiteral("BTN%1").arg(i + 1).toLatin1().constData()) != 0;
    g.GlbCaisseEnregistrer = rz("CAPTION", "CaisseEnregistrer");                     // #15
    g.GlbCaisseCredit = rz("CAPTION", "CaisseCredit");                               // #16
    w.optionZaririon = value("Rezedif.ini", "CONFIRMATION", "OptionZaririon", GenreNombre::Reel);      // #17
    g.GlbAucunMntSaison = rzNumber("CONFIGURATION", "AucunMntSaison");             // #18
    g.GlbEnrClientIdentite = rzNumber("CONFIGURATION", "EnrClientIdentite");       // #19
    g.GlbFlagCategorieRezudaz = rzNumber("CONFIGURATION", "FlagCategorieRezudaz"); // #20
    g.GlbSuiviLog = rzNumber("CONFIGURATION", "SuiviLog");                         // #21
    g.GlbHistoriqueEnc = rzNumber("CONFIGURATION", "HistoriqueEnc");               // #22
    g.GlbHistoriqueTotal = rzNumber("CONFIGURATION", "GlbHistoriqueTotal");        // #23
    g.GlbFontCaisseSize = rzNumber("CAISSE", "FontCaisseSize");                    // #24
    g.GlbCtrPassArt = rzNumber("CONFIGURATION", "GlbCtrPassArt");                  // #25
    g.GlbCtrNumVendeur = rzNumber("CONFIGURATION", "GlbCtrNumVendeur");            // #26
    g.GlbImpCarteCredit = rzNumber("IMPRESSIONFICHE", "ImpCarteCredit");           // #27
    g.GlbNomPosition = rzNumber("CONFIGURATION", "NomPosition");                   // #28
    g.GlbChangementPage = value("Rezedif.ini", "IMPRESSIONFICHE", "ChangementPage", GenreNombre::Reel);  // #29
    // A value below 0.1, zero and negatives included, becomes 0.75.
    if (g.GlbChangementPage < 0.1)
        g.GlbChangementPage = 0.75;
    g.GlbEnregistreClientCarte = rzNumber("CONFIGURATION", "EnregistreClientCarte");  // #30
    g.GlbEmplacementProgramme = rz("CONFIGURATION", "EmplacementProgramme");         // #31
    g.GlbBaseMoniteur = rz("ARCHIVEARTICLE", "BaseMoniteur");                        // #32
    g.GlbFichierMoniteur = rz("ARCHIVEARTICLE", "FichierMoniteur");                  // #33
    splitCodeEnreg(rz("CONFIGURATION", "CodeEnreg"));                                // #34
    g.GlbTypeRayonGroupe = rzNumber("CAISSE", "GlobalTypeRayonGroupe");            // #35
    // Only the test flag, the option and the add-on buttons travel in w; every other value read
    // here is already in the globals.
    return w;
}

// Needs GlbEmplacementProgramme from readWorkstation. An empty location gives the path
// "\Zariri.INI".
void chooseMainFile(bool testMode)
{
    Globals& g = glb();
    if (testMode)
        g.GlbMentionTest = " TEST ";
    g.GlbIniCourant = g.GlbEmplacementProgramme + (testMode ? "\\TEST.INI" : "\\Zariri.INI");
    // A machine of a shop that keeps its settings on the server reads the shop's keys and files
    // as the server has them now: its copy is brought up first, its own keys left as they are
    // (the first machine there puts what the server lacks of the shop's). A server that does not
    // answer leaves the copy as it was (the databases then tell it).
    const QString serveur = LitCleIni(g.GlbIniCourant, "BASEDONNEE", "Serveur").trimmed();
    if (!serveur.isEmpty()) {
        // The server is changed only when it differs from the one Database already uses.
        if (serveur != Database::server())
            Database::setServer(serveur);
        // copieLocale runs only when ReglagesMagasin::publie() returns a null value.
        if (ReglagesMagasin::publie().isNull())
            ReglagesMagasin::copieLocale();
    }
    // Stock.ini is read from its TEST section in test mode and from CONFIGURATION otherwise.
    g.GlbBaseDonneeStock = text("Stock.ini", testMode ? "TEST" : "CONFIGURATION", "BaseDonneeStock");  // #36
    // GlbCheminIni is set last, after the server copy, so the main* readings that follow see the
    // main file as it stands after that copy.
    g.GlbCheminIni = g.GlbIniCourant;
}

// Returns false only when the cash option is 1 and at least one of its four department keys is
// empty; with any other option it returns true.
bool readMain()
{
    Globals& g = glb();
    g.GlbBaseDonneearticle = mainText("ARCHIVEARTICLE", "BaseDonneearticle");       // #37
    g.GlbChiffreCours = mainNumber("TEST", "ChiffreCours");                          // #38
    g.GlbBaseClientRecherche = mainText("ARCHIVEARTICLE", "BaseClientRecherche");   // #39
    g.GlbBaseDonneeRes = mainText("ARCHIVEARTICLE", "BaseDonneeRes");               // #40
    g.GlbBarMan = mainNumber("CONFIGURATION", "BarMan");                             // #41
    g.GlbCombienPage = mainNumber("IMPRESSIONFICHE", "CombienPage");                 // #42
    g.GlbNomMaj = mainNumber("IMPRESSIONFICHE", "NomMaj");                           // #43
    g.GlbControleCle = mainNumber("CONFIGURATION", "ControleCle");                   // #44
    g.GlbControle = mainNumber("SERVICEPASS", "controle");                           // #45
    g.GlbEchelleLogo = mainReal("IMPRESSIONFICHE", "EchelleLogo");             // #46
    g.GlbEchelleLogoFacture = mainReal("IMPRESSIONFICHE", "EchelleLogoFacture");  // #47
    // A scale of 0 becomes 1, so an invoice logo is not printed at zero size.
    if (g.GlbEchelleLogoFacture == 0)
        g.GlbEchelleLogoFacture = 1;
    g.GlbOrientation = mainNumber("IMPRESSIONFICHE", "Orientation");                 // #48
    g.GlbTypeMatCtrl = mainText("CONFIGURATION", "TypeMatCtrl");                     // #49
    g.GlbPrefixeArticle = mainText("CONFIGURATION", "PrefixeArticle");               // #50
    g.GlbPoliceFiche = mainText("IMPRESSIONFICHE", "PoliceFiche");                   // #51
    g.GlbEncUnivers = mainNumber("CAISSE", "EncUnivers");                            // #52
    g.GlbMultiCategorie = mainNumber("CONFIRMATION", "MultiCategorie");              // #53
    g.GlbListeDetailLoc = mainNumber("DETAILLOC", "ListeDetailLoc");                 // #54
    g.GlbImpCategorie = mainNumber("IMPRESSIONFICHE", "ImpCategorie");               // #55
    g.GlbFormatDefaut = text("Facture.ini", "CONFIGURATION", "FormatDefaut", false); // #56
    // This key lives in Facture.ini, which mainNumber does not read, so value is called with that
    // file directly.
    g.GlbNbreType = int16_t(value("Facture.ini", "TYPEIMPRESSION", "NbreType", GenreNombre::Entier));  // #57
    g.GlbTypeMatAss = mainText("CONFIGURATION", "TypeMatAss");                       // #58
    g.GlbTypeMatBat = mainText("CONFIGURATION", "TypeMatBat");                       // #59
    g.GlbArticleVenduAuto = mainNumber("CONFIGURATION", "ArticleVenduAuto");         // #60
    g.GlbCatPasAss = mainText("CONFIGURATION", "CatPasAss", false);                  // #61
    g.GlbNbreLigneHaut = mainNumber("CONFIGURATION", "NbreLigneHaut");               // #62
    g.GlbMatricielleFiche = mainNumber("IMPRESSIONFICHE", "Matricielle");            // #63
    g.GlbSaisonListe = mainNumber("CONFIGURATION", "SaisonListe");                   // #64
    g.GlbLangueFiche = mainNumber("IMPRESSIONFICHE", "LangueFiche");                 // #65
    // Only the first character of the key is kept, and QChar(0) when the key is empty.
    g.GlbCatRezudaz = character(mainText("CONFIGURATION", "CatRezudaz"));            // #66
    g.GlbNumTypePaiement = mainNumber("CAISSE", "NumTypePaiement");                  // #67
    g.GlbQuestEnreClient = mainNumber("CONFIRMATION", "QuestEnreClient");            // #68
    g.GlbArchivageAuto = mainNumber("CONFIRMATION", "ArchivageAuto");                // #69
    g.GlbConfirm = mainNumber("CONFIRMATION", "Confirm");                            // #70
    g.GlbEmail = mainText("CAISSE", "Email");                                        // #71
    g.GlbTelephone = mainText("CAISSE", "Telephone", false);                         // #72
    g.GlbTicketAuto = mainNumber("Caisse", "TicketAuto");                            // #73
    g.GlbEncaisLocAuto = mainNumber("CAISSE", "EncaisLocAuto");                      // #74
    g.GlbTotalDeduction = mainNumber("CAISSE", "TotalDeduction");                    // #75
    g.GlbLieu = mainText("CAISSE", "Lieu", false);                                   // #76
    g.GlbPoliceTicket = mainText("CAISSE", "PoliceTicket", false);                   // #77
    g.GlbPoliceTicketBig = mainText("CAISSE", "PoliceTicketBig", false);             // #78
    // A font name shorter than two characters, an empty key among them, is replaced by "8 cpi".
    if (g.GlbPoliceTicketBig.size() < 2)
        g.GlbPoliceTicketBig = "8 cpi";
    g.GlbOuvertureCaisse = mainNumber("CAISSE", "OuvertureCaisse");                  // #79
    g.GlbImprimeReglage = mainNumber("IMPRESSIONFICHE", "ImprimeReglage");           // #80
    g.GlbCptDebiteur = mainNumber("FACTURE", "CptDebiteur");                         // #81
    g.GlbCptMarchandise = mainNumber("FACTURE", "CptMarchandise");                   // #82
    g.GlbDescriptionTexte = mainText("FACTURE", "DescriptionTexte", false);          // #83
    g.GlbChapitre2 = mainText("FACTURE", "Chapitre2", false);                        // #84
    g.GlbChapitre3 = mainText("FACTURE", "Chapitre3", false);                        // #85
    g.GlbChapitre4 = mainText("FACTURE", "Chapitre4", false);                        // #86
    g.GlbChapitre5 = mainText("FACTURE", "Chapitre5", false);                        // #87
    g.GlbTxtAcompte = mainText("FACTURE", "TxtAcompte");                             // #88
    g.GlbTxtAcompte2 = mainText("FACTURE", "TxtAcompte2");                           // #89
    g.GlbTauxTva = mainReal("FACTURE", "TauxTva");                             // #90
    g.GlbBaseDonneeFacture = text("Facture.ini", "CONFIGURATION", "BaseDonneeFacture", false);  // #91
    // Fixed at 20 characters, like the cash register fields below; the place name alone takes 25.
    g.GlbPlaceTicketCaisse = fixedWidth(mainText("CONFIGURATION", "PlaceTicketCaisse"), 20);   // #92
    g.GlbMatricielle = mainNumber("CONFIGURATION", "Matricielle");                   // #93
    g.GlbImprimanteLoc = mainText("CONFIGURATION", "ImprimanteLoc");                 // #94
    g.GlbImprimanteCaisse = mainText("CONFIGURATION", "ImprimanteCaisse");           // #95
    g.GlbImprimanteFicheMontage = mainText("CONFIGURATION", "ImprimanteFicheMontage");  // #96
    g.GlbNbrePage = mainNumber("CONFIGURATION", "NbrePage");                         // #97
    g.GlbOptionCaisse = mainNumber("CONFIGURATION", "OptionCaisse");                 // #98
    g.GlbMenuCaption = mainText("CONFIGURATION", "MenuCaption", false);              // #99
    g.GlbGrandeurSignature = mainNumber("CONFIGURATION", "GrandeurSignature");       // #100
    g.GlbBoolImpressionLogo = mainNumber("CONFIGURATION", "BoolImpressionLogo");     // #101
    g.GlbPosXImpressionLogo = mainNumber("CONFIGURATION", "PosXImpressionLogo");     // #102
    g.GlbPosYImpressionLogo = mainNumber("CONFIGURATION", "PosYImpressionLogo");     // #103
    g.GlbGrandeurTitre = mainNumber("CONFIGURATION", "GrandeurTitre");               // #104

    // Stays true unless the cash option requires the department keys checked below.
    bool departmentsComplete = true;
    if (g.GlbOptionCaisse == 1) {
        g.GlbZaririonJournaliere = mainText("CAISSE", "zaririonJournaliere");         // #105
        g.GlbZaririonSaison = mainText("CAISSE", "zaririonSaison");                   // #106
        g.GlbNumzaririonJournaliere = mainText("CAISSE", "NumzaririonJournaliere");   // #107
        g.GlbNumzaririonSaison = mainText("CAISSE", "NumzaririonSaison");             // #108
        departmentsComplete = !g.GlbZaririonJournaliere.isEmpty() && !g.GlbZaririonSaison.isEmpty()
                              && !g.GlbNumzaririonJournaliere.isEmpty() && !g.GlbNumzaririonSaison.isEmpty();
    }

    g.GlbNomPlace = fixedWidth(mainText("CONFIGURATION", "NomPlace"), 25);           // #109
    g.GlbNumCaisse = fixedWidth(mainText("CAISSE", "NumCaisse"), 20);                // #110
    g.GlbNumStock = fixedWidth(mainText("CAISSE", "NumStock"), 20);                  // #111
    g.GlbMsgCaisse = fixedWidth(mainText("CONFIGURATION", "MsgCaisse"), 20);         // #112
    g.GlbNumTVA = fixedWidth(mainText("CONFIGURATION", "NumTVA"), 20);               // #113
    g.GlbClientRec = mainNumber("CONFIGURATION", "ClientRec");                       // #114
    g.GlbSon = mainNumber("CONFIGURATION", "Son");                                   // #115
    g.GlbHeureChgS = mainHour("CONFIGURATION", "HeureChgS");                   // #116
    g.GlbHeureChgP = mainHour("CONFIGURATION", "HeureChgP");                   // #117
    return departmentsComplete;
}

void readDatabasePaths()
{
    Globals& g = glb();
    // These path keys are read with LitCleIni from GlbIniCourant and kept untrimmed; only Serveur
    // is trimmed.
    g.GlbBase = LitCleIni(g.GlbIniCourant, "BASEDONNEE", "Base");                   // #118
    g.GlbBaseArchive = LitCleIni(g.GlbIniCourant, "BASEDONNEE", "BaseArchive");     // #119
    g.GlbBasePret = LitCleIni(g.GlbIniCourant, "BASEDONNEE", "BasePret");           // #120
    g.GlbBaseArticleZ = LitCleIni(g.GlbIniCourant, "BASEDONNEE", "BaseArticleZ");   // #121
    // A workstation whose settings name the shop's server opens every database there; without
    // the key its databases stay the files under its data root.
    g.GlbServeur = LitCleIni(g.GlbIniCourant, "BASEDONNEE", "Serveur").trimmed();
    // An empty key leaves whatever server Database already had, for example the one chooseMainFile
    // set from the same key.
    if (!g.GlbServeur.isEmpty() && g.GlbServeur != Database::server())
        Database::setServer(g.GlbServeur);
}

double readStartLanguage()
{
    Globals& g = glb();
    // The key is read as a real number, so 2.5 or text that reads as 0 comes in as is.
    const double langue = NombreFichier(g.GlbIniCourant, QStringLiteral("[PREFERENCES] Langue"),
                                        LitCleIni(g.GlbIniCourant, "PREFERENCES", "Langue"), GenreNombre::Reel);  // #122
    // The shop's language holds for everything from the start: screen texts, language file
    // and the print labels. A value that names no language leaves them unset (French texts).
    const Langues::Langue* l = Langues::parNumero(langue == 1 ? 1 : langue == 2 ? 2 : langue == 3 ? 3 : 0);
    if (l) {
        g.GlbFichierLangue = l->fichierLangue;
        g.GlbFichierImpression = l->fichierImpression;
        g.GlbLangue = l->numero;
        g.GlbDecalageLangue = l->decalage;
    }
    // The value returned is the one read, not the number mapped above: 2.5 is returned as 2.5.
    return langue;
}

bool saveLanguage(int16_t langue)
{
    // Writes into GlbCheminIni, the same main file readStartLanguage reads through GlbIniCourant
    // once chooseMainFile has run; the result is what writeProfileString returns.
    return IniFile::writeProfileString(glb().GlbCheminIni, QStringLiteral("PREFERENCES"), QStringLiteral("Langue"),
                                       QString::number(langue));
}

void presetListQueries()
{
    Globals& g = glb();
    // The contract lists: season (TypeLoc true, stored -1) and day contracts, exchanges left out.
    g.GlbSqlListeSaison = Query("Select * from Zaririon where TypeLoc = ? and RezudazFlag = 0", {-1}).orderBy("nom, prenom");
    g.GlbSqlListeJournaliere = Query("Select * from Zaririon where TypeLoc = 0 and RezudazFlag = 0").orderBy("nom, prenom");
    g.GlbSqlArticle = Query("D");
    // Hotel, client and rate queries start as default Query objects.
    g.GlbSqlHotel = Query();
    g.GlbSqlClient = Query();
    g.GlbSqlTarif = Query();
    g.GlbSqlCategorie = Query("select * from categorie");
    g.GlbSqlEmploye = Query(" select * from Employe");
}

QList<FileProblem> startFileChecks()
{
    QList<FileProblem> problems;
    // The main file is empty when this runs before chooseMainFile, and the check below then skips
    // it.
    for (const QString& file : {QStringLiteral("Rezedif.ini"), glb().GlbIniCourant, QStringLiteral("Stock.ini"),
                                QStringLiteral("Facture.ini")}) {
        if (file.isEmpty())
            continue;
        // An empty local path means the file could not be found.
        const QString local = WinPath::toLocal(file);
        const IniFile::Health health = IniFile::examine(local);
        // The file where it really lies, or as the settings name it when it lies nowhere.
        const QString shown = local.isEmpty() ? file : QDir::toNativeSeparators(local);
        QString message;
        switch (health) {
        // A sound file adds no entry, so the list holds only the files with a problem.
        case IniFile::Health::Sound: continue;
        case IniFile::Health::Missing:
            // A missing file whose path could not be resolved gets text 697, the same text as an
            // unreadable file; one resolved but absent gets 696. The shown path fills %1 in each
            // text.
            message = TexteNumero(local.isEmpty() ? 697 : 696).arg(shown);
            break;
        case IniFile::Health::Unreadable: message = TexteNumero(697).arg(shown); break;
        case IniFile::Health::Empty: message = TexteNumero(698).arg(shown); break;
        case IniFile::Health::Binary: message = TexteNumero(3627).arg(shown); break;
        case IniFile::Health::Cut: message = TexteNumero(3628).arg(shown); break;
        }
        // Each entry keeps the name as the settings give it, the resolved path and the message.
        problems.append({file, local, message});
    }
    return problems;
}

QStringList startFileProblems()
{
    QStringList messages;
    // Only the messages of startFileChecks, in the same file order.
    for (const FileProblem& p : startFileChecks())
        messages << p.message;
    return messages;
}

// Each step relies on the globals that the one before it set. The completeness flag from readMain
// and the language read are both dropped here.
Workstation readAll(bool testMode)
{
    Workstation w = readWorkstation();
    chooseMainFile(testMode);
    readMain();
    readDatabasePaths();
    readStartLanguage();
    presetListQueries();
    return w;
}

}  // namespace Settings
