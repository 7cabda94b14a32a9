// Client categories: the list (columns, count, keys and buttons), the edit window by mode,
// and the search window's criteria rows and the list query they leave.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "PricingFixture.h"
#include "articles/FichierMaitre.h"
#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "pricing/CategorieED.h"
#include "pricing/CategorieRE.h"
#include "pricing/CategorieSS.h"
#include "shell/Openers.h"
#include "core/Textes.h"

namespace {

using namespace CategorieF;

// Fixture for the category windows: it keeps one list window open in m_liste and logs each modal
// opening of the edit window in fiches. Tests drive behaviour by setting action before triggering
// an opening.
class CategorieTest : public PricingFixture {
protected:
    // Owns the open list window; each call to liste() replaces it with a freshly loaded one, so
    // earlier references to the old window must not be used afterwards.
    std::unique_ptr<CategorieSS> m_liste;
    // One entry per opening of the edit window, in order of opening, holding the mode and key that
    // the list had placed in the globals at that moment.
    QList<Ouverture> fiches;
    // What each opening of the edit window does before it closes (default: Cancel).
    std::function<void(CategorieED&)> action;

    void SetUp() override
    {
        PricingFixture::SetUp();
        // The script runs in place of a user whenever a CategorieED is shown modally, so the test
        // never blocks on a dialog.
        registerModalScript<CategorieED>([this](CategorieED& w) {
            // The mode and key are read before action runs, so they record what the list handed
            // over and not what the edit window later changes.
            fiches << Ouverture{glb().GlbModeCategorie, int(glb().GlbCleCategorie)};
            if (action)
                action(w);
            // If action already closed the window (OK, Cancel or Unload), Cancel is skipped;
            // otherwise Cancel closes it so the list can resume.
            if (!w.isUnloaded())
                w.CANCEL_Click();
        });
    }

    // Builds, loads and shows a new list each call; the data seeded before the call is what it
    // displays.
    CategorieSS& liste() { return ouvre(m_liste); }
    // Names in grid order, header excluded; a name's grid row is its index here plus one.
    QStringList noms() { return colonne(*m_liste->Grid1, 1); }
};

TEST_F(CategorieTest, ListShowsEachCategoryWithItsAmountsCompletedToTwoDecimals)
{
    categorie("Adulte", 12.5, 12);
    // An explicit null QVariant leaves Escompte Null in the table, so the list's handling of Null
    // can be checked.
    categorie("Enfant", 0.125, QVariant());
    categorie("Club", QVariant(), 3.75);
    CategorieSS& w = liste();

    EXPECT_EQ(w.windowTitle(), "Categorie");
    EXPECT_EQ(w.Grid1->Cols(), 4);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "Nom");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 2), "Rabais");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 3), "Escompte");
    EXPECT_LT(w.Grid1->ColWidth(0), 15) << "the key column is hidden";
    EXPECT_EQ(trie(noms()), QStringList({"Adulte", "Club", "Enfant"}));
    // The rows follow no fixed order, so each name's row is looked up, with +1 skipping the header
    // row.
    const int r = noms().indexOf("Adulte") + 1;
    EXPECT_EQ(w.Grid1->TextMatrix(r, 2), "12.50");
    EXPECT_EQ(w.Grid1->TextMatrix(r, 3), "12.00");
    const int e = noms().indexOf("Enfant") + 1;
    // Completion only pads: 0.125 already has more than two decimals and keeps all three, with no
    // rounding to "0.13".
    EXPECT_EQ(w.Grid1->TextMatrix(e, 2), "0.125");
    EXPECT_EQ(w.Grid1->TextMatrix(e, 3), "0.00") << "a Null amount";
    EXPECT_EQ(w.Grid1->TextMatrix(noms().indexOf("Club") + 1, 2), "0.00");
    EXPECT_EQ(compte(), "No enr. :  3");
    // Loading selects the first data row, and its key is published in GlbCleCategorie for the edit
    // window.
    EXPECT_EQ(w.Grid1->Row(), 1);
    EXPECT_EQ(glb().GlbCleCategorie, w.Grid1->TextMatrix(1, 0).toInt());
}

TEST_F(CategorieTest, CompletingToTwoDecimals)
{
    const struct {
        double v;
        const char* texte;
    } cas[] = {{12.5, "12.50"}, {12, "12.00"}, {0.125, "0.125"}, {0, "0.00"}, {-3.1, "-3.10"}, {1.005, "1.005"}};
    for (const auto& c : cas)
        EXPECT_EQ(CategorieSS::CompleteDeuxDecimales(c.v), c.texte) << c.v;
}

TEST_F(CategorieTest, KeysWriteTheirFunctionButtonsDoNot)
{
    // The keys are kept so that each opening can be matched to the row that was selected.
    const int a = categorie("Adulte", 10);
    const int b = categorie("Senior", 20);
    CategorieSS& w = liste();
    w.Grid1->setRow(noms().indexOf("Senior") + 1);

    const struct {
        int key;
        const char* message;
        int mode;
    } cas[] = {
        {Qt::Key_F2, "Fonction d'édition", 0},  {Qt::Key_Return, "Fonction d'édition", 0},
        {Qt::Key_F3, "Fonction d'ajout", 1},    {Qt::Key_Insert, "Fonction d'ajout", 1},
        {Qt::Key_F4, "Fonction de suppression", 2}, {Qt::Key_Delete, "Fonction de suppression", 2},
    };
    for (const auto& c : cas) {
        // The message panel is cleared so each key must write its own text again.
        menu1().Panel3D2->clear();
        fiches.clear();
        // The keys act from the grid and from every button.
        w.Grid1->setRow(noms().indexOf("Senior") + 1);
        // Return goes to the grid and every other key goes to the Annuler button, which shows the
        // function keys also work while a button has focus.
        sendKey(c.key == Qt::Key_Return ? static_cast<QWidget*>(w.Grid1) : w.Annuler, c.key);
        ASSERT_EQ(fiches.size(), 1) << c.key;
        EXPECT_EQ(fiches[0].mode, c.mode);
        // Add (mode 1) also receives the selected row's key here, because the row is reselected
        // before each key.
        EXPECT_EQ(fiches[0].cle, b) << "key of the selected row";
        EXPECT_EQ(message(), c.message);
        EXPECT_FALSE(w.isUnloaded());
        // After the edit window closes the list reloads onto row 1. This is why Senior is selected
        // again at the top of each pass.
        EXPECT_EQ(w.Grid1->Row(), 1) << "the list reloads onto its first row";
    }

    // The buttons must leave this text in place: only the keys write a function message.
    menu1().Panel3D2->setText("avant");
    fiches.clear();
    w.Grid1->setRow(noms().indexOf("Adulte") + 1);
    w.Editer->click();
    w.Add->click();
    // Add reloads the list onto row 1, so Adulte is selected again before Delete.
    w.Grid1->setRow(noms().indexOf("Adulte") + 1);
    w.Del->click();
    // Exactly one opening per button: Edit and Delete carry Adulte's key, and Add's key is not
    // checked.
    ASSERT_EQ(fiches.size(), 3);
    EXPECT_EQ(fiches[0].mode, 0);
    EXPECT_EQ(fiches[0].cle, a);
    EXPECT_EQ(fiches[1].mode, 1);
    EXPECT_EQ(fiches[2].mode, 2);
    EXPECT_EQ(fiches[2].cle, a);
    EXPECT_EQ(message(), "avant");

    w.Grid1->setRow(noms().indexOf("Senior") + 1);
    // A double click opens the edit window like F2 and, unlike the Editer button, writes the edit
    // message.
    w.Grid1_DblClick();
    EXPECT_EQ(fiches.last().cle, b);
    EXPECT_EQ(message(), "Fonction d'édition");

    // Escape, sent to a button, closes the list itself.
    sendKey(w.Find, Qt::Key_Escape);
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(CategorieTest, EmptyListOpensOnlyTheAddWindow)
{
    // The query matches no stored name, so the list comes up empty even though a category is
    // seeded on the next line.
    glb().GlbSqlCategorie = Query("select * from categorie where Nom = ?", {"personne"});
    categorie("Adulte");
    CategorieSS& w = liste();
    // The grid is cut to its header row when the query returns nothing.
    EXPECT_EQ(w.Grid1->Rows(), 1);
    EXPECT_EQ(compte(), "No enr. :  0");

    menu1().Panel3D2->setText("avant");
    // With no row to act on, the edit and delete keys open nothing. The same holds for the buttons
    // and the double click below.
    for (int key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_F4, Qt::Key_Delete})
        sendKey(w.Editer, key);
    w.Editer->click();
    w.Del->click();
    w.Grid1_DblClick();
    EXPECT_TRUE(fiches.isEmpty());
    EXPECT_EQ(message(), "avant");

    QStringList boites;
    // The add path still works on an empty list. Each opening records its four boxes, joined by
    // "|".
    action = [&](CategorieED& f) {
        boites << f.Text1->text() + "|" + f.Text2->text() + "|" + f.MaskedRabais->Text() + "|"
                      + f.MaskedEscompte->Text();
    };
    sendKey(w.Grid1, Qt::Key_F3);
    sendKey(w.Editer, Qt::Key_Insert);
    w.Add->click();
    // Three add openings (F3, Insert, the button), each with every box empty.
    EXPECT_EQ(boites, QStringList({"|||", "|||", "|||"}));
}

TEST_F(CategorieTest, EmptyListQueryCutsTheGridToItsHeader)
{
    categorie("Adulte");
    // A default Query replaces the list query, and the grid again shows only its header.
    glb().GlbSqlCategorie = Query();
    CategorieSS& w = liste();
    EXPECT_EQ(w.Grid1->Rows(), 1);
}

TEST_F(CategorieTest, EditWindowStoresByMode)
{
    // The seeded row carries a discount, an escompte and a complement, so the later edit shows
    // what gets loaded into the boxes.
    const int a = categorie("Adulte", 10, 2, "tous les jours");
    CategorieSS& w = liste();

    // Add: each box as typed; the numbers with the point or the comma.
    const struct {
        const char* nom;
        const char* complement;
        const char* rabais;
        const char* escompte;
        double rabaisStocke;
        double escompteStocke;
    } ajouts[] = {
        {"", "", "", "", 0, 0},
        {"Hotel", "partenaire", "12,5", "3.75", 12.5, 3.75},
        {"Hotel", "", "12.5", "1'000", 12.5, 1000},
        {"Moniteur", "", "-5", "  7", -5, 7},
    };
    // The boxes take the point or the comma as decimal separator, an apostrophe as thousands
    // separator ("1'000" is 1000), and leading blanks. Empty number boxes store 0.
    for (const auto& c : ajouts) {
        // The lambda captures c by reference. That is only sound because Add_Click runs the modal
        // script before this loop pass ends.
        action = [&](CategorieED& f) {
            f.Text1->setText(c.nom);
            f.Text2->setText(c.complement);
            f.MaskedRabais->setText(c.rabais);
            f.MaskedEscompte->setText(c.escompte);
            f.OK_Click();
            EXPECT_TRUE(f.isUnloaded());
        };
        w.Add_Click();
        // The row with the highest key is taken as the one just added.
        Recordset rs(*db(), Query("select * from Categorie order by Cle desc"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.fieldText(Nom), c.nom);
        EXPECT_EQ(rs.fieldText(Complement), c.complement);
        // An empty box must reach the table as 0, not Null.
        EXPECT_FALSE(rs.field(Rabais).isNull());
        EXPECT_DOUBLE_EQ(rs.fieldDouble(Rabais), c.rabaisStocke) << c.rabais;
        EXPECT_DOUBLE_EQ(rs.fieldDouble(Escompte), c.escompteStocke) << c.escompte;
    }
    // Two adds named "Hotel" both succeed: names are not required to be unique.
    EXPECT_EQ(noms().count("Hotel"), 2) << "two categories may bear one name";

    // A discount that is no number, or beyond what a client's and a contract's discount
    // holds, is told, named by its caption; nothing is added.
    const int avant = noms().size();
    const struct {
        const char* rabais;
        const char* escompte;
        const char* message;
    } refus[] = {
        {"", "abc", "« abc » n'est pas un nombre valable pour « Escompte »"},
        {"150", "", "« 150 » est hors des limites de « Rabais » : tapez un nombre de -100 à 100."},
        {"-100.5", "", "« -100.5 » est hors des limites de « Rabais »"},
    };
    for (const auto& c : refus) {
        action = [&](CategorieED& f) {
            f.Text1->setText("Groupe");
            f.MaskedRabais->setText(c.rabais);
            f.MaskedEscompte->setText(c.escompte);
            // The expected message box is registered before OK, so the scripted dialogs answer it
            // when it appears.
            dlg().expectMsgBox(vbOK, QString::fromUtf8(c.message));
            f.OK_Click();
            EXPECT_FALSE(f.isUnloaded());
            EXPECT_EQ(f.MaskedRabais->Text(), c.rabais) << "the typed value stays to be corrected";
            // Unload closes the refused window without Cancel, so the fixture script skips its own
            // Cancel.
            f.Unload();
        };
        w.Add_Click();
    }
    // None of the refused adds reached the table or the list.
    EXPECT_EQ(noms().size(), avant);

    // Edit: the record loads into the boxes; an emptied number box stores 0.
    QString charge;
    action = [&](CategorieED& f) {
        charge = f.Text1->text() + "|" + f.Text2->text() + "|" + f.MaskedRabais->Text() + "|"
                 + f.MaskedEscompte->Text();
        f.Text1->setText("Adultes");
        f.MaskedRabais->setText("");
        f.MaskedEscompte->setText("2.5");
        f.OK_Click();
    };
    w.Grid1->setRow(noms().indexOf("Adulte") + 1);
    w.Editer_Click();
    // The edit window shows the stored numbers without padding: "10" and "2", not "10.00" and
    // "2.00".
    EXPECT_EQ(charge, "Adulte|tous les jours|10|2");
    Recordset rs(*db(), Query("select * from Categorie where Cle = ?", {a}));
    EXPECT_EQ(rs.fieldText(Nom), "Adultes");
    EXPECT_EQ(rs.fieldText(Complement), "tous les jours");
    // The emptied Rabais box stores 0, as in add mode.
    EXPECT_DOUBLE_EQ(rs.fieldDouble(Rabais), 0);
    EXPECT_DOUBLE_EQ(rs.fieldDouble(Escompte), 2.5);
    EXPECT_TRUE(noms().contains("Adultes")) << "the list reloads";

    // Delete: asks nothing, ignores the boxes.
    action = [&](CategorieED& f) {
        EXPECT_EQ(f.Text1->text(), "Adultes");
        f.Text1->setText("changé");
        f.OK_Click();
    };
    w.Grid1->setRow(noms().indexOf("Adultes") + 1);
    w.Del_Click();
    // No row is left under the deleted key.
    EXPECT_TRUE(valeurs(QString("select * from Categorie where Cle = %1").arg(a), "Nom").isEmpty());
    EXPECT_FALSE(noms().contains("Adultes"));
    EXPECT_FALSE(noms().contains("changé"));

    // Cancel keeps everything.
    action = [&](CategorieED& f) {
        f.Text1->setText("jamais");
        f.CANCEL_Click();
    };
    // Cancel is checked once in add mode and once in edit mode; neither writes "jamais".
    w.Add_Click();
    w.Editer_Click();
    EXPECT_FALSE(noms().contains("jamais"));
}

// The row vanishes while its edit window is open.
TEST_F(CategorieTest, EditOfACategoryDeletedMeanwhileSaysSoAndWritesNothing)
{
    const int a = categorie("Adulte", 10);
    CategorieSS& w = liste();
    action = [&](CategorieED& f) {
        Recordset rs(*db(), Query("select * from Categorie where Cle = ?", {a}));
        // The row is deleted directly in the database after the window has already loaded it.
        rs.remove();
        f.Text1->setText("revenant");
        dlg().expectMsgBox(vbOK, "n'existe plus");
        f.OK_Click();
        // After telling the user, the window closes itself instead of waiting for a correction.
        EXPECT_TRUE(f.isUnloaded());
    };
    w.Editer_Click();
    // Nothing was written back: the table is still empty.
    EXPECT_TRUE(valeurs("select * from Categorie", "Nom").isEmpty());
}

// ---------------------------------------------------------------- search window

class CategorieRechercheTest : public CategorieTest {
protected:
    // The five names include "Hotel " with a trailing blank and a name holding double quotes,
    // which test exact matching and quoting.
    void SetUp() override
    {
        CategorieTest::SetUp();
        categorie("Hotel", 10, 0);
        categorie("Club", 15, 5);
        categorie("Ecole", 5, 2.5);
        categorie("Le \"Club\"", 20, 0);
        categorie("Hotel ", 25, 1);
    }

    // The names the list query selects.
    QStringList selection()
    {
        QStringList out;
        // Runs the query the search window left in GlbSqlCategorie and returns the sorted names it
        // selects.
        Recordset rs(*db(), glb().GlbSqlCategorie);
        EXPECT_TRUE(rs.isOpen()) << rs.lastError().toStdString();
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.fieldText(Nom);
        out.sort();
        return out;
    }
};

// Ligne: clics is the number of clicks on that row's operator picture, a is its first value and b
// its second.
TEST_F(CategorieRechercheTest, RowsBecomeTheListQuery)
{
    // Clicks cycle the operator: 0 equal, 1 greater, 2 smaller, 3 between (bounds included: 10 and
    // 15 give Hotel at 10 and Club at 15), 4 outside (bounds excluded: 10 and 20 give Ecole at 5
    // and "Hotel " at 25).
    struct Ligne {
        int clics;
        const char* a;
        const char* b;
    };
    const struct {
        const char* nom;
        Ligne n, r, e;
        QStringList attendu;
    } cas[] = {
        {"nom exact, sans égard à la casse", {0, "hotel", ""}, {0, "", ""}, {0, "", ""}, {"Hotel"}},
        {"le blanc final compte", {0, "Hotel ", ""}, {0, "", ""}, {0, "", ""}, {"Hotel "}},
        {"rabais plus grand que 10", {0, "", ""}, {1, "10", ""}, {0, "", ""}, {"Club", "Hotel ", "Le \"Club\""}},
        {"nom et rabais", {0, "Hotel", ""}, {1, "5", ""}, {0, "", ""}, {"Hotel"}},
        {"rabais plus petit", {0, "", ""}, {2, "10", ""}, {0, "", ""}, {"Ecole"}},
        {"entre, bornes dans un ordre ou l'autre", {0, "", ""}, {3, "15", "10"}, {0, "", ""}, {"Club", "Hotel"}},
        {"hors de", {0, "", ""}, {4, "10", "20"}, {0, "", ""}, {"Ecole", "Hotel "}},
        {"escompte seul", {0, "", ""}, {0, "", ""}, {0, "2.5", ""}, {"Ecole"}},
        {"second champ seul ignoré", {3, "", "Z"}, {0, "", "7"}, {1, "1", "9"}, {"Club", "Ecole"}},
        {"second champ caché ignoré", {0, "Club", "Zz"}, {0, "", ""}, {0, "", ""}, {"Club"}},
        {"guillemets dans le nom", {0, "Le \"Club\"", ""}, {0, "", ""}, {0, "", ""}, {"Le \"Club\""}},
        {"texte qui se voudrait requête", {0, "x\" or \"1\"=\"1", ""}, {0, "", ""}, {0, "", ""}, {}},
        {"nom entre deux lettres", {3, "A", "D"}, {0, "", ""}, {0, "", ""}, {"Club"}},
    };
    for (const auto& c : cas) {
        // Each pass starts from the same bare query, so a case cannot pick up the previous case's
        // criteria.
        glb().GlbSqlCategorie = Query("select * from categorie");
        // A new window each pass: Form_Load puts every operator back to equality.
        CategorieRE w;
        w.Form_Load();
        for (int i = 0; i < c.n.clics; ++i)
            w.Picture2_Click();
        for (int i = 0; i < c.r.clics; ++i)
            w.Picture3_Click();
        for (int i = 0; i < c.e.clics; ++i)
            w.Picture4_Click();
        w.Text1->setText(c.n.a);
        w.Text101->setText(c.n.b);
        w.MaskedRabais->setText(c.r.a);
        w.Masked1Rabais->setText(c.r.b);
        w.MaskedEscompte->setText(c.e.a);
        w.Masked1Escompte->setText(c.e.b);
        w.OK_Click();
        EXPECT_TRUE(w.isUnloaded()) << c.nom;
        EXPECT_EQ(selection(), c.attendu) << c.nom;
    }
}

TEST_F(CategorieRechercheTest, NothingToSearchIsRefusedAndLeavesTheBareSelect)
{
    glb().GlbSqlCategorie = Query("select * from categorie where Nom = ?", {"Club"});
    CategorieRE w;
    w.Form_Load();
    w.Picture3_Click();
    w.Picture3_Click();
    w.Picture3_Click();
    // "Between" without its second value counts as no criterion, and neither does a second name
    // value without its first.
    w.MaskedRabais->setText("10");  // between without its second value
    w.Text101->setText("Club");     // a second value without its first
    dlg().expectMsgBox(vbOK, "Aucunes sélection n'a été effectuée");
    w.OK_Click();
    EXPECT_FALSE(w.isUnloaded());
    // The refusal is an information box whose title is its kind, "Information".
    EXPECT_EQ(dlg().prompts().last().flags, vbInformation);
    EXPECT_EQ(dlg().prompts().last().title, "Information");  // no title of its own: its kind
    w.CANCEL_Click();
    EXPECT_TRUE(w.isUnloaded());
    // All five rows come back: the earlier name filter did not survive the refusal.
    EXPECT_EQ(selection().size(), 5) << "the bare select stays after the refusal";
}

TEST_F(CategorieRechercheTest, ANumberCriterionThatIsNoNumberIsRefused)
{
    const Query avant("select * from categorie where Nom = ?", {"Club"});
    glb().GlbSqlCategorie = avant;
    CategorieRE w;
    w.Form_Load();
    w.MaskedRabais->setText("12a");
    // The refusal names the bad text; the query is left unchanged (next lines) and the window
    // stays open.
    dlg().expectMsgBox(vbOK, "12a");
    w.OK_Click();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(glb().GlbSqlCategorie, avant);
    EXPECT_EQ(w.MaskedRabais->Text(), "12a") << "the typed value stays to be corrected";
    // "12,5" is 12.5, as every typed number reads.
    w.MaskedRabais->setText("12,5");
    w.OK_Click();
    EXPECT_TRUE(w.isUnloaded());
    // The comma value is written into the list query as "Rabais = 12.5", with a point.
    EXPECT_TRUE(FichierMaitre::texteRequeteListe(glb().GlbSqlCategorie).contains("Rabais = 12.5")) << FichierMaitre::texteRequeteListe(glb().GlbSqlCategorie).toStdString();
}

TEST_F(CategorieRechercheTest, OperatorCycleShowsTheSecondValueOnlyForRanges)
{
    CategorieRE w;
    // A leftover operator value is set before loading, so the reset to equality can be seen.
    glb().GlbOperateur2 = 3;
    w.Form_Load();
    w.show();
    EXPECT_EQ(glb().GlbOperateur2, 0) << "each opening starts at equality";
    EXPECT_EQ(w.Picture3->property("image").toString(), "EGAL.BMP");
    EXPECT_FALSE(w.Masked1Rabais->isVisible());
    // Clicking Picture3 moves through greater, smaller, between, outside, equal and greater again.
    // Only between and outside show the second box and its picture.
    const struct {
        const char* image;
        bool second;
    } etats[] = {{"PETIT.BMP", false}, {"GRAND.BMP", false}, {"PETIT.BMP", true}, {"GRAND.BMP", true},
                 {"EGAL.BMP", false},  {"PETIT.BMP", false}};
    for (const auto& e : etats) {
        w.Picture3_Click();
        EXPECT_EQ(w.Picture3->property("image").toString(), e.image);
        EXPECT_EQ(w.Masked1Rabais->isVisible(), e.second);
        EXPECT_EQ(w.Picture103->isVisible(), e.second);
        if (e.second)
            w.Masked1Rabais->setText("30");
    }
    // The "30" typed while the second box was shown survives being hidden by later clicks.
    EXPECT_EQ(w.Masked1Rabais->Text(), "30") << "hiding the second value keeps it";
    // Cycling the Rabais operator leaves the second boxes of the name and escompte rows hidden.
    EXPECT_FALSE(w.Text101->isVisible());
    EXPECT_FALSE(w.Masked1Escompte->isVisible());
    w.CANCEL_Click();
}

TEST_F(CategorieRechercheTest, ListReloadsAfterTheSearchHoweverItWasOpened)
{
    glb().GlbSqlCategorie = Query("select * from categorie");
    CategorieSS& w = liste();
    ASSERT_EQ(noms().size(), 5);
    registerModalScript<CategorieRE>([](CategorieRE& r) {
        r.Text1->setText("Ecole");
        r.OK_Click();
    });
    // F5 opens the search; the list then reloads with its query and writes the search message.
    sendKey(w.Grid1, Qt::Key_F5);
    EXPECT_EQ(noms(), QStringList({"Ecole"}));
    EXPECT_EQ(message(), "Fonction de recherche");
    EXPECT_EQ(compte(), "No enr. :  1");

    registerModalScript<CategorieRE>([](CategorieRE& r) {
        r.Picture3_Click();
        r.MaskedRabais->setText("19");
        r.OK_Click();
    });
    menu1().Panel3D2->setText("avant");
    // The Find button opens the search without writing a message. The result is Rabais greater
    // than 19: "Hotel " at 25 and Le "Club" at 20.
    w.Find->click();
    EXPECT_EQ(trie(noms()), QStringList({"Hotel ", "Le \"Club\""}));
    EXPECT_EQ(message(), "avant");

    // Cancel leaves the query; the list reloads with it.
    categorie("Neige", 30);
    registerModalScript<CategorieRE>([](CategorieRE& r) { r.CANCEL_Click(); });
    w.Find_Click();
    EXPECT_EQ(trie(noms()), QStringList({"Hotel ", "Le \"Club\"", "Neige"}));

    // The query outlives the list.
    w.Annuler_Click();
    // A fresh list picks up GlbSqlCategorie as the search left it, so it shows three rows instead
    // of all six.
    CategorieSS& encore = liste();
    EXPECT_EQ(colonne(*encore.Grid1, 1).size(), 3);
}

TEST_F(CategorieTest, PrintFunctionPrintsTheListedCategories)
{
    categorie("Adulte", 12.5, 2);
    categorie("Enfant", 30, 0);
    CategorieSS& w = liste();
    menu1().Panel3D2->setText("avant");
    // The Printing button prints but writes no message. F6 prints again and does write one, which
    // is why two documents are expected.
    w.Printing_Click();
    EXPECT_EQ(message(), "avant");
    sendKey(w.Grid1, Qt::Key_F6);
    EXPECT_EQ(message(), "Fonction d'impression");
    ASSERT_EQ(printed().documents().size(), 2);
    const PrintedDocument& doc = printed().last();
    EXPECT_TRUE(doc.ended);
    // Only page 0 is read; it must carry the title, the headers and each row with its amounts
    // completed to two decimals.
    const QStringList textes = doc.pages.value(0).textList();
    for (const char* t : {"Categorie", "Nom", "Rabais", "Escompte", "Adulte", "12.50", "2.00", "Enfant", "30.00"})
        EXPECT_TRUE(textes.contains(t)) << t;
    EXPECT_FALSE(w.isUnloaded());
}

TEST_F(CategorieTest, MainWindowOpensTheList)
{
    categorie("Adulte");
    registerModalScript<CategorieSS>([](CategorieSS& w) {
        EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "Adulte");
        w.Annuler_Click();
    });
    // Opening by the name "CategorieSS" shows the list modally once; the script checks its first
    // row, then closes it.
    EXPECT_TRUE(Openers::show("CategorieSS"));
    EXPECT_EQ(modalOpenings(), QStringList({"CategorieSS"}));
}

}  // namespace
