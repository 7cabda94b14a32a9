/*
 * Checks the manager passwords against salted SHA-256 values kept in the main settings file, and
 * unlocks the main window's locked items with them. hache builds "salt$hex" through digest.
 * correspond splits a stored value at its first '$' and recomputes the digest with that salt. lit
 * reads a key from the settings file named in the globals. MotPasse_Click ties them together: when
 * the lock is not checked it asks for an answer, upper-cases it, then tries the manager key before
 * the result key.
 */
#include "shell/MotDePasse.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include "admin/FormPassword.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "shell/Globals.h"
#include "shell/MENU1.h"

namespace MotDePasse {

namespace {
// Lower-case hex of SHA-256 (64 characters) over the salt followed by the password, both taken as
// UTF-8.
QByteArray digest(const QString& sel, const QString& motPasse)
{
    return QCryptographicHash::hash((sel + motPasse).toUtf8(), QCryptographicHash::Sha256).toHex();
}
}  // namespace

QString hache(const QString& motPasse, const QString& sel)
{
    QString s = sel;
    if (s.isEmpty()) {
        // Sixteen bytes from the system generator become a 32-character hex salt.
        quint32 bytes[4];
        QRandomGenerator::system()->fillRange(bytes);
        s = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex());
    }
    return s + u'$' + QString::fromLatin1(digest(s, motPasse));
}

bool correspond(const QString& reponse, const QString& stocke)
{
    const qsizetype dollar = stocke.indexOf(u'$');
    // An index of -1 (no separator, an empty value included) or 0 (an empty salt) both fail here
    // without hashing.
    if (dollar <= 0)
        return false;
    // The settings file may carry spaces or upper-case hex around the digest; trimmed and lowered,
    // it compares with digest's lower-case output.
    const QByteArray attendu = stocke.mid(dollar + 1).trimmed().toLower().toLatin1();
    const QByteArray calcule = digest(stocke.left(dollar), reponse);
    // The length is checked first so the loop below never reads past the end of the stored part.
    if (attendu.size() != calcule.size())
        return false;
    // Compared in full whatever the first difference, so the time taken tells nothing.
    int diff = 0;
    for (qsizetype i = 0; i < calcule.size(); ++i)
        diff |= attendu.at(i) ^ calcule.at(i);
    return diff == 0;
}

QString lit(const QString& cle) { return IniFile::readProfileString(glb().GlbCheminIni, Section, cle); }

}  // namespace MotDePasse

// ---------------------------------------------------------------- the manager lock


void MENU1::MotPasse_Click()
{
    // Open: one click locks everything again, without a question.
    if (MotPasse->isChecked()) {
        TextReponse->clear();
        MotPasse->setChecked(false);
        verrouille();
        return;
    }

    FormPassword saisie;
    showModal(saisie);
    if (!saisie.Valide)
        return;  // closed without Ok: no attempt
    const QString reponse = TextReponse->text().toUpper();
    TextReponse->clear();  // the answer never stays in the window

    if (MotDePasse::correspond(reponse, MotDePasse::lit(MotDePasse::CleGerant))) {
        MotPasse->setChecked(true);
        for (QAction* a : itemsVerrouilles())
            if (a != MnuResultarperiode)
                setItemEnabled(a, true);
    } else if (MotDePasse::correspond(reponse, MotDePasse::lit(MotDePasse::CleResultat))) {
        setItemEnabled(MnuResultarperiode, true);
    } else {
        dialogs().MsgBox(QStringLiteral("Mot de passe incorrect"), vbExclamation + vbOKOnly, QStringLiteral("Mot de passe"));
    }
}
