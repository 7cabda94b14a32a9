#pragma once
// Shared procedures of the program: key=value lookups, name and string helpers, money
// format and rounding, weekday names, quarter hours, printer choice and sounds.
#include <cstdint>
#include <functional>
#include <memory>

#include <QDate>
#include <QString>
#include <QStringList>

#include "data/DataError.h"
#include "data/SeasonArchives.h"
#include "data/StoredState.h"

class Database;
class Transaction;
class QComboBox;

// ---- Databases
// The one way a window opens a database file of the settings. When it cannot be opened the
// clerk sees the one message (text 830: the file by its real path, and the reason) in a
// critical box with the given title, and the caller gets null, so it simply stops.
std::shared_ptr<Database> OuvreBase(const QString& Chemin, const QString& Titre = {});
// The same opener without the message, for a caller that tells the reason itself, once
// at the end of a longer task (an archiving, a save, a copy per file): the reason goes to
// *Raison (emptied when the file opens). `Silencieux` stands for a caller that stops
// quietly and needs no reason.
std::shared_ptr<Database> OuvreBase(const QString& Chemin, QString* Raison);
inline constexpr QString* Silencieux = nullptr;
// The one message for a database file that cannot be opened.
QString MessageBase(const QString& Chemin, const QString& Raison);
// A database error met while reading or writing, in a critical message box.
void ErreurBase(const QString& Raison);
void ErreurBase(const DataError& Erreur);
// The reason the data layer gave, in the program's language, naming the file where it
// really lies; "" when there was none.
QString RaisonBase(const DataError& Erreur);
// A window's write refused because another workstation changed the record since the
// window loaded it (DataCode::ChangedElsewhere): says what changed and that nothing was
// written, and offers to reload; true when the clerk takes the record as now stored.
// False, with nothing shown, for any other reason. `Avant` (what was not saved) comes first.
bool DemandeRecharge(const DataError& Erreur, const QString& Titre = {}, const QString& Avant = {});
// A window's write checked against what the window loaded, inside the write's transaction
// `T`: true when the record is stored as loaded and the write may go on. Otherwise the
// transaction is rolled back first (nothing is held while the clerk reads), then a record
// changed elsewhere is said with the offer to reload (`Recharge` runs on Yes), any other
// failure by its reason. A record deleted meanwhile passes: the window finds it gone and
// says so itself.
bool ControleCharge(Database& Base, Transaction& T, const StoredState::Loaded& Charge,
                    const std::function<void()>& Recharge, const QString& Titre = {});
// The season archives in the clerk's language: why a file is no archive of this program,
// the lines naming the archives passed over (empty when none), and why the season file
// at `CheminWin` could not be made.
QString RaisonArchive(const SeasonArchives::Raison& Raison);
QString MessageArchivesIgnorees(const QList<SeasonArchives::Ignoree>& Ignorees);
QString EchecArchive(const QString& CheminWin, const SeasonArchives::Creation& Resultat);

// ---- Key=value lookups
QString LitCleIni(const QString& Fichier, const QString& Section, const QString& Cle);
// Reads section "CODELANGUE" (or Section) of the language file; keeps it open between calls.
// An empty Fichier means the French file, so a shop without a language setting still reads texts.
QString LitTexteLangue(const QString& Fichier, const QString& Section, const QString& Cle);
// Closes the language file (the language menus call this before switching).
void FermeFichierLangue();
// A text of the current language file (section CODELANGUE), "" when the file lacks the key.
QString texteLangue(const QString& Cle);
inline const QString kFichierFrancais = QStringLiteral("c:\\userdat\\magasin\\zaririon\\francais.txt");

// ---- Names and strings
QString ExtraitLettres(const QString& Texte);
QString EnleveNonLettres(const QString& Texte);
QString FormateNom(const QString& Texte, int16_t Mode);
QString DecrementeDernierCar(const QString& Texte);
QString IncrementeDernierCar(const QString& Texte);
int16_t DecoupeChaine(QStringList& Tableau, const QString& Texte, const QString& Separateur);
QString EspaceCaracteres(const QString& Texte);
QString CoupeAuNul(const QString& Texte);
// n blanks (none for n <= 0), and a text cut or padded with blanks to a fixed width: the
// columns of receipts and tickets.
QString Blancs(qsizetype n);
QString Fixe(const QString& Texte, int Largeur);
bool ExisteRepertoire(const QString& Repertoire, const QString& Nom);
int16_t ExtraitNumero(const QString& Texte);

// ---- Money
QString FormateMontant(const QString& Montant);
QString FormateMontant(double Montant);
double ArrondiCinqCentimes(double Montant);

// ---- Payment cards
// A card number as it may be shown, stored and printed: every digit but the last four
// becomes "*".
QString MasqueCarte(const QString& Numero);

// ---- Lists
// Shows a text in a combo box: typed into an editable one, else its equal entry selected.
void MontreTexteListe(QComboBox* Liste, const QString& Texte);

// ---- Days and hours
QString RetourneNomJour(const QDate& LaDate);
QStringList HeuresQuart();  // the 44 labels 08:00 .. 18:45
void RempliHeuresQuart(QComboBox* Liste);
QString RetourneHeureQuart(double Index);

// ---- Printer choice and sounds
// Writes the printer text as the default printer ("device" of section "windows" of win.ini).
void EcritImprimanteDefaut(const QString& Imprimante);
void ChoisitImprimante(const QString& Imprimante);
// The installed queue a printer text names: the device name before its first comma, found by
// the queue's name or description, without regard to case and word for word (the rule of
// every printer setting); "" when none.
QString FileImprimante(const QString& Imprimante);
// A print face that is not installed, and a document kept in a file for want of its printer,
// are said to the user in the program's language.
void InstalleAvisPolicesImpression();
void JoueSon(const QString& Fichier);
// Opens the cash drawer: the receipt printer's own "control" font turns the character into
// the drawer's pulse; the text then goes on in `PoliceApres`.
void ImpulsionTiroir(const QString& PoliceApres);
