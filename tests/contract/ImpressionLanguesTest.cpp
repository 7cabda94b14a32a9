// The contract and the binding card in each print language, with the shop's shipped label
// files: every word of them in that language; and a long contract whose pages all name it
// and whose remarks stay with the clauses and signatures.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "ContractFixture.h"
#include "contract/ImprimeCarteReglage.h"
#include "contract/Zaririon.h"
#include "data/tables/ContractTables.h"
#include "data/tables/SheetTables.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

using namespace DetaiLocGrid;

namespace {

// Words that belong to one language only, as the contract and the card print them.
const QStringList kMotsFrancais = {"Contrat", "Aucun", "Poids", "Niv.", "Intermédiaire", "Moyen", "Débutant",
                                   "Remarques", "Chaussures", "Prenom", "matériel", "MONTANT", "Paiement",
                                   "comptant", "suivante", "Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi",
                                   "Vendredi", "Samedi", "Location", "Fiche"};
const QStringList kMotsAllemands = {"Vertrag", "Gewicht", "Mittel", "Anfänger", "Bemerkungen", "Schuhe", "Vorname",
                                    "Barzahlung", "Seite", "Sonntag", "Montag", "Dienstag", "Mittwoch",
                                    "Donnerstag", "Freitag", "Samstag", "Material", "Fortsetzung", "Mietkarte",
                                    "BETRAG", "Kreditkarte"};
const QStringList kMotsAnglais = {"Contract", "Weight", "Intermediate", "Beginner", "Remarks", "Boots", "First",
                                  "Cash", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                  "Saturday", "equipment", "Continued", "Rental", "AMOUNT"};

QStringList textes(const PrintedDocument& d)
{
    QStringList l;
    for (const PrintedPage& p : d.pages)
        l << p.textList();
    return l;
}

// The words of `interdits` found in the printed texts.
QStringList motsTrouves(const QStringList& imprimes, const QStringList& interdits)
{
    const QString tout = imprimes.join(QLatin1Char('\n'));
    QStringList trouves;
    for (const QString& mot : interdits) {
        const QRegularExpression re(QStringLiteral("(^|[^\\w])") + QRegularExpression::escape(mot) +
                                    QStringLiteral("($|[^\\w])"));
        if (re.match(tout).hasMatch())
            trouves << mot;
    }
    return trouves;
}

}  // namespace

class ImpressionLanguesTest : public ContractFixture {
protected:
    // A contract with something of everything the print words: a binding sheet, a card
    // number, a payment type of the program's own list, the "(Aucun)" seller, remarks.
    Zaririon& contrat(int lignes = 2)
    {
        setConfig("FacteurPolice", "1");
        glb().GlbGrandeurSignature = 2;
        glb().GlbNbreLigneHaut = 0;
        glb().GlbImprimeReglage = 1;
        Zaririon& w = openNew();
        w.Text1->setText("Muster");
        w.text2->setEditText("Hans");
        w.TextCarteCredit->setText("4111222233334444");
        w.Label18->setText("12.00");
        w.Text14->setText("8.00");
        for (int r = 0; r < lignes; ++r) {
            fillLine(r, QStringLiteral("S%1").arg(100 + r), "10.00");
            setCell(r, Du, "12.12.2026");
            setCell(r, Au, "14.12.2026");
        }
        QVariantMap f{{FicheMontageF::DateFiche, 46368.25}, {"Prenom", "Lea"}, {"Poids", 60}, {"Taille", 165},
                      {"Age", 30}, {"Chaussures", "305"}, {"niveau", 1}, {"DateLivraison", QDate(2026, 12, 13)},
                      {"ImpressionReste", 1}};
        if (!m_fiche)
            seedRow(FicheMontageF::Table, f);
        m_fiche = true;
        setCell(0, DateFiche, "46368.25");
        w.ComboEmploye->setEditText("(Aucun) \\0");
        w.Combo5->setCurrentText("Paiement comptant");
        w.Text15->setPlainText("Casque rendu le soir\nBatons 120 cm");
        glb().GlbImprimanteFicheMontage = "Velmora Atelier,winspool,Ne02:";
        return w;
    }

    // The contract printed in the language of answer `langue` to the print-language question.
    const PrintedDocument& imprimeContrat(Zaririon& w, const char* langue)
    {
        setSetting("IMPRESSIONFICHE", "LangueFiche", "1");
        glb().GlbLangueFiche = 1;
        dlg().expectInput(langue);
        printed().clear();
        w.ImprimeFiche();
        return printed().last();
    }

    bool m_fiche = false;  // the binding sheet is stored once per test
};

// The contract speaks the language asked at its print; the workshop's card the shop's, the
// same words all day, whatever language a contract was printed in before it.
TEST_F(ImpressionLanguesTest, ContratDansLaLangueDemandeeCarteDansCelleDuMagasin)
{
    struct Cas {
        const char* reponse;
        QStringList autres;
    } cas[] = {{"1", kMotsAllemands + kMotsAnglais}, {"2", kMotsFrancais + kMotsAnglais},
               {"3", kMotsFrancais + kMotsAllemands}, {"1", kMotsAllemands + kMotsAnglais}};
    // The shop's settings speak German: its screen and its card.
    IniFile::writeProfileString(glb().GlbIniCourant, "PREFERENCES", "Langue", "2");
    auto carte = [this] {
        printed().clear();
        ImprimeCarteReglage(win());
        EXPECT_EQ(printed().documents().size(), 1);
        return textes(printed().last());
    };
    contrat();
    ASSERT_EQ(glb().GlbLangue, 2);
    const QStringList premiere = carte();
    EXPECT_EQ(motsTrouves(premiere, kMotsFrancais + kMotsAnglais), QStringList()) << premiere.join(" | ").toStdString();
    EXPECT_TRUE(premiere.contains("Mittel")) << premiere.join(" | ").toStdString();
    EXPECT_TRUE(premiere.contains("Sonntag")) << premiere.join(" | ").toStdString();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reponse);
        if (m_win)
            closeWindow();
        Zaririon& w = contrat();
        const QStringList contratImprime = textes(imprimeContrat(w, c.reponse));
        EXPECT_EQ(motsTrouves(contratImprime, c.autres), QStringList()) << contratImprime.join(" | ").toStdString();
        // Nobody serves: no seller line at all, in no language.
        EXPECT_FALSE(contratImprime.join(" ").contains("(Aucun)"));
        EXPECT_EQ(carte(), premiere);
    }
}

// 25 lines, a binding sheet and remarks: the contract runs over two pages; the remarks'
// heading shares its page with its text, the clauses and the signatures; every page after
// the first names the contract and says which page of how many it is.
TEST_F(ImpressionLanguesTest, ContratLongNommeSurChaquePage)
{
    for (const char* reponse : {"1", "2"}) {
        SCOPED_TRACE(reponse);
        if (m_win)
            closeWindow();
        Zaririon& w = contrat(25);
        const PrintedDocument& d = imprimeContrat(w, reponse);
        const bool fr = QByteArray(reponse) == "1";
        const QString titre = fr ? QStringLiteral("Remarques") : QStringLiteral("Bemerkungen");
        const int pages = int(d.pages.size());
        ASSERT_GE(pages, 2);
        int pageTitre = -1, pageTexte = -1, pageClauses = -1, pageSignature = -1;
        for (int n = 0; n < pages; ++n) {
            const QStringList t = d.pages[n].textList();
            for (const QString& s : t) {
                if (s.startsWith(titre))
                    pageTitre = n;
                if (s == "Casque rendu le soir")
                    pageTexte = n;
                if (s.contains(fr ? "décline" : "Haftung"))
                    pageClauses = n;
                if (s.startsWith(fr ? "Signature" : "Unterschrift"))
                    pageSignature = n;
            }
            if (n == 0)
                continue;
            // Contract number and name, and "n / m", at the top of every later page.
            const QString nom = (fr ? QStringLiteral("Contrat n° 1 - Muster Hans") : QStringLiteral("Vertrag Nr. 1 - Muster Hans"));
            const QString page = (fr ? QStringLiteral("Page %1 / %2") : QStringLiteral("Seite %1 / %2")).arg(n + 1).arg(pages);
            EXPECT_TRUE(t.contains(nom)) << n << ": " << t.join(" | ").toStdString();
            EXPECT_TRUE(t.contains(page)) << n << ": " << t.join(" | ").toStdString();
        }
        EXPECT_GE(pageTitre, 0);
        EXPECT_EQ(pageTitre, pageTexte);
        EXPECT_EQ(pageTitre, pageClauses);
        EXPECT_EQ(pageTitre, pageSignature);
        // The foot of a page that goes on says so.
        EXPECT_TRUE(d.pages[0].textList().contains(fr ? QStringLiteral("Attention page suivante...")
                                                      : QStringLiteral("Fortsetzung auf der nächsten Seite...")));
    }
}

// However many lines push it down, the remarks' heading, their text and the closing
// clauses share a page, and the page count said on each page is the document's.
TEST_F(ImpressionLanguesTest, RemarquesAvecClausesQuelQueSoitLeNombreDeLignes)
{
    for (int lignes = 14; lignes <= 40; lignes += 2) {
        SCOPED_TRACE(lignes);
        if (m_win)
            closeWindow();
        Zaririon& w = contrat(lignes);
        QString longues;
        for (int i = 0; i < 6; ++i)
            longues += QStringLiteral("Remarque numero %1 sur le materiel rendu\n").arg(i);
        w.Text15->setPlainText(longues + "Fin");
        const PrintedDocument& d = imprimeContrat(w, "1");
        int pageTitre = -1, pageFin = -1, pageClauses = -1;
        for (int n = 0; n < d.pages.size(); ++n) {
            for (const QString& s : d.pages[n].textList()) {
                if (s.startsWith("Remarques"))
                    pageTitre = n;
                if (s == "Fin")
                    pageFin = n;
                if (s.contains(QString::fromUtf8("décline")))
                    pageClauses = n;
                if (s.startsWith("Page ") && n > 0) {
                    EXPECT_TRUE(s.endsWith(QStringLiteral("/ %1").arg(d.pages.size()))) << s.toStdString();
                }
            }
        }
        EXPECT_EQ(pageTitre, pageFin);
        EXPECT_EQ(pageFin, pageClauses);
        EXPECT_EQ(pageClauses, int(d.pages.size()) - 1);
    }
}
