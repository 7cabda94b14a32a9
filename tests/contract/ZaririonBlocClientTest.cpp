// The client block of the contract header: client searches, recording the client, the name
// rules, the category choice, the card swipe, the postcode lookup and the hotel field.
#include <QComboBox>
#include <QLineEdit>

#include "ContractFixture.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "core/SaisieNombre.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"
#include "parties/LocClient.h"
#include "parties/LocHotel.h"
#include "platform/Modal.h"

namespace {
// A caption as a message names it.
QString nomDe(QString nom)
{
    // nomDe removes every '&' in a caption and then trims any trailing colons and spaces, so a
    // caption written "&Rabais :" becomes "Rabais". The category discount test builds the text of
    // its expected message from a label this way.
    nom.remove(QLatin1Char('&'));
    // Each pass removes one character, so a tail like " : " needs three passes and goes whole,
    // while colons and spaces inside the caption stay.
    while (nom.endsWith(QLatin1Char(':')) || nom.endsWith(QLatin1Char(' ')))
        nom.chop(1);
    return nom;
}
}  // namespace

// The client-block tests open a contract window with openNew, call its key and focus handlers
// directly, and then read back the queries those handlers leave in the globals or the rows they
// write.
class BlocClientTest : public ContractFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first. The scripts and language texts below are added on top of the
        // database and window it prepares.
        ContractFixture::SetUp();
        // The pick lists F6 opens are closed with Esc: these tests check the queries they get.
        registerModalScript<LocClient>([](LocClient& w) {
            int esc = Qt::Key_Escape;
            w.Grid1_KeyDown(esc, 0);
        });
        registerModalScript<LocHotel>([](LocHotel& w) {
            int esc = Qt::Key_Escape;
            w.Grid1_KeyDown(esc, 0);
        });
        // These entries map message keys to the texts that expectMsgBox matches, such as "Aucun
        // nom" and "Client enregistré".
        setLanguageTexts({{"MsgAucNomDon", "Aucun nom"}, {"MsgClientEnr", "Client enregistré"},
                          {"MsgHotEnre", "Hôtel enregistré"}, {"MsgQuesImpFich", "Imprimer la fiche"}});
    }
    void TearDown() override
    {
        // Windows registered with setWindowForTest, as in ChosenClientMovesOnToTheHotel, are reset
        // before the base TearDown, so a replaced opener does not reach the next test.
        Openers::resetForTest();
        ContractFixture::TearDown();
    }
    void touche(void (Zaririon::*handler)(int&, int), int key, int shift = 0)
    {
        // The handlers take the key by non-const reference, so touche passes a local copy. A shift
        // of 0 means no modifier.
        int k = key;
        (win().*handler)(k, shift);
    }
    void client(const QString& nom, const QString& prenom)
    {
        seedRow(ClientF::Table, {{ClientF::Nom, nom}, {ClientF::Prenom, prenom}});
    }
    // The clients the pick list would show for GlbSqlClient, "Nom Prenom" in its order.
    QStringList listeClients()
    {
        // listeClients runs GlbSqlClient as the last handler left it, so the list's order is that
        // query's own order. When the query has no order, the list is unsorted.
        Recordset rs(*db(), glb().GlbSqlClient);
        QStringList l;
        for (; !rs.eof(); rs.moveNext())
            l << rs.fieldText("Nom") + " " + rs.fieldText("Prenom");
        return l;
    }
    int compte(const QString& table)
    {
        // compte counts every row of a table. The table name is pasted into the SQL as given.
        Recordset rs(*db(), Query("Select * from " + table));
        return rs.recordCount();
    }
    void nomPrenom(const QString& nom, const QString& prenom)
    {
        // The surname line edit and the first-name combo's edit text are the two inputs that the
        // searches and the F12 swap read.
        win().Text1->setText(nom);
        win().text2->setEditText(prenom);
    }
};

// ---------------------------------------------------------------- client searches

TEST_F(BlocClientTest, ClientSearchesByNameAndFirstName)
{
    // Two Duponts, two Jeans and a surname holding a double quote let the searches below be told
    // apart: by surname, by first name, or by both.
    client("Dupont", "Paul");
    client("Dupont", "Jean");
    client("Durand", "Jean");
    client("Martin", "Luc");
    client("O\"Neil", "Sean");
    openNew();

    nomPrenom("Dupont", "");
    // F6 in the surname field with no first name lists every Dupont, sorted by first name so Jean
    // comes before Paul. It also leaves GlbAppelListeClient at 2.
    touche(&Zaririon::Text1_KeyDown, Qt::Key_F6);
    EXPECT_EQ(listeClients(), (QStringList{"Dupont Jean", "Dupont Paul"}));
    EXPECT_EQ(glb().GlbAppelListeClient, 2);

    nomPrenom("Dupont", "Jean");
    touche(&Zaririon::Text1_KeyDown, Qt::Key_F6);
    EXPECT_EQ(listeClients(), (QStringList{"Dupont Jean"}));

    // F6 in the first-name field with no surname searches on the first name alone. It returns both
    // Jeans in surname order, and the query carries an ORDER BY.
    nomPrenom("", "Jean");
    touche(&Zaririon::Text2_KeyDown, Qt::Key_F6);
    EXPECT_EQ(listeClients(), (QStringList{"Dupont Jean", "Durand Jean"}));
    EXPECT_FALSE(glb().GlbSqlClient.order().isEmpty());

    // The first-name field's search on the surname alone is not sorted.
    nomPrenom("Dupont", "");
    touche(&Zaririon::Text2_KeyDown, Qt::Key_F6);
    // Only the count is compared, because a query with no order gives no fixed sequence to check.
    EXPECT_EQ(listeClients().size(), 2);
    EXPECT_TRUE(glb().GlbSqlClient.order().isEmpty());

    // A quote in a name is only a character.
    nomPrenom("O\"Neil", "");
    touche(&Zaririon::Text1_KeyDown, Qt::Key_F6);
    // Exactly one row comes back, so the quote neither breaks the SQL nor widens the match.
    EXPECT_EQ(listeClients(), (QStringList{"O\"Neil Sean"}));
}

TEST_F(BlocClientTest, SurnameOnlySearchOfTheOtherFields)
{
    client("Dupont", "Jean");
    client("Martin", "Luc");
    openNew();
    using H = void (Zaririon::*)(int&, int);
    // Each of these six fields searches on the surname alone. With an empty surname every client
    // is listed whatever the first name says; "Martin" narrows the list to one.
    for (H h : {&Zaririon::Text3_KeyDown, &Zaririon::Text4_KeyDown, &Zaririon::Text5_KeyDown,
                &Zaririon::Combo1_KeyDown, &Zaririon::Text6_KeyDown, &Zaririon::Text7_KeyDown}) {
        nomPrenom("", "Jean");  // the first name does not count here
        // The query is cleared before each field, so a query left by the previous handler cannot
        // satisfy this field's check.
        glb().GlbSqlClient = Query();
        touche(h, Qt::Key_F6);
        EXPECT_EQ(listeClients().size(), 2);
        nomPrenom("Martin", "");
        touche(h, Qt::Key_F6);
        EXPECT_EQ(listeClients(), (QStringList{"Martin Luc"}));
    }
}

TEST_F(BlocClientTest, SearchWithoutAnyNameAsksForOne)
{
    openNew();
    // With both names empty, F6 shows "Aucun nom" in a prompt titled "Error" and builds no client
    // query.
    nomPrenom("", "");
    dlg().expectMsgBox(vbOK, "Aucun nom");
    touche(&Zaririon::Text1_KeyDown, Qt::Key_F6);
    EXPECT_EQ(dlg().prompts().last().title, "Error");
    EXPECT_TRUE(glb().GlbSqlClient.isEmpty());
}

TEST_F(BlocClientTest, ChosenClientMovesOnToTheHotel)
{
    openNew();
    // The LocClient opener is replaced by a plain Form. Its queued script writes "Durand" into the
    // surname and unloads, so the test sees what the header keeps after the list closes.
    Openers::setWindowForTest("LocClient", [] { return std::make_unique<Form>(); });
    Zaririon* fiche = &win();
    queueModalScript<Form>([fiche](Form& f) {
        fiche->Text1->setText("Durand");
        f.Unload();
    });
    // From the partial name "Dur", the list is opened exactly once and the surname written during
    // it survives the close.
    nomPrenom("Dur", "");
    touche(&Zaririon::Text1_KeyDown, Qt::Key_F6);
    EXPECT_EQ(modalOpenings().size(), 1);
    EXPECT_EQ(win().Text1->text(), "Durand");
}

// ---------------------------------------------------------------- recording the client

TEST_F(BlocClientTest, F7RecordsTheClientOnceAndKeepsItsKey)
{
    openNew();
    Zaririon& w = win();
    nomPrenom("Dupont", "Jean");
    w.Text3->setText("Rue du Lac 3");
    w.Text4->setText("1950");
    w.Text5->setEditText("Sion");
    w.Combo1->setEditText("SUISSE");
    w.Text22->setText("Chalet B");
    w.Poids[0]->setText("72.5 kg");
    w.Semelle[1]->setText("305");
    w.PrenomInfo[0]->setText("Marie");
    w.TextCarteCredit->setText("4111111111111234");

    // Combo1's F7 is the one that records, below; Text4's F7 leaves the table empty.
    touche(&Zaririon::Text4_KeyDown, Qt::Key_F7);  // F7 elsewhere records nothing
    EXPECT_EQ(compte(ClientF::Table), 0);

    // A weight typed with its unit is no number: told, naming the column, and nothing recorded.
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 72.5 kg » n'est pas un nombre valable pour « Poids »"));
    touche(&Zaririon::Combo1_KeyDown, Qt::Key_F7);
    EXPECT_EQ(compte(ClientF::Table), 0);
    // After the refusal the client info panel stays shown, so the faulty weight can be corrected
    // in place.
    EXPECT_FALSE(w.InfoCLient->isHidden());

    // "72,5" with a comma is accepted and stored as 72.5, as the poids(1) check shows.
    w.Poids[0]->setText("72,5");
    dlg().expectMsgBox(vbOK, "Client enregistré");
    touche(&Zaririon::Combo1_KeyDown, Qt::Key_F7);
    ASSERT_EQ(compte(ClientF::Table), 1);
    Recordset rs(*db(), Query("Select * from Client"));
    // The new key appears in TextNumClient, which is visible but disabled.
    EXPECT_EQ(w.TextNumClient->text(), rs.fieldText(ClientF::Cle));
    EXPECT_FALSE(w.TextNumClient->isHidden());
    EXPECT_FALSE(w.TextNumClient->isEnabled());
    EXPECT_EQ(rs.fieldText(ClientF::Nom), "Dupont");
    EXPECT_EQ(rs.fieldText(ClientF::Localite), "Sion");
    EXPECT_EQ(rs.fieldText(ClientF::Adresse2), "Chalet B");
    EXPECT_EQ(rs.fieldText(ClientF::Pays), "SUISSE");
    // Slot 0 of the on-screen arrays is stored as field 1: PrenomInfo[0] goes to prenom(1),
    // Poids[0] to poids(1) and Semelle[1] to sem(2).
    EXPECT_EQ(rs.fieldText(ClientF::prenom(1)), "Marie");
    // Only the last four of the sixteen digits are kept; the first twelve become asterisks.
    EXPECT_EQ(rs.fieldText(ClientF::NumCarteCredit), "************1234");
    EXPECT_DOUBLE_EQ(rs.fieldDouble(ClientF::poids(1)), 72.5);
    EXPECT_DOUBLE_EQ(rs.fieldDouble(ClientF::sem(2)), 305);

    // Saving the contract updates that client instead of adding it again.
    glb().GlbOptionCaisse = 0;
    fillLine(0, "100", "10.00");
    setCell(0, DetaiLocGrid::Du, "12.12.2026");
    setCell(0, DetaiLocGrid::Au, "12.12.2026");
    w.Text14->setText("10.00");
    w.Label24->setText("");
    dlg().expectMsgBox(vbNo, "Imprimer la fiche");
    int f9 = Qt::Key_F9;
    w.Grid1_KeyDown(f9, 0);
    // The table still holds one row: the save updated the recorded client rather than inserting a
    // second one.
    EXPECT_EQ(compte(ClientF::Table), 1);
}

TEST_F(BlocClientTest, F7RefusesATextLongerThanItsField)
{
    openNew();
    // A 30-character surname is over the 25 that the message names, so nothing is recorded and
    // TextNumClient keeps "Rien".
    nomPrenom(QString(30, 'x'), "Jean");
    dlg().expectMsgBox(vbOK, "25");
    touche(&Zaririon::Combo1_KeyDown, Qt::Key_F7);
    EXPECT_EQ(compte(ClientF::Table), 0);
    EXPECT_EQ(win().TextNumClient->text(), "Rien");
}

TEST_F(BlocClientTest, ClientNumberShowsOnlyAboveZero)
{
    openNew();
    Zaririon& w = win();
    // Both a zero key and no key leave the number hidden. Only a key above zero, such as 12, is
    // shown, and the box is disabled.
    for (const std::optional<qint64> cle : {std::optional<qint64>(0), std::optional<qint64>()}) {
        w.EcritCleClient(cle);
        EXPECT_TRUE(w.TextNumClient->isHidden()) << w.TextNumClient->text().toStdString();
    }
    w.EcritCleClient(12);
    EXPECT_EQ(w.TextNumClient->text(), "12");
    EXPECT_FALSE(w.TextNumClient->isHidden());
    EXPECT_FALSE(w.TextNumClient->isEnabled());
}

// ---------------------------------------------------------------- names and category

TEST_F(BlocClientTest, NameSwapAndCapitals)
{
    openNew();
    Zaririon& w = win();
    nomPrenom("Dupont", "Jean");
    // F12 swaps the surname and the first name; a second F12 puts them back.
    touche(&Zaririon::Text1_KeyDown, Qt::Key_F12);
    EXPECT_EQ(w.Text1->text(), "Jean");
    EXPECT_EQ(w.text2->currentText(), "Dupont");
    touche(&Zaririon::Text1_KeyDown, Qt::Key_F12);
    EXPECT_EQ(w.Text1->text(), "Dupont");
    EXPECT_EQ(w.text2->currentText(), "Jean");

    // With GlbNomMaj at 0 each word gets a capital ("De La Fontaine"); at 1 the whole surname is
    // upper-cased. The first name and the locality always get word capitals, and a hyphen starts a
    // new word.
    glb().GlbNomMaj = 0;
    w.Text1->setText("de la fontaine");
    w.Text1_LostFocus();
    EXPECT_EQ(w.Text1->text(), "De La Fontaine");
    glb().GlbNomMaj = 1;
    w.Text1->setText("de la fontaine");
    w.Text1_LostFocus();
    EXPECT_EQ(w.Text1->text(), "DE LA FONTAINE");

    w.text2->setEditText("jean-pierre");
    w.Text2_LostFocus();
    EXPECT_EQ(w.text2->currentText(), "Jean-Pierre");
    w.Text5->setEditText("crans montana");
    w.Text5_LostFocus();
    EXPECT_EQ(w.Text5->currentText(), "Crans Montana");
}

TEST_F(BlocClientTest, CategorySetsDiscountAndCashDiscount)
{
    seedCategorie("Normal", 0, 0);
    seedCategorie("Club", 10, 2);
    seedCategorie("Ecole", 15, 3);
    openNew();
    Zaririon& w = win();
    // Index 2 is the third category seeded, Ecole. Its 15 goes to the discount box Text13 and its
    // 3 to the cash discount box Text12.
    w.Combo2->setCurrentIndex(2);
    w.Combo2_Click();
    EXPECT_EQ(w.Text13->text(), "15");
    EXPECT_EQ(w.Text12->text(), "3");
}

TEST_F(BlocClientTest, CategoryDiscountBeyondTheDiscountBoxIsToldAndNoneApplied)
{
    seedCategorie("Club", 10, 2);
    seedCategorie("Faute", 150, 4);
    openNew();
    Zaririon& w = win();
    w.Combo2->setCurrentIndex(0);
    w.Combo2_Click();
    // NombreCourant reads the box as a number, confirming Club's 10 before the faulty category is
    // chosen.
    ASSERT_EQ(NombreCourant(w.Text13), 10);
    // A category stored with 150 % (before its window refused it): the box does not show a
    // discount the totals would not count, and the save is not refused later.
    dlg().expectMsgBox(vbOK, nomDe(w.Label21->text()));
    w.Combo2->setCurrentIndex(1);
    // The message names the discount label as nomDe trims it. The box falls to 0, while the
    // category's cash discount of 4 is still applied.
    w.Combo2_Click();
    EXPECT_TRUE(dlg().remaining().isEmpty());
    EXPECT_EQ(w.Text13->text(), "0");
    EXPECT_EQ(NombreCourant(w.Text13), 0);
    EXPECT_EQ(w.Text12->text(), "4");
    // ControlePaiement then passes and no unscripted dialog appears, so a 150 % value is never
    // left in the box.
    EXPECT_TRUE(w.ControlePaiement());
    EXPECT_TRUE(dlg().unexpected().isEmpty()) << dlg().unexpected().join(" | ").toStdString();
}

// ---------------------------------------------------------------- card swipe

TEST_F(BlocClientTest, SwipedTrackFillsTheCardAndTheNames)
{
    openNew();
    Zaririon& w = win();
    struct Cas {
        const char* piste;
        const char* numero;
        const char* nom;
        const char* prenom;
        const char* echeance;
        const char* type;
        const char* pays;
    } cas[] = {
        {"B4111111111111111^DUPONT/JEAN^2512", "B************1111^", "Dupont", "Jean", "12-25", "Visa corner", ""},
        {"B4111111111111111^^DUPONT/JEAN^^2512", "B************1111^", "Dupont", "Jean", "12-25", "Visa corner", ""},
        {"B4910111111111111^MULLER/HANS^2701", "B************1111^", "Muller", "Hans", "01-27", "Visa corner",
         "ALLEMAGNE"},
        {"B3758111111111111^DE BOER/ANNA^2603", "B************1111^", "DeBoer", "Anna", "03-26", "American exp.",
         "HOLLANDE"},
        {"B4950011111111111^ROTH PETER ^2811", "B************1111^", "Roth", "Peter", "11-28", "Visa corner", "SUISSE"},
        {"B3741111111111111^PEETERS/JAN^2601", "B************1111^", "Peeters", "Jan", "01-26", "American exp.",
         "BELGIQUE"},
        {"B3611111111111^VAN DER BERG^2605", "B*********1111^", "VanDer", "Berg", "05-26", "Diners club", ""},
        {"B5411111111111111^MARTIN^2609", "B************1111^", "Martin", "Marie", "09-26", "Eurocard", ""},
        {"B3811111111111^X/Y^2701", "B*********1111^", "X", "Y", "01-27", "Visa corner", ""},
        {"B6011111111111111^X/Y^2701", "B************1111^", "X", "Y", "01-27", "Carte de crédit", ""},
        // A number of 19 digits keeps its own caret: name and expiry still read right.
        {"B4111111111111111111^LONG/ANNE^2904", "B***************1111^", "Long", "Anne", "04-29", "Visa corner", ""},
    };
    // Each case first resets the first name to Marie and the country to FRANCE. That way a track
    // with no slash, such as "MARTIN", visibly keeps Marie, and a prefix that names no country
    // visibly clears it.
    for (const Cas& c : cas) {
        w.text2->setEditText("Marie");
        w.Combo1->setEditText("FRANCE");
        w.Text1->setText(c.piste);
        // Return reads the track into its parts. The number shows as B plus asterisks, its last
        // four digits and a caret. The expiry "2512" shows as "12-25". Spaces inside the surname
        // are dropped, so "DE BOER" becomes "DeBoer". The card type and country follow the leading
        // digits.
        touche(&Zaririon::Text1_KeyDown, Qt::Key_Return);
        EXPECT_EQ(w.TextCarteCredit->text(), c.numero) << c.piste;
        EXPECT_EQ(w.Text1->text(), c.nom) << c.piste;
        EXPECT_EQ(w.text2->currentText(), c.prenom) << c.piste;
        EXPECT_EQ(w.TextEcheance->text(), c.echeance) << c.piste;
        EXPECT_EQ(w.Text3->text(), c.type) << c.piste;
        EXPECT_EQ(w.Combo1->currentText(), c.pays) << c.piste;
    }
    // A track without its expiry part: the name is read, the expiry stays as it was.
    w.TextEcheance->setText("01-30");
    // This track has no second caret and no expiry. Its space splits the surname from the first
    // name, and TextEcheance keeps "01-30".
    w.Text1->setText("B4111111111111111^DUPONT JEAN");
    touche(&Zaririon::Text1_KeyDown, Qt::Key_Return);
    EXPECT_EQ(w.Text1->text(), "Dupont");
    EXPECT_EQ(w.text2->currentText(), "Jean");
    EXPECT_EQ(w.TextEcheance->text(), "01-30");
}

TEST_F(BlocClientTest, EnterOnATypedNameKeepsItsLetters)
{
    openNew();
    Zaririon& w = win();
    struct Cas {
        const char* tape;
        const char* reste;
    } cas[] = {
        {"Dupont Jean", "DupontJean"},
        {"12 Dupont", "Dupont"},
        {"B1", "B1"},  // two characters: nothing happens
        {"B1234567890^X^2501", "B^X^"},  // caret at 12: a typed name, not a track
    };
    // Return on something other than a track drops spaces and digits after the first character:
    // "12 Dupont" gives "Dupont". The card field stays empty in every case.
    for (const Cas& c : cas) {
        w.Text1->setText(c.tape);
        touche(&Zaririon::Text1_KeyDown, Qt::Key_Return);
        EXPECT_EQ(w.Text1->text(), c.reste) << c.tape;
        EXPECT_EQ(w.TextCarteCredit->text(), "") << c.tape;
    }
}

TEST_F(BlocClientTest, CaptionNeverShowsACardNumber)
{
    openNew();
    // Typed key by key, as the reader does.
    sendText(win().Text1, "B41111111111");
    EXPECT_EQ(menu1().windowTitle(), "Loc : B*******1111");
    win().Text1->setText("Dupont");
    EXPECT_EQ(menu1().windowTitle(), "Loc : Dupont");
}

TEST_F(BlocClientTest, CardPrefixesAndCarets)
{
    // Each pair of carets becomes one, so "^^" gives "^" and "^^^" gives "^^".
    EXPECT_EQ(Zaririon::EnleveDblChap("a^^b^c^^^d"), "a^b^c^^d");
    // The country is read from the digits after the leading letter, which matches in either case.
    // "B4" is too short and yields no country.
    EXPECT_EQ(Zaririon::PaysCarteCredit("b4540"), "ALLEMAGNE");
    EXPECT_EQ(Zaririon::PaysCarteCredit("B5232"), "ALLEMAGNE");
    EXPECT_EQ(Zaririon::PaysCarteCredit("B54133"), "HOLLANDE");
    EXPECT_EQ(Zaririon::PaysCarteCredit("B4"), "");
}

// ---------------------------------------------------------------- postcode

TEST_F(BlocClientTest, PostcodeLookup)
{
    // Two localities share 1950, so a single postcode can offer several entries.
    for (auto [npa, localite] : std::initializer_list<std::pair<int, const char*>>{
             {1950, "Sion"}, {1950, "Sion 2 Nord"}, {1000, "Lausanne"}, {9658, "Wildhaus"}})
        seedRow(TableLocF::Table, {{TableLocF::NPA, npa}, {TableLocF::Localite, localite}});
    openNew();
    Zaririon& w = win();

    w.Text4->setText("1950");
    w.Text4_LostFocus();
    // A known postcode fills the locality combo with every match, selects the first one and sets
    // the country to SUISSE.
    EXPECT_EQ(w.Text5->count(), 2);
    EXPECT_EQ(w.Text5->itemText(1), "Sion 2 Nord");
    EXPECT_EQ(w.Text5->currentText(), "Sion");
    EXPECT_EQ(w.Combo1->currentText(), "SUISSE");

    struct Cas {
        const char* npa;
        const char* localite;  // what the locality shows afterwards
        const char* pays;
    } cas[] = {
        {"999", "avant", "FRANCE"},      {"9659", "avant", "FRANCE"},      {"abc", "avant", "FRANCE"},
        {"1000", "Lausanne", "SUISSE"},  {"9658", "Wildhaus", "SUISSE"},   {"1950 Sion", "Sion", "SUISSE"},
        {"3000", "", "FRANCE"},  // in range, not in the table
    };
    for (const Cas& c : cas) {
        w.Text5->clear();
        w.Text5->setEditText("avant");
        w.Combo1->setEditText("FRANCE");
        w.Text4->setText(c.npa);
        w.Text4_LostFocus();
        EXPECT_EQ(w.Text5->currentText(), c.localite) << c.npa;
        EXPECT_EQ(w.Combo1->currentText(), c.pays) << c.npa;
    }
}

// ---------------------------------------------------------------- hotel

TEST_F(BlocClientTest, HotelQuickAddTakesTheLowestFreeKey)
{
    // Keys 1 to 7 and 9 are taken, so the lowest free key is 8.
    for (int cle : {1, 2, 3, 4, 5, 6, 7, 9})
        seedRow(HotelF::Table, {{HotelF::Cle, cle}, {HotelF::Residence, QString("Hotel %1").arg(cle)}});
    openNew();
    win().Text9->setText("Beau Site");
    dlg().expectMsgBox(vbOK, "Hôtel enregistré");
    // F7 in the hotel field records "Beau Site" under key 8 and puts that key in GlbCleHotel.
    // Every other shown field is stored as "-".
    touche(&Zaririon::Text9_KeyDown, Qt::Key_F7);
    EXPECT_EQ(glb().GlbCleHotel, 8);
    EXPECT_EQ(storedField(HotelF::Table, HotelF::Cle, 8, HotelF::Residence).toString(), "Beau Site");
    for (const QString& f : {HotelF::Telephone, HotelF::Fax, HotelF::Adresse, HotelF::Npa, HotelF::Localite})
        EXPECT_EQ(storedField(HotelF::Table, HotelF::Cle, 8, f).toString(), "-") << f.toStdString();
}

TEST_F(BlocClientTest, HotelSearchByNameRange)
{
    for (auto [cle, nom] : std::initializer_list<std::pair<int, const char*>>{{1, "Beau Site"}, {2, "Bellevue"}})
        seedRow(HotelF::Table, {{HotelF::Cle, cle}, {HotelF::Residence, nom}});
    openNew();
    auto hotels = [this] {
        Recordset rs(*db(), glb().GlbSqlHotel);
        return rs.recordCount();
    };
    // F6 with an empty hotel field lists both hotels; after "Beau Site" is typed, the name range
    // keeps only that one.
    touche(&Zaririon::Text9_KeyDown, Qt::Key_F6);
    EXPECT_EQ(hotels(), 2);
    win().Text9->setText("Beau Site");
    touche(&Zaririon::Text9_KeyDown, Qt::Key_F6);
    EXPECT_EQ(hotels(), 1);
}
