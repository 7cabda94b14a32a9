#include "shell/MiseAJourDemarrage.h"

#include <memory>

#include "data/Database.h"
#include "platform/Dialogs.h"
#include "platform/Progression.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "platform/WinPath.h"

namespace MiseAJourDemarrage {

namespace {

int g_signes = 0;
QStringList g_textes;

void montre(const QString& fichier, const QString& etape, int fait, int total, bool pendantRequete)
{
    static std::unique_ptr<Progression> fenetre;
    if (fait >= total) {
        fenetre.reset();
        return;
    }
    const bool premiere = !fenetre;
    if (!fenetre)
        fenetre = std::make_unique<Progression>(TexteNumero(3584));
    ++g_signes;
    const QString texte =
        TexteNumero(3585).arg(fichier).arg(fait + 1).arg(total).arg(DataRoot::etapeMiseAJour(etape));
    if (!pendantRequete)
        g_textes << texte;
    // Inside a step the file's connection is busy: the window only repaints itself. Its
    // first showing takes the events that put it on the screen.
    fenetre->avance(texte, fait, total, premiere && !pendantRequete);
}

}  // namespace

void installeFenetre() { Database::setAvanceMiseAJour(montre); }

QList<DataRoot::MiseAJour> avantLesFenetres()
{
    installeFenetre();
    // Before the main window reads the settings: the window speaks the shop's language.
    glb().GlbDecalageLangue = DataRoot::decalageDesReglages(WinPath::root());
    const QList<DataRoot::MiseAJour> faits = DataRoot::metAJour();
    for (const DataRoot::MiseAJour& m : faits)
        if (m.etat == DataRoot::MiseAJour::Etat::Echec)
            dialogs().MsgBox(TexteNumero(3588).arg(m.fichier, m.raison), vbExclamation);
    return faits;
}

int signes() { return g_signes; }

QStringList textes() { return g_textes; }

}  // namespace MiseAJourDemarrage
