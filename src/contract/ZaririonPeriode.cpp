// Rental period of the contract: first and last day, their weekday names and the number
// of days, kept in step whichever of them the user moves.
#include <QLabel>
#include <QLineEdit>

#include "contract/Zaririon.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"

namespace {
const QString kFormatDate = QStringLiteral("dd.MM.yyyy");

void avertit(const QString& cle)
{
    dialogs().MsgBox(LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), cle), vbExclamation, QString());
}
}  // namespace

bool Zaririon::dateValide(const MaskedEdit* champ, QDate* date) const
{
    // A field with prompt characters left, or a day that the calendar lacks, is no date.
    const QDate d = QDate::fromString(champ->Text(), kFormatDate);
    if (date)
        *date = d;
    return d.isValid();
}

void Zaririon::ecritDate(MaskedEdit* champ, QLabel* jour, const QDate& date)
{
    champ->setText(date.toString(kFormatDate));
    jour->setText(RetourneNomJour(date));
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
}

void Zaririon::DateD_Click() { deplacePeriode('A'); }
void Zaririon::Label10_Click() { deplacePeriode('B'); }
void Zaririon::DateF_Click() { deplacePeriode('C'); }
void Zaririon::Label11_Click() { deplacePeriode('D'); }

void Zaririon::MaskedEditDateD_KeyPress(int& KeyAscii)
{
    if (!dateValide(MaskedEditDateD))
        return;
    if (KeyAscii == '+')
        deplacePeriode('B');
    else if (KeyAscii == '-')
        deplacePeriode('A');
}

void Zaririon::MaskedEditDateF_KeyPress(int& KeyAscii)
{
    if (!dateValide(MaskedEditDateF))
        return;
    if (KeyAscii == '+')
        deplacePeriode('D');
    else if (KeyAscii == '-')
        deplacePeriode('C');
}

void Zaririon::Label9_Change()
{
    // An edited contract shows its days; elsewhere the days set the last day.
    if (glb().GlbModeZaririon == 0)
        return;
    QDate d;
    if (!dateValide(MaskedEditDateD, &d))
        return;
    const qint64 n = CLng32(Val(Label9->text()));
    const QDate f = d.addDays(n - 1);
    // A count that would leave the calendar moves nothing.
    if (!f.isValid() || f.year() > 9999 || f.year() < 100)
        return;
    ecritDate(MaskedEditDateF, Label11, f);
}

void Zaririon::MaskedEditDateD_LostFocus()
{
    if (!dateValide(MaskedEditDateD))
        avertit(QStringLiteral("MsgDateDebLocErr"));
}

void Zaririon::MaskedEditDateF_GotFocus()
{
    peintFocus(MaskedEditDateF, true);
    if (!dateValide(MaskedEditDateF))
        avertit(QStringLiteral("MsgDateFinLocErr"));
}
