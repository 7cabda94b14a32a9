// Two workstations on one contract: a save from a window that loaded the contract before
// the other workstation saved it writes nothing over it, tells the clerk and offers to load
// the contract again. Two windows of one program, and two programs on one data root.
#include <QLineEdit>
#include <sys/wait.h>
#include <unistd.h>

#include "ContractFixture.h"
#include "data/Database.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace DetaiLocGrid;

class ZaririonConflitTest : public ContractFixture {
protected:
    static constexpr int32_t kCle = 40001;

    void SetUp() override
    {
        ContractFixture::SetUp();
        seedContract({{ZaririonF::Cle, kCle}, {ZaririonF::Nom, "Muster"}, {ZaririonF::Prenom, "Hans"},
                      {ZaririonF::Telephon, "021 111"}, {ZaririonF::DateD, QDate(2026, 12, 12)},
                      {ZaririonF::DateF, QDate(2026, 12, 18)}, {ZaririonF::NbreArtL, 2}, {ZaririonF::NbreArtR, 0}});
        for (const char* a : {"A1", "A2"})
            seedLine(kCle, {{DetaiLocF::Article, a}, {DetaiLocF::Du, QDate(2026, 12, 12)},
                            {DetaiLocF::Au, QDate(2026, 12, 18)}, {DetaiLocF::NbreJours, 7},
                            {DetaiLocF::Montant, 50.0}});
    }

    // A contract window of its own, opened on contract 40001 as the rental list opens it.
    std::unique_ptr<Zaririon> fenetre(int16_t mode = 0)
    {
        Globals& g = glb();
        g.GlbModeZaririon = mode;
        g.GlbCleZaririon = kCle;
        g.GlbModeOuverture = 40;
        if (g.GlbOui.isEmpty())
            setMarks();
        auto w = std::make_unique<Zaririon>();
        w->Form_Load();
        w->show();
        w->Form_Activate();
        g.GlbSuiviLog = 0;
        g.GlbClientRec = 0;
        g.GlbHistoriqueEnc = 0;
        g.GlbOptionCaisse = 0;
        g.GlbEncUnivers = 0;
        g.GlbArticleVenduAuto = 0;
        return w;
    }
    static void sauve(Zaririon& w)
    {
        glb().GlbCleZaririon = kCle;
        int16_t fin = 10;  // the window stays open, as after Shift+F9 (nothing printed: no note)
        w.EnregistreFiche(fin);
    }
    static void rendPremiereLigne(Zaririon& w) { w.Grid1->setTextMatrix(0, Rendu, glb().GlbOui); }
    bool renduStocke() { return storedField(DetaiLocF::Table, DetaiLocF::Article, "A1", DetaiLocF::Rendu).toInt() != 0; }
    QString telephone() { return storedField(ZaririonF::Table, ZaririonF::Cle, kCle, ZaririonF::Telephon).toString(); }
};

TEST_F(ZaririonConflitTest, TwoWindowsTheLaterSaveIsToldAndWritesNothingOver)
{
    auto b = fenetre();
    dlg().expectMsgBox(vbOK, "ouverte");  // B has it open
    auto a = fenetre(3);
    a->Text1->setText("Meister");
    rendPremiereLigne(*a);
    sauve(*a);
    ASSERT_TRUE(a->EnregistrementReussi());
    ASSERT_TRUE(renduStocke());

    b->Text6->setText("079 999");
    dlg().expectMsgBox(vbOK, TexteNumero(331).arg(kCle));
    dlg().expectMsgBox(vbNo, "recharger");
    sauve(*b);
    EXPECT_FALSE(b->EnregistrementReussi());
    EXPECT_TRUE(renduStocke());
    EXPECT_EQ(telephone(), "021 111");
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, kCle, ZaririonF::Nom).toString(), "Meister");
    EXPECT_EQ(b->Text6->text(), "079 999");  // answered No: the window keeps what it shows

    // Yes loads the contract as stored; the telephone typed again is then saved with A's return.
    dlg().expectMsgBox(vbOK, TexteNumero(331).arg(kCle));
    dlg().expectMsgBox(vbYes, "recharger");
    sauve(*b);
    EXPECT_EQ(b->Text1->text(), "Meister");
    EXPECT_EQ(b->Grid1->TextMatrix(0, Rendu).trimmed(), glb().GlbOui);
    b->Text6->setText("079 999");
    sauve(*b);
    EXPECT_TRUE(b->EnregistrementReussi());
    EXPECT_EQ(telephone(), "079 999");
    EXPECT_TRUE(renduStocke());
    EXPECT_EQ(storedField(ZaririonF::Table, ZaririonF::Cle, kCle, ZaririonF::Nom).toString(), "Meister");

    // A window that saved may save again: its own save is no one else's change.
    b->Text6->setText("079 888");
    sauve(*b);
    EXPECT_TRUE(b->EnregistrementReussi()) << dlg().msgBoxTexts().join(" | ").toStdString();
    a->Unload();
    b->Unload();
}

// Two programs on one data root, both with contract 40001 open: A saves a return, then B
// saves a telephone. B is told, and A's return stays.
TEST_F(ZaririonConflitTest, TwoProgramsOnOneRoot)
{
    Database::closeAll();
    int charge[2], suite[2];
    ASSERT_EQ(pipe(charge), 0);
    ASSERT_EQ(pipe(suite), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // Program B: its own connections, opened after the fork.
        auto b = fenetre();
        char c = 'L';
        if (write(charge[1], &c, 1) != 1 || read(suite[0], &c, 1) != 1)
            _exit(2);
        b->Text6->setText("079 999");
        dlg().clear();
        dlg().expectMsgBox(vbOK, TexteNumero(331).arg(kCle));
        dlg().expectMsgBox(vbNo, "recharger");
        sauve(*b);
        const bool dit = dlg().unexpected().isEmpty() && dlg().remaining().isEmpty();
        _exit(!b->EnregistrementReussi() && dit ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    char c = 0;
    ASSERT_EQ(read(charge[0], &c, 1), 1);
    {
        dlg().expectMsgBox(vbOK, "ouverte");
        auto a = fenetre(3);
        rendPremiereLigne(*a);
        sauve(*a);
        EXPECT_TRUE(a->EnregistrementReussi());
        Database::closeAll();
        ASSERT_EQ(write(suite[1], &c, 1), 1);
        int statut = -1;
        ASSERT_EQ(waitpid(pid, &statut, 0), pid);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "program B was not told";
        a->Unload();
    }
    EXPECT_TRUE(renduStocke());
    EXPECT_EQ(telephone(), "021 111");
}
