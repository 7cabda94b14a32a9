// Bar-code import: the reader's program is started with its commands as arguments, its
// result file read, and each code becomes a contract line through the article entry.
#include <QCoreApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QFileInfo>
#include <QPushButton>

#include "ContractFixture.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/Process.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

namespace {
using namespace DetaiLocGrid;
// The reader's file of this running program; another workstation's beside it.
const QString kFichier =
    QStringLiteral("c:\\userdat\\magasin\\zaririon\\Barman%1.bar").arg(QCoreApplication::applicationPid());
const QString kFichierAutrePoste = QStringLiteral("c:\\userdat\\magasin\\zaririon\\Barman1.bar");
}  // namespace

class BarmanTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        seedTarif("A", {{1, 10}, {2, 18}});
        seedArticle("12345", {{ArticleF::CatPrix, "A"}});
        seedArticle("4711", {{ArticleF::CatPrix, "A"}});
    }
    // The reader writes these lines when it runs.
    void lecteur(const QStringList& lignes)
    {
        Process::setTestStandIn([this, lignes](const Process::Request&) {
            writeFile(kFichier, lignes);
            return true;
        });
    }
    Zaririon& ouvre()
    {
        glb().GlbBarMan = 1;
        Zaririon& w = openNew();
        glb().GlbConfirm = 0;
        return w;
    }
};

TEST_F(BarmanTest, CodeOfAResultLine)
{
    struct Cas {
        const char* ligne;
        const char* code;
    } cas[] = {
        {"a,b,I0012345", "12345"}, {"a,b,4711", "4711"}, {"12345", "12345"}, {"a,b,12", ""},
        {"a,b, 0042 ", "42"},
        // A code that is no number names no article: the line is skipped, never article "0".
        {"a,b,IXYZ", ""}, {"a,b,c,00777", ""}, {"a,b", ""}, {"a,b,12AB", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Zaririon::CodeBarreLigne(c.ligne), c.code) << c.ligne;
}

TEST_F(BarmanTest, EachCodeBecomesALine)
{
    Zaririon& w = ouvre();
    w.MaskedEditDateD->setText("12.12.2026");
    w.MaskedEditDateF->setText("13.12.2026");
    lecteur({"a,b,I0012345", "a,b,12", "a,b,4711"});
    writeFile(kFichierAutrePoste, {"a,b,I0012345"});
    w.Barman_Click();

    const QList<Process::Request> r = Process::requests();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].program, "c:\\BARDDE\\BARDDE.EXE");
    EXPECT_EQ(r[0].args, (QStringList{"c:\\BARDDE\\confcom1.ini",
                                      "[ReadData(0,FILE," + kFichier + ")]", "[Exit()]"}));

    ASSERT_EQ(gridRows(), 3);
    EXPECT_EQ(cell(0, Article), "12345");
    EXPECT_EQ(cell(0, Du), "12.12.2026");  // the first line takes the header's period
    EXPECT_EQ(cell(0, Au), "13.12.2026");
    EXPECT_EQ(cell(1, Article), "4711");
    EXPECT_EQ(cell(2, Article), "");  // the waiting line
    EXPECT_EQ(cell(0, NbreJours), w.Label9->text());
    EXPECT_EQ(cell(0, Montant), "10.00");
    EXPECT_FALSE(QFileInfo::exists(local(kFichier)));           // read once
    EXPECT_TRUE(QFileInfo::exists(local(kFichierAutrePoste)));  // another workstation's, untouched
}

TEST_F(BarmanTest, NoPaymentContractImportsAtZero)
{
    Zaririon& w = ouvre();
    w.CheckLocMN->setChecked(true);
    lecteur({"a,b,4711"});
    w.Barman_Click();
    EXPECT_EQ(cell(0, Article), "4711");
    EXPECT_EQ(cell(0, Montant), "0.00");
}

TEST_F(BarmanTest, OldResultIsReplacedAndAFailureSaidOnce)
{
    Zaririon& w = ouvre();
    // An old file from the last import is deleted before the reader runs; the reader
    // wrote nothing this time.
    writeFile(kFichier, {"a,b,4711"});
    Process::setTestStandIn([](const Process::Request&) { return true; });
    dlg().expectMsgBox(vbOK, "Erreur de fichier");
    w.Barman_Click();
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, Article), "");
    EXPECT_FALSE(w.isUnloaded());

    // A reader that cannot start: said once, nothing imported.
    Process::setTestStandIn([](const Process::Request&) { return false; });
    dlg().expectMsgBox(vbOK, "BARDDE.EXE");
    w.Barman_Click();
    EXPECT_EQ(dlg().msgBoxTexts().size(), 2);
    EXPECT_EQ(gridRows(), 1);
}

TEST_F(BarmanTest, WithoutTheReaderNothingRuns)
{
    glb().GlbBarMan = 0;
    Zaririon& w = openNew();
    EXPECT_TRUE(w.Barman->isHidden());
    w.Barman_Click();
    EXPECT_TRUE(Process::requests().isEmpty());
}
