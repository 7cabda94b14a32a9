#pragma once
// The shop in a box with a till: departments and payment types seeded, the till opened as
// the main window opens it, and short ways to type a line and read the sale back.
#include <memory>
#include <ostream>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "Fixture.h"
#include "core/ChoixListe.h"
#include "till/Caisse.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class CaisseFixture : public ShopFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Departments (name, default amount, type) and payment types (name, fee %), in this order.
    void seedRayons(const QList<std::tuple<QString, QVariant, int>>& rayons);
    void seedPaiements(const QList<std::pair<QString, double>>& paiements);
    // Any row; returns the counter when the table has one.
    qint64 seedRow(const QString& table, const QVariantMap& fields, DbKind kind = DbKind::Main);
    int countRows(const QString& table, DbKind kind = DbKind::Main);
    // Rows of a table in stored order, every field by name.
    QList<QVariantMap> rows(const QString& table, DbKind kind = DbKind::Main);

    // The client Eva Muller of key `cle` as the client list hands her to the till, her
    // turnover shown as 120.00.
    static ClientChoisi muller(qint64 cle);

    // Opens the till as the main window does (GlbTypeAppel 0, no credit sheet).
    Caisse& open(int16_t typeAppel = 0);
    Caisse& win() { return *m_win; }

    // Types a line into the entry row and adds it with Insert in the total field.
    void ajoute(const QString& quantite, const QString& rubrique, const QString& prix, const QString& rabais,
                const QString& total = {});
    // Sends one key to a handler of the till.
    template <class F>
    int touche(F handler, int key, int shift = 0)
    {
        int k = key;
        (win().*handler)(k, shift);
        return k;
    }
    // A stock article by its code and quantity, added with Insert in the total field.
    void stockLine(const QString& code, const QString& quantite);
    QStringList lignes() const;  // DetailArticle
    QStringList liste(const char* name) const;

    std::unique_ptr<Caisse> m_win;
};
