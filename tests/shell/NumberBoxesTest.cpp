// Every window that takes a typed number, walked box by box on the shown window: each
// declared number box gets "12,50", "1'250.00", "abc" and an emptied box typed with real
// keys, each declared number column of a grid the three texts, and holds the number its kind
// reads (its text written as the program writes it) or tells the clerk why, once, naming the
// box, with nothing taken, whatever its input mask drops. The windows come from the list of
// every window the program opens.
#include <algorithm>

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

const char* const kTextes[] = {"12,50", "1'250.00", "abc", ""};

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

// A text the box's declaration takes, to stand in it before each typing: what it held
// when the window opened, else its smallest number.
QString tenu(QLineEdit* box, const QString& avant, const FormeSaisie& forme)
{
    const auto* masque = qobject_cast<MaskedEdit*>(box);
    const bool tient = !masque || masque->tientDansMasque(avant);
    if (!avant.trimmed().isEmpty() && tient && LitNombreSaisi(avant, forme))
        return avant;
    const double bas = forme.signe ? forme.minimum : std::max(forme.minimum, 0.0);
    return QString::number(std::clamp(0.0, bas, std::max(bas, forme.maximum)));
}

// What the clerk typed in the box, as its reading sees it.
QString tapeDans(QLineEdit* box)
{
    const auto* masque = qobject_cast<MaskedEdit*>(box);
    return !masque ? box->text() : masque->Mask().isEmpty() ? masque->Text() : masque->ClipText();
}

// One box: each text typed with the keyboard over a number it holds (the box emptied with
// Delete first, events processed after each key), then read as the window reads it. A text
// that is a number of the box's kind reads as that number, without a word; any other is told
// once, naming the box, and nothing is taken from it: the box keeps the number it held (what
// its mask or validator refused) or the text typed, to be corrected. An emptied box that held
// a number is refused, whatever its mask or display format, but where its declaration says an
// empty box means 0; never is a character dropped silently before the reading.
QStringList NumberBoxesTest::walkBox(const QString& where, QLineEdit* box)
{
    QStringList faults;
    const DeclarationNombre d = *NombreDeclare(box);
    auto* edit = qobject_cast<MaskedEdit*>(box);
    // A text set in the box by the program, as the window sets it.
    const auto pose = [this, edit, box](const QString& texte) {
        if (edit)
            edit->setText(texte);
        else
            box->setText(texte);
        QCoreApplication::processEvents();
        dlg().clear();
    };
    const QString avant = edit ? edit->Text() : box->text();
    const QString depart = tenu(box, tapeDans(box), d.forme);
    for (const char* t : kTextes) {
        const QString texte = QString::fromUtf8(t);
        pose(depart);
        const std::optional<double> tenuAvant = LitNombreSaisi(tapeDans(box), d.forme);
        const bool videRefuse = !d.forme.videVautZero && tenuAvant;
        const LectureNombre attendu = !texte.isEmpty() ? LitNombreSaisiDetail(texte, d.forme)
                                      : videRefuse     ? LectureNombre{std::nullopt, RefusNombre::PasUnNombre}
                                                       : LectureNombre{0.0};
        const qsizetype vus = dlg().prompts().size();
        if (!attendu.nombre)
            dlg().expectMsgBox(vbOK, nomDit(d.nom()));
        box->setFocus();
        QCoreApplication::processEvents();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QCoreApplication::processEvents();
        for (const QChar c : texte) {
            QTest::keyClick(box, c.toLatin1());
            QCoreApplication::processEvents();
        }
        const QString tape = tapeDans(box);
        const std::optional<double> lu = ControleNombre(box);
        QCoreApplication::processEvents();
        const QString dit = texte.isEmpty() ? QStringLiteral("(vidée)") : texte;
        const qsizetype dits = dlg().prompts().size() - vus;
        if (attendu.nombre) {
            if (lu != attendu.nombre)
                faults << QStringLiteral("%1: \"%2\" lu %3, attendu %4").arg(where, dit, nombre(lu), nombre(attendu.nombre));
            if (dits != 0)
                faults << QStringLiteral("%1: \"%2\" accepté avec %3 message(s)").arg(where, dit).arg(dits);
            if (NombreCourant(box) != *attendu.nombre)
                faults << QStringLiteral("%1: \"%2\" compte %3").arg(where, dit, nombre(NombreCourant(box)));
        } else {
            // Refused: the box holds the number it had, or the text typed to be corrected.
            if (lu && lu != tenuAvant)
                faults << QStringLiteral("%1: \"%2\" refusé mais lu %3 (la boîte tenait %4)")
                              .arg(where, dit, nombre(lu), nombre(tenuAvant));
            if (!lu && tape != texte)
                faults << QStringLiteral("%1: \"%2\" refusé, la boîte montre \"%3\"").arg(where, dit, tape);
        }
        if (!dlg().unexpected().isEmpty() || !dlg().remaining().isEmpty())
            faults << QStringLiteral("%1: \"%2\" boîtes %3 / attendue jamais montrée %4")
                          .arg(where, dit, dlg().unexpected().join(QStringLiteral(" | ")),
                               dlg().remaining().join(QStringLiteral(" | ")));
        dlg().clear();
    }
    pose(avant);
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
        if (texte.isEmpty())
            continue;  // a cell emptied keeps its own rules of the line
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
            // A box whose mask takes digits only holds a number: it is declared, so that what
            // its mask refuses is told.
            const auto* masque = qobject_cast<MaskedEdit*>(box);
            if (masque && !masque->Mask().isEmpty() && !NombreDeclare(box) &&
                masque->Mask().count(QLatin1Char('#')) + masque->Mask().count(QLatin1Char('9')) == masque->Mask().size())
                faults << QStringLiteral("%1 / %2: boîte de chiffres non déclarée").arg(window, box->objectName());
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
