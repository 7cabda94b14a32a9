#include "shell/Openers.h"

#include <QHash>

#include "admin/APROPOS.h"
#include "admin/FormPassword.h"
#include "articles/ArticleDisponible.h"
#include "articles/ArticleSS.h"
#include "parties/ClientSS.h"
#include "parties/EmployeSS.h"
#include "parties/HotelSS.h"
#include "parties/Liste.h"
#include "parties/LocClient.h"
#include "parties/LocHotel.h"
#include "platform/Modal.h"
#include "pricing/CategorieSS.h"
#include "pricing/TarifSS.h"
#include "rentals/zaririonSS.h"
#include "till/Caisse.h"

namespace Openers {

namespace {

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
const WindowRow kWindows[] = {
    {"zaririonSS", &make<zaririonSS>},
    {"ListePrereservation", nullptr},  // pre-reservations (rentals)
    {"ArticleSS", &make<ArticleSS>},
    {"ArticleDisponible", &make<ArticleDisponible>},
    {"MiseEnzaririon", nullptr},       // stock to rental by bar code (articles)
    {"Occasion", nullptr},             // second-hand valuation (articles)
    {"VenteMatos", nullptr},           // sale and archiving of rental equipment (articles)
    {"ModeleChange", nullptr},         // brand and model replacement (articles)
    {"FormInvArtLoc", nullptr},        // rental article inventory (articles)
    {"CategorieSS", &make<CategorieSS>},
    {"TarifSS", &make<TarifSS>},
    {"ClientSS", &make<ClientSS>},
    {"HotelSS", &make<HotelSS>},
    {"EmployeSS", &make<EmployeSS>},
    {"Liste", &make<Liste>},
    {"Caisse", &make<Caisse>},
    {"FondCaisseSS", nullptr},         // cash float (till)
    {"Rayons", nullptr},               // departments and payment types (till)
    {"FicheMontage", nullptr},         // binding-setting sheet (contract)
    {"LstCredit", nullptr},            // credit sheets and rental lists (credit)
    {"ImpressionFacture", nullptr},    // invoice printing options (invoicing)
    {"FicheCoursSS", nullptr},         // course sheets (courses)
    {"statistiques", nullptr},         // statistics (reports)
    {"MailingCA", nullptr},            // client mailing (reports)
    {"SelectArchive", nullptr},        // archive database choice (admin)
    {"ConfigLoc", nullptr},            // general configuration (admin)
    {"ConfImp", nullptr},              // print configuration (admin)
    {"APROPOS", &make<APROPOS>},
    {"FormPassword", &make<FormPassword>},
    {"LocClient", &make<LocClient>},   // client pick list of the contract and the till
    {"LocHotel", &make<LocHotel>},     // hotel pick list of the contract
};

// Commands of the main window that another subsystem carries out. A null function: the
// command comes with the subsystem named beside it; fill it in here when it is built.
using CommandFn = void (*)(MENU1&);
struct CommandRow {
    const char* control;
    CommandFn run;
};
const CommandRow kCommands[] = {
    {"MNUARCHIVAGE", nullptr},                 // season archiving (admin)
    {"Command3d10", nullptr},                  // season archiving, after its question (admin)
    {"Sauvemnu", nullptr},                     // backup (admin)
    {"Command3d4", nullptr},                   // backup (admin)
    {"MnuOptimise", nullptr},                  // compaction (admin)
    {"basemnu", nullptr},                      // structure print (admin)
    {"Command1", nullptr},                     // copy of the live databases into the test set (admin)
    {"UpClientRech", nullptr},                 // client search database copy (admin)
    {"MnuDernierTicket", nullptr},             // last receipt again (reports)
    {"MnuTotalCaisse", nullptr},               // till total of the day (reports)
    {"MnuResultat", nullptr},                  // cash result of the day (reports)
    {"MnuResultarperiode", nullptr},           // cash result of a period (reports)
    {"MnuResPerProg", nullptr},                // period result with progression (reports)
    {"MnuRecord", nullptr},                    // best day (reports)
    {"MnuOuvTiroirCaisse", nullptr},           // cash drawer (reports)
    {"Command3", nullptr},                     // cash drawer (reports)
    {"ExportCredit", nullptr},                 // credit client addresses (reports)
    {"ListeAdLocVente", nullptr},              // rental-sale addresses (reports)
    {"ImportClient", nullptr},                 // client import (reports)
    {"MNUARTICLENONRENDU", nullptr},           // reminders of unreturned articles (reports)
    {"MenuEssai", nullptr},                    // rental articles to sell (rentals)
    {"MnuListeCodeBarre", nullptr},            // department bar codes (rentals)
    {"NbreArtLoue", nullptr},                  // articles out (rentals)
    {"MnuInventaireZaririonSaison", nullptr},  // season rental inventory (rentals)
    {"MnuArtJourEnloc", nullptr},              // articles in day rental (rentals)
    {"MnuRechercheArt", nullptr},              // rentals of a brand or model (rentals)
    {"MnuPaques", nullptr},                    // date of Easter (rentals)
    {"MnListCartLoc", nullptr},                // rental cards (rentals)
    {"MnuListeFacLoc", nullptr},               // kept hidden and disabled (invoicing)
    {"MnuFactuFicheCredit", nullptr},          // kept hidden and disabled (invoicing)
    {"MNULOCNONPAYE", nullptr},                // kept hidden and disabled (invoicing)
};

// Which window each opener of the main window shows.
struct RouteRow {
    const char* control;
    const char* window;
};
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
    if (const auto it = testWindows().constFind(window); it != testWindows().constEnd())
        return it.value();
    for (const WindowRow& r : kWindows)
        if (window == QLatin1String(r.window))
            return r.maker ? WindowMaker(r.maker) : WindowMaker();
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

bool isCommand(const QString& control)
{
    for (const CommandRow& r : kCommands)
        if (control == QLatin1String(r.control))
            return true;
    return false;
}

}  // namespace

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

bool available(const QString& control)
{
    if (isCommand(control))
        return bool(commandOf(control));
    for (const RouteRow& r : kRoutes)
        if (control == QLatin1String(r.control))
            return bool(makerOf(QString::fromLatin1(r.window)));
    return true;
}

bool show(const QString& window)
{
    const WindowMaker maker = makerOf(window);
    if (!maker)
        return false;
    std::unique_ptr<Form> w = maker();
    showModal(*w);
    return true;
}

bool run(MENU1& menu, const QString& control)
{
    const Command c = commandOf(control);
    if (!c)
        return false;
    c(menu);
    return true;
}

void setWindowForTest(const QString& window, WindowMaker maker) { testWindows().insert(window, std::move(maker)); }
void setCommandForTest(const QString& control, Command command) { testCommands().insert(control, std::move(command)); }

void resetForTest()
{
    testWindows().clear();
    testCommands().clear();
}

}  // namespace Openers
