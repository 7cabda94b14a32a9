// The one road of every table a window edits, with two connections on the same file (two
// workstations), each save in its own transaction, in both orders: a value that
// accumulates keeps both additions; any other field is refused to the later save, which
// writes nothing, so neither change is lost.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "MoteurEssai.h"
#include "Fixture.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/StoredState.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"

namespace {

// A table a window edits: its database, the key of a row, a field the window compares and
// (where it has one) a value that accumulates.
struct Table {
    const char* nom;
    DbKind base;
    const char* cle;
    QVariant valeurCle;
    const char* champ;  // compared: the later save is refused
    QVariant avant, a, b;
    const char* cumul;  // accumulating: both additions kept ("" none)
    const char* autres = "";  // more columns the row needs, as "col = value" SQL of the code
};

const Table kTables[] = {
    {"Zaririon", DbKind::Main, "Cle", 7, "Nom", "Rey", "Roy", "Ray", ""},
    {"DetaiLoc", DbKind::Main, "CleDetailLoc", 7, "Article", "SK-1", "SK-2", "SK-3", ""},
    {"Article", DbKind::Main, "Cle", 7, "Couleur", "Rouge", "Bleu", "Noir", "JoursLoc"},
    {"Client", DbKind::Main, "Cle", 7, "Nom", "Muller", "Müller", "Mueller", "CAClient"},
    {"Hotel", DbKind::Main, "Cle", 7, "Residence", "Alpina", "Beau-Site", "Cerf", ""},
    {"Employe", DbKind::Main, "Cle", 7, "Nom", "Favre", "Fabre", "Faure", ""},
    {"Tarif", DbKind::Main, "Cle", 7, "NomCat", "Adulte", "Adultes", "Grand", ""},
    {"Categorie", DbKind::Main, "Cle", 7, "Nom", "Club", "Clubs", "Ecole", ""},
    {"FichesCours", DbKind::Main, "DateFiche", 46000.5, "Nom", "Rey", "Roy", "Ray", "DejaEncaisse"},
    {"FicheMontage", DbKind::Main, "DateFiche", 46000.5, "Prenom", "Lia", "Léa", "Lou", ""},
    {"ArticleDisponible", DbKind::Main, "Cle", 7, "Description", "a", "b", "c", ""},
    {"FondCaisse", DbKind::Main, "DateFond", 46000, "Retire", 10.0, 20.0, 30.0, ""},
    {"EncaissementZaririon", DbKind::Main, "UZaririon", 7, "", {}, {}, {}, "UEncaissement", "UDateEncaissement = 46000"},
    {"PretClient", DbKind::Credit, "Cle", 7, "Nom", "Rey", "Roy", "Ray", ""},
    {"DetailPretClient", DbKind::Credit, "CleClient", 7, "DetailRubrique", "a", "b", "c", ""},
    {"resArticle", DbKind::Reservation, "cle", 7, "Nom", "Rey", "Roy", "Ray", ""},
    {"Stock", DbKind::Stock, "numero", 7, "", {}, {}, {}, "Stock1"},
    {"DetailStock", DbKind::Stock, "proprietaire", 7, "", {}, {}, {}, "Stock"},
};

class StoredStateTest : public ShopFixture {
protected:
    // A second connection on the same file, as another workstation has it: the file under a
    // second name (a hard link), so that the program's one connection per file does not
    // hand back the first.
    std::shared_ptr<Database> autrePoste(const std::shared_ptr<Database>& d)
    {
        const QString lien = root() + QStringLiteral("/autre-poste-") + QFileInfo(d->path()).fileName();
        if (!QFile::exists(lien)) {
            EXPECT_EQ(::link(d->path().toLocal8Bit().constData(), lien.toLocal8Bit().constData()), 0);
        }
        QString erreur;
        auto b = Database::openLocal(lien, &erreur);
        EXPECT_TRUE(b) << erreur.toStdString();
        return b;
    }
};

// One workstation's save: what it loaded, checked in its transaction, then its change of
// the compared field and its addition to the accumulating one.
bool enregistre(Database& db, const Table& t, const StoredState::Loaded& charge, const QVariant& valeur,
                double ajout, DataError* pourquoi)
{
    Transaction tr(db);
    if (!charge.check(db, pourquoi))
        return false;
    if (*t.champ && !db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(t.nom, t.champ, t.cle),
                             {valeur, t.valeurCle}))
        return false;
    if (*t.cumul && !StoredState::addTo(db, t.nom, t.cle, t.valeurCle, {{t.cumul, ajout}}, pourquoi))
        return false;
    return tr.commit();
}

TEST_F(StoredStateTest, TwoConnectionsInEitherOrderLoseNoChangeOnAnyTableAWindowEdits)
{
    SKIP_UNLESS_FILES("a second connection to the same file through a link");
    for (const Table& t : kTables) {
        for (const bool bDAbord : {false, true}) {
            SCOPED_TRACE(std::string(t.nom) + (bDAbord ? ", the other saves first" : ", this one saves first"));
            auto a = db(t.base);
            ASSERT_TRUE(a);
            auto b = autrePoste(a);
            ASSERT_TRUE(b);
            ASSERT_TRUE(a->exec(QStringLiteral("DELETE FROM %1").arg(t.nom)));
            QString colonnes = t.cle;
            QString valeurs = QStringLiteral("?");
            QVariantList params{t.valeurCle};
            if (*t.champ) {
                colonnes += QStringLiteral(", ") + t.champ;
                valeurs += QStringLiteral(", ?");
                params << t.avant;
            }
            if (*t.cumul) {
                colonnes += QStringLiteral(", ") + t.cumul;
                valeurs += QStringLiteral(", 100");
            }
            ASSERT_TRUE(a->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.nom, colonnes, valeurs), params))
                << a->lastError().toStdString();
            if (*t.autres) {
                ASSERT_TRUE(a->exec(QStringLiteral("UPDATE %1 SET %2").arg(t.nom, t.autres)));
            }

            const Query ligne(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.nom, t.cle), {t.valeurCle});
            StoredState::Loaded chargeA, chargeB;
            ASSERT_TRUE(chargeA.load(*a, t.nom, QStringLiteral("7"), ligne));
            ASSERT_TRUE(chargeB.load(*b, t.nom, QStringLiteral("7"), ligne));

            DataError refusA, refusB;
            bool okA, okB;
            if (bDAbord) {
                okB = enregistre(*b, t, chargeB, t.b, 5, &refusB);
                okA = enregistre(*a, t, chargeA, t.a, 2, &refusA);
            } else {
                okA = enregistre(*a, t, chargeA, t.a, 2, &refusA);
                okB = enregistre(*b, t, chargeB, t.b, 5, &refusB);
            }
            Recordset r(*a, ligne);
            ASSERT_FALSE(r.eof());
            if (*t.champ) {
                // The first save is kept; the later one is refused and wrote nothing.
                EXPECT_TRUE(bDAbord ? okB : okA);
                EXPECT_FALSE(bDAbord ? okA : okB);
                const DataError& refus = bDAbord ? refusA : refusB;
                EXPECT_EQ(refus.code, DataCode::ChangedElsewhere);
                EXPECT_EQ(refus.detail, t.nom);
                EXPECT_TRUE(RaisonBase(refus).contains(QStringLiteral("autre poste"))) << RaisonBase(refus).toStdString();
                EXPECT_EQ(r.field(t.champ), bDAbord ? t.b : t.a);
                if (*t.cumul) {
                    EXPECT_DOUBLE_EQ(r.fieldDouble(t.cumul), bDAbord ? 105 : 102);
                }
            } else {
                // Only additions: both are kept.
                EXPECT_TRUE(okA && okB) << refusA.text.toStdString() << refusB.text.toStdString();
                EXPECT_DOUBLE_EQ(r.fieldDouble(t.cumul), 107);
            }
        }
    }
}

TEST_F(StoredStateTest, AdditionsFromBothConnectionsAreKeptWhileTheComparedFieldsStay)
{
    SKIP_UNLESS_FILES("a second connection to the same file through a link");
    // A value that accumulates is left out of what a window compares: a raise elsewhere
    // never refuses a save that does not touch the record's other fields.
    for (const Table& t : kTables) {
        if (!*t.cumul || !*t.champ)
            continue;
        SCOPED_TRACE(t.nom);
        auto a = db(t.base);
        auto b = autrePoste(a);
        ASSERT_TRUE(a->exec(QStringLiteral("DELETE FROM %1").arg(t.nom)));
        ASSERT_TRUE(a->exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, 100)").arg(t.nom, t.cle, t.champ, t.cumul),
                            {t.valeurCle, t.avant}));
        const Query ligne(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.nom, t.cle), {t.valeurCle});
        StoredState::Loaded chargeA, chargeB;
        ASSERT_TRUE(chargeA.load(*a, t.nom, QStringLiteral("7"), ligne));
        ASSERT_TRUE(chargeB.load(*b, t.nom, QStringLiteral("7"), ligne));
        DataError pourquoi;
        ASSERT_TRUE(enregistre(*b, t, chargeB, t.avant, 5, &pourquoi)) << pourquoi.text.toStdString();
        ASSERT_TRUE(enregistre(*a, t, chargeA, t.a, 2, &pourquoi)) << pourquoi.text.toStdString();
        Recordset r(*a, ligne);
        EXPECT_EQ(r.field(t.champ), t.a);
        EXPECT_DOUBLE_EQ(r.fieldDouble(t.cumul), 107);
    }
}

TEST_F(StoredStateTest, ARecordDeletedElsewhereIsSaidAsDeletedAndAnEmptyLoadChecksTrue)
{
    auto a = db();
    ASSERT_TRUE(a->exec("INSERT INTO Client (Cle, Nom) VALUES (7, 'Muller')"));
    StoredState::Loaded charge;
    ASSERT_TRUE(charge.load(*a, "Client", "7", Query("SELECT * FROM Client WHERE Cle = 7")));
    ASSERT_TRUE(a->exec("DELETE FROM Client"));
    DataError pourquoi;
    EXPECT_FALSE(charge.check(*a, &pourquoi));
    EXPECT_EQ(pourquoi.code, DataCode::ChangedElsewhere);
    EXPECT_EQ(pourquoi.at, 1);
    EXPECT_TRUE(RaisonBase(pourquoi).contains("supprimé sur un autre poste")) << RaisonBase(pourquoi).toStdString();
    EXPECT_TRUE(RaisonBase(pourquoi).contains("client n° 7")) << RaisonBase(pourquoi).toStdString();
    EXPECT_TRUE(StoredState::Loaded().check(*a, &pourquoi));
}

}  // namespace
