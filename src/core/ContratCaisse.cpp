/*
 * Keeps the live contract windows in the order they registered. The till asks the newest first, so
 * the last window still open answers.
 */
#include "core/ContratCaisse.h"

#include <QList>

#include "core/NumberText.h"

namespace {
QList<SourceContrat*>& sources()
{
    static QList<SourceContrat*> s;
    return s;
}
}  // namespace

void inscritContrat(SourceContrat* source) { sources().append(source); }

void retireContrat(SourceContrat* source) { sources().removeAll(source); }

std::optional<ContratCaisse> contratOuvertPourCaisse()
{
    for (auto it = sources().crbegin(); it != sources().crend(); ++it)
        if ((*it)->contratOuvert())
            return (*it)->contratPourCaisse();
    return std::nullopt;
}

qint64 ContratCaisse::cleClient() const
{
    // A numClient that is not a whole number counts 0.
    return qint64(LitNombreSaisi(numClient, FormesSaisie::Entier).value_or(0));
}
