/*
 * Gives the till tests a shop with a known till setup. SetUp fixes the till's globals: till and
 * stock numbers, currencies and rates, and automatic tickets. Unless a second workstation process
 * shares the shop, it also reseeds departments and payment types. The seeding and reading helpers
 * work through Recordset on the chosen database, and a failed step is reported as a non-fatal
 * expectation. open builds the Caisse window and runs Form_Load, show and Form_Activate in that
 * order. The entry helpers then fill the window's entry row and call its key handlers directly,
 * and TearDown unloads the window before the shop fixture goes.
 */
#include "CaisseFixture.h"

#include "AutrePoste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "data/Recordset.h"
#include "data/tables/TillTables.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "core/Globals.h"
#include "shell/Openers.h"

void CaisseFixture::SetUp()
{
    ShopFixture::SetUp();
    // The pause hook is swapped for a lambda that ignores its ticket number, so pausing a ticket
    // in a test does nothing.
    Caisse::pauseTicket() = [](int) {};
    Globals& g = glb();
    // Both numbers are padded with spaces to 20 characters, so "1" becomes "1" followed by 19
    // spaces.
    g.GlbNumCaisse = QStringLiteral("1").leftJustified(20, QLatin1Char(' '));
    g.GlbNumStock = QStringLiteral("2").leftJustified(20, QLatin1Char(' '));
    g.GlbNumTypePaiement = 0;
    g.GlbTicketAuto = 1;
    g.GlbOuvertureCaisse = 0;
    g.GlbDevise = {QStringLiteral("CHF"), QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("GBP"),
                   QStringLiteral("JPY"), QStringLiteral("SEK"), QStringLiteral("-")};
    // Rates line up with GlbDevise by index: EUR at index 1 has 0.65, as the currency tests
    // expect, and the dash gets 0.
    g.GlbCoursDevise = {1, 0.65, 1.1, 0.5, 150, 10, 0, 0};
    // The other workstation of a two-process test shares this one's shop.
    if (!AutrePoste::actif()) {
        seedRayons({{"Skis (12)", 0.0, 1}, {"Boots (07)", 25.0, 2}, {"Divers", QVariant(), 3}});
        seedPaiements({{"Cash", 0}, {"Visa", 3}});
    }
}

void CaisseFixture::TearDown()
{
    // Unload is skipped when a test has already closed the window, as Escape does in the key test.
    if (m_win && !m_win->isUnloaded())
        m_win->Unload();
    // The window is destroyed before the shop fixture tears down what it used.
    m_win.reset();
    ShopFixture::TearDown();
}

void CaisseFixture::seedRayons(const QList<std::tuple<QString, QVariant, int>>& rayons)
{
    auto d = db();
    // Deleting first leaves the table with exactly the given rows, whatever ShopFixture put there.
    d->exec(QStringLiteral("DELETE FROM Rayon"));
    for (const auto& [nom, montant, type] : rayons)
        seedRow(RayonF::Table, {{RayonF::Rayons, nom}, {RayonF::MontantDefaut, montant}, {RayonF::TypeRayon, type}});
}

void CaisseFixture::seedPaiements(const QList<std::pair<QString, double>>& paiements)
{
    auto d = db();
    d->exec(QStringLiteral("DELETE FROM TypePaiement"));
    for (const auto& [nom, pourcent] : paiements)
        seedRow(TypePaiementF::Table, {{TypePaiementF::TypePaiement, nom}, {TypePaiementF::Pourcent, pourcent}});
}

qint64 CaisseFixture::seedRow(const QString& table, const QVariantMap& fields, DbKind kind)
{
    auto d = db(kind);
    Recordset rs(*d, table);
    // A failed step is reported with the recordset's error but does not stop the test;
    // lastInsertId is still returned.
    EXPECT_TRUE(rs.addNew()) << rs.lastError().toStdString();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        EXPECT_TRUE(rs.setField(it.key(), it.value())) << it.key().toStdString();
    EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
    return rs.lastInsertId();
}

int CaisseFixture::countRows(const QString& table, DbKind kind)
{
    auto d = db(kind);
    Recordset rs(*d, table);
    return rs.recordCount();
}

QList<QVariantMap> CaisseFixture::rows(const QString& table, DbKind kind)
{
    auto d = db(kind);
    Recordset rs(*d, table);
    QList<QVariantMap> out;
    // Each row becomes a map from field name to value, read until eof.
    for (; !rs.eof(); rs.moveNext()) {
        QVariantMap m;
        for (int i = 0; i < rs.fieldCount(); ++i)
            m.insert(rs.fieldName(i), rs.field(i));
        out << m;
    }
    return out;
}

ClientChoisi CaisseFixture::muller(qint64 cle)
{
    ClientChoisi c;
    c.Cle = QString::number(cle);
    c.NumeroCle = cle;
    c.Nom = QStringLiteral("Muller");
    c.Prenom = QStringLiteral("Eva");
    c.Rabais = QStringLiteral("0");
    c.CAClient = QStringLiteral("120.00");
    return c;
}

Caisse& CaisseFixture::open(int16_t typeAppel)
{
    // The call type is set before construction so that Form_Load already sees it.
    glb().GlbTypeAppel = typeAppel;
    m_win = std::make_unique<Caisse>();
    m_win->Form_Load();
    m_win->show();
    m_win->Form_Activate();
    return *m_win;
}

void CaisseFixture::ajoute(const QString& quantite, const QString& rubrique, const QString& prix,
                           const QString& rabais, const QString& total)
{
    Caisse& w = win();
    w.Element->setText(quantite);
    w.ListeRubrique->setEditText(rubrique);
    w.Montant->setText(prix);
    w.Rabais->clear();  // the discount typed anew: the line total follows it
    w.Rabais->setText(rabais);
    if (!total.isEmpty())
        w.Encaisse->setText(total);
    // Insert in the total field is what adds the line to the sale.
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
}

QStringList CaisseFixture::lignes() const { return liste("DetailArticle"); }

QStringList CaisseFixture::liste(const char* name) const
{
    QStringList out;
    const auto* l = m_win->findChild<QListWidget*>(QString::fromLatin1(name));
    // A list name the window lacks gives an empty result, because a null pointer ends the loop at
    // once.
    for (int i = 0; l && i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

void CaisseFixture::stockLine(const QString& code, const QString& quantite)
{
    Caisse& w = win();
    w.Element->setText(quantite);
    w.ListeRubrique->setEditText(code);
    // Return in the department box first resolves the typed code, so "07" becomes "Boots (07)",
    // before Insert adds the line.
    touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_Return);
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
}
