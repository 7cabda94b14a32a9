// Every window the main window can open, in French, German and English, on the demo shop:
// no visible control outside its window, no two controls on top of each other, and every
// caption, mask, date and grid heading whole at the program's font. Every fault is printed.
#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "Fixture.h"
#include "LayoutCheck.h"
#include "platform/Modal.h"
#include "platform/ScreenFont.h"
#include "platform/ScriptedDialogs.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"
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

struct Window {
    const char* name;
    std::function<std::unique_ptr<Form>(Zaririon*)> make;
    std::function<void()> closeWhenOpened;
};

template <class T>
std::function<void()> closer()
{
    return [] { registerModalScript<T>([](T& w) { w.Unload(); }); };
}

template <class T>
Window win(const char* name)
{
    return {name, [](Zaririon*) { return std::unique_ptr<Form>(new T()); }, closer<T>()};
}

std::vector<Window> windows()
{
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
    };
}

class LayoutTest : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        ScreenFont::install();
        ASSERT_TRUE(DataRoot::init(root(), true).ok);
    }
    void TearDown() override
    {
        dlg().clear();
        resetModalTest();
        ShopFixture::TearDown();
    }
};

TEST_F(LayoutTest, EveryWindowShowsEveryControlWholeInEachLanguage)
{
    MENU1 menu;
    menu.Form_Load();
    QStringList all;
    const std::pair<const char*, void (MENU1::*)()> langues[] = {
        {"fr", &MENU1::Francaismnu_Click}, {"de", &MENU1::Allemandmnu_Click}, {"en", &MENU1::AnglaisMnu_Click}};
    for (const auto& [code, choose] : langues) {
        (menu.*choose)();
        menu.show();
        menu.resize(1600, 1000);
        QCoreApplication::processEvents();
        all << LayoutCheck::faults(&menu, QStringLiteral("[%1] MENU1").arg(QLatin1String(code)));
        for (const Window& w : windows()) {
            // Windows a window opens while it loads close at once: each is measured on its own.
            for (const Window& other : windows())
                other.closeWhenOpened();
            auto contract = std::make_unique<Zaririon>();
            std::unique_ptr<Form> f = w.make(contract.get());
            const QString name = QStringLiteral("[%1] %2").arg(QLatin1String(code), QLatin1String(w.name));
            f->Form_Load();
            if (!f->isUnloaded()) {
                f->show();
                f->Form_Activate();
                QCoreApplication::processEvents();
            }
            all << LayoutCheck::faults(f.get(), name);
            // VELMORA_LAYOUT_SHOTS=<folder> keeps a picture of each window to look at.
            if (const QString shots = qEnvironmentVariable("VELMORA_LAYOUT_SHOTS"); !shots.isEmpty() && !f->isUnloaded())
                f->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots, QLatin1String(code), QLatin1String(w.name)));
            f->hide();
            dlg().clear();
            resetModalTest();
        }
    }
    for (const QString& line : all)
        std::printf("%s\n", qPrintable(line));
    EXPECT_TRUE(all.isEmpty()) << all.size() << " faults";
}

}  // namespace
