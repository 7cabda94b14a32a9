/*
 * Writes the reminder of unreturned articles: each contract with lines not returned becomes one
 * ';'-separated line of its address followed by up to 150 article cells. requete joins the
 * unreturned lines to their contracts, ordered so that one contract's lines come together.
 * MNUARTICLENONRENDU_Click walks these rows and writes a contract's line when the key changes,
 * then stores the lines under a file named by the day and again as rappel.txt. The busy pointer is
 * set first and reset to 0 on every way out.
 */
#include "reports/RappelArticles.h"

#include <QStringList>
#include <QVariant>

#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/FichierExport.h"
#include "platform/WinPath.h"
#include "reports/ResultatsCommun.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/Textes.h"

namespace {

// Room for the articles of one contract on its line.
constexpr int kCellules = 150;

const QStringList& champsAdresse()
{
    // The order must match the first eight headings of ligneEntete and the query's columns from
    // index 3, which is where the address is read from.
    static const QStringList c = {ZaririonF::Titre,    ZaririonF::Nom,      ZaririonF::Prenom,
                                  ZaririonF::Adresse,  ZaririonF::Adresse2, ZaririonF::Adresse3,
                                  ZaririonF::Npa,      ZaririonF::Localite};
    return c;
}

QStringList ligneEntete()
{
    QStringList l = {QStringLiteral("Titre"),    QStringLiteral("Nom"),      QStringLiteral("Prenom"),
                     QStringLiteral("Adresse"),  QStringLiteral("Adresse2"), QStringLiteral("Adresse3"),
                     QStringLiteral("Npa"),      QStringLiteral("Localite")};
    // Article1 to Article150, so the heading has 158 columns.
    for (int n = 1; n <= kCellules; ++n)
        l << QStringLiteral("Article") + QString::number(n);
    return l;
}

Query requete(bool aussiJournalieres)
{
    using namespace ZaririonF;
    namespace D = DetaiLocF;
    // The three line columns come first, at 0 to 2; the address columns follow them.
    QString colonnes = QStringLiteral("DetaiLoc.%1, DetaiLoc.%2, DetaiLoc.%3").arg(D::CleLoc, D::Article, D::MarquesMod);
    for (const QString& c : champsAdresse())
        colonnes += QStringLiteral(", Zaririon.") + c;
    // The unreturned lines first, from the index that holds them alone, then their contracts.
    Query q(QStringLiteral("SELECT ") + colonnes + QStringLiteral(" FROM DetaiLoc CROSS JOIN Zaririon"));
    q.where(QStringLiteral("DetaiLoc.%1 = 0").arg(D::Rendu));
    // Without the daily contracts, only contracts of TypeLoc -1 are kept.
    if (!aussiJournalieres)
        q.where(QStringLiteral("Zaririon.%1 = -1").arg(TypeLoc));
    // The cross join becomes an inner join through this condition.
    q.where(QStringLiteral("DetaiLoc.%1 = Zaririon.%2").arg(D::CleLoc, Cle));
    // By family name, and the lines of one contract together in the order they were written:
    // two clients of the same name each get their contract on one line.
    q.orderBy(QStringLiteral("Zaririon.%1, DetaiLoc.%2, DetaiLoc.%3").arg(Nom, D::CleLoc, D::CleDetailLoc));
    return q;
}

}  // namespace

void MNUARTICLENONRENDU_Click(FenetrePrincipale& menu)
{
    const Globals& g = glb();
    menu.setMousePointer(11);
    const QString fichierJour =
        g.GlbEmplacementProgramme + QStringLiteral("\\rappel\\") + ::Date().toString(QStringLiteral("ddMMyy")) +
        QStringLiteral(".txt");
    const QString fichierCopie = g.GlbEmplacementProgramme + QStringLiteral("\\rappel\\rappel.txt");
    menu.message(TexteNumero(622), true);

    FichierExport lignes(QLatin1Char(';'));
    lignes.ligne(ligneEntete());
    const bool journalieres = dialogs().MsgBox(TexteNumero(3125), vbYesNo + vbQuestion, TexteNumero(877)) == vbYes;
    if (!Resultats::ouvre(menu.Data1, g.GlbBase, requete(journalieres))) {
        menu.setMousePointer(0);
        return;
    }

    QStringList adresse;
    QStringList cellules;
    // enCours tells an empty result apart from a first key that happens to be 0.
    qlonglong cleCourante = 0;
    bool enCours = false;
    const auto ecritContrat = [&] {
        // Pads to 150 cells so every line has the same number of columns as the heading.
        while (cellules.size() < kCellules)
            cellules << QString();
        lignes.ligne(adresse + cellules);
    };
    for (Recordset& rs = menu.Data1.recordset(); !rs.eof(); rs.moveNext()) {
        const qlonglong cle = rs.fieldLong(DetaiLocF::CleLoc);
        if (!enCours) {
            cleCourante = cle;
            enCours = true;
        } else if (cle != cleCourante) {
            ecritContrat();
            cellules.clear();
            cleCourante = cle;
        }
        // The address is taken again on every row; a contract's line uses the address of its last
        // row.
        adresse.clear();
        for (int i = 0; i < champsAdresse().size(); ++i)
            adresse << rs.field(3 + i).toString();
        // Articles after the 150th of one contract are dropped.
        if (cellules.size() < kCellules)
            cellules << rs.fieldText(DetaiLocF::Article) + QStringLiteral("  ") + rs.fieldText(DetaiLocF::MarquesMod);
    }
    // With no row, the message is shown, but the files are still written with the heading alone.
    if (enCours)
        ecritContrat();
    else
        dialogs().MsgBox(TexteNumero(94), vbOKOnly);

    // The day's file, then its copy under the fixed name, each written whole: a failed
    // write keeps the former copy as it was.
    QString raison;
    QString enEchec = fichierJour;
    bool ecrit = lignes.ecrit(fichierJour, &raison);
    if (ecrit) {
        // enEchec follows the write in progress, so the message names the file that failed.
        enEchec = fichierCopie;
        ecrit = lignes.ecrit(fichierCopie, &raison);
    }
    if (!ecrit) {
        menu.setMousePointer(0);
        dialogs().MsgBox(TexteFichierNonEcrit(enEchec, raison), vbExclamation);
        return;
    }
    menu.message(TexteNumero(563) + QStringLiteral(" :") + WinPath::shown(fichierCopie));
    menu.setMousePointer(0);
}
