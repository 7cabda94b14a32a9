/*
 * Builds the list of windows the shell tests open one by one, with one entry per window class and
 * extra entries for variants. Each entry pairs a name with a factory that makes the form from the
 * contract window some constructors need, and with a hook that registers, for that class, a modal
 * script calling Unload on the window. Entries made by variante set opening variables in the
 * globals inside the factory, just before construction, so the same class is opened as another
 * opener would open it.
 */
#include "WindowList.h"

#include "platform/Modal.h"
#include "core/Globals.h"
#include "admin/APROPOS.h"
#include "admin/ConfImp.h"
#include "admin/ConfigLoc.h"
#include "admin/FormPassword.h"
#include "admin/SelectArchive.h"
#include "articles/ArticleDisponible.h"
#include "articles/ArticleED.h"
#include "articles/ArticleRE.h"
#include "articles/ArticleSS.h"
#include "articles/FormInvArtLoc.h"
#include "articles/ListeArticle.h"
#include "articles/MiseEnzaririon.h"
#include "articles/ModeleChange.h"
#include "articles/Occasion.h"
#include "articles/VenteMatos.h"
#include "contract/Confirmation.h"
#include "contract/FicheMontage.h"
#include "contract/Rezudaz.h"
#include "contract/Zaririon.h"
#include "courses/FicheCours.h"
#include "courses/FicheCoursSS.h"
#include "courses/RechercheCours.h"
#include "credit/LstCredit.h"
#include "credit/RecherchePret.h"
#include "invoicing/ImpressionFacture.h"
#include "parties/ClientED.h"
#include "parties/ClientRE.h"
#include "parties/ClientSS.h"
#include "parties/EmployeED.h"
#include "parties/EmployeSS.h"
#include "parties/HotelED.h"
#include "parties/HotelRE.h"
#include "parties/HotelSS.h"
#include "parties/Liste.h"
#include "parties/LocClient.h"
#include "parties/LocHotel.h"
#include "pricing/CategorieED.h"
#include "pricing/CategorieRE.h"
#include "pricing/CategorieSS.h"
#include "pricing/TarifED.h"
#include "pricing/TarifRE.h"
#include "pricing/TarifSS.h"
#include "rentals/ListePrereservation.h"
#include "rentals/RECHLOC.h"
#include "rentals/RechercheResArticle.h"
#include "rentals/ReservationArticleED.h"
#include "rentals/zaririonSS.h"
#include "reports/Graphiques.h"
#include "reports/MailingCA.h"
#include "reports/Statistiques.h"
#include "till/Caisse.h"
#include "till/FondCaisseSS.h"
#include "till/Rayons.h"

namespace {

// Registration is deferred into the returned function, so building the list registers nothing; a
// test registers the script only when it runs closeWhenOpened.
template <class T>
std::function<void()> closer()
{
    return [] { registerModalScript<T>([](T& w) { w.Unload(); }); };
}

// The factory ignores the contract pointer and builds the window with its default constructor.
template <class T>
Window win(const char* name)
{
    return {name, [](Zaririon*) { return std::unique_ptr<Form>(new T()); }, closer<T>()};
}

// A window as another opener shows it: `prepare` sets the opening variables first.
template <class T>
Window variante(const char* name, void (*prepare)(Globals&))
{
    // prepare runs inside the factory on each call, right before the constructor, so glb() holds
    // the variant's values at construction even after other windows were made.
    return {name, [prepare](Zaririon*) { prepare(glb()); return std::unique_ptr<Form>(new T()); }, closer<T>()};
}

}  // namespace

std::vector<Window> windows()
{
    // Entries written out in full build their window another way: FondCaisse gets 1, and
    // Confirmation and Rezudaz dereference the pointer given to make, so make must get a non-null
    // contract for those two. The variants at the end reopen classes already listed, with one
    // opening variable set.
    return {
        win<zaririonSS>("zaririonSS"), win<ListePrereservation>("ListePrereservation"), win<ArticleSS>("ArticleSS"),
        win<ArticleDisponible>("ArticleDisponible"), win<ArtDisEd>("ArtDisEd"), win<ArticleED>("ArticleED"),
        win<ArticleRE>("ArticleRE"), win<MiseEnzaririon>("MiseEnzaririon"), win<Occasion>("Occasion"),
        win<VenteMatos>("VenteMatos"), win<ModeleChange>("ModeleChange"), win<FormInvArtLoc>("FormInvArtLoc"),
        win<ListeCat>("ListeCat"), win<ListeSup>("ListeSup"),
        win<CategorieSS>("CategorieSS"), win<CategorieED>("CategorieED"), win<CategorieRE>("CategorieRE"),
        win<TarifSS>("TarifSS"), win<TarifED>("TarifED"), win<TarifRE>("TarifRE"),
        win<ClientSS>("ClientSS"), win<ClientED>("ClientED"), win<ClientRE>("ClientRE"),
        win<HotelSS>("HotelSS"), win<HotelED>("HotelED"), win<HotelRE>("HotelRE"),
        win<EmployeSS>("EmployeSS"), win<EmployeED>("EmployeED"), win<Liste>("Liste"),
        win<LocClient>("LocClient"), win<LocHotel>("LocHotel"), win<Caisse>("Caisse"),
        win<FondCaisseSS>("FondCaisseSS"), {"FondCaisse", [](Zaririon*) { return std::unique_ptr<Form>(new FondCaisse(1)); }, closer<FondCaisse>()},
        win<Rayons>("Rayons"), win<RayonEd>("RayonEd"), win<FicheMontage>("FicheMontage"),
        win<LstCredit>("LstCredit"), win<RecherchePret>("RecherchePret"), win<ImpressionFacture>("ImpressionFacture"),
        win<FicheCoursSS>("FicheCoursSS"), win<FicheCours>("FicheCours"), win<RechercheCours>("RechercheCours"),
        win<statistiques>("statistiques"), {"Graphiques", [](Zaririon*) { return std::unique_ptr<Form>(new Graphiques()); }, closer<Graphiques>()},
        win<MailingCA>("MailingCA"), win<SelectArchive>("SelectArchive"), win<ConfigLoc>("ConfigLoc"),
        win<ConfImp>("ConfImp"), win<APROPOS>("APROPOS"), win<FormPassword>("FormPassword"),
        win<RECHLOC>("RECHLOC"), win<RechercheResArticle>("RechercheResArticle"),
        win<ReservationArticleED>("ReservationArticleED"), win<Zaririon>("Zaririon"),
        {"Confirmation", [](Zaririon* z) { return std::unique_ptr<Form>(new Confirmation(*z)); }, closer<Confirmation>()},
        {"Rezudaz", [](Zaririon* z) { return std::unique_ptr<Form>(new Rezudaz(*z)); }, closer<Rezudaz>()},
        variante<zaririonSS>("zaririonSS saison", [](Globals& g) { g.GlbTypeLoc = 1; }),
        variante<LstCredit>("LstCredit journalières", [](Globals& g) { g.GlbModeListeCredit = 3; }),
        variante<LstCredit>("LstCredit saison", [](Globals& g) { g.GlbModeListeCredit = 2; }),
        variante<ArticleSS>("ArticleSS archivés", [](Globals& g) { g.GlbModeOuverture = 20; }),
        variante<Zaririon>("Zaririon saison", [](Globals& g) { g.GlbTypeLoc = 1; }),
        variante<Caisse>("Caisse depuis un contrat", [](Globals& g) { g.GlbTypeAppel = 1; }),
        variante<zaririonSS>("zaririonSS archives", [](Globals& g) { g.GlbModeOuverture = 50; }),
        variante<statistiques>("statistiques types", [](Globals& g) { g.GlbModeOuverture = 25; }),
    };
}

