// The credit and rental lists: the list chosen, the write-off keys, opening a sheet in the
// till and the printed list.
#include "CreditFixture.h"
#include "PdfCheck.h"
#include "PrivateCups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

#include "credit/LstCredit.h"
#include "data/DateSerial.h"
#include "data/tables/ContractTables.h"
#include "platform/ComboImprimantes.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/PrinterSystem.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "shell/Openers.h"
#include "till/Caisse.h"

namespace P = PretClientF;

class LstCreditTest : public CreditFixture {
protected:
    LstCredit& ouvre(int16_t mode, const QString& reponse = {})
    {
        glb().GlbModeListeCredit = mode;
        if (mode == 1)
            dlg().expectInput(reponse, "Quel type de liste");
        w = std::make_unique<LstCredit>();
        w->Form_Load();
        return *w;
    }
    QList<int> cles() const
    {
        QList<int> out;
        for (int r = 1; r < w->ListCredit->Rows(); ++r)
            out << w->ListCredit->TextMatrix(r, 0).toInt();
        return out;
    }
    std::unique_ptr<LstCredit> w;
};

TEST_F(LstCreditTest, TheAnswerChoosesTheCreditList)
{
    const int du = int(fiche({{P::Nom, "Zorro"}, {P::Adresse, "Rue du Lac 1"}}));
    const int solde = int(fiche({{P::TotalAcompte, 250.0}}));
    const int perte = int(fiche({{P::Nom, "Aebi"}, {P::PerteDeb, -1}}));
    fiche({{P::Actif, 0}});
    struct Cas {
        QString reponse;
        QList<int> attendu;
    };
    const Cas cas[] = {{"1", {du}}, {" 2", {solde, du}}, {"3", {perte}}, {"", {}}};
    for (const Cas& c : cas) {
        ouvre(1, c.reponse);
        EXPECT_EQ(cles(), c.attendu) << c.reponse.toStdString();
    }
    // An answer that is not one of the three lists is named and asked again: "2,5" is no 2.
    const std::pair<const char*, const char*> faux_[] = {
        {"2,5", "« 2,5 » n'est pas un nombre valable pour « Liste des crédits »"},
        {"x", "« x » n'est pas un nombre valable pour « Liste des crédits »"},
        {"4", "« 4 » est hors des limites de « Liste des crédits » : tapez un nombre de 1 à 3."}};
    for (const auto& [faux, message] : faux_) {
        glb().GlbModeListeCredit = 1;
        dlg().expectInput(faux, "Quel type de liste");
        dlg().expectMsgBox(vbOK, QString::fromUtf8(message));
        dlg().expectInput("", "Quel type de liste");
        w = std::make_unique<LstCredit>();
        w->Form_Load();
        EXPECT_EQ(cles(), QList<int>()) << faux;
    }
    ouvre(1, "1");
    EXPECT_EQ(w->windowTitle(), "Liste des crédits");
    EXPECT_EQ(w->ListCredit->TextMatrix(0, 9), "A Payer");
    // The address lines are for the printed list; on screen no squeezed column shows.
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(w->ListCredit->isColumnHidden(c), c >= 4 && c <= 6) << c;
    EXPECT_EQ(w->ListCredit->TextMatrix(1, 4), "Rue du Lac 1");
    EXPECT_EQ(w->ListCredit->TextMatrix(1, 11), "150.00");
    EXPECT_EQ(w->ListCredit->Row(), 1);
    EXPECT_EQ(w->ListCredit->ColSel(), 11);
}

TEST_F(LstCreditTest, AmountsShowWithTwoDecimals)
{
    // The engine works the amount due out in binary: 0.3 - 0.1 is 0.19999999999999998.
    fiche({{P::TotalFrs, 0.3}, {P::TotalAcompte, 0.1}, {P::Npa, "1936"}});
    fiche({{P::Nom, "Zorro"}, {P::TotalFrs, 5.0}, {P::TotalAcompte, 12.5}});
    ouvre(1, "2");
    const QStringList attendu[] = {{"0.30", "0.10", "0.20"}, {"5.00", "12.50", "-7.50"}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 9; c <= 11; ++c)
            EXPECT_EQ(w->ListCredit->TextMatrix(r, c), attendu[r - 1][c - 9]) << r << "," << c;
    EXPECT_EQ(w->ListCredit->TextMatrix(1, 7), "1936");  // the other fields as stored
}

TEST_F(LstCreditTest, WriteOffKeysChangeOnlyTheFlag)
{
    const qint64 cle = fiche();
    ouvre(1, "1");
    int k = Qt::Key_F8;
    dlg().expectMsgBox(vbOK, "perte du débiteur");
    w->ListCredit_KeyDown(k, 0);
    EXPECT_EQ(sheet(cle).value(P::PerteDeb).toInt(), -1);
    EXPECT_EQ(cles(), QList<int>({int(cle)}));  // the list is not reloaded
    k = Qt::Key_F7;
    dlg().expectMsgBox(vbOK, "Reactive le credit");
    w->ListCredit_KeyDown(k, 0);
    EXPECT_EQ(sheet(cle).value(P::PerteDeb).toInt(), 0);
    EXPECT_DOUBLE_EQ(sheet(cle).value(P::TotalFrs).toDouble(), 250);
}

TEST_F(LstCreditTest, EnterOpensTheSheetInTheTill)
{
    const qint64 cle = fiche();
    ouvre(1, "1");
    QString vu;
    queueModalScript<Caisse>([&vu](Caisse& c) {
        vu = c.ClePret->text();
        c.Unload();
    });
    int k = Qt::Key_Return;
    w->ListCredit_KeyDown(k, 0);
    EXPECT_EQ(vu, QString::number(cle));
    EXPECT_EQ(glb().GlbClePret, 0);
    EXPECT_EQ(glb().GlbTypeAppel, 0);
}

TEST_F(LstCreditTest, RentalListsFollowTheOptionAndDoNotOpenTheTill)
{
    namespace Z = ZaririonF;
    const QDate today(2026, 12, 12);
    auto contrat = [&](int typeLoc, const QDate& debut, const QDate& modif) {
        return int(seedRow(Z::Table,
                           {{Z::Nom, "Muller"}, {Z::TypeLoc, typeLoc}, {Z::DateD, debut}, {Z::DateModification, modif},
                            {Z::Encaissement, 50.0}, {Z::AEncaisse, 20.0}},
                           DbKind::Main));
    };
    const int aujourdhui = contrat(-1, today, today.addDays(-3));
    const int modifie = contrat(-1, today.addDays(-5), today);
    const int sansEncaissement = contrat(-1, today.addDays(-5), today);
    contrat(0, today, today);
    seedRow(EncaissementZaririonF::Table,
            {{EncaissementZaririonF::UZaririon, modifie}, {EncaissementZaririonF::UDateEncaissement, today},
             {EncaissementZaririonF::UEncaissement, 30.0}},
            DbKind::Main);
    seedRow(EncaissementZaririonF::Table,
            {{EncaissementZaririonF::UZaririon, aujourdhui}, {EncaissementZaririonF::UDateEncaissement, today},
             {EncaissementZaririonF::UEncaissement, 10.0}},
            DbKind::Main);
    (void)sansEncaissement;

    ouvre(2);
    EXPECT_TRUE(cles().isEmpty());
    EXPECT_TRUE(w->CheckToday[0]->isVisibleTo(w.get()));
    w->CheckToday_Click(0);
    EXPECT_EQ(cles(), QList<int>({aujourdhui}));
    w->CheckToday_Click(1);
    EXPECT_EQ(cles(), QList<int>({modifie}));
    EXPECT_EQ(w->ListCredit->TextMatrix(1, 12), "30.00");
    EXPECT_EQ(w->ListCredit->TextMatrix(0, 12), "Encaissé");
    EXPECT_EQ(w->ListCredit->TextMatrix(1, 9), "70.00");
    w->CheckOrdre->setChecked(true);
    w->CheckToday_Click(2);
    EXPECT_EQ(cles().size(), 3);

    int k = Qt::Key_F8;
    w->ListCredit_KeyDown(k, 0);  // nothing, no message
    w->ListCredit_DblClick();     // no till
}

// The printer box names the printer in use once the window is drawn, offers the installed
// printers when the clerk opens it, and the list prints on the printer it names; a list
// printed before the box was drawn goes to the printer in use.
TEST_F(LstCreditTest, ThePrinterBoxNamesThePrinterInUseAndOffersThePrinters)
{
    fiche({});
    const QString enUsage = printer().DeviceName();
    ASSERT_FALSE(enUsage.isEmpty());
    ouvre(1, "1");
    w->Command1_Click();
    EXPECT_EQ(printed().last().printer, enUsage);

    ouvre(1, "1");
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ListImprimante->currentText(), enUsage);
    w->ListImprimante->setEditText("Velmora Ticket");
    w->ListImprimante->setFocus();
    QTest::keyClick(w->ListImprimante, Qt::Key_Down, Qt::AltModifier);
    QCoreApplication::processEvents();
    QStringList offertes;
    for (int i = 0; i < w->ListImprimante->count(); ++i)
        offertes << w->ListImprimante->itemText(i);
    EXPECT_EQ(offertes, defaultPrinters());
    EXPECT_EQ(w->ListImprimante->currentText(), "Velmora Ticket");
    w->ListImprimante->hidePopup();
    w->Command1_Click();
    EXPECT_EQ(printed().last().printer, "Velmora Ticket");
}

// The list paints before the print system is asked anything: its printer box asks once the
// first paint is done.
TEST_F(LstCreditTest, TheListPaintsBeforeThePrintSystemIsAsked)
{
    if (QStandardPaths::findExecutable("lpstat").isEmpty())
        GTEST_SKIP() << "the CUPS client programs are not installed (cups-client)";
    fiche({});
    const bool etait = qEnvironmentVariableIsSet("CUPS_SERVER");
    const QByteArray avant = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", PrivateCups::deadServer().toLatin1());  // refuses at once
    Printer::useSystemPrinterList();
    usePrinterDevices();
    clearPrintCommandsRun();
    ouvre(1, "1");
    struct PremierePeinture : QObject {
        qsizetype commandes = -1;  // the print system's programs run before the window painted
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && commandes < 0)
                commandes = printCommandsRun().size();
            return false;
        }
    } espion;
    w->installEventFilter(&espion);
    // A window system may expose the window some time after it was shown: events run
    // before its first paint must not ask the print system either.
    QCoreApplication::processEvents();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    for (int i = 0; i < 20 && printCommandsRun().isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(espion.commandes, 0);
    EXPECT_FALSE(printCommandsRun().isEmpty());  // then the box named the printer
    w.reset();
    etait ? qputenv("CUPS_SERVER", avant) : qunsetenv("CUPS_SERVER");
    usePrinterRecorder();
    Printer::setInstalledPrintersForTest(defaultPrinters());
}

TEST_F(LstCreditTest, PrintedCreditList)
{
    fiche({{P::Titre, "Monsieur"}, {P::Npa, "1936"}, {P::Localite, ""}});
    fiche({{P::Nom, ""}, {P::Prenom, ""}, {P::TotalFrs, 80.0}, {P::TotalAcompte, 0.0}});
    ouvre(1, "1");
    w->ListImprimante->setEditText("Velmora Laser");
    w->Command1_Click();
    const PrintedDocument& d = printed().last();
    ASSERT_TRUE(d.ended);
    EXPECT_EQ(d.printer, "Velmora Laser");
    const QStringList t = d.pages.first().textList();
    EXPECT_TRUE(t.contains("Page 1     Impression des fiches de crédit au : 12.12.2026"));
    EXPECT_TRUE(t.contains("Dupont Jean"));
    EXPECT_TRUE(t.contains("1936 ????"));
    EXPECT_TRUE(t.contains("Totaux"));
    // Totals of "A Payer", "Paye" and "Reste du", in bold; a credit list has no cashed-today column.
    EXPECT_EQ(t.mid(t.indexOf("Totaux")), QStringList({"Totaux", "330.00", "100.00", "230.00"}));
    EXPECT_FALSE(t.contains("Encais."));
    // The key on its entry's first line (here the title), inside the margin, level with its amounts.
    const PrintedText* nom = d.pages.first().find("Monsieur");
    ASSERT_NE(nom, nullptr);
    bool cleSurLaLigne = false, montantSurLaLigne = false;
    for (const PrintedText& x : d.pages.first().texts) {
        if (x.y == nom->y && x.x >= 0.10 * printer().ScaleWidth() - 1 && x.x < nom->x && x.text.toInt() > 0)
            cleSurLaLigne = true;
        if (x.y == nom->y && x.x > 0.5 * printer().ScaleWidth() && x.text.endsWith(".00"))
            montantSurLaLigne = true;
    }
    EXPECT_TRUE(cleSurLaLigne);
    EXPECT_TRUE(montantSurLaLigne);
    EXPECT_TRUE(d.pages.first().find("Totaux")->font.bold);
    // Entries alternate: the sheet without a name (sorted first) regular, Dupont bold.
    EXPECT_TRUE(d.pages.first().find("Dupont Jean")->font.bold);
}

// The credit list of a busy season as the printer writes it: over several pages, each key on
// its entry's row, nothing over anything else, nothing off the paper.
TEST_F(LstCreditTest, PrintedCreditListAsPdf)
{
    if (!pdfToolsPresent())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
    for (int i = 0; i < 40; ++i)
        fiche({{P::Titre, "Monsieur et Madame"}, {P::Nom, QString("Oberholzer-Steinmann%1").arg(i)},
               {P::Prenom, "Hans-Peter Alexander"}, {P::Adresse, "Chemin des Trois Sapins et du Vieux Moulin 12"},
               {P::Npa, "1936"}, {P::Localite, "Verbier"}, {P::TotalFrs, 1250.5 + i}});
    ouvre(1, "1");
    w->ListImprimante->setEditText("Velmora Laser");
    const QStringList fichiers = printToPdf(root(), dlg(), 1, [&] { w->Command1_Click(); });
    ASSERT_EQ(fichiers.size(), 1);
    const QList<PdfPage> pages = pdfPages(fichiers.first());
    ASSERT_GT(pages.size(), 1);
    EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "");
    // Each key stands inside the margin, on the line of its entry's amounts.
    const PdfPage& p = pages.first();
    int cles = 0;
    for (const PdfWord& m : p.words) {
        if (m.text.toInt() <= 0 || m.text.contains('.') || m.xMin > 0.15 * p.width)
            continue;
        ++cles;
        EXPECT_GT(m.xMin, 0.09 * p.width);
        bool montant = false;
        for (const PdfWord& a : p.words)
            montant = montant || (a.text.contains('.') && a.xMin > 0.5 * p.width && std::abs(a.yMin - m.yMin) < 1);
        EXPECT_TRUE(montant) << m.text.toStdString();
    }
    EXPECT_GT(cles, 5);
}

// Lists longer than the rows read at once, the credit list and the rental lists' "all"
// option: every row shows its own entry in the list's order, a row far down is read when it
// is shown (what another workstation changed after the opening shows there), and the printed
// list walks every row to its totals.
TEST_F(LstCreditTest, LongListsReadTheirRowsAPageAtATime)
{
    namespace Z = ZaririonF;
    constexpr int kEntrees = 700;
    const QString suite = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                              .arg(kEntrees - 1);
    ASSERT_TRUE(db(DbKind::Credit)->exec(suite + "INSERT INTO PretClient (Nom, Prenom, Localite, TotalFrs, TotalAcompte, "
                                                 "Actif, PerteDeb) SELECT 'Client' || substr(CAST(1699 - i AS TEXT), 2), 'Jean', 'Verbier', "
                                                 "250, 100, -1, 0 FROM n"));
    ASSERT_TRUE(db(DbKind::Main)->exec(suite + "INSERT INTO Zaririon (Nom, Prenom, Localite, TypeLoc, Encaissement, "
                                               "AEncaisse) SELECT 'Client' || substr(CAST(1699 - i AS TEXT), 2), 'Jean', 'Verbier', "
                                               "-1, 100, 150 FROM n"));
    struct Cas {
        int16_t mode;
        DbKind base;
        QString table;
    };
    for (const Cas& c : {Cas{1, DbKind::Credit, P::Table}, Cas{2, DbKind::Main, Z::Table}}) {
        ouvre(c.mode, "2");
        if (c.mode == 2)
            w->CheckToday_Click(2);
        const FlexGrid& g = *w->ListCredit;
        ASSERT_EQ(g.Rows(), kEntrees + 1) << c.mode;
        EXPECT_EQ(g.TextMatrix(1, 2), "Client000");
        ASSERT_TRUE(db(c.base)->exec(QStringLiteral("UPDATE %1 SET Localite = 'Sion' WHERE Nom = 'Client650'").arg(c.table)));
        for (int i : {255, 256, 511, 512, 699})
            EXPECT_EQ(g.TextMatrix(i + 1, 2), QStringLiteral("Client%1").arg(i, 3, 10, QChar('0'))) << c.mode;
        EXPECT_EQ(g.TextMatrix(651, 8), "Sion") << c.mode;
        EXPECT_EQ(g.TextMatrix(700, 11), "150.00");
        EXPECT_EQ(g.NumberMatrix(700, 11), 150.0);

        w->Command1_Click();
        const PrintedDocument& d = printed().last();
        QStringList t;
        for (const PrintedPage& p : d.pages)
            t << p.textList();
        EXPECT_EQ(t.mid(t.indexOf("Totaux"), 4), QStringList({"Totaux", "175000.00", "70000.00", "105000.00"}))
            << c.mode;
    }
}
