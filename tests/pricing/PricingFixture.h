#pragma once
// The shop with its client categories and tariffs: seeds rows, opens a list window as the
// main window does and keeps it open, and reads back what the grid and the tables hold.
#include <functional>
#include <memory>

#include <QStringList>
#include <QVariantMap>

#include "Fixture.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/PartyTables.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "core/Globals.h"
#include "shell/MENU1.h"

class PricingFixture : public ShopFixture {
protected:
    // A category; fields by CategorieF name override the defaults (a null QVariant keeps
    // the field Null). Returns its key.
    int categorie(const QString& nom, const QVariant& rabais = 0.0, const QVariant& escompte = 0.0,
                  const QString& complement = {})
    {
        Recordset rs;
        EXPECT_TRUE(rs.openTable(*db(), CategorieF::Table));
        EXPECT_TRUE(rs.addNew());
        rs.setField(CategorieF::Nom, nom);
        rs.setField(CategorieF::Complement, complement);
        rs.setField(CategorieF::Rabais, rabais);
        rs.setField(CategorieF::Escompte, escompte);
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
        return int(rs.lastInsertId());
    }

    // A tariff row under `cle`; every price is `prix` unless `champs` says otherwise.
    void tarif(int cle, const QVariant& nom, const QString& code, int assurance, double prix = 10,
               const QVariantMap& champs = {})
    {
        Recordset rs;
        EXPECT_TRUE(rs.openTable(*db(), TarifF::Table));
        EXPECT_TRUE(rs.addNew());
        rs.setField(TarifF::Cle, cle);
        rs.setField(TarifF::NomCat, nom);
        rs.setField(TarifF::CategoriePrix, code);
        rs.setField(TarifF::CatAssurance, assurance);
        rs.setField(TarifF::MultiCategorie, QString());
        rs.setField(TarifF::TextCatAssurance, QString());
        for (int j = 0; j <= TarifF::kMaxJours; ++j)
            rs.setField(TarifF::jour(j), prix);
        for (auto it = champs.begin(); it != champs.end(); ++it)
            rs.setField(it.key(), it.value());
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
    }

    // The rows of a SELECT on the main database, one field joined by "|".
    QStringList valeurs(const QString& sql, const QString& champ)
    {
        QStringList out;
        Recordset rs(*db(), Query(sql));
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            out << rs.fieldText(champ);
        return out;
    }

    // The texts of one grid column below the header.
    static QStringList colonne(const FlexGrid& g, int c)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, c);
        return out;
    }

    // Opens a list window as the main window does, and keeps it open.
    template <class T>
    T& ouvre(std::unique_ptr<T>& w)
    {
        w = std::make_unique<T>();
        w->Form_Load();
        w->show();
        return *w;
    }

    static QString message() { return menu1().Panel3D2->text(); }
    static QString compte() { return menu1().Panel3D4->text(); }

    // What the edit window found each time a list opened it.
    struct Ouverture {
        int mode;
        int cle;
    };
};

inline QStringList trie(QStringList l)
{
    l.sort();
    return l;
}
