// Every window that takes a typed number, walked box by box: each declared number box and
// each declared number column of a grid gets "12,50", "1'250.00" and "abc" typed with real
// keys, and holds the number its kind reads (its text written as the program writes it) or
// tells the clerk why, naming the box, with nothing taken. The windows come from the list of
// every window the program opens.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "Fixture.h"
#include "WindowList.h"
#include "contract/Zaririon.h"
#include "core/DataRoot.h"
#include "core/Globals.h"
#include "core/SaisieNombre.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "shell/MENU1.h"

namespace {

const char* const kTextes[] = {"12,50", "1'250.00", "abc"};

class NumberBoxesTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        ASSERT_TRUE(DataRoot::init(root(), true).ok);
        // A workstation whose decimal mark is the comma, as at the counter.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Switzerland));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        dlg().clear();
        resetModalTest();
        ShopFixture::TearDown();
    }
    // Each shown window of the list, after its load, with its name.
    void openEach(const std::function<void(const QString& name, Form* window)>& look);
    QStringList walkBox(const QString& where, QLineEdit* box);
    QStringList walkCell(const QString& where, FlexGrid* grid, int col);
};

void NumberBoxesTest::openEach(const std::function<void(const QString& name, Form* window)>& look)
{
    MENU1 menu;
    menu.Form_Load();
    menu.Form_Activate();
    for (const Window& w : windows()) {
        for (const Window& other : windows())
            other.closeWhenOpened();
        const Globals avant = glb();
        auto contract = std::make_unique<Zaririon>();
        std::unique_ptr<Form> f = w.make(contract.get());
        f->Form_Load();
        if (!f->isUnloaded()) {
            f->show();
            f->Form_Activate();
            QApplication::setActiveWindow(f.get());
            QCoreApplication::processEvents();
            dlg().clear();
            look(QLatin1String(w.name), f.get());
        }
        f->hide();
        dlg().clear();
        resetModalTest();
        glb() = avant;
    }
}

QString nombre(std::optional<double> v) { return v ? QString::number(*v, 'g', 17) : QStringLiteral("rien"); }

// A caption as the message names it: without its "&" and its closing ":" or "?".
QString nomDit(QString nom)
{
    nom = nom.trimmed();
    nom.remove(QLatin1Char('&'));
    while (nom.endsWith(QLatin1Char(':')) || nom.endsWith(QLatin1Char('?')))
        nom = nom.chopped(1).trimmed();
    return nom;
}

// One box: each text typed over what it holds, then read as the window reads it.
QStringList NumberBoxesTest::walkBox(const QString& where, QLineEdit* box)
{
    QStringList faults;
    const DeclarationNombre d = *NombreDeclare(box);
    const QString avant = box->text();
    for (const char* t : kTextes) {
        const QString texte = QString::fromUtf8(t);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, texte);
        QCoreApplication::processEvents();
        // A masked box gives what was typed: its input mask's digits alone, when it has one.
        const auto* masque = qobject_cast<MaskedEdit*>(box);
        const auto typed = [masque, box] {
            return !masque ? box->text() : masque->Mask().isEmpty() ? masque->Text() : masque->ClipText();
        };
        const QString tape = typed();
        if (!masque && tape != texte) {
            faults << QStringLiteral("%1: \"%2\" tapé devient \"%3\"").arg(where, texte, tape);
            continue;
        }
        // A box left empty (a mask that took none of the characters) reads 0.
        const LectureNombre attendu =
            tape.trimmed().isEmpty() ? LectureNombre{0.0} : LitNombreSaisiDetail(tape, d.forme);
        const qsizetype vus = dlg().prompts().size();
        if (!attendu.nombre)
            dlg().expectMsgBox(vbOK, nomDit(d.nom()));
        const std::optional<double> lu = ControleNombre(box);
        QCoreApplication::processEvents();
        if (lu != attendu.nombre)
            faults << QStringLiteral("%1: \"%2\" lu %3, attendu %4").arg(where, texte, nombre(lu), nombre(attendu.nombre));
        const qsizetype dits = dlg().prompts().size() - vus;
        if (attendu.nombre && dits != 0)
            faults << QStringLiteral("%1: \"%2\" accepté avec %3 message(s)").arg(where, texte).arg(dits);
        if (attendu.nombre && NombreCourant(box) != *attendu.nombre)
            faults << QStringLiteral("%1: \"%2\" compte %3").arg(where, texte, nombre(NombreCourant(box)));
        if (!attendu.nombre && typed() != tape)
            faults << QStringLiteral("%1: \"%2\" refusé, la boîte montre \"%3\"").arg(where, texte, box->text());
        if (!dlg().unexpected().isEmpty() || !dlg().remaining().isEmpty())
            faults << QStringLiteral("%1: \"%2\" boîtes %3 / attendue jamais montrée %4")
                          .arg(where, texte, dlg().unexpected().join(QStringLiteral(" | ")),
                               dlg().remaining().join(QStringLiteral(" | ")));
        dlg().clear();
    }
    box->setText(avant);
    QCoreApplication::processEvents();
    dlg().clear();
    return faults;
}

// One number column of a grid: each text typed into its first line's cell, then Enter.
QStringList NumberBoxesTest::walkCell(const QString& where, FlexGrid* grid, int col)
{
    QStringList faults;
    const DeclarationNombre d = *ColonneNombre(grid, col);
    const int row = grid->FixedRows() < grid->Rows() ? grid->FixedRows() : 0;
    for (const char* t : kTextes) {
        const QString texte = QString::fromUtf8(t);
        grid->setFocus();
        grid->setRow(row);
        grid->setCol(col);
        const std::optional<double> avant = grid->NumberMatrix(row, col);
        // The cell is emptied first, as the clerk does with Backspace.
        for (qsizetype i = grid->TextMatrix(row, col).size(); i > 0; --i)
            QTest::keyClick(grid, Qt::Key_Backspace);
        const LectureNombre attendu = LitNombreSaisiDetail(texte, d.forme);
        const qsizetype vus = dlg().prompts().size();
        if (!attendu.nombre)
            dlg().expectMsgBox(vbOK, nomDit(d.nom()));
        QTest::keyClicks(grid, texte);
        QTest::keyClick(grid, Qt::Key_Return);
        QCoreApplication::processEvents();
        const std::optional<double> lu = grid->NumberMatrix(row, col);
        if (attendu.nombre && lu != attendu.nombre)
            faults << QStringLiteral("%1: \"%2\" donne %3 (\"%4\"), attendu %5")
                          .arg(where, texte, nombre(lu), grid->TextMatrix(row, col), nombre(attendu.nombre));
        if (!attendu.nombre && lu != avant)
            faults << QStringLiteral("%1: \"%2\" refusé, la cellule garde %3 au lieu de %4")
                          .arg(where, texte, nombre(lu), nombre(avant));
        const qsizetype dits = dlg().prompts().size() - vus;
        if (attendu.nombre && dits != 0)
            faults << QStringLiteral("%1: \"%2\" accepté avec %3 message(s)").arg(where, texte).arg(dits);
        if (!dlg().unexpected().isEmpty() || !dlg().remaining().isEmpty())
            faults << QStringLiteral("%1: \"%2\" boîtes %3 / attendue jamais montrée %4")
                          .arg(where, texte, dlg().unexpected().join(QStringLiteral(" | ")),
                               dlg().remaining().join(QStringLiteral(" | ")));
        dlg().clear();
    }
    return faults;
}

TEST_F(NumberBoxesTest, EveryNumberBoxAndGridCellReadsTypedNumbersOrSaysWhyTakingNothing)
{
    QStringList faults, walked;
    int boxes = 0, cells = 0;
    openEach([&](const QString& window, Form* f) {
        for (QLineEdit* box : f->findChildren<QLineEdit*>()) {
            if (!NombreDeclare(box) || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            faults << walkBox(window + QStringLiteral(" / ") + box->objectName(), box);
            ++boxes;
        }
        for (FlexGrid* grid : f->findChildren<FlexGrid*>()) {
            if (!grid->isVisible() || !grid->isEnabled())
                continue;
            for (int col : ColonnesNombre(grid)) {
                faults << walkCell(QStringLiteral("%1 / %2 colonne %3").arg(window, grid->objectName()).arg(col), grid, col);
                ++cells;
            }
        }
    });
    for (const QString& line : faults)
        std::printf("%s\n", qPrintable(line));
    std::printf("%d boîtes et %d colonnes de nombres essayées\n", boxes, cells);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults";
    EXPECT_GT(boxes, 0);
    EXPECT_GT(cells, 0);
}

}  // namespace
