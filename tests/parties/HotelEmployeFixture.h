#pragma once
// The shop in a box for the hotel and ski-man windows: hotels, ski men and contracts
// written straight into the databases, a list window opened as the main window opens it
// and kept open, and the windows it opens run by scripts.
#include <cstdint>
#include <memory>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "Fixture.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "core/Globals.h"
#include "shell/MENU1.h"

class HotelEmployeFixture : public ShopFixture {
protected:
    // A row of `table` from field values; its key.
    int32_t ajoute(const QString& table, const QVariantMap& fields, DbKind kind = DbKind::Main)
    {
        auto d = db(kind);
        Recordset rs(*d, table);
        EXPECT_TRUE(rs.addNew());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            EXPECT_TRUE(rs.setField(it.key(), it.value())) << it.key().toStdString();
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
        return int32_t(rs.fieldLong(QStringLiteral("Cle")));
    }

    int32_t hotel(const QString& residence, const QString& npa = {}, const QString& localite = {},
                  bool montantNull = false)
    {
        using namespace HotelF;
        return ajoute(Table, {{Residence, residence}, {Telephone, QStringLiteral("027 111 22 33")},
                              {Npa, npa}, {Localite, localite}, {Fax, QString()}, {Adresse, QString()},
                              {MontantNull, montantNull}});
    }

    int32_t employe(const QString& nom, const QString& prenom)
    {
        return ajoute(EmployeF::Table, {{EmployeF::Nom, nom}, {EmployeF::Prenom, prenom}});
    }

    // A contract of the main database (or an archive) served by ski man `cle`.
    void contrat(int32_t employeCle, const QString& hotelNom = {}, DbKind kind = DbKind::Main)
    {
        using namespace ZaririonF;
        QVariantMap f{{Nom, QStringLiteral("Client")}, {ZaririonF::Employe, employeCle}, {Hotel, hotelNom}};
        if (kind == DbKind::Archive)
            f.insert(Cle, 7000 + employeCle);
        ajoute(Table, f, kind);
    }

    // The record of `table` whose Cle is `cle` (eof when none).
    Recordset ligne(const QString& table, int32_t cle)
    {
        auto d = db();
        return Recordset(*d, Query(QStringLiteral("Select * From ") + table).where(QStringLiteral("Cle = ?"), {cle}));
    }

    int compte(const QString& table)
    {
        auto d = db();
        return Recordset(*d, table).recordCount();
    }

    // Column `col` of the data rows of a grid.
    static QStringList colonne(const FlexGrid& g, int col)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }

    // A list window opened as the main window opens it (load, show, activation) and kept
    // open for the test.
    template <class W>
    W& ouvre(std::unique_ptr<W>& w)
    {
        w = std::make_unique<W>();
        w->Form_Load();
        w->show();
        w->Form_Activate();
        return *w;
    }

    QString statut() const { return menu1().Panel3D2->text(); }
    void setStatut(const QString& t) const { menu1().Panel3D2->setText(t); }
};
