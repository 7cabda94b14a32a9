#include "core/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
