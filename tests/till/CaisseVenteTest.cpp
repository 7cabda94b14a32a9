// The till hands its sale to the receipt, the credit sheet, its confirmation ticket and the
// invoice data file as one value: what they write stays what the till shows, for a sale
// with a price typed to three decimals, a discount and two departments, typed in the till
// or loaded back from the sheet it was saved as.
#include "CaisseFixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "data/tables/SheetTables.h"
#include "data/tables/TillTables.h"
#include "invoicing/FichierPrint.h"
#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"

namespace P = PretClientF;
namespace D = DetailPretClientF;

namespace {

// A row as "field=value" texts, the key left out (it depends on the run).
QStringList champs(const QVariantMap& r)
{
    // Each column becomes "name=value". The map iterates in key order, so columns come
    // alphabetically, and a null value reads <null> to stay distinct from an empty string. Only
    // the column named P::Cle is dropped, whichever table the row comes from.
    QStringList out;
    for (auto it = r.begin(); it != r.end(); ++it)
        if (it.key() != P::Cle)
            out << it.key() + QLatin1Char('=') + (it.value().isNull() ? QStringLiteral("<null>") : it.value().toString());
    return out;
}

}  // namespace

// Runs one sale through each way out of the till and compares every row and print it leaves with
// what the till showed. The helpers return only what was written since their previous call, so
// each block of the test sees its own effects.
class CaisseVenteTest : public CaisseFixture {
protected:
    void SetUp() override
    {
        CaisseFixture::SetUp();
        Globals& g = glb();
        // This is the department type given to deposit lines: a new sheet's deposit is stored with
        // TypeRayon 9.
        g.GlbTypeRayonGroupe = 9;
        g.GlbTotalDeduction = 1;
        g.GlbNomPlace = QStringLiteral("Sport Velmora").leftJustified(25, ' ');
        g.GlbLieu = "Verbier";
        g.GlbPoliceTicket = "16 cpi";
        g.GlbPoliceTicketBig = "8 cpi";
    }
    // 2 skis at 10.125 less 10 %, a pair of boots at 25 less 5 %, for Dupont Jean.
    Caisse& vente()
    {
        // The boots cost 25 less 5 % = 23.75, with 1.25 off. The skis' price shows rounded to
        // 10.13, so the net before discount is 2 × 10.13 + 25.00 = 45.26, and the sale totals
        // 18.25 + 23.75 = 42.00.
        Caisse& w = open();
        ajoute("2", "Skis (12)", "10.125", "10");
        ajoute("1", "Boots (07)", "25", "5");
        w.Text1->setText("Dupont");
        w.Text2->setText("Jean");
        w.Text3->setText("Rue 1");
        // The customer discount is stored as the sheet's Rabais.
        w.TextRabais->setText("7.5");
        return w;
    }
    // Every document printed since the last call, its texts in print order, then the copy kept
    // for "Dernier ticket".
    QStringList imprime()
    {
        QStringList out;
        const auto& docs = printed().documents();
        // m_docs keeps its place across calls, so documents already returned are skipped; each
        // page gives one entry, its texts joined by '|'.
        for (; m_docs < docs.size(); ++m_docs)
            for (const auto& page : docs[m_docs].pages)
                out << page.textList().join(u'|');
        // The copy is cleared once read, so a call after nothing was printed ends on an empty
        // entry.
        out << glb().GlbDernierTicket;
        glb().GlbDernierTicket.clear();
        return out;
    }
    // Every sheet as stored, then the sheet lines written since the last call.
    QStringList fiches()
    {
        QStringList out;
        // Sheets are listed whole every time, so a sheet turning inactive shows up; only the sheet
        // lines are limited to new ones.
        for (const QVariantMap& r : rows(P::Table, DbKind::Credit))
            out << champs(r).join(u'|');
        const QList<QVariantMap> lignes = rows(D::Table, DbKind::Credit);
        for (; m_lignes < lignes.size(); ++m_lignes)
            out << champs(lignes[m_lignes]).join(u'|');
        return out;
    }
    // The cash journal's rows written since the last call, then the customer rows.
    QStringList journal()
    {
        QStringList out;
        const QList<QVariantMap> caisse = rows(CaisseF::Table);
        // Returns the journal rows, then the customer rows, written since the last call.
        for (; m_journal < caisse.size(); ++m_journal)
            out << champs(caisse[m_journal]).join(u'|');
        const QList<QVariantMap> clients = rows(CaisseClientF::Table);
        for (; m_clients < clients.size(); ++m_clients)
            out << champs(clients[m_clients]).join(u'|');
        return out;
    }
    // These are the read positions of the helpers; they only grow during a test.
    qsizetype m_docs = 0;
    qsizetype m_lignes = 0;
    qsizetype m_journal = 0;
    qsizetype m_clients = 0;
    QString fichierPrint() const
    {
        // The data file's path is turned into a local one and read as Latin-1; a file that cannot
        // be opened reads as empty.
        QFile f(WinPath::toLocal(kFichierPrint));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_F(CaisseVenteTest, OneSaleThroughTheReceiptTheSheetsAndTheDataFile)
{
    // The receipt of the sale posted.
    {
        Caisse& w = vente();
        // Received 50 on a total of 42.00 leaves 8.00 change.
        w.MontantRecu->setText("50");
        w.Command2_Click();
        // Posting writes one journal row per article, each carrying the sale's total of 42, then
        // one customer row.
        EXPECT_EQ(journal(), (QStringList{
            "Date=46368|Drapeau=1|Encaissementtotal=42|FraisCaisse=0|Heure=46368.416666666664|NumArtStock=0|NumCaisse=1                   |NumMagasin=2                   |PrixPce=10.13|PrixtotalPce=18.25|RabaisFr=2.05|RabaisPourcent=10|Rayon=Skis (12)|TypePaiement=Cash|TypeRayon=0|nbrePce=2",
            "Date=46368|Drapeau=1|Encaissementtotal=42|FraisCaisse=0|Heure=46368.416666666664|NumArtStock=0|NumCaisse=1                   |NumMagasin=2                   |PrixPce=25|PrixtotalPce=23.75|RabaisFr=1.25|RabaisPourcent=5|Rayon=Boots (07)|TypePaiement=Cash|TypeRayon=0|nbrePce=1",
            "Adresse=Rue 1|Adresse2=|Adresse3=|Date=46368|DateEcheance=|Encaissementtotal=42|Heure=46368.416666666664|Identite=|Localite=|Nom=Dupont|Npa=|NumCarteCredit=|Pays=|Prenom=Jean|Telephone=|Titre=|TypePaiement=Cash"}));
        // The printed page comes first, then the same receipt as kept for reprinting, with lines
        // separated by carriage returns.
        EXPECT_EQ(imprime(), (QStringList{
            "Sport Velmora            |info@velmora.example|027 000 00 00|Verbier, le 12.12.2026 10.00.00|Quittance|Dupont Jean|TVA N° : CHE-000.000.000 TVA |---------------------------------|02 Skis (12)            |   Prix Pce : 10.13         18.25|01 Boots (07)           |   Prix Pce : 25.00         23.75|                    -------------|Total net :                 45.26|-Déduction:                  3.25|                    -------------|Total      :                42.00|                    =============|Total recu :                50.00|Total rend.:                 8.00|Paiement : Cash|Merci et a bientot  | | ",
            "Sport Velmora            \r\rinfo@velmora.example\r027 000 00 00\r \rVerbier, le 12.12.2026 10.00.00\rQuittance\r\rDupont Jean\r\rTVA N° : CHE-000.000.000 TVA \r---------------------------------\r02 Skis (12)            \r   Prix Pce : 10.13         18.25\r01 Boots (07)           \r   Prix Pce : 25.00         23.75\r                    -------------\rTotal net :                 45.26\r-Déduction:                  3.25\r                    -------------\r\rTotal      :                42.00\r                    =============\r\rTotal recu :                50.00\rTotal rend.:                 8.00\r\rPaiement : Cash\r\rMerci et a bientot  \r \r \r"}));
    }
    // Saved as a new sheet with a deposit and its confirmation ticket.
    {
        Caisse& w = vente();
        // A deposit of 10.5 is typed, then three answers are given: not yet paid, so the sale goes
        // to a sheet; a confirmation ticket is wanted; No to the question about the last articles.
        w.TextAcompte->setText("10.5");
        dlg().expectMsgBox(vbNo, "Le client a-t-il payé");
        dlg().expectMsgBox(vbYes, "ticket de confirmation");
        dlg().expectMsgBox(vbNo, "derniers articles");
        w.Command4_Click();
        // Only the deposit is cashed: one journal row of 10.50 under department type 9, without
        // the articles.
        EXPECT_EQ(journal(), (QStringList{
            "Date=46368|Drapeau=1|Encaissementtotal=42|FraisCaisse=0|Heure=46368.416666666664|NumArtStock=0|NumCaisse=1                   |NumMagasin=2                   |PrixPce=10.5|PrixtotalPce=10.5|RabaisFr=0|RabaisPourcent=0|Rayon=Acompte|TypePaiement=Cash|TypeRayon=9|nbrePce=1"}));
        // There are three entries: the deposit's receipt, the confirmation ticket listing the
        // articles with 42.00 − 10.50 = 31.50 still owed, and the kept copy of that ticket.
        EXPECT_EQ(imprime(), (QStringList{
            "Sport Velmora            |info@velmora.example|027 000 00 00|Verbier, le 12.12.2026 10.00.00|Quittance|Dupont Jean|TVA N° : CHE-000.000.000 TVA |---------------------------------|01 Acompte                  10.50|                    -------------|Total      :                10.50|                    =============|Paiement : Cash|Merci et a bientot  | | ",
            "Sport Velmora            |info@velmora.example|027 000 00 00|Verbier, le 12.12.2026 10.00.00|Crédit : Dupont Jean|---------------------------------|02 Skis (12)            |   Prix Pce : 10.13         18.25|01 Boots (07)           |   Prix Pce : 25.00         23.75|                    -------------|Total net :                 45.26|-Déduction:                  3.25|                    -------------|Total      :                42.00|                    -------------|01 Acompte 12.12.2026       10.50|                    -------------|Reste dû   :                31.50|                    =============",
            "Sport Velmora            \r\rinfo@velmora.example\r027 000 00 00\r\rVerbier, le 12.12.2026 10.00.00\r\rCrédit : Dupont Jean\r\r---------------------------------\r02 Skis (12)            \r   Prix Pce : 10.13         18.25\r01 Boots (07)           \r   Prix Pce : 25.00         23.75\r                    -------------\rTotal net :                 45.26\r-Déduction:                  3.25\r                    -------------\rTotal      :                42.00\r                    -------------\r01 Acompte 12.12.2026       10.50\r                    -------------\rReste dû   :                31.50\r                    =============\r.\r.\r"}));
        // The new sheet is active (Actif=-1) with the 10.5 deposit. It is followed by its three
        // lines: the two articles and the deposit marked Acompte.
        EXPECT_EQ(fiches(), (QStringList{
            "Actif=-1|Adresse=Rue 1|Adresse2=|Adresse3=|Commentaire=|DateDerniereImpression=<null>|DateEcheance=|FacAdresse1=|FacAdresse2=|FacAdresse3=|FacLocalite=|FacNom=|FacNpa=|FacPays=|FacPrenom=|FacTitre=|Identite=|Localite=|NbreImpression=0|Nom=Dupont|Npa=|NumCarteCredit=|NumeroClient=0|Pays=|PerteDeb=0|Prenom=Jean|Rabais=7.5|Telephone=|Titre=|TotalAcompte=10.5|TotalEuro=42|TotalFrs=42|TotalNet=45.26|TotalRabais=3.25",
            "Acheteur=|CleClient=1|DetailMarqMod=|DetailPrixNet=18.25|DetailRabais=2.00|DetailRubrique=02 Skis (12)               10.13  10    18.25|DetailRubriqueLng=02 Skis (12)                                             10.13  10    18.25|ListDate=46368|ListNet=10.13|ListStock=|TypeRayon=0",
            "Acheteur=|CleClient=1|DetailMarqMod=|DetailPrixNet=23.75|DetailRabais=1.25|DetailRubrique=01 Boots (07)              25.00   5    23.75|DetailRubriqueLng=01 Boots (07)                                            25.00   5    23.75|ListDate=46368|ListNet=25.00|ListStock=|TypeRayon=0",
            "Acheteur= |CleClient=1|DetailMarqMod=Acompte|DetailPrixNet=10.50|DetailRabais=0.00|DetailRubrique=01 Acompte                 10.50   0    10.50|DetailRubriqueLng=01 Acompte                                               10.50   0    10.50|ListDate=46368|ListNet=10.50|ListStock= |TypeRayon=9"}));
    }
    // Loaded back: its invoice data file, then saved again as a new sheet replacing it.
    {
        // The sheet's key is set only for open(), which loads that sheet, and is cleared right
        // after so later openings are plain.
        glb().GlbClePret = int32_t(rows(P::Table, DbKind::Credit).first().value(P::Cle).toLongLong());
        Caisse& w = open();
        glb().GlbClePret = 0;
        // Writes the loaded sheet's invoice data under number 5, expected to return 0. The second
        // record carries the total 42.00, the deposit 10.50 and 31.50 due, then one group per
        // article.
        ASSERT_EQ(EcritFichierPrint(w, 5, 0), 0);
        EXPECT_EQ(fichierPrint().split("\r\n").value(1),
            "12.12.2026;000005;;Dupont;Jean;Rue 1;;;;;Location et vente de materiel de sportVelmora             ; 12.12.2026;;;;000000;42.00;10.50;31.50;0;31;50;0;;;12.12.2026;Skis (12) ;20.26;2;18.25;8.10;10;12.12.2026;Boots (07) ;25.00;1;23.75;8.10;5;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;42.00;8.10;12.12.2026;Acompte;10.50;1;10.50;8.10;0;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
        // Adding a line to a loaded sheet and saving makes a new sheet. The old sheet turns
        // inactive (Actif=0), and the new one carries every line again under key 2 plus the new
        // line, totalling 42 + 3.35 = 45.35 and keeping the 10.5 deposit.
        ajoute("1", "Divers", "3.333", "0");
        dlg().expectMsgBox(vbNo, "ticket de confirmation");
        w.FichedeCredit(0);
        // No deposit was typed this time, so nothing is cashed.
        EXPECT_EQ(journal(), (QStringList{}));
        EXPECT_EQ(fiches(), (QStringList{
            "Actif=0|Adresse=Rue 1|Adresse2=|Adresse3=|Commentaire=|DateDerniereImpression=<null>|DateEcheance=|FacAdresse1=|FacAdresse2=|FacAdresse3=|FacLocalite=|FacNom=|FacNpa=|FacPays=|FacPrenom=|FacTitre=|Identite=|Localite=|NbreImpression=0|Nom=Dupont|Npa=|NumCarteCredit=|NumeroClient=0|Pays=|PerteDeb=0|Prenom=Jean|Rabais=7.5|Telephone=|Titre=|TotalAcompte=10.5|TotalEuro=42|TotalFrs=42|TotalNet=45.26|TotalRabais=3.25",
            "Actif=-1|Adresse=Rue 1|Adresse2=|Adresse3=|Commentaire=|DateDerniereImpression=<null>|DateEcheance=|FacAdresse1=|FacAdresse2=|FacAdresse3=|FacLocalite=|FacNom=|FacNpa=|FacPays=|FacPrenom=|FacTitre=|Identite=|Localite=|NbreImpression=0|Nom=Dupont|Npa=|NumCarteCredit=|NumeroClient=0|Pays=|PerteDeb=0|Prenom=Jean|Rabais=7.5|Telephone=|Titre=|TotalAcompte=10.5|TotalEuro=45.35|TotalFrs=45.35|TotalNet=48.59|TotalRabais=3.23",
            "Acheteur=|CleClient=2|DetailMarqMod=|DetailPrixNet=18.25|DetailRabais=2.00|DetailRubrique=02 Skis (12)               10.13  10    18.25|DetailRubriqueLng=02 Skis (12)                                             10.13  10    18.25|ListDate=46368|ListNet=10.13|ListStock=|TypeRayon=0",
            "Acheteur=|CleClient=2|DetailMarqMod=|DetailPrixNet=23.75|DetailRabais=1.25|DetailRubrique=01 Boots (07)              25.00   5    23.75|DetailRubriqueLng=01 Boots (07)                                            25.00   5    23.75|ListDate=46368|ListNet=25.00|ListStock=|TypeRayon=0",
            "Acheteur= |CleClient=2|DetailMarqMod=Acompte|DetailPrixNet=10.50|DetailRabais=0.00|DetailRubrique=01 Acompte                 10.50   0    10.50|DetailRubriqueLng=01 Acompte                                               10.50   0    10.50|ListDate=46368|ListNet=10.50|ListStock= |TypeRayon=9",
            "Acheteur=|CleClient=2|DetailMarqMod=|DetailPrixNet=3.35|DetailRabais=-0.02|DetailRubrique=01 Divers                   3.33   0     3.35|DetailRubriqueLng=01 Divers                                                 3.33   0     3.35|ListDate=46368|ListNet=3.33|ListStock=|TypeRayon=0"}));
    }
    // Appended to the customer's open sheet.
    {
        Caisse& w = vente();
        // The same customer has an active sheet, so the sale is added to it without any question,
        // raising its total from 45.35 to 45.35 + 42 = 87.35.
        w.FichedeCredit(0);
        EXPECT_EQ(journal(), (QStringList{}));
        EXPECT_EQ(fiches(), (QStringList{
            "Actif=0|Adresse=Rue 1|Adresse2=|Adresse3=|Commentaire=|DateDerniereImpression=<null>|DateEcheance=|FacAdresse1=|FacAdresse2=|FacAdresse3=|FacLocalite=|FacNom=|FacNpa=|FacPays=|FacPrenom=|FacTitre=|Identite=|Localite=|NbreImpression=0|Nom=Dupont|Npa=|NumCarteCredit=|NumeroClient=0|Pays=|PerteDeb=0|Prenom=Jean|Rabais=7.5|Telephone=|Titre=|TotalAcompte=10.5|TotalEuro=42|TotalFrs=42|TotalNet=45.26|TotalRabais=3.25",
            "Actif=-1|Adresse=Rue 1|Adresse2=|Adresse3=|Commentaire=|DateDerniereImpression=<null>|DateEcheance=|FacAdresse1=|FacAdresse2=|FacAdresse3=|FacLocalite=|FacNom=|FacNpa=|FacPays=|FacPrenom=|FacTitre=|Identite=|Localite=|NbreImpression=0|Nom=Dupont|Npa=|NumCarteCredit=|NumeroClient=0|Pays=|PerteDeb=0|Prenom=Jean|Rabais=7.5|Telephone=|Titre=|TotalAcompte=10.5|TotalEuro=87.35|TotalFrs=87.35|TotalNet=93.85|TotalRabais=6.48",
            "Acheteur=|CleClient=2|DetailMarqMod=|DetailPrixNet=18.25|DetailRabais=2.00|DetailRubrique=02 Skis (12)               10.13  10    18.25|DetailRubriqueLng=02 Skis (12)                                             10.13  10    18.25|ListDate=46368|ListNet=10.13|ListStock=|TypeRayon=0",
            "Acheteur=|CleClient=2|DetailMarqMod=|DetailPrixNet=23.75|DetailRabais=1.25|DetailRubrique=01 Boots (07)              25.00   5    23.75|DetailRubriqueLng=01 Boots (07)                                            25.00   5    23.75|ListDate=46368|ListNet=25.00|ListStock=|TypeRayon=0"}));
        // Nothing was printed and no copy was kept.
        EXPECT_EQ(imprime(), (QStringList{
            ""}));
        // Settled: the balance's receipt.
        dlg().expectMsgBox(vbYes, "solder ce crédit");
        // After agreeing to settle, posting cashes the sheet's balance as a single line: 87.35 −
        // 10.50 = 76.85.
        w.Command2_Click();
        // The journal row keeps the sheet's 87.35 as its total and uses department type 0, not the
        // 9 of a new sheet's deposit.
        EXPECT_EQ(journal(), (QStringList{
            "Date=46368|Drapeau=1|Encaissementtotal=87.35|FraisCaisse=0|Heure=46368.416666666664|NumArtStock=0|NumCaisse=1                   |NumMagasin=2                   |PrixPce=76.85|PrixtotalPce=76.85|RabaisFr=0|RabaisPourcent=0|Rayon=Acompte|TypePaiement=Cash|TypeRayon=0|nbrePce=1"}));
        EXPECT_EQ(imprime(), (QStringList{
            "Sport Velmora            |info@velmora.example|027 000 00 00|Verbier, le 12.12.2026 10.00.00|Quittance|Dupont Jean|TVA N° : CHE-000.000.000 TVA |---------------------------------|01 Acompte                  76.85|                    -------------|Total      :                76.85|                    =============|Paiement : Cash|Merci et a bientot  | | ",
            "Sport Velmora            \r\rinfo@velmora.example\r027 000 00 00\r \rVerbier, le 12.12.2026 10.00.00\rQuittance\r\rDupont Jean\r\rTVA N° : CHE-000.000.000 TVA \r---------------------------------\r01 Acompte                  76.85\r                    -------------\r\rTotal      :                76.85\r                    =============\r\rPaiement : Cash\r\rMerci et a bientot  \r \r \r\r"}));
        // The key is cleared so the next till does not open on a sheet.
        glb().GlbClePret = 0;
    }
    // Paid in full with a surname: the sale, then the sheet with its deposit line.
    {
        Caisse& w = vente();
        // A surname with no sheet gets a new sheet of its own.
        w.Text1->setText("Martin");
        // The deposit equals the whole 42.00 and is confirmed as paid. The sale is posted like a
        // plain one (two article rows and a customer row, with a receipt lacking received and
        // change lines), and the sheet still records the deposit.
        w.TextAcompte->setText("42");
        dlg().expectMsgBox(vbYes, "Le client a-t-il payé");
        dlg().expectMsgBox(vbNo, "ticket de confirmation");
        w.Command4_Click();
        EXPECT_EQ(journal(), (QStringList{
            "Date=46368|Drapeau=1|Encaissementtotal=42|FraisCaisse=0|Heure=46368.416666666664|NumArtStock=0|NumCaisse=1                   |NumMagasin=2                   |PrixPce=10.13|PrixtotalPce=18.25|RabaisFr=2.05|RabaisPourcent=10|Rayon=Skis (12)|TypePaiement=Cash|TypeRayon=0|nbrePce=2",
            "Date=46368|Drapeau=1|Encaissementtotal=42|FraisCaisse=0|Heure=46368.416666666664|NumArtStock=0|NumCaisse=1                   |NumMagasin=2                   |PrixPce=25|PrixtotalPce=23.75|RabaisFr=1.25|RabaisPourcent=5|Rayon=Boots (07)|TypePaiement=Cash|TypeRayon=0|nbrePce=1",
            "Adresse=Rue 1|Adresse2=|Adresse3=|Date=46368|DateEcheance=|Encaissementtotal=42|Heure=46368.416666666664|Identite=|Localite=|Nom=Martin|Npa=|NumCarteCredit=|Pays=|Prenom=Jean|Telephone=|Titre=|TypePaiement=Cash"}));
        EXPECT_EQ(imprime(), (QStringList{
            "Sport Velmora            |info@velmora.example|027 000 00 00|Verbier, le 12.12.2026 10.00.00|Quittance|Martin Jean|TVA N° : CHE-000.000.000 TVA |---------------------------------|02 Skis (12)            |   Prix Pce : 10.13         18.25|01 Boots (07)           |   Prix Pce : 25.00         23.75|                    -------------|Total net :                 45.26|-Déduction:                  3.25|                    -------------|Total      :                42.00|                    =============|Paiement : Cash|Merci et a bientot  | | ",
            "Sport Velmora            \r\rinfo@velmora.example\r027 000 00 00\r \rVerbier, le 12.12.2026 10.00.00\rQuittance\r\rMartin Jean\r\rTVA N° : CHE-000.000.000 TVA \r---------------------------------\r02 Skis (12)            \r   Prix Pce : 10.13         18.25\r01 Boots (07)           \r   Prix Pce : 25.00         23.75\r                    -------------\rTotal net :                 45.26\r-Déduction:                  3.25\r                    -------------\r\rTotal      :                42.00\r                    =============\r\rPaiement : Cash\r\rMerci et a bientot  \r \r \r"}));
        // The settled sheet is now inactive too. The new customer's sheet is active with
        // TotalAcompte 42, and its lines come under key 3, with the deposit line at 42.00.
        EXPECT_EQ(fiches(), (QStringList{
            "Actif=0|Adresse=Rue 1|Adresse2=|Adresse3=|Commentaire=|DateDerniereImpression=<null>|DateEcheance=|FacAdresse1=|FacAdresse2=|FacAdresse3=|FacLocalite=|FacNom=|FacNpa=|FacPays=|FacPrenom=|FacTitre=|Identite=|Localite=|NbreImpression=0|Nom=Dupont|Npa=|NumCarteCredit=|NumeroClient=0|Pays=|PerteDeb=0|Prenom=Jean|Rabais=7.5|Telephone=|Titre=|TotalAcompte=10.5|TotalEuro=42|TotalFrs=42|TotalNet=45.26|TotalRabais=3.25",
            "Actif=0|Adresse=Rue 1|Adresse2=|Adresse3=|Commentaire=|DateDerniereImpression=<null>|DateEcheance=|FacAdresse1=|FacAdresse2=|FacAdresse3=|FacLocalite=|FacNom=|FacNpa=|FacPays=|FacPrenom=|FacTitre=|Identite=|Localite=|NbreImpression=0|Nom=Dupont|Npa=|NumCarteCredit=|NumeroClient=0|Pays=|PerteDeb=0|Prenom=Jean|Rabais=7.5|Telephone=|Titre=|TotalAcompte=10.5|TotalEuro=87.35|TotalFrs=87.35|TotalNet=93.85|TotalRabais=6.48",
            "Actif=-1|Adresse=Rue 1|Adresse2=|Adresse3=|Commentaire=|DateDerniereImpression=<null>|DateEcheance=|FacAdresse1=|FacAdresse2=|FacAdresse3=|FacLocalite=|FacNom=|FacNpa=|FacPays=|FacPrenom=|FacTitre=|Identite=|Localite=|NbreImpression=0|Nom=Martin|Npa=|NumCarteCredit=|NumeroClient=0|Pays=|PerteDeb=0|Prenom=Jean|Rabais=7.5|Telephone=|Titre=|TotalAcompte=42|TotalEuro=42|TotalFrs=42|TotalNet=45.26|TotalRabais=3.25",
            "Acheteur=|CleClient=3|DetailMarqMod=|DetailPrixNet=18.25|DetailRabais=2.00|DetailRubrique=02 Skis (12)               10.13  10    18.25|DetailRubriqueLng=02 Skis (12)                                             10.13  10    18.25|ListDate=46368|ListNet=10.13|ListStock=|TypeRayon=0",
            "Acheteur=|CleClient=3|DetailMarqMod=|DetailPrixNet=23.75|DetailRabais=1.25|DetailRubrique=01 Boots (07)              25.00   5    23.75|DetailRubriqueLng=01 Boots (07)                                            25.00   5    23.75|ListDate=46368|ListNet=25.00|ListStock=|TypeRayon=0",
            "Acheteur= |CleClient=3|DetailMarqMod=Acompte|DetailPrixNet=42.00|DetailRabais=0.00|DetailRubrique=01 Acompte                 42.00   0    42.00|DetailRubriqueLng=01 Acompte                                               42.00   0    42.00|ListDate=46368|ListNet=42.00|ListStock= |TypeRayon=9"}));
    }
}
