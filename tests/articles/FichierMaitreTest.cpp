/*
 * Tests the helpers that the list windows share: the map from keys to actions and their status
 * messages, reading the key of the current grid row, the operator cycle of a search row, building
 * query text from search rows while checking the values, turning that text into a query and
 * filling a grid, and two number formats. Functions that need neither database nor globals run
 * under plain TEST. The rest use ShopFixture for its database and globals. Expected strings pin
 * the exact spacing, quoting and case of the generated text, so a change in the writers shows up
 * here.
 */
#include <QLabel>
#include <QLineEdit>

#include "Fixture.h"
#include "articles/FichierMaitre.h"
#include "data/Recordset.h"
#include "platform/FlexGrid.h"
#include "core/Globals.h"

using namespace FichierMaitre;

namespace {

// Adds nothing to ShopFixture; its tests need the database and globals.
class FichierMaitreTest : public ShopFixture {};

TEST(FichierMaitreKeys, KeyMapAndMessages)
{
    // Each key maps to one action and one message. F7 shares the delete message, while Escape and
    // unmapped keys have none.
    const struct {
        int key;
        Action action;
        const char* message;
    } cases[] = {
        {Qt::Key_F2, Action::Editer, "Fonction d'édition"},
        {Qt::Key_Return, Action::Editer, "Fonction d'édition"},
        {Qt::Key_F3, Action::Ajouter, "Fonction d'ajout"},
        {Qt::Key_Insert, Action::Ajouter, "Fonction d'ajout"},
        {Qt::Key_F4, Action::Supprimer, "Fonction de suppression"},
        {Qt::Key_Delete, Action::Supprimer, "Fonction de suppression"},
        {Qt::Key_F5, Action::Rechercher, "Fonction de recherche"},
        {Qt::Key_F6, Action::Imprimer, "Fonction d'impression"},
        {Qt::Key_F7, Action::EffaceListe, "Fonction de suppression"},
        {Qt::Key_F8, Action::ChangeCategorie, "Fonction de changement de catégorie"},
        {Qt::Key_Escape, Action::Fermer, ""},
        {Qt::Key_A, Action::Aucune, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(actionListe(c.key), c.action) << c.key;
        EXPECT_EQ(messageAction(c.action), QString::fromUtf8(c.message)) << c.key;
    }
    // The second argument switches the print message to its file form.
    EXPECT_EQ(messageAction(Action::Imprimer, true), "Impression dans fichier");
}

TEST(FichierMaitreKeys, KeyOfTheCurrentRow)
{
    FlexGrid g;
    g.setCols(2);
    g.setRows(5);
    // The key a row shows is kept beside its text; a text alone names no key.
    g.setNumberMatrix(1, 0, 57, "57");
    // Rows holding 0, -4, or only the text "57" all give the fallback key 1, and their row stays
    // current.
    g.setNumberMatrix(2, 0, 0, "0");
    g.setNumberMatrix(3, 0, -4, "-4");
    g.setTextMatrix(4, 0, "57");
    const struct {
        int row;
        int32_t key;
        int rowAfter;
    } cases[] = {{0, 57, 1}, {1, 57, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4}};
    // With the header row current, the first record becomes current and gives its key.
    for (const auto& c : cases) {
        g.setRow(c.row);
        g.setCol(1);
        EXPECT_EQ(cleLigneCourante(g), c.key) << c.row;
        EXPECT_EQ(g.Col(), 0);
        EXPECT_EQ(g.Row(), c.rowAfter);
    }
    // With only the header row there is no record to move to: the key is 1 and the row stays 0.
    g.setRows(1);
    EXPECT_EQ(cleLigneCourante(g), 1);
    EXPECT_EQ(g.Row(), 0);
}

TEST_F(FichierMaitreTest, OperatorCycleShowsPicturesAndKeepsTheHiddenValue)
{
    QLabel image, image2;
    QLineEdit valeur2;
    int16_t op = 7;
    // The operator lives outside the row and is reached through its pointer. initialise resets the
    // 7 to 0.
    LigneRecherche ligne(&op, &image, &image2, &valeur2);
    ligne.initialise();
    EXPECT_EQ(op, 0);
    const struct {
        const char* first;
        const char* second;  // "" hidden
    } states[] = {
        {"PETIT.BMP", ""}, {"GRAND.BMP", ""}, {"PETIT.BMP", "GRAND.BMP"}, {"GRAND.BMP", "PETIT.BMP"}, {"EGAL.BMP", ""},
    };
    valeur2.setText("180");
    for (int i = 0; i < 5; ++i) {
        ligne.clic();
        // Each click moves the state to the next of five: 1, 2, 3, 4, then back to 0.
        EXPECT_EQ(ligne.etat(), (i + 1) % 5);
        EXPECT_EQ(image.property("image").toString(), states[i].first) << i;
        // An empty second picture means the second picture and the second value are hidden. Only
        // the third and fourth states show them.
        const bool deux = *states[i].second != 0;
        EXPECT_EQ(image2.isVisibleTo(&image2), deux) << i;
        EXPECT_EQ(!valeur2.isHidden(), deux) << i;
        if (deux) {
            EXPECT_EQ(image2.property("image").toString(), states[i].second);
        }
    }
    // Hiding the second value keeps its text.
    EXPECT_EQ(valeur2.text(), "180");  // hidden, never cleared
}

TEST(FichierMaitreQuery, RowsWriteTheShopsQueryText)
{
    using E = EcritureRecherche;
    // The category search example, and the connectives of later rows.
    E cat("Select * From Categorie");
    // The first row that writes adds "where". Each later row is joined by a connective, written
    // exactly as expected here.
    cat.ligne("Nom", E::Texte, EtatEgal, "Hotel", "");
    cat.ligne("Rabais", E::Nombre, EtatPlusGrand, "10", "");
    EXPECT_EQ(cat.texte(), "Select * From Categorie where  Nom = \"Hotel\"  and  Rabais > 10 ");

    const struct {
        E::Genre genre;
        int etat;
        const char* a;
        const char* b;
        const char* texte;
    } cases[] = {
        {E::Texte, EtatPlusPetit, "M", "", "Select * From T where  F < \"M\" "},
        {E::Texte, EtatEntre, "A", "C", "Select * From T where  F BETWEEN \"A\"  AND \"C\" "},
        {E::Nombre, EtatHorsDe, "1", "9", "Select * From T where  F NOT BETWEEN 1  AND 9 "},
        {E::Nombre, EtatEntre, "170", "", "Select * From T"},        // second value missing
        // A number typed as every number is typed, written as the program writes it.
        {E::Nombre, EtatEntre, "12,50", "1'250", "Select * From T where  F BETWEEN 12.50  AND 1250 "},
        {E::Nombre, EtatPlusPetit, " -3 ", "", "Select * From T where  F < -3 "},
        {E::Texte, EtatEgal, "", "x", "Select * From T"},            // first value empty
        {E::Texte, EtatEgal, "a\"b", "", "Select * From T where  F = \"a\"\"b\" "},  // quote doubled
        {E::Date, EtatEgal, "31.02.2003", "", "Select * From T"},  // no such day: refused
        {E::Date, EtatPlusGrand, "01.03.2003", "", "Select * From T where  F >  37681 "},
    };
    for (const auto& c : cases) {
        E e("Select * From T");
        e.ligne("F", c.genre, c.etat, c.a, c.b);
        EXPECT_EQ(e.texte(), c.texte) << c.a;
    }
    E two("Select * From T");
    two.ligne("A", E::Texte, EtatEgal, "x", "");
    two.ligne("B", E::Texte, EtatEgal, "y", "");
    two.ligne("C", E::Date, EtatEgal, "01.03.2003", "");
    EXPECT_EQ(two.texte(), "Select * From T where  A = \"x\"  AND B = \"y\"  and  C =  37681 ");

    // Text with words, dot thousands with a comma decimal, and seventeen digits are all refused.
    // nombreRefuse returns the refused text, and compte becomes false.
    for (const char* faux : {"12 or 1=1", "1.250,00", "12345678901234567"}) {
        E bad("Select * From T");
        bad.ligne("N", E::Nombre, EtatEgal, faux, "");
        EXPECT_EQ(bad.nombreRefuse(), faux);
        EXPECT_FALSE(bad.compte());
    }
    E date("Select * From T");
    // In a between row, the invalid second date is the one named by dateRefusee.
    date.ligne("D", E::Date, EtatEntre, "01.03.2003", "31.02.2003");
    EXPECT_EQ(date.dateRefusee(), "31.02.2003");
    EXPECT_FALSE(date.compte());
}

TEST_F(FichierMaitreTest, ListQueryRunsWithBoundValuesAndKeepsItsText)
{
    auto db = this->db();
    Recordset rs(*db, QStringLiteral("Article"));
    for (const char* n : {"12A", "x\"y", "13"}) {
        rs.addNew();
        rs.setField("NumArticle", n);
        rs.setField("CatPrix", "A");
        ASSERT_TRUE(rs.update());
    }
    EcritureRecherche e("Select * From Article");
    e.ligne("NumArticle", EcritureRecherche::Texte, EtatEgal, "x\"y", "");
    e.termine(" order by NumArticle");
    QString err;
    // The query keeps the text it came from, so texteRequeteListe gives it back unchanged, and it
    // carries parameters.
    const auto q = requeteListe(e.texte(), &err);
    ASSERT_TRUE(q) << err.toStdString();
    EXPECT_EQ(texteRequeteListe(*q), e.texte());
    EXPECT_FALSE(q->params().isEmpty());

    FlexGrid g;
    // rempliGrille returns the record count: only x"y matches. Row 0 takes the field names.
    EXPECT_EQ(rempliGrille(g, *db, *q, &err), 1);
    EXPECT_EQ(g.TextMatrix(0, 1), "NumArticle");
    EXPECT_EQ(g.TextMatrix(1, 1), "x\"y");
    // An empty Query yields 0 records and leaves the grid with only its header.
    EXPECT_EQ(rempliGrille(g, *db, Query(), &err), 0);
    EXPECT_EQ(g.Rows(), 1);

    // A second statement is refused. "Select * From Article" is 21 characters long, so the ';'
    // stands at position 22 counting from 1.
    EXPECT_FALSE(requeteListe("Select * From Article; drop table Article", &err));
    // Refused in the clerk's words: what was refused and where.
    EXPECT_EQ(err, "La requête de la liste est refusée : une seule instruction est admise : « ; » en commence une "
                   "deuxième (position 22).");
    // With this setting the same kind of refusal reads in German. "Select * From " is 14
    // characters, so the unknown table starts at position 15.
    glb().GlbDecalageLangue = 1000;
    EXPECT_FALSE(requeteListe("Select * From Artikel order by NumArticle", &err));
    EXPECT_EQ(err, "Die Abfrage der Liste wird abgelehnt: die Tabelle «Artikel» gibt es nicht (Position 15).");
    EXPECT_EQ(texteRequeteListe(Query()), "");
}

}  // namespace

namespace {

TEST(FichierMaitreNumbers, SignedAndFixedForms)
{
    const struct {
        double v;
        const char* fixe;
        const char* signee;
    } cases[] = {
        {180, "180", " 180"}, {42.5, "42.5", " 42.5"}, {0.5, ".5", " .5"}, {-0.25, "-.25", "-.25"},
        {0, "0", " 0"},       {-3, "-3", "-3"},        {1234567.125, "1234567.125", " 1234567.125"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formeFixe(c.v), c.fixe) << c.v;
        EXPECT_EQ(formeSignee(c.v), c.signee) << c.v;
    }
}

}  // namespace
