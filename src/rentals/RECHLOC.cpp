/*
 * A search window for rental contracts. The clerk fills one or more fields, and F5 or the search
 * button builds a query over Zaririon for the season list or the day list, as GlbTypeLoc says. The
 * first filled criterion picks the query, mostly with open-only and date conditions added. The
 * query is stored in GlbSqlZaririon and copied to the matching list query. The window closes once
 * a query was stored, while a bad date or contract number leaves it open. Article searches first
 * go through RechercheArticleLoue, which turns the article's DetaiLoc lines into a Cle IN
 * condition.
 */
#include "rentals/RECHLOC.h"

#include <cmath>

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/Recordset.h"
#include "platform/Dialogs.h"
#include "rentals/zaririonSS.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/FCT.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace {

// Positions below are in twips, 15 to a pixel: the window's 5400 by 6600 gives 360 by 440 pixels.
constexpr int kTwips = 15;

// A date typed as "dd.mm.yyyy"; its serial day number in *serie.
bool litDate(const QString& texte, double* serie)
{
    bool ok = false;
    const double s = DateSerial::fromText(texte, &ok);
    if (ok)
        *serie = std::floor(s);
    return ok;
}

// The date condition: a text written by code and its values.
struct Condition {
    QString texte;
    QVariantList valeurs;
    bool vide() const { return texte.isEmpty(); }
};

Query& ajoute(Query& q, const Condition& c)
{
    // An empty condition adds nothing, so D can be passed whether or not a date was typed.
    if (!c.vide())
        q.where(c.texte, c.valeurs);
    return q;
}

}  // namespace

RECHLOC::RECHLOC(QWidget* parent) : Form(parent) { construitFenetre(); }

void RECHLOC::construitFenetre()
{
    setObjectName(QStringLiteral("RECHLOC"));
    setWindowTitle(TexteNumero(498));
    setFixedSize(5400 / kTwips, 6600 / kTwips);

    // Rows start 150 twips down and each field moves y on by 390; the check boxes and buttons
    // follow on the same running y.
    int y = 150;
    auto champ = [&](QLabel*& etiquette, const QString& legende, const char* nom) {
        etiquette = new QLabel(legende, this);
        etiquette->setGeometry(150 / kTwips, y / kTwips, 1800 / kTwips, 300 / kTwips);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nom));
        e->setGeometry(2000 / kTwips, y / kTwips, 3150 / kTwips, 300 / kTwips);
        y += 390;
        return e;
    };
    // The captions of the later fields all go into this one pointer, each overwriting the last.
    // Only Label1 and Label2 are kept, since Form_Load sets their text again.
    QLabel* sans = nullptr;
    Text2 = champ(Label2, QStringLiteral("Article"), "Text2");
    Text1 = champ(Label1, QStringLiteral("Nom"), "Text1");
    TextPrenom = champ(sans, TexteNumero(380), "TextPrenom");
    Hotel = champ(sans, QStringLiteral("Hotel/Chalet"), "Hotel");
    TextCategorie = champ(sans, TexteNumero(386), "TextCategorie");
    TextContrat = champ(sans, TexteNumero(3035), "TextContrat");
    // Declared numeric so that ControleNombre can check it when the search runs.
    DeclareNombre(TextContrat, [] { return TexteNumero(3035); }, FormesSaisie::Entier);
    DateDe = champ(sans, TexteNumero(3036), "DateDe");
    DateA = champ(sans, TexteNumero(3037), "DateA");

    auto caseACocher = [&](const QString& legende, const char* nom, int x) {
        auto* c = new QCheckBox(legende, this);
        c->setObjectName(QString::fromLatin1(nom));
        c->setGeometry(x / kTwips, y / kTwips, 2500 / kTwips, 300 / kTwips);
        return c;
    };
    CheckArticle = caseACocher(TexteNumero(970), "CheckArticle", 150);
    CheckPasPaye = caseACocher(TexteNumero(971), "CheckPasPaye", 2700);
    y += 390;
    CheckRendu = caseACocher(TexteNumero(972), "CheckRendu", 150);
    CheckTous = caseACocher(TexteNumero(973), "CheckTous", 2700);
    // All starts checked, so an article search looks at returned and unreturned lines alike,
    // because Tous 1 drops the Rendu filter.
    CheckTous->setChecked(true);
    y += 390;
    TextConsigne = champ(sans, TexteNumero(977), "TextConsigne");
    TextLoueur = champ(sans, TexteNumero(31), "TextLoueur");

    y += 150;
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(150 / kTwips, y / kTwips, 2400 / kTwips, 495 / kTwips);
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(2750 / kTwips, y / kTwips, 2400 / kTwips, 495 / kTwips);
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &RECHLOC::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RECHLOC::Command2_Click);

    // Only these five widgets route keys, so F5 and Escape in the other fields are not handled by
    // this lambda.
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Hotel),
                       static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2)})
        routeKeys(w, [this](int& k, int) {
            // The code is kept before k is cleared, so ToucheRecherche still sees F5 or Escape.
            const int code = k;
            if (code == Qt::Key_F5 || code == Qt::Key_Escape)
                k = 0;
            ToucheRecherche(code);
        });
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
}

void RECHLOC::Form_Load()
{
    Label1->setText(TexteNumero(233));
    Label2->setText(TexteNumero(234));
    Command1->setText(TexteNumero(235));
    Command2->setText(TexteNumero(236));
}

void RECHLOC::Command1_Click() { RechercheZaririon(); }

void RECHLOC::Command2_Click() { Unload(); }

void RECHLOC::ToucheRecherche(int KeyCode)
{
    if (KeyCode == Qt::Key_F5)
        RechercheZaririon();
    else if (KeyCode == Qt::Key_Escape)
        Unload();
}

namespace {
void peint(QLineEdit* champ, const QColor& couleur)
{
    QPalette p = champ->palette();
    // Base is the field's background: cyan while focused, white otherwise.
    p.setColor(QPalette::Base, couleur);
    champ->setPalette(p);
}
}  // namespace

void RECHLOC::Text1_GotFocus() { peint(Text1, QColor(0, 255, 255)); }
void RECHLOC::Text1_LostFocus() { peint(Text1, QColor(255, 255, 255)); }
void RECHLOC::Text2_GotFocus() { peint(Text2, QColor(0, 255, 255)); }
void RECHLOC::Text2_LostFocus() { peint(Text2, QColor(255, 255, 255)); }

bool RECHLOC::eventFilter(QObject* watched, QEvent* event)
{
    // Focus changes on Text1 and Text2 recolour them; every event, theirs included, still goes on
    // to Form's filter.
    const bool entre = event->type() == QEvent::FocusIn;
    if (entre || event->type() == QEvent::FocusOut) {
        if (watched == Text1)
            entre ? Text1_GotFocus() : Text1_LostFocus();
        else if (watched == Text2)
            entre ? Text2_GotFocus() : Text2_LostFocus();
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the search

void RECHLOC::RechercheZaririon()
{
    Globals& g = glb();
    const QString nom = Text1->text();
    const QString article = Text2->text();
    const QString hotel = Hotel->text();
    const QString prenom = TextPrenom->text();
    const QString loueur = TextLoueur->text();
    // A nonzero GlbTypeLoc means the season list, whose contracts carry TypeLoc -1; the day list's
    // contracts carry 0.
    const bool saison = g.GlbTypeLoc != 0;
    const int typeLoc = saison ? -1 : 0;
    const QString ordre = QStringLiteral("nom, prenom");
    auto deLaListe = [&] {
        return Query(QStringLiteral("Select * from Zaririon")).where(QStringLiteral("TypeLoc = ?"), {typeLoc});
    };

    // A date that is no date is named, and nothing is searched: the window stays open.
    const QString debut = DateDe->text().trimmed();
    const QString fin = DateA->text().trimmed();
    double s = 0;
    double e = 0;
    // Both dates are checked before anything is stored, so a bad one leaves every query as it was.
    if (!debut.isEmpty() && !litDate(debut, &s)) {
        dialogs().MsgBox(TexteNumero(531), vbOKOnly);
        return;
    }
    if (!fin.isEmpty() && !litDate(fin, &e)) {
        dialogs().MsgBox(TexteNumero(529), vbOKOnly);
        return;
    }

    // End date: the contracts ending that day.
    Condition D;
    bool ferme = false;
    // An end date alone already stores a query and closes the window, even when no other field is
    // filled; a criterion chosen below replaces that query.
    if (!fin.isEmpty()) {
        D = {QStringLiteral("DateF = ?"), {e}};
        Query q = deLaListe();
        g.GlbSqlZaririon = ajoute(q, D).orderBy(ordre);
        ferme = true;
    }

    // Start date.
    if (!debut.isEmpty()) {
        // With a start date, D becomes dateD after the start, or dateD between both dates when an
        // end date is also given. This replaces the DateF condition for the criteria below.
        if (fin.isEmpty()) {
            D = {QStringLiteral("dateD > ?"), {s}};
        } else {
            const Query entre = JetSql::betweenCondition(QStringLiteral("dateD"), s, e);
            D = {entre.body(), entre.params()};
        }
    }

    // The first criterion filled in decides; the name also lists finished contracts.
    const Condition ouvert{QStringLiteral("Etatloc = 0"), {}};
    std::optional<Query> requete;
    auto parLigne = [&](const QString& champ, const QString& texte) {
        // Deposit and renter live on the contract lines. The join lists a contract once for each
        // of its matching lines, keeps open contracts only and applies no date condition.
        Query q(QStringLiteral("Select zaririon.* from Zaririon, DetaiLoc where DetaiLoc.CleLoc = Zaririon.cle"));
        q.whereLike(champ, texte + QLatin1Char('*'));
        q.where(QStringLiteral("zaririon.TypeLoc = ?"), {typeLoc});
        q.where(QStringLiteral("zaririon.Etatloc = 0"));
        return q.orderBy(ordre);
    };
    auto parChamp = [&](const QString& champ, const QString& texte, bool ouvertsSeuls) {
        Query q = deLaListe();
        // The appended * is Jet's wildcard, so the field need only start with the text: Mar finds
        // Martin.
        q.whereLike(champ, texte + QLatin1Char('*'));
        if (ouvertsSeuls)
            ajoute(q, ouvert);
        return ajoute(q, D).orderBy(ordre);
    };
    if (!nom.isEmpty()) {
        requete = parChamp(QStringLiteral("nom"), nom, false);
    } else if (!prenom.isEmpty()) {
        requete = parChamp(QStringLiteral("prenom"), prenom, true);
    } else if (!hotel.isEmpty()) {
        requete = parChamp(QStringLiteral("Hotel"), hotel, true);
    } else if (!TextConsigne->text().isEmpty()) {
        requete = parLigne(QStringLiteral("DetaiLoc.Consigne"), TextConsigne->text());
    } else if (!loueur.isEmpty()) {
        requete = parLigne(QStringLiteral("DetaiLoc.Loueur"), loueur);
    } else if (!TextCategorie->text().isEmpty()) {
        requete = parChamp(QStringLiteral("Categorie"), TextCategorie->text(), true);
    } else if (!TextContrat->text().isEmpty()) {
        // A contract number: a whole number, else the clerk is told and nothing is searched.
        const std::optional<double> numero = ControleNombre(TextContrat);
        if (!numero)
            return;
        Query q = deLaListe();
        q.where(QStringLiteral("Cle = ?"), {*numero});
        ajoute(q, ouvert);
        requete = ajoute(q, D).orderBy(ordre);
    } else if (!article.isEmpty()) {
        const std::optional<Query> cles =
            RechercheArticleLoue(article, CheckRendu->isChecked() ? 1 : 0, CheckTous->isChecked() ? 1 : 0);
        if (!cles) {
            dialogs().MsgBox(TexteLangueLocation(QStringLiteral("MsgNoLocFind")), vbInformation, QString());
        } else if (saison) {
            // Season results from an article keep the open-only and date conditions but get no
            // order.
            Query q(QStringLiteral("Select * from Zaririon where TypeLoc = -1"));
            q.where(*cles);
            ajoute(q, ouvert);
            requete = ajoute(q, D);
        } else {
            // The day list's article search lists open contracts of both kinds, any dates.
            Query q(QStringLiteral("Select * from Zaririon where Etatloc = 0"));
            requete = q.where(*cles);
        }
    } else if (CheckArticle->isChecked() || CheckPasPaye->isChecked()) {
        Query q = deLaListe();
        ajoute(q, ouvert);
        ajoute(q, D);
        // NbreArtL above NbreArtR keeps contracts with more articles rented than returned; the
        // unpaid box also requires AEncaisse above 0.
        q.where(QStringLiteral("NbreArtL > NbreArtR"));
        if (CheckPasPaye->isChecked())
            q.where(QStringLiteral("AEncaisse > 0"));
        requete = q.orderBy(ordre);
    }
    if (requete) {
        g.GlbSqlZaririon = *requete;
        ferme = true;
    }

    // Whatever GlbSqlZaririon holds is copied, including the previous query when nothing was
    // chosen.
    if (saison)
        g.GlbSqlListeSaison = g.GlbSqlZaririon;
    else
        g.GlbSqlListeJournaliere = g.GlbSqlZaririon;
    if (ferme)
        Unload();
}

std::optional<Query> RECHLOC::RechercheArticleLoue(const QString& Article, int Rendu, int Tous)
{
    const Globals& g = glb();
    // Mode 50 reads the archive base instead of the working one. A base that fails to open gives
    // no condition, the same as an article with no lines.
    std::shared_ptr<Database> db = OuvreBase(g.GlbModeOuverture == 50 ? g.GlbBaseArchive : g.GlbBase);
    if (!db)
        return std::nullopt;
    Query q(QStringLiteral("Select CleLoc from DetaiLoc"));
    q.where(QStringLiteral("Article = ?"), {Article});
    if (Tous != 1)
        q.where(QStringLiteral("Rendu = ?"), {Rendu == 1 ? -1 : 0});
    Recordset rs(*db, q);
    // Each contract once: a contract with several lines of the article is still one contract.
    QVariantList cles;
    // vues is only for the seen-check, while cles keeps the keys in the order they were met.
    QSet<qlonglong> vues;
    for (; !rs.eof(); rs.moveNext()) {
        const qlonglong cle = rs.fieldLong(QStringLiteral("CleLoc"));
        if (!vues.contains(cle)) {
            vues.insert(cle);
            cles << cle;
        }
    }
    if (cles.isEmpty())
        return std::nullopt;
    QStringList marques;
    // One placeholder per key: keys 12, 40 and 12 again give "Cle IN (?, ?)" with values 12 and
    // 40. The result is a bare condition that the caller adds with where().
    marques.fill(QStringLiteral("?"), cles.size());
    return Query(QStringLiteral("Cle IN (") + marques.join(QStringLiteral(", ")) + QLatin1Char(')'), cles);
}
