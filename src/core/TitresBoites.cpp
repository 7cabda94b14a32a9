/*
 * Maps a box's icon flag to a numbered title text and installs that mapping as the dialogs' title
 * source.
 */
#include "core/TitresBoites.h"

#include "core/Textes.h"
#include "platform/Dialogs.h"

QString TitreBoite(int flags, bool saisie)
{
    if (saisie)
        return TexteNumero(3647);
    // Only the bits under 0x70 choose; any other value gets 3646.
    switch (flags & 0x70) {
    case vbQuestion: return TexteNumero(3642);
    case vbExclamation: return TexteNumero(3643);
    case vbCritical: return TexteNumero(3644);
    case vbInformation: return TexteNumero(3645);
    default: return TexteNumero(3646);
    }
}

void InstalleTitresBoites()
{
    Dialogs::setTitleSource(&TitreBoite);
}
