#include "core/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>

#include "core/Textes.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"

bool EcritFichierEntier(const QString& winPath, const QStringList& lignes, QString* raison)
{
    const QString local = WinPath::toLocal(winPath);
    QString pourquoi;
    if (local.isEmpty()) {
        pourquoi = TexteNumero(850);
    } else {
        QDir().mkpath(QFileInfo(local).absolutePath());
        QByteArray data;
        for (const QString& l : lignes)
            data += LegacyText::encodeCp1252(l) + "\r\n";
        QSaveFile f(local);
        if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit())
            return true;
        pourquoi = f.errorString();
    }
    if (raison)
        *raison = pourquoi;
    return false;
}

QString TexteFichierNonEcrit(const QString& winPath, const QString& raison)
{
    return TexteNumero(738).arg(WinPath::shown(winPath), raison);
}

bool EcritFichierOuDit(const QString& winPath, const QStringList& lignes, int icone, const QString& titre)
{
    QString raison;
    if (EcritFichierEntier(winPath, lignes, &raison))
        return true;
    dialogs().MsgBox(TexteFichierNonEcrit(winPath, raison), icone, titre);
    return false;
}

bool LitTexteListe(const QString& winPath, QString* texte, bool* tropLongue)
{
    if (tropLongue)
        *tropLongue = false;
    const QString local = WinPath::toLocal(winPath);
    if (local.isEmpty())
        return false;
    const QFileInfo info(local);
    if (info.size() > TailleListeMax) {
        if (tropLongue)
            *tropLongue = true;
        // Once a run for each file: every window that fills its list from it would say it again.
        static QMutex garde;
        static QSet<QString> dejaDit;
        const QMutexLocker verrou(&garde);
        if (!dejaDit.contains(local)) {
            dejaDit.insert(local);
            dialogs().MsgBox(TexteNumero(346).arg(WinPath::shown(winPath)).arg(TailleListeMax / 1024), vbExclamation);
        }
        return false;
    }
    return LegacyText::readFile(local, texte);
}

bool LitLignesListe(const QString& winPath, QStringList* lignes, bool* tropLongue)
{
    QString texte;
    const bool lu = LitTexteListe(winPath, &texte, tropLongue);
    *lignes = lu ? LegacyText::splitLines(std::move(texte)) : QStringList();
    return lu;
}
