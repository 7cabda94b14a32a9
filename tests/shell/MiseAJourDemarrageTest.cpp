// A shop's files of an earlier layout are brought up at the start, before the first window,
// in a window that says which file and how far; `velmora --upgrade` does it without one.
#include <algorithm>

#include <QApplication>
#include <QWidget>
#include <QDir>

#include "Fixture.h"
#include "data/Database.h"
#include "data/Catalogue.h"
#include "platform/WinPath.h"
#include "core/DataRoot.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "shell/MiseAJourDemarrage.h"

namespace {

class MiseAJourDemarrageTest : public ShopFixture {
protected:
    // The main database and the test settings' one made of an earlier layout.
    void ancienneVersion()
    {
        for (bool test : {false, true}) {
            Settings::readAll(test);
            auto d = Database::open(glb().GlbBase);
            ASSERT_TRUE(d);
            ASSERT_TRUE(d->exec("DROP INDEX IF EXISTS \"Zaririon_Zaririon_ListeNom\""));
            ASSERT_TRUE(d->setVersion(Schema::kVersion - 1));
        }
        Settings::readAll(false);
        Database::closeAll();
    }
    static QList<QWidget*> fenetresVisibles()
    {
        QList<QWidget*> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                l << w;
        return l;
    }
    void TearDown() override
    {
        Database::setAvanceMiseAJour({});
        ShopFixture::TearDown();
    }
};

TEST_F(MiseAJourDemarrageTest, EarlierFilesAreBroughtUpBeforeAnyWindowInAWindowOfTheirOwn)
{
    ancienneVersion();
    const QString principale = glb().GlbBase;
    ASSERT_TRUE(fenetresVisibles().isEmpty());
    const int avant = MiseAJourDemarrage::signes();
    const QList<DataRoot::MiseAJour> faits = MiseAJourDemarrage::avantLesFenetres();
    Settings::readAll(false);

    int misAJour = 0;
    for (const DataRoot::MiseAJour& m : faits) {
        EXPECT_NE(m.etat, DataRoot::MiseAJour::Etat::Echec) << m.raison.toStdString();
        misAJour += m.etat == DataRoot::MiseAJour::Etat::MiseAJour;
    }
    EXPECT_EQ(misAJour, 2);  // the live and the test main databases; the others were up to date
    EXPECT_GT(MiseAJourDemarrage::signes(), avant);
    EXPECT_TRUE(fenetresVisibles().isEmpty());  // the window went with the last step
    auto d = Database::open(principale);
    EXPECT_EQ(d->version(), Schema::kVersion);
    EXPECT_EQ(d->tableNames().size() > 0, true);
    QList<Catalogue::Index> indexes;
    ASSERT_TRUE(Catalogue::indexes(*d, d->schema(), {"Zaririon"}, &indexes));
    EXPECT_TRUE(std::any_of(indexes.cbegin(), indexes.cend(),
                            [](const Catalogue::Index& ix) {
                                return ix.nom.compare("Zaririon_Zaririon_ListeNom", Qt::CaseInsensitive) == 0;
                            }));
}

// The window names each step in the shop's language: what is indexed, then the writing.
TEST_F(MiseAJourDemarrageTest, TheWindowNamesItsStepsInTheLanguageOfTheSettings)
{
    setSetting("PREFERENCES", "Langue", "2");
    ancienneVersion();
    const QString principale = glb().GlbBase;  // as the settings name it
    const qsizetype avant = MiseAJourDemarrage::textes().size();
    MiseAJourDemarrage::avantLesFenetres();
    const QStringList textes = MiseAJourDemarrage::textes().mid(avant);
    ASSERT_FALSE(textes.isEmpty());
    EXPECT_TRUE(textes.contains("Aktualisierung von " + principale + " (1 von 2): Indizes der Verträge"))
        << textes.join('\n').toStdString();
    EXPECT_TRUE(textes.contains("Aktualisierung von " + principale + " (2 von 2): Datei wird auf die Festplatte geschrieben"))
        << textes.join('\n').toStdString();
    for (const QString& t : textes)
        EXPECT_FALSE(t.contains("Zaririon_")) << t.toStdString();
}

TEST(EtapeMiseAJourTest, EachStepCodeInEachLanguage)
{
    struct Cas {
        int16_t decalage;
        QString code, texte;
    };
    const Cas cas[] = {
        {0, "DetaiLoc_DetaiLoc_ArticleSommes", "Index des lignes de contrat"},
        {0, "Caisse_Caisse_Resultat", "Index du journal de caisse"},
        {0, "HistoEnc_HistoEnc_Date", "Index de la table HistoEnc"},
        {0, Schema::kEtapeSommes, "Sommes de la saison par article"},
        {0, "", "Préparation"},
        {1000, "Article_Article_Tailles", "Indizes der Artikel"},
        {2000, "Client_Client_Nom", "Indexes of the clients"},
        {2000, Schema::kEtapeEcriture, "Writing the file to the disk"},
    };
    const int16_t avant = glb().GlbDecalageLangue;
    for (const Cas& c : cas) {
        glb().GlbDecalageLangue = c.decalage;
        EXPECT_EQ(DataRoot::etapeMiseAJour(c.code), c.texte) << c.code.toStdString();
    }
    glb().GlbDecalageLangue = avant;
}

TEST_F(MiseAJourDemarrageTest, TheCommandLineUpgradeSpeaksTheLanguageOfTheSettings)
{
    setSetting("PREFERENCES", "Langue", "2");
    ancienneVersion();
    const QString principale = WinPath::shown(glb().GlbBase);
    QString sortie, erreurs;
    EXPECT_EQ(DataRoot::metAJourEnLigneDeCommande(root(), &sortie, &erreurs), 0);
    EXPECT_EQ(erreurs, "");
    EXPECT_TRUE(sortie.contains(principale + ": aktualisiert.\n")) << sortie.toStdString();
    EXPECT_EQ(glb().GlbDecalageLangue, 1000);

    // Once more: nothing left to do.
    sortie.clear();
    EXPECT_EQ(DataRoot::metAJourEnLigneDeCommande(root(), &sortie, &erreurs), 0);
    EXPECT_FALSE(sortie.contains("aktualisiert")) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(principale + ": aktuell.\n")) << sortie.toStdString();

    // A root never laid out says so.
    QTemporaryDir vide;
    sortie.clear();
    EXPECT_EQ(DataRoot::metAJourEnLigneDeCommande(vide.path(), &sortie, &erreurs), 1);
    EXPECT_FALSE(erreurs.isEmpty());
}

}  // namespace
