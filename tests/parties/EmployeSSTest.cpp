// The ski-man list: every ski man with the key hidden, the first one current after each
// reload, and the keys and buttons that open the edit window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "HotelEmployeFixture.h"
#include "parties/EmployeED.h"
#include "parties/EmployeSS.h"
#include "shell/Openers.h"

namespace {

// Fixture for the ski-man list: the list is kept open in m_liste, and every edit window it opens
// is recorded as "mode:key" and cancelled.
class EmployeSSTest : public HotelEmployeFixture {
protected:
    void SetUp() override
    {
        HotelEmployeFixture::SetUp();
        registerModalScript<EmployeED>([this](EmployeED& w) {
            fiches << QStringLiteral("%1:%2").arg(glb().GlbModeEmploye).arg(glb().GlbCleEmploye);
            w.CANCEL_Click();
        });
    }
    // A list the test left open is unloaded before the shared fixture is torn down.
    void TearDown() override
    {
        if (m_liste && !m_liste->isUnloaded())
            m_liste->Unload();
        m_liste.reset();
        HotelEmployeFixture::TearDown();
    }
    // Each call opens a new list the way the main window does, and replaces and destroys the
    // previous one.
    EmployeSS& liste() { return ouvre(m_liste); }

    QStringList fiches;
    std::unique_ptr<EmployeSS> m_liste;
};

// With no ski man only the headers show. Edit, delete, double click and F5 open nothing.
TEST_F(EmployeSSTest, WithNoSkiManOnlyAddOpensTheEditWindow)
{
    EmployeSS& w = liste();
    EXPECT_EQ(w.windowTitle(), "Employés");
    EXPECT_EQ(w.Grid1->Rows(), 1);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "Nom");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 2), "Prénom");
    for (int key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_F4, Qt::Key_Delete, Qt::Key_F5})
        sendKey(w.Grid1, key);
    w.Editer_Click();
    w.Del_Click();
    w.Grid1_DblClick();
    EXPECT_TRUE(fiches.isEmpty());
    // F3 on the grid, Insert on the Del button and the Add button each open an add.
    sendKey(w.Grid1, Qt::Key_F3);
    sendKey(w.Del, Qt::Key_Insert);
    w.Add_Click();
    // All three adds are recorded as mode 1 with key 1.
    EXPECT_EQ(fiches, (QStringList{"1:1", "1:1", "1:1"}));
}

TEST_F(EmployeSSTest, KeysAndButtonsOpenTheEditWindowOnTheCurrentSkiMan)
{
    const int32_t a = employe("Favre", "Luc");
    const int32_t b = employe("Rey", "Anne");
    auto d = db();
    {
        // Prenom of b is set to Null, to check that the grid shows it as an empty text.
        Recordset nul(*d, Query("Select * From Employe").where("Cle = ?", {b}));
        nul.edit();
        nul.setField(EmployeF::Prenom, QVariant());
        nul.update();
    }
    EmployeSS& w = liste();
    EXPECT_EQ(colonne(*w.Grid1, 0), (QStringList{QString::number(a), QString::number(b)}));
    EXPECT_EQ(colonne(*w.Grid1, 1), (QStringList{"Favre", "Rey"}));
    EXPECT_EQ(colonne(*w.Grid1, 2), (QStringList{"Luc", ""}));
    EXPECT_EQ(w.Grid1->ColWidth(0), 1);
    // After loading, the first data row is current and its key is in GlbCleEmploye.
    EXPECT_EQ(w.Grid1->Row(), 1);
    EXPECT_EQ(glb().GlbCleEmploye, a);

    struct Cas {
        const char* nom;
        std::function<void()> action;
        QString fiche;
        const char* message;
    };
    const QString B = QString::number(b);
    // Every case starts on row 2, ski man b. Keys and double click write a status text, and the
    // Editer and Del buttons leave "avant". F3 is checked only by its "1:" prefix, since an add's
    // key is not pinned. F5 opens nothing on this list.
    const std::vector<Cas> cas = {
        {"F2", [&] { sendKey(w.Grid1, Qt::Key_F2); }, "0:" + B, "Fonction d'édition"},
        {"Enter", [&] { sendKey(w.Grid1, Qt::Key_Return); }, "0:" + B, "Fonction d'édition"},
        {"double click", [&] { w.Grid1_DblClick(); }, "0:" + B, "Fonction d'édition"},
        {"Editer", [&] { w.Editer_Click(); }, "0:" + B, "avant"},
        {"F3 on Del", [&] { sendKey(w.Del, Qt::Key_F3); }, "1:", "Fonction d'ajout"},
        {"Shift+F4 on Editer", [&] { sendKey(w.Editer, Qt::Key_F4, Qt::ShiftModifier); }, "2:" + B,
         "Fonction de suppression"},
        {"Del", [&] { w.Del_Click(); }, "2:" + B, "avant"},
        {"F5: no search", [&] { sendKey(w.Grid1, Qt::Key_F5); }, "", "avant"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fiches.clear();
        setStatut("avant");
        w.Grid1->setRow(2);
        c.action();
        if (c.fiche.isEmpty()) {
            EXPECT_TRUE(fiches.isEmpty());
        } else {
            ASSERT_EQ(fiches.size(), 1);
            EXPECT_TRUE(fiches.first().startsWith(c.fiche));
            // The list is read again and the first ski man is current again.
            EXPECT_EQ(w.Grid1->Row(), 1);
            EXPECT_EQ(glb().GlbCleEmploye, a);
        }
        EXPECT_EQ(statut(), QString::fromUtf8(c.message));
    }
    // Escape closes a new list whichever of its controls has the key.
    for (const char* nom : {"Grid1", "Editer", "Add", "Del", "Annuler"}) {
        EmployeSS& l = liste();
        sendKey(l.findChild<QWidget*>(nom), Qt::Key_Escape);
        EXPECT_TRUE(l.isUnloaded()) << nom;
    }
}

// A ski man saved by the edit window appears once the list is read again. The main menu entry
// opens the list modally, through the opener registered under MnuEmploye.
TEST_F(EmployeSSTest, ASkiManAddedShowsInTheListAndTheMainWindowOpensIt)
{
    employe("Favre", "Luc");
    queueModalScript<EmployeED>([](EmployeED& e) {
        e.Text1->setText("Zen");
        e.OK_Click();
    });
    EmployeSS& w = liste();
    w.Add_Click();
    EXPECT_EQ(colonne(*w.Grid1, 1), (QStringList{"Favre", "Zen"}));

    registerModalScript<EmployeSS>([](EmployeSS& l) { l.Annuler_Click(); });
    menu1().MnuEmploye_Click();
    EXPECT_EQ(modalOpenings().last(), "EmployeSS");
    EXPECT_TRUE(Openers::available("MnuEmploye"));
}

}  // namespace
