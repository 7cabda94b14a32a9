/*
 * Formats amounts to two decimals with or without thousands grouping, turns typed text into dates
 * and dates into the journal's day numbers, and opens a data control on a query, showing the
 * engine's error when it fails.
 */
#include "reports/ResultatsCommun.h"

#include <QLocale>

#include "data/DateSerial.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/FenetrePrincipale.h"

namespace Resultats {

namespace {
// A sum that comes out a hair below zero is shown as zero, not as "-0.00".
double sansMoinsZero(double v)
{
    // At two decimals, -0.004 would print as "-0.00", so anything above -0.005 becomes 0.
    return (v < 0 && v > -0.005) ? 0.0 : v;
}
}  // namespace

QString montantGroupe(double montant)
{
    QLocale l;
    // Grouping is forced on even where the default locale omits it.
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(sansMoinsZero(montant), 'f', 2);
}

QString montantSimple(double montant)
{
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(sansMoinsZero(montant), 'f', 2);
}

QDate dateSaisie(const QString& texte)
{
    bool ok = false;
    const double serie = DateSerial::fromText(texte.trimmed(), &ok);
    // An unreadable text gives an invalid date, which callers test for.
    return ok ? DateSerial::toDate(serie) : QDate();
}

int numeroJour(const QDate& jour) { return DateSerial::dayNumber(jour); }

QString aujourdhui() { return ::Date().toString(QStringLiteral("dd.MM.yyyy")); }

bool ouvre(DataControl& data, const QString& base, const Query& requete)
{
    data.DatabaseName = base;
    data.RecordSource.clear();
    data.RecordQuery = requete;
    QString erreur;
    if (data.Refresh(&erreur))
        return true;
    dialogs().MsgBox(erreur, vbCritical);
    return false;
}

}  // namespace Resultats
