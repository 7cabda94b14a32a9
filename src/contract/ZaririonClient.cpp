// The client file kept in step with the contract window's client block: the client step
// of a new contract's save, and the update (or addition) of the window's client.
#include "core/FCT.h"
#include "contract/ZaririonEnregistrement.h"

#include "contract/Zaririon.h"

#include <QComboBox>
#include <QLineEdit>

#include "data/Database.h"
#include "data/Query.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"

namespace {

// The client fields of the block, without cutting.
bool ecritClient(Zaririon& w, Recordset& rs, QString* erreur)
{
    using namespace ClientF;
    Enregistrement::Champs c(rs);
    c(Titre, w.ComboTitre->currentText())(Nom, w.Text1->text())(Prenom, w.text2->currentText())
        (Adresse, w.Text3->text())(Adresse2, w.Text22->text())(Adresse3, w.Text23->text())(Npa, w.Text4->text())
        (Localite, w.Text5->currentText())(Telephon, w.Text6->text())(Identite, w.Text7->text())
        (Pays, w.Combo1->currentText());
    const QString prenoms[] = {Prenom1, Prenom2, Prenom3, Prenom4};
    const QString poids[] = {Poids1, Poids2, Poids3, Poids4};
    const QString semelles[] = {Sem1, Sem2, Sem3, Sem4};
    for (int i = 0; i < 4; ++i)
        c(prenoms[i], w.PrenomInfo[size_t(i)]->text());
    for (int i = 0; i < 4; ++i)
        c(poids[i], NombreCourant(w.Poids[size_t(i)]));
    for (int i = 0; i < 4; ++i)
        c(semelles[i], NombreCourant(w.Semelle[size_t(i)]));
    c(NumCarteCredit, MasqueCarte(w.TextCarteCredit->text()))(DateEcheance, w.TextEcheance->text());
    if (!c.ok()) {
        *erreur = c.erreur();
        return false;
    }
    if (!rs.update()) {
        *erreur = RaisonBase(rs.reason());
        return false;
    }
    return true;
}

// Adds the block as a new client; its key goes into TextNumClient.
bool ajouteClient(Zaririon& w, Database& base)
{
    Recordset rs(base, Query(QStringLiteral("Select * from Client where 0 = 1")));
    if (!rs.isOpen() || !rs.addNew()) {
        w.m_erreurEnregistrement = RaisonBase(rs.reason());
        return false;
    }
    if (!ecritClient(w, rs, &w.m_erreurEnregistrement))
        return false;
    w.EcritCleClient(rs.fieldLong(ClientF::Cle));
    w.RetientClient();
    return true;
}

}  // namespace

bool Zaririon::ModifieInfoClient()
{
    auto base = OuvreBase(glb().GlbBase);
    if (!base)
        return false;
    const qint64 cle = m_cleClient;
    if (cle < 1)
        // Added under a new number, which the window keeps: the next save updates this
        // client rather than adding it once more.
        return ajouteClient(*this, *base);
    // Another workstation changed the client since it reached this window: nothing of it
    // is written over (the save runs in one transaction, so the check holds to its end).
    DataError change;
    if (cle == m_cleClientCharge && !m_clientCharge.check(*base, &change)
        && !(change.code == DataCode::ChangedElsewhere && change.at == 1)) {
        m_conflitEnregistrement = change.code == DataCode::ChangedElsewhere;
        m_erreurEnregistrement = RaisonBase(change);
        return false;
    }
    Recordset rs(*base, Query(QStringLiteral("Select * from Client where cle = ?"), {cle}));
    if (rs.eof())
        return true;  // the client has left the file: nothing to update
    if (!rs.edit()) {
        m_erreurEnregistrement = RaisonBase(rs.reason());
        return false;
    }
    if (!ecritClient(*this, rs, &m_erreurEnregistrement))
        return false;
    DataError pourquoi;
    if (cle == m_cleClientCharge && !m_clientCharge.reread(*base, &pourquoi)) {
        m_erreurEnregistrement = RaisonBase(pourquoi);
        return false;
    }
    return true;
}

void Zaririon::RetientClient()
{
    m_clientCharge.clear();
    m_cleClientCharge = 0;
    const qint64 cle = m_cleClient;
    if (cle <= 0)
        return;
    auto base = OuvreBase(glb().GlbBase, Silencieux);
    if (base && m_clientCharge.load(*base, ClientF::Table, QString::number(cle),
                                    Query(QStringLiteral("Select * from Client where Cle = ?"), {cle})))
        m_cleClientCharge = cle;
}

bool Enregistrement::etapeClient(Zaririon& w, bool codeEnreg)
{
    const Globals& g = glb();
    if (w.m_cleClient > 0)
        return w.ModifieInfoClient();

    // Whether the client is looked up at all.
    bool chercher = true;
    if (g.GlbEnregistreClientCarte != 0)
        chercher = w.TextCarteCredit->text().trimmed().isEmpty();
    if (g.GlbEnrClientIdentite == 1) {
        chercher = !w.Text7->text().isEmpty();
        if (chercher)
            codeEnreg = true;
    }
    if (!chercher)
        return true;

    auto base = OuvreBase(g.GlbBase);
    if (!base)
        return false;
    Recordset connu(*base, Query(QStringLiteral("Select * from Client where Nom = ? and Prenom = ?"),
                                 {w.Text1->text(), w.text2->currentText()}));
    if (!connu.eof())
        return true;  // known by name: neither updated nor linked

    const bool saison = g.GlbTypeLoc == 1;
    if (!saison && !(g.GlbTypeLoc == 0 && !w.Text1->text().isEmpty() && g.GlbQuestEnreClient == 1))
        return true;
    if (!codeEnreg) {
        const QString q = texteLangue(QStringLiteral("MsgQuestClientEnr"),
                                      QStringLiteral("Ce client n'est pas dans le fichier. Voulez-vous l'enregistrer ?"));
        if (dialogs().MsgBox(q, vbYesNo + vbQuestion, QString()) != vbYes)
            return true;
    }
    if (!ajouteClient(w, *base))
        return false;
    dialogs().MsgBox(texteLangue(QStringLiteral("MsgClientEnr"), QStringLiteral("Le client a été enregistré.")),
                     vbInformation, QStringLiteral("Info"));
    return true;
}
