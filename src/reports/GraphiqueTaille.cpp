// The turnover of skis or snowboards by size class of five, written to cataille.txt for
// the statistics 6 and 7 of the chart window. The articles come from the main database,
// their rental lines from the season archive in use.
#include <map>

#include <QElapsedTimer>
#include <QHash>
#include <QLabel>

#include "core/FCT.h"
#include "data/ArchiveSommes.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/Dialogs.h"
#include "core/WholeFile.h"
#include "platform/WinPath.h"
#include "reports/Graphiques.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {
const QString kFichierTaille = QStringLiteral("c:\\userdat\\magasin\\zaririon\\cataille.txt");
}

void Graphiques::AnalyseCATaille(double& BorneDebut, double& BorneFin, int16_t& Genre)
{
    const Globals& g = glb();
    auto base = OuvreBase(g.GlbBase);
    if (!base)
        return;
    Query articles = Genre == 1 ? Query(QStringLiteral("Select Grandeur, NumArticle from article where type = ?"), {QStringLiteral("ski")})
                                : Query(QStringLiteral("Select Grandeur, NumArticle from article where (type = ? or type = ?)"),
                                        {QStringLiteral("surf"), QStringLiteral("snowboard")});
    articles.orderBy(QStringLiteral("grandeur"));
    Recordset rs(*base, articles);
    if (!rs.isOpen()) {
        ErreurBase(rs.reason());
        return;
    }
    struct Article {
        qint64 taille;
        QString numero;
    };
    QList<Article> liste;
    for (; !rs.eof(); rs.moveNext())
        liste.append({qint64(CLng32(rs.fieldDouble(ArticleF::Grandeur))), rs.fieldText(ArticleF::NumArticle)});

    dialogs().MsgBox(TexteNumero(530), vbInformation);

    auto archive = OuvreBase(g.GlbBaseArchive);
    if (!archive)
        return;
    // The archive's lines summed per article number in one pass; the engine compares the
    // numbers without regard to case. An end not after the start means every line. The
    // lines are read in article order from the index that holds their amounts and days (the
    // "+" keeps the engine off the first-day index, whose rows it would fetch and sort).
    // Without a period the archive's sums per article serve (Montant is their third field).
    const bool periode = BorneFin > BorneDebut;
    Query q(QStringLiteral("Select Article, Sum(DetaiLoc.Montant) From DetaiLoc"));
    if (periode)
        q.append(QStringLiteral(" Where +DetaiLoc.Du between ? and ?"), {BorneDebut, BorneFin});
    q.append(QStringLiteral(" group by Article"));
    Recordset lignes(*archive, periode ? q : ArchiveSommes::parArticle(*archive));
    if (!lignes.isOpen()) {
        ErreurBase(lignes.reason());
        return;
    }
    const int champMontant = periode ? 1 : 2;
    QHash<QString, double> sommes;
    for (; !lignes.eof(); lignes.moveNext())
        sommes[lignes.field(0).toString().toCaseFolded()] += lignes.field(champMontant).toDouble();

    // A size from 0 to 999 counts in the class of its multiple of five below it (172 in
    // 170); larger and negative sizes count nowhere.
    std::map<int, double> classes;
    FenetrePrincipale& panneau = principale();
    auto progression = [&](qsizetype i) {
        const Article& a = liste.at(i);
        panneau.message(QStringLiteral("Article ") + TexteNombreSigne(double(i)) + QStringLiteral(": ") + a.numero +
                            QLatin1Char(' ') + TexteNombreSigne(double(a.taille)),
                        true);
    };
    // The panel shows the article in hand a few times a second, and the last one at the end.
    QElapsedTimer depuis;
    depuis.start();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const Article& a = liste.at(i);
        const double somme = sommes.value(a.numero.toCaseFolded());
        if (a.taille >= 0 && a.taille < 1000)
            classes[int(a.taille - a.taille % 5)] += somme;
        if (depuis.elapsed() >= 250) {
            depuis.restart();
            progression(i);
        }
    }
    if (!liste.isEmpty())
        progression(liste.size() - 1);

    QStringList sortie;
    for (const auto& [classe, total] : classes)
        if (total > 0)
            sortie << TexteNombreSigne(classe) + QLatin1Char(';') + TexteNombreSigne(total);
    if (!EcritFichierOuDit(kFichierTaille, sortie)) {
        panneau.message(QString());
        return;
    }
    dialogs().MsgBox(TexteNumero(528) + QStringLiteral(" : ") +
                         WinPath::shown(kFichierTaille), vbInformation);
    panneau.message(TexteNumero(3141));
}
