#include "rentals/OutilsMenu.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QHash>
#include <QRegularExpression>

#include "data/Database.h"
#include "data/JetSql.h"
#include "data/Lecteur.h"
#include "data/Recordset.h"
#include "data/TravailEnFond.h"
#include "data/tables/TillTables.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/TexteEnLignes.h"
#include "core/FichierExport.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace OutilsMenu {

namespace {

const QChar kTab = QLatin1Char('\t');

bool lit(DataControl& data, const Query& requete)
{
    data.DatabaseName = glb().GlbBase;
    data.RecordSource.clear();
    data.RecordQuery = requete;
    QString erreur;
    if (data.Refresh(&erreur))
        return true;
    dialogs().MsgBox(TexteNumero(717) + erreur, vbCritical);
    return false;
}

}  // namespace

// ---------------------------------------------------------------- rental cards

void MnListCartLoc_Click(FenetrePrincipale&)
{
    // Card numbers are 16-bit; a wrong answer is told and asked again, Cancel on either
    // question ends the road: no file is written.
    const auto texteDebut = DemandeNombre(TexteNumero(3110), TexteNumero(3111), QStringLiteral("20"), TexteNumero(3111),
                                          FormesSaisie::Entre(FormesSaisie::EntierSigne, INT16_MIN, INT16_MAX));
    if (!texteDebut)
        return;
    const auto texteNombre = DemandeNombre(TexteNumero(3112), TexteNumero(3113), QStringLiteral("50"), TexteNumero(3113),
                                           FormesSaisie::Entre(FormesSaisie::Entier, 0, INT16_MAX));
    if (!texteNombre)
        return;
    const auto debut = int16_t(*texteDebut);
    const auto nombre = int16_t(*texteNombre);
    // Card numbers are 16-bit: the list ends at the highest one.
    FichierExport lignes(QLatin1Char(';'));
    for (int n = debut; n < int(debut) + int(nombre) && n <= INT16_MAX; ++n)
        lignes.ligne({QStringLiteral("WX") + (n < 0 ? QStringLiteral("-") : QString()) +
                      QString::number(std::abs(n)).rightJustified(8, QLatin1Char('0'))});
    if (!lignes.ecritOuDit(kFichierCartes))
        return;
    dialogs().MsgBox(TexteNumero(561), vbOKOnly);
}

// ---------------------------------------------------------------- season rental inventory

namespace {

// One article of the inventory: where it sorts, its line of text and how many of the
// season's lines name it.
struct ArticleInventaire {
    qint64 cle = 0;  // the record's key: the order the articles were entered
    int type = 0;  // rank of its type in the collation's order, a null type first
    bool sansTaille = true;  // a null size sorts first
    double taille = 0;
    QString nomType;
    QString ligne;
    qint64 fois = 0;
};

QString ligneArticle(const Lecteur& l)
{
    return l.texte(0) + kTab + l.texte(1) + kTab + l.texte(2) + kTab + l.texte(3) + kTab + TexteNombreSigne(l.nombre(4));
}

// The lines of the season's contracts with their articles, by type then size (articles of the
// same type and size in the order they were entered), each line naming its article's number,
// type, brand, model and size. A large shop's season holds over a million lines: the first
// screen comes from the articles walked in the order of their type and size, each joined to its
// season lines, and stops once it is full; the whole is read only when the clerk scrolls past
// it (the box reads it once its first screen shows, and the clipboard takes those lines).
class InventaireSaison : public TexteEnLignes {
public:
    InventaireSaison(std::shared_ptr<Database> db, bool nonRendus, const LectureInventaire& lecture)
        : m_db(std::move(db)), m_nonRendus(nonRendus), m_lecture(lecture)
    {
    }

    // The first screen; false when the engine failed, which is told.
    bool commence()
    {
        // The walk pays a seek for every article it passes: it serves a season with lines on
        // most articles. The unreturned lines are few, and a small season's lines are read
        // whole sooner than articles without any are passed.
        if (m_nonRendus || !saisonGarnie()) {
            if (!litTout())
                return false;
            for (qsizetype i = 0; i < std::min(nombre(), m_lecture.premierEcran); ++i)
                m_debut << ligne(i);
            return true;
        }
        Lecteur l;
        const bool lu = l.ouvre(*m_db, Query(QStringLiteral(
                                             "SELECT Article.NumArticle, Article.Type, Article.Marque, Article.Modele, "
                                             "Article.Grandeur FROM Article CROSS JOIN DetaiLoc CROSS JOIN Zaririon "
                                             "WHERE Article.NumArticle IS NOT NULL AND DetaiLoc.Article = Article.NumArticle "
                                             "AND Zaririon.Cle = DetaiLoc.CleLoc AND Zaririon.TypeLoc = -1 "
                                             "ORDER BY Article.Type, Article.Grandeur, Article.Cle LIMIT ?"),
                                         {m_lecture.premierEcran + 1}));
        for (; l.ligne; l.avance())
            m_debut << ligneArticle(l);
        if (!lu || !l.ok)
            return echec(l.raison(*m_db).text);
        // One line past the screen says whether there are more.
        m_complet = m_debut.size() <= m_lecture.premierEcran;
        if (!m_complet)
            m_debut.removeLast();
        return true;
    }

    QStringList debut() const override { return m_debut; }
    bool tout() const override { return m_complet || m_lu; }
    qsizetype nombre() const override
    {
        if (!m_lu)
            return m_debut.size();
        return m_fins.empty() ? 0 : m_fins.back();
    }
    QString ligne(qsizetype i) const override
    {
        if (!m_lu)
            return m_debut.at(i);
        return m_articles[std::upper_bound(m_fins.begin(), m_fins.end(), i) - m_fins.begin()].ligne;
    }

    bool litTout(const std::function<void()>& signe = {}) override
    {
        if (tout())
            return true;
        Lu resultat;
        QString raison;
        bool ok = false;
        if (signe)
            TravailEnFond::execute(
                *m_db, [&](TravailEnFond&) { ok = lis(resultat, raison); },
                [&] {
                    signe();
                    return true;
                });
        else
            ok = lis(resultat, raison);
        if (!ok)
            return echec(raison);
        m_articles = std::move(resultat.articles);
        m_fins = std::move(resultat.fins);
        m_lu = true;
        return true;
    }

private:
    struct Lu {
        std::vector<ArticleInventaire> articles;
        std::vector<qsizetype> fins;
    };

    // Joining and sorting each line with its article takes seconds: the lines' articles are
    // counted instead, the articles that have lines are sorted once, and each stands for as
    // many lines as name it (a line names every article whose number the engine holds equal
    // to its own). It may run on a thread of its own: it touches nothing of the text's, and
    // tells nothing but `raison`.
    bool lis(Lu& sortie, QString& raison) const
    {
        const auto echec = [&](const QString& pourquoi) {
            raison = pourquoi;
            return false;
        };
        QHash<QString, qint64> parNumero;  // by JetSql::cle() of the number
        QStringList ecritures;              // one spelling of each number
        {
            QHash<QByteArray, qint64> parEcriture;
            parEcriture.reserve(1 << 16);
            Lecteur l;
            const bool lu =
                l.ouvre(*m_db, Query(QStringLiteral("SELECT d.Article FROM Zaririon z JOIN DetaiLoc d ON d.CleLoc = z.Cle "
                                                    "WHERE z.TypeLoc = -1 AND d.Article IS NOT NULL") +
                                     (m_nonRendus ? QStringLiteral(" AND d.Rendu = 0") : QString())));
            // The number as the engine holds it, copied only the first time it is met.
            for (; l.ligne; l.avance()) {
                const QByteArrayView octets = l.octets(0);
                const auto it = parEcriture.find(QByteArray::fromRawData(octets.data(), octets.size()));
                if (it != parEcriture.end())
                    ++*it;
                else
                    parEcriture.insert(octets.toByteArray(), 1);
            }
            if (!lu || !l.ok)
                return echec(l.raison(*m_db).text);
            for (auto it = parEcriture.cbegin(); it != parEcriture.cend(); ++it) {
                const QString numero = QString::fromUtf8(it.key());
                qint64& fois = parNumero[JetSql::cle(numero)];
                if (fois == 0)
                    ecritures << numero;
                fois += it.value();
            }
        }
        std::vector<ArticleInventaire> articles;
        QHash<QString, int> rangs;  // each type as written, its rank once sorted
        const auto prend = [&](const Lecteur& l) {
            const qint64 fois = parNumero.value(JetSql::cle(l.texte(0)));
            if (fois == 0)
                return;
            ArticleInventaire a;
            a.cle = l.entier(5);
            a.type = l.nul(1) ? -1 : 0;
            a.sansTaille = l.nul(4);
            a.taille = l.nombre(4);
            a.fois = fois;
            a.ligne = ligneArticle(l);
            if (a.type == 0) {
                const QString type = l.texte(1);
                rangs.insert(type, 0);
                a.nomType = type;
            }
            articles.push_back(std::move(a));
        };
        // A few numbers are sought one by one, many by one reading of every article; either
        // way in the order the articles were entered, which orders those of one type and size.
        const QString champs = QStringLiteral("SELECT NumArticle, Type, Marque, Modele, Grandeur, Cle FROM Article ");
        if (ecritures.size() <= m_lecture.numerosCherches) {
            for (const QString& numero : std::as_const(ecritures)) {
                Lecteur l;
                const bool lu = l.ouvre(*m_db, Query(champs + QStringLiteral("WHERE NumArticle = ?"), {numero}));
                for (; l.ligne; l.avance())
                    prend(l);
                if (!lu || !l.ok)
                    return echec(l.raison(*m_db).text);
            }
            std::sort(articles.begin(), articles.end(),
                      [](const ArticleInventaire& a, const ArticleInventaire& b) { return a.cle < b.cle; });
        } else {
            Lecteur l;
            const bool lu = l.ouvre(*m_db, Query(champs + QStringLiteral("WHERE NumArticle IS NOT NULL ORDER BY Cle")));
            for (; l.ligne; l.avance())
                prend(l);
            if (!lu || !l.ok)
                return echec(l.raison(*m_db).text);
        }
        // The types in the collation's order; types it holds equal share their rank.
        QStringList types = rangs.keys();
        std::sort(types.begin(), types.end(), [](const QString& a, const QString& b) { return JetSql::compareText(a, b) < 0; });
        for (qsizetype i = 0, rang = 0; i < types.size(); ++i) {
            if (i > 0 && JetSql::compareText(types.at(i - 1), types.at(i)) != 0)
                ++rang;
            rangs[types.at(i)] = int(rang);
        }
        for (ArticleInventaire& a : articles)
            if (a.type == 0)
                a.type = rangs.value(a.nomType);
        std::stable_sort(articles.begin(), articles.end(), [](const ArticleInventaire& a, const ArticleInventaire& b) {
            if (a.type != b.type)
                return a.type < b.type;
            if (a.sansTaille != b.sansTaille)
                return a.sansTaille;
            return a.taille < b.taille;
        });
        sortie.fins.reserve(articles.size());
        qsizetype fin = 0;
        for (const ArticleInventaire& a : articles)
            sortie.fins.push_back(fin += a.fois);
        sortie.articles = std::move(articles);
        return true;
    }

    bool saisonGarnie()
    {
        Lecteur l;
        return l.ouvre(*m_db, Query(QStringLiteral("SELECT Cle FROM Zaririon WHERE TypeLoc = -1 LIMIT 1 OFFSET ?"),
                                    {std::max<qint64>(m_lecture.saisonsParcourues, 1) - 1})) &&
               l.ligne;
    }

    bool echec(const QString& pourquoi)
    {
        dialogs().MsgBox(TexteNumero(717) + pourquoi, vbCritical);
        return false;
    }

    std::shared_ptr<Database> m_db;
    bool m_nonRendus;
    LectureInventaire m_lecture;
    QStringList m_debut;
    bool m_complet = false;  // the first screen holds every line
    bool m_lu = false;       // every line is read
    std::vector<ArticleInventaire> m_articles;  // once every line is read, in the list's order
    std::vector<qsizetype> m_fins;              // the line after each article's last
};

}  // namespace

void MnuInventaireZaririonSaison_Click(FenetrePrincipale&)
{
    InventaireZaririonSaison(LectureInventaire{});
}

void InventaireZaririonSaison(const LectureInventaire& lecture)
{
    const bool nonRendus = dialogs().MsgBox(
                               TexteNumero(3114), vbYesNo + vbQuestion, TexteNumero(23)) == vbYes;
    QString raison;
    std::shared_ptr<Database> db = OuvreBase(glb().GlbBase, &raison);
    if (!db) {
        dialogs().MsgBox(TexteNumero(717) + raison, vbCritical);
        return;
    }
    auto inventaire = std::make_shared<InventaireSaison>(std::move(db), nonRendus, lecture);
    if (!inventaire->commence())
        return;
    if (inventaire->debut().isEmpty())
        dialogs().MsgBox(TexteNumero(118), vbOKOnly);
    dialogs().MsgBoxLignes(*inventaire, vbOKOnly);
    Clipboard::setText(std::move(inventaire));
}

// ---------------------------------------------------------------- department bar codes

void MnuListeCodeBarre_Click(FenetrePrincipale& menu)
{
    if (!lit(menu.Data1, Query(QStringLiteral("Select * from rayon"))))
        return;
    const bool tous = dialogs().MsgBox(TexteNumero(3115), vbYesNo + vbQuestion,
                                       QString()) == vbYes;
    Recordset& rs = menu.Data1.recordset();
    FichierExport lignes(QLatin1Char(';'));
    int position = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++position) {
        const QString nom = rs.fieldText(RayonF::Rayons);
        const QVariant montant = rs.field(RayonF::MontantDefaut);
        const QString formate = montant.isNull() || !montant.isValid() ? QString() : FormateMontant(montant.toDouble());
        // A default amount that shows above 0.00.
        if (tous || (!formate.isEmpty() && std::round(montant.toDouble() * 100) > 0))
            lignes.ligne({nom, formate, QLatin1Char('<') + QString::number(position) + QLatin1Char('>')});
    }
    if (!lignes.ecritOuDit(kFichierCodesBarres))
        return;
    dialogs().MsgBox(TexteNumero(563) + QLatin1Char(' ') + WinPath::shown(kFichierCodesBarres), vbOKOnly);
}

// ---------------------------------------------------------------- Easter

QString DatePaques(int16_t Annee)
{
    if (Annee < 1)
        return {};
    const int y = Annee;
    const int a = y % 19;
    const int d = (19 * a + 24) % 30;
    const int e = (2 * (y % 4) + 4 * (y % 7) + 6 * d + 5) % 7;
    int jour = 0;
    int mois = 4;
    if (d == 29 && e == 6) {
        jour = 19;
    } else if (d == 28 && e == 6) {
        jour = 18;
    } else {
        const int s = d + e + 22;
        if (s <= 31) {
            jour = s;
            mois = 3;
        } else {
            jour = s - 31;
        }
    }
    return QString::number(jour).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') +
           QString::number(mois).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') +
           QString::number(y).rightJustified(4, QLatin1Char('0'));
}

void MnuPaques_Click(FenetrePrincipale&)
{
    // A whole year; another answer is told and asked again, Cancel ends quietly.
    const std::optional<double> annee =
        DemandeNombre(TexteNumero(3116), TexteNumero(3117), Date().toString(QStringLiteral("yyyy")), TexteNumero(3117),
                      FormesSaisie::Entre(FormesSaisie::EntierSigne, INT16_MIN, INT16_MAX));
    if (!annee)
        return;
    dialogs().MsgBox(DatePaques(int16_t(*annee)), vbInformation, TexteNumero(3118));
}

}  // namespace OutilsMenu
