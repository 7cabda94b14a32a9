#pragma once
// The Swiss postcode lookup: the localities of a postcode from 1000 to 9658 (table
// TableLoc of the main database) go into a locality box, and a postcode found sets the
// country box to "SUISSE". Any other text (foreign postcodes, words) changes nothing.
#include <QString>

class Database;
class QComboBox;

// Returns true when the postcode was in the Swiss range and looked up.
bool LocaliteDepuisNpa(Database& Base, const QString& Npa, QComboBox* Localite, QComboBox* Pays);
