// Rental period of the contract: first and last day, their weekday names and the number
// of days, kept in step whichever of them the user moves.
#include <QLabel>
#include <QLineEdit>

#include "contract/Zaririon.h"
#include "data/DateSerial.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace {
const QString kFormatDate = QStringLiteral("dd.MM.yyyy");

void avertit(const QString& cle, const QString& suite = {})
{
    QString texte = LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), cle);
    if (!suite.isEmpty())
        texte += QStringLiteral("\r\r") + suite;
    dialogs().MsgBox(texte, vbExclamation, QString());
}
}  // namespace

bool Zaririon::dateValide(const MaskedEdit* champ, QDate* date) const
{
    // Read as every date the clerk types in the program; a day the calendar lacks is none.
    const QDate d = DateSerial::recognise(champ->Text());
    if (date)
        *date = d;
    return d.isValid();
}

void Zaririon::ecritDate(MaskedEdit* champ, QLabel* jour, const QDate& date)
{
    champ->setText(date.toString(kFormatDate));
    jour->setText(RetourneNomJour(date));
}

void Zaririon::ecritJoursSemaine()
{
    QDate d;
    if (dateValide(MaskedEditDateD, &d))
        Label10->setText(RetourneNomJour(d));
    if (dateValide(MaskedEditDateF, &d))
        Label11->setText(RetourneNomJour(d));
}

void Zaririon::ecritJours(const QDate& debut, const QDate& fin)
{
    Label9->setText(QString::number(debut.daysTo(fin) + 1));
}

// A first day earlier, B first day later, C last day earlier, D last day later. While
// either field does not hold a date there is nothing to move from.
void Zaririon::deplacePeriode(char mouvement)
{
    QDate d, f;
    if (!dateValide(MaskedEditDateD, &d) || !dateValide(MaskedEditDateF, &f))
        return;
    switch (mouvement) {
    case 'A':
        d = d.addDays(-1);
        ecritDate(MaskedEditDateD, Label10, d);
        break;
    case 'B':
        d = d.addDays(1);
        ecritDate(MaskedEditDateD, Label10, d);
        if (f < d) {
            f = d;
            ecritDate(MaskedEditDateF, Label11, f);
        }
        break;
    case 'C':
        f = f.addDays(-1);
        ecritDate(MaskedEditDateF, Label11, f);
        if (f < d) {
            d = f;
            ecritDate(MaskedEditDateD, Label10, d);
        }
        break;
    case 'D':
        f = f.addDays(1);
        ecritDate(MaskedEditDateF, Label11, f);
        break;
    default: return;
    }
    ecritJours(d, f);
    suitPeriode();
}

void Zaririon::DateD_Click() { deplacePeriode('A'); }
void Zaririon::Label10_Click() { deplacePeriode('B'); }
void Zaririon::DateF_Click() { deplacePeriode('C'); }
void Zaririon::Label11_Click() { deplacePeriode('D'); }

namespace {
// What a date field takes as typed: digits, the separators the shop's dates use, and the
// control keys (Backspace, Ctrl+A ...).
bool caractereDate(int k) { return k < 32 || (k >= '0' && k <= '9') || k == '.' || k == '/' || k == '-'; }
}  // namespace

void Zaririon::MaskedEditDateD_KeyPress(int& KeyAscii)
{
    toucheDate(MaskedEditDateD, QStringLiteral("MsgDateDebLocErr"), 'B', 'A', KeyAscii);
}

void Zaririon::MaskedEditDateF_KeyPress(int& KeyAscii)
{
    toucheDate(MaskedEditDateF, QStringLiteral("MsgDateFinLocErr"), 'D', 'C', KeyAscii);
}

void Zaririon::toucheDate(MaskedEdit* champ, const QString& cleErreur, char plus, char moins, int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        dateQuittee(champ, cleErreur);
    } else if (dateValide(champ) && (KeyAscii == '+' || KeyAscii == '-')) {
        deplacePeriode(KeyAscii == '+' ? plus : moins);
        KeyAscii = 0;
    } else if (!caractereDate(KeyAscii)) {
        KeyAscii = 0;
    }
}

void Zaririon::Label9_Change()
{
    // An edited contract shows its days; elsewhere the days set the last day.
    if (glb().GlbModeZaririon == 0)
        return;
    QDate d;
    if (!dateValide(MaskedEditDateD, &d))
        return;
    const qint64 n = JoursEntete();
    const QDate f = d.addDays(n - 1);
    // A count that would leave the calendar moves nothing.
    if (!f.isValid() || f.year() > 9999 || f.year() < 100)
        return;
    ecritDate(MaskedEditDateF, Label11, f);
    suitPeriode();
}

void Zaririon::MaskedEditDateD_LostFocus() { dateQuittee(MaskedEditDateD, QStringLiteral("MsgDateDebLocErr")); }

void Zaririon::MaskedEditDateF_LostFocus() { dateQuittee(MaskedEditDateF, QStringLiteral("MsgDateFinLocErr")); }

void Zaririon::dateQuittee(MaskedEdit* champ, const QString& cleMessage)
{
    if (!champ->isEnabled())
        return;
    const bool debut = champ == MaskedEditDateD;
    QDate d, f;
    if (!dateValide(champ, debut ? &d : &f)) {
        // Never kept half-typed: no line may take it as its date.
        avertit(cleMessage, TexteNumero(462));
        const QDate avant = debut ? m_periodeDu : m_periodeAu;
        if (avant.isValid())
            ecritDate(champ, debut ? Label10 : Label11, avant);
        else
            champ->setText(QString());
        return;
    }
    if (!dateValide(debut ? MaskedEditDateF : MaskedEditDateD, debut ? &f : &d)) {
        ecritDate(champ, debut ? Label10 : Label11, debut ? d : f);
        return;
    }
    // The first day never after the last: the other end follows the typed one.
    if (f < d) {
        if (debut)
            f = d;
        else
            d = f;
    }
    ecritDate(MaskedEditDateD, Label10, d);
    ecritDate(MaskedEditDateF, Label11, f);
    ecritJours(d, f);
    suitPeriode();
}

void Zaririon::suitLigne(int row)
{
    using namespace DetaiLocGrid;
    Grid1->setTextMatrix(row, Du, m_periodeDu.toString(kFormatDate));
    Grid1->setTextMatrix(row, Au, m_periodeAu.toString(kFormatDate));
    EcritNombreLigne(row, NbreJours, double(qMax<qint64>(0, m_periodeDu.daysTo(m_periodeAu) + 1)));
    if (Grid1->TextMatrix(row, Article).isEmpty())
        return;
    repriceLigne(row);
    const int ligne = Grid1->Row();
    const int colonne = Grid1->Col();
    Grid1->setRow(row);
    CalculeAssurance(Grid1->TextMatrix(row, Cat), JoursLigne(row, NbreJours), JoursLigne(row, NbreJoursAvant));
    Grid1->setRow(ligne);
    Grid1->setCol(colonne);
}

void Zaririon::suitPeriode()
{
    using namespace DetaiLocGrid;
    QDate d, f;
    if (!m_periodeSuivie || archive() || !dateValide(MaskedEditDateD, &d) || !dateValide(MaskedEditDateF, &f))
        return;
    if (d == m_periodeDu && f == m_periodeAu)
        return;
    const QDate ancienDu = m_periodeDu;
    const QDate ancienAu = m_periodeAu;
    m_periodeDu = d;
    m_periodeAu = f;

    const Globals& g = glb();
    QList<int> suivent, propres;
    for (int r = 0; r < Grid1->Rows(); ++r) {
        if (Grid1->TextMatrix(r, Rendu) == g.GlbOui)
            continue;
        const bool article = !Grid1->TextMatrix(r, Article).isEmpty();
        const bool commeEntete = DateSerial::recognise(Grid1->TextMatrix(r, Du)) == ancienDu
                                 && DateSerial::recognise(Grid1->TextMatrix(r, Au)) == ancienAu;
        if (commeEntete || (!article && g.GlbModeZaririon == 1))
            suivent << r;
        else if (article)
            propres << r;
    }
    if (!propres.isEmpty() && m_lignesPropresSuivent < 0)
        m_lignesPropresSuivent = dialogs().MsgBox(TexteNumero(463), vbYesNo + vbQuestion, QString()) == vbYes ? 1 : 0;
    if (m_lignesPropresSuivent == 1)
        suivent << propres;
    bool prix = false;
    for (int r : suivent) {
        suitLigne(r);
        prix = prix || !Grid1->TextMatrix(r, Article).isEmpty();
    }
    if (prix)
        CalculeTotaux();
}

void Zaririon::MaskedEditDateF_GotFocus()
{
    peintFocus(MaskedEditDateF, true);
    if (!dateValide(MaskedEditDateF))
        avertit(QStringLiteral("MsgDateFinLocErr"));
}
