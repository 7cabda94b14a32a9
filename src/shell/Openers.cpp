/*
 * Maps names to the windows and commands of the main window. Three constant tables hold the data:
 * kWindows ties a window name to a factory, kCommands ties a control to a function, and kRoutes
 * ties an opener control to the window it shows. makerOf and commandOf look in the test overrides
 * before the tables, so setWindowForTest or setCommandForTest can replace any entry until
 * resetForTest clears them. show and run build or call what they find and return false when
 * nothing is there; routes and available report that same presence for each control.
 */
#include "shell/Openers.h"

#include <QHash>

#include "admin/APROPOS.h"
#include "admin/Archivage.h"
#include "admin/ConfImp.h"
#include "admin/ConfigLoc.h"
#include "admin/FormPassword.h"
#include "admin/Maintenance.h"
#include "admin/SelectArchive.h"
#include "articles/ArticleDisponible.h"
#include "articles/ArticleSS.h"
#include "articles/Occasion.h"
#include "articles/VenteMatos.h"
#include "articles/FormInvArtLoc.h"
#include "articles/MiseEnzaririon.h"
#include "articles/ModeleChange.h"
#include "contract/FicheMontage.h"
#include "courses/FicheCours.h"
#include "courses/FicheCoursSS.h"
#include "credit/LstCredit.h"
#include "invoicing/ImpressionFacture.h"
#include "parties/ClientSS.h"
#include "parties/EmployeSS.h"
#include "parties/HotelSS.h"
#include "parties/Liste.h"
#include "parties/LocClient.h"
#include "parties/LocHotel.h"
#include "platform/Modal.h"
#include "pricing/CategorieSS.h"
#include "pricing/TarifSS.h"
#include "reports/DernierTicket.h"
#include "reports/ExportAdresses.h"
#include "reports/ImportClient.h"
#include "reports/MailingCA.h"
#include "reports/ProgressionCaisse.h"
#include "reports/RappelArticles.h"
#include "reports/ResultatCaisse.h"
#include "reports/Statistiques.h"
#include "rentals/ListePrereservation.h"
#include "rentals/OutilsMenu.h"
#include "rentals/RequetesArticlesLoues.h"
#include "rentals/zaririonSS.h"
#include "till/Caisse.h"
#include "till/FondCaisseSS.h"
#include "till/Rayons.h"
#include "shell/MENU1.h"

namespace {
// Windows reach the main window through the core's service: this one, made on first use.
const bool g_principale = (FenetrePrincipale::installe([]() -> FenetrePrincipale& { return menu1(); }), true);
}  // namespace

namespace Openers {

namespace {

// One instantiation per window class gives a plain function pointer, so the table can stay a
// constant array that creates nothing until a window is wanted.
template <class T>
std::unique_ptr<Form> make()
{
    return std::make_unique<T>();
}

using Maker = std::unique_ptr<Form> (*)();

// The windows the main window shows. A null maker: the window comes with the subsystem named
// beside it; fill in make<Window> here when it is built.
struct WindowRow {
    const char* window;
    Maker maker;
};
// Searched front to back by exact, case-sensitive name; with a duplicate name only the first row
// counts. The names must match those MENU1 passes to ouvre.
const WindowRow kWindows[] = {
    {"zaririonSS", &make<zaririonSS>},
    {"ListePrereservation", &make<ListePrereservation>},
    {"ArticleSS", &make<ArticleSS>},
    {"ArticleDisponible", &make<ArticleDisponible>},
    {"MiseEnzaririon", &make<MiseEnzaririon>},
    {"Occasion", &make<Occasion>},
    {"VenteMatos", &make<VenteMatos>},
    {"ModeleChange", &make<ModeleChange>},
    {"FormInvArtLoc", &make<FormInvArtLoc>},
    {"CategorieSS", &make<CategorieSS>},
    {"TarifSS", &make<TarifSS>},
    {"ClientSS", &make<ClientSS>},
    {"HotelSS", &make<HotelSS>},
    {"EmployeSS", &make<EmployeSS>},
    {"Liste", &make<Liste>},
    {"Caisse", &make<Caisse>},
    {"FondCaisseSS", &make<FondCaisseSS>},
    {"Rayons", &make<Rayons>},
    {"FicheMontage", &make<FicheMontage>},
    {"LstCredit", &make<LstCredit>},
    {"ImpressionFacture", &make<ImpressionFacture>},
    {"FicheCoursSS", &make<FicheCoursSS>},
    {"FicheCours", &make<FicheCours>},  // course sheet of a contract line (courses)
    {"statistiques", &make<statistiques>},
    {"MailingCA", &make<MailingCA>},
    {"SelectArchive", &make<SelectArchive>},
    {"ConfigLoc", &make<ConfigLoc>},
    {"ConfImp", &make<ConfImp>},
    {"APROPOS", &make<APROPOS>},
    {"FormPassword", &make<FormPassword>},
    {"LocClient", &make<LocClient>},   // client pick list of the contract and the till
    {"LocHotel", &make<LocHotel>},     // hotel pick list of the contract
};

// Commands of the main window that another subsystem carries out. A null function: the
// command comes with the subsystem named beside it; fill it in here when it is built.
using CommandFn = void (*)(FenetrePrincipale&);
struct CommandRow {
    const char* control;
    CommandFn run;
};
// A null run makes commandOf return an empty Command, so run returns false and routes and
// available mark the control as absent, while isCommand still counts it.
const CommandRow kCommands[] = {
    {"MNUARCHIVAGE", &Archivage::MNUARCHIVAGE_Click},
    {"Command3d10", &Archivage::Command3D10_Click},
    {"Sauvemnu", &Maintenance::Sauvemnu_Click},
    {"Command3d4", &Maintenance::Command3d4_Click},
    {"MnuOptimise", &Maintenance::MnuOptimise_Click},
    {"basemnu", &Maintenance::basemnu_Click},
    {"Command1", &Maintenance::Command1_Click},
    {"UpClientRech", &Maintenance::UpClientRech_Click},
    {"MnuDernierTicket", &MnuDernierTicket_Click},           // last receipt again (reports)
    {"MnuTotalCaisse", &MnuTotalCaisse_Click},           // till total of the day (reports)
    {"MnuResultat", &MnuResultat_Click},           // cash result of the day (reports)
    {"MnuResultarperiode", &MnuResultarperiode_Click},           // cash result of a period (reports)
    {"MnuResPerProg", &MnuResPerProg_Click},           // period result with progression (reports)
    {"MnuRecord", &MnuRecord_Click},           // best day (reports)
    {"MnuOuvTiroirCaisse", &MnuOuvTiroirCaisse_Click},           // cash drawer (reports)
    {"Command3", &Command3_Click},           // cash drawer (reports)
    {"ExportCredit", &ExportCredit_Click},           // credit client addresses (reports)
    {"ListeAdLocVente", &ListeAdLocVente_Click},           // rental-sale addresses (reports)
    {"ImportClient", &ImportClient_Click},           // client import (reports)
    {"MNUARTICLENONRENDU", &MNUARTICLENONRENDU_Click},           // reminders of unreturned articles (reports)
    {"MenuEssai", &RequetesArticlesLoues::MenuEssai_Click},
    {"MnuListeCodeBarre", &OutilsMenu::MnuListeCodeBarre_Click},
    {"NbreArtLoue", &RequetesArticlesLoues::NbreArtLoue_Click},
    {"MnuInventaireZaririonSaison", &OutilsMenu::MnuInventaireZaririonSaison_Click},
    {"MnuArtJourEnloc", &RequetesArticlesLoues::MnuArtJourEnloc_Click},
    {"MnuRechercheArt", &RequetesArticlesLoues::MnuRechercheArt_Click},
    {"MnuPaques", &OutilsMenu::MnuPaques_Click},
    {"MnListCartLoc", &OutilsMenu::MnListCartLoc_Click},
    {"MnuListeFacLoc", nullptr},               // kept hidden and disabled (invoicing)
    {"MnuFactuFicheCredit", nullptr},          // kept hidden and disabled (invoicing)
    {"MNULOCNONPAYE", nullptr},                // kept hidden and disabled (invoicing)
};

// Which window each opener of the main window shows.
struct RouteRow {
    const char* control;
    const char* window;
};
// show and run never read this table; routes and available use it to tell whether the window an
// opener names has a maker.
const RouteRow kRoutes[] = {
    {"Command3d1", "zaririonSS"},
    {"MnuZaririonSaison", "zaririonSS"},
    {"Command3d2", "zaririonSS"},
    {"MnuLocJounr", "zaririonSS"},
    {"Command3d8", "zaririonSS"},
    {"Command3d9", "zaririonSS"},
    {"Command3d11", "zaririonSS"},
    {"Command3d12", "zaririonSS"},
    {"MnuConfigLoc", "ConfigLoc"},
    {"mnuConfImp", "ConfImp"},
    {"FondDeCaisse", "FondCaisseSS"},
    {"MnuCaisse", "Caisse"},
    {"boutonCaisse", "Caisse"},
    {"MnuImprimeFacture", "ImpressionFacture"},
    {"MnuCredit", "LstCredit"},
    {"MnuListSaison", "LstCredit"},
    {"MnuListLocJour", "LstCredit"},
    {"Article", "ArticleSS"},
    {"Command3d3", "ArticleSS"},
    {"Command3d16", "ArticleSS"},
    {"Hotel", "HotelSS"},
    {"Command3d6", "HotelSS"},
    {"Client", "ClientSS"},
    {"Command3d5", "ClientSS"},
    {"Categorie", "CategorieSS"},
    {"Tarif", "TarifSS"},
    {"Command3d7", "TarifSS"},
    {"Command2", "TarifSS"},
    {"MnuEmploye", "EmployeSS"},
    {"MnuPays", "Liste"},
    {"ProvClient", "Liste"},
    {"MnuActivite", "Liste"},
    {"MnuMarques", "Liste"},
    {"MnuType", "Liste"},
    {"MnuPrenom", "Liste"},
    {"MnuTypePaiement", "Rayons"},
    {"MnuTypeRayon", "Rayons"},
    {"MnuBaseDonneeArchivage", "SelectArchive"},
    {"MotPasse", "FormPassword"},
    {"MNUCACAT", "statistiques"},
    {"MNUCACLIENT", "statistiques"},
    {"MNUCAHOTEL", "statistiques"},
    {"CANationalite", "statistiques"},
    {"CaPaiement", "statistiques"},
    {"MNUSKITAILLE", "statistiques"},
    {"MNUCASNOTAILLE", "statistiques"},
    {"CATOTALJOURNALIERE", "statistiques"},
    {"CATOTALZARIRIONSAISON", "statistiques"},
    {"CaisseJour", "statistiques"},
    {"MnuAssurance", "statistiques"},
    {"MNUNBRESAISON", "statistiques"},
    {"MNUNBREJOURN", "statistiques"},
    {"MnuNbreFicheSaisEnCrs", "statistiques"},
    {"MnuNbreFicheJourEnCrs", "statistiques"},
    {"MnuTaillePourcentage", "statistiques"},
    {"MnMatLocStock", "FormInvArtLoc"},
    {"MNUVENTEOCCA", "Occasion"},
    {"Command3d13", "Occasion"},
    {"Changmodelloc", "ModeleChange"},
    {"MailingClientVIP", "MailingCA"},
    {"MailingCAJournalier", "MailingCA"},
    {"MnuMailintCACaisse", "MailingCA"},
    {"Command3d15", "VenteMatos"},
    {"Command4", "ListePrereservation"},
    {"Command5", "ArticleDisponible"},
    {"BtnMiseEnLoc", "MiseEnzaririon"},
    {"Command6", "FicheMontage"},
    {"Command7", "FicheCoursSS"},
    {"MnuAide", "APROPOS"},
};

// Function-local statics, built on first call, so a test can set overrides before any table is
// read; they last until the program ends.
QHash<QString, WindowMaker>& testWindows()
{
    static QHash<QString, WindowMaker> h;
    return h;
}

QHash<QString, Command>& testCommands()
{
    static QHash<QString, Command> h;
    return h;
}

WindowMaker makerOf(const QString& window)
{
    // Override first: a test entry wins over the table row of the same name.
    if (const auto it = testWindows().constFind(window); it != testWindows().constEnd())
        return it.value();
    for (const WindowRow& r : kWindows)
        if (window == QLatin1String(r.window))
            return r.maker ? WindowMaker(r.maker) : WindowMaker();
    // An unknown name also gives an empty maker, and show then returns false without opening
    // anything.
    return {};
}

Command commandOf(const QString& control)
{
    if (const auto it = testCommands().constFind(control); it != testCommands().constEnd())
        return it.value();
    for (const CommandRow& r : kCommands)
        if (control == QLatin1String(r.control))
            return r.run ? Command(r.run) : Command();
    return {};
}

// Reads only the table, not the overrides, so a control known only through setCommandForTest is
// not treated as a command by available.
bool isCommand(const QString& control)
{
    for (const CommandRow& r : kCommands)
        if (control == QLatin1String(r.control))
            return true;
    return false;
}

}  // namespace

// Routes come first, then commands, so a control present in both tables appears twice. The window
// field is empty for commands, and the flag says whether show or run would find something for that
// control.
QList<Route> routes()
{
    QList<Route> out;
    for (const RouteRow& r : kRoutes) {
        const QString window = QString::fromLatin1(r.window);
        out.append({QString::fromLatin1(r.control), window, bool(makerOf(window))});
    }
    for (const CommandRow& r : kCommands) {
        const QString control = QString::fromLatin1(r.control);
        out.append({control, QString(), bool(commandOf(control))});
    }
    return out;
}

// A command control is available when it has a function, and a routed control when its window has
// a maker. A control in neither table is reported available.
bool available(const QString& control)
{
    if (isCommand(control))
        return bool(commandOf(control));
    for (const RouteRow& r : kRoutes)
        if (control == QLatin1String(r.control))
            return bool(makerOf(QString::fromLatin1(r.window)));
    return true;
}

// The window lives only for this call: showModal returns once it closes, and the unique_ptr then
// destroys it, so each opening builds a fresh window that reads the globals set just before.
bool show(const QString& window)
{
    const WindowMaker maker = makerOf(window);
    if (!maker)
        return false;
    std::unique_ptr<Form> w = maker();
    showModal(*w);
    return true;
}

// Returns false without touching the menu when the control has no function, as for MnuListeFacLoc,
// whose row holds null.
bool run(MENU1& menu, const QString& control)
{
    const Command c = commandOf(control);
    if (!c)
        return false;
    c(menu);
    return true;
}

// insert replaces an earlier override of the same name.
void setWindowForTest(const QString& window, WindowMaker maker) { testWindows().insert(window, std::move(maker)); }
void setCommandForTest(const QString& control, Command command) { testCommands().insert(control, std::move(command)); }

// Clears only the overrides; the constant tables stay as they are.
void resetForTest()
{
    testWindows().clear();
    testCommands().clear();
}

}  // namespace Openers
