/*
 * Drives a contract window (Zaririon) for tests: seeds the rows it reads, opens it in a mode, and
 * writes and reads its line grid. openNew and openExisting set the globals the window reads at
 * load, then open() unloads any earlier window, restores the yes/no marks, and loads, shows and
 * activates a new one. m_win holds the one window; TearDown unloads it before the base fixture's
 * teardown. Grid and label helpers all go through win(), so a window must be open before they run.
 */
#include "ContractFixture.h"

#include "core/NumberText.h"

#include <QApplication>
#include <QLabel>

#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

void ContractFixture::SetUp()
{
    ShopFixture::SetUp();
    setMarks();
    // Tests seed their own few payment types; the first of them is the default.
    glb().GlbNumTypePaiement = 0;
}

void ContractFixture::setMarks()
{
    // The marks are language texts 3 and 4; fillLine writes them into the yes/no columns of a
    // line.
    glb().GlbOui = TexteNumero(3);
    glb().GlbNon = TexteNumero(4);
}

void ContractFixture::makeArchive()
{
    QString err;
    // A failed ASSERT returns from this method, so the schema is only made once the database file
    // exists.
    auto d = Database::create(glb().GlbBaseArchive, &err);
    ASSERT_TRUE(d) << err.toStdString();
    ASSERT_TRUE(Schema::create(*d, DbKind::Archive, &err)) << err.toStdString();
}

void ContractFixture::TearDown()
{
    // Unload runs only when the window is still loaded, so one closed by the test or by its own
    // save is not unloaded twice.
    if (m_win && !m_win->isUnloaded())
        m_win->Unload();
    m_win.reset();
    ShopFixture::TearDown();
}

Zaririon& ContractFixture::open()
{
    // Any earlier window is unloaded here; assigning m_win below then destroys it.
    if (m_win && !m_win->isUnloaded())
        m_win->Unload();
    // The main window's start-up gives the marks; settings read again leave them empty.
    if (glb().GlbOui.isEmpty())
        setMarks();
    // Load reads the mode globals set by openNew or openExisting, so it must come before show and
    // activate.
    m_win = std::make_unique<Zaririon>();
    m_win->Form_Load();
    m_win->show();
    m_win->Form_Activate();
    return *m_win;
}

Zaririon& ContractFixture::openNew(int16_t typeLoc, int16_t modeOuverture)
{
    Globals& g = glb();
    // Mode 1 opens a new contract here, beside the 0 and 3 that openExisting takes.
    g.GlbModeZaririon = 1;
    g.GlbTypeLoc = typeLoc;
    g.GlbModeOuverture = modeOuverture;
    return open();
}

Zaririon& ContractFixture::openExisting(int32_t cle, int16_t mode, int16_t modeOuverture)
{
    Globals& g = glb();
    g.GlbModeZaririon = mode;
    g.GlbCleZaririon = cle;
    g.GlbModeOuverture = modeOuverture;
    return open();
}

Zaririon& ContractFixture::win()
{
    EXPECT_TRUE(m_win) << "no contract window open";
    return *m_win;
}

void ContractFixture::closeWindow()
{
    if (m_win && !m_win->isUnloaded())
        m_win->Unload();
}

void ContractFixture::setNow(const QDateTime& when) { Clock::setFixed(when); }

void ContractFixture::setConfig(const QString& key, const QString& value)
{
    setSetting(QStringLiteral("CONFIGURATION"), key, value);
}

void ContractFixture::setLanguageTexts(const std::map<QString, QString>& texts)
{
    // The section line comes first, then one key=value line per entry in the map's sorted key
    // order.
    QStringList lines{QStringLiteral("[CODELANGUE]")};
    for (const auto& [k, v] : texts)
        lines << k + QLatin1Char('=') + v;
    // With no language file chosen, the French file is written.
    const QString file = glb().GlbFichierLangue.isEmpty() ? kFichierFrancais : glb().GlbFichierLangue;
    // The language file is closed before it is overwritten, so later texts come from the new file.
    FermeFichierLangue();
    writeFile(file, lines);
}

void ContractFixture::seedTarif(const QString& categoriePrix, const std::map<int, double>& amounts,
                                const QString& textCatAssurance, int catAssurance)
{
    auto d = db();
    Recordset all(*d, Query(QStringLiteral("Select Max(Cle) As M from Tarif")));
    // The next key is the largest plus one: keys 1 and 4 give 5; 1 is used when no row comes back.
    const int cle = all.eof() ? 1 : all.fieldInt(QStringLiteral("M")) + 1;
    Recordset rs(*d, TarifF::Table);
    ASSERT_TRUE(rs.addNew());
    rs.setField(TarifF::Cle, cle);
    rs.setField(TarifF::CategoriePrix, categoriePrix);
    rs.setField(TarifF::NomCat, categoriePrix);
    // Each entry fills the column for its day count; counts not in the map are not set.
    for (const auto& [days, amount] : amounts)
        rs.setField(TarifF::jour(days), amount);
    rs.setField(TarifF::CatAssurance, catAssurance);
    rs.setField(TarifF::TextCatAssurance, textCatAssurance);
    ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
}

void ContractFixture::seedCategorie(const QString& nom, double rabais, double escompte)
{
    auto d = db();
    Recordset rs(*d, CategorieF::Table);
    ASSERT_TRUE(rs.addNew());
    rs.setField(CategorieF::Nom, nom);
    rs.setField(CategorieF::Rabais, rabais);
    rs.setField(CategorieF::Escompte, escompte);
    ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
}

namespace {
int32_t addRowTo(Database& d, const QString& table, const QVariantMap& fields)
{
    Recordset rs(d, table);
    // Checks here are non-fatal, so a failed field still lets the row be updated and its counter
    // returned.
    EXPECT_TRUE(rs.addNew());
    for (auto it = fields.begin(); it != fields.end(); ++it)
        EXPECT_TRUE(rs.setField(it.key(), it.value())) << it.key().toStdString() << ": "
                                                       << rs.lastError().toStdString();
    EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
    return int32_t(rs.lastInsertId());
}
}  // namespace

int32_t ContractFixture::seedRow(const QString& table, const QVariantMap& fields, DbKind kind)
{
    return addRowTo(*db(kind), table, fields);
}

int32_t ContractFixture::seedArticle(const QString& numArticle, const QVariantMap& fields)
{
    QVariantMap f = fields;
    // The given numArticle replaces any NumArticle already in fields.
    f.insert(ArticleF::NumArticle, numArticle);
    return addRowTo(*db(), ArticleF::Table, f);
}

int32_t ContractFixture::seedContract(const QVariantMap& fields, DbKind kind)
{
    return addRowTo(*db(kind), ZaririonF::Table, fields);
}

int32_t ContractFixture::seedLine(int32_t cleLoc, const QVariantMap& fields, DbKind kind)
{
    QVariantMap f = fields;
    // The contract key replaces any CleLoc already in fields.
    f.insert(DetaiLocF::CleLoc, cleLoc);
    return addRowTo(*db(kind), DetaiLocF::Table, f);
}

QVariant ContractFixture::storedField(const QString& table, const QString& keyField, const QVariant& key,
                                      const QString& field, DbKind kind)
{
    auto d = db(kind);
    // The key is bound as a parameter; the table and key field names go into the SQL text as
    // given.
    Recordset rs(*d, Query(QStringLiteral("Select * from ") + table + QStringLiteral(" where ") + keyField +
                               QStringLiteral(" = ?"),
                           {key}));
    // No matching row gives a null QVariant; with several matches only the first is read.
    if (rs.eof())
        return {};
    return rs.field(field);
}

QString ContractFixture::cell(int row, int col) { return win().Grid1->TextMatrix(row, col); }

void ContractFixture::setCell(int row, int col, const QString& text)
{
    FlexGrid& g = *win().Grid1;
    // Rows are added up to the one written: row 3 on a 2-row grid makes 4 rows. Columns are never
    // added.
    if (g.Rows() <= row)
        g.setRows(row + 1);
    // An amount, a count of days or a key is written as the window writes it, its number
    // beside its text.
    if (const std::optional<double> v = Zaririon::ColonneChiffree(col) ? LitNombreSaisi(text) : std::nullopt)
        g.setNumberMatrix(row, col, *v, text);
    else
        g.setTextMatrix(row, col, text);
}

void ContractFixture::montreReste(const QString& texte)
{
    win().Label18->setText(texte);
    // Text that does not parse keeps a rest of 0.
    win().m_totaux.reste = LitNombreSaisi(texte).value_or(0);
}

void ContractFixture::montreRabais(const QString& texte)
{
    win().TotalRabais->setText(texte);
    win().m_totaux.rabais = LitNombreSaisi(texte).value_or(0);
}

QStringList ContractFixture::gridRow(int row)
{
    QStringList r;
    // One entry per grid column, read through cell.
    for (int c = 0; c < win().Grid1->Cols(); ++c)
        r << cell(row, c);
    return r;
}

int ContractFixture::gridRows() { return win().Grid1->Rows(); }

void ContractFixture::fillLine(int row, const QString& article, const QString& montant, bool assure, bool paye,
                               bool test)
{
    using namespace DetaiLocGrid;
    // Rendu, Baton and Vendu are always set to the "no" mark; only Loc, Assurance and Test follow
    // the flags.
    setCell(row, Rendu, non());
    setCell(row, Loc, paye ? oui() : non());
    setCell(row, Article, article);
    setCell(row, Assurance, assure ? oui() : non());
    setCell(row, Baton, non());
    setCell(row, Vendu, non());
    setCell(row, Montant, montant);
    setCell(row, DetaiLocGrid::Test, test ? oui() : non());
}

// Empty until setMarks or the main window's start-up has set the marks.
QString ContractFixture::oui() const { return glb().GlbOui; }
QString ContractFixture::non() const { return glb().GlbNon; }
