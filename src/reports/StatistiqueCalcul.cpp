// The Analyse action of the statistics window for the numbers 8 and above: contract
// counts, cashed amounts, insurance turnover and the size usage table. Nothing is written
// to any database.
#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QHash>

#include "data/ArchiveSommes.h"
#include "data/Database.h"
#include "data/DataError.h"
#include "data/JetSql.h"
#include "data/Lecteur.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "reports/Statistiques.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"

namespace {

// Interval between two updates of a progress line.
constexpr qint64 kProgressionMs = 250;

// The first field of the first row of a SELECT, or an invalid value when the base or
// the query fails (the user has been told).
bool premiereValeur(const QString& chemin, const Query& q, QVariant* valeur)
{
    auto base = OuvreBase(chemin);
    if (!base)
        return false;
    Recordset rs(*base, q);
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return false;
    }
    *valeur = rs.eof() ? QVariant() : rs.field(0);
    return true;
}


}  // namespace

void statistiques::CompteContrats(int16_t Numero)
{
    const Globals& g = glb();
    const bool saison = Numero == 8 || Numero == 10;
    const bool archive = Numero == 8 || Numero == 9;
    const char* cle = Numero == 8 ? "MsgNbreLocSai" : Numero == 9 ? "MsgNbreLocJour" : Numero == 10 ? "MsgNbreLocSaiCrs" : "MsgNbreLocJourCrs";
    QVariant n;
    if (!premiereValeur(archive ? g.GlbBaseArchive : g.GlbBase,
                        Query(QStringLiteral("Select Count(Typeloc) From Zaririon where TypeLoc = ?"), {saison ? -1 : 0}), &n))
        return;
    dialogs().MsgBox(texteLangue(cle) + TexteNombreSigne(n.toDouble()), vbInformation, QStringLiteral("Info"));
}

void statistiques::EncaisseContrats(int16_t Numero, double Debut, double Fin)
{
    const Globals& g = glb();
    // A range reaches one day further on each side than the dates typed.
    Query q(QStringLiteral("Select SUM(Encaissement) From Zaririon where TypeLoc = ?"), {Numero == 20 ? 0 : -1});
    if (Debut > 0)
        q.append(QStringLiteral(" and dateD >= ?"), {Debut - 1});
    if (Fin > 0)
        q.append(QStringLiteral(" and dateD <= ?"), {Fin + 1});
    double total = 0;
    for (const QString& chemin : {g.GlbBaseArchive, g.GlbBase}) {
        QVariant somme;
        if (!premiereValeur(chemin, q, &somme))
            return;
        total += somme.isNull() ? 0 : somme.toDouble();
    }
    if (Numero == 20)
        total = std::floor(total * 20 + 0.5) / 20;
    dialogs().MsgBox(texteLangue(Numero == 20 ? "MsgCalocJrs" : "MsgCaLocSais") + FormateMontant(total), vbInformation,
                     QStringLiteral("Infos"));
}

void statistiques::ChiffreAssurance(double Debut, double Fin)
{
    const Globals& g = glb();
    const std::shared_ptr<Database> live = OuvreBase(g.GlbBase);
    if (!live)
        return;
    const std::shared_ptr<Database> archive = OuvreBase(g.GlbBaseArchive);
    if (!archive)
        return;
    struct Somme {
        bool saison;
        Database& base;
        const char* cle;
        double valeur = 0;
        bool ok = true;
        DataError raison = {};
    };
    Somme sommes[] = {{false, *live, "MsgCaAssjourCrs"},
                      {true, *live, "MsgCaAssSaisCrs"},
                      {false, *archive, "MsgCaAssJourArch"},
                      {true, *archive, "MsgCaAssSaisArch"}};
    const auto calcule = [&](Somme& s) {
        // The contracts are read first and their lines through the contract index: a season's
        // period holds nearly every line, so reading the lines by their first day is slower.
        Query q(QStringLiteral("Select  sum(DetaiLoc.Montant * Zaririon.Assurance/100) from Zaririon CROSS JOIN "
                               "DetaiLoc where DetaiLoc.Assurance = -1 and DetaiLoc.CleLoc = Zaririon.Cle "
                               "and zaririon.TypeLoc = ? and zaririon.assurance > 0"),
                {s.saison ? -1 : 0});
        // The period counts whichever of its dates was typed first.
        if (Debut != 0 || Fin != 0)
            q.append(QStringLiteral(" and ")).append(JetSql::betweenCondition(QStringLiteral("DetaiLoc.Du"), Debut, Fin));
        Lecteur l;
        if (!l.ouvre(s.base, q)) {
            s.ok = false;
            s.raison = l.raison(s.base);
            return;
        }
        // No insured line: the sum has no value and reads 0.00.
        s.valeur = l.ligne ? l.nombre(0) : 0.0;
    };
    // Each file has a connection of its own: the archive's sums are read on a thread beside
    // the live file's, each connection used by one thread alone, and the window waits for
    // both. The same file named twice is read once after the other, and so is every
    // database on a server, which all share the shop's one connection.
    if (live.get() != archive.get() && !live->isJoined() && !archive->isJoined() && !live->onServer()) {
        std::thread autre([&] {
            calcule(sommes[2]);
            calcule(sommes[3]);
        });
        calcule(sommes[0]);
        calcule(sommes[1]);
        autre.join();
    } else {
        for (Somme& s : sommes)
            calcule(s);
    }
    QString texte;
    for (const Somme& s : sommes) {
        if (!s.ok) {
            ErreurBase(s.raison);
            return;
        }
        texte += texteLangue(s.cle) + QLatin1Char('\t') + QString::number(s.valeur, 'f', 2) + QLatin1Char('\r');
    }
    dialogs().MsgBox(texte, vbOKOnly);
}

void statistiques::UtilisationTailles()
{
    const Globals& g = glb();
    auto base = OuvreBase(g.GlbBase);
    if (!base)
        return;
    auto archive = OuvreBase(g.GlbBaseArchive);
    if (!archive)
        return;
    // The articles in the order of their numbers, as the index holds them, meet the
    // archive's sums per article (kept in that order) in one walk, a row of each at a time:
    // the table holds the sums per type and size class only, however large the fleet.
    Lecteur articles;
    if (!articles.ouvre(*base, Query(QStringLiteral("Select NumArticle, Type, Grandeur, rowid from Article order by NumArticle")))) {
        ErreurBase(articles.raison(*base));
        return;
    }
    // Every line of an article counts: its days and amounts over the whole archive. The
    // engine compares article numbers without regard to case, so the sums are kept that way.
    Lecteur lignes;
    if (!lignes.ouvre(*archive, ArchiveSommes::parArticle(*archive))) {
        ErreurBase(lignes.raison(*archive));
        return;
    }

    Label2->setVisible(true);
    // Type 0 stands for the articles whose type is an empty text; the others are shown in
    // the order of their first record. Days are whole numbers, wide enough for a whole fleet.
    struct Case {
        qint64 jours = 0;
        double montant = 0;
    };
    struct Type {
        QString nom;
        qint64 premier = 0;  // the record that shows it first
        std::map<int, Case> classes;
    };
    std::vector<Type> types{{QString(), 0, {}}};
    QHash<QString, int> indexType{{QString(), 0}};
    const auto ajoute = [](Case& c, const ArchiveSommes::Sommes& u) {
        c.jours = qint64(std::nearbyint(double(c.jours) + u.jours));
        c.montant += u.montant;
    };

    // The group of lines in hand: its number and its sums (the null and the empty number,
    // next to each other in the engine's order, make one group). An article without number
    // counts the lines of the article "-", kept aside when the walk passes them.
    const QString tiret = QStringLiteral("-");
    QString cle;
    ArchiveSommes::Sommes groupe, sommesTiret;
    bool enMain = false;
    auto suivant = [&] {
        enMain = false;
        groupe = {};
        while (lignes.ligne) {
            const QString k = lignes.texte(0);
            if (enMain && JetSql::compareText(k, cle) != 0)
                break;
            if (!enMain)
                cle = k;
            enMain = true;
            groupe.jours += lignes.nombre(1);
            groupe.montant += lignes.nombre(2);
            if (!lignes.avance())
                return false;
        }
        if (enMain && JetSql::compareText(cle, tiret) == 0)
            sommesTiret = groupe;
        return true;
    };
    bool lu = suivant();  // false once the lines cannot be read
    // The articles without number, by type and size class, until the sums of "-" are known.
    std::map<std::pair<int, int>, qint64> sansNumero;

    // The progress line shows the article in hand a few times a second, not at each one.
    QElapsedTimer depuis;
    depuis.start();
    QString numero;
    for (; lu && articles.ligne; articles.avance()) {
        const bool sansNum = articles.nul(0);
        numero = sansNum ? tiret : articles.texte(0);
        if (depuis.elapsed() >= kProgressionMs) {
            depuis.restart();
            Label2->setText(numero);
            Label2->repaint();
        }
        const QString type = articles.nul(1) ? QStringLiteral("Indefini") : articles.texte(1);
        const qint64 taille = articles.nul(2) ? 0 : CLng32(articles.nombre(2));
        // Classes of five: 146 to 150 count as 150. A negative size counts with the
        // smallest, one above 500 with the largest.
        const int classe = int(std::clamp<qint64>(5 * qint64(CLng32((double(taille) + 2) / 5)), 0, 500));
        const qint64 enregistrement = articles.entier(3);
        int i = indexType.value(type, -1);
        if (i < 0) {
            i = int(types.size());
            types.push_back({type, enregistrement, {}});
            indexType.insert(type, i);
        } else if (i > 0) {
            types[size_t(i)].premier = std::min(types[size_t(i)].premier, enregistrement);
        }
        Case& c = types[size_t(i)].classes[classe];
        if (sansNum) {
            ++sansNumero[{i, classe}];
            continue;
        }
        int ordre = enMain ? JetSql::compareText(cle, numero) : 1;
        while (lu && enMain && ordre < 0) {
            lu = suivant();
            ordre = enMain ? JetSql::compareText(cle, numero) : 1;
        }
        ajoute(c, enMain && ordre == 0 ? groupe : ArchiveSommes::Sommes{});
    }
    // The lines of "-" may lie beyond the last article's number.
    while (lu && enMain && JetSql::compareText(cle, tiret) < 0)
        lu = suivant();
    if (!lu || !articles.ok) {
        ErreurBase(!articles.ok ? articles.raison(*base) : lignes.raison(*archive));
        return;
    }
    for (const auto& [place, n] : sansNumero)
        for (qint64 k = 0; k < n; ++k)
            ajoute(types[size_t(place.first)].classes[place.second], sommesTiret);
    if (!numero.isEmpty())
        Label2->setText(numero);
    Label2->repaint();
    std::stable_sort(types.begin() + 1, types.end(), [](const Type& a, const Type& b) { return a.premier < b.premier; });

    // One line per type and size class in use; the header names the five columns.
    QString texte = QStringLiteral("Type article\tGrandeur\tNbre jours\tGrand. Prt\tMontant\r");
    for (const Type& t : types) {
        qint64 totalType = 0;
        for (const auto& [classe, c] : t.classes)
            if (c.montant > 0 || c.jours > 0)
                totalType += c.jours;
        for (const auto& [classe, c] : t.classes) {
            if (!(c.montant > 0 || c.jours > 0))
                continue;
            // A type rented for no day has no share to show.
            const float part = totalType != 0 ? float(double(c.jours) * 100 / double(totalType)) : 0.0f;
            texte += t.nom + QLatin1Char('\t') + TexteNombreSigne(classe) + QLatin1Char('\t') +
                     TexteNombreSigne(double(c.jours)) + QLatin1Char('\t') + QString::number(part, 'f', 2) +
                     QLatin1Char('\t') + TexteNombreSigne(c.montant) + QLatin1Char('\r');
        }
    }
    Clipboard::setText(texte);
    dialogs().MsgBox(texte, vbOKOnly);
}
