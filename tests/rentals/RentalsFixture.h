#pragma once
// The shop in a box with the rental list: seeds contracts and lines in the live database
// or an archive, opens the list as the main window does, and stands in for the contract
// window, recording the opening variables it found each time the list opened it.
#include <cstdint>
#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "Fixture.h"
#include "rentals/zaririonSS.h"

// A list of names in a fixed order, for comparing rows that the query does not order.
inline QStringList trie(QStringList l)
{
    l.sort();
    return l;
}

class RentalsFixture : public ShopFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the contract window found when the list opened it.
    struct Fiche {
        int16_t mode;
        int32_t cle;
        int16_t modeOuverture;
        int16_t typeLoc;
    };
    QList<Fiche> fiches;

    static QDate today() { return defaultNow().date(); }
    // A contract named `nom`: by default an open, normal day contract running today with
    // nothing to cash. Fields by ZaririonF name override the defaults.
    int32_t contrat(const QString& nom, const QVariantMap& fields = {}, DbKind kind = DbKind::Main);
    int32_t ligne(int32_t cleLoc, const QVariantMap& fields = {}, DbKind kind = DbKind::Main);
    // Rows of a table in a database whose `field` equals `value`.
    int compte(const QString& table, const QString& field, const QVariant& value, DbKind kind = DbKind::Main);

    // Opens the list as the main window does (load, show, activation) and keeps it open.
    zaririonSS& ouvreListe(int16_t typeLoc, int16_t rezudaz = 0, int16_t modeOuverture = 40);
    zaririonSS& liste() { return *m_liste; }
    // Names of the rows shown, in grid order.
    QStringList noms();
    // Grid row of a contract by its name (-1 when not shown).
    int rangee(const QString& nom);
    // Makes `rangee` the current row, as a click on it does.
    void choisit(int rangee);

    std::unique_ptr<zaririonSS> m_liste;
};
