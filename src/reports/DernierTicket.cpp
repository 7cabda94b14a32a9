#include "reports/DernierTicket.h"

#include <QRegularExpression>

#include "platform/Printer.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/QuittanceTicket.h"

namespace {

// The Windows default printer and the current printer become the one of the setting.
void selectionne(const QString& imprimante)
{
    EcritImprimanteDefaut(imprimante);
    ChoisitImprimante(imprimante);
}

}  // namespace

void MnuDernierTicket_Click(FenetrePrincipale&)
{
    const Globals& g = glb();
    if (g.GlbDernierTicket.isEmpty())
        return;
    selectionne(g.GlbImprimanteCaisse);
    Printer& p = printer();
    if (!g.GlbPoliceTicket.isEmpty())
        p.setFontName(g.GlbPoliceTicket);
    p.setOrientation(vbPRORPortrait);
    // The kept receipt ends each line with a carriage return: each starts a printed line. On
    // a narrow roll the font becomes as small as its figures and rules need, and its words wrap.
    QStringList chiffres;
    static const QRegularExpression chiffre(QStringLiteral("\\d")), lettre(QStringLiteral("\\p{L}"));
    for (const QString& ligne : g.GlbDernierTicket.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (ligne.contains(chiffre) || !ligne.contains(lettre))
            chiffres << ligne;
    QuittanceTicket::Applique(QuittanceTicket::Ajustee(p.font(), chiffres));
    p.Print(QStringLiteral("Copie\r"));
    QuittanceTicket::ImprimeALaLargeur(g.GlbDernierTicket);
    p.EndDoc();
    selectionne(g.GlbImprimanteLoc);
}

void Command3_Click(FenetrePrincipale&)
{
    const Globals& g = glb();
    selectionne(g.GlbImprimanteCaisse);
    Printer& p = printer();
    // Without a receipt font the text goes back to the font it had: left in "control" it
    // would reach the printer as commands.
    ImpulsionTiroir(g.GlbPoliceTicket.isEmpty() ? p.FontName() : g.GlbPoliceTicket);
    // Without a receipt printer there is no drawer to open and no slip to print: the pulse
    // alone is reported, no page is written.
    if (!p.isPdf())
        p.Print(QStringLiteral("Open Drawer 1"));
    p.EndDoc();
}

void MnuOuvTiroirCaisse_Click(FenetrePrincipale& menu) { Command3_Click(menu); }
