#pragma once
// Questions whose answer is one of a few numbered choices (a department category 1 to 7, an
// export type 1 or 2): a whole number within its bounds, read as every typed number is read
// (LitNombreSaisi), anything else told and asked again.
#include <optional>

#include <QString>

// The message for an answer that is not a whole number from `Min` to `Max`, naming the
// question by `NomBoite`.
QString MessageEntier(const QString& Texte, const QString& NomBoite, int Min, int Max);
// The answer's number when it is a whole number from `Min` to `Max`, else nothing.
std::optional<int> LitEntierEntre(const QString& Texte, int Min, int Max);
// Asks in an input box until the answer is a whole number from `Min` to `Max` (each other
// answer is told and offered again to correct); nothing when the clerk cancels or answers
// with nothing.
std::optional<int> DemandeEntier(const QString& Invite, const QString& Titre, const QString& Proposee,
                                 const QString& NomBoite, int Min, int Max);

// The postcode a typed address text begins with ("1950 Sion" gives 1950); 0 when it begins
// with no digit. A postcode is looked up, never stored as a number.
double NumeroPostal(const QString& Texte);
