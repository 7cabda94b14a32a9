#include "parties/HotelEmployeCommun.h"

#include <QLineEdit>

#include "data/Database.h"
#include "platform/Dialogs.h"
#include "core/Globals.h"
#include "core/FCT.h"
#include "core/TableEditWindow.h"

namespace FicheParties {


std::shared_ptr<Database> ouvreBase() { return OuvreBase(glb().GlbBase); }

Query requeteCle(const QString& table, int32_t cle) { return TableEditWindow::requeteCle(table, cle); }

QString texte(const QLineEdit* box)
{
    const QString t = box->text();
    return t.isNull() ? QStringLiteral("") : t;
}

}  // namespace FicheParties
