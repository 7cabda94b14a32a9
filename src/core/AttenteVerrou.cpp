#include "core/AttenteVerrou.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <memory>

#include "core/Textes.h"
#include "platform/SharedFile.h"
#include "platform/WinPath.h"

namespace AttenteVerrou {

void installe()
{
    static std::unique_ptr<QProgressDialog> fenetre;
    SharedFile::setSigneAttente([](const QString& fichier, const QString& poste, int attenduMs) {
        if (attenduMs < 0) {
            fenetre.reset();
            return;
        }
        if (!fenetre) {
            fenetre = std::make_unique<QProgressDialog>();
            fenetre->setWindowModality(Qt::ApplicationModal);
            fenetre->setCancelButton(nullptr);
            fenetre->setRange(0, 0);  // turning: how long the other's save lasts is not known
            fenetre->setMinimumDuration(0);
        }
        const QString qui = poste.isEmpty() ? TexteNumero(3302) : TexteNumero(3301).arg(poste);
        fenetre->setLabelText(TexteNumero(3966).arg(WinPath::shown(WinPath::toWin(fichier)), qui));
        fenetre->show();
        // Repainted, while the clerk's keys and clicks wait for the save to go on.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

}  // namespace AttenteVerrou
