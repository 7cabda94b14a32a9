// The rental search: which contracts each criterion, date and box finds, what it stores
// for the list, and when the window stays open.
#include <gtest/gtest.h>

#include <functional>

#include "RentalsFixture.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/ScriptedDialogs.h"
#include "rentals/RECHLOC.h"
#include "core/Globals.h"
#include "core/Textes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>


namespace {

using namespace ZaririonF;

// Six contracts whose names overlap on MEIER, plus names with a single and a double quote. They
// show that a name matches from its start (AMEIER and SMEIER are not found by MEIER) and that each
// list kind keeps to its own contracts.
class RechercheTest : public RentalsFixture {
protected:
    void SetUp() override
    {
        RentalsFixture::SetUp();
        const QDate t = today();
        // MEIER is the only contract with money still to collect, and with AMEIER the only one
        // where NbreArtL exceeds NbreArtR; those are the contracts the "not paid" and "articles
        // still out" cases expect.
        m_meier = contrat("MEIER", {{Prenom, "Hans"}, {Hotel, "Alpina"}, {Categorie, "Club"},
                                    {DateD, t.addDays(-3)}, {DateF, t.addDays(2)}, {NbreArtL, 2}, {NbreArtR, 1},
                                    {AEncaisse, 20.0}});
        // Etatloc true marks this one finished: the name search finds it, the first-name search
        // ("open only") does not.
        contrat("MEIERHANS", {{Prenom, "Hansruedi"}, {Etatloc, true}, {Hotel, "Alpina"}, {DateF, t}});
        // The hotel's leading blank is kept in the search: "Alp" misses it, " Alp" finds only it.
        contrat("AMEIER", {{Prenom, "Anna"}, {Hotel, " Alpina"}, {NbreArtL, 1}, {NbreArtR, 0}});
        contrat("O'BRIEN", {{Prenom, "Sean"}});
        contrat("D\"ANGELO", {{Prenom, "Luca"}, {Categorie, "Clubhaus"}});
        // TypeLoc true puts SMEIER on the season list; a search by name finds it only with list
        // kind 1.
        m_saison = contrat("SMEIER", {{TypeLoc, true}, {Prenom, "Hans"}, {DateD, t.addDays(-40)}});
        // MEIER has one returned line with deposit and hirer, and one line still out; SMEIER has
        // one line still out.
        ligne(m_meier, {{DetaiLocF::Article, "SKI1"}, {DetaiLocF::Rendu, true}, {DetaiLocF::Consigne, "Passeport"},
                        {DetaiLocF::Loueur, "Lena"}});
        ligne(m_meier, {{DetaiLocF::Article, "SKI1"}, {DetaiLocF::Rendu, false}});
        ligne(m_saison, {{DetaiLocF::Article, "SKI1"}, {DetaiLocF::Rendu, false}});
    }

    // Opens the search for a list kind, fills it and presses OK; true when it closed.
    bool cherche(int16_t typeLoc, const std::function<void(RECHLOC&)>& remplit)
    {
        // List kind 0 is the day list and 1 the season list; it decides which stored list query
        // gets the copy.
        glb().GlbTypeLoc = typeLoc;
        // A fresh window for each search, kept so a test can read its fields after a refused
        // search.
        m_rech = std::make_unique<RECHLOC>();
        m_rech->Form_Load();
        remplit(*m_rech);
        m_rech->Command1_Click();
        // Closing is how the window signals an accepted search; a refused one stays loaded.
        return m_rech->isUnloaded();
    }

    // Names of the contracts the stored list query finds.
    QStringList trouves()
    {
        QStringList out;
        auto d = db();
        // Runs the query the search stored, so the test sees what the list will show.
        Recordset rs(*d, glb().GlbSqlZaririon);
        EXPECT_TRUE(rs.isOpen()) << rs.lastError().toStdString();
        for (; !rs.eof(); rs.moveNext())
            out << rs.fieldText(Nom);
        return out;
    }

    int32_t m_meier = 0;
    int32_t m_saison = 0;
    std::unique_ptr<RECHLOC> m_rech;
};

TEST_F(RechercheTest, EachCriterionFindsItsContracts)
{
    const QString fin = today().toString("dd.MM.yyyy");
    const QString debut = today().addDays(-5).toString("dd.MM.yyyy");
    const QString cleMeier = QString::number(m_meier);
    struct Cas {
        const char* quoi;
        int16_t typeLoc;
        std::function<void(RECHLOC&)> remplit;
        QStringList attendus;
    };
    // Names and articles match from the start, ignore case, and accept quotes; a name given with a
    // first name ignores the first name, which is why AMEIER (Anna) is still found.
    const std::vector<Cas> cas = {
        {"name, finished ones too", 0, [](RECHLOC& r) { r.Text1->setText("MEIER"); }, {"MEIER", "MEIERHANS"}},
        {"name with a quote", 0, [](RECHLOC& r) { r.Text1->setText("O'B"); }, {"O'BRIEN"}},
        {"name with a double quote", 0, [](RECHLOC& r) { r.Text1->setText("D\"A"); }, {"D\"ANGELO"}},
        {"name wins over first name", 0,
         [](RECHLOC& r) {
             r.Text1->setText("AMEIER");
             r.TextPrenom->setText("Hans");
         },
         {"AMEIER"}},
        {"season name", 1, [](RECHLOC& r) { r.Text1->setText("smeier"); }, {"SMEIER"}},
        {"first name, open only", 0, [](RECHLOC& r) { r.TextPrenom->setText("Hans"); }, {"MEIER"}},
        {"hotel", 0, [](RECHLOC& r) { r.Hotel->setText("Alp"); }, {"MEIER"}},
        {"hotel with a leading blank", 0, [](RECHLOC& r) { r.Hotel->setText(" Alp"); }, {"AMEIER"}},
        {"deposit", 0, [](RECHLOC& r) { r.TextConsigne->setText("Pass"); }, {"MEIER"}},
        {"hirer", 0, [](RECHLOC& r) { r.TextLoueur->setText("Le"); }, {"MEIER"}},
        {"category", 0, [](RECHLOC& r) { r.TextCategorie->setText("Club"); }, {"MEIER", "D\"ANGELO"}},
        {"contract number", 0, [cleMeier](RECHLOC& r) { r.TextContrat->setText(cleMeier); }, {"MEIER"}},
        {"article, every line", 0, [](RECHLOC& r) { r.Text2->setText("SKI1"); }, {"MEIER", "SMEIER"}},
        {"article, lines still out", 0,
         [](RECHLOC& r) {
             r.Text2->setText("SKI1");
             r.CheckTous->setChecked(false);
         },
         {"MEIER", "SMEIER"}},
        {"article on the season list", 1, [](RECHLOC& r) { r.Text2->setText("ski1"); }, {"SMEIER"}},
        {"end date alone", 0, [fin](RECHLOC& r) { r.DateA->setText(fin); }, {"MEIERHANS", "AMEIER", "O'BRIEN", "D\"ANGELO"}},
        {"name between two dates", 0,
         [debut, fin](RECHLOC& r) {
             r.Text1->setText("MEIER");
             // The blanks around the date are accepted.
             r.DateDe->setText(" " + debut + " ");
             r.DateA->setText(fin);
         },
         {"MEIER", "MEIERHANS"}},
        {"name after a start date", 0,
         [](RECHLOC& r) {
             r.Text1->setText("MEIER");
             // A start from yesterday onward leaves out MEIER, which started three days ago.
             r.DateDe->setText(RentalsFixture::today().addDays(-1).toString("dd.MM.yyyy"));
         },
         {"MEIERHANS"}},
        {"articles still out", 0, [](RECHLOC& r) { r.CheckArticle->setChecked(true); }, {"MEIER", "AMEIER"}},
        {"not paid", 0, [](RECHLOC& r) { r.CheckPasPaye->setChecked(true); }, {"MEIER"}},
    };
    for (const Cas& c : cas) {
        EXPECT_TRUE(cherche(c.typeLoc, c.remplit)) << c.quoi;
        EXPECT_EQ(trie(trouves()), trie(c.attendus)) << c.quoi;
        // Each accepted search also copies its query to the stored query of its list kind.
        const Query& stockee = c.typeLoc ? glb().GlbSqlListeSaison : glb().GlbSqlListeJournaliere;
        EXPECT_TRUE(stockee == glb().GlbSqlZaririon) << c.quoi;
    }
    // A contract number that is no number is named, not searched as contract 0: the window stays.
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 12a » n'est pas un nombre valable pour « Contrat »"));
    EXPECT_FALSE(cherche(0, [](RECHLOC& r) { r.TextContrat->setText("12a"); }));
    // The refused entry is left in the field for the user to correct.
    EXPECT_EQ(m_rech->TextContrat->text(), "12a");
}

TEST_F(RechercheTest, StartDateRangeFindsTheSameContractsWhicheverEndComesFirst)
{
    const QString tot = today().addDays(-5).toString("dd.MM.yyyy");
    const QString tard = today().toString("dd.MM.yyyy");
    auto entre = [&](const QString& de, const QString& a) {
        EXPECT_TRUE(cherche(0, [&](RECHLOC& r) {
            r.Text1->setText("MEIER");
            r.DateDe->setText(de);
            r.DateA->setText(a);
        }));
        return trie(trouves());
    };
    const QStringList dansLOrdre = entre(tot, tard);
    EXPECT_EQ(dansLOrdre, trie({"MEIER", "MEIERHANS"}));
    // Entering the later date first finds the same two contracts.
    EXPECT_EQ(entre(tard, tot), dansLOrdre);
}

TEST_F(RechercheTest, ArticleSearchTakesReturnedOrAllLinesAsTicked)
{
    // ZULU has only a returned SKI1 line, so with returned lines ticked it is found along with
    // MEIER, and SMEIER, whose line is still out, is not.
    const int32_t autre = contrat("ZULU");
    ligne(autre, {{DetaiLocF::Article, "SKI1"}, {DetaiLocF::Rendu, true}});
    EXPECT_TRUE(cherche(0, [](RECHLOC& r) {
        r.Text2->setText("SKI1");
        r.CheckTous->setChecked(false);
        r.CheckRendu->setChecked(true);
    }));
    EXPECT_EQ(trie(trouves()), trie(QStringList{"MEIER", "ZULU"}));
}

TEST_F(RechercheTest, SearchesThatStoreNothingKeepTheWindowOpen)
{
    // Kept to show that refused searches leave the stored list query unchanged.
    const Query avant = glb().GlbSqlZaririon;

    // A start date alone: the list query is copied unchanged.
    glb().GlbSqlListeJournaliere = Query();
    EXPECT_FALSE(cherche(0, [](RECHLOC& r) { r.DateDe->setText("01.12.2026"); }));
    EXPECT_TRUE(glb().GlbSqlZaririon == avant);
    EXPECT_TRUE(glb().GlbSqlListeJournaliere == avant);

    // Nothing filled in.
    EXPECT_FALSE(cherche(0, [](RECHLOC&) {}));

    // An invalid start date: its own message, and not even the copy for the list.
    glb().GlbSqlListeJournaliere = Query();
    dlg().expectMsgBox(vbOK, TexteNumero(531));
    EXPECT_FALSE(cherche(0, [](RECHLOC& r) {
        r.Text1->setText("MEIER");
        r.DateDe->setText("32.13.2026");
    }));
    // The invalid date stops the search before even the list copy the start-date-alone case makes.
    EXPECT_TRUE(glb().GlbSqlListeJournaliere.isEmpty());

    // An article that no line holds.
    dlg().expectMsgBox(vbOK, "Aucune location");
    EXPECT_FALSE(cherche(0, [](RECHLOC& r) { r.Text2->setText("NUL"); }));
    EXPECT_TRUE(glb().GlbSqlZaririon == avant);
}

TEST_F(RechercheTest, AnInvalidEndDateIsNamedAndNothingIsSearched)
{
    // With or without a start date: the end-date message, the list query as it was.
    for (const QString debut : {"01.01.2000", ""}) {
        const Query avant = glb().GlbSqlZaririon;
        dlg().expectMsgBox(vbOK, TexteNumero(529));
        EXPECT_FALSE(cherche(0, [&](RECHLOC& r) {
            r.Text1->setText("MEIER");
            r.DateDe->setText(debut);
            r.DateA->setText("demain");
        }));
        EXPECT_TRUE(glb().GlbSqlZaririon == avant);
    }
}

TEST_F(RechercheTest, KeysAndFocusColours)
{
    glb().GlbTypeLoc = 0;
    RECHLOC r;
    r.Form_Load();
    r.show();
    EXPECT_EQ(r.Command1->text(), "&OK F5");
    r.Text1->setText("O'");
    // F5 in any field acts as OK; here the name prefix typed in another field drives the search.
    sendKey(r.Hotel, Qt::Key_F5);
    EXPECT_TRUE(r.isUnloaded());
    EXPECT_EQ(trie(trouves()), trie(QStringList{"O'BRIEN"}));

    RECHLOC r2;
    r2.Form_Load();
    r2.Text1_GotFocus();
    // A focused field turns cyan and goes back to white when it loses focus.
    EXPECT_EQ(r2.Text1->palette().color(QPalette::Base), QColor(0, 255, 255));
    r2.Text1_LostFocus();
    EXPECT_EQ(r2.Text1->palette().color(QPalette::Base), QColor(255, 255, 255));
    // Escape closes the window without searching.
    sendKey(r2.Text1, Qt::Key_Escape);
    EXPECT_TRUE(r2.isUnloaded());
}

}  // namespace
