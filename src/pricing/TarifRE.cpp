/*
 * Builds the tariff search window and turns its criteria into the tariff list query. The
 * constructor lays out the name and price-category rows with their operator pictures, then the
 * three kind options. Form_Load checks the option that matches the list's current kind. OK_Click
 * joins the row criteria and the kind filter into one query. Only once requeteListe accepts that
 * query does it store it in GlbSqlTarif and close the window.
 */
#include "pricing/TarifRE.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/Dialogs.h"
#include "platform/FormControls.h"
#include "platform/Twips.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FichierMaitre;

TarifRE::TarifRE(QWidget* parent) : RechercheFiches(parent, "TarifRE", TexteNumero(393))
{
    resize(Twips::px(7740), Twips::px(2085));
    FormControls::styleFicheGras(this);

    Globals& g = glb();
    Text1 = valeur("Text1", 20);
    Text101 = valeur("Text101", 20);
    Text2 = valeur("Text2", 1);
    Text102 = valeur("Text102", 1);
    // Each rangee call ties together a row's caption, its operator picture (backed by
    // GlbOperateur1 or GlbOperateur2) and its two value boxes; the picture clicks below go to the
    // matching ligne index, 0 for the name and 1 for the price category.
    std::tie(Label1, Picture2, Picture102) =
        rangee(120, "Label1", 395, &g.GlbOperateur1, "Picture2", Text1, "Picture102", Text101, 5280, 2000);
    std::tie(Label2, Picture3, Picture103) =
        rangee(480, "Label2", 396, &g.GlbOperateur2, "Picture3", Text2, "Picture103", Text102, 3300, 375);

    Frame1 = new QGroupBox(TexteNumero(904), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Twips::place(Frame1, 120, 840, 3795, 675);
    auto option = [&](const char* nom, const QString& caption, int left) {
        auto* o = new QRadioButton(caption, Frame1);
        o->setObjectName(QString::fromLatin1(nom));
        Twips::place(o, left, 300, 1200, 255);
        return o;
    };
    Option1 = option("Option1", TexteNumero(995), 120);
    Option2 = option("Option2", TexteNumero(996), 1320);
    Option3 = option("Option3", TexteNumero(988), 2580);
    // At most one kind; none at all while the list's kind is neither.
    auto* groupe = new QButtonGroup(this);
    groupe->setExclusive(true);
    for (QRadioButton* o : {Option1, Option2, Option3})
        groupe->addButton(o);

    boutons(5160, 1500, false);
}


void TarifRE::Form_Load()
{
    RechercheFiches::Form_Load();
    const int16_t genre = glb().GlbTarifAssurance;
    // GlbTarifAssurance 0 checks the rental option and 1 the insurance option; any other value
    // leaves all three unchecked.
    if (genre == 0)
        Option1->setChecked(true);
    else if (genre == 1)
        Option2->setChecked(true);
}

void TarifRE::Picture2_Click() { ligne(0).clic(); }
void TarifRE::Picture3_Click() { ligne(1).clic(); }

void TarifRE::OK_Click()
{
    EcritureRecherche e(QStringLiteral("Select * From Tarif"));
    e.ligne(QStringLiteral("NomCat"), EcritureRecherche::Texte, ligne(0).etat(), Text1->text(), Text101->text());
    e.ligne(QStringLiteral("CategoriePrix"), EcritureRecherche::Texte, ligne(1).etat(), Text2->text(),
            Text102->text());
    // The kind filter opens the where clause when neither row gave a criterion, and is joined with
    // AND otherwise.
    const QString connecteur = e.premiere() ? QStringLiteral(" where") : QStringLiteral(" AND");
    // Option3, or no checked option, adds no kind filter, so tariffs of both kinds are listed.
    if (Option1->isChecked())
        e.ajoute(connecteur + QStringLiteral(" CatAssurance = 0"));
    else if (Option2->isChecked())
        e.ajoute(connecteur + QStringLiteral(" CatAssurance = 1"));

    QString erreur;
    const std::optional<Query> requete = requeteListe(e.texte(), &erreur);
    if (!requete) {
        // Nothing runs that the shop's reader does not accept; the list keeps its query.
        dialogs().MsgBox(erreur, vbExclamation, QString());
        return;
    }
    glb().GlbSqlTarif = *requete;
    Unload();
}
