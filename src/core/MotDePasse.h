#pragma once
// The two manager passwords of the statistics and results. They live in the main settings
// file as salted, slow hashes, so that neither the program nor its settings hold them in
// clear and a copied settings file does not give them away quickly:
//   "pbkdf2-sha256$<rounds>$<salt>$<hex>"   PBKDF2-HMAC-SHA256 of the password (upper case)
//   "pbkdf2-sha256+sha256$<rounds>$<salt>$<hex>$<old salt>"
//                                           the same over an older value's SHA-256, so the
//                                           shipped password gets a salt of its own at each
//                                           installation without being known in clear
//   "<salt>$<hex>"                          the older form, SHA-256 of salt and password; it
//                                           still opens, and is redone at the next right answer
#include <QString>
#include <QStringList>

#include "platform/FileWrite.h"

namespace MotDePasse {

// Section and keys of the main settings file.
inline const QString Section = QStringLiteral("SERVICEPASS");
inline const QString CleGerant = QStringLiteral("MotPasseGerant");      // statistics and results
inline const QString CleResultat = QStringLiteral("MotPasseResultat");  // the period result alone

// Rounds of PBKDF2 for a value written now. Values of fewer rounds (200,000 before) still
// open and are written again at the next right answer; a count more than four times away
// from this either way is a damaged setting.
constexpr int Tours = 600000;
// Tests only: values written from now on take this many rounds (0: Tours again), so that
// laying out a data root for each test stays quick.
void toursPourEssais(int tours);
// The rounds a value written now takes.
int tours();

// The stored value of a password; a fresh random salt unless one is given.
QString hache(const QString& motPasse, const QString& sel = {}, int tours = 0);
// True when the answer matches the stored value (any of the forms above); false for an
// empty or malformed value.
bool correspond(const QString& reponse, const QString& stocke);
// True when a value is stored but is none of the forms above, or has a round count the
// program never writes: a damaged setting, which no answer opens.
bool endommage(const QString& stocke);
// True when a stored value is not of the current form and strength: the next right answer
// writes it again with hache().
bool aRefaire(const QString& stocke);
// An older "<salt>$<hex>" value wrapped with a fresh salt (the password stays the same);
// any other value comes back unchanged.
QString enveloppe(const QString& stocke, int tours = 0);
// Whether `stocke` is still the shipped value `livre`, as shipped or as this installation
// salted it: the shop has not set a password of its own.
bool estLivre(const QString& stocke, const QString& livre);

// The stored value of a key, from the main settings file of this run.
QString lit(const QString& cle);
// Puts `nouveau` in place of the value `lu` read before from a settings file, only while the
// file still holds `lu`: a password set meanwhile on another workstation stays as it was
// set. True when written or left for that reason; false with the reason when the file could
// not be written.
bool remplace(const QString& fichierIni, const QString& cle, const QString& lu, const QString& nouveau,
              FileWrite::Failure* why = nullptr);
// Gives the shipped passwords of settings files (Windows paths) a salt of this installation;
// values the shop has set are left alone. False when a file cannot be written.
bool saleInstallation(const QStringList& fichiersIni);
// Writes the two passwords (typed in any case) into a settings file.
bool definit(const QString& fichierIni, const QString& gerant, const QString& resultat);
// The manager sets the two passwords of this data root, each typed twice: they go into the
// main and the test settings of the program folder (the workstation settings read). ""
// when done, else what is wrong; nothing is written when an answer is refused.
QString definitDeuxFois(const QString& gerant, const QString& gerantBis, const QString& resultat,
                        const QString& resultatBis);

// The wrong answers in a row so far, kept in the main settings so that a restart does not
// shorten the next pause. Every workstation of the shop counts into the same key.
int echecs();
// One more wrong answer: the count as the file holds it now raised by one, under the file's
// lock, so wrong answers given on two workstations at the same moment both count. *n gets
// the count reached (the count read plus one when the file could not be written: then false
// with the reason, the file as it was).
bool ajouteEchec(int* n, FileWrite::Failure* why = nullptr);
// After a right answer the count starts again from 0: set anew, read from nothing. False
// with the reason when the settings file could not be written (it then stays as it was).
bool effaceEchecs(FileWrite::Failure* why = nullptr);

// The pause before the answer to the n-th wrong password in a row (n >= 1), in
// milliseconds: it doubles from one second up to half a minute.
int pauseApresEchec(int echecs);

}  // namespace MotDePasse
