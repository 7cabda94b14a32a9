#pragma once
// The shop in a box with credit sheets: short ways to seed sheets, lines and rentals and to
// read the credit database back.
#include <QVariant>
#include <QVariantMap>

#include "Fixture.h"
#include "data/Recordset.h"
#include "data/tables/SheetTables.h"

class CreditFixture : public ShopFixture {
protected:
    qint64 seedRow(const QString& table, const QVariantMap& fields, DbKind kind)
    {
        auto d = db(kind);
        Recordset rs(*d, table);
        EXPECT_TRUE(rs.addNew());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            EXPECT_TRUE(rs.setField(it.key(), it.value())) << it.key().toStdString();
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
        return rs.lastInsertId();
    }
    // An open sheet of Dupont Jean owing 150 (250 with 100 paid), changed by `extra`.
    qint64 fiche(const QVariantMap& extra = {})
    {
        namespace P = PretClientF;
        QVariantMap f{{P::Nom, "Dupont"},     {P::Prenom, "Jean"}, {P::TotalFrs, 250.0}, {P::TotalAcompte, 100.0},
                      {P::NbreImpression, 0}, {P::Actif, -1}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            f.insert(it.key(), it.value());
        return seedRow(P::Table, f, DbKind::Credit);
    }
    QVariantMap sheet(qint64 cle)
    {
        auto d = db(DbKind::Credit);
        Recordset rs(*d, Query(QStringLiteral("Select * from PretClient where Cle = ?"), {cle}));
        QVariantMap m;
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            m.insert(rs.fieldName(i), rs.field(i));
        return m;
    }
    int count(const QString& table, DbKind kind = DbKind::Credit)
    {
        auto d = db(kind);
        Recordset rs(*d, table);
        return rs.recordCount();
    }
};
