// The printed rental contract: skier code and release value, the page frame and header,
// article and binding lines, totals, payment and clauses, the comment block, the contract
// number, and what the print asks (language, copies) — checked on the recording printer.
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ContractFixture.h"
#include "contract/CodeSkieur.h"
#include "contract/ImprimeFiche.h"
#include "data/tables/ContractTables.h"
#include "data/tables/SheetTables.h"
#include "platform/FlexGrid.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"

using namespace DetaiLocGrid;

// ---------------------------------------------------------------- skier code and release value

TEST(CodeSkieurTest, CodeParPoidsTailleEtAge)
{
    struct Cas {
        int16_t poids, taille, age, code;
    } cas[] = {
        {13, 190, 30, 0},  {14, 190, 30, 1},   {294, 250, 30, 12}, {295, 250, 30, 0},  {0, 190, 30, 0},
        {100, 148, 30, 7}, {100, 149, 30, 8},  {100, 300, 30, 12}, {100, 301, 30, 0},  {100, 0, 30, 7},
        {70, 175, 30, 10}, {70, 175, 51, 9},   {70, 175, 50, 10},  {40, 190, 30, 6},   {100, 150, 30, 8},
        {15, 190, 70, 1},  {20, 190, 70, 1},   {60, 165, 30, 9},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CalculCodeSkieur(c.poids, c.taille, c.age), c.code) << c.poids << " kg " << c.taille << " cm "
                                                                       << c.age << " ans";
}

TEST(CodeSkieurTest, ValeurParLigneEtSemelle)
{
    struct Cas {
        int16_t poids, taille, semelle, type, age;
        double valeur;
    } cas[] = {
        {70, 175, 300, 0, 30, 5.5},   // row 10, column 3
        {70, 175, 300, 2, 30, 8.0},   // row 12
        {72, 175, 300, 1, 30, 6.5},   // row 11
        {60, 165, 300, 0, 30, 4.5},   // code 9, between codes 8 and 10
        {57, 165, 300, 0, 30, 3.5},   // code 8
        {100, 250, 260, 2, 30, 0.0},  // row 14, column 1: no value
        {10, 190, 280, 0, 30, 0.0},   // code 0, column 2: no value
        {40, 190, 240, 0, 30, 3.5},   // code 6, column 0
        {40, 190, 250, 0, 30, 3.5},   {40, 190, 251, 0, 30, 3.0},  {40, 190, 330, 0, 30, 2.25},
        {40, 190, 331, 0, 30, 2.0},   {40, 190, -5, 0, 30, 3.5},
        {0, 0, 0, 0, 0, 0.75},        // an empty sheet: code 0, column 0
        {100, 250, 300, 7, 30, 0.0},  // a skier type past the table gives no value
    };
    for (const Cas& c : cas)
        EXPECT_DOUBLE_EQ(CalculValeurFixation(c.poids, c.taille, c.semelle, c.type, c.age), c.valeur)
            << c.poids << " kg " << c.taille << " cm " << c.semelle << " mm type " << c.type;
}

TEST(CodeSkieurTest, TableEntiereParCodeTypeEtSemelle)
{
    // The release table row for row: rows 0 to 14 (skier code + skier type), sole classes
    // up to 250 / 251-270 / 271-290 / 291-310 / 311-330 / 331 up.
    const double table[15][6] = {
        {0.75, 0.75, 0, 0, 0, 0},
        {1.00, 1.00, 0.75, 0, 0, 0},
        {1.50, 1.25, 1.00, 0, 0, 0},
        {1.75, 1.50, 1.50, 1.25, 0, 0},
        {2.25, 2.00, 1.75, 1.50, 1.50, 0},
        {2.75, 2.50, 2.25, 2.00, 1.75, 1.75},
        {3.50, 3.00, 2.75, 2.50, 2.25, 2.00},
        {0, 3.50, 3.00, 3.00, 2.75, 2.50},
        {0, 4.50, 4.00, 3.50, 3.50, 3.00},
        {0, 5.50, 5.00, 4.50, 4.00, 3.50},
        {0, 6.50, 6.00, 5.50, 5.00, 4.50},
        {0, 7.50, 7.00, 6.50, 6.00, 5.50},
        {0, 0, 8.50, 8.00, 7.00, 6.50},
        {0, 0, 10.00, 9.50, 8.50, 8.00},
        {0, 0, 11.50, 11.00, 10.00, 9.50},
    };
    // Heaviest weight of each code's band; a height of 300 cm never holds the code back.
    const int16_t poids[13] = {13, 17, 21, 25, 30, 35, 41, 48, 57, 66, 78, 94, 294};
    // Both ends of each sole class.
    const int16_t semelles[6][2] = {{0, 250}, {251, 270}, {271, 290}, {291, 310}, {311, 330}, {331, 400}};
    for (int16_t code = 0; code <= 12; ++code) {
        ASSERT_EQ(CalculCodeSkieur(poids[code], 300, 30), code);
        for (int16_t type = 0; type <= 2; ++type)
            for (int colonne = 0; colonne < 6; ++colonne)
                for (int16_t semelle : semelles[colonne])
                    EXPECT_DOUBLE_EQ(CalculValeurFixation(poids[code], 300, semelle, type, 30),
                                     table[code + type][colonne])
                        << "code " << code << " type " << type << " semelle " << semelle;
    }
    // Code 9 with a sole of 300 mm: 4.50, one step above code 8.
    EXPECT_DOUBLE_EQ(CalculValeurFixation(60, 300, 300, 0, 30), 4.5);
    EXPECT_DOUBLE_EQ(CalculValeurFixation(57, 300, 300, 1, 30), 4.5);
}

// ---------------------------------------------------------------- the printed contract

namespace {

const QString kLibelles = QStringLiteral("c:\\userdat\\magasin\\zaririon\\impFrn.txt");

// Each text of a page as "y x text", positions to the hundredth of a twip.
QStringList releve(const PrintedPage& page)
{
    QStringList out;
    for (const PrintedText& t : page.texts)
        out << QStringLiteral("%1 %2 %3").arg(t.y, 0, 'f', 2).arg(t.x, 0, 'f', 2).arg(t.text);
    return out;
}

const PrintedText* trouve(const PrintedPage& page, const QString& debut, int rang = 0)
{
    for (const PrintedText& t : page.texts)
        if (t.text.startsWith(debut) && rang-- == 0)
            return &t;
    return nullptr;
}

int compte(const PrintedDocument& d, const QString& texte)
{
    int n = 0;
    for (const PrintedPage& p : d.pages)
        for (const PrintedText& t : p.texts)
            n += t.text == texte;
    return n;
}

}  // namespace

class ImprimeFicheTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        // Short captions of our own, so that the layout reads plainly.
        writeFile(kLibelles,
                  {"[IMPRESSION]", "Proprietaire=Velmora", "Tel1=Location", "Tel2=Tel 027", "FichedeLoc=Contrat",
                   "ImpLocSais=Saison", "ImpLocJour=Jour", "LoueA=Client:", "ImpIdentite=Id:", "ImpAdresse=Adr:",
                   "ImpHotel=Hotel:", "ImpLocalite=Loc:", "ImpPays=Pays:", "ImpTelephone=Tel:", "ImpCategorie=Cat:",
                   "Num=No", "DateDebut=Du", "DateFin=Au", "Article=Article", "ImpShortBaton=Bat", "Taille=Taille",
                   "ImpShortAssurance=Ass", "Montant=Montant", "ImpTotalBrut=Brut", "Escompte=Escompte",
                   "Rabais=Rabais", "MontantTotal=Total", "ImpPaye=Paye", "ImpResteDu=Reste", "CreationImp=Cree le",
                   "ModificationImp=Modifie le", "ServiPar=Servi par", "RenduMod=rendus", "EncAprMod=en plus",
                   "Commentaire=Remarques", "ImpDeclineToute=decline", "ImpLeSoussigne=Soussigne",
                   "ImpLeSousPaye=Paiera", "ImpMatCasVol=Casse", "ImpSignature=Signature", "StrSousRisque=Risques",
                   "ImpPerteVol=Perte", "ImpMntLoc=Valeur"});
    }

    // Settings of the main file for this test, then the window; sizes of the signature block
    // kept small.
    Zaririon& ouvre(const std::map<QString, QString>& config = {}, int16_t typeLoc = 0)
    {
        for (const auto& [k, v] : config)
            setConfig(k, v);
        glb().GlbGrandeurSignature = 2;
        glb().GlbNbreLigneHaut = 0;
        return openNew(typeLoc);
    }

    const PrintedDocument& imprime()
    {
        printed().clear();
        win().ImprimeFiche();
        return printed().last();
    }

    void ligneGrille(int row, const QString& article, const QString& montant, const QString& assurance = {})
    {
        fillLine(row, article, montant);
        setCell(row, Du, "12.12.2026");
        setCell(row, Au, "14.12.2026");
        setCell(row, MarquesMod, "Rossignol Hero");
        setCell(row, Cat, "A");
        setCell(row, MontantAssurance, assurance);
    }

    double fiche(double cle, const QVariantMap& champs)
    {
        QVariantMap f = champs;
        f.insert(FicheMontageF::DateFiche, cle);
        seedRow(FicheMontageF::Table, f);
        return cle;
    }
};

// One day contract printed with the default layout (portrait A4, one copy, font factor 1):
// every text of the page with its place, reviewed once by eye.
TEST_F(ImprimeFicheTest, ContratCompletReleveDeReference)
{
    Zaririon& w = ouvre({{"FacteurPolice", "1"}, {"BoolImprimeTitre", "1"}});
    w.Text1->setText("Muster");
    w.text2->setEditText("Hans");
    w.Text7->setText("X123");
    w.Text3->setText("Rue 1");
    w.Text9->setText("Alpina");
    w.Text4->setText("1936");
    w.Text5->setEditText("Verbier");
    w.Combo1->setEditText("SUISSE");
    w.Text6->setText("079");
    w.TextCarteCredit->setText("4111222233334444");
    w.TextEcheance->setText("2812");
    glb().GlbImpCarteCredit = 0;
    ligneGrille(0, "S100", "40.00");
    setCell(0, Assurance, oui());
    setCell(0, Loueur, "Pierre");
    setCell(0, Consigne, "Passeport");
    setCell(0, DateFiche, fiche(46000.5, {{"Prenom", "Hans"}, {"Poids", 72}, {"Taille", 175}, {"Age", 30},
                                          {"niveau", 1}, {"Chaussures", "300"}}) == 46000.5 ? " 46000.5" : "");
    ligneGrille(1, "B200", "20.00");
    w.Text15->setPlainText("Casque\nrendu");
    w.Text11->setText("10");
    w.Text14->setText("30.00");
    w.TotalAssurance->setText("4.00");
    w.TotalBrut->setText("64.00");
    montreReste("34.00");
    w.ComboEmploye->setEditText("Rey Paul \\3");
    w.Combo5->addItem("Cash");
    w.Combo5->setCurrentText("Cash");

    const PrintedDocument& d = imprime();
    EXPECT_EQ(d.printer, "Velmora Laser");
    EXPECT_TRUE(d.ended);
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_EQ(d.pages[0].orientation, vbPRORPortrait);
    EXPECT_EQ(IniFile::readProfileString("win.ini", "windows", "device"), glb().GlbImprimanteLoc);

    const QStringList attendu = {
        "184.00 595.30 Velmora",
        "483.00 595.30 Location",
        "713.00 595.30 Tel 027",
        "276.00 595.30 Contrat",
        "276.00 7143.60 Contrat n°  : 1",
        "828.00 7143.60 12.12.2026  10:00:00",
        "1380.00 595.30 Jour",
        "1932.00 595.30 Client:Muster ",
        "1932.00 2275.30 Hans",
        "1932.00 5953.00 Id:X123",
        "2208.00 595.30 Adr:Rue 1",
        "2208.00 5953.00 Hotel:Alpina",
        "2484.00 595.30 Loc:1936 Verbier",
        "2484.00 5953.00 Pays:SUISSE",
        "2760.00 595.30 Tel:079",
        "2760.00 5953.00 Cat:Normal",
        "3036.00 0.00  ",
        "3312.00 595.30 Credit Card  n° ************4444 2812",
        "3864.00 595.30 No",
        "3864.00 1428.72 Du",
        "3864.00 2976.50 Au",
        "3864.00 4524.28 Article",
        "3864.00 7143.60 Bat",
        "3864.00 7738.90 Tail\u2026",  // shortened, with its mark, before the insurance head
        "3864.00 8453.26 Ass",
        "3864.00 9524.80 Montant",
        "4416.00 476.24 S100",
        "4416.00 1428.72 12.12.2026",
        "4416.00 2976.50 14.12.2026",
        "4416.00 4524.28 Rossignol Hero",
        "4416.00 7381.72 N",
        "4416.00 7738.90 A",
        "4416.00 8449.50 4.00",
        "4416.00 9520.10 40.00",
        "4416.00 10715.40 Pier Pas",
        "4692.00 1428.72 Hans",
        "4692.00 2976.50 Poids :72 kg",
        "4692.00 4762.40 Niv. :Intermédiaire",  // whole: the code and the value move right
        "4692.00 7162.40 Code :K",
        "4692.00 8122.40 Val. Z : 6.5",
        "4968.00 476.24 B200",
        "4968.00 1428.72 12.12.2026",
        "4968.00 2976.50 14.12.2026",
        "4968.00 4524.28 Rossignol Hero",
        "4968.00 7381.72 N",
        "4968.00 7738.90 A",
        "4968.00 8449.50 0.00",
        "4968.00 9520.10 20.00",
        "4968.00 10715.40  ",
        "5520.00 5953.00 Brut",
        "5520.00 8449.50 4.00",
        "5520.00 9520.10 64.00",
        "6072.00 5953.00 Total",
        "6072.00 9520.10 64.00",
        "6348.00 5953.00 Paye",
        "6348.00 9520.10 30.00",
        "6624.00 5953.00 Reste",
        "6624.00 9520.10 34.00",
        "7452.00 595.30 Cree le  12.12.2026",
        "7728.00 595.30 Servi par Rey Paul",
        "8004.00 595.30 Paye 30.00. Cash Reste34.00",
        "8556.00 595.30 Remarques",
        "8832.00 0.00  ",
        "9384.00 595.30 Casque",
        "9660.00 595.30 rendu",
        "13470.00 595.30 Contrat decline",
        "13939.50 595.30 Soussigne",
        "14492.00 595.30 Paiera",
        "14556.40 595.30 Casse",
        "14750.00 595.30 Signature",
        "14492.00 5953.00 Risques",
        "14556.40 5953.00 Perte",
        "14620.80 5953.00 Valeur",
        "14750.00 5953.00 Signature",
    };
    EXPECT_EQ(releve(d.pages[0]), attendu);
    // Rules: the heads' underline, the totals' rules, the double rule, the clause rule,
    // the two signature rules and the separator.
    QStringList traits;
    for (const PrintedLine& l : d.pages[0].lines)
        traits << QStringLiteral("%1-%2 %3-%4").arg(l.x1, 0, 'f', 2).arg(l.x2, 0, 'f', 2).arg(l.y1).arg(l.y2);
    EXPECT_EQ(traits, (QStringList{"595.30-10715.40 4140-4140", "8334.20-10120.10 5244-5244",
                                   "8334.20-10120.10 5796-5796", "8334.20-10120.10 6900-6900",
                                   "8334.20-10120.10 6920-6920", "595.30-10120.10 13822-13822",
                                   "1547.78-4762.40 14814-14814", "5357.70-5357.70 14312.3-15154.2",
                                   "6905.48-10120.10 14814-14814"}));
}

// F9 on a new contract with automatic printing: the contract prints on the rental printer
// before the save stores it, with the number the save will give it.
TEST_F(ImprimeFicheTest, ImpressionAutomatiqueAvantLEnregistrement)
{
    Zaririon& w = ouvre({{"FacteurPolice", "1"}, {"ImpressionAuto", "Impression automatique activée"}});
    glb().GlbEncaisLocAuto = 0;
    glb().GlbEncUnivers = 0;
    seedContract({{"Nom", "Avant"}});
    w.Text1->setText("Rey");
    w.Text14->setText("20.00");
    w.ToucheFiche(Qt::Key_F9, 0);
    ASSERT_EQ(printed().documents().size(), 1);
    const PrintedDocument& d = printed().last();
    EXPECT_EQ(d.printer, "Velmora Laser");
    EXPECT_EQ(compte(d, "Client:Rey "), 1);
    EXPECT_EQ(compte(d, "Contrat n°  : 2"), 1);
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(ImprimeFicheTest, CoteACoteImprimeLaCopieDeDroite)
{
    // Two copies on a page print in small type: the nine digits fit their column.
    Zaririon& w = ouvre({{"FacteurPolice", "0.35"}, {"ImpressionPageA4", "1"}});
    Globals& g = glb();
    g.GlbImpCarteCredit = 1;
    g.GlbBoolImpressionLogo = 1;
    g.GlbEchelleLogo = 0;
    g.GlbPosXImpressionLogo = 100;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(local(g.GlbEmplacementProgramme + "\\logoimp.bmp"), "BMP"));
    w.TextCarteCredit->setText("4111222233334444");
    ligneGrille(0, "123456789", "40.00");
    g.GlbChiffreCours = 1;

    const PrintedDocument& d = imprime();
    ASSERT_EQ(d.pages.size(), 1);
    const PrintedPage& p = d.pages[0];
    const double largeur = 5697, unite = double(5697.0f / 100.0f);

    // The logo once, at a third of the copy's width, its size scaled by 5 (the 0 replaced).
    ASSERT_EQ(p.pictures.size(), 1);
    EXPECT_DOUBLE_EQ(p.pictures[0].x, largeur / 3 + 100);
    EXPECT_DOUBLE_EQ(p.pictures[0].width, 200);
    EXPECT_DOUBLE_EQ(p.pictures[0].height, 100);
    EXPECT_EQ(g.GlbEchelleLogo, 5);

    // Each head twice, the right one a copy's width further.
    const PrintedText* gauche = trouve(p, "No");
    const PrintedText* droite = trouve(p, "No", 1);
    ASSERT_TRUE(gauche && droite);
    EXPECT_NEAR(gauche->x, 5 * unite, 1e-6);
    EXPECT_NEAR(droite->x, largeur + 5 * unite, 1e-6);
    EXPECT_EQ(gauche->y, droite->y);

    // The card line on the right-hand copy only, masked; the left copy's article number cut
    // to its last five digits, the right one whole.
    EXPECT_EQ(compte(d, "Credit Card  n° ************4444 "), 1);
    EXPECT_NEAR(trouve(p, "Credit Card")->x, largeur + 5 * unite, 1e-6);
    EXPECT_EQ(compte(d, "56789"), 1);
    EXPECT_EQ(compte(d, "123456789"), 1);
    EXPECT_NEAR(trouve(p, "123456789")->x, largeur + 4 * unite, 1e-6);
    // The right-aligned amount ends at 85 units on both copies.
    const PrintedText* m1 = trouve(p, "40.00");
    const PrintedText* m2 = trouve(p, "40.00", 1);
    ASSERT_TRUE(m1 && m2);
    EXPECT_NEAR(m2->x - m1->x, largeur, 1e-6);
    // Clauses in the small size of two copies to a page, on both copies at the same height.
    const PrintedText* s1 = trouve(p, "Signature");
    const PrintedText* s2 = trouve(p, "Signature", 1);
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->y, s2->y);
    EXPECT_DOUBLE_EQ(trouve(p, "Contrat decline")->font.size, 0.35 * 8);
    for (const PrintedText& t : p.texts)
        EXPECT_FALSE(t.text.contains("4111")) << t.text.toStdString();
}

TEST_F(ImprimeFicheTest, BandeauEtModeMatriciel)
{
    // Dot-matrix mode: the header sets no font of its own, so the banner's font stays.
    setSetting("IMPRESSIONFICHE", "Matricielle", "1");
    ouvre({{"FacteurPolice", "1"}, {"RezudazSys", "1"}, {"BoolImprimeTitre", "0"}});
    const PrintedPage& p = imprime().pages[0];
    const PrintedText* bandeau = trouve(p, "REZUDAZ");
    ASSERT_TRUE(bandeau);
    EXPECT_DOUBLE_EQ(bandeau->y, 14 * 23);
    EXPECT_NEAR(bandeau->x, 60 * 119.06, 1e-3);
    EXPECT_EQ(bandeau->font.size, 21);
    EXPECT_DOUBLE_EQ(trouve(p, "U S E    T H E")->y, 0);
    // No title without BoolImprimeTitre; the number moves down to a tenth of the page.
    EXPECT_EQ(trouve(p, "Contrat"), trouve(p, "Contrat n°"));
    const PrintedText* numero = trouve(p, "Contrat n°");
    EXPECT_DOUBLE_EQ(numero->y, 1684);
    EXPECT_EQ(numero->font.name, "Univers");
    EXPECT_EQ(numero->font.size, 16);
    EXPECT_TRUE(numero->font.bold);
    // The clauses set their size in every mode.
    EXPECT_EQ(trouve(p, "Contrat decline")->font.size, 12);
}

TEST_F(ImprimeFicheTest, LangueDImpressionDemandee)
{
    writeFile("c:\\userdat\\magasin\\zaririon\\impAll.txt", {"[IMPRESSION]", "LoueA=Mieter:"});
    writeFile("c:\\userdat\\magasin\\zaririon\\impAng.txt", {"[IMPRESSION]", "LoueA=Hirer:"});
    setConfig("FacteurPolice", "1");
    setSetting("IMPRESSIONFICHE", "LangueFiche", "1");
    setLanguageTexts({{"ImpQuelLangueImp", "Langue ?"}, {"ImpQuelOpt1", "1 Fr"}, {"ImpQuelOpt2", "2 De"},
                      {"ImpQuelOpt3", "3 En"}});
    struct Cas {
        const char* reponse;
        const char* fichier;
        const char* client;
    } cas[] = {{"2", "impAll.txt", "Mieter:Rey "},
               {"3", "impAng.txt", "Hirer:Rey "},
               {"1", "impFrn.txt", "Client:Rey "},
               {" 2", "impAll.txt", "Mieter:Rey "}};
    Zaririon& w = ouvre();
    glb().GlbLangue = 2;
    w.Text1->setText("Rey");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reponse);
        dlg().clear();
        dlg().expectInput(c.reponse, "Langue ?");
        const PrintedDocument& d = imprime();
        ASSERT_EQ(dlg().prompts().size(), 1);
        EXPECT_EQ(dlg().prompts()[0].prompt, "Langue ?\r\r1 Fr\r2 De\r3 En");
        EXPECT_EQ(dlg().prompts()[0].defaultText, "2");
        EXPECT_TRUE(glb().GlbFichierImpression.endsWith(c.fichier));
        EXPECT_EQ(compte(d, c.client), 1);
    }
    // An answer that is no print language is told and asked again, never printed in French.
    dlg().clear();
    for (const char* faux : {"4", "abc", "-5", "12,50", "0"}) {
        dlg().expectInput(faux, "Langue ?");
        dlg().expectMsgBox(vbOK, QString("« %1 »").arg(faux));
    }
    dlg().expectInput("3", "Langue ?");
    const PrintedDocument& anglais = imprime();
    EXPECT_TRUE(glb().GlbFichierImpression.endsWith("impAng.txt"));
    EXPECT_EQ(compte(anglais, "Hirer:Rey "), 1);
    const QStringList messages = dlg().msgBoxTexts();
    ASSERT_EQ(messages.size(), 5);
    EXPECT_EQ(messages[0], "« 4 » est hors des limites de « Langue d'impression » : tapez un nombre de 1 à 3.");
    EXPECT_EQ(messages[1], "« abc » n'est pas un nombre valable pour « Langue d'impression ». Tapez un nombre entier "
                           "sans signe, par exemple 3.");
    EXPECT_EQ(dlg().prompts()[2].defaultText, "4");  // the wrong answer offered to correct

    // Cancel: no contract is printed and nothing more is asked.
    dlg().clear();
    printed().clear();
    dlg().expectInput("", "Langue ?");
    w.ImprimeFiche();
    EXPECT_EQ(dlg().prompts().size(), 1);
    for (const PrintedDocument& d : printed().documents())
        EXPECT_TRUE(d.pages.isEmpty());
}

// The print's own settings are read at each print as typed numbers: one that is none is told,
// with the value taken, and prints as that value would.
TEST_F(ImprimeFicheTest, UnReglageDImpressionQuiNEstPasUnNombreEstDit)
{
    Zaririon& w = ouvre({{"FacteurPolice", "abc"}, {"BoolImprimeTitre", "1,0"}});
    w.Text1->setText("Rey");
    const QString fichier = WinPath::shown(glb().GlbCheminIni);
    dlg().expectMsgBox(vbOK, fichier + ", [CONFIGURATION] FacteurPolice : « abc » n'est pas un nombre ; le programme "
                                       "prend 0 à la place.");
    const PrintedDocument& d = imprime();
    EXPECT_EQ(dlg().msgBoxTexts().size(), 1);
    // The print goes on; "1,0" is 1 and prints the title.
    EXPECT_EQ(compte(d, "Client:Rey "), 1);
    EXPECT_NE(trouve(d.pages.first(), "Contrat"), trouve(d.pages.first(), "Contrat n°"));  // the title
}

TEST_F(ImprimeFicheTest, NombreDeCopiesDemande)
{
    setSetting("IMPRESSIONFICHE", "CombienPage", "1");
    ouvre({{"FacteurPolice", "1"}});
    dlg().expectInput("3", "Combien de page(s)");
    const PrintedDocument& d = imprime();
    EXPECT_EQ(dlg().prompts().last().defaultText, "1");
    EXPECT_EQ(glb().GlbNbrePage, 3);
    ASSERT_EQ(d.pages.size(), 3);  // one page each, none left empty after the last
    for (const PrintedPage& p : d.pages)
        EXPECT_TRUE(trouve(p, "Contrat n°  : 1"));
    EXPECT_TRUE(d.ended);

    // Cancel prints nothing and keeps the number of copies for the next contract.
    dlg().expectInput("", "Combien de page(s)");
    win().ImprimeFiche();
    EXPECT_EQ(glb().GlbNbrePage, 3);
    // An answer that is no number of copies is told and offered again; never taken as 0.
    dlg().expectInput("abc", "Combien de page(s)");
    dlg().expectMsgBox(vbOK, "Nbre Page(s)");
    dlg().expectInput("2,5", "Combien de page(s)");
    dlg().expectMsgBox(vbOK, "Nbre Page(s)");
    dlg().expectInput("", "Combien de page(s)");
    win().ImprimeFiche();
    EXPECT_EQ(glb().GlbNbrePage, 3);
    EXPECT_EQ(dlg().prompts()[2].defaultText, "3");
    EXPECT_EQ(dlg().prompts()[4].defaultText, "abc");  // offered again to correct
    EXPECT_EQ(dlg().prompts()[6].defaultText, "2,5");
    dlg().expectInput("0", "Combien de page(s)");
    win().ImprimeFiche();
    EXPECT_EQ(glb().GlbNbrePage, 0);
    EXPECT_EQ(printed().documents().size(), 1);  // the first one only
}

TEST_F(ImprimeFicheTest, NumeroDuContrat)
{
    Zaririon& w = ouvre();
    EXPECT_EQ(RetourneNumFiche(w), "1");
    seedContract({{"Nom", "A"}});
    const int32_t cle = seedContract({{"Nom", "B"}});
    EXPECT_EQ(RetourneNumFiche(w), QString::number(cle + 1));
    for (const char* legende : {"0", "-3", "Vadori"}) {
        w.LabelNumFiche->setText(legende);
        EXPECT_EQ(RetourneNumFiche(w), QString::number(cle + 1)) << legende;
    }
    openExisting(cle);
    EXPECT_EQ(RetourneNumFiche(win()), win().LabelNumFiche->text());
    EXPECT_EQ(win().LabelNumFiche->text().trimmed(), QString::number(cle));
}

TEST_F(ImprimeFicheTest, LignesArticlesMarquesEtColonnes)
{
    ouvre({{"FacteurPolice", "1"}});
    glb().GlbImprimeReglage = 0;
    ligneGrille(0, "R1", "10.00");
    setCell(0, Rendu, oui());
    ligneGrille(1, "", "99.00");  // no article: no line, no gap
    ligneGrille(2, "P1", "10.00");
    setCell(2, Loc, oui());
    ligneGrille(3, "RP1", "10.00");
    setCell(3, Rendu, oui());
    setCell(3, Loc, oui());
    setCell(3, Baton, " " + oui() + " ");
    setCell(3, Loueur, "Jo");
    setCell(3, DateFiche, " 46000.5");  // binding lines off: article line only
    ligneGrille(4, "N1", "10.00");
    setCell(4, Rendu, "Ya");

    const PrintedDocument& d = imprime();
    const PrintedPage& p = d.pages[0];
    const double y0 = trouve(p, "*R1")->y;
    const struct {
        const char* texte;
        int ligne;
    } lignes[] = {{"*R1", 0}, {"$P1", 1}, {"*$RP1", 2}, {"N1", 3}};
    for (const auto& l : lignes) {
        const PrintedText* t = trouve(p, l.texte);
        ASSERT_TRUE(t) << l.texte;
        EXPECT_DOUBLE_EQ(t->y, y0 + 276 * l.ligne) << l.texte;
    }
    EXPECT_EQ(compte(d, "99.00"), 0);
    EXPECT_EQ(compte(d, "O"), 1);
    EXPECT_EQ(compte(d, "N"), 3);
    EXPECT_EQ(compte(d, "Jo "), 1);
    EXPECT_EQ(trouve(p, "Poids"), nullptr);
}

TEST_F(ImprimeFicheTest, LignesDeReglage)
{
    ouvre({{"FacteurPolice", "1"}});
    ligneGrille(0, "A1", "10.00");
    setCell(0, DateFiche, " .5");
    fiche(0.5, {});  // every field empty
    ligneGrille(1, "A2", "10.00");
    setCell(1, DateFiche, " 12345.25");  // its sheet was deleted
    ligneGrille(2, "A3", "10.00");
    setCell(2, DateFiche, "0");  // a reloaded line without a sheet
    ligneGrille(3, "A4", "10.00");
    setCell(3, DateFiche, "46000.75");
    fiche(46000.75, {{"Prenom", "Eva"}, {"Poids", 57.5}, {"Taille", 160}, {"Age", 60}, {"niveau", 2},
                     {"Chaussures", "265.5 mm"}});
    ligneGrille(4, "A5", "10.00");
    setCell(4, DateFiche, "46001.5");
    fiche(46001.5, {{"Prenom", "Max"}, {"Poids", 72.5}, {"Taille", 165}, {"Age", 30}, {"niveau", 0},
                    {"Chaussures", "300"}});

    const PrintedDocument& d = imprime();
    const PrintedPage& p = d.pages[0];
    EXPECT_EQ(compte(d, "Poids :0 kg"), 1);
    EXPECT_EQ(compte(d, "Niv. :Débutant"), 2);  // the empty sheet and Max
    EXPECT_EQ(compte(d, "Code :A"), 1);
    EXPECT_EQ(compte(d, "Val. Z : .75"), 1);
    // 57.5 kg prints 58 and reads code 9; 60 years lower it to 8; type 2 gives row 10;
    // 265.5 mm rounds to 266: column 1.
    EXPECT_EQ(compte(d, "Eva"), 1);
    EXPECT_EQ(compte(d, "Poids :58 kg"), 1);
    EXPECT_EQ(compte(d, "Niv. :Avancé"), 1);
    EXPECT_EQ(compte(d, "Code :I"), 1);
    EXPECT_EQ(compte(d, "Val. Z : 6.5"), 1);
    // 72.5 kg prints 73 as the binding card does; code J (9) at 300 mm, beginner: 4.5.
    EXPECT_EQ(compte(d, "Poids :73 kg"), 1);
    EXPECT_EQ(compte(d, "Code :J"), 1);
    EXPECT_EQ(compte(d, "Val. Z : 4.5"), 1);
    // Each line with a key keeps the line below it, sheet found or not.
    const double y1 = trouve(p, "A1")->y;
    EXPECT_DOUBLE_EQ(trouve(p, "Code :A")->y, y1 + 276);
    EXPECT_DOUBLE_EQ(trouve(p, "A2")->y, y1 + 2 * 276);
    EXPECT_DOUBLE_EQ(trouve(p, "A3")->y, y1 + 4 * 276);
    EXPECT_DOUBLE_EQ(trouve(p, "A4")->y, y1 + 6 * 276);
    EXPECT_DOUBLE_EQ(trouve(p, "Eva")->y, y1 + 7 * 276);
}

TEST_F(ImprimeFicheTest, SautDePageDesLignes)
{
    ouvre({{"FacteurPolice", "1"}});
    for (int r = 0; r < 45; ++r)
        ligneGrille(r, QStringLiteral("L%1").arg(r), "1.00");

    const PrintedDocument& d = imprime();
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(compte(d, "Attention page suivante..."), 1);
    const PrintedText* attention = trouve(d.pages[0], "Attention");
    EXPECT_TRUE(attention->font.bold);
    EXPECT_DOUBLE_EQ(attention->x, 0);
    // The first line on the new page sits one line pitch below a tenth of the page, under
    // the contract's name and page number.
    EXPECT_TRUE(trouve(d.pages[1], QString::fromUtf8("Contrat n° 1 - ")));
    EXPECT_TRUE(trouve(d.pages[1], "Page 2 / 2"));
    const PrintedText* premiere = trouve(d.pages[1], "L");
    EXPECT_DOUBLE_EQ(premiere->y, 1684 + 276);
    // The page broke after the line that passed three quarters of the page.
    double plusBas = 0;
    for (const PrintedText& t : d.pages[0].texts)
        if (t.text.startsWith('L') && t.x < 500)
            plusBas = std::max(plusBas, t.y);
    EXPECT_GT(plusBas, 16838 * 0.75);
    EXPECT_LE(plusBas - 276, 16838 * 0.75);
    EXPECT_EQ(compte(d, "L44"), 1);
}

// However far down the lines push it, the comment's heading stands on the page of the
// comment's first line, never alone at the foot of a page.
TEST_F(ImprimeFicheTest, TitreDuCommentaireSurLaPageDeSaPremiereLigne)
{
    for (int lignes = 20; lignes <= 34; ++lignes) {
        if (m_win)
            closeWindow();
        Zaririon& w = ouvre({{"FacteurPolice", "1"}});
        for (int r = 0; r < lignes; ++r)
            ligneGrille(r, QStringLiteral("L%1").arg(r), "1.00");
        w.Text15->setPlainText("Casque rendu");
        const PrintedDocument& d = imprime();
        int pageTitre = -1, pageTexte = -1;
        for (int n = 0; n < d.pages.size(); ++n) {
            if (d.pages[n].find("Remarques"))
                pageTitre = n;
            if (d.pages[n].find("Casque rendu"))
                pageTexte = n;
        }
        ASSERT_GE(pageTitre, 0) << lignes;
        EXPECT_EQ(pageTitre, pageTexte) << lignes << " lignes";
    }
}

TEST_F(ImprimeFicheTest, LigneDePaiementEtNote)
{
    Zaririon& w = ouvre({{"FacteurPolice", "1"}});
    w.Combo5->addItem("Cash");
    w.Combo5->setCurrentText("Cash");
    struct Cas {
        const char* deja;
        const char* encaisse;
        const char* reste;
        const char* ligne;
    } cas[] = {
        {"0", "120", "0.00", "Paye 120.00. Cash"},
        {"0", "0", "50.00", "Reste 50.00"},
        {"0", "30", "20.00", "Paye 30.00. Cash Reste20.00"},
        {"100", "80", "0.00", "Paye 80.00. Cash. 20.00 rendus"},
        {"80", "100", "0.00", "Paye 100.00. Cash. 20.00 en plus"},
        {"100", "100", "0.00", "Paye 100.00. Cash."},
        {"0.3", "0.1", "0.00", "Paye 0.10. Cash. 0.20 rendus"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        w.Text19->setText(c.deja);
        w.Text14->setText(c.encaisse);
        montreReste(c.reste);
        const PrintedDocument& d = imprime();
        EXPECT_EQ(compte(d, c.ligne), 1);
    }
    // The total is what was cashed plus the rest.
    w.Text14->setText("30");
    montreReste("20.00");
    const PrintedPage& p = imprime().pages[0];
    EXPECT_DOUBLE_EQ(trouve(p, "50.00")->y, trouve(p, "Total")->y);
    EXPECT_TRUE(trouve(p, "Total")->font.bold);
}

TEST_F(ImprimeFicheTest, LignesDeTotauxDateEtEmploye)
{
    Zaririon& w = ouvre({{"FacteurPolice", "1"}});
    w.Text11->setText("0");
    w.Text12->setText("0.35");
    w.Text13->setText("10");
    montreRabais("4");
    w.ComboEmploye->setEditText("Paul");  // typed by hand: no key to drop
    const PrintedDocument& d = imprime();
    EXPECT_EQ(compte(d, "0.35 Escompte"), 1);
    EXPECT_EQ(compte(d, "0.35"), 1);
    EXPECT_EQ(compte(d, "10% Rabais"), 1);
    EXPECT_EQ(compte(d, "4.00"), 1);
    EXPECT_EQ(compte(d, "Brut"), 0);
    EXPECT_EQ(compte(d, "Servi par Paul"), 1);

    // Modes: the date line by mode; a return has none, and an empty employee no line.
    const struct {
        int16_t mode;
        const char* date;
    } modes[] = {{0, "Modifie le  12.12.2026"}, {3, nullptr}};
    for (const auto& m : modes) {
        glb().GlbModeZaririon = m.mode;
        w.ComboEmploye->setEditText("");
        const PrintedDocument& e = imprime();
        EXPECT_EQ(compte(e, "Cree le  12.12.2026"), 0);
        if (m.date) {
            EXPECT_EQ(compte(e, m.date), 1);
        }
        EXPECT_EQ(trouve(e.pages[0], "Servi par"), nullptr);
        // The payment line follows the double rule by one step (return) or three (date line).
        const PrintedPage& p = e.pages[0];
        const double reste = trouve(p, "Reste")->y;
        EXPECT_DOUBLE_EQ(trouve(p, "Paye 0.00")->y, reste + (m.date ? 4 : 2) * 276) << m.mode;
    }
}

TEST_F(ImprimeFicheTest, GrandeurSignatureManquanteDemandeeUneFois)
{
    ouvre({{"FacteurPolice", "1"}});
    glb().GlbGrandeurSignature = 0;
    dlg().expectMsgBox(vbOK, "Veuillez definir le parametre GrandeurSignature dans le rezedi.ini");
    const PrintedPage& p = imprime().pages[0];
    EXPECT_EQ(glb().GlbGrandeurSignature, 2);
    EXPECT_DOUBLE_EQ(trouve(p, "Paiera")->font.size, 2 * 1.4);
    imprime();
    EXPECT_EQ(dlg().msgBoxTexts().size(), 1);
}

TEST_F(ImprimeFicheTest, ReglagesManquantsOuFaux)
{
    // No font factor in the settings: the laid-out sizes, not size 0.
    Zaririon& w = ouvre({{"FacteurPolice", ""}});
    w.Text1->setText("Rey");
    const PrintedPage& p = imprime().pages[0];
    EXPECT_EQ(trouve(p, "Client:Rey")->font.size, 12);

    // A landscape contract measures its frame on the landscape page, from the first print on.
    glb().GlbOrientation = 0;
    const PrintedDocument& d = imprime();
    EXPECT_EQ(d.pages[0].orientation, vbPRORLandscape);
    EXPECT_NEAR(trouve(d.pages[0], "Montant")->x, 80 * double(16838.0f / 100.0f), 1e-6);

    // Without the print-label file nothing is printed, and the user is told why.
    QFile::remove(local(kLibelles));
    dlg().expectMsgBox(vbOK, "impFrn.txt");
    printed().clear();
    w.ImprimeFiche();
    EXPECT_TRUE(printed().documents().isEmpty());
}

// ---------------------------------------------------------------- comment block

class ImprimeBlocTest : public ShopFixture {
protected:
    // Prints a text from Y 1000 (line pitch 100, unit 10: the column is at 50) and returns
    // the pages as "y x text".
    QList<QStringList> bloc(const QString& texte, int16_t copie = 0)
    {
        printed().clear();
        Printer& p = printer();
        p.setFontSize(10);  // 230 twips a printed line
        p.setCurrentY(1000);
        ImprimeBloc(texte, copie, 100, 5000, 0, 10);
        p.EndDoc();
        QList<QStringList> pages;
        for (const PrintedPage& page : printed().last().pages)
            pages << releve(page);
        return pages;
    }
};

TEST_F(ImprimeBlocTest, DecoupeEtPositions)
{
    const QString l66(66, 'a'), l18(18, 'c');
    const QString l150 = l66 + QString(66, 'b') + l18;
    struct Cas {
        QString texte;
        QStringList lignes;
    } cas[] = {
        {"", {}},
        {"A\r\nB", {"1100.00 50.00 A", "1200.00 50.00 B"}},
        {"A\r\n", {"1100.00 50.00 A"}},  // then an empty line at 1200
        {l150, {"1000.00 50.00 " + l66, "1230.00 50.00 " + QString(66, 'b'), "1330.00 50.00 " + l18}},
        {l66 + "\r\nZ", {"1000.00 50.00 " + l66, "1200.00 50.00 Z"}},  // an empty line between
        {"A\rXB", {"1100.00 50.00 A", "1200.00 50.00 B"}},  // the character after CR is lost
        // Words are never cut: the line ends at the blank before the word that passes 66.
        {QString("abcdefg ").repeated(9),
         {"1000.00 50.00 " + QString("abcdefg ").repeated(8).trimmed(), "1100.00 50.00 abcdefg "}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        const QList<QStringList> pages = bloc(c.texte);
        if (c.lignes.isEmpty()) {
            EXPECT_TRUE(pages.isEmpty() || pages[0].isEmpty());
            continue;
        }
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0], c.lignes);
    }
    // A CR right after 66 characters: the line, then an empty one (nothing drawn) below.
    EXPECT_EQ(bloc(l66 + "\r\n").at(0), QStringList{"1000.00 50.00 " + l66});
}

TEST_F(ImprimeBlocTest, DeuxiemeCopieEtSautDePage)
{
    EXPECT_EQ(bloc("A\r\nB", -1).at(0),
              (QStringList{"1100.00 50.00 A", "1100.00 5050.00 A", "1200.00 50.00 B", "1200.00 5050.00 B"}));

    // Past three quarters of the page (12628.5 twips) the page breaks after the line.
    printed().clear();
    Printer& p = printer();
    p.setFontSize(10);
    p.setCurrentY(12528.4);
    ImprimeBloc("A\r\nB\r\nC", 0, 100, 0, 0, 10);
    p.EndDoc();
    const PrintedDocument& d = printed().last();
    ASSERT_EQ(d.pages.size(), 2);
    // A at 12628 stays under the threshold; B at 12728 passes it and stays on its page.
    EXPECT_EQ(releve(d.pages[0]), (QStringList{"12628.00 50.00 A", "12728.00 50.00 B"}));
    EXPECT_EQ(releve(d.pages[1]), QStringList{"1784.00 50.00 C"});
}
