/*
 * Builds the shop fixture for the cash-result tests and writes their data straight into the
 * databases. SetUp runs the base setup, fixes a US English default locale and creates a fresh main
 * window. TearDown undoes these steps in reverse order. journal adds one cash-journal row, contrat
 * adds a contract with lines that carry its key, and contenu reads a written file back as text.
 */
#include "ResultatsFixture.h"

#include <QFile>

#include "data/tables/ContractTables.h"
#include "data/tables/TillTables.h"
#include "core/Globals.h"

void ResultatsTest::SetUp()
{
    // The base setup runs before the locale is set and the window is built, and TearDown destroys
    // the window before the base teardown, so the window never outlives what the base provides.
    ShopFixture::SetUp();
    // Grouping and decimal marks of a known regional setting.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_menu = std::make_unique<MENU1>();
}

void ResultatsTest::TearDown()
{
    m_menu.reset();
    // Restoring the C locale keeps the US grouping marks (such as "1,234.50") from leaking into
    // later tests.
    QLocale::setDefault(QLocale::c());
    ShopFixture::TearDown();
}

void ResultatsTest::journal(const QDate& jour, const QString& caisse, const QString& paiement, const QString& rayon,
                            int typeRayon, double pieces, double total, double rabais, double frais)
{
    using namespace CaisseF;
    auto d = db();
    Recordset rs(*d, Table);
    rs.addNew();
    rs.setField(Date, jour);
    // The till number is padded with spaces to 20 characters, so till "1" is stored as "1"
    // followed by 19 spaces.
    rs.setField(NumCaisse, caisse.leftJustified(20));
    rs.setField(TypePaiement, paiement);
    // Only a null rayon leaves the field unwritten; an empty but non-null string is still stored.
    if (!rayon.isNull())
        rs.setField(Rayon, rayon);
    rs.setField(TypeRayon, typeRayon);
    rs.setField(nbrePce, pieces);
    rs.setField(PrixtotalPce, total);
    rs.setField(RabaisFr, rabais);
    rs.setField(FraisCaisse, frais);
    rs.setField(Drapeau, 1);
    // ASSERT in a void helper returns from journal and fails the test when the row is refused.
    ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
}

qlonglong ResultatsTest::contrat(qlonglong cle, const QString& nom, bool saison, const QDate& du, const QDate& au,
                                 const QList<Ligne>& lignes, const QString& localite)
{
    auto d = db();
    Recordset z(*d, ZaririonF::Table);
    z.addNew();
    z.setField(ZaririonF::Cle, cle);
    z.setField(ZaririonF::Titre, QStringLiteral("Monsieur"));
    z.setField(ZaririonF::Nom, nom);
    z.setField(ZaririonF::Prenom, QStringLiteral("Jean"));
    z.setField(ZaririonF::Adresse, QStringLiteral("Rue du Lac 1"));
    z.setField(ZaririonF::Npa, QStringLiteral("1936"));
    z.setField(ZaririonF::Localite, localite);
    z.setField(ZaririonF::Pays, QStringLiteral("SUISSE"));
    z.setField(ZaririonF::Email, nom.toLower() + QStringLiteral("@example.ch"));
    z.setField(ZaririonF::TypeLoc, saison);
    z.setField(ZaririonF::DateD, du);
    z.setField(ZaririonF::DateF, au);
    // EXPECT rather than ASSERT, because the helper returns a value; a failed contract is
    // reported, and its lines are still written.
    EXPECT_TRUE(z.update()) << z.lastError().toStdString();
    Recordset l(*d, DetaiLocF::Table);
    // One recordset serves every line; each addNew starts a new row with CleLoc set to the
    // contract key, and this links the line to its contract.
    for (const Ligne& x : lignes) {
        l.addNew();
        l.setField(DetaiLocF::CleLoc, cle);
        l.setField(DetaiLocF::Article, x.article);
        l.setField(DetaiLocF::MarquesMod, x.marque);
        l.setField(DetaiLocF::Rendu, x.rendu);
        l.setField(DetaiLocF::MontantLocVente, x.locVente);
        EXPECT_TRUE(l.update()) << l.lastError().toStdString();
    }
    return cle;
}

QString ResultatsTest::contenu(const QString& winPath) const
{
    QFile f(local(winPath));
    // A missing or unreadable file reads as "<absent>", so a test can tell a file that was emptied
    // ("") from one that was never written.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<absent>");
    return QString::fromLatin1(f.readAll());
}
