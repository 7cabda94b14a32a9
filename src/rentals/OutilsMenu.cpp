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
#include "data/tables/TillTables.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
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
    int type = 0;  // rank of its type in the collation's order, a null type first
    bool sansTaille = true;  // a null size sorts first
    double taille = 0;
    QString nomType;
    QString ligne;
    qint64 fois = 0;
};

}  // namespace

void MnuInventaireZaririonSaison_Click(FenetrePrincipale&)
{
    const bool nonRendus = dialogs().MsgBox(
                               TexteNumero(3114), vbYesNo + vbQuestion, TexteNumero(23)) == vbYes;
    // Every line of a season contract shows its article, by type then size: over a million
    // lines in a large shop. Joining and sorting each line with its article took seconds;
    // instead the lines' articles are counted, the articles that have lines are sorted once,
    // and each writes its line as many times as lines name it (a line names every article
    // whose number the engine holds equal to its own).
    QString raison;
    const std::shared_ptr<Database> db = OuvreBase(glb().GlbBase, &raison);
    const auto echec = [&](const QString& pourquoi) { dialogs().MsgBox(TexteNumero(717) + pourquoi, vbCritical); };
    if (!db) {
        echec(raison);
        return;
    }
    QHash<QString, qint64> parNumero;  // by JetSql::cle() of the number
    {
        QHash<QByteArray, qint64> parEcriture;
        parEcriture.reserve(1 << 16);
        Lecteur l;
        const bool lu = l.ouvre(*db, Query(QStringLiteral("SELECT d.Article FROM Zaririon z JOIN DetaiLoc d ON d.CleLoc = z.Cle "
                                          "WHERE z.TypeLoc = -1 AND d.Article IS NOT NULL") +
                           (nonRendus ? QStringLiteral(" AND d.Rendu = 0") : QString())));
        // The number as the engine holds it, copied only the first time it is met.
        for (; l.ligne; l.avance()) {
            const QByteArrayView octets = l.octets(0);
            const auto it = parEcriture.find(QByteArray::fromRawData(octets.data(), octets.size()));
            if (it != parEcriture.end())
                ++*it;
            else
                parEcriture.insert(octets.toByteArray(), 1);
        }
        if (!lu || !l.ok) {
            echec(l.raison(*db).text);
            return;
        }
        for (auto it = parEcriture.cbegin(); it != parEcriture.cend(); ++it)
            parNumero[JetSql::cle(QString::fromUtf8(it.key()))] += it.value();
    }
    std::vector<ArticleInventaire> articles;
    QHash<QString, int> rangs;  // each type as written, its rank once sorted
    {
        Lecteur l;
        const bool lu = l.ouvre(*db, Query(QStringLiteral(
                                         "SELECT NumArticle, Type, Marque, Modele, Grandeur FROM Article WHERE NumArticle IS NOT NULL")));
        for (; l.ligne; l.avance()) {
            const QString numero = l.texte(0);
            const qint64 fois = parNumero.value(JetSql::cle(numero));
            if (fois == 0)
                continue;
            ArticleInventaire a;
            a.type = l.nul(1) ? -1 : 0;
            a.sansTaille = l.nul(4);
            a.taille = l.nombre(4);
            a.fois = fois;
            const QString type = l.texte(1);
            a.ligne = numero + kTab + type + kTab + l.texte(2) + kTab + l.texte(3) + kTab + TexteNombreSigne(a.taille) +
                      QLatin1Char('\r');
            if (a.type == 0) {
                rangs.insert(type, 0);
                a.nomType = type;
            }
            articles.push_back(std::move(a));
        }
        if (!lu || !l.ok) {
            echec(l.raison(*db).text);
            return;
        }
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
    if (articles.empty())
        dialogs().MsgBox(TexteNumero(118), vbOKOnly);
    qsizetype taille = 0;
    for (const ArticleInventaire& a : articles)
        taille += a.ligne.size() * a.fois;
    QString texte;
    texte.reserve(taille);
    for (const ArticleInventaire& a : articles)
        for (qint64 i = 0; i < a.fois; ++i)
            texte += a.ligne;
    dialogs().MsgBox(texte, vbOKOnly);
    Clipboard::setText(texte);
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
