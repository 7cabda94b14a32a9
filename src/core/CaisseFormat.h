#pragma once
// Number texts of the till and of what shows its amounts (credit sheets, invoice data): the
// display formats of its fields and lists.
#include <QString>

#include "core/NumberText.h"
#include "platform/MaskedEdit.h"

namespace CaisseFormat {

// The number shown in one of the till's formats ("#0.00", "######0.00", "########.#0",
// "#0", "00", "0.00").
inline QString fmt(double valeur, const QString& format)
{
    return MaskedEdit::formatValue(TexteNombre(valeur, FormesNombre::Quinze), format);
}
inline QString fmt(double valeur, const char* format) { return fmt(valeur, QString::fromLatin1(format)); }

}  // namespace CaisseFormat
