/*
 * Searches hotels on three criterion rows (residence, postcode and locality), each with an
 * operator picture kept in GlbOperateur1 to 3 and a second value box. F5 or Ok builds the Select
 * through EcritureRecherche, turns it into a query with FichierMaitre::requeteListe, stores it in
 * GlbSqlHotel and closes. A search where EcritureRecherche counts nothing is refused, and Escape
 * closes without searching.
 */
#include "parties/HotelRE.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/tables/PartyTables.h"
#include "parties/HotelEmployeCommun.h"
#include "platform/Dialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FicheParties;
using FichierMaitre::EcritureRecherche;

HotelRE::HotelRE(QWidget* parent) : RechercheFiches(parent, "HotelRE", "Hotel")
{
    styleFiche(this);
    setFixedSize(px(8010), px(1815));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    place(Frame1, 60, -60, 7935, 1275);

    Label1 = etiquette(Frame1, "Label1", 120, 240);
    Label5 = etiquette(Frame1, "Label5", 120, 540);
    Label6 = etiquette(Frame1, "Label6", 120, 840);
    Picture2 = image(Frame1, "Picture2", 1560, 240);
    Picture3 = image(Frame1, "Picture3", 1560, 540);
    Picture4 = image(Frame1, "Picture4", 1560, 840);
    Picture102 = image(Frame1, "Picture102", 4500, 240);
    Picture103 = image(Frame1, "Picture103", 4500, 540);
    Picture104 = image(Frame1, "Picture104", 4500, 840);
    Text1 = boiteTexte(Frame1, "Text1", 1920, 240, 2535, 25);
    Text5 = boiteTexte(Frame1, "Text5", 1920, 540, 1005, 7);
    Text6 = boiteTexte(Frame1, "Text6", 1920, 840, 2535, 20);
    Text101 = boiteTexte(Frame1, "Text101", 4800, 240, 2000, 25);
    Text105 = boiteTexte(Frame1, "Text105", 4800, 540, 1035, 7);
    Text106 = boiteTexte(Frame1, "Text106", 4800, 840, 2000, 20);
    boutons(5520, 1320, true);

    // The second values pass no keys: F5 there does not search.
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text5, Text6, Ok, Cancel})
        routeKeys(w, [this](int& k, int shift) {
            // The code is copied before k is zeroed, so F5 and Escape still reach ToucheRecherche
            // while the control itself does not act on them.
            const int code = k;
            if (code == Qt::Key_F5 || code == Qt::Key_Escape)
                k = 0;
            ToucheRecherche(code, shift);
        });
    ordreTab({Text1, Text101, Text5, Text105, Text6, Text106, Ok, Cancel});

    Globals& g = glb();
    // Rows 0 to 2 of ligne() follow this order: residence, postcode, locality.
    critere(Label1, 370, &g.GlbOperateur1, Picture2, Picture102, Text101);
    critere(Label5, 374, &g.GlbOperateur2, Picture3, Picture103, Text105);
    critere(Label6, 375, &g.GlbOperateur3, Picture4, Picture104, Text106);
}

void HotelRE::Form_Load()
{
    RechercheFiches::Form_Load();
    Text1->setFocus();
}

// Each picture click goes to its own row: Picture2 to row 0, Picture3 to row 1, Picture4 to row 2.
void HotelRE::Picture2_Click() { ligne(0).clic(); }
void HotelRE::Picture3_Click() { ligne(1).clic(); }
void HotelRE::Picture4_Click() { ligne(2).clic(); }

void HotelRE::ToucheRecherche(int KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == Qt::Key_F5)
        RechercherHotel();
    else if (KeyCode == Qt::Key_Escape)
        Unload();
}

void HotelRE::RechercherHotel()
{
    using namespace HotelF;
    EcritureRecherche e(QStringLiteral("Select * From Hotel"));

    // Residence: equality is the range around the typed name, upper bound first.
    const QString residence = Text1->text();
    // In the equality state an empty residence adds no condition, and a typed name becomes a
    // BETWEEN of IncrementeDernierCar and DecrementeDernierCar of it.
    if (ligne(0).etat() == FichierMaitre::EtatEgal) {
        if (!residence.isEmpty())
            e.ajoute((e.premiere() ? QStringLiteral(" where  ") : QStringLiteral(" AND ")) + Residence
                     + QStringLiteral(" BETWEEN ") + EcritureRecherche::Q(IncrementeDernierCar(residence))
                     + QStringLiteral(" AND ") + EcritureRecherche::Q(DecrementeDernierCar(residence))
                     + QStringLiteral(" "));
    } else {
        // Any other state goes to the generic row writer with both values, as the postcode and
        // locality rows always do.
        e.ligne(Residence, EcritureRecherche::Texte, ligne(0).etat(), residence, Text101->text());
    }
    e.ligne(Npa, EcritureRecherche::Texte, ligne(1).etat(), Text5->text(), Text105->text());
    e.ligne(Localite, EcritureRecherche::Texte, ligne(2).etat(), Text6->text(), Text106->text());

    if (!e.compte()) {
        // Refused: the list keeps the query it had.
        dialogs().MsgBox(TexteNumero(458), vbInformation);
        return;
    }
    // Hotels are listed by residence.
    e.termine(QStringLiteral(" order by residence"));
    QString erreur;
    const std::optional<Query> requete = FichierMaitre::requeteListe(e.texte(), &erreur);
    // When requeteListe cannot turn the text into a query, the error is shown, the window stays
    // open and GlbSqlHotel keeps its query.
    if (!requete) {
        ErreurBase(erreur);
        return;
    }
    glb().GlbSqlHotel = *requete;
    Unload();
}

// Ok searches exactly as F5 does.
void HotelRE::OK_Click() { RechercherHotel(); }
