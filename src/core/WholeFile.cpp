/*
 * Writes whole files given as Windows paths through FileWrite after mapping them to local paths,
 * and turns each failure into a numbered message in the current language. Lines are encoded by
 * LegacyText, either all at once from a list or built up in LignesFichier as CP1252 bytes with
 * CRLF ends. The OuDit variants show the message in a box themselves; the others hand it back
 * through raison or the Failure. Reading a list file refuses any file over TailleListeMax and
 * warns once per file per run.
 */
#include "core/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include "core/RaisonFichier.h"
#include "core/Textes.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"

QString RaisonFichier(const FileWrite::Failure& Echec)
{
    using FileWrite::Fault;
    switch (Echec.fault) {
    case Fault::None: return {};
    case Fault::OutsideRoot: return TexteNumero(850);
    case Fault::DiskFull: return TexteNumero(3620);
    case Fault::NoRight: return TexteNumero(3621);
    case Fault::ReadOnly: return TexteNumero(3622);
    case Fault::IsAFolder: return TexteNumero(3623);
    case Fault::NoFolder: return TexteNumero(3624);
    case Fault::DiskIo: return TexteNumero(3625);
    // Busy uses the system's own reason when one is given. Other falls through to text 3626 with
    // that reason.
    case Fault::Busy: return Echec.system.isEmpty() ? TexteNumero(3302) : TexteNumero(3301).arg(Echec.system);
    case Fault::Other: break;
    }
    return TexteNumero(3626).arg(Echec.system);
}

bool EcritFichierEntier(const QString& winPath, const QStringList& lignes, QString* raison)
{
    FileWrite::Failure echec;
    if (EcritFichierEntier(winPath, lignes, &echec))
        return true;
    if (raison)
        *raison = RaisonFichier(echec);
    return false;
}

bool EcritOctetsEntier(const QString& winPath, const QByteArray& octets, QString* raison)
{
    FileWrite::Failure echec;
    if (FileWrite::write(WinPath::toLocal(winPath), octets, &echec))
        return true;
    if (raison)
        *raison = RaisonFichier(echec);
    return false;
}

bool EcritFichierEntier(const QString& winPath, const QStringList& lignes, FileWrite::Failure* echec)
{
    return FileWrite::write(WinPath::toLocal(winPath), LegacyText::encodeLines(lignes), echec);
}

void LignesFichier::ajoute(QStringView ligne)
{
    morceau(ligne);
    finLigne();
}

// A piece can be added without ending the line; only finLigne counts a line.
void LignesFichier::morceau(QStringView texte) { LegacyText::appendCp1252(m_octets, texte); }

void LignesFichier::finLigne()
{
    m_octets += "\r\n";
    ++m_nombre;
}

QString TexteFichierNonEcrit(const QString& winPath, const QString& raison)
{
    return TexteNumero(738).arg(WinPath::shown(winPath), raison);
}

QString TexteFichierNonEcrit(const QString& winPath, const FileWrite::Failure& echec)
{
    // The file where it really lies; a path outside the data root is shown as it was given.
    const QString fichier = echec.path.isEmpty() ? WinPath::shown(winPath) : echec.path;
    return TexteNumero(738).arg(fichier, RaisonFichier(echec));
}

namespace {

bool EcritOctetsOuDit(const QString& winPath, const QByteArray& octets, int icone, const QString& titre)
{
    FileWrite::Failure echec;
    if (FileWrite::write(WinPath::toLocal(winPath), octets, &echec))
        return true;
    dialogs().MsgBox(TexteFichierNonEcrit(winPath, echec), icone, titre);
    return false;
}

}  // namespace

bool EcritFichierOuDit(const QString& winPath, const QStringList& lignes, int icone, const QString& titre)
{
    return EcritOctetsOuDit(winPath, LegacyText::encodeLines(lignes), icone, titre);
}

bool EcritLignesOuDit(const QString& winPath, const LignesFichier& lignes, int icone, const QString& titre)
{
    return EcritOctetsOuDit(winPath, lignes.octets(), icone, titre);
}

bool LitTexteListe(const QString& winPath, QString* texte, bool* tropLongue)
{
    if (tropLongue)
        *tropLongue = false;
    const QString local = WinPath::toLocal(winPath);
    // A path that maps to no local file fails with no message, and tropLongue stays false.
    if (local.isEmpty())
        return false;
    const QFileInfo info(local);
    // A file that does not exist has size 0 here, so it goes on to readFile and fails there.
    if (info.size() > TailleListeMax) {
        if (tropLongue)
            *tropLongue = true;
        // Once a run for each file: every window that fills its list from it would say it again.
        static QMutex garde;
        static QSet<QString> dejaDit;
        const QMutexLocker verrou(&garde);
        // The mutex makes the once-per-file rule hold across threads. The limit is shown in whole
        // kilobytes, for example 65536 bytes shown as 64.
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
