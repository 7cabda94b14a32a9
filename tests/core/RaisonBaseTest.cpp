// A database failure reaches the clerk in the program's language, naming the file where it
// really lies: the data layer hands a code, the core words it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "Fixture.h"
#include "MoteurEssai.h"
#include "data/Database.h"
#include "data/JetSqlLimits.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

namespace {

using RaisonBaseTest = ShopFixture;

// OuvreBase is called for a file that does not exist, once per language. The expected texts name
// reel, which is the path given back by local() in native separators. They never name chemin, the
// drive form the program stores.
TEST_F(RaisonBaseTest, AMissingDatabaseIsToldInTheCountersLanguageWithItsRealPath)
{
    const QString chemin = QStringLiteral("c:\\Velmora\\Data\\fehlt.mdb");
    const QString reel = QDir::toNativeSeparators(local(chemin));
    // The offset in GlbDecalageLangue picks the wording: 0 gives French, 1000 German and 2000
    // English, as the expected sentences show.
    struct Cas { int16_t decalage; QString attendu; } cas[] = {
        {0, QStringLiteral("Le fichier %1 est introuvable.").arg(reel)},
        {1000, QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(reel)},
        {2000, QStringLiteral("The file %1 was not found.").arg(reel)},
    };
    for (const Cas& c : cas) {
        // GlbDecalageLangue is global state, so it is set before each call; the wording is taken
        // from whatever offset holds at the moment of the call.
        glb().GlbDecalageLangue = c.decalage;
        QString raison;
        // With a QString* this overload returns nullptr and hands the worded reason back through
        // the pointer; no message box is scripted here.
        EXPECT_EQ(OuvreBase(chemin, &raison), nullptr);
        EXPECT_EQ(raison, c.attendu);
        // Guards against the stored drive form leaking into the clerk's text in place of the real
        // path.
        EXPECT_FALSE(raison.contains(QStringLiteral("c:\\")));
    }
    glb().GlbDecalageLangue = 1000;
    // The overload that takes a caption shows the failure itself. The box's text is given in
    // German, and vbOK is the scripted answer.
    dlg().expectMsgBox(vbOK, QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden").arg(reel));
    EXPECT_EQ(OuvreBase(chemin, QStringLiteral("Kasse")), nullptr);
    // The English library wording must not reach the German clerk through the message box.
    EXPECT_FALSE(dlg().prompts().at(0).prompt.contains(QStringLiteral("not found")));
}

TEST_F(RaisonBaseTest, AGoneRecordIsWordedNotPassedOn)
{
    using namespace HotelF;
    auto d = db();
    glb().GlbDecalageLangue = 1000;

    // Another workstation deleted the record meanwhile.
    {
        // The three calls are chained with &&, so the first one that fails stops the setup and the
        // ASSERT reports it.
        Recordset rs(*d, Table);
        ASSERT_TRUE(rs.addNew() && rs.setField(Residence, QStringLiteral("Alpina")) && rs.update());
        // All rows are deleted behind the open recordset's back, which stands in for the other
        // workstation.
        ASSERT_TRUE(d->exec(QStringLiteral("DELETE FROM Hotel")));
        ASSERT_TRUE(rs.edit() && rs.setField(Residence, QStringLiteral("Bellevue")));
        EXPECT_FALSE(rs.update());
        // The data layer reports only a code; RaisonBase turns it into numbered text 706, German
        // here because of offset 1000.
        EXPECT_EQ(rs.reason().code, DataCode::RecordGone);
        EXPECT_EQ(RaisonBase(rs.reason()), TexteNumero(706));
        EXPECT_TRUE(RaisonBase(rs.reason()).startsWith(QStringLiteral("Der Datensatz existiert nicht mehr")));
    }
}

TEST_F(RaisonBaseTest, AFullDiskIsWordedNotPassedOn)
{
    SKIP_UNLESS_FILES("a database file that may grow no further");
    using namespace HotelF;
    auto d = db();
    glb().GlbDecalageLangue = 1000;
    const QString reel = QDir::toNativeSeparators(d->path());
    // The disk fills up: the file may grow no further.
    {
        // In SQLite, max_page_count = 1 caps the file at one page, so inserts soon fail as if the
        // disk were full.
        ASSERT_TRUE(d->exec(QStringLiteral("PRAGMA max_page_count = 1")));
        Recordset rs(*d, Table);
        bool plein = false;
        // The count of 5000 bounds the loop, so a store that never fills fails the ASSERT instead
        // of looping forever; the loop stops at the first refused update.
        for (int i = 0; i < 5000 && !plein; ++i) {
            rs.addNew();
            rs.setField(Residence, QString(200, QChar(u'x')));
            plein = !rs.update();
        }
        ASSERT_TRUE(plein);
        // On failure, lastError is streamed to show the raw engine message behind the code.
        EXPECT_EQ(rs.reason().code, DataCode::DiskFull) << rs.lastError().toStdString();
        const QString dit = RaisonBase(rs.reason());
        EXPECT_EQ(dit, QStringLiteral("Der Datenträger ist voll: %1 kann nicht geschrieben werden. "
                                      "Schaffen Sie Platz und versuchen Sie es erneut.").arg(reel));
        // The engine's own English text "disk is full" must not be passed on.
        EXPECT_FALSE(dit.contains(QStringLiteral("disk is full")));
        dlg().expectMsgBox(vbOK, dit);
        // ErreurBase shows the same wording as RaisonBase, in the message box scripted just above.
        ErreurBase(rs.reason());
    }
}

// Each code of a refused query and of laying out a root, worded in the three languages with
// its details: the piece refused (or the query's end), where it stands, the sign it lacks.
TEST_F(RaisonBaseTest, QueryAndLayoutCodesAreWordedInEachLanguageWithTheirDetails)
{
    const QString fichier = QStringLiteral("/racine/c/Velmora/demo/Tarif.tsv");
    // Each case holds the following: detail is the piece refused, at its position (or the line for
    // demo data), wanted the sign it lacks, and avecFichier whether the error carries the file.
    const struct {
        DataCode code;
        const char* detail;
        qsizetype at;
        const char* wanted;
        bool avecFichier;
    } cas[] = {
        {DataCode::QueryExpected, "AS", 12, "FROM", false},
        {DataCode::QueryFieldExpected, "", 43, "", false},
        {DataCode::QueryValueExpected, "==", 35, "", false},
        {DataCode::QueryTableExpected, "'Article'", 15, "", false},
        {DataCode::QueryPatternExpected, "Type", 45, "", false},
        {DataCode::QueryComparisonExpected, "'x'", 34, "", false},
        {DataCode::QueryUnexpected, "UNION", 40, "", false},
        {DataCode::QueryUnknownTable, "Articles", 15, "", false},
        {DataCode::QueryUnknownField, "Couleur", 29, "", false},
        {DataCode::QueryAmbiguousField, "Nom", 41, "", false},
        {DataCode::QueryTableNotListed, "DetaiLoc", 29, "", false},
        {DataCode::QueryTableTwice, "article", 24, "", false},
        {DataCode::QueryFunction, "count(", 8, "", false},
        {DataCode::QuerySubquery, "SELECT", 37, "", false},
        {DataCode::QueryComment, "--", 40, "", false},
        {DataCode::QuerySemicolon, ";", 22, "", false},
        {DataCode::QueryUnclosed, "'ski", 36, "'", false},
        {DataCode::QueryBadName, "[]", 8, "", false},
        {DataCode::QueryBadDate, "#13/45/2024#", 45, "", false},
        {DataCode::QueryBadNumber, "1e5", 40, "", false},
        {DataCode::QueryBadCharacter, "?", 36, "", false},
        {DataCode::CannotWrite, "", 0, "", true},
        {DataCode::NoProgramFolder, "", 0, "", true},
        {DataCode::DemoUnknownField, "Prix", 4, "", true},
        {DataCode::DemoExtraCell, "", 4, "", true},
        {DataCode::DemoBadValue, "12,5", 4, "1jour", true},
    };
    // When there is no detail and no file, the fault lies at the query's end. The sentence then
    // names that end in the current language, taken from this list in offset order.
    const QString fin[] = {QStringLiteral("la fin de la requête"), QStringLiteral("das Ende der Abfrage"),
                           QStringLiteral("the end of the query")};
    for (const auto& c : cas) {
        // The developer's message is passed in so that the checks below can prove it never reaches
        // the clerk.
        DataError e(c.code, QStringLiteral("developer's words"), c.avecFichier ? fichier : QString(), c.detail);
        e.at = c.at;
        e.wanted = c.wanted;
        QStringList dits;
        for (int langue = 0; langue < 3; ++langue) {
            glb().GlbDecalageLangue = int16_t(langue * 1000);
            const QString dit = RaisonBase(e);
            // This is the label for failures, in the form code/language: text. The local
            // std::string named cas shadows the array of the same name.
            const std::string cas = QStringLiteral("%1/%2: ").arg(int(c.code)).arg(langue).toStdString() + dit.toStdString();
            EXPECT_FALSE(dit.contains(QStringLiteral("developer"))) << cas;
            // A % left in the text would mean a placeholder was never filled.
            EXPECT_FALSE(dit.contains(u'%')) << cas;
            // A non-empty C string for detail has a first character that is not NUL.
            if (*c.detail) {
                EXPECT_TRUE(dit.contains(QString::fromUtf8(c.detail))) << cas;
            } else if (!c.avecFichier) {
                EXPECT_TRUE(dit.contains(fin[langue])) << cas;
            }
            if (*c.wanted) {
                EXPECT_TRUE(dit.contains(QString::fromUtf8(c.wanted))) << cas;
            }
            // An at of 0 means no place to state. Cases with a file use it as the line number, as
            // in "ligne 4" below.
            if (c.at > 0) {
                EXPECT_TRUE(dit.contains(QString::number(c.at))) << cas;
            }
            if (c.avecFichier) {
                EXPECT_TRUE(dit.contains(fichier)) << cas;
            }
            dits << dit;
        }
        // A language of its own each, none falling back on the French.
        EXPECT_NE(dits[0], dits[1]) << int(c.code);
        EXPECT_NE(dits[0], dits[2]) << int(c.code);
        EXPECT_NE(dits[1], dits[2]) << int(c.code);
    }
    // The whole sentences of two of them.
    DataError attendu(DataCode::QueryExpected, {}, {}, QStringLiteral("AS"));
    attendu.at = 12;
    attendu.wanted = QStringLiteral("FROM");
    DataError valeur(DataCode::DemoBadValue, {}, fichier, QStringLiteral("12,5"));
    valeur.at = 4;
    valeur.wanted = QStringLiteral("1jour");
    glb().GlbDecalageLangue = 0;
    // French puts spaces inside « », German uses no spaces, and English uses straight quotes. The
    // position is 12 in every language.
    EXPECT_EQ(RaisonBase(attendu), QStringLiteral("« FROM » est attendu à la place de « AS » (position 12)."));
    // For demo data the cell's place is the line (at = 4), the value refused is the detail, and
    // the field is given in wanted.
    EXPECT_EQ(RaisonBase(valeur), QStringLiteral("Données de démonstration %1, ligne 4 : la valeur « 12,5 » ne convient "
                                                 "pas au champ 1jour.").arg(fichier));
    glb().GlbDecalageLangue = 1000;
    EXPECT_EQ(RaisonBase(attendu), QStringLiteral("«FROM» wird erwartet anstelle von «AS» (Position 12)."));
    glb().GlbDecalageLangue = 2000;
    EXPECT_EQ(RaisonBase(attendu), QStringLiteral("\"FROM\" is expected instead of \"AS\" (at character 12)."));

    // A text beyond the reader's limits: the limit is said, with the length or the place.
    DataError longue(DataCode::QueryUnexpected, {}, {}, QStringLiteral("100036"));
    longue.wanted = QString::fromLatin1(JetSql::kMarkTooLong);
    DataError profonde(DataCode::QueryUnexpected, {}, {}, QStringLiteral("("));
    // For the depth limit, at gives the place, 129, and the sentence states the limit of 32
    // levels.
    profonde.at = 129;
    profonde.wanted = QString::fromLatin1(JetSql::kMarkTooDeep);
    glb().GlbDecalageLangue = 0;
    EXPECT_EQ(RaisonBase(longue), QStringLiteral("la requête a 100036 caractères ; au plus 10000 sont admis."));
    EXPECT_EQ(RaisonBase(profonde),
              QStringLiteral("la requête imbrique plus de 32 niveaux de parenthèses, de Not ou de signes (position 129)."));
    glb().GlbDecalageLangue = 1000;
    EXPECT_TRUE(RaisonBase(longue).startsWith(QStringLiteral("die Abfrage hat 100036 Zeichen")));
    EXPECT_TRUE(RaisonBase(profonde).contains(QStringLiteral("mehr als 32 Ebenen")));
    glb().GlbDecalageLangue = 2000;
    EXPECT_TRUE(RaisonBase(longue).startsWith(QStringLiteral("the query has 100036 characters")));
    EXPECT_TRUE(RaisonBase(profonde).contains(QStringLiteral("more than 32 levels")));
}

// The floors: nothing includes the main window but the main window's own room, and the
// data layer and the platform stand on nothing above them.
TEST(Floors, NoFileIncludesAFloorAboveIt)
{
    // The source path as the compiler was given it, from the build folder.
    const QString fichier = QString::fromUtf8(__FILE__);
    // __FILE__ can be relative to the build folder; in that case it is resolved from the test
    // executable's folder.
    const QString ici = QFileInfo(fichier).isAbsolute()
                                ? QFileInfo(fichier).absolutePath()
                                : QCoreApplication::applicationDirPath() + u'/' + QFileInfo(fichier).path();
    // The path goes up two levels from tests/core to reach the source tree.
    const QString src = QDir::cleanPath(ici + QStringLiteral("/../../src"));
    ASSERT_TRUE(QDir(src).exists());
    // This captures the first folder of a quoted include, so "data/Database.h" gives data.
    // Angle-bracket includes and includes without a folder are not matched.
    static const QRegularExpression include(QStringLiteral("#include \"(\\w+)/"));
    QStringList fautes;
    for (QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString f = it.next();
        // dossier is the top folder under src of the file being read.
        const QString dossier = QDir(src).relativeFilePath(f).section(u'/', 0, 0);
        // This QFile shadows the outer fichier, which holds the source path.
        QFile fichier(f);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        for (auto m = include.globalMatch(QString::fromUtf8(fichier.readAll())); m.hasNext();) {
            const QString inclus = m.next().captured(1);
            const bool bas = dossier == QLatin1String("data") || dossier == QLatin1String("platform");
            // shell may be included only from shell. data and platform may include only data and
            // platform. For example, data/X.cpp including "core/Globals.h" is recorded as
            // "data/X.cpp -> core".
            if ((inclus == QLatin1String("shell") && dossier != QLatin1String("shell"))
                || (bas && inclus != QLatin1String("data") && inclus != QLatin1String("platform")))
                fautes << QDir(src).relativeFilePath(f) + QStringLiteral(" -> ") + inclus;
        }
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();
}

}  // namespace

namespace {

// A season archive passed over, and one that cannot be made, are told in the clerk's
// language, naming the file where it lies: the data layer hands the reason as a code.
TEST_F(RaisonBaseTest, SeasonArchiveReasonsInTheClerksLanguage)
{
    SKIP_UNLESS_FILES("a file of another program in the archive folder");
    const QString dossier = QStringLiteral("c:\\Velmora\\Archives\\");
    QDir().mkpath(local(dossier));
    // The file gets 200 bytes of 'x' under an archive's name, so it is found but is not a
    // database.
    QFile pasUneBase(local(dossier + QStringLiteral("2019.mdb")));
    ASSERT_TRUE(pasUneBase.open(QIODevice::WriteOnly));
    pasUneBase.write(QByteArray(200, 'x'));
    pasUneBase.close();
    // ouvre does not fail on this file; it lists it in ignorees with a coded reason.
    const SeasonArchives::Lecture l = SeasonArchives::ouvre(dossier);
    ASSERT_EQ(l.ignorees.size(), 1);
    EXPECT_EQ(l.ignorees.first().raison.defaut, SeasonArchives::Defaut::PasUneBase);
    glb().GlbDecalageLangue = 1000;
    // The text gives a heading and then "name : reason" for the file, after a \r.
    EXPECT_EQ(MessageArchivesIgnorees(l.ignorees), QStringLiteral("Übergangene Saisonarchive:\r2019.mdb : das ist keine Datenbank"));
    glb().GlbDecalageLangue = 2000;
    SeasonArchives::Creation echec;
    // cree refuses because the file exists and records why in echec; EchecArchive words that
    // reason.
    EXPECT_FALSE(SeasonArchives::cree(dossier + QStringLiteral("2019.mdb"), &echec));
    EXPECT_EQ(echec.echec, SeasonArchives::Echec::Existe);
    const QString texte = EchecArchive(dossier + QStringLiteral("2019.mdb"), echec);
    EXPECT_EQ(texte, QStringLiteral("The archive %1 cannot be made: a file of that name already exists")
                         .arg(QDir::toNativeSeparators(local(dossier + QStringLiteral("2019.mdb")))));
    EXPECT_FALSE(texte.contains(QStringLiteral("c:\\")));
    // This puts the language offset back to French for what follows.
    glb().GlbDecalageLangue = 0;
}

}  // namespace
