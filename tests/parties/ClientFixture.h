#pragma once
// The shop in a box for the client windows and pick lists: rows of the client, postcode
// and hotel tables, and the files of the program folder.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <ostream>

#include "Fixture.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "platform/LegacyText.h"
#include "core/Globals.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ClientFixture : public ShopFixture {
protected:
    // A row of a table of the main database (or another database), fields by name;
    // returns the row's counter or key.
    qint64 seed(const QString& table, const QVariantMap& fields, DbKind kind = DbKind::Main)
    {
        auto d = db(kind);
        Recordset rs(*d, table);
        EXPECT_TRUE(rs.addNew());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            EXPECT_TRUE(rs.setField(it.key(), it.value())) << it.key().toStdString();
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
        return rs.lastInsertId();
    }
    qint64 seedClient(const QVariantMap& fields, DbKind kind = DbKind::Main) { return seed(ClientF::Table, fields, kind); }

    // One field of a client; an invalid QVariant when the client or the field is not there.
    QVariant clientField(qint64 cle, const QString& field)
    {
        auto d = db();
        Recordset rs(*d, Query(QStringLiteral("Select * from Client where Cle = ?"), {cle}));
        return rs.eof() ? QVariant() : rs.field(field);
    }
    int clientCount()
    {
        auto d = db();
        Recordset rs(*d, ClientF::Table);
        return rs.recordCount();
    }

    // A file of the program folder ("\pays.dat"), as the shop writes it.
    QString progFile(const QString& name) const { return glb().GlbEmplacementProgramme + name; }
    void writeProgFile(const QString& name, const QStringList& lines) const { writeFile(progFile(name), lines); }
    QByteArray readBytes(const QString& winPath) const
    {
        QFile f(local(winPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool progFileExists(const QString& name) const { return QFile::exists(local(progFile(name))); }
};
