/*
 * Two shared helpers: the one-record query, passed on to TableEditWindow, and box text turned from
 * Null into empty text.
 */
#include "parties/HotelEmployeCommun.h"

#include <QLineEdit>

#include "core/TableEditWindow.h"

namespace FicheParties {

Query requeteCle(const QString& table, int32_t cle) { return TableEditWindow::requeteCle(table, cle); }

QString texte(const QLineEdit* box)
{
    const QString t = box->text();
    return t.isNull() ? QStringLiteral("") : t;
}

}  // namespace FicheParties
