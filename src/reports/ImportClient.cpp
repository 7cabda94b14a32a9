#include "reports/ImportClient.h"

#include <QDir>
#include <QStringList>

#include "data/Database.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/FichierExport.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/Textes.h"

namespace {

// Writes one client of the import; false when the row cannot be stored.
bool ajouteClient(Recordset& rs, const QStringList& t)
{
    using namespace ClientF;
    const QString vide;
    rs.addNew();
    rs.setField(Titre, t.value(0).left(25));
    rs.setField(Nom, t.value(1));
    rs.setField(Prenom, t.value(2));
    rs.setField(Adresse, t.value(3).left(25));
    rs.setField(Adresse2, t.value(4));
    rs.setField(Adresse3, t.value(5));
    rs.setField(Npa, t.value(7).left(7));
    rs.setField(Localite, t.value(8));
    rs.setField(Telephon, t.value(11));
    rs.setField(Identite, QStringLiteral("IMP"));
    rs.setField(Pays, t.value(9));
    for (int n = 1; n <= 4; ++n)
        rs.setField(prenom(n), vide);
    for (int n = 1; n <= 4; ++n)
        rs.setField(poids(n), 0);
    for (int n = 1; n <= 4; ++n)
        rs.setField(sem(n), 0);
    rs.setField(NumCarteCredit, vide);
    rs.setField(DateEcheance, vide);
    rs.setField(Email, t.value(10));
    for (const QString& c : {FacTitre, FacNom, FacPrenom, facAdresse(1), facAdresse(2), facAdresse(3), FacNpa,
                             FacLocalite, FacPays})
        rs.setField(c, vide);
    rs.setField(Rabais, 0);
    rs.setField(TxtMoniteur, vide);
    rs.setField(VIP, 0);
    rs.setField(Moniteur, 0);
    rs.setField(Provenance, vide);
    rs.setField(Membre, 0);
    rs.setField(DateMembre, 0);
    rs.setField(DateNaissance, 0);
    rs.setField(Benevole, 0);
    rs.setField(Activites, vide);
    return rs.update();
}

// The fields read from a line, with the width the three the shop always cut are cut to.
struct ChampLu {
    int position;
    const QString& champ;
    int coupe;  // 0: stored whole, so it must fit its field
};

const ChampLu champsLus[] = {{0, ClientF::Titre, 25},    {1, ClientF::Nom, 0},      {2, ClientF::Prenom, 0},
                             {3, ClientF::Adresse, 25},  {4, ClientF::Adresse2, 0}, {5, ClientF::Adresse3, 0},
                             {7, ClientF::Npa, 7},       {8, ClientF::Localite, 0}, {9, ClientF::Pays, 0},
                             {10, ClientF::Email, 0},    {11, ClientF::Telephon, 0}};

// A value as a message shows it: what cannot be shown as "?", a long one cut.
QString montre(const QString& v)
{
    QString out = v.left(40);
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter)
            c = QLatin1Char('?');
    return v.size() > 40 ? out + QStringLiteral("…") : out;
}

// Why a line cannot be stored whole (a field beyond its width, characters that are not
// text: a file that is not a client list), or "" when it can.
QString refusLigne(const Recordset& rs, const QStringList& t)
{
    for (const ChampLu& c : champsLus) {
        const QString v = t.value(c.position);
        for (const QChar ch : v)
            if ((ch.category() == QChar::Other_Control && ch != u'\r' && ch != u'\n' && ch != u'\t') ||
                ch == QChar::ReplacementCharacter || ch.isNonCharacter())
                return TexteNumero(348).arg(montre(v));
        const int taille = rs.fieldSize(c.champ);
        if (c.coupe == 0 && taille > 0 && v.size() > taille)
            return TexteNumero(777).arg(c.champ).arg(taille).arg(montre(v));
    }
    return {};
}

}  // namespace

void ImportClient_Click(FenetrePrincipale& menu)
{
    dialogs().MsgBox(TexteNumero(3124),
                     vbOKOnly);
    const QString fichier = dialogs().FileOpen(QString(), QString(), QString());
    if (fichier.isEmpty())
        return;  // no file chosen: nothing to import
    const QString local = WinPath::chosenFile(fichier);
    QString texte;
    const bool lu = !local.isEmpty() && LegacyText::readFile(local, &texte);
    if (!lu) {
        dialogs().MsgBox(TexteNumero(700).arg(QDir::toNativeSeparators(local.isEmpty() ? fichier : local)), vbCritical);
        return;
    }

    menu.Data1.DatabaseName = glb().GlbBase;
    menu.Data1.RecordSource = ClientF::Table;
    QString erreur;
    if (!menu.Data1.Refresh(&erreur)) {
        dialogs().MsgBox(erreur, vbCritical);
        return;
    }
    Recordset& rs = menu.Data1.recordset();
    // The whole file or nothing: a line that cannot be stored leaves the client file as it
    // was, so the corrected file can be imported again without doubles.
    Transaction tr(*menu.Data1.database());
    // Read by the rule the shop's exports write: a quoted field keeps its ";" and line breaks.
    const QList<QStringList> lignes = LitEnregistrements(texte, QLatin1Char(';'));
    for (int i = 0; i < lignes.size(); ++i) {
        const QStringList& tableau = lignes.at(i);
        QString raison = refusLigne(rs, tableau);
        if (raison.isEmpty() && !ajouteClient(rs, tableau)) {
            raison = RaisonBase(rs.reason());
            rs.cancelUpdate();
        }
        if (!raison.isEmpty()) {
            tr.rollback();
            dialogs().MsgBox(TexteNumero(347).arg(i + 1).arg(raison) + QLatin1Char('\r') + TexteNumero(800),
                             vbCritical);
            return;
        }
    }
    if (!tr.commit()) {
        dialogs().MsgBox(RaisonBase(menu.Data1.database()->reason()) + QLatin1Char('\r') + TexteNumero(800), vbCritical);
        return;
    }
    dialogs().MsgBox(TexteNumero(349).arg(lignes.size()), vbInformation);
}
