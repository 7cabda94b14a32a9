// The article list: its keys and buttons by opening mode, the reload after the edit and
// search windows, the export to Article.txt, the archive and the restore.
#include <functional>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "ArticlesFixture.h"
#include "articles/ArticleED.h"
#include "articles/ArticleRE.h"
#include "articles/ArticleSS.h"
#include "articles/FichierMaitre.h"
#include "data/DateSerial.h"
#include "platform/FlexGrid.h"
#include "platform/LegacyText.h"
#include "ExportRelu.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"

namespace {

using namespace ArticleF;

// The fixture replaces the edit window with a script that records how it was opened and then
// cancels. A test can therefore check the mode, key and operator a list command set, and the list
// carries on as if the user had closed the window.
class ArticleSSTest : public ArticlesFixture {
protected:
    // One snapshot of the three globals the edit window reads when it opens.
    struct Ouverture {
        int16_t mode;
        int32_t cle;
        int16_t operateur1;
    };
    // Filled by the SetUp script in call order. Tests clear it, or check that it is empty, before
    // counting openings.
    QList<Ouverture> editions;

    void SetUp() override
    {
        ArticlesFixture::SetUp();
        // The edit window records what it was opened with and closes.
        registerModalScript<ArticleED>([this](ArticleED& w) {
            // The globals are read at the moment the window opens, so the snapshot shows what the
            // list set just before opening it.
            editions.append({glb().GlbModeArticle, glb().GlbCleArticle, glb().GlbOperateur1});
            w.CANCEL_Click();
        });
    }
    // The opening mode and the list query go into the globals before the window is built, because
    // loading reads them. An empty request leaves a default Query, which the tests show gives a
    // grid holding only the header row.
    std::unique_ptr<ArticleSS> liste(int16_t mode, const QString& requete = {})
    {
        glb().GlbModeOuverture = mode;
        glb().GlbSqlArticle = requete.isEmpty() ? Query() : *FichierMaitre::requeteListe(requete);
        auto w = std::make_unique<ArticleSS>();
        ouvre(*w);
        return w;
    }
    // The status panel of the main window, where list commands write the name of the function they
    // run.
    QString message() { return menu1().Panel3D2->text(); }
    // The panel where the export writes its record count, in the form "Nbre d'enr. :  N".
    QString compte() { return menu1().Panel3D4->text(); }
    // The program location joined with a Windows backslash, converted to a local path so QFile can
    // test whether the file exists.
    QString fichierExport() { return WinPath::toLocal(glb().GlbEmplacementProgramme + "\\Article.txt"); }
};

// Mode 10 with no query lists the main database: only the header row over fourteen columns, with
// column 0 kept under 15 wide.
TEST_F(ArticleSSTest, EmptyListOnTheMainDatabase)
{
    auto w = liste(10);
    EXPECT_EQ(w->Grid1->Rows(), 1);
    EXPECT_EQ(w->Grid1->Cols(), 14);
    EXPECT_EQ(w->Grid1->TextMatrix(0, 1), "Numéro");
    EXPECT_EQ(w->Grid1->ColWidth(7), 1500);
    EXPECT_LT(w->Grid1->ColWidth(0), 15);
    // With no article row the key falls back to 1, the same key cleLigneCourante gives for a grid
    // holding only its header.
    EXPECT_EQ(glb().GlbCleArticle, 1);
    // The restore button is hidden in mode 10; it shows only in mode 20, as the archived-list test
    // checks.
    EXPECT_TRUE(w->Command3d4->isHidden());

    // Edit and delete only write their message; nothing opens.
    const struct {
        int key;
        const char* message;
    } touches[] = {{Qt::Key_F2, "Fonction d'édition"}, {Qt::Key_F4, "Fonction de suppression"},
                   {Qt::Key_Delete, "Fonction de suppression"}};
    for (const auto& t : touches) {
        // The panel is cleared before each key, so the check sees the message this key wrote and
        // not the one left by the previous key.
        menu1().Panel3D2->clear();
        sendKey(w->Editer, t.key);
        EXPECT_EQ(message(), QString::fromUtf8(t.message));
    }
    w->Editer_Click();
    w->Del_Click();
    w->Grid1_DblClick();
    sendKey(w->Grid1, Qt::Key_Return);
    // With no article row, edit, delete, double click and Enter all open nothing.
    EXPECT_TRUE(editions.isEmpty());
    // "Archive List" has nothing to archive: no question, nothing moved.
    article("HORS", {{CatPrix, "A"}});
    w->Command1_Click();
    EXPECT_EQ(nombre("Article"), 1);

    // Add and F3 open the edit window in add mode, staying open after the add.
    w->Add_Click();
    sendKey(w->Grid1, Qt::Key_F3);
    // Both the button and F3 open the edit window in mode 1.
    ASSERT_EQ(editions.size(), 2);
    for (const Ouverture& o : editions) {
        EXPECT_EQ(o.mode, 1);
        EXPECT_EQ(o.operateur1, 1);
    }
    // The panel keeps the message of the last command, F3.
    EXPECT_EQ(message(), "Fonction d'ajout");
}

TEST_F(ArticleSSTest, CommandsActOnTheCurrentArticleRow)
{
    // No article bears the key 1: a command must never reach for it.
    for (int k : {7, 8, 9})
        article(QString("A%1").arg(k), {{Cle, k}, {CatPrix, k == 9 ? "B" : "A"}});
    auto w = liste(10, "Select * From Article order by NumArticle");
    ASSERT_EQ(w->Grid1->Rows(), 4);
    EXPECT_EQ(w->Grid1->TextMatrix(3, 7), "B");
    // Column 7 shows CatPrix under its French header.
    EXPECT_EQ(w->Grid1->TextMatrix(0, 7), "Catégorie prix");
    // Right after the load the first article is current and its key taken.
    EXPECT_EQ(w->Grid1->Row(), 1);
    EXPECT_EQ(glb().GlbCleArticle, 7);

    using Commande = std::function<void()>;
    const struct {
        const char* nom;
        Commande commande;
        int16_t mode;
    } commandes[] = {
        {"Delete", [&] { sendKey(w->Grid1, Qt::Key_Delete); }, 2},
        {"F4", [&] { sendKey(w->Find, Qt::Key_F4); }, 2},
        {"Del", [&] { w->Del_Click(); }, 2},
        {"F2", [&] { sendKey(w->Grid1, Qt::Key_F2); }, 0},
        {"Enter", [&] { sendKey(w->Grid1, Qt::Key_Return); }, 0},
        {"double click", [&] { w->Grid1_DblClick(); }, 0},
        {"Editer", [&] { w->Editer_Click(); }, 0},
    };
    // Seven commands for each of three row choices, so the edit window opens once per command,
    // twenty-one times in all.
    for (const int ligne : {-1, 0, 3}) {
        // -1: as loaded (the list reloads after each command); 0: the header row made
        // current, which gives the first article; 3: a row chosen.
        for (const auto& c : commandes) {
            editions.clear();
            // For -1 no row is set, so the command acts on the row left by the reload after the
            // previous command, which is row 1.
            if (ligne >= 0)
                w->Grid1->setRow(ligne);
            c.commande();
            ASSERT_EQ(editions.size(), 1) << c.nom << " " << ligne;
            EXPECT_EQ(editions[0].mode, c.mode) << c.nom;
            // Row 3 holds A9, whose key is 9. Rows -1 and 0 both end on row 1, A7, whose key is 7.
            EXPECT_EQ(editions[0].cle, ligne == 3 ? 9 : 7) << c.nom << " " << ligne;
            // Even after row 3 was chosen, the reload after the edit window closes puts the
            // current row back on 1.
            EXPECT_EQ(w->Grid1->Row(), 1) << "the reload makes the first article current";
        }
    }

    // Escape closes the list window.
    sendKey(w->Grid1, Qt::Key_Escape);
    EXPECT_TRUE(w->isUnloaded());
}

TEST_F(ArticleSSTest, ArchivedArticlesActOnEscSearchAndExportOnly)
{
    // The article goes into the article database, which mode 20 lists.
    article("Z1", {{CatPrix, "A"}}, DbKind::Article);
    auto w = liste(20, "Select * From Article");
    EXPECT_EQ(w->Grid1->Rows(), 2);
    EXPECT_TRUE(w->Editer->isHidden());
    EXPECT_TRUE(w->Add->isHidden());
    EXPECT_TRUE(w->Del->isHidden());
    // The archived list hides edit, add and delete, and shows restore.
    EXPECT_FALSE(w->Command3d4->isHidden());
    menu1().Panel3D2->clear();
    // Every key is sent to Find. None opens the edit window, and none writes a message, not even
    // the ones mode 10 answers.
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F7, Qt::Key_F8, Qt::Key_Insert, Qt::Key_Delete})
        sendKey(w->Find, key);
    EXPECT_TRUE(editions.isEmpty());
    EXPECT_EQ(message(), "");
    w->Grid1->setRow(1);
    // Enter still opens the edit window in mode 0, the mode the edit commands use in mode 10.
    sendKey(w->Grid1, Qt::Key_Return);
    ASSERT_EQ(editions.size(), 1);
    EXPECT_EQ(editions[0].mode, 0);
}

TEST_F(ArticleSSTest, SearchReplacesTheQueryAndTheListReloads)
{
    article("S1", {{Type, "SKI"}});
    article("B1", {{Type, "BOARD"}});
    auto w = liste(10);
    // The search window script types "ski" in lower case and accepts. Only S1, whose Type is SKI,
    // comes back.
    queueModalScript<ArticleRE>([](ArticleRE& r) {
        r.text2->setCurrentText("ski");
        r.Ok_Click();
    });
    sendKey(w->Grid1, Qt::Key_F5);
    EXPECT_EQ(message(), "Fonction de recherche");
    ASSERT_EQ(w->Grid1->Rows(), 2);
    EXPECT_EQ(w->Grid1->TextMatrix(1, 1), "S1");
    // Cancel leaves the query: the list reloads as it was.
    queueModalScript<ArticleRE>([](ArticleRE& r) { r.Cancel_Click(); });
    w->Find_Click();
    EXPECT_EQ(w->Grid1->Rows(), 2);
}

TEST_F(ArticleSSTest, ExportWritesSeventeenFieldsPerArticle)
{
    auto w = liste(10);
    // With no query the export writes nothing and asks nothing, since no message box is queued.
    w->Command3d3_Click();  // no query: nothing at all
    EXPECT_FALSE(QFile::exists(fichierExport()));

    // Nothing found: no file, and the message says so rather than name a file.
    glb().GlbSqlArticle = *FichierMaitre::requeteListe("Select * From Article where  Type = \"NONE\" ");
    dlg().expectMsgBox(vbOK, "Aucun article n'a été trouvé");
    w->Command3d3_Click();
    EXPECT_FALSE(QFile::exists(fichierExport()));
    // Even with nothing found, the count panel is set, here to 0.
    EXPECT_EQ(compte(), "Nbre d'enr. :  0");

    // These values show how the export formats fields: " Head " is written trimmed, 170.0 as
    // "170", 0.5 as ".5", -12.25 as is, and the date as dd.mm.yyyy.
    article("E1", {{Type, "SKI"}, {Marque, " Head "}, {Grandeur, 170.0}, {ValAchat, 0.5}, {ValVente, -12.25}, {JoursLoc, 3},
                   {MiseEnService, QDate(2024, 1, 15)}, {EtatArticle, "Actif"}});
    const qint64 vide = article("", {{Type, "SKI"}});
    auto d = db();
    // With NumArticle null, the second line shows how empty fields are written: "0" for the number
    // and numeric fields, nothing for text and date.
    d->exec("UPDATE Article SET NumArticle = NULL WHERE Cle = ?", {vide});
    glb().GlbSqlArticle = *FichierMaitre::requeteListe("Select * From Article where  Type = \"SKI\"  order by Cle");
    // The message names the file as written on this machine.
    dlg().expectMsgBox(vbOK, "Le nom du fichier crée est : " + QDir::toNativeSeparators(fichierExport()));
    // F6 runs the same export as the button. Afterwards the status panel is empty rather than
    // holding the F6 message.
    sendKey(w->Grid1, Qt::Key_F6);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(compte(), "Nbre d'enr. :  2");
    const QStringList lignes = LegacyText::readLines(fichierExport());
    // One header line plus one line for each of the two SKI articles.
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_EQ(lignes[0], "NumArticle;Type;Marque;Modele;Grandeur;Couleur;CatPrix;NumSerie;Fixation;ValAchat;"
                         "ValVente;JoursLoc;MontantRap;MisEnService;PrixVenteSki;PrixVenteFix;EtatArticle");
    EXPECT_EQ(lignes[1], "E1;SKI;Head;;170;;;;;.5;-12.25;3;0;15.01.2024;0;0;Actif");
    EXPECT_EQ(lignes[2], "0;SKI;;;0;;;;;0;0;0;0;;0;0;");
    // Seventeen fields give sixteen separators.
    EXPECT_EQ(lignes[1].count(';'), 16);
    EXPECT_EQ(dlg().prompts().last().flags, vbInformation);
}

// Texts holding ";", a quote, CR, LF and "é" come back whole and in their columns as a
// spreadsheet reads the file.
TEST_F(ArticleSSTest, ExportReadsBackWholeInItsColumns)
{
    using ExportRelu::kTexte;
    article("E1", {{Type, "SKI"}, {Marque, kTexte}, {Modele, kTexte}, {Couleur, "rouge"}, {Fixation, kTexte}});
    auto w = liste(10, "Select * From Article where  Type = \"SKI\" ");
    // Only part of the prompt is given; it must appear in the prompt the export shows.
    dlg().expectMsgBox(vbOK, "Le nom du fichier");
    w->Command3d3_Click();
    // ExportRelu::lit parses the file as a spreadsheet would. A ';', quote or line break inside
    // kTexte must therefore neither split a field nor start a new row.
    const QList<QStringList> lu = ExportRelu::lit(fichierExport(), ';');
    // Header plus one row, even though kTexte holds line breaks.
    ASSERT_EQ(lu.size(), 2);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "NumArticle"), "E1");
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Marque"), kTexte);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Modele"), kTexte);
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Couleur"), "rouge");
    EXPECT_EQ(ExportRelu::sous(lu, 1, "Fixation"), kTexte);
}

TEST_F(ArticleSSTest, ArchiveMovesEveryListedArticle)
{
    // R1 has a multi-category that its archived copy must lose. K1, of another type, is outside
    // the list and must stay.
    article("R1", {{Type, "SKI"}, {MultiCategorie, "A;B"}});
    article("R2", {{Type, "SKI"}});
    article("K1", {{Type, "BOARD"}});
    auto w = liste(10, "Select * From Article where  Type = \"SKI\"  order by NumArticle");
    // "Archive List" stands in its row like the other buttons; its number shows only once an
    // archive runs.
    w->layout()->activate();
    EXPECT_EQ(w->Command1->geometry().top(), w->Editer->geometry().top());
    EXPECT_FALSE(w->LabelArchive->isVisibleTo(w.get()));
    // Answering No moves nothing, and the label stays hidden.
    dlg().expectMsgBox(vbNo, "Etes-vous sur de vouloir archiver");
    w->Command1_Click();
    EXPECT_EQ(nombre("Article"), 3);
    EXPECT_FALSE(w->LabelArchive->isVisibleTo(w.get()));
    EXPECT_EQ(dlg().prompts().last().title, "Archivage");

    dlg().expectMsgBox(vbYes, "Etes-vous sur de vouloir archiver");
    w->Command1_Click();
    // Both listed SKI articles move out, K1 stays, and the list reloads empty.
    EXPECT_EQ(nombre("Article"), 1);
    EXPECT_EQ(w->Grid1->Rows(), 1);
    // The label shows R2, the last listed article in NumArticle order.
    EXPECT_EQ(w->LabelArchive->text(), "R2");
    EXPECT_TRUE(w->LabelArchive->isVisibleTo(w.get()));
    for (const char* n : {"R1", "R2"}) {
        const QList<qint64> k = cles(n, DbKind::Article);
        ASSERT_EQ(k.size(), 1) << n;
        EXPECT_EQ(champ(k[0], VentePrix, DbKind::Article).toDouble(), 0.0);
        // Each archived copy gets a sale price of 0, this fixed sale date as a serial, the remark
        // "Archivage auto" and an empty multi-category.
        EXPECT_EQ(champ(k[0], VenteDate, DbKind::Article).toDouble(), DateSerial::toSerial(QDate(2026, 12, 12)));
        EXPECT_EQ(champ(k[0], VenteRemarques, DbKind::Article).toString(), "Archivage auto");
        EXPECT_EQ(champ(k[0], MultiCategorie, DbKind::Article).toString(), "");
    }
}

// Archiving from the archived list moves the main-database articles that match the query, here M1,
// into the article database.
TEST_F(ArticleSSTest, ArchiveFromTheArchivedListMovesMainDatabaseArticles)
{
    article("M1", {{Type, "SKI"}});
    article("OLD", {{Type, "SKI"}}, DbKind::Article);
    auto w = liste(20, "Select * From Article where  Type = \"SKI\" ");
    dlg().expectMsgBox(vbYes, "archiver");
    w->Command1_Click();
    EXPECT_EQ(nombre("Article"), 0);
    EXPECT_EQ(nombre("Article", DbKind::Article), 2);
    // After the reload the archived list holds OLD and M1 under the header.
    EXPECT_EQ(w->Grid1->Rows(), 3);
}

TEST_F(ArticleSSTest, RestoreReportsAfterTheMove)
{
    const qint64 cle = article("Z57", {{Type, "SKI"}, {Marque, "Atomic"}, {VentePrix, 10.0}}, DbKind::Article);
    auto w = liste(20, "Select * From Article");
    w->Grid1->setRow(0);
    // Unlike the mode 10 commands, restore does nothing on the header row and asks nothing.
    w->Command3d4_Click();  // header row: nothing
    EXPECT_EQ(nombre("Article"), 0);
    w->Grid1->setRow(1);
    // The question names the article and what the restore drops; No keeps it archived.
    dlg().expectMsgBox(vbNo, "Z57 Atomic");
    w->Command3d4_Click();
    EXPECT_TRUE(dlg().prompts().last().prompt.contains("prix de vente"));
    // A Yes/No question whose default button is the second one, No.
    EXPECT_EQ(dlg().prompts().last().flags, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(cles("Z57", DbKind::Article).size(), 1);
    EXPECT_EQ(nombre("Article"), 0);
    dlg().expectMsgBox(vbYes, "Z57");
    // After Yes, a report gives the key the article had in the article database.
    dlg().expectMsgBox(vbOK, QString(" %1 : article restauré").arg(cle));
    w->Command3d4_Click();
    EXPECT_EQ(dlg().prompts().last().prompt, QString(" %1 : article restauré").arg(cle));
    EXPECT_TRUE(cles("Z57", DbKind::Article).isEmpty());
    const QList<qint64> k = cles("Z57");
    ASSERT_EQ(k.size(), 1);
    // The restored copy in the main database has no sale price.
    EXPECT_TRUE(champ(k[0], VentePrix).isNull());
    // The archived list reloads, now empty.
    EXPECT_EQ(w->Grid1->Rows(), 1);
}

TEST_F(ArticleSSTest, MainWindowOpensTheList)
{
    article("W1");
    glb().GlbSqlArticle = *FichierMaitre::requeteListe("Select * From Article");
    int lignes = -1;
    // The script records the row count of the list that the main window opens modally, then
    // cancels it.
    registerModalScript<ArticleSS>([&](ArticleSS& w) {
        lignes = w.Grid1->Rows();
        w.Annuler_Click();
    });
    menu1().Panel3D4->setText("x");
    menu1().Article_Click();
    // The query set before the call is emptied by the main window, so the list holds only its
    // header.
    EXPECT_EQ(lignes, 1);  // the main window empties the query: the list opens empty
    // The count panel, set to "x" beforehand, is cleared.
    EXPECT_EQ(compte(), "");
    EXPECT_TRUE(Openers::available("Command5"));
}

}  // namespace
