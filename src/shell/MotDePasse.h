#pragma once
// The two manager passwords of the statistics and results. They live in the main settings
// file as salted hashes, "salt$hex" with hex the SHA-256 of the salt followed by the
// password in upper case, so that neither the program nor its settings hold them in clear.
#include <QString>

namespace MotDePasse {

// Section and keys of the main settings file.
inline const QString Section = QStringLiteral("SERVICEPASS");
inline const QString CleGerant = QStringLiteral("MotPasseGerant");      // statistics and results
inline const QString CleResultat = QStringLiteral("MotPasseResultat");  // the period result alone

// "salt$hex" for a password; a fresh random salt unless one is given.
QString hache(const QString& motPasse, const QString& sel = {});
// True when the answer hashes to the stored value; false for an empty or malformed value.
bool correspond(const QString& reponse, const QString& stocke);
// The stored value of a key, from the main settings file of this run.
QString lit(const QString& cle);

}  // namespace MotDePasse
