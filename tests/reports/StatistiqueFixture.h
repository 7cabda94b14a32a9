#pragma once
// A shop with contracts in the live database and in the season archive in use, for the
// statistics, the charts and the mailing export.
#include <QDate>
#include <QVariantMap>

#include "Fixture.h"
#include "data/Recordset.h"
#include "platform/Clipboard.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"

class StatistiqueTest : public ShopFixture {
protected:
    static QString texte(const char* cle)
    {
        return LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), QString::fromLatin1(cle));
    }
    std::shared_ptr<Database> archive() const { return db(DbKind::Archive); }
    std::shared_ptr<Database> principale() const { return db(DbKind::Main); }

    // One record; dates given as QDate are stored as date serials.
    static void ajoute(Database& base, const QString& table, const QVariantMap& champs)
    {
        Recordset rs(base, table);
        ASSERT_TRUE(rs.addNew()) << rs.lastError().toStdString();
        for (auto it = champs.begin(); it != champs.end(); ++it)
            ASSERT_TRUE(rs.setField(it.key(), it.value())) << it.key().toStdString() << rs.lastError().toStdString();
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    // A contract: day (0) or season (-1), first day, amount cashed, and further fields.
    void contrat(Database& base, int cle, int typeLoc, const QDate& debut, double encaisse, QVariantMap autres = {})
    {
        autres.insert("Cle", cle);
        autres.insert("TypeLoc", typeLoc);
        autres.insert("DateD", debut);
        autres.insert("Encaissement", encaisse);
        ajoute(base, "Zaririon", autres);
    }
    // The prompts of the message boxes shown so far.
    QStringList messages() const { return dlg().msgBoxTexts(); }
};
