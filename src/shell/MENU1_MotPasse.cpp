// The manager lock of the main window: the statistics and results open with a password.
#include "admin/FormPassword.h"
#include "core/Globals.h"
#include "core/MotDePasse.h"
#include "core/Textes.h"
#include "core/RaisonFichier.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "shell/MENU1.h"

void MENU1::MotPasse_Click()
{
    auto toutVerrouiller = [this] {
        TextReponse->clear();
        MotPasse->setChecked(false);
        verrouille();
    };
    // Both levels open: one click locks everything again, without a question.
    const bool premier = MotPasse->isChecked();
    const bool second = isItemEnabled(MnuResultarperiode);
    if (premier && second) {
        toutVerrouiller();
        return;
    }

    // One level open: the other's password opens it too, without undoing the first; the
    // window's lock button locks everything.
    FormPassword saisie;
    saisie.setVerrouillable(premier || second);
    showModal(saisie);
    if (saisie.Verrouiller) {
        toutVerrouiller();
        return;
    }
    if (!saisie.Valide)
        return;  // closed without Ok: no attempt
    const QString reponse = TextReponse->text().toUpper();
    TextReponse->clear();  // the answer never stays in the window

    // A right answer to a value of an older form or strength writes it again as today's.
    auto ouvre = [&](const QString& cle) {
        const QString stocke = MotDePasse::lit(cle);
        if (!MotDePasse::correspond(reponse, stocke))
            return false;
        if (MotDePasse::aRefaire(stocke))
            MotDePasse::remplace(glb().GlbCheminIni, cle, stocke, MotDePasse::hache(reponse));
        return true;
    };
    // A count that cannot be kept (a full disk) is said: the settings file stays as it was.
    FileWrite::Failure pasNote;
    const auto compteNonNote = [&pasNote] {
        return TexteNumero(3632).arg(pasNote.path, RaisonFichier(pasNote));
    };
    if (ouvre(MotDePasse::CleGerant)) {
        MotPasse->setChecked(true);
        for (QAction* a : itemsVerrouilles())
            if (a != MnuResultarperiode)
                setItemEnabled(a, true);
        if (!MotDePasse::effaceEchecs(&pasNote))
            dialogs().MsgBox(compteNonNote(), vbExclamation);
    } else if (ouvre(MotDePasse::CleResultat)) {
        setItemEnabled(MnuResultarperiode, true);
        if (!MotDePasse::effaceEchecs(&pasNote))
            dialogs().MsgBox(compteNonNote(), vbExclamation);
    } else {
        // Each wrong answer in a row makes the next try wait longer, so guessing is slow; the
        // count is kept in the settings, so quitting and starting again does not shorten it.
        int echecs = 0;
        const bool note = MotDePasse::ajouteEchec(&echecs, &pasNote);
        Clock::pause(MotDePasse::pauseApresEchec(echecs));
        // A stored value no answer can open is said as such, so the manager sets it again.
        QString message = TexteNumero(3179);
        for (const QString& cle : {MotDePasse::CleGerant, MotDePasse::CleResultat})
            if (MotDePasse::endommage(MotDePasse::lit(cle))) {
                message = TexteNumero(64).arg(cle);
                break;
            }
        if (!note)
            message += QChar(13) + compteNonNote();
        dialogs().MsgBox(message, vbExclamation + vbOKOnly, TexteNumero(165).remove(QLatin1Char('&')));
    }
}
