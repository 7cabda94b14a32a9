#pragma once
// The text a list's grid cell shows for a value read from the database: nothing for a null
// field, a date as "dd.mm.yyyy", a counter or whole-number field as a whole number, a text
// as it stands.
#include <optional>

#include <QString>
#include <QVariant>

#include "data/Schema.h"

// The lists differ in their other number fields.
enum class NombresCellule {
    Montants,   // amounts "#0.00" (FormateMontant), bytes and yes/no as whole numbers: the rental list
    TelsQuels,  // as read: the reservation list
    Fiches,     // the master files' lists: a date with its time when it has one, a decimal number
                // in 15 digits with the workstation's decimal mark, any other value as read
};

QString TexteCellule(const QVariant& valeur, FieldType type, NombresCellule nombres);
// The number a cell of a number field shows, kept beside its text so that nobody reads the
// text back: nothing for a null field, a date or a text.
std::optional<double> NombreCellule(const QVariant& valeur, FieldType type);
// The same for a value whose field type is not known (a computed column): the number of a
// value read as a number, nothing for a null, a text or a date.
std::optional<double> NombreCellule(const QVariant& valeur);
