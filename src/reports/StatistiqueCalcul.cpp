// The Analyse action of the statistics window for the numbers 8 and above: contract
// counts, cashed amounts, insurance turnover and the size usage table. Nothing is written
// to any database.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <QElapsedTimer>
#include <QHash>

#include "data/ArchiveSommes.h"
#include "data/JetSql.h"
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
    struct Somme {
        bool saison;
        const QString& chemin;
        const char* cle;
    };
    const Somme sommes[] = {{false, g.GlbBase, "MsgCaAssjourCrs"},
                            {true, g.GlbBase, "MsgCaAssSaisCrs"},
                            {false, g.GlbBaseArchive, "MsgCaAssJourArch"},
                            {true, g.GlbBaseArchive, "MsgCaAssSaisArch"}};
    QString texte;
    for (const Somme& s : sommes) {
        // The contracts are read first and their lines through the contract index: a season's
        // period holds nearly every line, so reading the lines by their first day is slower.
        Query q(QStringLiteral("Select  sum(DetaiLoc.Montant * Zaririon.Assurance/100) from Zaririon CROSS JOIN "
                               "DetaiLoc where DetaiLoc.Assurance = -1 and DetaiLoc.CleLoc = Zaririon.Cle "
                               "and zaririon.TypeLoc = ? and zaririon.assurance > 0"),
                {s.saison ? -1 : 0});
        // The period counts whichever of its dates was typed first.
        if (Debut != 0 || Fin != 0)
            q.append(QStringLiteral(" and ")).append(JetSql::betweenCondition(QStringLiteral("DetaiLoc.Du"), Debut, Fin));
        QVariant somme;
        if (!premiereValeur(s.chemin, q, &somme))
            return;
        // No insured line: the sum has no value and reads 0.00.
        texte += texteLangue(s.cle) + QLatin1Char('\t') + QString::number(somme.isNull() ? 0.0 : somme.toDouble(), 'f', 2) +
                 QLatin1Char('\r');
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
    // The articles in the order of their records; the same articles in the order of their
    // numbers, as the index holds them, meet the archive's sums per article (kept in that
    // order) in one walk, without a table of every number.
    Recordset articles(*base, Query(QStringLiteral("Select NumArticle, Type, Grandeur, rowid from Article order by rowid")));
    if (!articles.isOpen()) {
        ErreurBase(articles.reason());
        return;
    }
    Recordset parNumero(*base, Query(QStringLiteral("Select NumArticle, rowid from Article order by NumArticle")));
    if (!parNumero.isOpen()) {
        ErreurBase(parNumero.reason());
        return;
    }
    // Every line of an article counts: its days and amounts over the whole archive. The
    // engine compares article numbers without regard to case, so the sums are kept that way.
    Recordset lignes(*archive, ArchiveSommes::parArticle(*archive));
    if (!lignes.isOpen()) {
        ErreurBase(lignes.reason());
        return;
    }
    // An article without number counts the lines of the article "-".
    const ArchiveSommes::SommesParCle sommes(parNumero, lignes, QStringLiteral("-"));

    Label2->setVisible(true);
    // Type 0 stands for the articles whose type is an empty text; types keep the order of
    // their first appearance. Days are whole numbers, wide enough for a whole fleet.
    struct Case {
        qint64 jours = 0;
        double montant = 0;
    };
    QStringList types{QString()};
    QHash<QString, int> indexType{{QString(), 0}};
    std::vector<std::map<int, Case>> tableau(1);
    // The progress line shows the article in hand a few times a second, not at each one.
    QElapsedTimer depuis;
    depuis.start();
    QString numero;
    // The fields by their place in the SELECT: a name is looked up anew at every call.
    const int champNumero = articles.fieldIndex(ArticleF::NumArticle);
    const int champType = articles.fieldIndex(ArticleF::Type);
    const int champGrandeur = articles.fieldIndex(ArticleF::Grandeur);
    for (; !articles.eof(); articles.moveNext()) {
        const QVariant num = articles.field(champNumero);
        numero = num.isNull() ? QStringLiteral("-") : num.toString();
        if (depuis.elapsed() >= kProgressionMs) {
            depuis.restart();
            Label2->setText(numero);
            Label2->repaint();
        }
        const ArchiveSommes::Sommes u = num.isNull() ? sommes.autre() : sommes.de(articles.field(3).toLongLong());
        const QVariant t = articles.field(champType);
        const QString type = t.isNull() ? QStringLiteral("Indefini") : t.toString();
        const QVariant gr = articles.field(champGrandeur);
        const qint64 taille = gr.isNull() ? 0 : CLng32(gr.toDouble());
        // Classes of five: 146 to 150 count as 150. A negative size counts with the
        // smallest, one above 500 with the largest.
        const int classe = int(std::clamp<qint64>(5 * qint64(CLng32((double(taille) + 2) / 5)), 0, 500));
        // A shop has a few types: comparing with each is quicker than hashing every article's.
        int i = -1;
        if (types.size() <= 32) {
            for (qsizetype k = 0; k < types.size() && i < 0; ++k)
                if (types.at(k) == type)
                    i = int(k);
        } else {
            i = indexType.value(type, -1);
        }
        if (i < 0) {
            i = int(types.size());
            types << type;
            indexType.insert(type, i);
            tableau.emplace_back();
        }
        Case& c = tableau[size_t(i)][classe];
        c.jours = qint64(std::nearbyint(double(c.jours) + u.jours));
        c.montant += u.montant;
    }
    if (!numero.isEmpty())
        Label2->setText(numero);
    Label2->repaint();

    // One line per type and size class in use; the header names the five columns.
    QString texte = QStringLiteral("Type article\tGrandeur\tNbre jours\tGrand. Prt\tMontant\r");
    for (size_t i = 0; i < tableau.size(); ++i) {
        qint64 totalType = 0;
        for (const auto& [classe, c] : tableau[i])
            if (c.montant > 0 || c.jours > 0)
                totalType += c.jours;
        for (const auto& [classe, c] : tableau[i]) {
            if (!(c.montant > 0 || c.jours > 0))
                continue;
            // A type rented for no day has no share to show.
            const float part = totalType != 0 ? float(double(c.jours) * 100 / double(totalType)) : 0.0f;
            texte += types[qsizetype(i)] + QLatin1Char('\t') + TexteNombreSigne(classe) + QLatin1Char('\t') +
                     TexteNombreSigne(double(c.jours)) + QLatin1Char('\t') + QString::number(part, 'f', 2) +
                     QLatin1Char('\t') + TexteNombreSigne(c.montant) + QLatin1Char('\r');
        }
    }
    Clipboard::setText(texte);
    dialogs().MsgBox(texte, vbOKOnly);
}
