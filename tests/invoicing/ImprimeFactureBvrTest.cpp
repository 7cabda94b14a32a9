#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <cmath>

#include "FactureFixture.h"
#include "PdfCheck.h"
#include "PrivateCups.h"
#include "SourceScan.h"
#include "invoicing/ImpressionFacture.h"
#include "invoicing/CompteBvr.h"
#include "invoicing/FichierPrint.h"
#include "invoicing/ImprimeFactureBvr.h"
#include "platform/IniFile.h"
#include "platform/LegacyText.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/DocumentPoste.h"
#include "core/Globals.h"
#include "core/NumberText.h"

namespace {

class ImprimeFactureBvrTest : public FactureFixture {
protected:
    void SetUp() override
    {
        FactureFixture::SetUp();
        setSetting("IMPFACTURE", "TxtCommentaire", "Merci de votre confiance");
        setSetting("IMPFACTURE", "Chapitre1Releve", "Relevé de compte");
        Globals& g = glb();
        g.GlbNumTVA = QStringLiteral("CHE-123.456.789").leftJustified(20);
        g.GlbTxtAcompte = "Montant dû : ";
        g.GlbTxtAcompte2 = "acompte demandé :";
        g.GlbSectionImpression = "IMPRESSION1";
        layout({{"Lieu", "Sion"},
                {"Adresse1", "Velmora Sports"},
                {"Adresse2", "Route de la Gare 1"},
                {"Adresse3", "1950 Sion"},
                {"BvrLigne1", "Banque Cantonale"},
                {"BvrLigne2", "1950 Sion"},
                {"NumCompte", "01-12345-3"},
                {"HauteurBvr", "19"},
                {"HauteurMontant", "23.5"},
                {"DecalageMontantX", "0"},
                {"HauteurVerseParG", "25"},
                {"HauteurVerseParD", "22"},
                {"HauteurNumCpt", "22.5"},
                {"PosXNumCptG", "2.5"},
                {"PosXNumCptD", "8.5"},
                {"PosYNumDebBvr", "21"},
                {"PosXNumDebBvr", "12.5"}});
    }

    // Sale groups of a standard invoice: one line with a discount, one without.
    static QList<QStringList> ventes()
    {
        return {{"10.12.2026", "Skis (12) Location", "100.00", "1", "90.00", "7.70", "10"},
                {"11.12.2026", "Bonnet Vente", "30.00", "2", "30.00", "7.70", "0"}};
    }

    // Invoice with the slip; the deposit request answered No.
    void imprimeFacture(const QStringList& lignes, bool bvr = true)
    {
        ecritPrint(lignes);
        dlg().expectMsgBox(bvr ? vbYes : vbNo, "bulletin de versement");
        for (int i = 0; i < lignes.size(); ++i)
            dlg().expectMsgBox(vbNo, "Acompte");
        ImprimeFactureBvr(0, 0);
    }

    static QString releve(const PrintedDocument& d)
    {
        QStringList out;
        for (int p = 0; p < d.pages.size(); ++p) {
            const PrintedPage& page = d.pages[p];
            for (const PrintedPicture& i : page.pictures)
                out << QStringLiteral("p%1 picture %2 %3,%4 %5x%6").arg(p + 1).arg(i.source).arg(qRound(i.x))
                           .arg(qRound(i.y)).arg(qRound(i.width)).arg(qRound(i.height));
            for (const PrintedLine& l : page.lines)
                out << QStringLiteral("p%1 line %2,%3 %4,%5").arg(p + 1).arg(qRound(l.x1)).arg(qRound(l.y1))
                           .arg(qRound(l.x2)).arg(qRound(l.y2));
            for (const PrintedText& t : page.texts)
                out << QStringLiteral("p%1 %2,%3 %4 %5%6 [%7]").arg(p + 1).arg(qRound(t.x)).arg(qRound(t.y))
                           .arg(t.font.name).arg(t.font.size).arg(t.font.bold ? "b" : "").arg(t.text);
        }
        return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
};

TEST_F(ImprimeFactureBvrTest, DataLineIntoTheDocumentRecord)
{
    QList<QStringList> v{{"01.12.2026", "A", "10.10", "1", "10.00", "7.70", "0"},
                         {"01.12.2026", "B", "10.15", "1", "10.00", "7.70", "0"},
                         {"01.12.2026", "C", "100.00", "1", "90.00", "7.70", "10"}};
    QList<QStringList> a;
    for (int i = 1; i <= 10; ++i)
        a << QStringList{"01.12.2026", QStringLiteral("Acompte %1").arg(i), "10.00", "1", "10.00", "", ""};
    a[2][4] = "0";
    a[3][4] = "-5.00";
    const DocumentFacture d = LitDocumentFacture(donnees(tete(), v, a));
    EXPECT_EQ(d.NumAbonne, "000123");
    EXPECT_EQ(d.Nom, "Muster");
    EXPECT_EQ(d.Chapitre2, "Facture du 12.12.2026");
    EXPECT_EQ(d.MontantAPayer, "150.00");
    // A difference of 0.10 shows no discount, 0.15 does.
    EXPECT_EQ(d.lignes[0].rabais, "");
    EXPECT_EQ(d.lignes[1].rabais, "0.15");
    EXPECT_EQ(d.lignes[2].rabais, "10.00");
    EXPECT_DOUBLE_EQ(d.totalRabaisLignes, 10.15);
    EXPECT_EQ(d.lignes[3].Fac, "");
    // All ten deposit groups are read; amounts of 0 or less are not listed but count.
    ASSERT_EQ(d.acomptes.size(), 8);
    EXPECT_EQ(d.acomptes.last().AFac, "Acompte 10");
    EXPECT_DOUBLE_EQ(d.totalAcomptes, 75);

    // A line short of separators gives empty fields, then fields from its start again.
    const DocumentFacture court = LitDocumentFacture("a;b;c;");
    EXPECT_EQ(court.NumAbonne, "b");
    EXPECT_EQ(court.Titre, "c");
    EXPECT_EQ(court.Nom, "");
    EXPECT_EQ(court.Prenom, "a");
}

// The golden list of one invoice with its slip, reviewed by eye.
TEST_F(ImprimeFactureBvrTest, InvoiceWithSlipMatchesItsGoldenList)
{
    imprimeFacture({donnees(tete(), ventes(), {{"09.12.2026", "Acompte", "50.00", "1", "50.00", "7.70", "0"}})});
    ASSERT_EQ(printed().documents().size(), 1);
    const PrintedDocument& d = printed().last();
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.printer, "Velmora Laser");
    const QString obtenu = releve(d);
    const QString chemin = QFileInfo(SourceScan::sourceRoot()).dir().absoluteFilePath("tests/invoicing/golden/facture_bvr.txt");
    if (qEnvironmentVariableIsSet("VELMORA_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtenu.toUtf8());
    }
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << chemin.toStdString();
    EXPECT_EQ(obtenu, QString::fromUtf8(f.readAll()));
    // The printer chosen is kept as the default printer.
    EXPECT_EQ(IniFile::readProfileString("win.ini", "windows", "device"), "Velmora Laser,,");
}

TEST_F(ImprimeFactureBvrTest, SlipQuestionOncePerCallAndOneDocumentPerDataLine)
{
    QMap<int, QString> second = tete("80.00", "80", "00");
    second[4] = "Favre";
    imprimeFacture({donnees(tete(), ventes()), donnees(second, ventes())});
    ASSERT_EQ(printed().documents().size(), 2);
    EXPECT_TRUE(printed().documents()[0].pages[0].find("Hans Muster"));
    EXPECT_TRUE(printed().documents()[1].pages[0].find("Hans Favre"));
    // Both carry the slip, each with its own amount.
    EXPECT_TRUE(printed().documents()[1].pages[0].find("8 0 "));
    const QStringList msgs = dlg().msgBoxTexts();
    EXPECT_EQ(msgs.count("Voulez-vous imprimer le bulletin de versement ?"), 1);
}

TEST_F(ImprimeFactureBvrTest, HeaderOnlyPrintsNothingNoDocumentPreparedIsTold)
{
    ecritPrint({});
    ImprimeFactureBvr(1, 0);
    EXPECT_TRUE(printed().documents().isEmpty());
    EXPECT_EQ(IniFile::readProfileString("win.ini", "windows", "device"), "Velmora Laser,,");

    // Nothing prepared in this run: told, whatever the shop's data file holds.
    writeFile(kFichierPrint, QStringList{QStringLiteral("DateFacture;NumAbonne;")} << donnees(tete(), ventes()));
    FactureAImprimer().clear();
    dlg().expectMsgBox(vbOK, "Aucune facture ni aucun relevé n'a été préparé sur ce poste");
    ImprimeFactureBvr(1, 0);
    EXPECT_TRUE(printed().documents().isEmpty());
}

TEST_F(ImprimeFactureBvrTest, StatementAsksNothingAndTakesTheSearchWindowOptions)
{
    glb().GlbSectionImpression = "IMPRESSION2";
    layout({{"Lieu", "Crans"}}, "IMPRESSION2");
    ecritPrint({donnees(tete(), ventes(), {{"09.12.2026", "Acompte", "50.00", "1", "50.00", "", ""}})});
    // Search window not open: its opening values (layout 1, current printer, no slip).
    ImprimeFactureBvr(1, -1);
    EXPECT_EQ(glb().GlbSectionImpression, "IMPRESSION1");
    ASSERT_EQ(printed().documents().size(), 1);
    const PrintedPage& page = printed().last().pages[0];
    EXPECT_TRUE(page.find("Sion, le 12.12.2026"));
    EXPECT_TRUE(page.find(QString::fromUtf8("Relevé de compte")));
    EXPECT_FALSE(page.find("Facture du 12.12.2026"));
    EXPECT_FALSE(page.find("Banque Cantonale"));

    // Search window open: its printer, logo and slip choice.
    setOptionsReleve([] {
        OptionsFacture o;
        o.imprimante = "Atelier";
        o.bvr = true;
        return o;
    });
    ImprimeFactureBvr(1, 0);
    setOptionsReleve({});
    ASSERT_EQ(printed().documents().size(), 2);
    EXPECT_EQ(printed().last().printer, "Velmora Atelier");
    EXPECT_TRUE(printed().last().pages[0].find("Banque Cantonale"));
    EXPECT_TRUE(printed().last().pages[0].find("Facture du 12.12.2026"));
    EXPECT_EQ(IniFile::readProfileString("win.ini", "windows", "device"), "Velmora Atelier,,");
}

TEST_F(ImprimeFactureBvrTest, PrinterChoiceByTheQueuesNameWordForWord)
{
    Printer::setInstalledPrintersForTest({"Bureau_Laser", "Laser", "Velmora Ticket", "Velmora Atelier"});
    const struct {
        const char* texte;
        const char* choisie;  // "" : none matches, the current printer stays
    } cas[] = {
        {"Laser", "Laser"},  // the whole name, not the first name containing it
        {"laser", "Laser"},
        {"Ticket", "Velmora Ticket"},
        {"velmora atelier,winspool,Ne00:", "Velmora Atelier"},
        {"Bureau_Laser", "Bureau_Laser"},
        {"Lase", ""},
        {"Velmora A?elier", ""},
        {"Epson", ""},
        {"", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        printer().selectDevice("Velmora Ticket");
        EXPECT_EQ(SelectionneImprimante(c.texte), *c.choisie != 0);
        EXPECT_EQ(printer().DeviceName(), *c.choisie ? c.choisie : "Velmora Ticket");
    }
}

// Through a print system of the test's own: the invoice chosen for "Laser" reaches the queue
// "Laser", not "Bureau_Laser", the first queue whose name holds the text.
TEST_F(ImprimeFactureBvrTest, TheInvoiceReachesTheQueueNamedNotTheFirstHoldingItsName)
{
    PrivateCups cups;
    if (!cups.running())
        GTEST_SKIP() << "no private CUPS daemon: " << cups.reason().toStdString();
    ASSERT_TRUE(cups.addQueue("Bureau_Laser", "Laser du bureau", "A4"));
    ASSERT_TRUE(cups.addQueue("Laser", "Laser", "A4"));
    Printer::useSystemPrinterList();
    usePrinterDevices();
    {
        ImpressionFacture f;
        f.Form_Load();
        f.ListImprimante->setEditText("Laser");
        imprimeFacture({donnees(tete(), ventes(), {})}, false);
        int cancel = 0;
        f.Form_Unload(cancel);
    }
    ASSERT_TRUE(cups.waitIdle());
    EXPECT_EQ(cups.jobData("Laser").size(), 1);
    EXPECT_TRUE(cups.jobData("Bureau_Laser").isEmpty());
    usePrinterRecorder();
    Printer::setInstalledPrintersForTest(defaultPrinters());
}

TEST_F(ImprimeFactureBvrTest, DocumentNumberBlock)
{
    const struct {
        const char* abonne;
        const char* facture;
        QStringList labels;
    } cas[] = {{"000123", "000000", {"N° Fiche de crédit", "N° TVA"}},
               {"000000", "000000", {"N° TVA"}},
               {"000017", "000042", {"N° Fiche de crédit", "N° Facture", "N° TVA"}}};
    for (const auto& k : cas) {
        printed().clear();
        QMap<int, QString> t = tete();
        t[2] = k.abonne;
        t[16] = k.facture;
        imprimeFacture({donnees(t, ventes())}, false);
        const PrintedPage& page = printed().last().pages[0];
        QStringList labels;
        for (const PrintedText& x : page.texts)
            if (x.text.startsWith("N° ") && qRound(x.x) == qRound(cmX(1)))
                labels << x.text;
        EXPECT_EQ(labels, k.labels) << k.abonne << " " << k.facture;
        EXPECT_NEAR(texte(page, labels.first()).y, cmY(6.5), 0.5);
        EXPECT_NEAR(texte(page, ": CHE-123.456.789").y, texte(page, "N° TVA").y, 0.5);
        if (QString(k.abonne) != "000000") {
            EXPECT_TRUE(page.find(QStringLiteral(": ") + k.abonne));
        }
    }
}

TEST_F(ImprimeFactureBvrTest, SaleRowsBreakToANewPage)
{
    QList<QStringList> v;
    for (int i = 1; i <= 60; ++i)
        v << QStringList{"10.12.2026", QStringLiteral("Ligne %1").arg(i), "10.00", "0", "10.00", "7.70", "0"};

    // Without slip: past 90 % of the page height, going on at 20 %.
    imprimeFacture({donnees(tete(), v)}, false);
    const PrintedDocument& d = printed().last();
    ASSERT_EQ(d.pages.size(), 2);
    double derniereY = 0;
    for (const PrintedText& t : d.pages[0].texts)
        if (t.text.startsWith("Ligne "))
            derniereY = t.y;
    EXPECT_LE(derniereY, cmY(29.7 * 0.9) + 0.5);
    const PrintedText& suite = d.pages[1].texts.first();
    EXPECT_EQ(suite.text, "1");  // quantity 0 printed as 1
    EXPECT_NEAR(suite.y, 16838 * 0.2, 0.5);
    EXPECT_NEAR(suite.x, cmX(1), 0.5);

    // With slip and HauteurBvr 19: rows break past 16.72 cm and go on at 2 cm.
    printed().clear();
    imprimeFacture({donnees(tete(), v)}, true);
    const PrintedDocument& b = printed().last();
    ASSERT_GE(b.pages.size(), 2);
    for (const PrintedText& t : b.pages[0].texts) {
        if (t.text.startsWith("Ligne ")) {
            EXPECT_LE(t.y, cmY(19 * 0.88) + 0.5);
        }
    }
    EXPECT_NEAR(b.pages[1].texts.first().y, cmY(2), 0.5);
}

TEST_F(ImprimeFactureBvrTest, DepositTotalAndAmountInOurFavour)
{
    QMap<int, QString> t = tete("400.00", "250", "00");
    imprimeFacture({donnees(t, ventes(),
                            {{"01.12.2026", "Acompte", "100.00", "1", "100.00", "", ""},
                             {"02.12.2026", "Acompte", "50.00", "0", "50.00", "", ""}})},
                   false);
    const PrintedPage& page = printed().last().pages[0];
    const PrintedText& total = texte(page, "150.00");
    EXPECT_TRUE(total.font.bold);
    EXPECT_NEAR(total.x + PrinterRecorder::textWidth("150.00", total.font), cmX(18.2), 0.5);
    EXPECT_NEAR(texte(page, "Total Acompte").y, total.y, 0.5);
    EXPECT_NEAR(texte(page, "./.").x, cmX(1), 0.5);
    const PrintedText& faveur = texte(page, "Total en notre faveur");
    EXPECT_NEAR(texte(page, "250.00").y, faveur.y, 0.5);
    EXPECT_GT(faveur.y, total.y + 100);

    // No deposit: no deposit total.
    printed().clear();
    imprimeFacture({donnees(tete(), ventes())}, false);
    EXPECT_FALSE(printed().last().pages[0].find("Total Acompte"));
    EXPECT_FALSE(printed().last().pages[0].find("Total en notre faveur"));
    // No line discount: no "Rabais" column.
    EXPECT_TRUE(printed().last().pages[0].find("Rabais"));
    printed().clear();
    imprimeFacture({donnees(tete(), {ventes().at(1)})}, false);
    EXPECT_FALSE(printed().last().pages[0].find("Rabais"));
}

TEST_F(ImprimeFactureBvrTest, DepositRequestSetsTheSlipAmount)
{
    const struct {
        QStringList reponses;  // a text that is no amount is told and asked again
        const char* phrase;    // nullptr: no deposit asked, the slip keeps the amount due
        const char* francs;
        const char* centimes;
    } cas[] = {{{"50.60"}, "Montant dû : 150.00 acompte demandé : 50.60.", "5 0 ", "6 0 "},
               {{"75"}, "Montant dû : 150.00 acompte demandé : 75.00.", "7 5 ", "0 0 "},
               {{" 12,5 "}, "Montant dû : 150.00 acompte demandé : 12.50.", "1 2 ", "5 0 "},
               {{"abc", "-5", "40"}, "Montant dû : 150.00 acompte demandé : 40.00.", "4 0 ", "0 0 "},
               {{"abc", ""}, nullptr, "1 5 0 ", "0 0 "},
               {{""}, nullptr, "1 5 0 ", "0 0 "}};
    for (const auto& k : cas) {
        printed().clear();
        ecritPrint({donnees(tete(), ventes())});
        dlg().expectMsgBox(vbYes, "bulletin");
        dlg().expectMsgBox(vbYes, "Acompte");
        for (const QString& r : k.reponses) {
            dlg().expectInput(r, "Montant de l'acompte ?");
            if (!r.isEmpty() && r != k.reponses.last())
                dlg().expectMsgBox(vbOK, QString::fromUtf8("« %1 » n'est pas un nombre valable pour « Montant de "
                                                           "l'acompte ». Tapez un nombre sans signe").arg(r));
        }
        ImprimeFactureBvr(0, 0);
        const PrintedPage& page = printed().last().pages.last();
        if (k.phrase) {
            const PrintedText& phrase = texte(page, QString::fromUtf8(k.phrase));
            EXPECT_NEAR(phrase.x, cmX(1), 0.5) << k.reponses.join('|').toStdString();
        } else {
            for (const PrintedText& t : page.texts)
                EXPECT_FALSE(t.text.contains(QString::fromUtf8("acompte demandé"))) << t.text.toStdString();
        }
        QStringList montants;
        for (const PrintedText& t : page.texts)
            if (t.font.name == "Courier New")
                montants << t.text;
        EXPECT_EQ(montants, QStringList({k.francs, k.centimes, k.francs, k.centimes}))
            << k.reponses.join('|').toStdString();
    }
    // A statement asks nothing and keeps the amount due, even with deposits listed.
    printed().clear();
    setOptionsReleve([] {
        OptionsFacture o;
        o.bvr = true;
        return o;
    });
    ecritPrint({donnees(tete(), ventes(), {{"01.12.2026", "Acompte", "10.00", "1", "10.00", "", ""}})});
    ImprimeFactureBvr(1, 0);
    setOptionsReleve({});
    EXPECT_TRUE(printed().last().pages.last().find("1 5 0 "));
}

TEST_F(ImprimeFactureBvrTest, SlipPositionsAndPayerBlock)
{
    layout({{"DecalageMontantX", "0.5"}, {"BvrLigne4", "Ligne 4"}});
    QMap<int, QString> t = tete("1234.50", "1234", "5");
    t[2] = "000000";
    t[16] = "000042";
    t[3] = "   ";
    t[5] = "";
    imprimeFacture({donnees(t, ventes())});
    const PrintedPage& page = printed().last().pages.last();
    const PrinterFont courier{"Courier New", 13, false, false, false};
    QList<const PrintedText*> francs, centimes;
    for (const PrintedText& x : page.texts) {
        if (x.text == "1 2 3 4 ")
            francs << &x;
        if (x.text == "0 5 ")
            centimes << &x;
    }
    ASSERT_EQ(francs.size(), 2);
    ASSERT_EQ(centimes.size(), 2);
    EXPECT_NEAR(francs[0]->x + PrinterRecorder::textWidth("1 2 3 4 ", courier), cmX(4.6), 0.5);
    EXPECT_NEAR(francs[1]->x + PrinterRecorder::textWidth("1 2 3 4 ", courier), cmX(10.6), 0.5);
    EXPECT_NEAR(centimes[0]->x, cmX(5.0), 0.5);
    EXPECT_NEAR(centimes[1]->x, cmX(11.0), 0.5);
    EXPECT_NEAR(francs[0]->y, cmY(23.5), 0.5);
    // The document number when there is no customer number.
    const PrintedText& numero = texte(page, "000042");
    EXPECT_NEAR(numero.x, cmX(12.5), 0.5);
    EXPECT_NEAR(numero.y, cmY(21), 0.5);
    // Payer: no title of blanks, the surname alone, then address and locality, twice.
    QStringList gauche, droite;
    for (const PrintedText& x : page.texts) {
        if (qRound(x.x) == qRound(cmX(0.1)) && x.y >= cmY(25) - 0.5)
            gauche << x.text;
        if (qRound(x.x) == qRound(cmX(12.5)) && x.y >= cmY(22) - 0.5 && x.y < cmY(24))
            droite << x.text;
    }
    EXPECT_EQ(gauche, (QStringList{"Muster", "Rue du Lac 4", "1950 Sion"}));
    EXPECT_EQ(droite, gauche);
    // Empty slip lines keep their place: the fourth line stands three lines down, both sides.
    const double ligne = PrinterRecorder::lineHeight(PrinterFont{"Arial", 8, false, false, false});
    QList<double> quatre;
    for (const PrintedText& x : page.texts)
        if (x.text == "Ligne 4")
            quatre << x.x << x.y;
    ASSERT_EQ(quatre.size(), 4);
    EXPECT_NEAR(quatre[0], cmX(0.1), 0.5);
    EXPECT_NEAR(quatre[1], cmY(19) + 3 * ligne, 0.5);
    EXPECT_NEAR(quatre[2], cmX(6.5), 0.5);
    EXPECT_NEAR(quatre[3], cmY(19) + 3 * ligne, 0.5);
}

TEST_F(ImprimeFactureBvrTest, HeadingSwitchesTitleAndLogo)
{
    layout({{"ImpDate", "2"}, {"ImpAdresseMagasin", "1"}});
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QDir().mkpath(QFileInfo(local(cheminLogo(1))).absolutePath());
    ASSERT_TRUE(logo.save(local(cheminLogo(1)), "BMP"));
    glb().GlbEchelleLogoFacture = 2;
    QMap<int, QString> t = tete();
    t[3] = "  ";
    t[6] = "";
    t[9] = "";
    t[10] = "";
    ecritPrint({donnees(t, ventes())});
    ImprimeFactureBvr(1, 0);  // a statement: logo 1 of the search window's opening
    const PrintedPage& page = printed().last().pages[0];
    ASSERT_EQ(page.pictures.size(), 1);
    EXPECT_NEAR(page.pictures[0].x, cmX(1), 0.5);
    EXPECT_NEAR(page.pictures[0].y, cmY(0.3), 0.5);
    EXPECT_DOUBLE_EQ(page.pictures[0].width, 40 * 15 * 2);
    EXPECT_DOUBLE_EQ(page.pictures[0].height, 20 * 15 * 2);
    EXPECT_FALSE(page.find("Velmora Sports"));
    for (const PrintedText& x : page.texts)
        EXPECT_FALSE(x.text.contains(", le ")) << x.text.toStdString();
    const PrintedText& nom = texte(page, "Hans Muster");
    EXPECT_NEAR(nom.y, cmY(5), 0.5);
    EXPECT_NEAR(nom.x, cmX(12), 0.5);
    // Postcode and locality both empty: a line of one blank, right under the name.
    const PrintedText& npa = texte(page, " ");
    EXPECT_NEAR(npa.y, nom.y + PrinterRecorder::lineHeight(nom.font), 0.5);
}

}  // namespace

// The invoice with its slip as the printer writes it, a long article text among its lines:
// no word over another (the text stops before its amount column), none off the paper.
TEST_F(ImprimeFactureBvrTest, InvoiceWithSlipAsPdfKeepsTextsInTheirColumns)
{
    if (!pdfToolsPresent())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
    QList<QStringList> v = ventes();
    v << QStringList{"11.12.2026", "Skis Rossignol Experience 80 Carbon 168 cm avec fixations et réglage", "640.00",
                     "1", "640.00", "7.70", "0"};
    ecritPrint({donnees(tete(), v)});
    dlg().expectMsgBox(vbYes, "bulletin de versement");
    dlg().expectMsgBox(vbNo, "Acompte");
    const QStringList fichiers = printToPdf(root(), dlg(), 1, [] { ImprimeFactureBvr(0, 0); });
    ASSERT_EQ(fichiers.size(), 1);
    const QList<PdfPage> pages = pdfPages(fichiers.first());
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "");
    EXPECT_TRUE(pages.first().texts().contains("Rossignol"));
    EXPECT_TRUE(pages.first().texts().contains("640.00"));
}

// From a fresh installation, the invoice settings untouched: the invoice with its slip is one
// page, the shop's name at the top, the place before the date, every line of the invoice
// above the slip and nothing over anything else.
TEST_F(FactureFixture, InvoiceWithSlipFromTheShippedSettingsIsOnePage)
{
    if (!pdfToolsPresent())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
    glb().GlbSectionImpression = "IMPRESSION1";  // the shipped default print type
    // The shop has put in its own account and beneficiary; the layout is the shipped one.
    IniFile::writeProfileStrings("facture.ini", {{"IMPRESSION1", "NumCompte", "01-12345-3"},
                                                 {"IMPRESSION1", "BvrLigne1", "Sport Alpin SA"},
                                                 {"IMPRESSION1", "BvrLigne2", "1936 Verbier"}});
    QList<QStringList> v;
    for (int i = 1; i <= 12; ++i)
        v << QStringList{"10.12.2026", QStringLiteral("Skis de location jour %1").arg(i), "40.00", "1", "40.00", "8.10", "0"};
    ecritPrint({donnees(tete("480.00", "480", "00"), v)});
    dlg().expectMsgBox(vbYes, "bulletin de versement");
    dlg().expectMsgBox(vbNo, "Acompte");
    const QStringList fichiers = printToPdf(root(), dlg(), 1, [] { ImprimeFactureBvr(0, 0); });
    ASSERT_EQ(fichiers.size(), 1);
    const QList<PdfPage> pages = pdfPages(fichiers.first());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "");
    const PdfPage& p = pages.first();
    const double hautBvr = p.height * Val(IniFile::readProfileString("facture.ini", "IMPRESSION1", "HauteurBvr")) / 29.7;
    ASSERT_GT(hautBvr, p.height / 2);
    auto mot = [&](const QString& t, int rang = 0) -> const PdfWord* {
        for (const PdfWord& w : p.words)
            if (w.text == t && rang-- == 0)
                return &w;
        return nullptr;
    };
    // The shop's name at the top, "Verbier, le 12.12.2026" on one line.
    const PdfWord* boutique = mot("Velmora");
    ASSERT_TRUE(boutique);
    EXPECT_LT(boutique->yMax, p.height / 4);
    const PdfWord* lieu = mot("Verbier,");
    const PdfWord* date = mot("12.12.2026");
    ASSERT_TRUE(lieu && date);
    EXPECT_NEAR(lieu->yMin, date->yMin, 1);
    EXPECT_LT(lieu->xMax, date->xMin);
    // The invoice lines and the total above the slip; the slip's own texts on it.
    const PdfWord* derniere = mot("12");
    const PdfWord* total = mot("480.00");
    ASSERT_TRUE(derniere && total);
    EXPECT_LT(total->yMax, hautBvr);
    for (const PdfWord& w : p.words)
        EXPECT_FALSE(w.yMin < hautBvr && w.yMax > hautBvr) << w.text.toStdString() << " straddles the slip's top";
    const PdfWord* compte = mot("01-12345-3");
    ASSERT_TRUE(compte);
    EXPECT_GT(compte->yMin, hautBvr);
}

namespace {

// The account of the slip: the recursive module-10 check digit, and the shipped example.
TEST(CompteBvrTest, CheckDigitTable)
{
    using CompteBvr::Etat;
    struct Cas {
        const char* compte;
        Etat etat;
        int attendu;
    } cas[] = {
        {"01-12345-3", Etat::Valide, -1},
        {"01-012345-3", Etat::Valide, -1},    // the number written on six digits
        {"30-38112-0", Etat::Valide, -1},
        {" 01-12345-3 ", Etat::Valide, -1},
        {"01-12345-6", Etat::ChiffreFaux, 3},
        {"30-38112-9", Etat::ChiffreFaux, 0},
        {"01-000000-0", Etat::ExempleLivre, -1},  // shipped: its digit would be 4, but it stays an example
        {"01-000000-4", Etat::ExempleLivre, -1},
        {"", Etat::Manquant, -1},
        {"0112345 3", Etat::Forme, -1},
        {"01-1234567-3", Etat::Forme, -1},
    };
    glb().GlbDecalageLangue = 0;  // the message in French
    EXPECT_EQ(CompteBvr::chiffreControle("01000000"), 4);
    EXPECT_EQ(CompteBvr::chiffreControle("01012345"), 3);
    const std::array<QString, 8> banque{"Banque Cantonale", "1950 Sion"};
    for (const Cas& c : cas) {
        const CompteBvr::Controle r = CompteBvr::controleMiseEnPage(c.compte, banque);
        EXPECT_EQ(int(r.etat), int(c.etat)) << c.compte;
        EXPECT_EQ(r.attendu, c.attendu) << c.compte;
    }
    // The shipped beneficiary is an example too, whatever the account.
    const std::array<QString, 8> livre{"Velmora Sports", "1936 Verbier"};
    EXPECT_EQ(int(CompteBvr::controleMiseEnPage("01-12345-3", livre).etat), int(Etat::ExempleLivre));
    EXPECT_EQ(CompteBvr::message(CompteBvr::controle("01-12345-6"), "01-12345-6", "facture.ini", "IMPRESSION1"),
              QString::fromUtf8("Aucun bulletin de versement n'est imprimé : le chiffre de contrôle du numéro de "
                                "compte 01-12345-6 est faux (il devrait être 3).\nConfigurez le numéro de compte "
                                "(NumCompte) et l'adresse du bénéficiaire (BvrLigne1 à BvrLigne8) dans facture.ini, "
                                "section [IMPRESSION1]. Le document s'imprime sans bulletin de versement."));
}

// A fresh installation's invoice settings carry the example account and address: the invoice
// asked with its slip says what to configure and prints without the slip.
TEST_F(FactureFixture, FreshInstallationPrintsNoSlipAndSaysWhatToConfigure)
{
    glb().GlbSectionImpression = "IMPRESSION1";
    ASSERT_EQ(IniFile::readProfileString("facture.ini", "IMPRESSION1", "NumCompte"), "01-000000-0");
    ecritPrint({donnees(tete("480.00", "480", "00"),
                        {{"10.12.2026", "Skis de location", "40.00", "1", "40.00", "8.10", "0"}})});
    dlg().expectMsgBox(vbYes, "bulletin de versement");
    dlg().expectMsgBox(vbOK, "exemple livré avec le programme");
    dlg().expectMsgBox(vbNo, "Acompte");
    ImprimeFactureBvr(0, 0);
    EXPECT_TRUE(dlg().unexpected().isEmpty());
    const QString message = dlg().msgBoxTexts().value(1);
    EXPECT_TRUE(message.contains("NumCompte")) << message.toStdString();
    EXPECT_TRUE(message.contains("[IMPRESSION1]")) << message.toStdString();
    ASSERT_EQ(printed().documents().size(), 1);
    const PrintedPage& page = printed().last().pages.last();
    EXPECT_TRUE(page.find("Skis de location"));
    // Nothing of the slip: neither the example account nor the amount boxes.
    EXPECT_FALSE(page.find("01-000000-0"));
    EXPECT_FALSE(page.find("4 8 0 "));

    // Once the shop's account is in, the slip prints.
    IniFile::writeProfileStrings("facture.ini", {{"IMPRESSION1", "NumCompte", "01-12345-3"},
                                                 {"IMPRESSION1", "BvrLigne1", "Sport Alpin SA"}});
    printed().clear();
    dlg().expectMsgBox(vbYes, "bulletin de versement");
    dlg().expectMsgBox(vbNo, "Acompte");
    ImprimeFactureBvr(0, 0);
    EXPECT_TRUE(dlg().unexpected().isEmpty());
    EXPECT_TRUE(printed().last().pages.last().find("01-12345-3"));
}

}  // namespace

// A deposit of the data file that is no number counts nothing and is told once, naming the
// file and the field: "1.250,00", "abc" and 16 digits never pass for a deposit of 0 unsaid.
TEST_F(ImprimeFactureBvrTest, ADepositThatIsNoNumberIsToldWithTheFieldAndTheValueTaken)
{
    ecritPrint({donnees(tete("400.00", "350", "00"), ventes(),
                        {{"01.12.2026", "Acompte", "1.250,00", "1", "1.250,00", "", ""},
                         {"02.12.2026", "Acompte", "abc", "1", "abc", "", ""},
                         {"03.12.2026", "Acompte", "50", "1", "50", "", ""},
                         {"04.12.2026", "Acompte", "9", "1", "1234567890123456", "", ""}})});
    const QString fichier = WinPath::shown(kFichierPrint);
    dlg().expectMsgBox(vbNo, "bulletin de versement");
    dlg().expectMsgBox(vbOK, fichier + ", AMb1 : « 1.250,00 » n'est pas un nombre ; le programme prend 0 à la place.");
    dlg().expectMsgBox(vbNo, "Acompte");
    ImprimeFactureBvr(0, 0);
    const QStringList messages = dlg().msgBoxTexts();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[1],
              fichier + ", AMb1 : « 1.250,00 » n'est pas un nombre ; le programme prend 0 à la place.\r" + fichier
                  + ", AMb2 : « abc » n'est pas un nombre ; le programme prend 0 à la place.\r" + fichier
                  + ", AMb4 : « 1234567890123456 » a plus de 15 chiffres ; le programme prend 0 à la place.");
    // Only the deposit that is one counts: 400.00 less 50.00.
    const PrintedPage& page = printed().last().pages[0];
    EXPECT_TRUE(page.find("350.00"));
    EXPECT_EQ(texte(page, "Total Acompte").text, "Total Acompte");
}
