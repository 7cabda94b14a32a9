#include "reports/ExportAdresses.h"

#include <QDate>
#include <QStringList>

#include "data/DateSerial.h"
#include "data/Lecteur.h"
#include "data/tables/ContractTables.h"
#include "data/tables/SheetTables.h"
#include "platform/Dialogs.h"
#include "core/FichierExport.h"
#include "platform/WinPath.h"
#include "reports/ResultatsCommun.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/Textes.h"

using namespace Resultats;

namespace {

const QString kFichierCredit = QStringLiteral("c:\\userdat\\magasin\\zaririon\\Credit Exporte.txt");
const QString kFichierLocVente = QStringLiteral("c:\\userdat\\magasin\\zaririon\\LVExporte.txt");

}  // namespace

void ExportCredit_Click(FenetrePrincipale&)
{
    using namespace PretClientF;
    Query q(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM ")
                .arg(Cle, Titre, Nom, Prenom, Adresse, Adresse2, Adresse3, Npa, Localite) +
            Table);
    q.where(Actif + QStringLiteral(" = -1"));
    // A sheet on which nothing was paid yet owes its whole total; a difference below a
    // centime is a rounding remainder, not a debt.
    q.where(QStringLiteral("Abs(COALESCE(%1, 0) - COALESCE(%2, 0)) >= 0.005").arg(TotalFrs, TotalAcompte));
    q.where(PerteDeb + QStringLiteral(" = 0"));
    q.orderBy(Nom + QStringLiteral(", ") + Prenom);
    auto base = OuvreBase(glb().GlbBasePret);
    if (!base)
        return;
    // An address holding ";" is quoted, so the client import finds the postcode and the
    // locality in their columns. Each sheet's line is encoded as its row is read: the file's
    // bytes are all that is held, however many sheets are owed.
    FichierExport fichier(QLatin1Char(';'));
    {
        Lecteur rs;
        for (rs.ouvre(*base, q); rs.ok && rs.ligne; rs.avance()) {
            for (int col = 1; col <= 6; ++col)  // Titre to Adresse3
                fichier.champ(rs.texte(col));
            fichier.champ({});
            fichier.champ(rs.texte(7));  // Npa
            fichier.champ(rs.texte(8));  // Localite
            for (int i = 0; i < 6; ++i)
                fichier.champ({});
            fichier.champ(u"-");
            fichier.finLigne();
        }
        if (!rs.ok) {
            ErreurBase(rs.raison(*base));
            return;
        }
    }
    if (!fichier.ecritOuDit(kFichierCredit, vbExclamation))
        return;
    dialogs().MsgBox(TexteNumero(3119), vbOKOnly);
}

void ListeAdLocVente_Click(FenetrePrincipale& menu)
{
    // Cancel on either date ends the road without a word.
    const QString reponse1 = dialogs().InputBox(TexteNumero(3120), TexteNumero(35), aujourdhui());
    if (reponse1.isEmpty())
        return;
    const QString reponse2 = dialogs().InputBox(TexteNumero(3121), TexteNumero(35), aujourdhui());
    if (reponse2.isEmpty())
        return;
    QDate debut = dateSaisie(reponse1);
    QDate fin = dateSaisie(reponse2);
    if (!debut.isValid() || !fin.isValid()) {
        dialogs().MsgBox(TexteNumero(92), vbOKOnly);
        return;
    }
    DateSerial::orderPeriod(debut, fin);

    using namespace ZaririonF;
    namespace D = DetaiLocF;
    Query q(QStringLiteral("SELECT Zaririon.%1, Zaririon.%2, Zaririon.%3, Zaririon.%4, Zaririon.%5, Zaririon.%6, "
                           "Zaririon.%7, Zaririon.%8, Zaririon.%9, ")
                .arg(Titre, Nom, Prenom, Adresse, Adresse2, Adresse3, Npa, Localite, Pays) +
            QStringLiteral("Zaririon.%1, DetaiLoc.%2 FROM DetaiLoc CROSS JOIN Zaririon").arg(Email, D::MontantLocVente));
    // The sold lines first, from the index that holds them alone, then their contracts; the
    // file lists them by the contracts' first day, each contract's lines in the order written.
    q.where(QStringLiteral("DetaiLoc.%1 > 0").arg(D::MontantLocVente));
    q.where(QStringLiteral("DetaiLoc.%1 = Zaririon.%2").arg(D::CleLoc, Cle));
    q.where(QStringLiteral("Zaririon.%1 > ?").arg(DateD), {numeroJour(debut)});
    q.where(QStringLiteral("Zaririon.%1 < ?").arg(DateF), {numeroJour(fin)});
    q.orderBy(QStringLiteral("Zaririon.%1, Zaririon.%2, DetaiLoc.%3").arg(DateD, Cle, D::CleDetailLoc));
    if (!ouvre(menu.Data2, glb().GlbBase, q))
        return;
    FichierExport fichier(QLatin1Char(';'));
    fichier.ligne({QStringLiteral("Titre"), QStringLiteral("Nom"), QStringLiteral("Prenom"), QStringLiteral("Ad1"),
                   QStringLiteral("Ad2"), QStringLiteral("Ad3"), QStringLiteral("Npa"), QStringLiteral("Localite"),
                   QStringLiteral("Pays"), QStringLiteral("Email"), QStringLiteral("Montant")});
    for (Recordset& rs = menu.Data2.recordset(); !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < 10; ++i)
            fichier.champ(rs.field(i).toString());
        fichier.champ(FormateMontant(rs.field(10).toDouble()));
        fichier.finLigne();
    }
    if (!fichier.ecritOuDit(kFichierLocVente, vbExclamation))
        return;
    dialogs().MsgBox(TexteNumero(563) + QStringLiteral(" : ") + WinPath::shown(kFichierLocVente),
                     vbInformation + vbOKOnly);
}
