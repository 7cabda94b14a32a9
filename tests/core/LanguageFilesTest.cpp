// The language and print-label files that a fresh installation lays out: every key the
// windows look up answers in each language, and every line of each file reads back whole
// through the item reader (a comma or a trailing blank outside quotes would cut a text).
#include <QSet>

#include "Fixture.h"
#include "platform/IniFile.h"
#include "platform/LegacyText.h"
#include "core/FCT.h"
#include "core/Globals.h"

namespace {

const QString kDossier = QStringLiteral("c:\\userdat\\magasin\\zaririon\\");
const char* const kFichiersLangue[] = {"francais.txt", "Allemand.txt", "Anglais.txt"};
const char* const kFichiersEtiquettes[] = {"impFrn.txt", "impAll.txt", "impAng.txt", "impIta.txt"};

// Keys the windows read from the language file, with the French wording a window shows of
// its own when the file lacks the key (nullptr: the window has none). The French file must
// say the same, so the counter reads one wording whether or not the file is in place.
struct CleLangue {
    const char* cle;
    const char* francais;
};
const CleLangue kClesLangue[] = {
    {"LocSais", "Locations saison"},
    {"LocJour", "Locations journalières"},
    {"Nom", "Nom"},
    {"Prenom", "Prénom"},
    {"DateD", "Début"},
    {"DateF", "Fin"},
    {"NbreArtL", "Loués"},
    {"NbreArtR", "Rendus"},
    {"restedu", "Reste dû"},
    {"AEncGrille", "A encaisser"},
    {"Prenom1", "Prénom 1"},
    {"Prenom2", "Prénom 2"},
    {"Prenom3", "Prénom 3"},
    {"Prenom4", "Prénom 4"},
    {"MsgNoLocFind", "Aucune location trouvée"},
    {"MsgFicheCrsImp", "Fiche en cours d'impression"},
    {"MsgQuestClientEnr", "Ce client n'est pas dans le fichier. Voulez-vous l'enregistrer ?"},
    {"MsgClientEnr", "Le client a été enregistré."},
    {"MsgQuesQuit", "Voulez-vous imprimer la quittance ?"},
    {"ErreurCat", nullptr},
    {"MsgDateDebLocErr", nullptr},
    {"MsgDateFinLocErr", nullptr},
    {"MsgAucNomDon", nullptr},
    {"MsgHotEnre", nullptr},
    {"MsgAucunMntEnc", nullptr},
    {"MsgQuesImpFich", nullptr},
    {"ChangeDate", nullptr},
    {"MsgMemLoueur", nullptr},
    {"MsgQuesCont", nullptr},
};

// The captions of the printed contract and of its mock-up in the print configuration.
const char* const kClesEtiquettes[] = {
    "Proprietaire", "Tel1", "Tel2", "FichedeLoc", "ImpLocSais", "ImpLocJour", "LoueA", "ImpIdentite",
    "ImpAdresse", "ImpHotel", "ImpLocalite", "ImpPays", "ImpTelephone", "ImpCategorie", "Num", "DateDebut",
    "DateFin", "Article", "ImpShortBaton", "Taille", "ImpShortAssurance", "Montant", "AssuranceImp",
    "ImpTotalBrut", "Escompte", "Rabais", "MontantTotal", "ImpPaye", "ImpResteDu", "CreationImp",
    "ModificationImp", "ServiPar", "RenduMod", "EncAprMod", "Commentaire", "ImpDeclineToute", "ImpLeSoussigne",
    "ImpLeSousPaye", "ImpMatCasVol", "ImpSignature", "StrSousRisque", "ImpPerteVol", "ImpMntLoc",
};

class LanguageFilesTest : public ShopFixture {
protected:
    QString texteLangue(const QString& fichier, const QString& cle)
    {
        glb().GlbFichierLangue = kDossier + fichier;
        FermeFichierLangue();
        return LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), cle);
    }

    // The file's lines after its header, each split at its first "=" (quotes of a quoted
    // line removed), as a text editor shows them.
    QList<QPair<QString, QString>> entrees(const QString& fichier, const QString& entete)
    {
        bool ok = false;
        QStringList lignes = LegacyText::readLines(local(kDossier + fichier), &ok);
        EXPECT_TRUE(ok) << fichier.toStdString();
        EXPECT_FALSE(lignes.isEmpty()) << fichier.toStdString();
        if (lignes.isEmpty())
            return {};
        EXPECT_EQ(lignes.takeFirst().toStdString(), entete.toStdString()) << fichier.toStdString();
        QList<QPair<QString, QString>> l;
        for (QString ligne : lignes) {
            if (ligne.size() > 1 && ligne.startsWith('"') && ligne.endsWith('"'))
                ligne = ligne.mid(1, ligne.size() - 2);
            const qsizetype eq = ligne.indexOf('=');
            EXPECT_GT(eq, 0) << fichier.toStdString() << ": " << ligne.toStdString();
            l.append({ligne.left(eq), ligne.mid(eq + 1)});
        }
        return l;
    }
};

TEST_F(LanguageFilesTest, EveryKeyOfTheWindowsAnswersInEachLanguage)
{
    for (const char* fichier : kFichiersLangue) {
        for (const CleLangue& c : kClesLangue) {
            SCOPED_TRACE(std::string(fichier) + " " + c.cle);
            const QString t = texteLangue(QString::fromLatin1(fichier), QString::fromLatin1(c.cle));
            EXPECT_FALSE(t.isEmpty());
            if (c.francais && QLatin1String(fichier) == QLatin1String("francais.txt")) {
                EXPECT_EQ(t.toStdString(), c.francais);
            }
        }
    }
}

TEST_F(LanguageFilesTest, EveryLanguageLineReadsBackWhole)
{
    for (const char* fichier : kFichiersLangue) {
        QSet<QString> vues;
        for (const auto& [cle, texte] : entrees(QString::fromLatin1(fichier), QStringLiteral("[CODELANGUE]"))) {
            SCOPED_TRACE(std::string(fichier) + " " + cle.toStdString());
            EXPECT_FALSE(vues.contains(cle)) << "the first line of a key hides the others";
            vues.insert(cle);
            EXPECT_FALSE(texte.isEmpty());
            EXPECT_EQ(texteLangue(QString::fromLatin1(fichier), cle).toStdString(), texte.toStdString());
        }
    }
    // The three languages offer the same keys.
    const auto cles = [this](const char* f) {
        QStringList l;
        for (const auto& e : entrees(QString::fromLatin1(f), QStringLiteral("[CODELANGUE]")))
            l << e.first;
        return l;
    };
    EXPECT_EQ(cles("Allemand.txt").join(' ').toStdString(), cles("francais.txt").join(' ').toStdString());
    EXPECT_EQ(cles("Anglais.txt").join(' ').toStdString(), cles("francais.txt").join(' ').toStdString());
}

TEST_F(LanguageFilesTest, EveryContractLabelAnswersInEachLabelFile)
{
    for (const char* fichier : kFichiersEtiquettes) {
        const QString chemin = kDossier + QString::fromLatin1(fichier);
        const auto lignes = entrees(QString::fromLatin1(fichier), QStringLiteral("[IMPRESSION]"));
        QStringList cles;
        for (const auto& [cle, texte] : lignes) {
            SCOPED_TRACE(std::string(fichier) + " " + cle.toStdString());
            cles << cle;
            // The contract print reads the text whole; the print configuration window,
            // which reads the file as a profile, sees the same text.
            EXPECT_FALSE(texte.isEmpty());
            EXPECT_FALSE(texte.contains(',') || texte.contains('"'));
            EXPECT_EQ(LitCleIni(chemin, QStringLiteral("IMPRESSION"), cle).toStdString(), texte.toStdString());
            EXPECT_EQ(IniFile::readProfileString(chemin, QStringLiteral("IMPRESSION"), cle).toStdString(),
                      texte.toStdString());
        }
        QStringList attendues;
        for (const char* cle : kClesEtiquettes)
            attendues << QString::fromLatin1(cle);
        EXPECT_EQ(cles.join(' ').toStdString(), attendues.join(' ').toStdString()) << fichier;
    }
}

}  // namespace
