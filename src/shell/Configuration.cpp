// The shop configuration kept in the article database, copied into the shared variables
// once at start-up: currencies, course-sheet remarks, group-course hours, department types.
#include "data/Recordset.h"
#include "data/tables/AdminTables.h"
#include "data/tables/ShellTables.h"
#include "platform/Dialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

double nombre(const Recordset& rs, const QString& champ) { return rs.fieldDouble(champ); }  // Null gives 0

QString texte(const Recordset& rs, const QString& champ, const QString& siNull)
{
    const QVariant v = rs.field(champ);
    return v.isNull() ? siNull : v.toString();
}

int16_t heure(const Recordset& rs, const QString& champ) { return CInt16(rs.fieldDouble(champ)); }

}  // namespace

void MENU1::ChargeConfiguration()
{
    namespace C = ConfigurationF;
    Globals& g = glb();

    // A settings file that names no article database (damaged, or the key missing) is said
    // as such, with the file and the key, not as a path outside the data folder.
    if (g.GlbBaseDonneearticle.trimmed().isEmpty()) {
        dialogs().MsgBox(TexteNumero(3631).arg(WinPath::shown(g.GlbCheminIni), QStringLiteral("BaseDonneearticle"),
                                                QStringLiteral("ARCHIVEARTICLE")),
                         vbExclamation);
        return;
    }
    Data1.DatabaseName = g.GlbBaseDonneearticle;
    Data1.RecordSource = C::Table;
    QString erreur;
    if (!Data1.Refresh(&erreur)) {
        // Without the article database the start goes on with empty settings.
        dialogs().MsgBox(TexteNumero(757).arg(g.GlbBaseDonneearticle, erreur),
                         vbExclamation);
        return;
    }
    Recordset& rs = Data1.recordset();
    if (rs.eof()) {
        dialogs().MsgBox(TexteNumero(599), vbOKOnly);
    } else {
        g.GlbCoursDevise[0] = nombre(rs, C::Euro);
        for (int i = 1; i <= 6; ++i)
            g.GlbCoursDevise[i] = nombre(rs, C::Crs(i));
        for (int i = 0; i <= 6; ++i)
            g.GlbDevise[i] = texte(rs, C::Devise(i), QStringLiteral("-"));
        for (int i = 0; i < 3; ++i)
            g.GlbTextCommentCap[i] = texte(rs, C::TextCommentCap(i + 1), {});
        for (int i = 0; i < 9; ++i)
            g.GlbTextComment[i] = texte(rs, C::TextComment(i + 1), {});
        g.GlbCollAdAMdeb = heure(rs, C::CollAdAMdeb);
        g.GlbCollAdAMfin = heure(rs, C::CollAdAMfin);
        g.GlbCollAdPMdeb = heure(rs, C::CollAdPMdeb);
        g.GlbCollAdPMfin = heure(rs, C::CollAdPMfin);
        g.GlbCollKidAMdeb = heure(rs, C::CollKidAMdeb);
        g.GlbCollKidAMfin = heure(rs, C::CollKidAMfin);
        g.GlbCollKidPMdeb = heure(rs, C::CollKidPMdeb);
        g.GlbCollKidPMfin = heure(rs, C::CollKidPMfin);
        g.GlbCollMiniKidAMdeb = heure(rs, C::CollMiniKidAMdeb);
        g.GlbCollMiniKidAMfin = heure(rs, C::CollMiniKidAMfin);
        g.GlbCollMiniKidPMdeb = heure(rs, C::CollMiniKidPMdeb);
        g.GlbCollMiniKidPMfin = heure(rs, C::CollMiniKidPMfin);
    }

    // The data control stays on the department types afterwards.
    Data1.RecordSource = TypeArticleF::Table;
    if (!Data1.Refresh(&erreur)) {
        dialogs().MsgBox(TexteNumero(726).arg(erreur), vbExclamation);
        return;
    }
    Recordset& types = Data1.recordset();
    if (types.eof()) {
        dialogs().MsgBox(TexteNumero(600), vbOKOnly);
        return;
    }
    // Room for thirty types; the till numbers its departments by these positions.
    const int place = int(g.GlbTypeArticle.size()) - 1;
    for (; !types.eof() && g.GlbNbreTypeArticle < place; types.moveNext()) {
        ++g.GlbNbreTypeArticle;
        g.GlbTypeArticle[g.GlbNbreTypeArticle] = texte(types, TypeArticleF::Description, QStringLiteral("-"));
    }
}
