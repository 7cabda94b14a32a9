/*
 * Fills a locality box with the localities TableLoc lists for a postcode from 1000 to 9658, and
 * sets the country box to SUISSE once a row is found; the first locality becomes the box's text.
 */
#include "parties/LocaliteDepuisNpa.h"

#include <QComboBox>

#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "core/NumberText.h"
#include "core/SaisieEntier.h"

bool LocaliteDepuisNpa(Database& Base, const QString& Npa, QComboBox* Localite, QComboBox* Pays)
{
    const double valeur = NumeroPostal(Npa);
    if (!(valeur > 999 && valeur < 9659))
        return false;
    Recordset rs(Base, Query(QStringLiteral("Select Localite from TableLoc where NPA = ?"), {valeur}));
    // Emptied before reading, so a postcode in range with no row leaves a blank box and still
    // returns true.
    Localite->clear();
    Localite->setEditText(QString());
    for (; !rs.eof(); rs.moveNext()) {
        Localite->addItem(rs.fieldText(TableLocF::Localite));
        Pays->setEditText(QStringLiteral("SUISSE"));
    }
    if (Localite->count() > 0) {
        Localite->setCurrentIndex(0);
        Localite->setEditText(Localite->itemText(0));
    }
    return true;
}
