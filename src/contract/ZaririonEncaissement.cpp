// What was cashed on a contract: the total per contract and day, the history row of each
// recorded save, and the history box of the button "Hist. Enc.".
#include "contract/Zaririon.h"

#include <QComboBox>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

namespace {

// A moment as the system's general date shows it: the date, and the time of day when
// there is one.
QString dateGenerale(const QDateTime& moment)
{
    if (moment.time() == QTime(0, 0))
        return moment.date().toString(QStringLiteral("dd.MM.yyyy"));
    return moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

}  // namespace

bool Zaririon::EnregistreEncaissement(double Montant)
{
    const Globals& g = glb();
    auto base = OuvreBase(g.GlbBase);
    if (!base)
        return false;
    const QDate aujourdhui = Date();
    // One row per contract and day: the day's saves add up in it.
    Recordset rs(*base, Query(QStringLiteral("SELECT * FROM EncaissementZaririon WHERE UZaririon = ? AND "
                                             "UDateEncaissement = ?"),
                              {g.GlbCleZaririon, DateSerial::dayNumber(aujourdhui)}));
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return false;
    }
    if (rs.eof()) {
        rs.addNew();
        rs.setField(EncaissementZaririonF::UDateEncaissement, aujourdhui);
        rs.setField(EncaissementZaririonF::UZaririon, g.GlbCleZaririon);
        rs.setField(EncaissementZaririonF::UEncaissement, Montant);
    } else {
        // Added to the day's amount as stored: another workstation's cashing on the same
        // contract today stays in it.
        if (!base->exec(QStringLiteral("UPDATE EncaissementZaririon SET UEncaissement = COALESCE(UEncaissement, 0) + ? "
                                       "WHERE UZaririon = ? AND UDateEncaissement = ?"),
                        {Montant, g.GlbCleZaririon, DateSerial::dayNumber(aujourdhui)})) {
            ErreurBase(base->reason());
            return false;
        }
        return true;
    }
    if (!rs.update()) {
        ErreurBase(rs.reason());
        return false;
    }
    return true;
}

bool Zaririon::EncaisseHistorique(double Montant, const QString& Qui, const QString& TypePaiement, int32_t NumFiche)
{
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return false;
    Recordset rs(*base, HistoEncF::Table);
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return false;
    }
    rs.addNew();
    rs.setField(HistoEncF::Date, Now());
    rs.setField(HistoEncF::TypePaiement, TypePaiement);
    rs.setField(HistoEncF::Qui, Qui);
    rs.setField(HistoEncF::Montant, Montant);
    rs.setField(HistoEncF::NumFiche, NumFiche);
    if (!rs.update()) {
        ErreurBase(rs.reason());
        return false;
    }
    return true;
}

void Zaririon::Command8_Click()
{
    const Globals& g = glb();
    QString texte;
    // A new contract has no payments yet: GlbCleZaririon still names the contract the
    // list opened last, whose history is not this one's.
    if (g.GlbModeZaririon != 1) {
        if (auto base = OuvreBase(g.GlbBase)) {
            Recordset rs(*base, Query(QStringLiteral("SELECT * FROM HistoEnc WHERE NumFiche = ?"), {g.GlbCleZaririon}));
            if (!rs.isOpen())
                ErreurBase(rs.reason());
            for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
                const QDateTime quand = rs.fieldDate(HistoEncF::Date);
                texte += dateGenerale(quand.isValid() ? quand : Now()) + '\t' + rs.fieldText(HistoEncF::Qui) + '\t' +
                         rs.fieldText(HistoEncF::TypePaiement) + '\t' +
                         FormateMontant(rs.fieldDouble(HistoEncF::Montant)) + '\r';
            }
        }
    }
    dialogs().MsgBox(texte, vbOKOnly, TexteNumero(550));
}
