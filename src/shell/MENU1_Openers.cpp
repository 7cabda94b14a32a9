// The openers of the main window: each writes its status text and the opening variables
// its window reads when it loads, then shows the window modally. Which windows this build
// holds is in Openers.cpp.

#include "data/Database.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"
#include "core/Textes.h"

void MENU1::ouvre(const char* window) { Openers::show(QString::fromLatin1(window)); }

void MENU1::Commande_Click(const QString& control) { Openers::run(*this, control); }

// ---------------------------------------------------------------- contract lists

void MENU1::ouvreListeZaririon(int16_t typeLoc, const int16_t* rezudaz, int16_t modeOuverture)
{
    Globals& g = glb();
    setMousePointer(11);
    g.GlbTypeLoc = typeLoc;
    if (rezudaz)
        g.GlbRezudaz = *rezudaz;
    g.GlbModeOuverture = modeOuverture;
    ouvre("zaririonSS");
    setMousePointer(0);
}

namespace {
constexpr int16_t kNormal = 0;
constexpr int16_t kRezudaz = -1;
}  // namespace

void MENU1::Command3D1_Click() { ouvreListeZaririon(1, &kNormal, 40); }
void MENU1::MnuZaririonSaison_Click() { ouvreListeZaririon(1, &kNormal, 40); }
void MENU1::Command3D2_Click() { ouvreListeZaririon(0, &kNormal, 40); }
void MENU1::MnuLocJounr_Click() { ouvreListeZaririon(0, &kNormal, 40); }
void MENU1::Command3D8_Click() { ouvreListeZaririon(1, &kRezudaz, 40); }
void MENU1::Command3D9_Click() { ouvreListeZaririon(0, &kRezudaz, 40); }
// The archive lists keep the exchange view of the last list opened.
void MENU1::Command3D11_Click() { ouvreListeZaririon(1, nullptr, 50); }
void MENU1::Command3D12_Click() { ouvreListeZaririon(0, nullptr, 50); }

// ---------------------------------------------------------------- master data, till, lists

void MENU1::Article_Click()
{
    Panel3D2->setText(TexteNumero(615));
    glb().GlbSqlArticle = Query();
    glb().GlbModeOuverture = 10;
    ouvre("ArticleSS");
}

void MENU1::Command3D3_Click()
{
    Panel3D2->setText(TexteNumero(619));
    glb().GlbModeOuverture = 10;
    glb().GlbSqlArticle = Query();
    ouvre("ArticleSS");
}

void MENU1::Command3D16_Click()
{
    Panel3D2->setText(TexteNumero(619));
    glb().GlbModeOuverture = 20;  // archived and sold articles; the list query stays
    ouvre("ArticleSS");
}

void MENU1::Client_Click()
{
    Panel3D2->setText(TexteNumero(617));
    ouvre("ClientSS");
}

void MENU1::Command3D5_Click() { Client_Click(); }

void MENU1::Hotel_Click()
{
    Panel3D2->setText(TexteNumero(620));
    ouvre("HotelSS");
}

void MENU1::Command3D6_Click() { Hotel_Click(); }

void MENU1::Categorie_Click()
{
    ouvre("CategorieSS");
    Panel3D2->setText(TexteNumero(616));  // written once the list has closed
}

// The menu item (Ctrl+T) opens the tariffs of the kind last opened, rental or insurance,
// and names that kind; the two buttons choose the kind.
void MENU1::Tarif_Click()
{
    Panel3D2->setText(TexteNumero(glb().GlbTarifAssurance == 1 ? 618 : 621));
    ouvre("TarifSS");
}

void MENU1::Command3D7_Click()
{
    Panel3D2->setText(TexteNumero(621));
    glb().GlbTarifAssurance = 0;
    ouvre("TarifSS");
}

void MENU1::Command2_Click()
{
    Panel3D2->setText(TexteNumero(618));
    glb().GlbTarifAssurance = 1;
    ouvre("TarifSS");
}

void MENU1::MnuEmploye_Click()
{
    Panel3D2->setText(TexteNumero(625));
    ouvre("EmployeSS");
}

namespace {
void ouvreListe(int16_t typeAppel, const char* window)
{
    glb().GlbTypeAppel = typeAppel;
    Openers::show(QString::fromLatin1(window));
}
}  // namespace

// The pick-list files: countries, brands, article types, first names, origins, activities.
void MENU1::MnuPays_Click() { ouvreListe(2, "Liste"); }
void MENU1::MnuMarques_Click() { ouvreListe(3, "Liste"); }
void MENU1::MnuType_Click() { ouvreListe(4, "Liste"); }
void MENU1::MnuPrenom_Click() { ouvreListe(5, "Liste"); }
void MENU1::ProvClient_Click() { ouvreListe(6, "Liste"); }
void MENU1::MnuActivite_Click() { ouvreListe(7, "Liste"); }
void MENU1::MnuTypeRayon_Click() { ouvreListe(1, "Rayons"); }
void MENU1::MnuTypePaiement_Click() { ouvreListe(2, "Rayons"); }

void MENU1::BoutonCaisse_Click()
{
    glb().GlbTypeAppel = 0;  // the plain till, opened from the main window
    glb().GlbClePret = 0;    // no credit sheet to load
    ouvre("Caisse");
}

void MENU1::MnuCaisse_Click() { BoutonCaisse_Click(); }
void MENU1::FondDeCaisse_Click() { ouvre("FondCaisseSS"); }

void MENU1::MnuCredit_Click()
{
    glb().GlbModeListeCredit = 1;
    ouvre("LstCredit");
}

void MENU1::MnuListSaison_Click()
{
    glb().GlbModeListeCredit = 2;
    ouvre("LstCredit");
}

void MENU1::MnuListLocJour_Click()
{
    glb().GlbModeListeCredit = 3;
    ouvre("LstCredit");
}

void MENU1::MnuImprimeFacture_Click() { ouvre("ImpressionFacture"); }

void MENU1::MailingClientVIP_Click()
{
    glb().GlbTypeLoc = -1;
    ouvre("MailingCA");
}

void MENU1::MailingCAJournalier_Click()
{
    glb().GlbTypeLoc = 0;
    ouvre("MailingCA");
}

void MENU1::MnuMailintCACaisse_Click()
{
    glb().GlbTypeLoc = 3;
    ouvre("MailingCA");
}

void MENU1::Command4_Click()
{
    glb().GlbSqlPrereservation =
        Query(QStringLiteral("Select cle, DateDu, DateAu, nom, article1,Description from resarticle")).orderBy(QStringLiteral("article1"));
    ouvre("ListePrereservation");
}

void MENU1::Command5_Click() { ouvre("ArticleDisponible"); }
void MENU1::BtnMiseEnLoc_Click() { ouvre("MiseEnzaririon"); }
void MENU1::Command3D13_Click() { ouvre("Occasion"); }
void MENU1::MNUVENTEOCCA_Click() { ouvre("Occasion"); }
void MENU1::Command3D15_Click() { ouvre("VenteMatos"); }
void MENU1::Changmodelloc_Click() { ouvre("ModeleChange"); }
void MENU1::MnMatLocStock_Click() { ouvre("FormInvArtLoc"); }

void MENU1::Command6_Click()
{
    glb().GlbCalculValeurZ = 1;  // the binding sheet as a release-value calculator
    ouvre("FicheMontage");
    glb().GlbCalculValeurZ = 0;
}

void MENU1::Command7_Click() { ouvre("FicheCoursSS"); }
void MENU1::MnuBaseDonneeArchivage_Click() { ouvre("SelectArchive"); }
void MENU1::MnuConfigLoc_Click() { ouvre("ConfigLoc"); }
void MENU1::mnuConfImp_Click() { ouvre("ConfImp"); }
void MENU1::MnuAide_Click() { ouvre("APROPOS"); }

// ---------------------------------------------------------------- statistics

void MENU1::ouvreStatistique(int16_t numero)
{
    glb().GlbModeOuverture = numero;
    ouvre("statistiques");
}

void MENU1::MNUCACAT_Click()
{
    // Turnover by article category reads the archive of the current season: the folder of
    // the archive in use, the year in which the season of today began (seasons begin on
    // 1 June), ".mdb". When that archive does not exist, the archive in use stays.
    Globals& g = glb();
    const qsizetype slash = g.GlbBaseArchive.lastIndexOf(u'\\');
    const QString dossier = slash >= 1 ? g.GlbBaseArchive.left(slash + 1) : QString();
    const QString chemin = dossier + QString::number(Date().addMonths(-5).year()).rightJustified(4, u'0') + QStringLiteral(".mdb");
    const QString local = WinPath::toLocal(chemin);
    if (!local.isEmpty() && Database::stored(local)) {
        g.GlbBaseArchive = chemin;
    } else {
        dialogs().MsgBox(TexteNumero(764)
                             .arg(chemin, g.GlbBaseArchive),
                         vbExclamation);
    }
    Data1.DatabaseName = g.GlbBaseArchive;
    ouvreStatistique(1);
}

void MENU1::MNUCACLIENT_Click() { ouvreStatistique(2); }
void MENU1::MNUCAHOTEL_Click() { ouvreStatistique(3); }
void MENU1::CANationalite_Click() { ouvreStatistique(4); }
void MENU1::CaPaiement_Click() { ouvreStatistique(5); }
void MENU1::MNUSKITAILLE_Click() { ouvreStatistique(6); }
void MENU1::MNUCASNOTAILLE_Click() { ouvreStatistique(7); }
void MENU1::MNUNBRESAISON_Click() { ouvreStatistique(8); }
void MENU1::MNUNBREJOURN_Click() { ouvreStatistique(9); }
void MENU1::MnuNbreFicheSaisEnCrs_Click() { ouvreStatistique(10); }
void MENU1::MnuNbreFicheJourEnCrs_Click() { ouvreStatistique(11); }
void MENU1::CATOTALJOURNALIERE_Click() { ouvreStatistique(20); }
void MENU1::CATOTALZARIRIONSAISON_Click() { ouvreStatistique(21); }
void MENU1::CaisseJour_Click() { ouvreStatistique(22); }
void MENU1::MnuAssurance_Click() { ouvreStatistique(23); }
void MENU1::MnuTaillePourcentage_Click() { ouvreStatistique(25); }
