#pragma once
// Small pieces the contract saves share between their source files.
#include <QString>
#include <QVariant>

#include "data/StoredState.h"

class Database;
class Recordset;
class Zaririon;

namespace Enregistrement {

// A language-file text of section CODELANGUE; the French wording when the file lacks the key.
QString texteLangue(const QString& cle, const QString& defaut);

// The client step of a new contract's save: updates the known client, or records one
// who is not in the file as the settings and the user decide. False when the database
// refused the write.
bool etapeClient(Zaririon& w, bool codeEnreg);

// The contract and its lines as stored, the open mark aside (the window sets it itself):
// what the window loaded, checked at the save against what is stored then, tells whether
// another workstation changed the contract meanwhile. False with the reason when unreadable.
bool etatContrat(Database& base, int32_t cle, StoredState::Loaded* etat, QString* erreur = nullptr);

// Writes fields into a record being added or edited and remembers the first refusal.
class Champs {
public:
    explicit Champs(Recordset& rs) : m_rs(rs) {}
    Champs& operator()(const QString& champ, const QVariant& valeur);
    bool ok() const { return m_ok; }
    QString erreur() const { return m_erreur; }

private:
    Recordset& m_rs;
    bool m_ok = true;
    QString m_erreur;
};

}  // namespace Enregistrement
