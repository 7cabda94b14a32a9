#include <QFile>

#include "ExportRelu.h"
#include "StatistiqueFixture.h"
#include "platform/LegacyText.h"
#include "platform/MaskedEdit.h"
#include "platform/WinPath.h"
#include "reports/MailingCA.h"
#include "core/Textes.h"

namespace {

class MailingCATest : public StatistiqueTest {
protected:
    std::unique_ptr<MailingCA> ouvre(int16_t typeLoc)
    {
        glb().GlbTypeLoc = typeLoc;
        auto w = std::make_unique<MailingCA>();
        w->Form_Load();
        return w;
    }
    QString fichier() const { return WinPath::toLocal(MailingCA::CheminFichier()); }
    QByteArray contenu() const
    {
        QFile f(fichier());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
    }
    void ancien() const { LegacyText::writeLines(fichier(), {"ancien"}); }
    // A till sale of a named customer on a day.
    void vente(const QString& nom, const QString& prenom, const QString& adresse, const QDate& jour, double total,
               QVariantMap autres = {})
    {
        autres.insert("Nom", nom);
        autres.insert("Prenom", prenom);
        autres.insert("Adresse", adresse);
        autres.insert("Date", jour);
        autres.insert("Encaissementtotal", total);
        ajoute(*principale(), "CaisseClient", autres);
    }
};

TEST_F(MailingCATest, ChecksComeFirstAndWriteNothing)
{
    ancien();
    auto w = ouvre(0);
    EXPECT_EQ(w->Label1->text(), TexteNumero(237));
    EXPECT_EQ(w->Combo1->count(), 13);
    EXPECT_EQ(w->Combo1->currentText(), "");
    for (const char* minimum : {"10", "", "9.99"}) {
        SCOPED_TRACE(minimum);
        w->ChiffreAffaire->setText(minimum);
        dlg().expectMsgBox(vbOK, texte("MsgCAMin10"));
        w->OK_Click();
        EXPECT_EQ(dlg().prompts().last().flags, vbCritical);
    }
    // A minimum that is no number is named as such, not taken for 0.
    w->ChiffreAffaire->setText("abc");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« abc » n'est pas un nombre valable pour « CA Minimum »"));
    w->OK_Click();
    // The dates are checked in every mode, the start first.
    w->ChiffreAffaire->setText("10.01");
    w->TextDateA->setText("31.02.2026");
    dlg().expectMsgBox(vbOK, TexteNumero(529));
    w->OK_Click();
    EXPECT_EQ(w->TextDateA->selectedText(), "31.02.2026");
    w->TextDateDe->setText("hier");
    dlg().expectMsgBox(vbOK, TexteNumero(531));
    w->OK_Click();
    EXPECT_EQ(contenu(), "ancien\r\n");
}

TEST_F(MailingCATest, RentalModesOneLinePerContractAboveTheMinimum)
{
    auto& a = *archive();
    const QVariantMap dupont{{"Nom", "Dupont"}, {"Prenom", "Léa"}, {"Adresse", "Rue 1"}, {"Npa", "1950"}, {"Localite", "Sion"}, {"Pays", "SUISSE"}};
    contrat(a, 30001, 0, QDate(2025, 12, 1), 60, dupont);
    contrat(a, 30002, 0, QDate(2025, 12, 2), 70.5, dupont);
    contrat(a, 30003, 0, QDate(2025, 12, 3), 40, {{"Nom", "Petit"}, {"Npa", "1950"}});
    contrat(a, 30004, 0, QDate(2025, 12, 4), 500, {{"Nom", "SansNpa"}, {"Npa", ""}});
    contrat(a, 30005, 0, QDate(2025, 12, 5), 500, {{"Nom", "NpaNul"}});
    contrat(a, 30006, -1, QDate(2025, 12, 6), 900, {{"Nom", "Saison"}, {"Npa", "3000"}, {"Pays", "FRANCE"}});
    ancien();

    auto w = ouvre(0);
    w->ChiffreAffaire->setText("50");
    // No to the count question leaves the old file.
    dlg().expectMsgBox(vbNo, texte("MsgNbreAdre") + " 2\r" + texte("MsgQuesConCReFichAd"));
    w->OK_Click();
    EXPECT_EQ(contenu(), "ancien\r\n");

    dlg().expectMsgBox(vbYes, texte("MsgNbreAdre"));
    dlg().expectMsgBox(vbOK, texte("MsgFichieAdreCree"));
    w->OK_Click();
    EXPECT_EQ(QString::fromLatin1(contenu()), QString::fromLatin1("Nom\tPrenom\tAdresse\tNpa\tLocalite\tEncaissement\r\n"
                                                                  "Dupont\tL\xe9" "a\tRue 1\t1950\tSion\t 60\r\n"
                                                                  "Dupont\tL\xe9" "a\tRue 1\t1950\tSion\t 70.5\r\n"));

    // The season mode, with the country as filter; a quote in it is just a letter.
    auto s = ouvre(-1);
    s->ChiffreAffaire->setText("50");
    s->Combo1->setEditText("FRANCE\" or \"1\"=\"1");
    dlg().expectMsgBox(vbOK, texte("MsgAucAdres"));
    s->OK_Click();
    s->Combo1->setEditText("FRANCE");
    dlg().expectMsgBox(vbYes, texte("MsgNbreAdre") + " 1");
    dlg().expectMsgBox(vbOK, texte("MsgFichieAdreCree"));
    s->OK_Click();
    EXPECT_EQ(contenu(), "Nom\tPrenom\tAdresse\tNpa\tLocalite\tEncaissement\r\nSaison\t\t\t3000\t\t 900\r\n");
}

TEST_F(MailingCATest, MinimumIsReadAsTyped)
{
    // "99,95" is 99.95 (not 99, which would take the contract of 99.50), "1'000" is 1000 (not 1,
    // which would be refused as below 10).
    auto& a = *archive();
    contrat(a, 30001, 0, QDate(2025, 12, 1), 99.5, {{"Nom", "Petit"}, {"Npa", "1950"}});
    contrat(a, 30002, 0, QDate(2025, 12, 2), 1200, {{"Nom", "Grand"}, {"Npa", "1950"}});
    auto w = ouvre(0);
    for (const char* minimum : {"99,95", "1'000", "1’000.00"}) {
        SCOPED_TRACE(minimum);
        w->ChiffreAffaire->setText(QString::fromUtf8(minimum));
        dlg().expectMsgBox(vbNo, texte("MsgNbreAdre") + " 1\r");
        w->OK_Click();
    }
}

TEST_F(MailingCATest, TillModeSumsAdjacentSalesOfOneClient)
{
    vente("Meier", "Hans", "Weg 2", QDate(2026, 1, 10), 40, {{"Titre", "Monsieur"}, {"Npa", "3920"}, {"Localite", "Zermatt"}});
    vente("Meier", "Hans", "Weg 2", QDate(2026, 1, 11), 40, {{"Titre", "Herr"}});
    vente("Meier", "Hans", "Weg 2", QDate(2026, 1, 12), 40.01);
    vente("Meier", "Hans", "Weg 9", QDate(2026, 1, 12), 150);  // another address: another client
    vente("Rey", "Anne", "Rue 3", QDate(2026, 1, 10), 60);
    vente("Rey", "Anne", "Rue 3", QDate(2026, 1, 11), 40);      // exactly 100: no line
    vente("Zed", "Max", "Ch. 1", QDate(2026, 1, 11), 0);         // nothing cashed: not read

    auto w = ouvre(3);
    w->ChiffreAffaire->setText("100");
    dlg().expectMsgBox(vbOK, TexteNumero(574));
    dlg().expectMsgBox(vbOK, texte("MsgFichieAdreCree"));
    w->OK_Click();
    EXPECT_EQ(QString::fromLatin1(contenu()), "Nom\tTitre\tPrenom\tAdresse\tAdresse2\tAdresse3\tNpa\tLocalite\tEncaissement\r\n"
                         "Meier\tMonsieur\tHans\tWeg 2\t\t\t3920\tZermatt\t120.01\r\n"
                         "Meier\t\tHans\tWeg 9\t\t\t\t\t150.00\r\n");

    // A first day alone leaves that day out; the same day as first and last takes it.
    const auto periode = [&](const QString& de, const QString& a) {
        w->TextDateDe->setText(de);
        w->TextDateA->setText(a);
        dlg().expectMsgBox(vbOK, TexteNumero(574));
        dlg().expectMsgBox(vbOK, texte("MsgFichieAdreCree"));
        w->OK_Click();
        return contenu().split('\n').size() - 2;  // lines after the header
    };
    w->ChiffreAffaire->setText("39");
    EXPECT_EQ(periode("11.01.2026", ""), 2);            // Meier Weg 2 (40.01), Meier Weg 9
    EXPECT_EQ(periode("10.01.2026", "10.01.2026"), 2);  // Meier Weg 2 (40), Rey (60)
    EXPECT_EQ(periode("", "10.01.2026"), 3);            // a last day alone bounds nothing
    // Either end first: the same clients.
    EXPECT_EQ(periode("10.01.2026", "11.01.2026"), 2);  // Meier Weg 2 (80), Rey (100), not Weg 9
    EXPECT_EQ(periode("11.01.2026", "10.01.2026"), 2);

    // Sales found but no client above the minimum: the header alone.
    w->ChiffreAffaire->setText("1000");
    EXPECT_EQ(periode("", ""), 0);
    EXPECT_EQ(contenu(), "Nom\tTitre\tPrenom\tAdresse\tAdresse2\tAdresse3\tNpa\tLocalite\tEncaissement\r\n");

    // No sale at all in the period: the message, the file stays.
    w->TextDateDe->setText("01.01.2027");
    dlg().expectMsgBox(vbOK, TexteNumero(574));
    dlg().expectMsgBox(vbOK, texte("MsgAucAdres"));
    w->OK_Click();
    EXPECT_EQ(contenu(), "Nom\tTitre\tPrenom\tAdresse\tAdresse2\tAdresse3\tNpa\tLocalite\tEncaissement\r\n");
}

// Texts holding a TAB, a quote, CR, LF and "é" come back whole and in their columns as a
// spreadsheet reads the file, in the rental and the till modes.
TEST_F(MailingCATest, TextsReadBackWholeInTheirColumns)
{
    const QString mot = ExportRelu::kTexte + "\tx";
    contrat(*archive(), 30001, 0, QDate(2025, 12, 1), 60, {{"Nom", mot}, {"Adresse", mot}, {"Npa", "1950"},
                                                           {"Localite", mot}});
    auto w = ouvre(0);
    w->ChiffreAffaire->setText("50");
    dlg().expectMsgBox(vbYes, texte("MsgNbreAdre"));
    dlg().expectMsgBox(vbOK, texte("MsgFichieAdreCree"));
    w->OK_Click();
    QList<QStringList> lu = ExportRelu::lit(fichier(), '\t');
    ASSERT_EQ(lu.size(), 2);
    EXPECT_EQ(lu[1], (QStringList{mot, "", mot, "1950", mot, " 60"}));

    vente(mot, "Hans", mot, QDate(2026, 1, 10), 140, {{"Adresse2", mot}, {"Npa", "3920"}, {"Localite", mot}});
    auto c = ouvre(3);
    c->ChiffreAffaire->setText("100");
    dlg().expectMsgBox(vbOK, TexteNumero(574));
    dlg().expectMsgBox(vbOK, texte("MsgFichieAdreCree"));
    c->OK_Click();
    lu = ExportRelu::lit(fichier(), '\t');
    ASSERT_EQ(lu.size(), 2);
    EXPECT_EQ(lu[1], (QStringList{mot, "", "Hans", mot, mot, "", "3920", mot, "140.00"}));
}

TEST_F(MailingCATest, PostcodeFillsTheLocalitiesAndTheCountry)
{
    auto& m = *principale();
    ajoute(m, "TableLoc", {{"NPA", 1000}, {"Localite", "Lausanne"}});
    ajoute(m, "TableLoc", {{"NPA", 1000}, {"Localite", "Lausanne 26"}});
    auto w = ouvre(0);
    w->Combo1->setEditText("FRANCE");
    w->Text5->addItem("Ancienne");
    for (const char* hors : {"999", "9659"}) {
        w->Text1->setText(hors);
        w->Text1_LostFocus();
        EXPECT_EQ(w->Text5->count(), 1);
    }
    w->Text1->setText("1000");
    w->Text1_LostFocus();
    EXPECT_EQ(w->Text5->count(), 2);
    EXPECT_EQ(w->Text5->currentText(), "Lausanne");
    EXPECT_EQ(w->Combo1->currentText(), "SUISSE");

    w->Combo1->setEditText("FRANCE");
    w->Text1->setText("1001");
    w->Text1_LostFocus();
    EXPECT_EQ(w->Text5->count(), 0);
    EXPECT_EQ(w->Text5->currentText(), "");
    EXPECT_EQ(w->Combo1->currentText(), "FRANCE");
}

}  // namespace
