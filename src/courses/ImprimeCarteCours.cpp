/*
 * Prints course cards for the rows of a contract's grid whose course-sheet key cell holds a
 * positive number, one print job per row. The database is opened on the first row that needs it
 * and kept for the rest of the run. A failure to open it or to run a sheet's query ends the whole
 * run, while a row whose sheet is not found is skipped. For each row the sheet printer is chosen,
 * the picture is painted, and two columns of label and value blocks are laid out twice side by
 * side.
 */
#include "courses/ImprimeCarteCours.h"

#include "courses/CoursCommun.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "data/tables/CourseTables.h"
#include "platform/FlexGrid.h"
#include "platform/Printer.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"

namespace F = FichesCoursF;

void ImprimeCartesCours(FlexGrid& Grid1, const QString& Nom, const QString& Prenom, const QImage& ImageCours)
{
    // Stays empty until a row with a key appears, so a grid without course sheets never opens the
    // base.
    std::shared_ptr<Database> db;
    for (int i = 0; i < Grid1.Rows(); ++i) {
        Grid1.setRow(i);
        // An empty cell gives 0 through value_or and is skipped below; the negated test also skips
        // a NaN key.
        const double cle = Grid1.NumberMatrix(i, DetaiLocGrid::DateFicheCours).value_or(0);
        if (!(cle > 0))
            continue;
        if (!db && !(db = OuvreBase(glb().GlbBase)))
            return;
        // The line's key is found again within the second it names.
        Recordset rs(*db, Cours::requeteFiche(cle, Cours::kToleranceEcriture));
        // A query that cannot open is reported and abandons every row still to come, not just this
        // one.
        if (!rs.isOpen()) {
            ErreurBase(rs.reason());
            return;
        }
        if (rs.eof())
            continue;

        const Globals& g = glb();
        // The sheet printer is made the default and chosen again for every card.
        EcritImprimanteDefaut(g.GlbImprimanteFicheMontage);
        ChoisitImprimante(g.GlbImprimanteFicheMontage);
        Printer& p = printer();
        const double W = p.Width();
        const double H = p.Height();

        const QString heures = QStringLiteral("de/from ") + RetourneHeureQuart(rs.fieldInt(F::HeureD))
                               + QStringLiteral(" à/until ") + RetourneHeureQuart(rs.fieldInt(F::HeureF));
        const QString dates = QStringLiteral("du ") + Grid1.TextMatrix(i, DetaiLocGrid::Du) + QStringLiteral(" au ")
                              + Grid1.TextMatrix(i, DetaiLocGrid::Au);
        const QString age = TexteNombre(rs.fieldDouble(F::Age), FormesNombre::Quinze);

        if (!ImageCours.isNull())
            p.PaintPicture(ImageCours, 0, 0, 0, 0, Cours::fichierZaririon(QStringLiteral("Cours.bmp")));
        p.setFontName(QStringLiteral("Arial"));
        // The left card uses X1 at 2% and X2 at 25% of the page width, the right card 52% and 75%;
        // CLng32 makes X1 whole. Example: with W = 10000 the positions are 200 and 2500, then 5200
        // and 7500.
        for (const auto& [X1, X2] : {std::pair<double, double>{CLng32(W * 0.02), W * 0.25},
                                     std::pair<double, double>{CLng32(W * 0.52), W * 0.75}}) {
            auto imprime = [&](double x, double taille, const QString& texte) {
                p.setCurrentX(x);
                p.setFontSize(taille);
                p.Print(texte);
            };
            // A label in 8 points, its value in 10 and an empty line in 8.
            auto bloc = [&](double x, const QString& libelle, const QString& valeur, bool ligneVide) {
                imprime(x, 8, libelle);
                imprime(x, 10, valeur);
                if (ligneVide)
                    imprime(x, 8, QString());
            };
            // Y goes back to 12% of the height for each card, so both copies start on the same
            // line.
            p.setCurrentY(H * 0.12);
            imprime(X1, 8, QStringLiteral("Fiche zaririon"));
            imprime(X1, 10, Nom + QStringLiteral(" ") + Prenom);
            imprime(X1, 8, QString());
            // Saved so the X2 block is printed on the same lines as the X1 block: Nom beside
            // Prénom, and Langue beside Age.
            double ligne = p.CurrentY();
            bloc(X1, QStringLiteral("Nom/Name"), rs.fieldText(F::Nom), true);
            p.setCurrentY(ligne);
            bloc(X2, QStringLiteral("Prénom/Surname"), rs.fieldText(F::Prenom), true);
            ligne = p.CurrentY();
            bloc(X1, QStringLiteral("Langue/Language"), rs.fieldText(F::Langues), false);
            p.setCurrentY(ligne);
            // This block has an empty line and Langue has none, so the blocks below continue under
            // the Age block's empty line.
            bloc(X2, QStringLiteral("Age"), age, true);
            bloc(X1, QStringLiteral("Niveau/Level"), rs.fieldText(F::Niveau), true);
            bloc(X1, QStringLiteral("Cours/Course"), rs.fieldText(F::TypeCours), true);
            bloc(X1, QStringLiteral("Rendez-vous/Meeting point"), rs.fieldText(F::Rendezvous), true);
            bloc(X1, QStringLiteral("Moniteur/Teacher"), rs.fieldText(F::Moniteur), true);
            bloc(X1, QStringLiteral("Heures/Hours"), heures, true);
            bloc(X1, QStringLiteral("Dates"), dates, true);
            bloc(X1, QStringLiteral("Telephone"), rs.fieldText(F::Telephone), true);
        }
        // Each row's card ends its own print job.
        p.EndDoc();
    }
}
