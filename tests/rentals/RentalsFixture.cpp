/*
 * Test helpers for the rental tests. Contracts and their lines are inserted into the live or the
 * archive database, with default fields the caller can override. The contract list window is
 * opened after the list globals are set, and rows are looked up by the name shown in its grid.
 * While a test runs, the contract form is never shown: a registered modal script records the
 * globals it would open with in `fiches` and unloads it. TearDown unloads any open list before the
 * base fixture tears down.
 */
#include "RentalsFixture.h"

#include "contract/Zaririon.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "core/Globals.h"

void RentalsFixture::SetUp()
{
    ShopFixture::SetUp();
    // Each time the contract form would open modally, the script appends the mode, key, opening
    // mode and list kind from the globals, then unloads the form, so a test can check what a list
    // action asked for without a dialog.
    registerModalScript<Zaririon>([this](Zaririon& z) {
        const Globals& g = glb();
        fiches.append({g.GlbModeZaririon, g.GlbCleZaririon, g.GlbModeOuverture, g.GlbTypeLoc});
        z.Unload();
    });
}

void RentalsFixture::TearDown()
{
    // The list is unloaded before the pointer is dropped, so its unload code runs while the base
    // fixture's database and globals still exist.
    if (m_liste && !m_liste->isUnloaded())
        m_liste->Unload();
    m_liste.reset();
    ShopFixture::TearDown();
}

namespace {
// Adds one record with every given field and returns the new row's id from lastInsertId; each
// field that cannot be set is reported by name, and a failed update shows the database error.
int32_t ajoute(Database& d, const QString& table, const QVariantMap& fields)
{
    Recordset rs(d, table);
    EXPECT_TRUE(rs.addNew());
    for (auto it = fields.begin(); it != fields.end(); ++it)
        EXPECT_TRUE(rs.setField(it.key(), it.value())) << it.key().toStdString();
    EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
    return int32_t(rs.lastInsertId());
}
}  // namespace

int32_t RentalsFixture::contrat(const QString& nom, const QVariantMap& fields, DbKind kind)
{
    using namespace ZaririonF;
    // Defaults fill every field the list and export read; fields from the caller then replace them
    // one by one in the loop below.
    QVariantMap f{{Nom, nom},        {TypeLoc, false},  {Etatloc, false}, {RezudazFlag, false},
                  {DateD, today()},  {DateF, today()},  {NbreArtL, 0},    {NbreArtR, 0},
                  {AEncaisse, 0.0},  {Encaissement, 0.0}};
    // An archive keeps the numbers the contracts had in the live database.
    static int32_t numeroArchive = 9000;
    // The counter is static, so archive keys run 9001, 9002 and so on across the whole test run
    // and never repeat.
    if (kind == DbKind::Archive)
        f.insert(Cle, ++numeroArchive);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f.insert(it.key(), it.value());
    const int32_t cle = ajoute(*db(kind), Table, f);
    // For the archive the chosen key is returned, not the insert id, so callers get the number the
    // contract carries.
    return kind == DbKind::Archive ? f.value(Cle).toInt() : cle;
}

int32_t RentalsFixture::ligne(int32_t cleLoc, const QVariantMap& fields, DbKind kind)
{
    QVariantMap f = fields;
    // The key is inserted after the caller's fields, so it replaces any CleLoc the caller passed.
    f.insert(DetaiLocF::CleLoc, cleLoc);
    return ajoute(*db(kind), DetaiLocF::Table, f);
}

int RentalsFixture::compte(const QString& table, const QString& field, const QVariant& value, DbKind kind)
{
    auto d = db(kind);
    // The value is bound as a parameter, so quotes in it need no escaping.
    Recordset rs(*d, Query(QStringLiteral("Select * from ") + table).where(field + QStringLiteral(" = ?"), {value}));
    return rs.recordCount();
}

zaririonSS& RentalsFixture::ouvreListe(int16_t typeLoc, int16_t rezudaz, int16_t modeOuverture)
{
    Globals& g = glb();
    g.GlbTypeLoc = typeLoc;
    g.GlbRezudaz = rezudaz;
    g.GlbModeOuverture = modeOuverture;
    // A list still open from an earlier call is unloaded first, so only one list window exists at
    // a time.
    if (m_liste && !m_liste->isUnloaded())
        m_liste->Unload();
    m_liste = std::make_unique<zaririonSS>();
    // Load, show, then activate, in that order; the list is only ready for grid calls after
    // Form_Activate.
    m_liste->Form_Load();
    m_liste->show();
    m_liste->Form_Activate();
    return *m_liste;
}

QStringList RentalsFixture::noms()
{
    QStringList out;
    // Row 0 is the grid's header, so names start at row 1 and are read from column Nom + 1.
    for (int r = 1; r < m_liste->Grid1->Rows(); ++r)
        out << m_liste->Grid1->TextMatrix(r, ZaririonPos::Nom + 1);
    return out;
}

int RentalsFixture::rangee(const QString& nom)
{
    const int i = int(noms().indexOf(nom));
    // Turns the list index into a grid row: the first name is row 1, and -1 means the name is not
    // in the grid.
    return i < 0 ? -1 : i + 1;
}

void RentalsFixture::choisit(int r)
{
    m_liste->Grid1->setRow(r);
    m_liste->Grid1->setCol(ZaririonPos::Nom + 1);
}
