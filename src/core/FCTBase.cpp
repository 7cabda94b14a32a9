// Opening a database of the settings for a window, with the message the counter sees.
#include "data/Database.h"
#include "platform/Dialogs.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Textes.h"

#include <QDir>

QString MessageBase(const QString& Chemin, const QString& Raison)
{
    return TexteNumero(830).arg(WinPath::shown(Chemin), Raison);
}

QString RaisonBase(const DataError& Erreur)
{
    // The file where it really lies on this machine.
    const QString fichier = QDir::toNativeSeparators(Erreur.path);
    switch (Erreur.code) {
    case DataCode::None:
        return {};
    case DataCode::OutsideRoot:
        return TexteNumero(5).arg(fichier);
    case DataCode::NotFound:
        return TexteNumero(6).arg(fichier);
    case DataCode::CannotCreate:
        return TexteNumero(7).arg(fichier);
    case DataCode::EmptyFile:
        return TexteNumero(690).arg(fichier);
    case DataCode::NotADatabase:
        return TexteNumero(691).arg(fichier);
    case DataCode::OtherVersion:
        return TexteNumero(8).arg(fichier, Erreur.detail.section(u';', 0, 0), Erreur.detail.section(u';', 1, 1));
    case DataCode::OldWorkstation:
        return TexteNumero(692).arg(fichier);
    case DataCode::CannotOpen:
        return TexteNumero(115).arg(fichier, Erreur.detail);
    case DataCode::DiskFull:
        return TexteNumero(116).arg(fichier);
    case DataCode::Busy:
        return TexteNumero(117).arg(fichier);
    case DataCode::AccessDenied:
        return TexteNumero(119).arg(fichier);
    case DataCode::Damaged:
        return TexteNumero(120).arg(fichier);
    case DataCode::DiskIo:
        return TexteNumero(704).arg(fichier);
    case DataCode::Duplicate:
        return TexteNumero(705).arg(Erreur.detail);
    case DataCode::RecordGone:
        return TexteNumero(706);
    case DataCode::BadValue:
        return TexteNumero(707).arg(Erreur.detail);
    case DataCode::Closed:
        return TexteNumero(708).arg(fichier);
    case DataCode::InASave:
        return TexteNumero(709).arg(fichier);
    case DataCode::Engine:
        return TexteNumero(821).arg(fichier, Erreur.detail);
    case DataCode::Misuse:
        return TexteNumero(822).arg(fichier, Erreur.detail);
    }
    return TexteNumero(821).arg(fichier, Erreur.text);
}

std::shared_ptr<Database> OuvreBase(const QString& Chemin, const QString& Titre)
{
    QString raison;
    auto base = OuvreBase(Chemin, &raison);
    if (!base)
        dialogs().MsgBox(MessageBase(Chemin, raison), vbCritical, Titre);
    return base;
}

std::shared_ptr<Database> OuvreBase(const QString& Chemin, QString* Raison)
{
    DataError erreur;
    auto base = Database::open(Chemin, &erreur);
    if (Raison)
        *Raison = RaisonBase(erreur);
    return base;
}

void ErreurBase(const QString& Raison)
{
    dialogs().MsgBox(Raison, vbCritical);
}

void ErreurBase(const DataError& Erreur)
{
    ErreurBase(RaisonBase(Erreur));
}
