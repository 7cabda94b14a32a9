// Every road of several questions, cancelled at each of its questions in turn: nothing after
// the cancelled question is asked, as the clerk's next keys would land in it.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "MenuFixture.h"
#include "courses/FicheCoursSS.h"
#include "parties/ClientSS.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "rentals/OutilsMenu.h"
#include "platform/WinPath.h"
#include "data/tables/SheetTables.h"
#include "data/tables/TillTables.h"
#include "till/Caisse.h"
#include "till/FondCaisseSS.h"

namespace {

using AnnulerTest = MenuTest;

// One road to cancel: lance starts it, and questions and reponses are matched by position, so
// reponses.at(i) answers questions.at(i). Each messagesAvant entry is scripted as a message box
// answered vbNo before the first input.
struct Route {
    const char* nom;
    std::function<void()> lance;
    QList<int> questions;      // numbered texts of the questions, in order
    QStringList reponses;      // a valid answer to each
    QStringList messagesAvant;  // questions answered Yes/OK before the first input (contains)
};

// For a road of n questions the loop runs n times. Run k answers the first k questions, cancels
// question k+1 with an empty answer and then requires that no other box is shown.
TEST_F(AnnulerTest, CancelOnAnyQuestionEndsTheRoad)
{
    MENU1& w = started();
    // Items locked at start-up are enabled so that their trigger() reaches the handler that asks
    // the questions.
    for (QAction* a : w.itemsVerrouilles())
        w.setItemEnabled(a, true);
    // Events are processed before and after the click: the window must be active for the click to
    // land, and the click's handler must run before the script is checked.
    auto clique = [](QWidget* fenetre, QAbstractButton* bouton) {
        fenetre->show();
        QApplication::setActiveWindow(fenetre);
        QCoreApplication::processEvents();
        QTest::mouseClick(bouton, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    // The windows whose buttons start the cash float, course and client roads are loaded once and
    // reused by every run.
    FondCaisseSS fonds;
    fonds.Form_Load();
    FicheCoursSS cours;
    cours.Form_Load();
    ClientSS clients;
    clients.Form_Load();
    // The client export road works on the global client query, so it is set to all clients.
    glb().GlbSqlClient = Query(QStringLiteral("Select * from Client"));
    const QString jour = QStringLiteral("12.12.2026");

    // The till with a sale on credit for a client who has two open sheets: which to extend?
    const auto ajoute = [this](DbKind base, const QString& table, const QVariantMap& champs) {
        auto d = db(base);
        Recordset rs(*d, table);
        // ASSERT_* inside a lambda returns from the lambda only; the test records the failure and
        // goes on to the next field or row.
        ASSERT_TRUE(rs.addNew());
        for (auto it = champs.begin(); it != champs.end(); ++it)
            ASSERT_TRUE(rs.setField(it.key(), it.value())) << it.key().toStdString();
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    };
    ajoute(DbKind::Main, RayonF::Table, {{RayonF::Rayons, "Divers"}, {RayonF::TypeRayon, 3}});
    ajoute(DbKind::Main, TypePaiementF::Table, {{TypePaiementF::TypePaiement, "Cash"}, {TypePaiementF::Pourcent, 0}});
    // Two open sheets with the same name and first name, so a credit sale for that client has to
    // ask which sheet to extend.
    for (const char* localite : {"Sion", "Sierre"})
        ajoute(DbKind::Credit, PretClientF::Table,
               {{PretClientF::Nom, "Dupont"}, {PretClientF::Prenom, "Jean"}, {PretClientF::Localite, localite},
                {PretClientF::TotalFrs, 250.0}, {PretClientF::TotalAcompte, 100.0}, {PretClientF::Actif, -1},
                {PretClientF::NbreImpression, 0}});
    // The sheet count before any road runs, compared at the end to show that no cancelled road
    // added a sheet.
    const int fiches = Recordset(*db(DbKind::Credit), PretClientF::Table).recordCount();
    Globals& g = glb();
    // Padded to 20 characters, for example "1" followed by 19 spaces.
    g.GlbNumCaisse = QStringLiteral("1").leftJustified(20, QLatin1Char(' '));
    g.GlbNumStock = QStringLiteral("2").leftJustified(20, QLatin1Char(' '));
    g.GlbNumTypePaiement = 0;
    g.GlbTicketAuto = 1;
    g.GlbOuvertureCaisse = 0;
    Caisse caisse;
    caisse.Form_Load();
    caisse.show();
    caisse.Form_Activate();
    // One line of 30 in the "Divers" department, inserted with the Insert key, so that the till's
    // credit road has a sale to book.
    caisse.Element->setText("1");
    caisse.ListeRubrique->setEditText("Divers");
    caisse.Montant->setText("30");
    caisse.Rabais->clear();
    caisse.Rabais->setText("0");
    int inserer = Qt::Key_Insert;
    caisse.Encaisse_KeyDown(inserer, 0);
    // The same name as the two sheets, so Command4_Click has to choose between them.
    caisse.Text1->setText("Dupont");
    caisse.Text2->setText("Jean");

    const Route routes[] = {
        {"day result", [&] { w.MnuResultat->trigger(); }, {3122, 123}, {"0", jour}, {}},
        {"period result", [&] { w.MnuResultarperiode->trigger(); }, {3122, 125, 126}, {"0", "01.12.2026", jour}, {}},
        {"progression", [&] { w.MnuResPerProg->trigger(); }, {3128, 3129, 122}, {"01.12.2026", jour, "10"}, {}},
        {"rental cards", [&] { w.MnListCartLoc->trigger(); }, {3110, 3112}, {"20", "50"}, {}},
        {"rental minimums", [&] { w.MenuEssai->trigger(); }, {95, 96}, {"100", "4"}, {}},
        {"sale addresses", [&] { w.ListeAdLocVente->trigger(); }, {3120, 3121}, {"01.12.2026", jour}, {}},
        {"cash floats", [&] { clique(&fonds, fonds.Command3); }, {88, 89}, {"01.12.2026", jour}, {}},
        {"course statistics", [&] { clique(&cours, cours.Command2); }, {90, 91}, {"01.12.2026", jour}, {}},
        {"client export", [&] { clique(&clients, clients.Printing); }, {3107}, {"1"}, {"adresse Email"}},
        {"credit sheet of a till sale", [&] { caisse.Command4_Click(); }, {3093}, {"1"}, {TexteNumero(539)}},
    };
    const QString cartes = WinPath::toLocal(OutilsMenu::kFichierCartes);
    for (const Route& r : routes) {
        // Example: "period result" has three questions, so k is 0, 1 and 2. At k = 2 the answers
        // are "0" and "01.12.2026", and the end date is then cancelled.
        for (int k = 0; k < r.questions.size(); ++k) {
            SCOPED_TRACE(QStringLiteral("%1, cancelled at question %2").arg(r.nom).arg(k + 1).toStdString());
            // Each run starts from an empty script, so boxes left over from the previous run are
            // not counted.
            dlg().clear();
            for (const QString& m : r.messagesAvant)
                dlg().expectMsgBox(vbNo, m);
            for (int i = 0; i < k; ++i)
                dlg().expectInput(r.reponses.at(i), TexteNumero(r.questions.at(i)));
            // An empty answer is the cancel: the road must stop here.
            dlg().expectInput(QString(), TexteNumero(r.questions.at(k)));
            r.lance();
            // Any box that was not scripted is a question asked after the cancel.
            EXPECT_TRUE(dlg().unexpected().isEmpty()) << dlg().unexpected().join(" | ").toStdString();
            // Every scripted box must have been used, which proves the road really reached the
            // cancelled question.
            EXPECT_TRUE(dlg().remaining().isEmpty()) << dlg().remaining().join(" | ").toStdString();
        }
    }
    // The script is emptied so that nothing in it is carried past this test.
    dlg().clear();
    // None of the cancelled roads may leave behind the file, credit sheet or sale that a finished
    // road would create.
    EXPECT_FALSE(QFile::exists(cartes)) << "no card list written by a cancelled road";
    EXPECT_EQ(Recordset(*db(DbKind::Credit), PretClientF::Table).recordCount(), fiches) << "no new credit sheet";
    EXPECT_EQ(Recordset(*db(), CaisseF::Table).recordCount(), 0) << "no sale booked";
    caisse.Unload();
}

}  // namespace
