#pragma once
// Number texts of the till: the display formats of its fields and lists.
#include <QString>

#include "platform/MaskedEdit.h"

namespace CaisseFormat {

// The number shown in one of the till's formats ("#0.00", "######0.00", "########.#0",
// "#0", "00", "0.00").
inline QString fmt(double valeur, const char* format)
{
    return MaskedEdit::formatValue(QString::number(valeur, 'g', 15), QString::fromLatin1(format));
}

// A number as a plain text, without blanks ("2", "12.5").
inline QString nombre(double valeur) { return QString::number(valeur, 'g', 15); }

}  // namespace CaisseFormat
