// Article entry on a contract line: the typed number is normalised, checked against the
// reservations and the open contracts, described, categorised and priced; article-set
// codes add a whole set, a "+code" stands for any article of a stored criterion.
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

#include "contract/Confirmation.h"
#include "contract/Zaririon.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/JetSqlCondition.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "data/tables/ShellTables.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

using namespace DetaiLocGrid;

namespace {

// Types whose unreturned rentals are listed as a warning in SaisieArticleLigne; used when
// GlbTypeMatCtrl is empty.
const QString kDefautCtrl = QStringLiteral("SKI,SNOWBOARD");
// Default list shared by the insurance and poles checks when GlbTypeMatAss or GlbTypeMatBat is
// empty.
const QString kDefautTypes = QStringLiteral("SKI,SNOWBOARD,SKWAL,TELEMARK");

// A type list upper-cased in place, or its default when empty; kept so for the run.
const QString& listeTypes(QString& liste, const QString& defaut)
{
    // The result is written back into the global, so later calls find the list already upper-cased
    // and skip the default. Callers test membership with QString::contains, which is a substring
    // test on the whole comma-separated text.
    liste = liste.isEmpty() ? defaut : liste.toUpper();
    return liste;
}

// A size written "#0": whole, halves away from zero; an empty field gives an empty piece.
QString grandeurTexte(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    // llround gives 27.5 -> "28" and -0.5 -> "-1". A non-numeric value reads as 0 and gives "0".
    return QString::number(std::llround(v.toDouble()));
}

// The article of a number, looked up by its index; an empty set when absent. The number
// is a bound value, so a quote in it finds no other article.
Recordset chercheArticle(Database& db, const QString& numero)
{
    // Only surrounding spaces are removed; the number must match the index exactly, including any
    // prefix NormaliseNumArticle added.
    return Recordset(db, Query(QStringLiteral("SELECT * FROM Article WHERE NumArticle = ?"), {numero.trimmed()}));
}

}  // namespace

QString Zaririon::NormaliseNumArticle(const QString& Numero)
{
    const QString& prefixe = glb().GlbPrefixeArticle;
    if (!Numero.isEmpty() && Numero.at(0).toUpper() == QLatin1Char('I')) {
        int i = 1;
        while (i < Numero.size() && Numero.at(i) == QLatin1Char('0'))
            ++i;
        return prefixe + Numero.mid(i);
    }
    return prefixe + Numero;
}

// Reads only the first Tarif row for the category. It returns empty when the base cannot be opened
// or the category has no row, and callers then skip the question.
QString Zaririon::TarifMultiCategorie(const QString& CategoriePrix)
{
    auto db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return QString();
    Recordset rs(*db, Query(QStringLiteral("SELECT MultiCategorie FROM Tarif WHERE CategoriePrix = ?"), {CategoriePrix}));
    return rs.eof() ? QString() : rs.fieldText(TarifF::MultiCategorie);
}

// Splits a semicolon list into prompt lines and answer letters. "A-Adult;B-Child" gives the prompt
// "A-Adult\rB-Child\r" and the letters A and B. An empty entry from ";;" adds a bare line break to
// the prompt but no letter.
void Zaririon::QuestionMultiCategorie(const QString& Liste, QString& CategoriePrix)
{
    QStringList lettres;
    QString invite, entree;
    const QString cr = QStringLiteral("\r");
    for (const QChar c : Liste) {
        if (c == QLatin1Char(';')) {
            if (!entree.isEmpty())
                lettres << entree.left(1).toUpper();
            invite += entree + cr;
            entree.clear();
        } else {
            entree += c;
        }
    }
    if (!entree.isEmpty()) {
        invite += entree + cr;
        lettres << entree.left(1).toUpper();
    }
    // One category of the list, asked again until it is one; cancelled, the line keeps its own.
    const std::optional<QString> reponse = DemandeChoix(invite, TexteNumero(3083), CategoriePrix, TexteNumero(3083), lettres);
    if (!reponse)
        return;
    CategoriePrix = *reponse;
    // The answer goes both into the caller's category and into the Cat cell of whichever row is
    // current.
    Grid1->setTextMatrix(Grid1->Row(), Cat, *reponse);
}

// Fills every derived column of the current row from the article record. Force is only read, in
// step 10. GlbArticleAccepte is set to -1 only when the whole sequence completes.
void Zaririon::SaisieArticleLigne(QString& Numero, int16_t& Force)
{
    Globals& g = glb();
    // Step 1: "+code" is an availability criterion.
    if (Numero.startsWith(QLatin1Char('+'))) {
        // Returns before the base is opened; the criterion path does its own lookup and pricing.
        CritereDisponible(Numero);
        return;
    }
    auto db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return;
    // Step 2: the article.
    Recordset art = chercheArticle(*db, Numero);
    if (art.eof()) {
        // The creation dialog may finish the line itself, so none of the steps below run for a
        // missing number.
        CreationArticleManquant(Numero);
        return;
    }
    // Every later write targets this row, even after message boxes and questions.
    const int row = Grid1->Row();
    const QString numero = Numero.trimmed();

    // Step 3: its type and the type lists.
    const QString typeStocke = art.fieldText(ArticleF::Type);
    // The stored type is kept as written for the two-letter prefix in step 7; this trimmed
    // upper-case copy is used for the list checks.
    const QString type = typeStocke.toUpper().trimmed();
    const QString& typesAss = listeTypes(g.GlbTypeMatAss, kDefautTypes);
    const QString& typesCtrl = listeTypes(g.GlbTypeMatCtrl, kDefautCtrl);

    // Step 4: still out on an unreturned line of a contract (this one's saved lines too).
    if (typesCtrl.contains(type)) {
        // Searches all contracts for unreturned lines (Rendu = 0) of this article. The result is
        // only shown: entry goes on either way.
        Recordset loues(*db, Query(QStringLiteral("SELECT DetaiLoc.CleLoc, DetaiLoc.Article, Zaririon.Nom, "
                                                  "Zaririon.Prenom FROM DetaiLoc, Zaririon "
                                                  "WHERE DetaiLoc.Article = ? AND DetaiLoc.CleLoc = Zaririon.Cle "
                                                  "AND DetaiLoc.Rendu = 0"),
                                   {numero}));
        if (!loues.eof()) {
            QString msg = TexteNumero(560) + QStringLiteral("\r\r");
            // Each open line adds "Prenom Nom" and a blank line to the warning.
            for (; !loues.eof(); loues.moveNext())
                msg += loues.fieldText(ZaririonF::Prenom).trimmed() + QLatin1Char(' ') +
                       loues.fieldText(ZaririonF::Nom).trimmed() + QStringLiteral(" \r\r");
            msg += QLatin1Char(' ') + TexteNumero(559);
            dialogs().MsgBox(msg, vbOKOnly + vbCritical, QString());
        }
    }

    // Step 5: insurance; a yes already on the line stays.
    if (typesAss.contains(type))
        Grid1->setTextMatrix(row, Assurance, g.GlbOui);
    else if (Grid1->TextMatrix(row, Assurance) != g.GlbOui)
        Grid1->setTextMatrix(row, Assurance, g.GlbNon);

    // Step 6: poles.
    const QString& typesBat = listeTypes(g.GlbTypeMatBat, kDefautTypes);
    // Unlike insurance, the poles column is reset on every entry, so an earlier yes is not kept.
    Grid1->setTextMatrix(row, Baton, typesBat.contains(type) ? g.GlbOui : g.GlbNon);

    // Step 7: brand and model.
    Grid1->setTextMatrix(row, MarquesMod,
                         typeStocke.left(2) + QLatin1Char(' ') + art.fieldText(ArticleF::Marque) + QLatin1Char(' ') +
                             grandeurTexte(art.field(ArticleF::Grandeur)) + QLatin1Char(' ') +
                             art.fieldText(ArticleF::Modele));

    // Step 8: price category; an article without one leaves the line's category.
    QString categorie = Grid1->TextMatrix(row, Cat);
    // An empty article category skips the whole block, and the line's category is used for
    // pricing.
    const QString catArticle = art.fieldText(ArticleF::CatPrix).toUpper();
    if (!catArticle.isEmpty()) {
        const QString surLigne = Grid1->TextMatrix(row, Cat);
        // The question is asked only when the line already holds a different category. With line
        // "B" and article "A": yes writes A, no keeps B, and B is then priced.
        if (surLigne.isEmpty() || surLigne == catArticle ||
            dialogs().MsgBox(TexteNumero(3075), vbYesNo + vbQuestion, TexteNumero(3076)) == vbYes) {
            Grid1->setTextMatrix(row, Cat, catArticle);
            categorie = catArticle;
        }
    }

    // Step 9: the seller of the line.
    if (g.GlbCtrNumVendeur == 1 && ComboVendeur->count() > 0) {
        // "Aucun" means no seller has been chosen yet. Once one is picked, its name stays in
        // GlbVendeurArticle and later articles reuse it without asking.
        if (g.GlbVendeurArticle == QLatin1String("Aucun")) {
            QString invite = TexteNumero(3074) + QStringLiteral("\r\r");
            // Lines are numbered from 0 so the typed number is the combo index, e.g. " 0 name\r".
            for (int i = 0; i < ComboVendeur->count(); ++i)
                invite += QLatin1Char(' ') + QString::number(i) + QLatin1Char(' ') + ComboVendeur->itemText(i) +
                          QLatin1Char('\r');
            // A number outside the list, or no number, names nobody: the question comes again.
            // Cancelled, the line gets no seller.
            const std::optional<double> choix =
                DemandeNombre(invite, TexteNumero(3073), QStringLiteral("0"), TexteNumero(3073),
                              FormesSaisie::Entre(FormesSaisie::Entier, 0, ComboVendeur->count() - 1));
            if (choix) {
                // The Entre form limits the answer to 0..count-1, so the index always exists.
                ComboVendeur->setCurrentIndex(int(*choix));
                g.GlbVendeurArticle = ComboVendeur->itemText(int(*choix));
            }
        } else {
            // A stored name no longer in the combo gives findText -1, and setCurrentIndex(-1)
            // clears the selection.
            ComboVendeur->setCurrentIndex(ComboVendeur->findText(g.GlbVendeurArticle));
        }
        // Whichever branch ran, the line's Consigne column receives the global seller name.
        Grid1->setTextMatrix(row, Consigne, g.GlbVendeurArticle.trimmed());
    }

    // Step 10: multi-category choice on a day contract.
    if (g.GlbTypeLoc == 0 && g.GlbMultiCategorie == 1) {
        // Only for day contracts (GlbTypeLoc 0). The article's own list is asked only when Force
        // is nonzero or AutoMulti is set. Without a list, the tariff's list for the category is
        // always asked if it exists.
        const QString liste = art.fieldText(ArticleF::MultiCategorie);
        if (!liste.isEmpty()) {
            if (Force != 0 || art.fieldInt(ArticleF::AutoMulti) != 0)
                QuestionMultiCategorie(liste, categorie);
        } else {
            // categorie here is the result of step 8, so an accepted article category picks the
            // tariff's list.
            const QString tarif = TarifMultiCategorie(categorie);
            if (!tarif.isEmpty())
                QuestionMultiCategorie(tarif, categorie);
        }
    }

    // Step 11: the size read by the season price.
    if (!art.field(ArticleF::Grandeur).isNull())
        g.GlbGrandeurArticle = CInt16(art.fieldDouble(ArticleF::Grandeur));

    // Step 12: days and days before.
    const int16_t jours = JoursLigne(row, NbreJours);
    // Both counts are read from the row's cells before insurance and price use them.
    const int16_t avant = JoursLigne(row, NbreJoursAvant);

    // Step 13: categories never insured.
    if (!g.GlbCatPasAss.isEmpty() && g.GlbCatPasAss.contains(Grid1->TextMatrix(row, Cat)))
        Grid1->setTextMatrix(row, Assurance, g.GlbNon);

    // Steps 14 and 15: insurance category, then the amount.
    CalculeAssurance(categorie, jours, avant);
    // The current row is set back to this line before the amount is written.
    Grid1->setRow(row);
    // When CheckLocMN is checked, the amount is 0 whatever the tariff says.
    EcritMontantLigne(row, Montant, CheckLocMN->isChecked() ? 0.0 : PrixTarif(categorie, jours, avant));

    // Step 16.
    Grid1->setCol(Article);
    // -1 marks the article as accepted; EntreeColonneArticle appends a new line only when this is
    // nonzero.
    g.GlbArticleAccepte = -1;
}

// Offers to create an article for a number not found. A refusal clears the cell and sets
// GlbArticleAccepte to 0.
void Zaririon::CreationArticleManquant(const QString& Numero)
{
    Globals& g = glb();
    const int row = Grid1->Row();
    Grid1->setCol(Article);
    const QString texte = Grid1->TextMatrix(row, Article);
    const QString question = TexteNumero(3077).arg(texte);
    if (dialogs().MsgBox(question, vbYesNo, QString()) != vbYes) {
        g.GlbArticleAccepte = 0;
        Grid1->setTextMatrix(row, Article, QString());
        Grid1->setCol(Article);
        return;
    }
    // The opening mode is saved and restored around the edit, so only the edit sees mode 10.
    const int16_t modeOuverture = g.GlbModeOuverture;
    g.GlbModeOuverture = 10;
    g.GlbModeArticle = 1;
    if (OuvreEditionArticle)
        OuvreEditionArticle(texte);
    g.GlbModeOuverture = modeOuverture;

    auto db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return;
    // The lookup uses Numero, while the edit was opened with the cell text; from CritereDisponible
    // both are the same text.
    Recordset art = chercheArticle(*db, Numero);
    if (art.eof())
        return;  // the edit was cancelled or saved another number: the line keeps its number

    const QString type = art.fieldText(ArticleF::Type).toUpper().trimmed();
    // A fixed list with exact matching, independent of GlbTypeMatAss.
    static const QStringList assures = {QStringLiteral("SKI"), QStringLiteral("SNOWBOARD"), QStringLiteral("SKWAL"),
                                        QStringLiteral("TELEMARK")};
    Grid1->setTextMatrix(row, Assurance, assures.contains(type) ? g.GlbOui : g.GlbNon);
    // The order here is brand, model, size, with no type prefix, unlike step 7 of
    // SaisieArticleLigne.
    Grid1->setTextMatrix(row, MarquesMod,
                         art.fieldText(ArticleF::Marque) + QLatin1Char(' ') + art.fieldText(ArticleF::Modele) +
                             QLatin1Char(' ') + grandeurTexte(art.field(ArticleF::Grandeur)));
    QString categorie = art.fieldText(ArticleF::CatPrix);
    // An article saved without a category is priced as "A".
    if (categorie.isEmpty())
        categorie = QStringLiteral("A");
    Grid1->setTextMatrix(row, Cat, categorie);
    const int16_t jours = JoursLigne(row, NbreJours);
    const int16_t avant = JoursLigne(row, NbreJoursAvant);
    EcritMontantLigne(row, Montant, CheckLocMN->isChecked() ? 0.0 : PrixTarif(categorie, jours, avant));
    RetientCellule(4, m_ligneRetour);
    Grid1->setRow(row);
    Grid1->setCol(Article);
    // Reached only when the new article was found, so the line counts as accepted.
    g.GlbArticleAccepte = -1;
}

// "+SKI" looks up criterion "SKI". The line is described, categorised, insured and priced from the
// criterion instead of one article.
void Zaririon::CritereDisponible(const QString& Numero)
{
    Globals& g = glb();
    const int row = Grid1->Row();
    const QString code = Numero.mid(1);
    auto db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return;
    Recordset crit(*db, Query(QStringLiteral("SELECT * FROM ArticleDisponible WHERE Critere = ?"), {code}));
    if (crit.eof()) {
        // An unknown criterion offers creation for the cell text, leading '+' included.
        CreationArticleManquant(Grid1->TextMatrix(row, Article));
        return;
    }
    // The check only warns; the line is filled either way.
    if (crit.fieldBool(ArticleDisponibleF::Controle))
        ControleDisponibilite(crit.fieldText(ArticleDisponibleF::Requete));

    Grid1->setTextMatrix(row, MarquesMod, crit.fieldText(ArticleDisponibleF::Description));
    QString categorie = Grid1->TextMatrix(row, Cat);
    const QString catCritere = crit.fieldText(ArticleDisponibleF::CatPrix).toUpper();
    if (!catCritere.isEmpty()) {
        categorie = catCritere;
        Grid1->setTextMatrix(row, Cat, categorie);
    }
    // Insurance comes from the criterion's flag, not from any type list.
    Grid1->setTextMatrix(row, Assurance, crit.fieldBool(ArticleDisponibleF::Assurance) ? g.GlbOui : g.GlbNon);
    // Unlike step 10 of SaisieArticleLigne, this is not limited to day contracts and there is no
    // Force or AutoMulti condition.
    if (g.GlbMultiCategorie == 1) {
        const QString liste = TarifMultiCategorie(categorie);
        if (!liste.isEmpty())
            QuestionMultiCategorie(liste, categorie);
    }
    const int16_t jours = JoursLigne(row, NbreJours);
    const int16_t avant = JoursLigne(row, NbreJoursAvant);
    EcritMontantLigne(row, Montant, CheckLocMN->isChecked() ? 0.0 : PrixTarif(categorie, jours, avant));
    Grid1->setRow(row);
    // Focus ends on the amount column. GlbArticleAccepte is not changed on this path.
    Grid1->setCol(Montant);
}

// Warns when every article matching the stored criterion is out on an unreturned line. With 5
// matches and 5 distinct articles out the message shows; with 4 out it stays silent.
void Zaririon::ControleDisponibilite(const QString& Requete)
{
    // The criteria list cuts the stored query the same way, so both count alike.
    const std::optional<QString> cut = JetSql::storedCondition(Requete);
    if (!cut)
        return;  // no condition to cut out: nothing can be counted
    const QString condition = *cut;
    auto db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return;
    // A stored text runs only through the strict reader, its literals as bound values.
    DataError erreur;
    // Parsed twice: once allowing only Article for the count, and once also allowing DetaiLoc for
    // the joined query. The second parse is tried only if the first succeeds.
    const auto surArticle = JetSql::parseStoredCondition(condition, {ArticleF::Table}, DbKind::Main, &erreur);
    const auto avecLignes = surArticle ? JetSql::parseStoredCondition(condition, {ArticleF::Table, DetaiLocF::Table},
                                                                      DbKind::Main, &erreur)
                                       : std::nullopt;
    if (!surArticle || !avecLignes) {
        erreur.at = 0;  // a place in the cut condition, not in the query the clerk wrote
        dialogs().MsgBox(TexteNumero(745) + RaisonBase(erreur), vbOKOnly + vbExclamation,
                         QStringLiteral("Info"));
        return;
    }
    Query compte(QStringLiteral("SELECT count(Article.Cle) FROM Article"));
    compte.where(*surArticle);
    Recordset n(*db, compte);
    // A failed count ends the check silently.
    if (n.eof() || !n.lastError().isEmpty())
        return;
    Query loues(QStringLiteral("SELECT Article.NumArticle FROM Article, DetaiLoc "
                               "WHERE Article.NumArticle = DetaiLoc.Article AND DetaiLoc.Rendu = 0"));
    loues.where(*avecLignes);
    // Grouping counts an article with two open lines once, so the total can equal the count of
    // matches.
    loues.append(QStringLiteral(" GROUP BY Article.NumArticle"));
    Recordset r(*db, loues);
    if (!r.isOpen())
        return;
    if (n.field(0).toLongLong() == r.recordCount())
        dialogs().MsgBox(TexteNumero(558), vbOKOnly + vbCritical, QStringLiteral("Info"));
}

QString Zaririon::ArticleReserve(const QString& Article, const QString& Du, const QString& Au)
{
    bool okD = false, okF = false;
    // floor drops any time-of-day fraction, so both ends compare as whole days.
    const double d = std::floor(DateSerial::fromText(Du.trimmed(), &okD));
    const double f = std::floor(DateSerial::fromText(Au.trimmed(), &okF));
    // An unreadable date on either end skips the reservation check entirely.
    if (!okD || !okF)
        return QString();
    Data2.DatabaseName = glb().GlbBaseDonneeRes;
    Data2.RecordSource.clear();
    Query q(QStringLiteral("SELECT Article1, DateDu, DateAu, Nom FROM resArticle WHERE Article1 = ?"),
            {Article.trimmed()});
    // Both ends are known here: each Between becomes one index range when that finds the same rows.
    const Query du = JetSql::betweenCondition(QStringLiteral("DateDu"), d, f);
    const Query au = JetSql::betweenCondition(QStringLiteral("DateAu"), d, f);
    // Three overlap cases: the reservation starts inside the range, ends inside it, or spans it.
    // For asked 10–12 and reserved 8–15, only the third clause matches.
    q.append(QStringLiteral(" AND ((") + du.body() + QStringLiteral(") OR (") + au.body()
                 + QStringLiteral(") OR (DateDu <= ? AND DateAu >= ?))"),
             du.params() + au.params() + QVariantList{d, f});
    Data2.RecordQuery = q;
    if (!Data2.Refresh())
        return QString();
    Recordset& rs = Data2.recordset();
    // Only the first matching reservation is described.
    if (rs.eof())
        return QString();
    auto jour = [&](const QString& champ) {
        const QDateTime dt = rs.fieldDate(champ);
        return dt.isValid() ? dt.date().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("?");
    };
    return TexteNumero(3078).arg(rs.fieldText(ResArticleF::Article1), jour(ResArticleF::DateDu), jour(ResArticleF::DateAu),
                                  rs.fieldText(ResArticleF::Nom));
}

// Adds one article of a set on the last row. Codes shorter than 3 characters are ignored. Unlike
// typed entry, there is no normalisation, reservation check or season price.
void Zaririon::AjouteArticleFiche(const QString& Article)
{
    if (Article.size() < 3)
        return;
    // With only row 0 present, that row first takes the header dates and day count so pricing has
    // them.
    if (Grid1->Rows() == 1) {
        Grid1->setTextMatrix(0, Du, MaskedEditDateD->Text());
        Grid1->setTextMatrix(0, Au, MaskedEditDateF->Text());
        EcritNombreLigne(0, NbreJours, JoursEntete());
    }
    // The last row is the empty entry line; AjouteLigne at the end appends the next one.
    const int row = Grid1->Rows() - 1;
    Grid1->setRow(row);
    Grid1->setTextMatrix(row, DetaiLocGrid::Article, Article);
    QString numero = Article;
    int16_t force = 0;
    SaisieArticleLigne(numero, force);
    if (CheckLocMN->isChecked())
        EcritMontantLigne(Grid1->Row(), Montant, 0.0);
    CalculeTotaux();
    AjouteLigne();
}

void Zaririon::ChargeArticlesFiche(const QString& Code, int row)
{
    // "WX" and the set's number; a code with no number is a set without articles.
    const double numero = LitNombreSaisi(Code.mid(2), FormesSaisie::Entier).value_or(-1);
    Data3.DatabaseName = glb().GlbBaseArticleZ;
    Data3.RecordSource.clear();
    Data3.RecordQuery = Query(QStringLiteral("SELECT * FROM Articlez WHERE Numfiche = ?"), {numero});
    QString erreur;
    // Data3 now points at the set base; the error text is kept for the message below.
    const bool lu = Data3.Refresh(&erreur);
    QStringList articles;
    if (lu)
        for (Recordset& rs = Data3.recordset(); !rs.eof(); rs.moveNext())
            articles << rs.fieldText(ArticlezF::NumArticle);
    // The code is no article: it never stays in its cell to be saved as one.
    if (Grid1->TextMatrix(row, DetaiLocGrid::Article) == Code)
        Grid1->setTextMatrix(row, DetaiLocGrid::Article, QString());
    if (!lu) {
        dialogs().MsgBox(TexteNumero(727) + erreur,
                         vbOKOnly + vbExclamation, QStringLiteral("Info"));
        return;
    }
    if (articles.isEmpty()) {
        dialogs().MsgBox(TexteNumero(734).arg(Code),
                         vbOKOnly + vbExclamation, QStringLiteral("Info"));
        return;
    }
    // Each article is placed on the then-last row. The first lands on row only when row is the
    // last line.
    for (const QString& a : articles)
        AjouteArticleFiche(a);
}

// Runs after the article cell is edited. An empty cell only recomputes totals. A "WX" code, in
// either case, loads a set; anything else is entered as one article.
void Zaririon::EntreeColonneArticle()
{
    Globals& g = glb();
    const int row = Grid1->Row();
    const QString texte = Grid1->TextMatrix(row, DetaiLocGrid::Article);
    if (!texte.isEmpty()) {
        if (texte.left(2).toUpper() == QLatin1String("WX")) {
            ChargeArticlesFiche(texte, row);
        } else {
            // The normalised number is written back first, so the reservation check and the lookup
            // both use it.
            QString numero = NormaliseNumArticle(texte);
            Grid1->setTextMatrix(row, DetaiLocGrid::Article, numero);
            const QString reserve = ArticleReserve(numero, Grid1->TextMatrix(row, Du), Grid1->TextMatrix(row, Au));
            if (!reserve.isEmpty())
                dialogs().MsgBox(reserve, vbOKOnly + vbCritical, TexteNumero(3079));
            // Season mode is CheckTypeLoc unchecked. The amount is read before SaisieArticleLigne
            // overwrites it.
            const bool saison = !CheckTypeLoc->isChecked();
            const double montantAvant = saison ? MontantLigne(row, Montant) : 0.0;
            int16_t force = 0;
            SaisieArticleLigne(numero, force);
            Grid1->setRow(row);
            // Keeps the column SaisieArticleLigne left (Article, or Montant after a criterion) and
            // restores it after the dialogs below.
            const int colonne = Grid1->Col();

            // The season price asked is read as a typed amount: asked again until it is one;
            // cancelled, the line keeps the price it has.
            if (saison) {
                // No earlier amount: the price is asked only if pricing wrote something. When
                // GlbAucunMntSaison is 1 the default is 0.00; otherwise it is the computed season
                // price.
                if (montantAvant == 0) {
                    if (!Grid1->TextMatrix(row, Montant).isEmpty()) {
                        const std::optional<double> prix =
                            g.GlbAucunMntSaison == 1
                                ? DemandeNombre(TexteNumero(3080), TexteNumero(3082), QStringLiteral("0.00"),
                                                TexteNumero(3082), FormesSaisie::Positif)
                                : DemandeNombre(TexteNumero(3081), TexteNumero(3082), CalculePrixSaison(numero),
                                                TexteNumero(3082), FormesSaisie::Positif);
                        if (prix)
                            EcritMontantLigne(row, Montant, *prix);
                    }
                } else if (dialogs().MsgBox(TexteNumero(553), vbYesNo + vbQuestion, g.GlbZaririonSaison) == vbYes) {
                    // Cancelling the new price keeps the amount the line had before entry.
                    const std::optional<double> prix = DemandeNombre(
                        TexteNumero(554), QString(), CalculePrixSaison(numero), TexteNumero(3082), FormesSaisie::Positif);
                    EcritMontantLigne(row, Montant, prix.value_or(montantAvant));
                } else {
                    // The answer was no, so the earlier amount replaces the tariff price just
                    // written.
                    EcritMontantLigne(row, Montant, montantAvant);
                }
            }
            // Applied last, so it overrides even a price just typed.
            if (CheckLocMN->isChecked())
                EcritMontantLigne(row, Montant, 0.0);
            // The set's seller fills only an empty Consigne and never replaces a seller chosen in
            // step 9.
            if (Grid1->TextMatrix(row, Consigne).isEmpty() && !g.GlbVendeurFiche.isEmpty())
                Grid1->setTextMatrix(row, Consigne, g.GlbVendeurFiche);
            if (g.GlbConfirm == 1) {
                Grid1->setRow(row);
                Confirmation confirmation(*this);
                showModal(confirmation);
            }
            // GlbArticleAccepte holds the value from the last accept or refusal. A new line is
            // added only on the last row and when that value is not 0.
            if (row == Grid1->Rows() - 1 && g.GlbArticleAccepte != 0) {
                AjouteLigne();
                Grid1->setRow(Grid1->Rows() - 1);
            } else {
                Grid1->setRow(row);
            }
            Grid1->setCol(colonne);
        }
    }
    CalculeTotaux();
    RetientCellule(4, Grid1->Row());
}
