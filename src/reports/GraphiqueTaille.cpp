// The turnover of skis or snowboards by size class of five, written to cataille.txt for
// the statistics 6 and 7 of the chart window. The articles come from the main database,
// their rental lines from the season archive in use.
#include <map>
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QLabel>

#include "core/FCT.h"
#include "data/ArchiveSommes.h"
#include "data/FormesSql.h"
#include "data/JetSql.h"
#include "data/Lecteur.h"
#include "data/Recordset.h"
#include "platform/Dialogs.h"
#include "core/FichierExport.h"
#include "platform/WinPath.h"
#include "reports/Graphiques.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {
const QString kFichierTaille = QStringLiteral("c:\\userdat\\magasin\\zaririon\\cataille.txt");
// Up to this many articles of a kind, each is sought through the index of types.
constexpr qint64 kArticlesCherches = 5000;

// What the chart needs of an article; a fleet's list grows by moving its items, not copying.
struct ArticleTaille {
    qint64 taille;
    QString numero;
    qint64 cle;
};
}  // namespace
Q_DECLARE_TYPEINFO(ArticleTaille, Q_RELOCATABLE_TYPE);

void Graphiques::AnalyseCATaille(double& BorneDebut, double& BorneFin, int16_t& Genre)
{
    const Globals& g = glb();
    auto base = OuvreBase(g.GlbBase);
    if (!base)
        return;
    const auto genreSelon = [&](const QString& type) {
        return Genre == 1 ? Query(QStringLiteral(" where ") + type, {QStringLiteral("ski")})
                          : Query(QStringLiteral(" where (%1 or %1)").arg(type), {QStringLiteral("surf"), QStringLiteral("snowboard")});
    };
    // The articles of the kind, counted from the index of types alone. Many are read from the
    // index of their numbers, types and sizes alone, the type compared as a text of its own
    // (by the shop's rule all the same): seeking each one's row from the index of types would
    // read most of the table. A few are sought through the index of types.
    Query genre = genreSelon(QStringLiteral("type = ?"));
    {
        const Recordset combien(*base, Query(QStringLiteral("Select count(*) from article")).append(genre));
        if (!combien.isOpen()) {
            ErreurBase(combien.reason());
            return;
        }
        if (!combien.eof() && combien.field(0).toLongLong() > kArticlesCherches)
            genre = genreSelon(JetSql::horsIndex(QStringLiteral("type")) + QStringLiteral(" = ?"));
    }
    // Articles of one size in the order they were entered, as the index of types gave them.
    Query articles = Query(QStringLiteral("Select Grandeur, NumArticle, rowid from article")).append(genre);
    articles.orderBy(QStringLiteral("grandeur, rowid"));
    // Read a row at a time: the list holds what the chart needs of each article, not the rows.
    QList<ArticleTaille> liste;
    {
        Lecteur rs;
        for (rs.ouvre(*base, articles); rs.ok && rs.ligne; rs.avance())
            liste.append({qint64(CLng32(rs.nombre(0))), rs.texte(1), rs.entier(2)});
        if (!rs.ok) {
            ErreurBase(rs.raison(*base));
            return;
        }
    }

    dialogs().MsgBox(TexteNumero(530), vbInformation);

    auto archive = OuvreBase(g.GlbBaseArchive);
    if (!archive)
        return;
    // The turnover of each article of the list, over the archive's lines; the engine
    // compares the numbers without regard to case, and an article without number counts
    // the lines without article as well. An end not after the start means every line.
    std::vector<double> montants(size_t(liste.size()), 0.0);
    QStringList numeros;
    std::optional<std::vector<double>> parSommes;
    if (BorneFin > BorneDebut) {
        numeros.reserve(liste.size());
        for (const ArticleTaille& a : liste)
            numeros << a.numero;
        // A period that holds most of the season: the archive's sums less the few lines
        // outside it, when the sums hold the lines. A line outside costs a read of its own,
        // about what two articles' lines cost summed from their index.
        parSommes = ArchiveSommes::montantsDePeriode(*archive, numeros, BorneDebut, BorneFin, liste.size() / 2);
    }
    if (parSommes) {
        montants = std::move(*parSommes);
    } else if (BorneFin > BorneDebut) {
        // Each article's lines of the period, read from the index that holds their amounts
        // in the order a sum of all articles' lines reads them; the articles are taken in
        // the order of their numbers, which walks that index from one end to the other.
        const QVariantList bornes{BorneDebut, BorneFin};
        const QString somme = QStringLiteral("Select Sum(DetaiLoc.Montant) From DetaiLoc Where %1 And +DetaiLoc.Du between ? and ?");
        Recordset sansArticle(*archive, Query(somme.arg(QStringLiteral("DetaiLoc.Article Is Null")), bornes));
        if (!sansArticle.isOpen()) {
            ErreurBase(sansArticle.reason());
            return;
        }
        Lecteur lignes;
        lignes.ouvre(*archive, Query(QStringLiteral("Select j.cle, (") + somme.arg(QStringLiteral("DetaiLoc.Article = j.numero")) +
                                         QStringLiteral(") From ("),
                                     bornes)
                                   .append(FormesSql::listeDeTextes(*archive, numeros, QStringLiteral("cle"), QStringLiteral("numero")))
                                   .append(QStringLiteral(" Order By numero Collate ") +
                                           QLatin1String(JetSql::kCollation) + QStringLiteral(") j")));
        for (; lignes.ok && lignes.ligne; lignes.avance()) {
            const qsizetype i = lignes.entier(0);
            if (i >= 0 && i < liste.size())
                montants[size_t(i)] = liste.at(i).numero.isEmpty() ? (0.0 + sansArticle.field(0).toDouble()) + lignes.nombre(1)
                                                                   : lignes.nombre(1);
        }
        if (!lignes.ok) {
            ErreurBase(lignes.raison(*archive));
            return;
        }
    } else {
        // The archive's sums per article, met in the order of the numbers.
        Lecteur parNumero, lignes;
        parNumero.ouvre(*base, Query(QStringLiteral("Select NumArticle, rowid from article"))
                                   .append(genre)
                                   .orderBy(QStringLiteral("NumArticle")));
        if (parNumero.ok)
            lignes.ouvre(*archive, ArchiveSommes::parArticle(*archive));
        const ArchiveSommes::SommesParCle sommes(parNumero, lignes);
        if (!parNumero.ok || !lignes.ok) {
            ErreurBase(parNumero.ok ? lignes.raison(*archive) : parNumero.raison(*base));
            return;
        }
        for (qsizetype i = 0; i < liste.size(); ++i)
            montants[size_t(i)] = sommes.de(liste.at(i).cle).montant;
    }

    // A size from 0 to 999 counts in the class of its multiple of five below it (172 in
    // 170); larger and negative sizes count nowhere.
    std::map<int, double> classes;
    FenetrePrincipale& panneau = principale();
    auto progression = [&](qsizetype i) {
        const ArticleTaille& a = liste.at(i);
        panneau.message(QStringLiteral("Article ") + TexteNombreSigne(double(i)) + QStringLiteral(": ") + a.numero +
                            QLatin1Char(' ') + TexteNombreSigne(double(a.taille)),
                        true);
    };
    // The panel shows the article in hand a few times a second, and the last one at the end.
    QElapsedTimer depuis;
    depuis.start();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const ArticleTaille& a = liste.at(i);
        if (a.taille >= 0 && a.taille < 1000)
            classes[int(a.taille - a.taille % 5)] += montants[size_t(i)];
        if (depuis.elapsed() >= 250) {
            depuis.restart();
            progression(i);
        }
    }
    if (!liste.isEmpty())
        progression(liste.size() - 1);

    FichierExport sortie(QLatin1Char(';'));
    for (const auto& [classe, total] : classes)
        if (total > 0)
            sortie.ligne({TexteNombreSigne(classe), TexteNombreSigne(total)});
    if (!sortie.ecritOuDit(kFichierTaille)) {
        panneau.message(QString());
        return;
    }
    dialogs().MsgBox(TexteNumero(528) + QStringLiteral(" : ") +
                         WinPath::shown(kFichierTaille), vbInformation);
    panneau.message(TexteNumero(3141));
}
