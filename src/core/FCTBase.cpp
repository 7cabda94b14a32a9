// Opening a database of the settings for a window, with the message the counter sees.
#include "data/Database.h"
#include "platform/Dialogs.h"
#include "core/FCT.h"

std::shared_ptr<Database> OuvreBase(const QString& Chemin, const QString& Titre)
{
    QString erreur;
    auto base = Database::open(Chemin, &erreur);
    if (!base)
        dialogs().MsgBox(erreur.isEmpty() ? Chemin : erreur, vbCritical, Titre);
    return base;
}

void ErreurBase(const QString& Raison)
{
    dialogs().MsgBox(Raison, vbCritical);
}
