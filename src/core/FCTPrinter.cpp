// Printer choice and sounds of module FCT.
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/PrintFaces.h"
#include "platform/Printer.h"
#include "platform/Sound.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/RaisonFichier.h"
#include "core/Textes.h"

void EcritImprimanteDefaut(const QString& Imprimante)
{
    IniFile::writeProfileString(QStringLiteral("win.ini"), QStringLiteral("windows"), QStringLiteral("device"),
                                Imprimante);
}

namespace {

// The device name of a printer setting: the text before its first comma, trimmed.
QString nomImprimante(const QString& reglage)
{
    const int comma = reglage.indexOf(QLatin1Char(','));
    return (comma < 0 ? reglage : reglage.left(comma)).trimmed();
}

}  // namespace

QString FileImprimante(const QString& Imprimante)
{
    const QString nom = nomImprimante(Imprimante);
    return nom.isEmpty() ? QString() : Printer::findQueue(nom);
}

namespace {

// What the queue is used for, as the printer settings say: the till printer takes the
// drawer pulse, the workshop printer the card's cut, and both print on their own paper;
// the printer of contracts and lists is a page printer and takes no command, also when a
// setting names it for the till or the workshop.
PrinterUse usage(const QString& file)
{
    const Globals& g = glb();
    PrinterUse u;
    if (file.isEmpty() || file == FileImprimante(g.GlbImprimanteLoc))
        return u;
    u.drawer = file == FileImprimante(g.GlbImprimanteCaisse);
    u.cut = file == FileImprimante(g.GlbImprimanteFicheMontage);
    u.queuePaper = u.drawer || u.cut;
    return u;
}

QString raison(PrintFailure f, const QString& detail)
{
    int n = 0;
    switch (f) {
    case PrintFailure::None: return {};
    case PrintFailure::ServiceUnreachable: n = 3801; break;
    case PrintFailure::QueueMissing: n = 3802; break;
    case PrintFailure::QueueRejecting: n = 3803; break;
    case PrintFailure::QueueStopped: n = 3804; break;
    case PrintFailure::JobRefused: n = 3805; break;
    }
    const QString r = TexteNumero(n);
    return detail.isEmpty() ? r : r + QStringLiteral(" (") + detail + QLatin1Char(')');
}

}  // namespace

void ChoisitImprimante(const QString& Imprimante)
{
    // Only the device name (before the first comma) chooses; a text without a comma is a
    // device name by itself. It names a queue by the queue's name or its description
    // (Printer::findQueue).
    const QString file = FileImprimante(Imprimante);
    if (!file.isEmpty()) {
        printer().selectDevice(file, usage(file));
        return;
    }
    // No queue matches: the document goes to a PDF file and the user is told where, rather
    // than to whichever printer happened to be current; and told that the print service
    // does not answer when that is why.
    printer().selectPdf(!Printer::printServiceReachable(), nomImprimante(Imprimante));
}

void InstalleAvisPolicesImpression()
{
    PrintFaces::setNotice([](const QString& voulue, const QString& employee) {
        dialogs().MsgBox(TexteNumero(102).arg(voulue, employee), vbExclamation, TexteNumero(103));
    });
    Printer::setNotice([](const PrintNotice& n) {
        const QString titre = TexteNumero(3162);
        switch (n.kind) {
        case PrintNotice::TiroirFerme: dialogs().MsgBox(TexteNumero(3159), vbExclamation, titre); break;
        case PrintNotice::ImprimanteEnPanne:
            dialogs().MsgBox(TexteNumero(3160).arg(n.printer, n.file), vbExclamation, titre);
            break;
        case PrintNotice::AucuneImprimante:
            dialogs().MsgBox(TexteNumero(3161).arg(n.file), vbInformation, titre);
            break;
        case PrintNotice::NonImprime:
            dialogs().MsgBox(TexteNumero(3800).arg(n.printer, raison(n.failure, n.detail), n.file), vbExclamation, titre);
            break;
        case PrintNotice::ServiceInjoignable:
            dialogs().MsgBox(TexteNumero(3806).arg(n.printer, n.file), vbExclamation, titre);
            break;
        case PrintNotice::TiroirNonOuvert:
            if (n.failure == PrintFailure::None)
                dialogs().MsgBox(TexteNumero(3807).arg(n.printer), vbExclamation, titre);
            else
                dialogs().MsgBox(TexteNumero(3808).arg(n.printer, raison(n.failure, n.detail)), vbExclamation, titre);
            break;
        case PrintNotice::FichierNonEcrit:
            dialogs().MsgBox(TexteNumero(738).arg(n.file, RaisonFichier(n.writeFailure)), vbCritical, titre);
            break;
        }
    });
}

void JoueSon(const QString& Fichier)
{
    Sound::stop();
    Sound::play(WinPath::toLocal(glb().GlbEmplacementProgramme + QStringLiteral("\\son\\") + Fichier));
}

void ImpulsionTiroir(const QString& PoliceApres)
{
    Printer& p = printer();
    p.setFontSize(10);
    p.setFontName(QStringLiteral("control"));
    p.Print(QStringLiteral("B"));
    p.setFontName(PoliceApres);
}
