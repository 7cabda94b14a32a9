/*
 * Works out, for one article number typed in, the days rented, the amount earned since its
 * commissioning and a suggested minimum price; from the menu, it also updates those totals for
 * every article. Both paths open a Sources pair: the live database, and whatever season archives
 * SeasonArchives::ouvre finds. They hand each article to valorise, which reads the article row and
 * then sums its contract lines in the live base and in each archive through ajouteLignes. The
 * analysis only displays its figures. The update reads all articles first, values them, and then
 * stores the differences in one transaction. Archives that the opening skipped are reported at the
 * end of either path.
 */
#include "articles/Occasion.h"

#include <algorithm>
#include <cmath>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/StoredState.h"
#include "data/SeasonArchives.h"
#include "data/tables/ArticleTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

// Amounts are shown in the Montant form, and day counts and the test amount in the Quinze form.
QString montant(double v) { return TexteNombre(v, FormesNombre::Montant); }
QString nombre(double v) { return TexteNombre(v, FormesNombre::Quinze); }

// Adds the lines of one database: amount and days of the article's lines after day D.
// False, with the reason, when the sums cannot be read.
bool ajouteLignes(Database& db, const QString& numero, double jour, double& e, double& n, QString* erreur)
{
    // Only lines whose `au` is after day `jour` count, so rentals ending before the commissioning
    // day are left out. The two sums are added into e and n rather than assigned, so one call per
    // database accumulates into the same totals.
    Recordset rs(db, Query(QStringLiteral("Select sum(Montant), Sum(NbreJours) From detailoc where Article = ? and au > ?"),
                           {numero, jour}));
    if (!rs.isOpen()) {
        *erreur = RaisonBase(rs.reason());
        return false;
    }
    // No row leaves the totals untouched and still counts as success.
    if (rs.eof())
        return true;
    e += rs.field(0).toDouble();
    n += rs.field(1).toDouble();
    return true;
}

}  // namespace

// The databases one valuation, or a whole update, reads: opened once.
struct Occasion::Sources {
    // Null when the live base could not be opened; both callers stop on that before opening the
    // archives.
    std::shared_ptr<Database> live;
    SeasonArchives::Lecture archives;
};

// Builds the window in code. The Analyse frame holds six caption/figure pairs. Text2 and Text3
// stay hidden because they only carry the settings' texts. Label5, the suggested price, is bold
// and four points larger. Captions are set later by Form_Load.
Occasion::Occasion(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(217));
    auto label = [this](QWidget* parent, const QString& texte = {}) { return new QLabel(texte, parent ? parent : this); };
    Label1 = label(this);
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    Text3 = new QLineEdit(this);
    Text2->hide();
    Text3->hide();
    Label11 = label(this);
    Label10 = label(this);
    Frame1 = new QGroupBox(TexteNumero(663), this);
    Frame1->setToolTip(TexteNumero(3012));
    Label2 = label(Frame1);
    Label4 = label(Frame1, QStringLiteral("0"));
    Label7 = label(Frame1);
    Label9 = label(Frame1, QStringLiteral("0.00"));
    Label12 = label(Frame1, TexteNumero(3013));
    MontantEnTest = label(Frame1, QStringLiteral("0.00"));
    Label13 = label(Frame1);
    PVski = label(Frame1, QStringLiteral("0.00"));
    Label15 = label(Frame1);
    PVFix = label(Frame1, QStringLiteral("0.00"));
    Label6 = label(Frame1);
    Label8 = label(Frame1, QStringLiteral("0.00"));
    Label3 = label(this);
    Label5 = label(this, QStringLiteral("0.00"));
    QFont gras = Label5->font();
    gras.setBold(true);
    gras.setPointSize(gras.pointSize() + 4);
    Label5->setFont(gras);
    Command1 = new QPushButton(this);
    Command2 = new QPushButton(this);

    // The menu's one action starts MnuMiseAjour_Click, the update of every article's totals.
    auto* menu = new QMenuBar(this);
    QMenu* outils = menu->addMenu(TexteNumero(180));
    outils->setObjectName(QStringLiteral("MnuOutils"));
    QAction* miseAJour = outils->addAction(TexteNumero(3058));
    miseAJour->setObjectName(QStringLiteral("MnuMiseAjour"));
    connect(miseAJour, &QAction::triggered, this, [this] { MnuMiseAjour_Click(); });

    // Each pair is one grid row, with the caption in column 0 and the figure in column 1, in the
    // order of `lignes`.
    auto* cadre = new QGridLayout(Frame1);
    const QList<std::pair<QLabel*, QLabel*>> lignes = {
        {Label2, Label4}, {Label7, Label9}, {Label12, MontantEnTest}, {Label13, PVski}, {Label15, PVFix}, {Label6, Label8}};
    for (int r = 0; r < lignes.size(); ++r) {
        cadre->addWidget(lignes[r].first, r, 0);
        cadre->addWidget(lignes[r].second, r, 1);
    }
    auto* g = new QGridLayout(this);
    g->setMenuBar(menu);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Label11, 1, 0);
    g->addWidget(Label10, 1, 1);
    g->addWidget(Frame1, 2, 0, 1, 2);
    g->addWidget(Label3, 3, 0);
    g->addWidget(Label5, 3, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Command1);
    boutons->addStretch();
    boutons->addWidget(Command2);
    g->addLayout(boutons, 4, 0, 1, 2);
    resize(380, 420);

    // F7 and Escape in the number box act as the analysis and close buttons.
    routeKeys(Text1, [this](int& KeyCode, int Shift) { Text1_KeyDown(KeyCode, Shift); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// Text2 and Text3 receive the raw setting texts, while AnalyseOccasion computes with the numbers
// kept in m_pourcentMin and m_marge.
void Occasion::Form_Load()
{
    const QString ini = glb().GlbCheminIni;
    const QString pourcent = IniFile::readProfileString(ini, QStringLiteral("CONFIGURATION"), QStringLiteral("PourcentMin"));
    const QString marge = IniFile::readProfileString(ini, QStringLiteral("CONFIGURATION"), QStringLiteral("Marge"));
    Text2->setText(pourcent);
    Text3->setText(marge);
    // The settings' minimum share and margin, kept as numbers; a setting that holds no number
    // counts 0, and is told.
    m_pourcentMin = Settings::value(ini, QStringLiteral("CONFIGURATION"), QStringLiteral("PourcentMin"), GenreNombre::Reel);
    m_marge = Settings::value(ini, QStringLiteral("CONFIGURATION"), QStringLiteral("Marge"), GenreNombre::Reel);
    DitNombresFichierRefuses();
    Label1->setText(TexteNumero(221));
    Label11->setText(TexteNumero(222));
    Label2->setText(TexteNumero(223));
    Label7->setText(TexteNumero(224));
    Label13->setText(TexteNumero(225));
    Label15->setText(TexteNumero(226));
    Label6->setText(TexteNumero(227));
    Label3->setText(TexteNumero(228));
    Command1->setText(TexteNumero(229));
    Command2->setText(TexteNumero(230));
}

void Occasion::Command1_Click() { AnalyseOccasion(Text1->text()); }
void Occasion::Command2_Click() { Unload(); }

// Only F7 and Escape are handled, and KeyCode is set to 0 for them; other keys pass unchanged.
void Occasion::Text1_KeyDown(int& KeyCode, int)
{
    if (KeyCode == Qt::Key_F7) {
        KeyCode = 0;
        Command1_Click();
    } else if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        Command2_Click();
    }
}

// A double-click on the window toggles the Analyse frame; MnuMiseAjour_Click hides the frame
// during an update.
void Occasion::Form_DblClick() { Frame1->setVisible(Frame1->isHidden()); }

void Occasion::mouseDoubleClickEvent(QMouseEvent*) { Form_DblClick(); }

QString Occasion::DossierArchives(const QString& BaseArchive) { return SeasonArchives::dossier(BaseArchive); }

// Reads the article row first to get its commissioning day, then adds the live lines and each
// archive's lines after that day. A missing article still sums lines from day 0, with trouve
// false, so callers check trouve before using the figures. A commissioning date that is not valid
// falls back to Date(). At the first database that fails, erreur is set (prefixed with the path
// for an archive) and the partial sums are returned.
Occasion::Valeur Occasion::valorise(Sources& s, const QString& numero, QVariantList* article)
{
    Valeur v;
    Recordset art(*s.live, Query(QStringLiteral("SELECT MONTANTRAP, MontantTest , VALVENTE, JOURSLOC, MiseEnService,"
                                                "PrixVenteSki, PrixVenteFix FROM ARTICLE WHERE NUMARTICLE = ?"),
                                 {numero}));
    if (!art.isOpen()) {
        v.erreur = RaisonBase(art.reason());
        return v;
    }
    v.trouve = !art.eof();
    double jour = 0;
    if (v.trouve) {
        const QDateTime mise = art.fieldDate(ArticleF::MiseEnService);
        jour = DateSerial::dayNumber(mise.isValid() ? mise.date() : Date());
        // The five values are stored in the order AnalyseOccasion reads them back: sale value,
        // test amount, the two sale prices, and the date text.
        if (article)
            *article = {art.fieldDouble(ArticleF::ValVente), art.fieldDouble(ArticleF::MontantTest),
                        art.fieldDouble(ArticleF::PrixVenteSki), art.fieldDouble(ArticleF::PrixVenteFix),
                        mise.isValid() ? mise.toString(QStringLiteral("dd.MM.yyyy")) : QString()};
    }
    if (!ajouteLignes(*s.live, numero, jour, v.montant, v.jours, &v.erreur))
        return v;
    // Every season archive present, whatever its year.
    for (const auto& [fichier, archive] : std::as_const(s.archives.bases)) {
        QString pourquoi;
        if (!ajouteLignes(*archive, numero, jour, v.montant, v.jours, &pourquoi)) {
            v.erreur = fichier.chemin + QStringLiteral(" : ") + pourquoi;
            return v;
        }
    }
    return v;
}

// Blank input does nothing, and a live base that cannot be opened also ends the analysis here.
void Occasion::AnalyseOccasion(const QString& Numero)
{
    const QString numero = Numero.trimmed();
    if (numero.isEmpty())
        return;
    Sources s{OuvreBase(glb().GlbBase, TexteNumero(3485)), {}};
    if (!s.live)
        return;
    // Archives are opened again for each analysis, so a season archive added since the last one is
    // counted.
    s.archives = SeasonArchives::ouvre(DossierArchives(glb().GlbBaseArchive));
    QVariantList article;
    const Valeur v = valorise(s, numero, &article);
    if (!v.erreur.isEmpty()) {
        dialogs().MsgBox(v.erreur, vbCritical, TexteNumero(3485));
        return;
    }
    if (!v.trouve) {
        dialogs().MsgBox(LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"),
                                        QStringLiteral("MsgArtPasTrouve")),
                         vbInformation + vbOKOnly, QString());
        return;
    }
    const double valVente = article.at(0).toDouble();
    Label4->setText(nombre(v.jours));
    MontantEnTest->setText(nombre(article.at(1).toDouble()));
    Label9->setText(montant(v.montant));
    Label8->setText(montant(valVente));
    PVski->setText(montant(article.at(2).toDouble()));
    PVFix->setText(montant(article.at(3).toDouble()));
    Label10->setText(article.at(4).toString());
    // The suggested price is the margin times the larger of two values: the part of the sale value
    // not yet earned back, and the minimum share of the sale value. Example: sale value 500,
    // earned 300, p 0.3, m 1.2 gives b = 200; p × 500 = 150 is smaller, so 1.2 × 200 = 240 is
    // shown. With 450 earned, b = 50 is below 150, so b becomes 150 and 180 is shown.
    const double p = m_pourcentMin;
    const double m = m_marge;
    double b = valVente - v.montant;
    if (p * valVente > b)
        b = p * valVente;
    Label5->setText(montant(m * b));
    if (!s.archives.ignorees.isEmpty())
        dialogs().MsgBox(MessageArchivesIgnorees(s.archives.ignorees), vbExclamation, TexteNumero(3485));
}

// Stores, for every article, the days and amount that valorise finds, in three passes. The first
// reads all keys and current counters, the second values each article while showing progress in
// Text1, and the third writes inside one transaction.
void Occasion::MnuMiseAjour_Click()
{
    Sources s{OuvreBase(glb().GlbBase, TexteNumero(3485)), {}};
    if (!s.live)
        return;
    s.archives = SeasonArchives::ouvre(DossierArchives(glb().GlbBaseArchive));
    struct Totaux {
        QString numero;
        qint64 cle = 0;
        qint64 jours = 0;
        double montant = 0;
        bool ok = false;
        qint64 joursLus = 0;   // the counters as read with the article: the valuation
        double montantLu = 0;  // adds its difference to them, whatever else raised them since
    };
    std::vector<Totaux> articles;
    {
        // The whole table is read before any valuation; articles with a null number are skipped,
        // and Text1 shows the running count.
        Recordset rs(*s.live, Query(QStringLiteral("Select NumArticle,Cle,JoursLoc,Montantrap from article")));
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.field(ArticleF::NumArticle).isNull())
                continue;
            Totaux t{rs.fieldText(ArticleF::NumArticle), rs.fieldLong(ArticleF::Cle)};
            t.joursLus = rs.fieldLong(ArticleF::JoursLoc);
            t.montantLu = rs.fieldDouble(ArticleF::Montantrap);
            articles.push_back(t);
            Text1->setText(QStringLiteral(" ") + QString::number(articles.size()));
            Text1->repaint();
        }
    }
    Frame1->hide();
    // An article whose figures cannot be worked out keeps its own stored ones.
    for (Totaux& t : articles) {
        Text1->setText(t.numero);
        Text1->repaint();
        const Valeur v = valorise(s, t.numero.trimmed());
        // Skipped articles keep ok false, are not written, and are counted among those not updated
        // in the final message.
        if (!v.trouve || !v.erreur.isEmpty() || t.numero.trimmed().isEmpty())
            continue;
        t.ok = true;
        t.jours = qint64(std::nearbyint(v.jours));               // a half to the even neighbour
        t.montant = std::nearbyint(v.montant * 100.0) / 100.0;   // as shown, to the cent
        Label4->setText(nombre(v.jours));
        Label9->setText(montant(v.montant));
    }
    // The totals are stored whole (the counters hold more than 16 bits of days), together
    // or not at all.
    qint64 misAJour = 0;
    // A failing write rolls back every earlier write of this run, so the table is left as it was.
    Transaction tr(*s.live);
    for (const Totaux& t : articles) {
        if (!t.ok)
            continue;
        QList<QPair<QString, QVariant>> ajouts;
        // Only the differences are sent, so a counter raised by another write since it was read
        // keeps that raise. Example: 40 days read, 46 valued, 42 now in the base gives 48 after
        // addTo. An article that already matches gets an empty list and is still counted in
        // misAJour once addTo succeeds.
        if (t.jours != t.joursLus)
            ajouts.append({ArticleF::JoursLoc, t.jours - t.joursLus});
        if (t.montant != t.montantLu)
            ajouts.append({ArticleF::Montantrap, t.montant - t.montantLu});
        DataError raison;
        if (!StoredState::addTo(*s.live, ArticleF::Table, ArticleF::Cle, t.cle, ajouts, &raison)) {
            const QString pourquoi = RaisonBase(raison);
            tr.rollback();
            dialogs().MsgBox(TexteNumero(714) + pourquoi, vbCritical, TexteNumero(3485));
            return;
        }
        ++misAJour;
    }
    if (!tr.commit()) {
        dialogs().MsgBox(TexteNumero(714) + RaisonBase(s.live->reason()), vbCritical,
                         TexteNumero(3485));
        return;
    }
    // The second count is every article read minus those written, so it includes articles skipped
    // for a missing record, a read error or a blank number.
    QString message = TexteNumero(3156).arg(misAJour) + QLatin1Char('\r') +
                      TexteNumero(3158).arg(qint64(articles.size()) - misAJour);
    if (!s.archives.ignorees.isEmpty())
        message += QStringLiteral("\r\r") + MessageArchivesIgnorees(s.archives.ignorees);
    dialogs().MsgBox(message, vbInformation, TexteNumero(3485));
}
