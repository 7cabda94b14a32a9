#pragma once
// Small pieces shared by the cash results, the turnover views, the reminders and the
// address exports of the main window: the number forms they print and copy, the dates the
// manager types, and the main window's data controls run on a query.
#include <QDate>
#include <QString>

#include "data/Query.h"

class DataControl;

namespace Resultats {

// "#,###,##0.00": two decimals, thousands grouped, with the marks of the regional settings.
QString montantGroupe(double montant);
// "#0.00": two decimals without grouping, the regional decimal mark.
QString montantSimple(double montant);

// The day a typed text names ("dd.mm.yyyy"); invalid when it names none.
QDate dateSaisie(const QString& texte);
// Whole days since 30.12.1899, as the journal stores its days.
int numeroJour(const QDate& jour);
// Today as the date boxes propose it.
QString aujourdhui();

// Points a data control at a database and a query and reads its rows. A failure (missing
// database or table) is told to the user with the engine's reason; false then.
bool ouvre(DataControl& data, const QString& base, const Query& requete);

}  // namespace Resultats
