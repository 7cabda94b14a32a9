// The department and payment-type lists and their edit window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Fixture.h"
#include "data/Recordset.h"
#include "data/tables/TillTables.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "till/Rayons.h"

// Checks the department list (GlbTypeAppel 1) and the payment-type list (2), both shown in one
// Rayons window with RayonEd as their edit window, against the rows actually stored.
class RayonsTest : public ShopFixture {
protected:
    // Held by the fixture so that the window outlives liste(); the reference liste() returns stays
    // valid until the next call replaces the window.
    std::unique_ptr<Rayons> m_liste;

    void SetUp() override
    {
        ShopFixture::SetUp();
        Globals& g = glb();
        // Three article types, each shown in ListeTypeRay with its number in front, so index 2 is
        // "3. Atelier" and is stored as TypeRayon 3.
        g.GlbNbreTypeArticle = 3;
        g.GlbTypeArticle[1] = "Vente technique";
        g.GlbTypeArticle[2] = "Textile";
        g.GlbTypeArticle[3] = "Atelier";
    }
    Rayons& liste(int16_t typeAppel)
    {
        // Set before Form_Load. The headings checked below show that 1 lists departments from
        // Rayon and 2 lists payment types from TypePaiement.
        glb().GlbTypeAppel = typeAppel;
        m_liste = std::make_unique<Rayons>();
        m_liste->Form_Load();
        return *m_liste;
    }
    void ajoute(const QString& table, const QVariantMap& champs)
    {
        Recordset rs(*db(), table);
        rs.addNew();
        for (auto it = champs.begin(); it != champs.end(); ++it)
            rs.setField(it.key(), it.value());
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    // Reads every field as text in the order the query selects them, so a stored 12.5 comes back
    // as "12.5" rather than the grid's "12.50".
    QList<QStringList> lignes(const QString& sql)
    {
        QList<QStringList> out;
        Recordset rs(*db(), Query(sql));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList l;
            for (int i = 0; i < rs.fieldCount(); ++i)
                l << rs.field(i).toString();
            out << l;
        }
        return out;
    }
    void touche(QWidget* w, int key) { sendKey(w, key); }
};

TEST_F(RayonsTest, ListeVideNOuvreQueLAjout)
{
    Rayons& w = liste(1);
    EXPECT_EQ(w.Grid1->Rows(), 1);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "Rayons");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 2), "Montant");
    EXPECT_EQ(w.Command1->text(), TexteNumero(323));
    EXPECT_EQ(w.Command4->text(), TexteNumero(322));
    // With only the header row, edit (F2), add (F3) and delete (F4) open no window, and neither do
    // the edit and delete buttons; modalOpenings() stays empty.
    for (int k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        touche(w.Grid1, k);
    w.Command2_Click();
    w.Command3_Click();
    EXPECT_TRUE(modalOpenings().isEmpty());

    // Add with no name: the edit window stays open and writes nothing.
    queueModalScript<RayonEd>([](RayonEd& e) {
        EXPECT_EQ(glb().GlbModeRayon, 1);
        EXPECT_EQ(e.ListeTypeRay->currentText(), "1. Vente technique");
        EXPECT_FALSE(e.ListeTypeRay->isHidden());
        EXPECT_TRUE(e.TextCompte->isHidden());
        e.Command1_Click();
        EXPECT_FALSE(e.isUnloaded());
        // A 55-character name is cut to 50 when stored, as the row checked after the window closes
        // shows.
        e.Nom->setText(QString(55, 'R'));
        e.Montant->setText("12.50");
        // Index 2 on the three-type list gives TypeRayon 3.
        e.ListeTypeRay->setCurrentIndex(2);
        e.Command1_Click();
    });
    w.Command1_Click();
    EXPECT_EQ(lignes("Select Rayons, MontantDefaut, TypeRayon from Rayon"),
              QList<QStringList>({{QString(50, 'R'), "12.5", "3"}}));
    EXPECT_EQ(w.Grid1->Rows(), 2);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "12.50");
}

TEST_F(RayonsTest, EditionEtSuppressionDesRayons)
{
    ajoute(RayonF::Table, {{"Rayons", "Ski"}, {"MontantDefaut", 1250}, {"TypeRayon", 3}});
    ajoute(RayonF::Table, {{"Rayons", "Textile"}, {"MontantDefaut", 20}, {"TypeRayon", 2}});
    Rayons& w = liste(1);
    ASSERT_EQ(w.Grid1->Rows(), 3);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "Ski");
    // 1250 is shown with an apostrophe grouping the thousands and two decimals.
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "1'250.00");
    EXPECT_EQ(w.Grid1->Row(), 1);

    // A grouped amount left as it was is stored as it was; the third type is selected.
    queueModalScript<RayonEd>([](RayonEd& e) {
        EXPECT_EQ(glb().GlbModeRayon, 0);
        EXPECT_EQ(e.Nom->text(), "Ski");
        EXPECT_EQ(e.Montant->Text(), "1'250.00");
        EXPECT_EQ(e.ListeTypeRay->currentText(), "3. Atelier");
        EXPECT_EQ(e.LabelNom->text(), TexteNumero(231));
        e.Command1_Click();
        EXPECT_TRUE(e.isUnloaded());
    });
    // F2 on a button edits the current row, which is row 1 (Ski) after loading.
    touche(w.Command2, Qt::Key_F2);
    // The grouped text "1'250.00", saved unchanged, is stored back as 1250, not as a failed
    // number.
    EXPECT_EQ(lignes("Select Rayons, MontantDefaut, TypeRayon from Rayon where Rayons = 'Ski'"),
              QList<QStringList>({{"Ski", "1250", "3"}}));

    // Delete: Cancel keeps the row, Ok removes the row shown; the first row is current again.
    w.Grid1->setRow(2);
    queueModalScript<RayonEd>([](RayonEd& e) {
        EXPECT_EQ(e.Nom->text(), "Textile");
        e.Command2_Click();
    });
    // Cancel in the delete window keeps all three rows, and row 1 becomes current again.
    w.Command3_Click();
    EXPECT_EQ(w.Grid1->Rows(), 3);
    EXPECT_EQ(w.Grid1->Row(), 1);
    w.Grid1->setRow(2);
    queueModalScript<RayonEd>([](RayonEd& e) { e.Command1_Click(); });
    // With row 2 current, F4 on the grid deletes it after Ok, so Ski is the only row left.
    touche(w.Grid1, Qt::Key_F4);
    EXPECT_EQ(w.Grid1->Rows(), 2);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "Ski");

    // F3 on a listed row adds; Esc on a button closes the list.
    queueModalScript<RayonEd>([](RayonEd& e) {
        EXPECT_EQ(glb().GlbModeRayon, 1);
        e.Command2_Click();
    });
    touche(w.Grid1, Qt::Key_F3);
    touche(w.Command1, Qt::Key_Escape);
    EXPECT_TRUE(w.isUnloaded());
}

TEST_F(RayonsTest, TypesDePaiement)
{
    ajoute(TypePaiementF::Table, {{"TypePaiement", "Carte"}, {"Pourcent", 3.75}, {"Compte", 1020}, {"XCompta", 1}});
    // Payment types reuse the same window and grid. Column 2 shows Pourcent, and 3.75 is shown as
    // it is stored.
    Rayons& w = liste(2);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "Type de paiement");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 2), "Pourcent");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "3.75");
    queueModalScript<RayonEd>([this](RayonEd& e) {
        EXPECT_EQ(e.windowTitle(), "Type de paiement");
        EXPECT_EQ(e.LabelMontant->text(), "Frais caisse (ex : 3.75)");
        EXPECT_TRUE(e.ListeTypeRay->isHidden());
        EXPECT_EQ(e.TextCompte->text(), "1020");
        EXPECT_TRUE(e.XCompta->isChecked());
        // A fee that is no number is told and nothing is written; the comma reads as the point.
        e.Montant->setText("4.2%");
        dlg().expectMsgBox(vbOK, QString::fromUtf8("« 4.2% » n'est pas un nombre valable pour « Frais caisse (ex : 3.75) »"));
        e.Command1_Click();
        EXPECT_FALSE(e.isUnloaded());
        e.Montant->setText("4,2");
        e.XCompta->setChecked(false);
        e.Command1_Click();
    });
    // A double-click opens the edit window on the current row, row 1 (Carte).
    w.Grid1_DblClick();
    // "4,2" is stored as 4.2 and the cleared box as 0, while Compte keeps 1020.
    EXPECT_EQ(lignes("Select TypePaiement, Pourcent, Compte, XCompta from TypePaiement"),
              QList<QStringList>({{"Carte", "4.2", "1020", "0"}}));
}
