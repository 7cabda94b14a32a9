// The course sheet's save, its copy and the cashing of the amount newly paid.
#include "courses/FicheCours.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "courses/CoursCommun.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/StoredState.h"
#include "data/tables/CourseTables.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

using namespace Cours;
namespace F = FichesCoursF;

namespace {
const QString kRayonCours = QStringLiteral("Cours de ski");
}  // namespace

bool FicheCours::litDates(double* debut, double* fin)
{
    bool okDebut = false;
    bool okFin = false;
    *debut = DateSerial::fromText(ComboDateDebut->currentText(), &okDebut);
    *fin = DateSerial::fromText(ComboDateFin->currentText(), &okFin);
    if (okDebut && okFin)
        return true;
    // Refused before anything is cashed or written, so nothing is half done.
    dialogs().MsgBox(TexteNumero(720), vbCritical);
    (okDebut ? ComboDateFin : ComboDateDebut)->setFocus();
    return false;
}

bool FicheCours::controleNombres()
{
    // Nothing is cashed or written while one of them is no number.
    return ControleNombres({TextAge, TextNombrePers, TextPrix, TextDejaEncaisse});
}

bool FicheCours::ecritChamps(Recordset& rs, double cle, double dateDebut, double dateFin, bool avecEncaisse)
{
    const std::pair<QString, QVariant> champs[] = {
        {F::DateFiche, cle},
        {F::Prenom, TextPrenom->text()},
        {F::Nom, TextNom->text()},
        {F::Niveau, ComboNiveau->currentText()},
        {F::Moniteur, ComboMoniteur->currentText()},
        {F::Langues, ComboLangues->currentText()},
        {F::Rendezvous, ComboRendezVous->currentText()},
        {F::TypeCours, ComboTypeCours->currentText()},
        {F::TypeCoursPrive, TypeCoursPrive->isChecked()},
        {F::NombrePersonne, NombreCourant(TextNombrePers)},
        {F::HeureD, positionHeure(HeureDebut)},
        {F::HeureF, positionHeure(HeureFin)},
        {F::Telephone, TextTelephone->text()},
        {F::Age, NombreCourant(TextAge)},
        {F::DateDebut, dateDebut},
        {F::DateFin, dateFin},
        {F::Attribue, 0},
        {F::Prix, NombreCourant(TextPrix)},
        {F::DejaEncaisse, NombreCourant(TextDejaEncaisse)},
        {F::remarques, TextRemarques->toPlainText()},
    };
    for (const auto& [champ, valeur] : champs) {
        if (!avecEncaisse && champ == F::DejaEncaisse)
            continue;
        // Texts are stored as typed; an empty box is the empty text, never Null.
        const QVariant v = valeur.typeId() == QMetaType::QString && valeur.toString().isNull()
                               ? QVariant(QStringLiteral(""))
                               : valeur;
        if (!rs.setField(champ, v))
            return false;
    }
    return rs.update();
}

void FicheCours::Command2_Click()
{
    if (TextPrenom->text().isEmpty()) {
        dialogs().MsgBox(TexteNumero(588), vbCritical + vbOKOnly, {});
        return;
    }
    double dateDebut = 0;
    double dateFin = 0;
    if (!litDates(&dateDebut, &dateFin) || !controleNombres())
        return;

    // What the clerk cashed since the load, to the centime: the till's journal and the sheet
    // agree on every centime.
    const qint64 nouveau = std::llround(NombreCourant(TextDejaEncaisse) * 100);
    const qint64 ancien = std::llround(m_ancienEncaisse * 100);
    const bool encaisse = nouveau != ancien
                          && dialogs().MsgBox(TexteNumero(87),
                                              vbYesNo + vbQuestion, {})
                                 == vbYes;

    const QString trait = LabelTypeTrait->text();
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    Transaction t(*db);
    QString erreur;
    bool ok = true;
    if (encaisse) {
        const double montantPoste = double(nouveau - ancien) / 100;
        ok = EncaisseCours(*db, kRayonCours, 0, 0, montantPoste, montantPoste, m_fraisCaisse,
                           TypePaiement->currentText(), &erreur);
    }
    const double cle = glb().GlbCleFicheCours;
    DataError change;
    if (ok && (trait == QLatin1String("1") || trait == QLatin1String("0"))) {
        Recordset rs;
        bool existe = false;
        if (trait == QLatin1String("0")) {
            // Another workstation changed the sheet since it was loaded here: nothing is
            // cashed or written over it.
            ok = m_charge.check(*db, &change);
            // A sheet deleted meanwhile is written anew below rather than lost.
            if (!ok && change.code == DataCode::ChangedElsewhere && change.at == 1) {
                ok = true;
                change = DataError();
            }
            ok = ok && rs.open(*db, requeteFiche(cle, kToleranceEcriture));
            existe = ok && !rs.eof();
            // The row shown was keyed a few seconds from the key asked for: it is that row
            // the user changed, and it takes the key held, so the contract line finds it.
            if (ok && !existe && m_cleChargee > 0) {
                ok = rs.open(*db, requeteFiche(m_cleChargee, kToleranceEcriture));
                existe = ok && !rs.eof();
            }
        }
        // A stored sheet no longer found at all is written anew rather than lost.
        if (ok && !existe)
            ok = rs.open(*db, Query(QStringLiteral("Select * from FichesCours where 0 = 1")));
        ok = ok && (existe ? rs.edit() : rs.addNew()) && ecritChamps(rs, cle, dateDebut, dateFin, !existe);
        // What this window cashed or corrected adds to what is cashed now, whoever else
        // cashed on the sheet meanwhile.
        DataError pourquoi;
        const double difference = NombreCourant(TextDejaEncaisse) - m_ancienEncaisse;
        if (ok && existe && difference != 0
            && !StoredState::addTo(*db, F::Table, F::DateFiche, cle, {{F::DejaEncaisse, difference}}, &pourquoi)) {
            ok = false;
            erreur = RaisonBase(pourquoi);
        }
        if (!ok && erreur.isEmpty())
            erreur = change.isNull() ? RaisonBase(rs.reason()) : RaisonBase(change);
    }
    if (!ok || !t.commit()) {
        // Neither the cash journal row nor the sheet, and the drawer stays shut: the user
        // can try again.
        t.rollback();
        if (!change.isNull()) {
            if (DemandeRecharge(change))
                rechargeFiche();
            return;
        }
        ErreurBase(erreur.isEmpty() ? RaisonBase(db->reason()) : erreur);
        return;
    }
    // The drawer opens for a payment stored for good, never for one rolled back.
    if (encaisse)
        OuvreTiroirCours();
    Unload();
}

double FicheCours::nouvelleCleLibre(Database& db)
{
    double cle = DateSerial::toSerial(Now());
    for (;;) {
        Recordset rs(db, requeteFiche(cle, kToleranceEcriture));
        if (!rs.isOpen() || rs.eof())
            return cle;
        cle += 1.0 / 86400;
    }
}

void FicheCours::Command14_Click()
{
    double dateDebut = 0;
    double dateFin = 0;
    if (!litDates(&dateDebut, &dateFin) || !controleNombres())
        return;
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;
    // Two copies within one second would otherwise share a key.
    const double cle = nouvelleCleLibre(*db);
    Recordset rs;
    Transaction t(*db);
    if (!rs.open(*db, Query(QStringLiteral("Select * from FichesCours where 0 = 1"))) || !rs.addNew() || !ecritChamps(rs, cle, dateDebut, dateFin)
        || !t.commit()) {
        ErreurBase(rs.lastError().isEmpty() ? RaisonBase(db->reason()) : RaisonBase(rs.reason()));
        return;
    }
    glb().GlbCleFicheCours = cle;
    dialogs().MsgBox(TexteNumero(587), vbOKOnly);
    TextPrenom->setFocus();
}

bool FicheCours::EncaisseCours(Database& db, const QString& Rayon, double RabaisPourcent, double RabaisFr,
                               double EncaissementTotal, double PrixTotalPce, double Frais,
                               const QString& TypePaiementTexte, QString* erreur)
{
    const Globals& g = glb();
    namespace C = CaisseF;
    const QDateTime maintenant = Now();
    Recordset rs;
    const std::pair<QString, QVariant> champs[] = {
        {C::Date, maintenant.date()},
        {C::Heure, maintenant},
        {C::NumMagasin, g.GlbNumStock.leftJustified(20, QLatin1Char(' '), true)},
        {C::NumCaisse, g.GlbNumCaisse.leftJustified(20, QLatin1Char(' '), true)},
        {C::TypePaiement, TypePaiementTexte.left(50)},
        {C::Encaissementtotal, EncaissementTotal},
        {C::nbrePce, 1},
        {C::Rayon, Rayon},
        {C::RabaisPourcent, RabaisPourcent},
        {C::RabaisFr, RabaisFr},
        {C::PrixtotalPce, PrixTotalPce},
        {C::FraisCaisse, Frais},
        {C::Drapeau, 1},
        {C::TypeRayon, g.GlbTypeLoc == 1 ? 6 : 5},
    };
    bool ok = rs.open(db, Query(QStringLiteral("Select * from Caisse where 0 = 1"))) && rs.addNew();
    for (const auto& [champ, valeur] : champs)
        ok = ok && rs.setField(champ, valeur);
    ok = ok && rs.update();
    if (!ok && erreur)
        *erreur = RaisonBase(rs.reason());
    return ok;
}

void FicheCours::OuvreTiroirCours()
{
    const Globals& g = glb();
    EcritImprimanteDefaut(g.GlbImprimanteCaisse);
    ChoisitImprimante(g.GlbImprimanteCaisse);
    if (g.GlbOuvertureCaisse == 1) {
        Printer& p = printer();
        if (!g.GlbPoliceTicket.isEmpty())
            p.setFontName(g.GlbPoliceTicket);
        const QString police = p.FontName();
        p.setOrientation(vbPRORPortrait);
        ImpulsionTiroir(police);
        p.EndDoc();
    }
    EcritImprimanteDefaut(g.GlbImprimanteLoc);
    ChoisitImprimante(g.GlbImprimanteLoc);
}
