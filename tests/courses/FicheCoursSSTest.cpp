// The course list: the courses around today, opening, deleting and searching sheets, and
// its tools (group lists, statistics, export).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

#include "platform/WinPath.h"
#include "data/Database.h"
#include "data/SqliteAccess.h"
#include "CoursFixture.h"
#include "ExportRelu.h"
#include "courses/FicheCoursSS.h"
#include "courses/RechercheCours.h"
#include "platform/FlexGrid.h"
#include "platform/LegacyText.h"
#include "core/Textes.h"

namespace {

namespace F = FichesCoursF;

// Fixture for the course list window: it keeps the list it opens so that teardown can unload it,
// and adds helpers that read a grid column, run a search through the Find dialog and read the text
// files the list writes.
class FicheCoursSSTest : public CoursFixture {
protected:
    // The list is unloaded and released before CoursFixture::TearDown runs, so the base cleanup
    // comes after the window is gone. A list never opened (null) or already unloaded is only
    // released.
    void TearDown() override
    {
        if (m_liste && !m_liste->isUnloaded())
            m_liste->Unload();
        m_liste.reset();
        CoursFixture::TearDown();
    }
    // Each call builds a new list, runs Form_Load and shows it, replacing any list held before.
    // Tests call it after storing their sheets, because the load is what reads them.
    FicheCoursSS& liste()
    {
        m_liste = std::make_unique<FicheCoursSS>();
        m_liste->Form_Load();
        m_liste->show();
        return *m_liste;
    }
    // Starts at row 1 to skip the header row, so a grid holding only its header gives an empty
    // list.
    static QStringList colonne(const FlexGrid& g, int col)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }
    // A search run through the course list's Find button with `remplit` filling its fields.
    QStringList cherche(FicheCoursSS& w, std::function<void(RechercheCours&)> remplit)
    {
        // The script is queued before Find_Click because Find opens RechercheCours modally and the
        // script runs once that window is up. It fills the fields and clicks Command1 to run the
        // search.
        queueModalScript<RechercheCours>([remplit](RechercheCours& r) {
            remplit(r);
            r.Command1_Click();
        });
        w.Find_Click();
        // Names are taken from column 1 after the search and sorted, so the checks do not depend
        // on the grid's row order.
        QStringList noms = colonne(*w.Grid1, 1);
        noms.sort();
        return noms;
    }
    // Reads the file from the local folder that stands for the Windows path. The export and the
    // statistics files are checked through it.
    QStringList fichier(const QString& nom) { return LegacyText::readLines(local("c:\\userdat\\magasin\\zaririon\\" + nom)); }

    // Held here so TearDown can unload whatever list the test opened last.
    std::unique_ptr<FicheCoursSS> m_liste;
};

// Only courses that end no earlier than five days ago, or start no later than five days ahead, are
// listed. The sheets one day beyond each bound are left out.
TEST_F(FicheCoursSSTest, TheListShowsTheCoursesFromFiveDaysBeforeToFiveDaysAfter)
{
    // HeureD counts quarter hours after 08:00. Here 3 gives 08:45, and 43 on the next sheet gives
    // 43 × 15 = 645 minutes, which shows as 18:45.
    fiche(cleA(8), {{F::Nom, "Debut+5"}, {F::DateDebut, jour(5)}, {F::DateFin, jour(8)}, {F::HeureD, 3}});
    fiche(cleA(9), {{F::Nom, "Debut+6"}, {F::DateDebut, jour(6)}, {F::DateFin, jour(8)}});
    fiche(cleA(10), {{F::Nom, "Fin-5"}, {F::DateDebut, jour(-8)}, {F::DateFin, jour(-5)}, {F::HeureD, 43}});
    fiche(cleA(11), {{F::Nom, "Fin-6"}, {F::DateDebut, jour(-8)}, {F::DateFin, jour(-6)}});
    FicheCoursSS& w = liste();
    // Checks the header before the rows: the Add caption, seven columns, and "Heure" over column
    // 4.
    EXPECT_EQ(w.Add->text(), TexteNumero(323));
    EXPECT_EQ(w.Grid1->Cols(), 7);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 4), "Heure");
    QStringList noms = colonne(*w.Grid1, 1);
    noms.sort();
    EXPECT_EQ(noms, (QStringList{"Debut+5", "Fin-5"}));
    for (int r = 1; r < w.Grid1->Rows(); ++r) {
        const QString nom = w.Grid1->TextMatrix(r, 1);
        const QString heure = w.Grid1->TextMatrix(r, 4);
        if (nom == "Debut+5") {
            EXPECT_EQ(heure, "08:45");
        }
        if (nom == "Fin-5") {
            EXPECT_EQ(heure, "18:45");
        }
    }
    // A sheet without a first day or an hour, found by its name.
    fiche(cleA(12), {{F::Nom, "SansDebut"}, {F::DateDebut, QVariant()}, {F::HeureD, QVariant()}});
    // The name is matched from its start ("Sans" finds "SansDebut"). The sheet's null hour shows
    // as the first slot, 08:00.
    EXPECT_EQ(cherche(w, [](RechercheCours& r) { r.TextNom->setText("Sans"); }), QStringList{"SansDebut"});
    EXPECT_EQ(w.Grid1->TextMatrix(1, 4), "08:00");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 5), "12.12.2026");
}

// A school of many sheets: the list finds the courses around today from the index of the
// courses not yet over, not by reading every sheet the school ever wrote, and reads its rows a
// page at a time: a row far down is read when it is shown, with what is stored then.
TEST_F(FicheCoursSSTest, AListOfManySheetsReadsItsRowsFromTheIndexAPageAtATime)
{
    // 3,000 sheets of past seasons, 700 running today.
    ASSERT_TRUE(db()->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3700) "
                                          "INSERT INTO FichesCours (DateFiche, Nom, Prenom, HeureD, DateDebut, DateFin) "
                                          "SELECT ? + i / 100000.0, 'Eleve' || substr(CAST(10000 + i AS TEXT), 2), 'Lia', i % 44, "
                                          "CASE WHEN i <= 3000 THEN ? - 400 - i % 300 ELSE ? END, "
                                          "CASE WHEN i <= 3000 THEN ? - 395 - i % 300 ELSE ? END FROM n"),
                           {cleA(8), jour(), jour(-2), jour(), jour(3)}));
    // The sheets are inserted before the list loads. Keys are cleA(8) + i/100000, so no two
    // collide. Names are Eleve plus i padded to four digits. Sheets 1 to 3000 ended over a year
    // ago; sheets 3001 to 3700 run from jour(-2) to jour(3).
    FicheCoursSS& w = liste();
    // Checked only on the SQLite files. Column 3 of each EXPLAIN QUERY PLAN row is its detail
    // text, and the list's query must name the DateFin index in it.
    if (!db()->onServer()) {  // the files' own query plan
        sqlite3_stmt* st = SqliteAccess::prepare(*db(), QStringLiteral("EXPLAIN QUERY PLAN ") + glb().GlbSqlCours.sql());
        ASSERT_TRUE(st);
        QStringList plan;
        while (sqlite3_step(st) == SQLITE_ROW)
            plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        // The statement is finalized before the expectation, so it is released even when the plan
        // check fails.
        sqlite3_finalize(st);
        EXPECT_TRUE(plan.join('\n').contains("USING INDEX FichesCours_FichesCours_DateFin")) << plan.join('\n').toStdString();
    }

    // The 700 running sheets plus the header row.
    ASSERT_EQ(w.Grid1->Rows(), 701);
    // The first name changes after the list has loaded. The row still shows "Noe" only because a
    // row past the first page is read when it is shown.
    ASSERT_TRUE(db()->exec(QStringLiteral("UPDATE FichesCours SET Prenom = 'Noe' WHERE Nom = 'Eleve3650'")));
    QStringList noms = colonne(*w.Grid1, 1);
    // indexOf counts data rows from 0, so + 1 skips the header row.
    const int ligne = int(noms.indexOf("Eleve3650")) + 1;
    ASSERT_GT(ligne, 256);  // beyond the first page
    EXPECT_EQ(w.Grid1->TextMatrix(ligne, 2), "Noe");
    EXPECT_EQ(w.Grid1->TextMatrix(ligne, 4), "18:30");  // 3650 % 44 = 42 quarters after 08:00
    // The start day jour(-2), two days before 12.12.2026.
    EXPECT_EQ(w.Grid1->TextMatrix(ligne, 5), "10.12.2026");
    noms.sort();
    // Only sheets 3001 to 3700 are listed; none of the 3000 past sheets come in.
    EXPECT_EQ(noms.first(), "Eleve3001");
    EXPECT_EQ(noms.last(), "Eleve3700");
    // The key column holds the sheet's key as a number.
    EXPECT_GT(w.Grid1->NumberMatrix(ligne, 0).value_or(0), cleA(8));
}

// Each of Editer, the double click and Add opens FicheCours modally. The registered script records
// the global key as the window opens, then quits.
TEST_F(FicheCoursSSTest, EditAddAndDoubleClickOpenTheSheetWindowWithTheirKey)
{
    fiche(cleA(9));
    FicheCoursSS& w = liste();
    QList<double> cles;
    registerModalScript<FicheCours>([&](FicheCours& f) {
        cles << glb().GlbCleFicheCours;
        f.Command1_Click();
    });
    // Row 1 holds the only sheet, so Editer and the double click both open its key.
    w.Grid1->setRow(1);
    w.Editer_Click();
    w.Grid1_DblClick();
    w.Add_Click();
    ASSERT_EQ(cles.size(), 3);
    EXPECT_DOUBLE_EQ(cles[0], cleA(9));
    EXPECT_DOUBLE_EQ(cles[1], cleA(9));
    // Add opens a new sheet under the serial of the current time.
    EXPECT_DOUBLE_EQ(cles[2], DateSerial::toSerial(defaultNow()));
    // The header row and a key of 0 open nothing.
    w.Grid1->setRow(0);
    w.Editer_Click();
    w.Grid1->setRow(1);
    // The key cell is set to 0 on a data row, which must open nothing, like the header row.
    w.Grid1->setNumberMatrix(1, 0, 0, "0");
    w.Editer_Click();
    EXPECT_EQ(cles.size(), 3);
}

// The two sheets' keys are one second apart. The delete must remove the sheet of the selected
// row's key, not its neighbour.
TEST_F(FicheCoursSSTest, DeleteRemovesOnlyTheSheetOfItsKeyAfterYes)
{
    fiche(cleA(9), {{F::Nom, "A"}});
    fiche(cleA(9, 0, 1), {{F::Nom, "B"}});  // one second later
    FicheCoursSS& w = liste();
    auto ligneDe = [&](const QString& nom) {
        for (int r = 1; r < w.Grid1->Rows(); ++r)
            if (w.Grid1->TextMatrix(r, 1) == nom)
                return r;
        return -1;
    };
    w.Grid1->setRow(ligneDe("A"));
    // Answering No to the delete question leaves both sheets stored.
    dlg().expectMsgBox(vbNo, "effacer");
    sendKey(w.Grid1, Qt::Key_Delete);
    EXPECT_EQ(fiches().recordCount(), 2);
    w.Grid1->setRow(ligneDe("A"));
    dlg().expectMsgBox(vbYes, "effacer");
    sendKey(w.Grid1, Qt::Key_Delete);
    EXPECT_EQ(colonne(*w.Grid1, 1), QStringList{"B"});
    // The delete question carries "Cours" as its title.
    EXPECT_EQ(dlg().prompts().last().title, "Cours");
    // The last sheet gone, the list shows its header alone.
    w.Grid1->setRow(1);
    dlg().expectMsgBox(vbYes, "effacer");
    sendKey(w.Grid1, Qt::Key_Delete);
    // Rows() of 1 is the header alone.
    EXPECT_EQ(w.Grid1->Rows(), 1);
}

// Each search starts a fresh RechercheCours. The sorted names show which of the three sheets each
// criterion keeps.
TEST_F(FicheCoursSSTest, TheSearchNarrowsTheListByItsCriteria)
{
    fiche(cleA(8), {{F::Nom, "Bernet"}, {F::Moniteur, "Paul"}, {F::Prix, 100}, {F::DejaEncaisse, 100}});
    fiche(cleA(9), {{F::Nom, "berger"}, {F::DateDebut, jour(20)}, {F::DateFin, jour(22)}, {F::DejaEncaisse, 50}});
    fiche(cleA(10), {{F::Nom, "O\"Neil"}, {F::TypeCours, "Privé"}, {F::DateFin, jour(-1)}});
    FicheCoursSS& w = liste();
    // "Ber" finds both "Bernet" and "berger", so the name is matched without regard to case.
    EXPECT_EQ(cherche(w, [](RechercheCours& r) { r.TextNom->setText("Ber"); }), (QStringList{"Bernet", "berger"}));
    EXPECT_EQ(cherche(w, [](RechercheCours& r) { r.TextNom->setText("Bernet"); }), QStringList{});
    EXPECT_EQ(cherche(w, [](RechercheCours& r) { r.Command3_Click(); }), QStringList{"Bernet"});
    // 01.01.2027 is jour(20) from 12.12.2026, the first day of berger's course.
    EXPECT_EQ(cherche(w, [](RechercheCours& r) { r.TextDate->setText("01.01.2027"); }), QStringList{"berger"});
    EXPECT_EQ(cherche(w, [](RechercheCours& r) { r.ComboMoniteur->setEditText("Paul"); }), QStringList{"Bernet"});
    EXPECT_EQ(cherche(w, [](RechercheCours& r) { r.ComboTypeCours->setCurrentIndex(2); }), QStringList{"O\"Neil"});
    // Bernet, the one sheet stored with DejaEncaisse equal to its Prix of 100, is left out.
    EXPECT_EQ(cherche(w, [](RechercheCours& r) { r.CheckPaye->setChecked(true); }),
              (QStringList{"O\"Neil", "berger"}));
    // A quote in the name is a name like any other.
    EXPECT_EQ(cherche(w, [](RechercheCours& r) { r.TextNom->setText("O\""); }), QStringList{"O\"Neil"});

    // Quit keeps the list; a day that is no date is refused and keeps it too.
    const Query avant = glb().GlbSqlCours;
    // Command1 with day 32 brings the date message and keeps the dialog open. Command2 then quits
    // it without a search.
    queueModalScript<RechercheCours>([this](RechercheCours& r) {
        r.TextDate->setText("32.01.2027");
        dlg().expectMsgBox(vbOK, "date");
        r.Command1_Click();
        EXPECT_FALSE(r.isUnloaded());
        r.Command2_Click();
    });
    w.Find_Click();
    // Neither the refused date nor quitting changes the list's query.
    EXPECT_EQ(glb().GlbSqlCours, avant);
}

// The export writes the rows currently in the list: first the sheets around today, then the result
// of a search.
TEST_F(FicheCoursSSTest, TheExportWritesEverySheetOfTheList)
{
    // The expected row shows how each field is written: the name holding ";" in quotes, the
    // private flag as 1, HeureD 3 and HeureF 7 as 08:45 and 09:45, Age 7.5, a null telephone as 0,
    // and amounts with two decimals.
    fiche(cleA(8), {{F::Nom, "Rey;Jean"}, {F::TypeCoursPrive, true}, {F::HeureD, 3}, {F::HeureF, 7},
                    {F::Prix, 85}, {F::Age, 7.5}, {F::Telephone, QVariant()}});
    // Favre starts in 30 days, outside the list, so the first export has one data row.
    fiche(cleA(9), {{F::Nom, "Favre"}, {F::DateDebut, jour(30)}, {F::DateFin, jour(31)}});
    FicheCoursSS& w = liste();
    // The message names the file under WinPath::root().
    dlg().expectMsgBox(vbOK, TexteNumero(563) + " : " + WinPath::root() + "/c/userdat/magasin/zaririon/ListCours.txt");
    w.Command3d4_Click();
    EXPECT_EQ(fichier("ListCours.txt"),
              (QStringList{"Nom;Prenom;Prive;Niveau;Moniteur;Langues;RendezVous;TypeCours;HeureDebut;HeureFin;"
                           "DateDebut;DateFin;Age;Telephone;Prix;Encaisse;",
                           "\"Rey;Jean\";Lia;1;Debutant;;;;Collectif;08:45;09:45;12.12.2026;16.12.2026;7.5;0;85.00;0.00;"}));
    // After a search, the sheets found.
    cherche(w, [](RechercheCours& r) { r.TextNom->setText("Fav"); });
    dlg().expectMsgBox(vbOK, TexteNumero(563));
    w.Command3d4_Click();
    // The header plus the one sheet the search found.
    ASSERT_EQ(fichier("ListCours.txt").size(), 2);
    EXPECT_TRUE(fichier("ListCours.txt")[1].startsWith("Favre;"));
}

// Texts holding ";", a quote, CR, LF and "é" come back whole and in their columns as a
// spreadsheet reads the file.
TEST_F(FicheCoursSSTest, TheExportReadsBackWholeInItsColumns)
{
    using ExportRelu::kTexte;
    // kTexte goes into three text columns, so each one must read back whole.
    fiche(cleA(8), {{F::Nom, kTexte}, {F::Prenom, "Lia"}, {F::Niveau, kTexte}, {F::Moniteur, kTexte}, {F::Prix, 85}});
    FicheCoursSS& w = liste();
    dlg().expectMsgBox(vbOK, "ListCours.txt");
    w.Command3d4_Click();
    // ExportRelu::lit splits the file on ';' as a spreadsheet would; the header plus one data row
    // are expected.
    const QList<QStringList> lu = ExportRelu::lit(local("c:\\userdat\\magasin\\zaririon\\ListCours.txt"), ';');
    ASSERT_EQ(lu.size(), 2);
    // sous looks up row 1's cell under the header named.
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Nom"), kTexte);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Prenom"), "Lia");
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Niveau"), kTexte);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Moniteur"), kTexte);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Prix"), "85.00");
}

// The period is matched on DateFiche. jour(-2) and jour() are counted, but the sheet created at
// 10:00 on the last day, with a price of 999, is not: 100 + 50 = 150 in prices and 60 + 50 = 110
// cashed.
TEST_F(FicheCoursSSTest, StatisticsSumThePeriodByTheSheetsCreationMoment)
{
    const double premier = jour(-2);
    fiche(premier, {{F::Nom, "minuit premier"}, {F::Prix, 100}, {F::DejaEncaisse, 60}, {F::TypeCoursPrive, true},
                    {F::Moniteur, "Paul"}});
    fiche(jour(), {{F::Nom, "minuit dernier"}, {F::Prix, 50}, {F::DejaEncaisse, 50}});
    fiche(jour() + 10.0 / 24, {{F::Nom, "dernier 10h"}, {F::Prix, 999}});
    FicheCoursSS& w = liste();

    // "hier" is no date, so the message comes and the stats file is left empty.
    dlg().expectInput("hier", "debut");
    dlg().expectMsgBox(vbOK, TexteNumero(531));
    w.Command2_Click();
    EXPECT_EQ(fichier("statcours.txt"), QStringList{});

    dlg().expectInput("10.12.2026", "debut");
    dlg().expectInput("12.12.2026", "fin");
    w.Command2_Click();
    const QStringList lignes = fichier("statcours.txt");
    EXPECT_EQ(lignes.value(2), "Tous les cours du 10.12.2026 au 12.12.2026");
    EXPECT_EQ(lignes.value(3), "");
    EXPECT_EQ(lignes.value(4), "Type de cours");
    // Both counted sheets default to Collectif: 110.00 cashed against 150.00 of price.
    EXPECT_EQ(lignes.value(5), "Collectif\t110.00\t150.00");
    EXPECT_TRUE(lignes.contains("CollectifDebutant\t110.00\t150.00"));
    EXPECT_TRUE(lignes.contains("Paul\t60.00\t100.00"));
    EXPECT_TRUE(lignes.contains("\t50.00\t50.00"));  // no instructor
    // The private section holds only the Paul sheet (60 of 100), the collective section only the
    // other (50 of 50). The private section comes first.
    const int prives = int(lignes.indexOf("Les cours privés du 10.12.2026 au 12.12.2026"));
    const int collectifs = int(lignes.indexOf("Les cours collectifs du 10.12.2026 au 12.12.2026"));
    ASSERT_GT(prives, 0);
    ASSERT_GT(collectifs, prives);
    EXPECT_EQ(lignes.value(prives + 3), "Collectif\t60.00\t100.00");
    EXPECT_EQ(lignes.value(collectifs + 3), "Collectif\t50.00\t50.00");
    // Three headings, fifteen titles, and the groups: six for all, five each for the others.
    EXPECT_EQ(lignes.count(), 3 * 3 + 15 * 2 + 6 + 5 + 5);

    // The period typed last day first sums the same sheets; the headings keep the typing.
    dlg().expectInput("12.12.2026", "debut");
    // The period typed backwards gives the same sums; only the headings echo the order typed.
    dlg().expectInput("10.12.2026", "fin");
    w.Command2_Click();
    QStringList inverse = fichier("statcours.txt");
    EXPECT_EQ(inverse.value(2), "Tous les cours du 12.12.2026 au 10.12.2026");
    for (QString& l : inverse)
        l.replace("du 12.12.2026 au 10.12.2026", "du 10.12.2026 au 12.12.2026");
    EXPECT_EQ(inverse, lignes);
}

// A group list is printed for the courses running today. The morning list holds those starting
// before noon, the afternoon list the others; private courses are left out.
TEST_F(FicheCoursSSTest, GroupListsSplitTheDaysGroupCoursesAtNoon)
{
    // HeureD 15 is 15 × 15 = 225 minutes after 08:00, that is 11:45, so "Matin" is morning. 16 on
    // "Midi" is 12:00 and goes to the afternoon, as does "Kids" at 20 (13:00). The hour -1 of
    // "SansHeure" goes to the morning.
    fiche(cleA(8), {{F::Nom, "Matin"}, {F::HeureD, 15}, {F::DateDebut, jour(-1)}, {F::DateFin, jour()},
                    {F::remarques, "lunettes"}});
    fiche(cleA(9), {{F::Nom, "SansHeure"}, {F::HeureD, -1}});
    fiche(cleA(10), {{F::Nom, "Midi"}, {F::HeureD, 16}, {F::DateDebut, jour()}, {F::DateFin, jour(1)}});
    fiche(cleA(11), {{F::Nom, "Prive"}, {F::TypeCoursPrive, true}});
    fiche(cleA(12), {{F::Nom, "Hier"}, {F::DateDebut, jour(-3)}, {F::DateFin, jour(-1)}});
    fiche(cleA(13), {{F::Nom, "Demain"}, {F::DateDebut, jour(1)}, {F::DateFin, jour(3)}});
    fiche(cleA(14), {{F::Nom, "Kids"}, {F::TypeCours, "Kids"}, {F::HeureD, 20}});
    FicheCoursSS& w = liste();
    w.Command1_Click();
    // Two documents: the morning list first, then the afternoon.
    ASSERT_EQ(printed().documents().size(), 2);
    const PrintedPage& matin = printed().documents()[0].pages[0];
    const PrintedPage& apres = printed().documents()[1].pages[0];
    EXPECT_EQ(matin.texts[0].text, "Fiche(s) des cours du matin du 12.12.2026");
    EXPECT_EQ(apres.texts[0].text, "Fiche(s) des cours de l'après-midi du 12.12.2026");
    EXPECT_NE(matin.find("Matin"), nullptr);
    EXPECT_NE(matin.find("SansHeure"), nullptr);
    EXPECT_NE(matin.find("lunettes"), nullptr);
    EXPECT_NE(apres.find("Midi"), nullptr);
    for (const char* absent : {"Prive", "Hier", "Demain"}) {
        EXPECT_EQ(matin.find(absent), nullptr) << absent;
        EXPECT_EQ(apres.find(absent), nullptr) << absent;
    }
    // Each list heads its first course type with a line, then its level.
    EXPECT_EQ(matin.lines.size(), 1);
    EXPECT_EQ(apres.lines.size(), 2);
    EXPECT_EQ(apres.find("Collectif")->font.size, 18);
    EXPECT_EQ(apres.find("Kids")->font.size, 18);
    EXPECT_EQ(apres.textList().count("Debutant"), 1);  // the level goes on under the second type
    // A remark never shares its line with the next entry.
    EXPECT_GT(matin.find("SansHeure")->y, matin.find("lunettes")->y);
}

}  // namespace
