// Tariffs: the list of one kind (columns, formats, count, keys, the hidden empty grid),
// the export to Tarif.txt, the edit window by mode with its key rule and checks, and the
// search window's rows and kinds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PricingFixture.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "pricing/TarifED.h"
#include "pricing/TarifRE.h"
#include "pricing/TarifSS.h"
#include "shell/Openers.h"

namespace {

using namespace TarifF;

// A plain number as the machine writes it ("." stands for its decimal separator).
QString simple(const char* texte)
{
    // Writes expected numbers with the decimal separator of the current locale, so "12.5" compares
    // correctly on any system.
    return QString::fromLatin1(texte).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Fixture for the tariff windows: it keeps the list open, logs each modal edit-window opening with
// its mode and key, and runs action before a closing Cancel, as in the category tests.
class TarifTest : public PricingFixture {
protected:
    std::unique_ptr<TarifSS> m_liste;
    QList<Ouverture> fiches;
    std::function<void(TarifED&)> action;

    void SetUp() override
    {
        PricingFixture::SetUp();
        registerModalScript<TarifED>([this](TarifED& w) {
            fiches << Ouverture{glb().GlbModeTarif, int(glb().GlbCleTarif)};
            if (action)
                action(w);
            if (!w.isUnloaded())
                w.CANCEL_Click();
        });
    }

    // Sets the kind the list shows (0 or 1 in these tests) before opening, because the list reads
    // GlbTarifAssurance while it loads.
    TarifSS& liste(int16_t assurance)
    {
        glb().GlbTarifAssurance = assurance;
        return ouvre(m_liste);
    }
    QStringList noms() { return colonne(*m_liste->Grid1, 1); }
    // The stored row of a key, one field.
    QVariant champ(int cle, const QString& nom)
    {
        Recordset rs(*db(), Query("select * from Tarif where Cle = ?", {cle}));
        return rs.eof() ? QVariant() : rs.field(nom);
    }
};

TEST_F(TarifTest, ListShowsTheChosenKindWithItsPrices)
{
    // The half-day price is overridden to 12.5 and the 31-day price left Null; every other price
    // is 25.
    tarif(1, "Ski adulte", "A", 0, 25, {{jour(0), 12.5}, {jour(31), QVariant()}});
    tarif(2, QVariant(), "B", 0, 30);
    tarif(3, "Assurance A", "X", 1, 4);
    tarif(4, "Assurance B", "Y", 1, 5);

    TarifSS& w = liste(0);
    EXPECT_EQ(w.windowTitle(), "Tarif");
    // 35 columns: key, name, code, then the half-day price and the 1 to 31-day prices in columns 3
    // to 34.
    EXPECT_EQ(w.Grid1->Cols(), 35);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 0), "");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "Nom catégorie");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 3), "1/2 jour");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 34), "31 jours");
    EXPECT_EQ(w.Grid1->ColWidth(1), 2000);
    EXPECT_EQ(w.Grid1->ColWidth(34), 800);
    // Only the kind-0 rows are listed; the kind-1 rows X and Y stay out.
    EXPECT_EQ(trie(colonne(*w.Grid1, 2)), QStringList({"A", "B"}));
    const int a = colonne(*w.Grid1, 2).indexOf("A") + 1;
    EXPECT_EQ(w.Grid1->TextMatrix(a, 0), "1");
    EXPECT_EQ(w.Grid1->TextMatrix(a, 1), "Ski adulte");
    // Decimal prices are written with the locale's separator (see simple()).
    EXPECT_EQ(w.Grid1->TextMatrix(a, 3), simple("12.5")) << "half day";
    EXPECT_EQ(w.Grid1->TextMatrix(a, 4), "25");
    // A Null price shows as "0" and a Null name as an empty cell.
    EXPECT_EQ(w.Grid1->TextMatrix(a, 34), "0") << "a Null price";
    EXPECT_EQ(w.Grid1->TextMatrix(colonne(*w.Grid1, 2).indexOf("B") + 1, 1), "") << "a Null name";
    EXPECT_EQ(compte(), "No. enr. :  2");
    EXPECT_EQ(w.Grid1->Row(), 1);
    EXPECT_EQ(glb().GlbCleTarif, w.Grid1->TextMatrix(1, 0).toInt());
    EXPECT_FALSE(w.Grid1->isHidden());
    w.Annuler_Click();

    TarifSS& assurances = liste(1);
    EXPECT_EQ(trie(colonne(*assurances.Grid1, 2)), QStringList({"X", "Y"}));
}

TEST_F(TarifTest, EachOpeningListsTheWholeKindAgain)
{
    tarif(1, "Ski", "A", 0);
    tarif(2, "Snow", "B", 0);
    // A narrower query set beforehand is ignored: opening lists the whole kind again, here both
    // rows.
    glb().GlbSqlTarif = Query("select * from tarif where Cle = 1");
    TarifSS& w = liste(0);
    EXPECT_EQ(noms().size(), 2);
    w.Annuler_Click();
}

TEST_F(TarifTest, NumberForms)
{
    const struct {
        double v;
        const char* signe;
        const char* simple;
    } cas[] = {{25, " 25", "25"}, {12.5, " 12.5", "12.5"}, {0.5, " .5", "0.5"}, {0, " 0", "0"},
               {-3, "-3", "-3"},   {-0.25, "-.25", "-0.25"}, {32767, " 32767", "32767"}};
    for (const auto& c : cas) {
        EXPECT_EQ(TarifSS::texteSigne(c.v), c.signe) << c.v;
        EXPECT_EQ(TarifSS::texteSimple(c.v), simple(c.simple)) << c.v;
    }
}

TEST_F(TarifTest, EmptyResultHidesTheGridAndOpensOnlyAddAndSearch)
{
    tarif(1, "Ski", "A", 0);
    // Kind 1 has no rows here, so the grid is hidden and cut to its header.
    TarifSS& w = liste(1);
    EXPECT_TRUE(w.Grid1->isHidden());
    EXPECT_EQ(w.Grid1->Rows(), 1);
    EXPECT_EQ(compte(), "No. enr. :  0");

    menu1().Panel3D2->setText("avant");
    // With nothing listed, the edit and delete keys open nothing and leave the message in place.
    for (int key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_F4, Qt::Key_Delete})
        sendKey(w.Find, key);
    w.Editer_Click();
    // The Editer and Del buttons still store their mode in GlbModeTarif even though nothing opens.
    EXPECT_EQ(glb().GlbModeTarif, 0) << "the button sets the mode even when nothing opens";
    w.Del_Click();
    EXPECT_EQ(glb().GlbModeTarif, 2);
    EXPECT_TRUE(fiches.isEmpty());
    EXPECT_EQ(message(), "avant");

    // F3 writes the add message and opens the edit window. Together with Insert and the Add
    // button, that makes three openings, all in mode 1.
    sendKey(w.Editer, Qt::Key_F3);
    EXPECT_EQ(message(), "Fonction d'ajout");
    sendKey(w.Add, Qt::Key_Insert);
    w.Add_Click();
    ASSERT_EQ(fiches.size(), 3);
    for (const Ouverture& o : fiches)
        EXPECT_EQ(o.mode, 1);

    int recherches = 0;
    registerModalScript<TarifRE>([&](TarifRE& r) {
        ++recherches;
        r.CANCEL_Click();
    });
    // F5, sent to a button, writes the search message and opens the search; the Find button opens
    // it a second time.
    sendKey(w.Annuler, Qt::Key_F5);
    EXPECT_EQ(message(), "Fonction de recherche");
    w.Find_Click();
    EXPECT_EQ(recherches, 2);
    sendKey(w.Add, Qt::Key_F6);
    EXPECT_EQ(message(), "Fonction d'impression");
    // Escape closes the empty list.
    sendKey(w.Add, Qt::Key_Escape);
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(TarifTest, KeysHandTheCurrentRowsKeyWithItsLowerBound)
{
    tarif(7, "Ski", "A", 0);
    tarif(9, "Snow", "B", 0);
    TarifSS& w = liste(0);
    const int snow = noms().indexOf("Snow") + 1;

    // Each edit-window opening reloads the list onto row 1, so Snow is selected again before every
    // key or button.
    w.Grid1->setRow(snow);
    sendKey(w.Grid1, Qt::Key_F2);
    w.Grid1->setRow(snow);
    sendKey(w.Printing, Qt::Key_Delete);
    w.Grid1->setRow(snow);
    w.Editer_Click();
    w.Grid1->setRow(snow);
    w.Del_Click();
    ASSERT_EQ(fiches.size(), 4);
    EXPECT_EQ(fiches[0].mode, 0);
    EXPECT_EQ(fiches[1].mode, 2);
    EXPECT_EQ(fiches[2].mode, 0);
    EXPECT_EQ(fiches[3].mode, 2);
    for (const Ouverture& o : fiches)
        EXPECT_EQ(o.cle, 9);
    EXPECT_EQ(w.Grid1->Row(), 1) << "every reload selects row 1";

    // A key cell that reads 0 or below gives 1, except to the double click.
    fiches.clear();
    // The key is the number kept beside the cell's text; a text alone is no key.
    const auto ecrit = [&](const char* texte) {
        bool nombre = false;
        const double v = QString(texte).toDouble(&nombre);
        if (nombre)
            w.Grid1->setNumberMatrix(snow, 0, v, texte);
        else
            w.Grid1->setTextMatrix(snow, 0, texte);
    };
    // For each text, F2 raises a key cell of 0 or below (or a non-number) to 1, while the double
    // click passes on 0, -4 and 0. The reload after F2 rewrites the cell, so it is written again
    // before the double click.
    for (const char* texte : {"0", "-4", "abc"}) {
        ecrit(texte);
        w.Grid1->setRow(snow);
        sendKey(w.Grid1, Qt::Key_F2);
        ecrit(texte);
        w.Grid1->setRow(snow);
        w.Grid1_DblClick();
    }
    const QList<int> cles = {fiches[0].cle, fiches[1].cle, fiches[2].cle, fiches[3].cle, fiches[4].cle, fiches[5].cle};
    EXPECT_EQ(cles, QList<int>({1, 0, 1, -4, 1, 0}));
    EXPECT_EQ(message(), "Fonction d'édition");

    // A double click on the header row opens nothing: no key that no row shows.
    w.Grid1->setRow(0);
    w.Grid1_DblClick();
    EXPECT_EQ(fiches.size(), 6);
}

TEST_F(TarifTest, ExportWritesTheListedRowsWithoutTheKind)
{
    // The fields set are the half-day price 12.5, a Null 5-day price, a MultiCategorie holding ";"
    // and a TextCatAssurance.
    tarif(1, "Ski", "A", 0, 25, {{jour(0), 12.5}, {jour(5), QVariant()}, {MultiCategorie, "B;C"},
                                  {TextCatAssurance, "X"}});
    tarif(2, QVariant(), "B", 0, 0.5);
    tarif(3, "Assurance", "X", 1, 4);
    TarifSS& w = liste(0);

    // The box must name the full path of the created file.
    dlg().expectMsgBox(vbOK, "Fichier créé : " + WinPath::root() + "/c/userdat/magasin/zaririon/Tarif.txt");
    w.Printing_Click();
    QFile f(WinPath::toLocal(TarifSS::fichierExport()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenu = f.readAll();
    // Lines end in CRLF: splitting on "\n" leaves "\r" at the end of each line and an empty last
    // piece, which is removed.
    ASSERT_TRUE(contenu.endsWith("\r\n"));
    QList<QByteArray> lignes = contenu.split('\n');
    lignes.removeLast();
    ASSERT_EQ(lignes.size(), 2);
    QStringList prix;
    // One price for each of the days 1 to 31, all " 25" except day 5, whose Null price exports as
    // an empty field.
    for (int j = 1; j <= 31; ++j)
        prix << (j == 5 ? QString() : QStringLiteral(" 25"));
    // The categories' own ";" stays inside their field.
    const QString ski = " 1;Ski;A; 12.5;" + prix.join(';') + ";\"B;C\";X;\r";
    QStringList demis;
    for (int j = 0; j <= 31; ++j)
        demis << " .5";
    // A Null name exports as an empty field. The 0.5 prices take the signed form " .5", and the
    // empty MultiCategorie and TextCatAssurance leave ";;;".
    const QString sansNom = " 2;;B;" + demis.join(';') + ";;;\r";
    QStringList obtenues = {QString::fromLatin1(lignes[0]), QString::fromLatin1(lignes[1])};
    // Line order in the file is not fixed, so both sides are compared sorted.
    obtenues.sort();
    EXPECT_EQ(obtenues, QStringList({ski, sansNom}));
    EXPECT_EQ(dlg().prompts().last().flags, vbOKOnly);
}

TEST_F(TarifTest, ExportOfAnEmptyListGivesAnEmptyFile)
{
    // With an empty list the file is still created, with no content.
    TarifSS& w = liste(1);
    dlg().expectMsgBox(vbOK, "Fichier créé");
    w.Printing_Click();
    QFile f(WinPath::toLocal(TarifSS::fichierExport()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().isEmpty());
}

TEST_F(TarifTest, ExportThatCannotWriteSaysSoInsteadOfCreated)
{
    tarif(1, "Ski", "A", 0);
    TarifSS& w = liste(0);
    // A folder where the file should go.
    QDir().mkpath(WinPath::toLocal(TarifSS::fichierExport()) + "/bloque");
    dlg().expectMsgBox(vbOK, "n'a pas pu être écrit");
    w.Printing_Click();
    // The failure replaces the success message: "Fichier créé" is never shown.
    EXPECT_FALSE(dlg().msgBoxTexts().join("|").contains("Fichier créé"));
}

// ---------------------------------------------------------------- edit window

TEST_F(TarifTest, AddTakesTheHighestKeyPlusOneAndEveryBox)
{
    TarifSS& w = liste(0);
    action = [](TarifED& f) {
        // An add from the kind-0 list starts with insurance unchecked, and the TextCatAssurance
        // box and its caption visible.
        EXPECT_FALSE(f.CatAssurance->isChecked());
        EXPECT_TRUE(f.TextCatAssurance->isVisibleTo(&f));
        EXPECT_TRUE(f.CaptionCatAssurance->isVisibleTo(&f));
        f.Text1->setText("Ski adulte");
        f.Text2->setText("A");
        f.TextCatAssurance->setText("X");
        f.TxtCatMultiple->setText("B;C Carving");
        // Leading zeros are accepted, so "00120" stores 120. Masked[31] takes the largest price
        // allowed, 32767.
        f.Masked[0]->setText("00120");
        f.Masked[1]->setText("25");
        f.Masked[31]->setText("32767");
        f.OK_Click();
        EXPECT_TRUE(f.isUnloaded());
    };
    w.Add_Click();
    // With the table empty, the first key is 1.
    EXPECT_EQ(valeurs("select * from Tarif", "Cle"), QStringList({"1"})) << "an empty table gives key 1";
    EXPECT_EQ(champ(1, NomCat).toString(), "Ski adulte");
    EXPECT_EQ(champ(1, CategoriePrix).toString(), "A");
    EXPECT_EQ(champ(1, TextCatAssurance).toString(), "X");
    EXPECT_EQ(champ(1, MultiCategorie).toString(), "B;C Carving");
    EXPECT_EQ(champ(1, CatAssurance).toInt(), 0);
    EXPECT_DOUBLE_EQ(champ(1, jour(0)).toDouble(), 120) << "leading zeros drop out";
    EXPECT_DOUBLE_EQ(champ(1, jour(1)).toDouble(), 25);
    EXPECT_FALSE(champ(1, jour(2)).isNull());
    // Day 2 was never typed, and its empty box stores 0, not Null.
    EXPECT_DOUBLE_EQ(champ(1, jour(2)).toDouble(), 0) << "an empty box stores 0";
    EXPECT_DOUBLE_EQ(champ(1, jour(31)).toDouble(), 32767);
    EXPECT_EQ(noms(), QStringList({"Ski adulte"}));

    tarif(2, "b", "B", 0);
    tarif(5, "c", "C", 0);
    int cleAjoutee = 0;
    action = [&](TarifED& f) {
        f.Text2->setText("D");
        f.OK_Click();
        cleAjoutee = glb().GlbCleTarif;
    };
    w.Add_Click();
    // The new key is the highest key plus one: the gaps at 3 and 4 are not reused.
    EXPECT_EQ(cleAjoutee, 6) << "keys 1, 2 and 5 give 6";
    EXPECT_EQ(champ(6, NomCat).toString(), "") << "a code without a name is saved";

    // Deleting the highest key gives it again.
    action = [](TarifED& f) { f.OK_Click(); };
    w.Grid1->setRow(colonne(*w.Grid1, 2).indexOf("D") + 1);
    w.Del_Click();
    EXPECT_TRUE(champ(6, NomCat).isNull());
    action = [&](TarifED& f) {
        f.Text1->setText("E");
        f.OK_Click();
        cleAjoutee = glb().GlbCleTarif;
    };
    w.Add_Click();
    // Once key 6 is deleted the highest key is 5 again, so the next add gets 6 again.
    EXPECT_EQ(cleAjoutee, 6);
    EXPECT_EQ(champ(6, NomCat).toString(), "E");
}

TEST_F(TarifTest, AddFromTheInsuranceListStartsAsInsurance)
{
    TarifSS& w = liste(1);
    action = [](TarifED& f) {
        // From the insurance list the box starts checked, which hides TextCatAssurance and its
        // caption; unchecking shows them again.
        EXPECT_TRUE(f.CatAssurance->isChecked());
        EXPECT_FALSE(f.TextCatAssurance->isVisibleTo(&f));
        EXPECT_FALSE(f.CaptionCatAssurance->isVisibleTo(&f));
        f.CatAssurance->setChecked(false);
        EXPECT_TRUE(f.TextCatAssurance->isVisibleTo(&f));
        f.TextCatAssurance->setText("Z");
        f.CatAssurance->setChecked(true);
        f.Text1->setText("Assurance ski");
        f.Text2->setText("X");
        f.OK_Click();
    };
    w.Add_Click();
    EXPECT_EQ(champ(1, CatAssurance).toInt(), 1);
    // The text typed while the box was visible is stored even though it was hidden again at OK.
    EXPECT_EQ(champ(1, TextCatAssurance).toString(), "Z") << "written even while hidden";
    EXPECT_EQ(noms(), QStringList({"Assurance ski"}));
}

TEST_F(TarifTest, OkRefusesWhatCannotBeSaved)
{
    TarifSS& w = liste(0);
    const struct {
        const char* nom;
        const char* code;
        int jours;
        const char* prix;
        const char* message;
    } cas[] = {
        {"", "", 1, "10", "Vous devez indiquer un nom à la catégorie"},
        {"  ", " ", 1, "10", "Vous devez indiquer un nom à la catégorie"},
        {"Ski", "A", 3, "32768", "32767"},
        {"Ski", "A", 0, "99999", "32767"},
    };
    for (const auto& c : cas) {
        action = [&](TarifED& f) {
            f.Text1->setText(c.nom);
            f.Text2->setText(c.code);
            // The day index picks the price box: Masked[j] holds the price for day j.
            f.Masked[size_t(c.jours)]->setText(c.prix);
            dlg().expectMsgBox(vbOK, c.message);
            f.OK_Click();
            EXPECT_FALSE(f.isUnloaded()) << "the entries stay to be corrected";
            EXPECT_EQ(f.Text1->text(), c.nom);
        };
        w.Add_Click();
    }
    // No case stored anything.
    EXPECT_TRUE(valeurs("select * from Tarif", "Cle").isEmpty());
    // The first refusal is shown as a critical box.
    EXPECT_EQ(dlg().prompts().first().flags, vbCritical);
}

TEST_F(TarifTest, EditLoadsTheRowAndStoresItBack)
{
    // The prices are 20 except half day at 11, so boxes 0 and 17 show different loaded values.
    tarif(4, "Ski", "A", 0, 20, {{jour(0), 11}, {TextCatAssurance, "X"}, {MultiCategorie, "B"}});
    TarifSS& w = liste(0);
    action = [](TarifED& f) {
        EXPECT_EQ(f.Text1->text(), "Ski");
        EXPECT_EQ(f.Text2->text(), "A");
        EXPECT_EQ(f.TextCatAssurance->text(), "X");
        EXPECT_EQ(f.TxtCatMultiple->text(), "B");
        EXPECT_EQ(f.Masked[0]->ClipText(), "11");
        EXPECT_EQ(f.Masked[17]->ClipText(), "20");
        // Label texts for the days and for the half day as the edit window shows them; Label[34]
        // is the short "1/2 j.".
        EXPECT_EQ(f.Label[3]->text(), "1 jour");
        EXPECT_EQ(f.Label[33]->text(), "31 jours");
        EXPECT_EQ(f.Label[34]->text(), "1/2 j.");
        f.Text1->setText("Ski carving");
        f.Masked[17]->setText("");
        // Only digits reach the table: "3_5" stores 35.
        f.Masked[2]->setText("3_5");
        f.OK_Click();
    };
    w.Editer_Click();
    EXPECT_EQ(champ(4, NomCat).toString(), "Ski carving");
    EXPECT_DOUBLE_EQ(champ(4, jour(17)).toDouble(), 0);
    // Box 17, emptied by the program, stores 0, and box 0, left as loaded, keeps 11.
    EXPECT_DOUBLE_EQ(champ(4, jour(2)).toDouble(), 35) << "the digits of the box";
    EXPECT_DOUBLE_EQ(champ(4, jour(0)).toDouble(), 11);
    EXPECT_EQ(champ(4, TextCatAssurance).toString(), "X");
    EXPECT_EQ(noms(), QStringList({"Ski carving"}));
}

// Types a text with the keyboard over the whole price of a shown box, deleted first,
// events processed after each key as at the counter.
void tape(QLineEdit* box, const QString& texte)
{
    // Focus goes to the box and events are processed so its focus handling runs before the whole
    // content is selected and deleted.
    box->setFocus();
    QCoreApplication::processEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : texte) {
        // Each character is sent as a key click with events processed after it, so the box's
        // checks run per key as they would for real typing.
        QTest::keyClick(box, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

TEST_F(TarifTest, PriceBoxTellsWhatItsMaskRefusesAndKeepsItsPrice)
{
    // The prices are 30 except day 2 at 12.5 and day 3 at 40.
    tarif(4, "Ski", "A", 0, 30, {{jour(2), 12.5}, {jour(3), 40}});
    TarifSS& w = liste(0);
    action = [this](TarifED& f) {
        // The window is shown and made active so that key clicks and focus changes reach its
        // boxes.
        f.show();
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        // A price with centimes stored elsewhere shows rounded to the franc in five digits.
        EXPECT_EQ(f.Masked[2]->ClipText(), "13");
        MaskedEdit* un = f.Masked[1];
        // A comma, an apostrophe, letters and six digits are each refused while typing. A box
        // naming "1 jour" is shown exactly once, and the box goes back to 30.
        for (const char* texte : {"12,50", "1'250.00", "abc", "123456"}) {
            dlg().expectMsgBox(vbOK, "1 jour");
            tape(un, texte);
            // remaining() empty means the expected box appeared, and unexpected() empty means no
            // second box followed.
            EXPECT_TRUE(dlg().remaining().isEmpty()) << texte << ": told";
            EXPECT_EQ(un->ClipText(), "30") << texte << ": the box keeps its price";
            EXPECT_TRUE(dlg().unexpected().isEmpty()) << texte << ": told once";
            dlg().clear();
        }
        // The same texts set in the box by the program.
        for (const char* texte : {"12,50", "abc"}) {
            // Text set by the program meets the same refusal as typed text.
            dlg().expectMsgBox(vbOK, "1 jour");
            un->setText(texte);
            EXPECT_TRUE(dlg().remaining().isEmpty()) << texte;
            EXPECT_EQ(un->ClipText(), "30") << texte;
            dlg().clear();
        }
        // Plain digits are accepted: box 3 now reads 45.
        tape(f.Masked[3], "45");
        EXPECT_EQ(f.Masked[3]->ClipText(), "45");
        // An emptied price is refused at Ok, naming its box: never stored as 0.
        f.Masked[5]->setFocus();
        f.Masked[5]->selectAll();
        QTest::keyClick(f.Masked[5], Qt::Key_Delete);
        QCoreApplication::processEvents();
        dlg().expectMsgBox(vbOK, "5 jours");
        f.OK_Click();
        EXPECT_TRUE(dlg().remaining().isEmpty());
        EXPECT_FALSE(f.isUnloaded());
        // The 45 typed in box 3 is not yet stored, because OK was refused.
        EXPECT_DOUBLE_EQ(champ(4, jour(3)).toDouble(), 40) << "nothing stored";
        dlg().clear();
        // Typing 0 into box 5 lets OK store every box and close the window.
        tape(f.Masked[5], "0");
        f.OK_Click();
        EXPECT_TRUE(f.isUnloaded());
        EXPECT_TRUE(dlg().unexpected().isEmpty()) << dlg().unexpected().join(" | ").toStdString();
    };
    w.Editer_Click();
    EXPECT_DOUBLE_EQ(champ(4, jour(1)).toDouble(), 30);
    EXPECT_DOUBLE_EQ(champ(4, jour(2)).toDouble(), 12.5) << "left as shown, stored as it was";
    EXPECT_DOUBLE_EQ(champ(4, jour(3)).toDouble(), 45);
    EXPECT_DOUBLE_EQ(champ(4, jour(5)).toDouble(), 0);
}

TEST_F(TarifTest, ARowWithoutNameKeepsItsNameAndCanBeDeleted)
{
    tarif(3, QVariant(), "", 0);
    TarifSS& w = liste(0);
    action = [](TarifED& f) {
        // A Null name loads as an empty box; saving with a new code leaves the name empty.
        EXPECT_EQ(f.Text1->text(), "") << "a missing name shows empty, not 0";
        f.Text2->setText("N");
        f.OK_Click();
    };
    w.Editer_Click();
    EXPECT_EQ(champ(3, NomCat).toString(), "");
    EXPECT_EQ(champ(3, CategoriePrix).toString(), "N");

    // A row with an empty name and code is added behind the open list, so the list is refreshed by
    // hand before it can be selected.
    tarif(8, "", "", 0);
    w.RafraichitListeTarif();
    action = [](TarifED& f) {
        f.OK_Click();
        EXPECT_TRUE(f.isUnloaded());
    };
    // The row is found by its key in column 0, since its name and code are blank.
    w.Grid1->setRow(colonne(*w.Grid1, 0).indexOf("8") + 1);
    w.Del_Click();
    EXPECT_TRUE(champ(8, CategoriePrix).isNull()) << "a blank row can be deleted";
    // Only the edited row, key 3, stays listed.
    EXPECT_EQ(colonne(*w.Grid1, 0), QStringList({"3"}));
}

TEST_F(TarifTest, CancelInAddModeClosesQuietly)
{
    TarifSS& w = liste(0);
    action = [](TarifED& f) {
        f.Text1->setText("jamais");
        // Cancel in add mode closes the window without a message box and adds no row.
        f.CANCEL_Click();
        EXPECT_TRUE(f.isUnloaded());
    };
    w.Add_Click();
    EXPECT_TRUE(valeurs("select * from Tarif", "Cle").isEmpty());
}

TEST_F(TarifTest, PriceBoxSelectsItsWholeContentOnFocus)
{
    TarifED f;
    f.Masked[12]->setText("250");
    // Focus handling for box 12 selects from position 0 across five characters, more than the
    // three digits of "250".
    f.Masked_GotFocus(12);
    EXPECT_EQ(f.Masked[12]->selectionStart(), 0);
    EXPECT_EQ(f.Masked[12]->selectedText().size(), 5);
}

// ---------------------------------------------------------------- search window

class TarifRechercheTest : public TarifTest {
protected:
    void SetUp() override
    {
        TarifTest::SetUp();
        // Three rows of kind 0 (codes A to C) and two of kind 1 (X and Y).
        tarif(1, "Ski adulte", "A", 0);
        tarif(2, "Ski enfant", "B", 0);
        tarif(3, "Snowboard", "C", 0);
        tarif(4, "Assurance ski", "X", 1);
        tarif(5, "Assurance snow", "Y", 1);
    }

    // Runs GlbSqlTarif directly and returns the sorted price codes it selects.
    QStringList selection()
    {
        QStringList out;
        Recordset rs(*db(), glb().GlbSqlTarif);
        EXPECT_TRUE(rs.isOpen()) << rs.lastError().toStdString();
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.fieldText(CategoriePrix);
        out.sort();
        return out;
    }
};

// option 0 keeps the preset kind. Option 2 gives insurance rows, as "nom et assurance" shows, and
// option 3 gives every kind. Name and code rows cycle their operators as in the category search: 1
// greater, 2 smaller, 3 between, 4 outside.
TEST_F(TarifRechercheTest, RowsAndKindBecomeTheListQuery)
{
    const struct {
        const char* nom;
        int16_t liste;   // the list's kind
        int option;      // 0 as preset, else 1..3 chosen
        int clicsNom;
        const char* nomA;
        const char* nomB;
        int clicsCode;
        const char* codeA;
        const char* codeB;
        QStringList attendu;
    } cas[] = {
        {"location, rien de tapé", 0, 0, 0, "", "", 0, "", "", {"A", "B", "C"}},
        {"assurance, rien de tapé", 1, 0, 0, "", "", 0, "", "", {"X", "Y"}},
        {"toutes", 0, 3, 0, "", "", 0, "", "", {"A", "B", "C", "X", "Y"}},
        {"nom et assurance", 0, 2, 0, "assurance ski", "", 0, "", "", {"X"}},
        {"code entre, toutes, bornes inversées", 0, 3, 0, "", "", 3, "Y", "B", {"B", "C", "X", "Y"}},
        {"hors de sans seconde valeur", 0, 0, 4, "Ski", "", 0, "", "", {"A", "B", "C"}},
        {"nom plus grand", 0, 0, 1, "Ski b", "", 0, "", "", {"B", "C"}},
        {"code plus petit, toutes", 0, 3, 0, "", "", 2, "C", "", {"A", "B"}},
        {"guillemet dans la valeur", 0, 3, 0, "Ski\" or \"1\"=\"1", "", 0, "", "", {}},
    };
    for (const auto& c : cas) {
        glb().GlbTarifAssurance = c.liste;
        TarifRE w;
        w.Form_Load();
        if (c.option == 1)
            w.Option1->setChecked(true);
        if (c.option == 2)
            w.Option2->setChecked(true);
        if (c.option == 3)
            w.Option3->setChecked(true);
        for (int i = 0; i < c.clicsNom; ++i)
            w.Picture2_Click();
        for (int i = 0; i < c.clicsCode; ++i)
            w.Picture3_Click();
        w.Text1->setText(c.nomA);
        w.Text101->setText(c.nomB);
        w.Text2->setText(c.codeA);
        w.Text102->setText(c.codeB);
        w.OK_Click();
        EXPECT_TRUE(w.isUnloaded()) << c.nom;
        EXPECT_EQ(selection(), c.attendu) << c.nom;
        // The kind chosen in the search only shapes the query; GlbTarifAssurance keeps the list's
        // value.
        EXPECT_EQ(glb().GlbTarifAssurance, c.liste) << "the list's kind stays";
    }
}

TEST_F(TarifRechercheTest, OpeningPresetsTheKindAndResetsTheRows)
{
    const struct {
        int16_t genre;
        bool o1, o2, o3;
    } cas[] = {{0, true, false, false}, {1, false, true, false}, {7, false, false, false}};
    for (const auto& c : cas) {
        glb().GlbTarifAssurance = c.genre;
        glb().GlbOperateur1 = 4;
        TarifRE w;
        w.Form_Load();
        EXPECT_EQ(w.Option1->isChecked(), c.o1);
        EXPECT_EQ(w.Option2->isChecked(), c.o2);
        EXPECT_EQ(w.Option3->isChecked(), c.o3);
        // Opening puts the name operator back to equality.
        EXPECT_EQ(glb().GlbOperateur1, 0);
        EXPECT_EQ(w.Label1->text(), "Nom de la catégorie");
        w.CANCEL_Click();
    }
}

TEST_F(TarifRechercheTest, ListShowsTheSearchAndCancelKeepsIt)
{
    TarifSS& w = liste(0);
    registerModalScript<TarifRE>([](TarifRE& r) {
        r.Option3->setChecked(true);
        r.Text1->setText("Assurance snow");
        r.OK_Click();
    });
    // From the kind-0 list a search over every kind can show an insurance row; the grid keeps no
    // leftover rows below it.
    sendKey(w.Grid1, Qt::Key_F5);
    EXPECT_EQ(colonne(*w.Grid1, 2), QStringList({"Y"}));
    EXPECT_EQ(w.Grid1->Rows(), 2) << "no stale rows below";
    EXPECT_EQ(compte(), "No. enr. :  1");

    registerModalScript<TarifRE>([](TarifRE& r) {
        r.Text1->setText("changé");
        r.CANCEL_Click();
    });
    // Cancel keeps the previous search result in the list.
    w.Find_Click();
    EXPECT_EQ(colonne(*w.Grid1, 2), QStringList({"Y"}));

    w.Annuler_Click();
    TarifSS& encore = liste(0);
    // A new opening lists its whole kind again: the earlier search does not carry over.
    EXPECT_EQ(trie(colonne(*encore.Grid1, 2)), QStringList({"A", "B", "C"}));
}

TEST_F(TarifRechercheTest, MainWindowOpensTheListOfEachKind)
{
    QStringList vus;
    registerModalScript<TarifSS>([&](TarifSS& w) {
        vus << trie(colonne(*w.Grid1, 2)).join(',');
        w.Annuler_Click();
    });
    // The first opening lists the insurance codes, the second the rental codes, in the order they
    // are called.
    menu1().Command2_Click();
    menu1().Command3D7_Click();
    EXPECT_EQ(vus, QStringList({"X,Y", "A,B,C"}));
}

}  // namespace
