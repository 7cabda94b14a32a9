// Printer choice and sounds of module FCT.
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/PrintFaces.h"
#include "platform/Printer.h"
#include "platform/Sound.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

void EcritImprimanteDefaut(const QString& Imprimante)
{
    IniFile::writeProfileString(QStringLiteral("win.ini"), QStringLiteral("windows"), QStringLiteral("device"),
                                Imprimante);
}

void ChoisitImprimante(const QString& Imprimante)
{
    // Only the device name (before the first comma) chooses; a text without a comma is a
    // device name by itself. The name is matched literally and with case.
    const int comma = Imprimante.indexOf(QLatin1Char(','));
    const QString wanted = comma < 0 ? Imprimante : Imprimante.left(comma);
    if (!wanted.isEmpty()) {
        for (const QString& device : Printer::installedPrinters()) {
            if (device.contains(wanted, Qt::CaseSensitive)) {
                printer().selectDevice(device);
                return;
            }
        }
    }
    // No installed printer matches: the document goes to a PDF file and the user is told
    // where, rather than to whichever printer happened to be current.
    printer().selectPdf();
}

void InstalleAvisPolicesImpression()
{
    PrintFaces::setNotice([](const QString& voulue, const QString& employee) {
        dialogs().MsgBox(TexteNumero(102).arg(voulue, employee), vbExclamation, TexteNumero(103));
    });
    Printer::setNotice([](Printer::Notice avis, const QString& imprimante, const QString& fichier) {
        switch (avis) {
        case Printer::Notice::TiroirFerme: dialogs().MsgBox(TexteNumero(3159), vbExclamation, TexteNumero(3162)); break;
        case Printer::Notice::ImprimanteEnPanne:
            dialogs().MsgBox(TexteNumero(3160).arg(imprimante, fichier), vbExclamation, TexteNumero(3162));
            break;
        case Printer::Notice::AucuneImprimante:
            dialogs().MsgBox(TexteNumero(3161).arg(fichier), vbInformation, TexteNumero(3162));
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
