#include "admin/Archivage.h"

#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>
#include <vector>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/WinPath.h"
#include "shell/FCT.h"
#include "shell/Globals.h"
#include "shell/MENU1.h"
#include "shell/Textes.h"

namespace Archivage {

namespace {

// The season file is attached under this name while its season moves.
const QString kSaison = QStringLiteral("saison");

// How a contract field reaches the archive: copied, or cut to a number of characters (an
// empty text for an empty field). Cut 0: cut to the archive field's own width.
struct Champ {
    QString nom;
    int coupe = -1;  // -1 copied
};

// Contract fields in the order the archive receives them (the key comes first, raised).
const QList<Champ>& champsContrat()
{
    using namespace ZaririonF;
    static const QList<Champ> champs = {
        {Hotel, 25}, {ZaririonF::Employe}, {Nom, 25}, {Prenom, 25}, {Adresse, 25}, {Npa, 7}, {Localite, 25},
        {Telephon, 25}, {Identite, 25}, {Pays, 25}, {Categorie}, {DateD}, {DateF}, {NbreArtL}, {NbreArtR},
        {Assurance}, {Rabais}, {Escompte}, {Encaissement}, {Commentaire, 0}, {TypeLoc}, {AEncaisse},
        {TypePaiement}, {Depot}, {Etatloc}, {Prenom1, 25}, {Prenom2, 25}, {Prenom3, 25}, {Prenom4, 25},
        {Poids1}, {Poids2}, {Poids3}, {Poids4}, {Sem1}, {Sem2}, {Sem3}, {Sem4}, {Adresse2, 50},
        {Adresse3, 50}, {NumCarteCredit, 20}, {DateEcheance, 10},
    };
    return champs;
}

// Line fields copied unchanged after Cle and CleLoc.
const QStringList& champsLigne()
{
    using namespace DetaiLocF;
    static const QStringList champs = {Rendu,  Loc,          Du,     Au,       Article,  MarquesMod, Cat,
                                       NbreJours, NbreJoursAvant, Montant, CleDetailLoc, Loueur, Consigne,
                                       Baton,  Vendu,        Test,   Assurance};
    return champs;
}

// The condition of a contract that leaves the live database: all articles back, nothing
// left to cash, not held back, and first day within the season (the whole last day
// included, whatever time of day a first day carries).
QString conditionContrat(const QString& alias, bool avecRezudaz)
{
    const QString a = alias + QLatin1Char('.');
    QString c = QStringLiteral("%1NbreArtR = %1NbreArtL AND %1AEncaisse = 0").arg(a);
    if (!avecRezudaz)
        c += QStringLiteral(" AND %1RezudazFlag = 0").arg(a);
    c += QStringLiteral(" AND %1DateD >= :debut AND %1DateD < :finExclue AND %1PasArchiver = 0").arg(a);
    return c;
}

struct Entree {
    double test = 0;
    double autre = 0;
    std::vector<double> jours;
};

class Statement {
public:
    Statement(Database& db, const QString& sql) : m_db(db), m_stmt(db.prepare(sql)) {}
    ~Statement()
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    bool bind(const Query& q) { return m_stmt && m_db.bind(m_stmt, q); }

private:
    Database& m_db;
    sqlite3_stmt* m_stmt;
};

// Runs `sql` with the season bounds; false with the reason in *erreur.
bool execute(Database& db, const QString& sql, const Query& bornes, QString* erreur)
{
    Query q(sql);
    for (auto it = bornes.namedParams().cbegin(); it != bornes.namedParams().cend(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key()))
            q.bind(it.key(), it.value());
    Statement st(db, sql);
    if (!st.get() || !st.bind(q)) {
        *erreur = db.lastError();
        return false;
    }
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        *erreur = QString::fromUtf8(sqlite3_errmsg(db.handle()));
        return false;
    }
    return true;
}

// Adds the counted lines to the counters of their articles: MontantTest takes the test
// amounts (an empty counter starts from them), MontantRap the others (an empty counter stays
// empty), JoursLoc the days, brought back to 31000 once it has passed it.
bool metAJourCompteurs(Database& db, const QList<qint64>& ordre, const QHash<qint64, Entree>& entrees,
                       QString* erreur)
{
    using namespace ArticleF;
    Statement lit(db, QStringLiteral("SELECT %1, %2, %3 FROM main.%4 WHERE %5 = ?")
                          .arg(MontantTest, Montantrap, JoursLoc, Table, Cle));
    Statement ecrit(db, QStringLiteral("UPDATE main.%1 SET %2 = ?, %3 = ?, %4 = ? WHERE %5 = ?")
                            .arg(Table, MontantTest, Montantrap, JoursLoc, Cle));
    if (!lit.get() || !ecrit.get()) {
        *erreur = db.lastError();
        return false;
    }
    for (qint64 cle : ordre) {
        const Entree& e = entrees[cle];
        sqlite3_bind_int64(lit.get(), 1, cle);
        if (sqlite3_step(lit.get()) != SQLITE_ROW) {
            sqlite3_reset(lit.get());
            continue;
        }
        const QVariant test = Database::columnValue(lit.get(), 0);
        const QVariant rap = Database::columnValue(lit.get(), 1);
        QVariant jours = Database::columnValue(lit.get(), 2);
        sqlite3_reset(lit.get());

        const QVariant nouveauTest = test.isNull() ? QVariant(e.test) : QVariant(test.toDouble() + e.test);
        const QVariant nouveauRap = rap.isNull() ? QVariant() : QVariant(rap.toDouble() + e.autre);
        if (!jours.isNull()) {
            double j = jours.toDouble();
            for (double d : e.jours)
                j = j > 31000 ? 31000 : j + d;
            jours = j;
        }
        Database::bindValue(ecrit.get(), 1, nouveauTest);
        Database::bindValue(ecrit.get(), 2, nouveauRap);
        Database::bindValue(ecrit.get(), 3, jours);
        sqlite3_bind_int64(ecrit.get(), 4, cle);
        const int rc = sqlite3_step(ecrit.get());
        sqlite3_reset(ecrit.get());
        if (rc != SQLITE_DONE) {
            *erreur = QString::fromUtf8(sqlite3_errmsg(db.handle()));
            return false;
        }
    }
    return true;
}

QString texteDate(const QVariant& v) { return v.isNull() ? QString() : DateSerial::toText(v.toDouble()); }

// Detaches the season file whatever way the season ends.
struct Attache {
    Database& db;
    bool attache = false;
    ~Attache()
    {
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.archivage_cles"));
        if (attache)
            db.exec(QStringLiteral("DETACH DATABASE ") + kSaison);
    }
};

}  // namespace

QString prefixeArchive(const QString& baseArchive)
{
    const qsizetype p = baseArchive.indexOf(QStringLiteral("chive"), 0, Qt::CaseSensitive);
    if (p < 0 || p + 5 >= baseArchive.size())
        return {};
    return baseArchive.left(p + 6);
}

QString fichierSaison(const QString& prefixe, int annee)
{
    return prefixe + QString::number(annee).rightJustified(4, u'0') + QStringLiteral(".mdb");
}

ResultatSaison archiveSaison(Database& live, const QString& fichierArchive, int annee, bool avecRezudaz,
                             const std::function<bool(int)>& demandeListe)
{
    using namespace ZaririonF;
    ResultatSaison r;
    Query bornes;
    bornes.bind(QStringLiteral("debut"), DateSerial::dayNumber(QDate(annee, 6, 1)));
    bornes.bind(QStringLiteral("finExclue"), DateSerial::dayNumber(QDate(annee + 1, 5, 30)) + 1);

    // A season with nothing to move needs no archive file at all.
    {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM main.%1 z WHERE %2")
                                .arg(ZaririonF::Table, conditionContrat(QStringLiteral("z"), avecRezudaz));
        Statement st(live, sql);
        Query q(sql);
        q.bind(QStringLiteral("debut"), bornes.namedParams().value(QStringLiteral("debut")));
        q.bind(QStringLiteral("finExclue"), bornes.namedParams().value(QStringLiteral("finExclue")));
        if (!st.get() || !st.bind(q) || sqlite3_step(st.get()) != SQLITE_ROW) {
            r.erreur = live.lastError();
            return r;
        }
        r.contrats = sqlite3_column_int(st.get(), 0);
    }
    if (r.contrats == 0)
        return r;

    // The season file must exist with its two tables: the system never makes one.
    const QString local = WinPath::toLocal(fichierArchive);
    std::shared_ptr<Database> archive;
    if (!local.isEmpty() && QFileInfo(local).isFile())
        archive = Database::open(fichierArchive);
    if (!archive || !archive->exists(Table) || !archive->exists(DetaiLocF::Table)) {
        r.fichierManquant = true;
        return r;
    }
    QHash<QString, int> largeurs;
    for (const FieldDef& f : archive->fields(Table))
        largeurs.insert(f.name.toLower(), f.type == FieldType::Text ? (f.size > 0 ? f.size : 255) : 0);
    const int tailleCommentaire = largeurs.value(Commentaire.toLower(), 255);

    Attache attache{live};
    if (!live.exec(QStringLiteral("ATTACH DATABASE ? AS ") + kSaison, {archive->path()})) {
        r.erreur = live.lastError();
        return r;
    }
    attache.attache = true;

    // The lines counted for the article counters: those of contracts whose state is not
    // set, and whose article is known.
    QList<qint64> ordre;
    QHash<qint64, Entree> entrees;
    {
        using namespace DetaiLocF;
        const QString sql =
            QStringLiteral("SELECT a.%1, d.%2, d.%3, d.%4 FROM main.%5 z JOIN main.%6 d ON d.%7 = z.%8 "
                           "JOIN main.%9 a ON a.%10 = d.%11 WHERE z.%12 = 0 AND %13 ORDER BY d.rowid")
                .arg(ArticleF::Cle, NbreJours, DetaiLocF::Test, Montant, ZaririonF::Table, DetaiLocF::Table, CleLoc,
                     ZaririonF::Cle, ArticleF::Table)
                .arg(ArticleF::NumArticle, DetaiLocF::Article, Etatloc, conditionContrat(QStringLiteral("z"), avecRezudaz));
        Statement st(live, sql);
        Query q(sql);
        q.bind(QStringLiteral("debut"), bornes.namedParams().value(QStringLiteral("debut")));
        q.bind(QStringLiteral("finExclue"), bornes.namedParams().value(QStringLiteral("finExclue")));
        if (!st.get() || !st.bind(q)) {
            r.erreur = live.lastError();
            return r;
        }
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const qint64 cle = sqlite3_column_int64(st.get(), 0);
            auto it = entrees.find(cle);
            if (it == entrees.end()) {
                it = entrees.insert(cle, Entree());
                ordre << cle;
            }
            const double montant = sqlite3_column_double(st.get(), 3);  // an empty amount counts 0
            if (sqlite3_column_int(st.get(), 2) != 0)
                it->test += montant;
            else
                it->autre += montant;
            it->jours.push_back(sqlite3_column_double(st.get(), 1));
            ++r.lignesComptees;
        }
        if (rc != SQLITE_DONE) {
            r.erreur = QString::fromUtf8(sqlite3_errmsg(live.handle()));
            return r;
        }
    }

    const bool avecListe = demandeListe ? demandeListe(r.lignesComptees) : false;

    Transaction t(live);
    if (!t.isActive()) {
        r.erreur = live.lastError();
        return r;
    }
    if (!metAJourCompteurs(live, ordre, entrees, &r.erreur))
        return r;

    QString* err = &r.erreur;
    const QString cond = conditionContrat(QStringLiteral("z"), avecRezudaz);
    if (!execute(live, QStringLiteral("CREATE TEMP TABLE archivage_cles (Cle INTEGER PRIMARY KEY)"), bornes, err) ||
        !execute(live, QStringLiteral("INSERT INTO temp.archivage_cles SELECT z.%1 FROM main.%2 z WHERE %3")
                           .arg(ZaririonF::Cle, ZaririonF::Table, cond),
                 bornes, err))
        return r;

    if (avecListe) {
        const QString sql = QStringLiteral("SELECT z.%1, z.%2, z.%3, z.%4 FROM main.%5 z JOIN temp.archivage_cles k "
                                           "ON k.Cle = z.%6")
                                .arg(Nom, Prenom, DateD, DateF, ZaririonF::Table, ZaririonF::Cle);
        Statement st(live, sql);
        if (!st.get()) {
            r.erreur = live.lastError();
            return r;
        }
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            const QString nom = Database::columnValue(st.get(), 0).toString().left(25);
            const QString prenom = Database::columnValue(st.get(), 1).toString().left(25);
            r.liste << nom + QStringLiteral(", ") + prenom + QStringLiteral(" du ") +
                           texteDate(Database::columnValue(st.get(), 2)) + QStringLiteral(" au ") +
                           texteDate(Database::columnValue(st.get(), 3));
        }
    }

    // Contracts: key raised by 30000, texts cut to what the archive keeps.
    QStringList cibles{ZaririonF::Cle};
    QStringList valeurs{QStringLiteral("z.%1 + %2").arg(ZaririonF::Cle).arg(kDecalageCle)};
    for (const Champ& c : champsContrat()) {
        cibles << c.nom;
        if (c.coupe < 0) {
            valeurs << QStringLiteral("z.") + c.nom;
            continue;
        }
        int n = c.coupe == 0 ? tailleCommentaire : c.coupe;
        if (const int largeur = largeurs.value(c.nom.toLower(), 0); largeur > 0 && largeur < n)
            n = largeur;
        valeurs << QStringLiteral("COALESCE(substr(z.%1, 1, %2), '')").arg(c.nom).arg(n);
    }
    QStringList ciblesLigne{DetaiLocF::Cle, DetaiLocF::CleLoc};
    QStringList valeursLigne{QStringLiteral("d.") + DetaiLocF::Cle,
                             QStringLiteral("d.%1 + %2").arg(DetaiLocF::CleLoc).arg(kDecalageCle)};
    for (const QString& c : champsLigne()) {
        ciblesLigne << c;
        valeursLigne << QStringLiteral("d.") + c;
    }
    const QString cles = QStringLiteral("(SELECT Cle FROM temp.archivage_cles)");
    if (!execute(live, QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %4 FROM main.%2 z WHERE z.%5 IN %6")
                           .arg(kSaison, ZaririonF::Table, cibles.join(QStringLiteral(", ")),
                                valeurs.join(QStringLiteral(", ")), ZaririonF::Cle, cles),
                 bornes, err) ||
        !execute(live, QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %4 FROM main.%2 d WHERE d.%5 IN %6 ORDER BY d.rowid")
                           .arg(kSaison, DetaiLocF::Table, ciblesLigne.join(QStringLiteral(", ")),
                                valeursLigne.join(QStringLiteral(", ")), DetaiLocF::CleLoc, cles),
                 bornes, err))
        return r;
    r.lignes = sqlite3_changes(live.handle());
    if (!execute(live, QStringLiteral("DELETE FROM main.%1 WHERE %2 IN %3").arg(DetaiLocF::Table, DetaiLocF::CleLoc, cles),
                 bornes, err) ||
        !execute(live, QStringLiteral("DELETE FROM main.%1 WHERE %2 IN %3").arg(ZaririonF::Table, ZaririonF::Cle, cles),
                 bornes, err))
        return r;
    if (!t.commit()) {
        r.erreur = live.lastError();
        return r;
    }
    return r;
}

void ArchivageZaririons(MENU1& menu)
{
    Globals& g = glb();
    const bool avecRezudaz = dialogs().MsgBox(QStringLiteral("Voulez-vous archiver les zaririons rezudazs payées et rendues"),
                                              vbYesNo + vbQuestion, QStringLiteral("REZUDAZ")) == vbYes;
    dialogs().MsgBox(g.GlbBaseArchive, vbOKOnly);

    const QString prefixe = prefixeArchive(g.GlbBaseArchive);
    if (prefixe.isEmpty()) {
        dialogs().MsgBox(QStringLiteral("Le chemin de la base d'archive (%1) ne contient pas le dossier des archives "
                                        "(« chive »).\nAucune zaririon n'a été archivée.")
                             .arg(g.GlbBaseArchive),
                         vbExclamation);
        return;
    }
    QString erreur;
    const std::shared_ptr<Database> live = Database::open(g.GlbBase, &erreur);
    if (!live) {
        dialogs().MsgBox(QStringLiteral("La base de donnée %1 ne peut pas être ouverte : %2\nAucune zaririon n'a été archivée.")
                             .arg(g.GlbBase, erreur),
                         vbExclamation);
        return;
    }

    QStringList problemes;
    for (int annee = kPremiereSaison; annee <= kDerniereSaison; ++annee) {
        menu.LstArchive->clear();
        g.GlbBaseArchive = fichierSaison(prefixe, annee);
        menu.setMousePointer(11);
        menu.Panel3D2->setText(TexteNumero(611));
        menu.Data1.DatabaseName = g.GlbBase;
        menu.Data2.DatabaseName = g.GlbBaseArchive;
        menu.Panel3D2->setText(TexteNumero(595));

        bool imprime = false;
        const auto demande = [&](int lignes) {
            menu.Panel3D2->setText(TexteNumero(612));
            if (lignes <= 1)
                return false;
            imprime = g.GlbArchivageAuto == 1 ||
                      dialogs().MsgBox(TexteNumero(93), vbYesNo + vbQuestion, QString()) == vbYes;
            return imprime;
        };
        const ResultatSaison r = archiveSaison(*live, g.GlbBaseArchive, annee, avecRezudaz, demande);
        if (r.fichierManquant) {
            problemes << QStringLiteral("Saison %1 : la base %2 n'existe pas, ses %3 zaririon(s) restent dans la base.")
                             .arg(annee)
                             .arg(g.GlbBaseArchive)
                             .arg(r.contrats);
            continue;
        }
        if (!r.erreur.isEmpty()) {
            problemes << QStringLiteral("Saison %1 : rien n'a été archivé (%2).").arg(annee).arg(r.erreur);
            continue;
        }
        if (imprime && r.contrats > 0) {
            Printer& p = printer();
            p.Print();
            p.setFontSize(16);
            p.Print(TexteNumero(479) + Date().toString(QStringLiteral("dd.MM.yyyy")));
            p.Print();
            p.setFontSize(13);
            menu.LstArchive->addItems(r.liste);
            for (int i = 0; i < menu.LstArchive->count(); ++i)
                p.Print(menu.LstArchive->item(i)->text());
            p.EndDoc();
            menu.LstArchive->clear();
        }
    }
    menu.Panel3D2->setText(TexteNumero(613));
    menu.Data1.Close();
    menu.Data2.Close();
    menu.setMousePointer(0);
    if (!problemes.isEmpty())
        dialogs().MsgBox(problemes.join(QLatin1Char('\n')), vbExclamation);
}

void Command3D10_Click(MENU1& menu)
{
    if (dialogs().MsgBox(QStringLiteral("Êtes-vous sûr de vouloir lancer l'archivage ?"), vbYesNo + vbQuestion, QString()) !=
        vbYes)
        return;
    const QString imprimante = glb().GlbImprimanteLoc;
    EcritImprimanteDefaut(imprimante);
    ChoisitImprimante(imprimante);
    ArchivageZaririons(menu);
}

void MNUARCHIVAGE_Click(MENU1& menu)
{
    menu.Panel3D2->setText(TexteNumero(611));
    ArchivageZaririons(menu);
}

}  // namespace Archivage
