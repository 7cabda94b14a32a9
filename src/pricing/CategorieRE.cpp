/*
 * Builds the client category search window and, on Ok, turns its three criterion rows (name,
 * discount, cash discount) into the list query kept in GlbSqlCategorie. Each row pairs a first and
 * a second box with an operator picture, and a picture's click goes to the row of the same rank.
 * OK_Click hands each row's state and both values to EcritureRecherche. It then stops on a number
 * that is no number, falls back to the whole list when no criterion counts, or reports a query
 * error; only a built query closes the window.
 */
#include "pricing/CategorieRE.h"

#include <tuple>

#include <QLabel>
#include <QLineEdit>

#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "platform/Twips.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FichierMaitre;

namespace {

// The query without criteria: the text EcritureRecherche starts from, and the list kept when no
// criterion is given.
const QString kSelectNu = QStringLiteral("Select * From Categorie");

}  // namespace

CategorieRE::CategorieRE(QWidget* parent) : RechercheFiches(parent, "CategorieRE", TexteNumero(386))
{
    setFixedSize(Twips::px(7740), Twips::px(1965));

    Globals& g = glb();
    Text1 = valeur("Text1", 30);
    Text101 = valeur("Text101", 30);
    // The number boxes show what was typed: a rounded display would hide the searched value.
    auto nombre = [](const char* nom) {
        auto* m = new MaskedEdit;
        m->setObjectName(QString::fromLatin1(nom));
        return m;
    };
    MaskedRabais = nombre("MaskedRabais");
    Masked1Rabais = nombre("Masked1Rabais");
    MaskedEscompte = nombre("MaskedEscompte");
    Masked1Escompte = nombre("Masked1Escompte");

    // Each row keeps its operator in a global of its own, GlbOperateur1 to GlbOperateur3, so the
    // operator chosen is shared outside this window.
    std::tie(Label1, Picture2, Picture102) =
        rangee(120, "Label1", 388, &g.GlbOperateur1, "Picture2", Text1, "Picture102", Text101, 4740, 2000);
    std::tie(Label3, Picture3, Picture103) = rangee(480, "Label3", 437, &g.GlbOperateur2, "Picture3", MaskedRabais,
                                                    "Picture103", Masked1Rabais, 4740, 2000);
    std::tie(Label4, Picture4, Picture104) = rangee(840, "Label4", 391, &g.GlbOperateur3, "Picture4",
                                                    MaskedEscompte, "Picture104", Masked1Escompte, 4740, 2000);
    boutons(5160, 1320, false);
}


void CategorieRE::Picture2_Click() { ligne(0).clic(); }
void CategorieRE::Picture3_Click() { ligne(1).clic(); }
void CategorieRE::Picture4_Click() { ligne(2).clic(); }

void CategorieRE::OK_Click()
{
    EcritureRecherche e(kSelectNu);
    e.ligne(QStringLiteral("Nom"), EcritureRecherche::Texte, ligne(0).etat(), Text1->text(), Text101->text());
    e.ligne(QStringLiteral("Rabais"), EcritureRecherche::Nombre, ligne(1).etat(), MaskedRabais->Text(),
            Masked1Rabais->Text());
    e.ligne(QStringLiteral("Escompte"), EcritureRecherche::Nombre, ligne(2).etat(), MaskedEscompte->Text(),
            Masked1Escompte->Text());

    if (!e.nombreRefuse().isEmpty()) {
        // A number criterion that is no number would have made the database refuse the list.
        dialogs().MsgBox(TexteNumero(723).arg(e.nombreRefuse()), vbExclamation,
                         QString());
        return;
    }
    // No criterion counts: the list goes back to every category, using requeteListe's query when
    // it gives one. The window stays open after the message.
    if (!e.compte()) {
        glb().GlbSqlCategorie = requeteListe(kSelectNu).value_or(Query(kSelectNu));
        dialogs().MsgBox(TexteNumero(458), vbInformation, QString());
        return;
    }
    QString erreur;
    // requeteListe gives no query when the database refuses the text; the message shows erreur,
    // and the window stays open so the criteria can be changed.
    const std::optional<Query> requete = requeteListe(e.texte(), &erreur);
    if (!requete) {
        dialogs().MsgBox(erreur, vbExclamation, QString());
        return;
    }
    glb().GlbSqlCategorie = *requete;
    Unload();
}
