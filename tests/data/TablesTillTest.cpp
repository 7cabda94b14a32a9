// Layouts of the till, sheet, course, configuration, archive and article-set tables as the
// shop's programs expect them: names and order of the fields, their types and text widths.
#include <gtest/gtest.h>

#include <algorithm>

#include <QSet>
#include <QTemporaryDir>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "core/NumberText.h"

namespace {

// One table as the programs read it: which database holds it, its name, and its field list written
// in the same form that layoutOf produces.
struct Expected {
    DbKind kind;
    const char* table;
    // "Name:Type" items; types: T<width> text, M memo, B byte, I integer, L long, S single,
    // F double, C currency, Y yes/no, D date/time, N counter.
    const char* fields;
};

// Instructor table: moniteur and date first, then H0 to H43 as integers and Cours0 to Cours43 as
// doubles, 90 fields in all.
QString quarterFields()
{
    QStringList out{QStringLiteral("moniteur:L"), QStringLiteral("date:L")};
    for (int q = 0; q < 44; ++q)
        out << QStringLiteral("H%1:I").arg(q);
    for (int q = 0; q < 44; ++q)
        out << QStringLiteral("Cours%1:F").arg(q);
    return out.join(QLatin1Char(' '));
}

// Field order matters because the whole layout is compared as one string: Euro, Crs1–5, Devise0–5,
// three caption and nine memo comments, twelve Coll fields, then Crs6 and Devise6 last. That makes
// 38 fields.
QString configurationFields()
{
    QStringList out{QStringLiteral("Euro:F")};
    for (int n = 1; n <= 5; ++n)
        out << QStringLiteral("Crs%1:F").arg(n);
    for (int n = 0; n <= 5; ++n)
        out << QStringLiteral("Devise%1:T50").arg(n);
    for (int n = 1; n <= 3; ++n)
        out << QStringLiteral("TextCommentCap%1:T50").arg(n);
    for (int n = 1; n <= 9; ++n)
        out << QStringLiteral("TextComment%1:M").arg(n);
    // Every person kind, half-day and start/end combination, for example CollAdAMdeb, CollAdAMfin,
    // CollAdPMdeb and so on to CollMiniKidPMfin.
    for (const char* who : {"Ad", "Kid", "MiniKid"})
        for (const char* half : {"AM", "PM"})
            for (const char* end : {"deb", "fin"})
                out << QStringLiteral("Coll%1%2%3:I").arg(QLatin1String(who), QLatin1String(half), QLatin1String(end));
    out << QStringLiteral("Crs6:F") << QStringLiteral("Devise6:T50");
    return out.join(QLatin1Char(' '));
}

const QList<Expected>& expectedTables()
{
    // The generated layouts are kept in static byte arrays because the list stores only their
    // constData pointers; these must remain valid as long as the static list does.
    static const QByteArray tableau = quarterFields().toLatin1();
    static const QByteArray configuration = configurationFields().toLatin1();
    static const QList<Expected> list = {
        {DbKind::Main, "Caisse",
         "Date:D Heure:D NumMagasin:T20 NumCaisse:T20 TypePaiement:T50 Encaissementtotal:F nbrePce:F Rayon:T49 "
         "PrixPce:F RabaisPourcent:F RabaisFr:F PrixtotalPce:F FraisCaisse:F Drapeau:I TypeRayon:I NumArtStock:F"},
        {DbKind::Main, "CaisseClient",
         "Titre:T25 Nom:T25 Prenom:T25 Adresse:T25 Adresse2:T25 Adresse3:T25 Npa:T7 Localite:T25 Telephone:T15 "
         "Identite:T25 Pays:T25 Date:D Heure:D NumCarteCredit:T25 DateEcheance:T25 TypePaiement:T50 "
         "Encaissementtotal:F"},
        {DbKind::Main, "Rayon", "Cle:N Rayons:T50 MontantDefaut:F TypeRayon:I"},
        {DbKind::Main, "TypePaiement", "Cle:N TypePaiement:T50 Pourcent:F Compte:L XCompta:I"},
        {DbKind::Main, "FondCaisse", "DateFond:D Retire:F Restant:F NumCaisse:L"},
        {DbKind::Stock, "Stock",
         "numero:L numMagasin:I marques:T50 modele:T50 cat3:T50 PrixVente:F SoldePeriode:F DateDu:D DateAu:D "
         "SoldeFixe:F TypeRayon:I Stock1:L stock2:L QuantiteVendue:I PrixMoyenVente:F Stock6:L"},
        {DbKind::Stock, "DetailStock",
         "proprietaire:L NoTaille:I numMagasin:I Taille:T10 Stock:L mag1:L mag2:L mag3:L QV:L MiseEnLoc:L"},
        {DbKind::Main, "FicheMontage",
         "DateFiche:F Prenom:T255 Poids:F Chaussures:T255 Taille:F Age:F niveau:I DateLivraison:D ImpressionReste:I"},
        {DbKind::Credit, "PretClient",
         "Cle:N Titre:T25 Nom:T100 Prenom:T100 Adresse:T25 Adresse2:T25 Adresse3:T25 Npa:T7 Localite:T50 "
         "Telephone:T15 Identite:T25 Pays:T50 FacTitre:T25 FacNom:T100 FacPrenom:T100 FacAdresse1:T25 "
         "FacAdresse2:T25 FacAdresse3:T25 FacNpa:T7 FacLocalite:T50 FacPays:T50 TotalNet:F TotalRabais:F "
         "TotalFrs:F TotalEuro:F Rabais:F TotalAcompte:F NbreImpression:L DateDerniereImpression:D Commentaire:M "
         "NumCarteCredit:T25 DateEcheance:T25 NumeroClient:L Actif:Y PerteDeb:Y"},
        {DbKind::Credit, "DetailPretClient",
         "CleClient:L DetailRubrique:T255 DetailMarqMod:T50 DetailPrixNet:T20 DetailRabais:T20 ListStock:T20 "
         "ListNet:T20 ListDate:D DetailRubriqueLng:T255 Acheteur:T50 TypeRayon:I"},
        {DbKind::Main, "FichesCours",
         "DateFiche:F Prenom:T255 Nom:T255 Niveau:T255 Moniteur:T255 Langues:T255 Rendezvous:T255 "
         "TypeCours:T255 TypeCoursPrive:Y NombrePersonne:F HeureD:I HeureF:I Telephone:T255 Age:F DateDebut:L DateFin:L "
         "Attribue:I Prix:F DejaEncaisse:F remarques:M"},
        {DbKind::Article, "TypeCours", "Cle:N TypeCours:T50"},
        {DbKind::Article, "Langues", "Cle:N Langues:T50"},
        {DbKind::Article, "Niveau", "Cle:N Niveau:T50"},
        {DbKind::Article, "Rendezvous", "Cle:N Rendezvous:T50"},
        {DbKind::Instructor, "tableau", tableau.constData()},
        {DbKind::Article, "Configuration", configuration.constData()},
        {DbKind::Article, "TypeArticle", "Cle:N Description:T50"},
        {DbKind::ArticleSet, "Articlez", "Numfiche:L NumArticle:T15"},
    };
    return list;
}

// Turns a field definition into the short code used in Expected; text carries its width, so a
// 50-character text gives "T50".
QString typeCode(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Text: return QStringLiteral("T%1").arg(f.size);
    case FieldType::Memo: return QStringLiteral("M");
    case FieldType::Byte: return QStringLiteral("B");
    case FieldType::Integer: return QStringLiteral("I");
    case FieldType::Long: return QStringLiteral("L");
    case FieldType::Single: return QStringLiteral("S");
    case FieldType::Double: return QStringLiteral("F");
    case FieldType::Currency: return QStringLiteral("C");
    case FieldType::YesNo: return QStringLiteral("Y");
    case FieldType::DateTime: return QStringLiteral("D");
    case FieldType::Counter: return QStringLiteral("N");
    }
    // Reached only for a type outside the switch; "?" makes the layout comparison fail visibly
    // instead of matching by accident.
    return QStringLiteral("?");
}

// Renders fields in definition order as "Name:Type" joined by spaces, so any difference in name,
// type, width or order changes the string.
QString layoutOf(const TableDef& t)
{
    QStringList items;
    for (const FieldDef& f : t.fields)
        items << f.name + QLatin1Char(':') + typeCode(f);
    return items.join(QLatin1Char(' '));
}

// The name comparison is case-sensitive, so a table spelled differently counts as missing; returns
// null when the database has no such table.
const TableDef* findExact(DbKind kind, const QString& name)
{
    for (const TableDef& t : Schema::tables(kind))
        if (t.name == name)
            return &t;
    return nullptr;
}

// Every database kind, walked by the whole-schema tests.
constexpr DbKind kAllKinds[] = {DbKind::Main,      DbKind::Archive,     DbKind::Credit,     DbKind::Invoicing,
                                DbKind::Stock,     DbKind::Article,     DbKind::Reservation, DbKind::Instructor,
                                DbKind::ClientSearch, DbKind::ArticleSet};

}  // namespace

TEST(TablesTill, FieldsTypesAndOrderAsTheProgramsReadThem)
{
    for (const Expected& e : expectedTables()) {
        SCOPED_TRACE(e.table);
        // Tables are looked up in the database the programs open for them, not in any database.
        const TableDef* t = findExact(e.kind, QString::fromLatin1(e.table));
        ASSERT_NE(t, nullptr) << "table missing from its database";
        EXPECT_EQ(layoutOf(*t), QString::fromLatin1(e.fields));
    }
}

// Checks a default value, a primary key and a unique index that the saving code counts on.
TEST(TablesTill, KeysAndDefaultsTheWritersRelyOn)
{
    // A new credit sheet is not written off although its save leaves PerteDeb out.
    const TableDef* pret = findExact(DbKind::Credit, QStringLiteral("PretClient"));
    ASSERT_NE(pret, nullptr);
    const auto perteDeb = std::find_if(pret->fields.begin(), pret->fields.end(),
                                       [](const FieldDef& f) { return f.name == QLatin1String("PerteDeb"); });
    ASSERT_NE(perteDeb, pret->fields.end());
    // A missing default would leave the field unset, since the save does not write it.
    ASSERT_TRUE(perteDeb->defaultValue.isValid());
    EXPECT_EQ(perteDeb->defaultValue.toInt(), 0);

    // A binding-setting sheet is found by its creation date-time alone.
    const TableDef* fiche = findExact(DbKind::Main, QStringLiteral("FicheMontage"));
    ASSERT_NE(fiche, nullptr);
    EXPECT_EQ(fiche->primaryKey, QStringList{QStringLiteral("DateFiche")});

    // One cash float per day and till.
    const TableDef* fond = findExact(DbKind::Main, QStringLiteral("FondCaisse"));
    ASSERT_NE(fond, nullptr);
    // Exactly one index, unique over date and till number, so a second float for the same day and
    // till is rejected.
    ASSERT_EQ(fond->indexes.size(), 1);
    EXPECT_TRUE(fond->indexes[0].unique);
    EXPECT_EQ(fond->indexes[0].fields, (QStringList{QStringLiteral("DateFond"), QStringLiteral("NumCaisse")}));
}

TEST(TablesTill, SeasonArchiveHoldsTheLiveContractLayoutWithGivenKeys)
{
    for (const char* name : {"Zaririon", "DetaiLoc"}) {
        SCOPED_TRACE(name);
        const TableDef* live = findExact(DbKind::Main, QString::fromLatin1(name));
        const TableDef* archived = findExact(DbKind::Archive, QString::fromLatin1(name));
        ASSERT_NE(live, nullptr);
        ASSERT_NE(archived, nullptr);
        // The archive copy must match the live table field for field and in order.
        ASSERT_EQ(archived->fields.size(), live->fields.size());
        for (int i = 0; i < live->fields.size(); ++i) {
            const FieldDef& l = live->fields[i];
            const FieldDef& a = archived->fields[i];
            EXPECT_EQ(a.name, l.name);
            EXPECT_EQ(a.size, l.size);
            // A live counter becomes a long in the archive, which then has that field alone as its
            // key.
            if (l.type == FieldType::Counter) {
                // The archiving run writes the key itself (contract key + 30000).
                EXPECT_EQ(a.type, FieldType::Long) << qPrintable(a.name);
                EXPECT_EQ(archived->primaryKey, QStringList{a.name});
            } else {
                EXPECT_EQ(a.type, l.type) << qPrintable(a.name);
            }
        }
    }
    // The archived lines of the main database, read by the price-category chart.
    const TableDef* lines = findExact(DbKind::Main, QStringLiteral("archivedetailoc"));
    const TableDef* archivedLines = findExact(DbKind::Archive, QStringLiteral("DetaiLoc"));
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(archivedLines, nullptr);
    // Both sets of archived lines must read the same.
    EXPECT_EQ(layoutOf(*lines), layoutOf(*archivedLines));
}

// Every database: one table per name, index names unique, indexes and keys on real fields.
TEST(TablesTill, EveryDatabaseIsConsistent)
{
    for (DbKind kind : kAllKinds) {
        // The kind is traced by its number.
        SCOPED_TRACE(static_cast<int>(kind));
        QSet<QString> tableNames, indexNames;
        for (const TableDef& t : Schema::tables(kind)) {
            // Names are compared in lower case, so two tables differing only by case count as
            // duplicates.
            EXPECT_FALSE(tableNames.contains(t.name.toLower())) << "twice: " << qPrintable(t.name);
            tableNames << t.name.toLower();
            QSet<QString> fields;
            for (const FieldDef& f : t.fields) {
                EXPECT_FALSE(fields.contains(f.name.toLower())) << qPrintable(t.name + "." + f.name);
                fields << f.name.toLower();
            }
            // Every key field and index field must exist in the table, compared in lower case.
            for (const QString& k : t.primaryKey)
                EXPECT_TRUE(fields.contains(k.toLower())) << qPrintable(t.name + " key " + k);
            for (const IndexDef& i : t.indexes) {
                // The set of index names is kept per database, not per table, so two tables in one
                // database may not reuse an index name.
                EXPECT_FALSE(indexNames.contains(i.name.toLower())) << "index twice: " << qPrintable(i.name);
                indexNames << i.name.toLower();
                for (const QString& f : i.fields)
                    EXPECT_TRUE(fields.contains(f.toLower())) << qPrintable(i.name + " on " + f);
            }
        }
    }
}

// Every database file can be made from its layouts, and declares the fields they give.
TEST(TablesTill, EveryDatabaseIsCreatedFromItsLayouts)
{
    QTemporaryDir dir;
    for (DbKind kind : kAllKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // One file per kind, named by the kind's number, for example db4.mdb.
        const QString path = dir.filePath(QStringLiteral("db%1.mdb").arg(static_cast<int>(kind)));
        QString error;
        auto db = Database::createLocal(path, &error);
        ASSERT_TRUE(db) << qPrintable(error);
        ASSERT_TRUE(Schema::create(*db, kind, &error)) << qPrintable(error);
        for (const Expected& e : expectedTables())
            if (e.kind == kind) {
                const TableDef* t = findExact(kind, QString::fromLatin1(e.table));
                ASSERT_NE(t, nullptr);
                // Only the field list matters to layoutOf, so the key and indexes are left empty;
                // the fields come from the created file, not from the schema.
                TableDef declared{t->name, db->fields(t->name), {}, {}};
                EXPECT_EQ(layoutOf(declared), layoutOf(*t)) << e.table;
            }
        // The file is closed before the next kind so each database is handled on its own.
        Database::closeLocal(path);
    }
}

// ---- Sheet keys in a real database

namespace {

// A sheet key as a contract line holds it: a leading blank, at most 15 significant digits.
QString lineText(double key) { return u' ' + QString::number(key, 'g', 15); }

// Creates a fresh main database in a temporary directory for one test. If creation or the schema
// fails, the failure is recorded and db stays empty, which the tests then assert on. The directory
// is declared first, so it outlives the database.
struct MainDb {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    MainDb()
    {
        QString error;
        db = Database::createLocal(dir.filePath(QStringLiteral("main.mdb")), &error);
        if (db && !Schema::create(*db, DbKind::Main, &error))
            db.reset();
        if (!db)
            ADD_FAILURE() << qPrintable(error);
    }
    ~MainDb() { Database::closeLocal(dir.filePath(QStringLiteral("main.mdb"))); }
};

// Fills only the key and a first name; the && chain stops at the first step that fails and reports
// false.
bool addSheet(Database& db, const QString& table, double key)
{
    Recordset rs(db, table);
    return rs.addNew() && rs.setField(QStringLiteral("DateFiche"), key)
           && rs.setField(QStringLiteral("Prenom"), QStringLiteral("Anna")) && rs.update();
}

Recordset sheetsBetween(Database& db, const QString& table, double low, double high)
{
    // The bounds are bound as parameters, and "between" includes both ends.
    return Recordset(db, Query(QStringLiteral("Select * from %1 where DateFiche between ? and ?").arg(table),
                               {low, high}));
}

}  // namespace

// The contract line keeps the key as text; the sheet saved under the number read back from
// that text is found again by equality with the same text, and still names its second.
TEST(TablesTill, SheetKeyRoundTripsThroughTheLineTextAndTheDatabase)
{
    MainDb main;
    ASSERT_TRUE(main.db);
    // Mid-day, the last second of a year, and one second after midnight.
    const QDateTime moments[] = {QDateTime(QDate(2024, 3, 15), QTime(14, 37, 21)),
                                 QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
                                 QDateTime(QDate(2025, 1, 2), QTime(0, 0, 1))};
    for (const QString& table : {QStringLiteral("FicheMontage"), QStringLiteral("FichesCours")}) {
        for (const QDateTime& moment : moments) {
            SCOPED_TRACE(qPrintable(table + u' ' + moment.toString(Qt::ISODate)));
            // The key passes through its line text exactly as a contract line would store it.
            const QString text = lineText(DateSerial::toSerial(moment));
            ASSERT_TRUE(addSheet(*main.db, table, Val(text)));

            Recordset found(*main.db, Query(QStringLiteral("Select * from %1 where DateFiche = ?").arg(table),
                                            {Val(text)}));
            ASSERT_EQ(found.recordCount(), 1);
            const double stored = found.fieldDouble(QStringLiteral("DateFiche"));
            // Printing the stored number again gives the same text, so the 15 significant digits
            // are kept through the database.
            EXPECT_EQ(lineText(stored), text);
            // The key still converts back to the exact second.
            EXPECT_EQ(DateSerial::toDateTime(stored), moment);
        }
    }
}

// Course sheets are looked up within 4.32 s when loaded and within 0.432 s when saved,
// copied or deleted: keys made one or three seconds apart stay apart in the narrow window.
TEST(TablesTill, CourseSheetKeysOfDifferentSecondsStayApart)
{
    MainDb main;
    ASSERT_TRUE(main.db);
    const QString table = QStringLiteral("FichesCours");
    const QDateTime t0(QDate(2024, 2, 10), QTime(9, 15, 0));
    // k0 passes through line text while k1 and k3 are raw serials, so the test also covers a key
    // that was rounded to text.
    const double k0 = Val(lineText(DateSerial::toSerial(t0)));
    const double k1 = DateSerial::toSerial(t0.addSecs(1));
    const double k3 = DateSerial::toSerial(t0.addSecs(3));
    for (double k : {k0, k1, k3})
        ASSERT_TRUE(addSheet(*main.db, table, k));

    for (double k : {k0, k1, k3})
        EXPECT_EQ(sheetsBetween(*main.db, table, k - 0.000005, k + 0.000005).recordCount(), 1);
    // ±0.00005 day is ±4.32 s, which spans all three keys at 0, 1 and 3 seconds.
    EXPECT_EQ(sheetsBetween(*main.db, table, k0 - 0.00005, k0 + 0.00005).recordCount(), 3);
}
