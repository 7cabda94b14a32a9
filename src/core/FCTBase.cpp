// Opening a database of the settings for a window, with the message the counter sees.
#include "data/Database.h"
#include "platform/Dialogs.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Textes.h"

QString MessageBase(const QString& Chemin, const QString& Raison)
{
    return TexteNumero(830).arg(WinPath::shown(Chemin), Raison);
}

std::shared_ptr<Database> OuvreBase(const QString& Chemin, const QString& Titre)
{
    QString raison;
    auto base = Database::open(Chemin, &raison);
    if (!base)
        dialogs().MsgBox(MessageBase(Chemin, raison), vbCritical, Titre);
    return base;
}

std::shared_ptr<Database> OuvreBase(const QString& Chemin, QString* Raison)
{
    return Database::open(Chemin, Raison);
}

void ErreurBase(const QString& Raison)
{
    dialogs().MsgBox(Raison, vbCritical);
}
