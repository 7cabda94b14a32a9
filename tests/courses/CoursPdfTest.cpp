// The ski school's printed papers as the printer writes them: the course sheet (two copies
// on a page), the course cards of a contract and the morning and afternoon lists, each
// read back from its PDF and checked for words over one another, off the paper, blank pages.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "CoursFixture.h"
#include "PdfCheck.h"
#include "courses/FicheCours.h"
#include "courses/FicheCoursSS.h"
#include "courses/ImprimeCarteCours.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"

namespace {

namespace F = FichesCoursF;

class CoursPdfTest : public CoursFixture {
protected:
    void SetUp() override
    {
        CoursFixture::SetUp();
        if (!pdfToolsPresent())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
    }
    // Each document's pages, checked; the words of all of them.
    QStringList verifie(const QStringList& fichiers)
    {
        QStringList mots;
        for (const QString& f : fichiers) {
            QString erreur;
            const QList<PdfPage> pages = pdfPages(f, &erreur);
            EXPECT_TRUE(erreur.isEmpty()) << erreur.toStdString();
            EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "") << f.toStdString();
            for (const PdfPage& p : pages)
                mots << p.texts();
        }
        return mots;
    }
};

TEST_F(CoursPdfTest, FicheDeCoursDeuxCopiesLisibles)
{
    fiche(cleA(9), {{F::Nom, "Oberholzer-Steiner"}, {F::Prenom, "Anne-Catherine"}, {F::Langues, ""},
                    {F::Niveau, ""}, {F::Moniteur, "Jean-Marc Perrenoud"}, {F::Rendezvous, "Télécabine de Médran"},
                    {F::Telephone, "079 123 45 67"},
                    {F::remarques, "Allergique aux noix. Les parents viennent la chercher à midi devant l'école."}});
    FicheCours& w = ouvreFiche(cleA(9));
    w.ComboLangues->setEditText("");
    w.ComboNiveau->setEditText("");
    w.TextLogement->setText("Chalet des Trois Sapins");
    const QStringList mots = verifie(printToPdf(root(), dlg(), 1, [&] { w.Command3_Click(); }));
    EXPECT_EQ(mots.count("Moniteur"), 2);
    // No language and no level: nothing printed, not a lone slash (five captions of each copy hold one).
    EXPECT_EQ(mots.count("/"), 10) << mots.join(' ').toStdString();
}

TEST_F(CoursPdfTest, CartesEtListesDuJour)
{
    fiche(cleA(9), {{F::Nom, "Rey"}, {F::Prenom, "Anne"}, {F::Langues, "Anglais"}, {F::Moniteur, "Perrenoud"},
                    {F::Rendezvous, "Télécabine"}, {F::remarques, "lunettes"}});
    fiche(cleA(10), {{F::Nom, "Favre"}, {F::HeureD, 20}, {F::TypeCours, "Snowboard kids"}});
    FlexGrid grid;
    grid.setCols(DetaiLocGrid::kColumns);
    grid.setRows(3);
    grid.setNumberMatrix(1, DetaiLocGrid::DateFicheCours, cleA(9), QString::number(cleA(9), 'g', 15));
    grid.setNumberMatrix(2, DetaiLocGrid::DateFicheCours, cleA(10), QString::number(cleA(10), 'g', 15));
    for (int r = 1; r < 3; ++r) {
        grid.setTextMatrix(r, DetaiLocGrid::Du, "12.12.2026");
        grid.setTextMatrix(r, DetaiLocGrid::Au, "16.12.2026");
    }
    const QStringList cartes =
        verifie(printToPdf(root(), dlg(), 2, [&] { ImprimeCartesCours(grid, "Muster", "Hans", QImage()); }));
    EXPECT_TRUE(cartes.contains("Perrenoud"));

    FicheCoursSS liste;
    liste.Form_Load();
    const QStringList listes = verifie(printToPdf(root(), dlg(), 2, [&] { liste.Command1_Click(); }));
    EXPECT_TRUE(listes.contains("Rey"));
    EXPECT_TRUE(listes.contains("Favre"));
}

}  // namespace
