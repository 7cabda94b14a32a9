/*
 * Sets up the ski-school window tests on top of the shop fixture. SetUp stores the level, course
 * type, language and meeting point pick lists in the Article database, and two payment types in
 * the main database. Helpers add single rows, turn today's date into date serials, store course
 * sheets over a set of defaults, and open the sheet and till tables. ouvreFiche puts the key in
 * the globals before loading the window; TearDown unloads that window before the base fixture
 * ends.
 */
#pragma once
// The shop in a box for the ski-school windows: course sheets, pick lists and payment types
// written straight into the databases, and the sheet window opened as its openers open it.
#include <memory>

#include <QVariantMap>

#include "Fixture.h"
#include "courses/FicheCours.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/CourseTables.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

class CoursFixture : public ShopFixture {
protected:
    void SetUp() override
    {
        ShopFixture::SetUp();
        for (const QString& t : {QStringLiteral("Debutant"), QStringLiteral("Moyen")})
            ajoute(NiveauF::Table, {{NiveauF::Niveau, t}}, DbKind::Article);
        for (const QString& t : {QStringLiteral("Collectif"), QStringLiteral("Privé")})
            ajoute(TypeCoursF::Table, {{TypeCoursF::TypeCours, t}}, DbKind::Article);
        ajoute(LanguesF::Table, {{LanguesF::Langues, QStringLiteral("Français")}}, DbKind::Article);
        ajoute(RendezvousF::Table, {{RendezvousF::Rendezvous, QStringLiteral("Télécabine")}}, DbKind::Article);
        ajoute(TypePaiementF::Table, {{TypePaiementF::TypePaiement, QStringLiteral("Cash")}, {TypePaiementF::Pourcent, 0}});
        ajoute(TypePaiementF::Table,
               {{TypePaiementF::TypePaiement, QStringLiteral("Visa")}, {TypePaiementF::Pourcent, 3.75}});
    }
    void TearDown() override
    {
        // A test may already have closed the window, so Unload runs only on one still loaded.
        if (m_fiche && !m_fiche->isUnloaded())
            m_fiche->Unload();
        // The window is destroyed before the base teardown runs.
        m_fiche.reset();
        ShopFixture::TearDown();
    }

    void ajoute(const QString& table, const QVariantMap& fields, DbKind kind = DbKind::Main)
    {
        auto d = db(kind);
        Recordset rs(*d, table);
        // A failing ASSERT returns only from this helper; the test goes on.
        ASSERT_TRUE(rs.addNew());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            EXPECT_TRUE(rs.setField(it.key(), it.value())) << it.key().toStdString();
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
    }

    // Today's date from defaultNow, moved by the given number of days, as a date serial.
    static double jour(int decalage = 0) { return DateSerial::toSerial(defaultNow().date().addDays(decalage)); }
    // Today at the given time, used as a sheet's DateFiche key.
    static double cleA(int heure, int minute = 0, int seconde = 0)
    {
        return DateSerial::toSerial(QDateTime(defaultNow().date(), QTime(heure, minute, seconde)));
    }

    // A stored sheet under `cle`; `champs` replace the defaults.
    void fiche(double cle, const QVariantMap& champs = {})
    {
        namespace F = FichesCoursF;
        // By default the course runs from today until four days later, costs 100 and has nothing
        // paid yet.
        QVariantMap f{{F::DateFiche, cle},      {F::Nom, QStringLiteral("Bernet")},
                      {F::Prenom, QStringLiteral("Lia")}, {F::TypeCours, QStringLiteral("Collectif")},
                      {F::Niveau, QStringLiteral("Debutant")}, {F::TypeCoursPrive, false},
                      {F::HeureD, 4},           {F::HeureF, 12},
                      {F::DateDebut, jour()},   {F::DateFin, jour(4)},
                      {F::Prix, 100},           {F::DejaEncaisse, 0}};
        // Entries in champs replace the default fields with the same name.
        for (auto it = champs.begin(); it != champs.end(); ++it)
            f.insert(it.key(), it.value());
        ajoute(F::Table, f);
    }

    // The sheets, as "Prenom:DateFiche" in key order, or one field of each.
    Recordset fiches()
    {
        auto d = db();
        return Recordset(*d, Query(QStringLiteral("Select * from FichesCours")).orderBy(QStringLiteral("DateFiche")));
    }
    Recordset caisse()
    {
        auto d = db();
        return Recordset(*d, CaisseF::Table);
    }

    // The sheet window on `cle`, loaded as showModal loads it and kept open.
    FicheCours& ouvreFiche(double cle)
    {
        // The window finds its sheet through this global, so it must be set before Form_Load.
        glb().GlbCleFicheCours = cle;
        m_fiche = std::make_unique<FicheCours>();
        m_fiche->Form_Load();
        m_fiche->show();
        return *m_fiche;
    }

    std::unique_ptr<FicheCours> m_fiche;
};
