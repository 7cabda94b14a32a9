#pragma once
// The shop in a box with the article file: seeds articles, tariffs and criteria, reads
// them back, and opens a window as the program would (load, show, activation) so that a
// test drives it by its handlers.
#include <QVariantMap>

#include "Fixture.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"

class ArticlesFixture : public ShopFixture {
protected:
    // An article of the main (or article) database; returns its Cle.
    qint64 article(const QString& numero, const QVariantMap& fields = {}, DbKind kind = DbKind::Main)
    {
        auto d = db(kind);
        Recordset rs(*d, Query("SELECT * FROM Article WHERE Cle = -1"));
        EXPECT_TRUE(rs.addNew());
        rs.setField(ArticleF::NumArticle, numero);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            rs.setField(it.key(), it.value());
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
        return rs.lastInsertId();
    }
    // One field of the article of key `cle`; an invalid QVariant when there is none.
    QVariant champ(qint64 cle, const QString& field, DbKind kind = DbKind::Main)
    {
        auto d = db(kind);
        Recordset rs(*d, Query("SELECT * FROM Article WHERE Cle = ?", {cle}));
        return rs.eof() ? QVariant() : rs.field(field);
    }
    // Keys of the articles of a number.
    QList<qint64> cles(const QString& numero, DbKind kind = DbKind::Main)
    {
        auto d = db(kind);
        Recordset rs(*d, Query("SELECT Cle FROM Article WHERE NumArticle = ? ORDER BY Cle", {numero}));
        QList<qint64> out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.fieldLong("Cle");
        return out;
    }
    int nombre(const QString& table, DbKind kind = DbKind::Main)
    {
        auto d = db(kind);
        Recordset rs(*d, Query("SELECT count(*) FROM " + table));
        return rs.field(0).toInt();
    }
    void tarif(const QString& code, const QString& nom)
    {
        auto d = db();
        Recordset rs(*d, Query("SELECT * FROM Tarif WHERE Cle = -1"));
        rs.addNew();
        rs.setField("Cle", ++m_tarifs);
        rs.setField("CategoriePrix", code);
        rs.setField("NomCat", nom);
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    int m_tarifs = 0;
    // Opens a window as showModal does, without waiting: load, show, activation.
    template <class W>
    void ouvre(W& w)
    {
        w.Form_Load();
        w.show();
        w.Form_Activate();
    }
};
