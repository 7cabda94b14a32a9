// A database failure reaches the clerk in the program's language, naming the file where it
// really lies: the data layer hands a code, the core words it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "Fixture.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

namespace {

using RaisonBaseTest = ShopFixture;

TEST_F(RaisonBaseTest, AMissingDatabaseIsToldInTheCountersLanguageWithItsRealPath)
{
    const QString chemin = QStringLiteral("c:\\Velmora\\Data\\fehlt.mdb");
    const QString reel = QDir::toNativeSeparators(local(chemin));
    struct Cas { int16_t decalage; QString attendu; } cas[] = {
        {0, QStringLiteral("Le fichier %1 est introuvable.").arg(reel)},
        {1000, QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(reel)},
        {2000, QStringLiteral("The file %1 was not found.").arg(reel)},
    };
    for (const Cas& c : cas) {
        glb().GlbDecalageLangue = c.decalage;
        QString raison;
        EXPECT_EQ(OuvreBase(chemin, &raison), nullptr);
        EXPECT_EQ(raison, c.attendu);
        EXPECT_FALSE(raison.contains(QStringLiteral("c:\\")));
    }
    glb().GlbDecalageLangue = 1000;
    dlg().expectMsgBox(vbOK, QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden").arg(reel));
    EXPECT_EQ(OuvreBase(chemin, QStringLiteral("Kasse")), nullptr);
    EXPECT_FALSE(dlg().prompts().at(0).prompt.contains(QStringLiteral("not found")));
}

TEST_F(RaisonBaseTest, AFullDiskAndAGoneRecordAreWordedNotPassedOn)
{
    using namespace HotelF;
    auto d = db();
    glb().GlbDecalageLangue = 1000;
    const QString reel = QDir::toNativeSeparators(d->path());

    // Another workstation deleted the record meanwhile.
    {
        Recordset rs(*d, Table);
        ASSERT_TRUE(rs.addNew() && rs.setField(Residence, QStringLiteral("Alpina")) && rs.update());
        ASSERT_TRUE(d->exec(QStringLiteral("DELETE FROM Hotel")));
        ASSERT_TRUE(rs.edit() && rs.setField(Residence, QStringLiteral("Bellevue")));
        EXPECT_FALSE(rs.update());
        EXPECT_EQ(rs.reason().code, DataCode::RecordGone);
        EXPECT_EQ(RaisonBase(rs.reason()), TexteNumero(706));
        EXPECT_TRUE(RaisonBase(rs.reason()).startsWith(QStringLiteral("Der Datensatz existiert nicht mehr")));
    }
    // The disk fills up: the file may grow no further.
    {
        ASSERT_TRUE(d->exec(QStringLiteral("PRAGMA max_page_count = 1")));
        Recordset rs(*d, Table);
        bool plein = false;
        for (int i = 0; i < 5000 && !plein; ++i) {
            rs.addNew();
            rs.setField(Residence, QString(200, QChar(u'x')));
            plein = !rs.update();
        }
        ASSERT_TRUE(plein);
        EXPECT_EQ(rs.reason().code, DataCode::DiskFull) << rs.lastError().toStdString();
        const QString dit = RaisonBase(rs.reason());
        EXPECT_EQ(dit, QStringLiteral("Der Datenträger ist voll: %1 kann nicht geschrieben werden. "
                                      "Schaffen Sie Platz und versuchen Sie es erneut.").arg(reel));
        EXPECT_FALSE(dit.contains(QStringLiteral("disk is full")));
        dlg().expectMsgBox(vbOK, dit);
        ErreurBase(rs.reason());
    }
}

// The floors: nothing includes the main window but the main window's own room, and the
// data layer and the platform stand on nothing above them.
TEST(Floors, NoFileIncludesAFloorAboveIt)
{
    // The source path as the compiler was given it, from the build folder.
    const QString fichier = QString::fromUtf8(__FILE__);
    const QString ici = QFileInfo(fichier).isAbsolute()
                                ? QFileInfo(fichier).absolutePath()
                                : QCoreApplication::applicationDirPath() + u'/' + QFileInfo(fichier).path();
    const QString src = QDir::cleanPath(ici + QStringLiteral("/../../src"));
    ASSERT_TRUE(QDir(src).exists());
    static const QRegularExpression include(QStringLiteral("#include \"(\\w+)/"));
    QStringList fautes;
    for (QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString f = it.next();
        const QString dossier = QDir(src).relativeFilePath(f).section(u'/', 0, 0);
        QFile fichier(f);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        for (auto m = include.globalMatch(QString::fromUtf8(fichier.readAll())); m.hasNext();) {
            const QString inclus = m.next().captured(1);
            const bool bas = dossier == QLatin1String("data") || dossier == QLatin1String("platform");
            if ((inclus == QLatin1String("shell") && dossier != QLatin1String("shell"))
                || (bas && inclus != QLatin1String("data") && inclus != QLatin1String("platform")))
                fautes << QDir(src).relativeFilePath(f) + QStringLiteral(" -> ") + inclus;
        }
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();
}

}  // namespace
