#include "articles/Occasion.h"

#include <algorithm>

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
#include "data/tables/ArticleTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "shell/FCT.h"
#include "shell/Globals.h"
#include "shell/NumberText.h"
#include "shell/Textes.h"

namespace {

QString montant(double v) { return QString::number(v, 'f', 2); }
QString nombre(double v) { return QString::number(v, 'g', 15); }

// Adds the lines of one database: amount and days of the article's lines after day D.
void ajouteLignes(Database& db, const QString& numero, double jour, double& e, double& n)
{
    Recordset rs(db, Query(QStringLiteral("Select sum(Montant), Sum(NbreJours) From detailoc where Article = ? and au > ?"),
                           {numero, jour}));
    if (rs.eof())
        return;
    e += rs.field(0).toDouble();
    n += rs.field(1).toDouble();
}

}  // namespace

Occasion::Occasion(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Occasion"));
    auto label = [this](QWidget* parent, const QString& texte = {}) { return new QLabel(texte, parent ? parent : this); };
    Label1 = label(this);
    Text1 = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    Text3 = new QLineEdit(this);
    Text2->hide();
    Text3->hide();
    Label11 = label(this);
    Label10 = label(this);
    Frame1 = new QGroupBox(QStringLiteral("Analyse"), this);
    Frame1->setToolTip(QStringLiteral("Double clickez entre les boutons pour faire apparaitre le détail."));
    Label2 = label(Frame1);
    Label4 = label(Frame1, QStringLiteral("0"));
    Label7 = label(Frame1);
    Label9 = label(Frame1, QStringLiteral("0.00"));
    Label12 = label(Frame1, QStringLiteral("Montant en test"));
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

    auto* menu = new QMenuBar(this);
    QMenu* outils = menu->addMenu(QStringLiteral("Outils"));
    outils->setObjectName(QStringLiteral("MnuOutils"));
    QAction* miseAJour = outils->addAction(QStringLiteral("Mise à jour montant rapporté"));
    miseAJour->setObjectName(QStringLiteral("MnuMiseAjour"));
    connect(miseAJour, &QAction::triggered, this, [this] { MnuMiseAjour_Click(); });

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

    routeKeys(Text1, [this](int& KeyCode, int Shift) { Text1_KeyDown(KeyCode, Shift); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Occasion::Form_Load()
{
    const QString ini = glb().GlbCheminIni;
    Text2->setText(IniFile::readProfileString(ini, QStringLiteral("CONFIGURATION"), QStringLiteral("PourcentMin")));
    Text3->setText(IniFile::readProfileString(ini, QStringLiteral("CONFIGURATION"), QStringLiteral("Marge")));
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

void Occasion::Form_DblClick() { Frame1->setVisible(Frame1->isHidden()); }

void Occasion::mouseDoubleClickEvent(QMouseEvent*) { Form_DblClick(); }

QString Occasion::DossierArchives(const QString& BaseArchive)
{
    const QString chemin = BaseArchive.toUpper();
    const qsizetype i = chemin.indexOf(QStringLiteral("ARCHIVE"));
    return i < 0 ? chemin.left(7) : chemin.left(i + 8);
}

void Occasion::AnalyseOccasion(const QString& Numero)
{
    m_trouve = false;
    const QString numero = Numero.trimmed();
    if (numero.isEmpty())
        return;
    QString erreur;
    auto db = Database::open(glb().GlbBase, &erreur);
    if (!db) {
        dialogs().MsgBox(erreur, vbCritical, QStringLiteral("Occasion"));
        return;
    }
    Recordset art(*db, Query(QStringLiteral("SELECT MONTANTRAP, MontantTest , VALVENTE, JOURSLOC, MiseEnService,PrixVenteSki, "
                                            "PrixVenteFix FROM ARTICLE WHERE NUMARTICLE = ?"),
                             {numero}));
    const bool trouve = !art.eof();
    double jour = 0;
    if (trouve) {
        const QDateTime mise = art.fieldDate(ArticleF::MiseEnService);
        jour = DateSerial::dayNumber(mise.isValid() ? mise.date() : Date());
    }
    double e = 0, n = 0;
    ajouteLignes(*db, numero, jour, e, n);
    // A season whose archive is missing has nothing to add.
    const QString dossier = DossierArchives(glb().GlbBaseArchive);
    for (int annee = 1999; annee <= 2012; ++annee)
        if (auto archive = Database::open(dossier + QString::number(annee) + QStringLiteral(".mdb")))
            ajouteLignes(*archive, numero, jour, e, n);

    if (!trouve) {
        dialogs().MsgBox(LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"),
                                        QStringLiteral("MsgArtPasTrouve")),
                         vbInformation + vbOKOnly, QString());
        return;
    }
    m_trouve = true;
    const double v = art.fieldDouble(ArticleF::ValVente);
    Label4->setText(nombre(n));
    MontantEnTest->setText(nombre(art.fieldDouble(ArticleF::MontantTest)));
    Label9->setText(montant(e));
    Label8->setText(montant(v));
    PVski->setText(montant(art.fieldDouble(ArticleF::PrixVenteSki)));
    PVFix->setText(montant(art.fieldDouble(ArticleF::PrixVenteFix)));
    const QDateTime mise = art.fieldDate(ArticleF::MiseEnService);
    Label10->setText(mise.isValid() ? mise.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    const double p = Val(Text2->text());
    const double m = Val(Text3->text());
    double b = v - e;
    if (p * v > b)
        b = p * v;
    Label5->setText(montant(m * b));
}

void Occasion::MnuMiseAjour_Click()
{
    QString erreur;
    auto db = Database::open(glb().GlbBase, &erreur);
    if (!db) {
        dialogs().MsgBox(erreur, vbCritical, QStringLiteral("Occasion"));
        return;
    }
    struct Totaux {
        QString numero;
        qint64 cle = 0;
        int jours = 0;
        double montant = 0;
        bool trouve = false;
    };
    std::vector<Totaux> articles;
    {
        Recordset rs(*db, Query(QStringLiteral("Select NumArticle,Cle from article")));
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.field(ArticleF::NumArticle).isNull())
                continue;
            articles.push_back({rs.fieldText(ArticleF::NumArticle), rs.fieldLong(ArticleF::Cle)});
            Text1->setText(QStringLiteral(" ") + QString::number(articles.size()));
            Text1->repaint();
        }
    }
    Frame1->hide();
    for (Totaux& t : articles) {
        Text1->setText(t.numero);
        Text1->repaint();
        AnalyseOccasion(t.numero);
        t.trouve = m_trouve;
        t.jours = CLng32(Val(Label4->text()));
        t.montant = Val(Label9->text());
    }
    // An article the valuation could not find keeps its totals: the figures on show are
    // another article's. The totals are stored together or not at all.
    Transaction tr(*db);
    for (const Totaux& t : articles) {
        if (!t.trouve)
            continue;
        Recordset rs(*db, Query(QStringLiteral("Select JoursLoc, MontantRap from article where cle = ?"), {t.cle}));
        if (rs.eof())
            continue;
        bool ok = rs.edit();
        if (t.jours < 36000)
            ok = ok && rs.setField(ArticleF::JoursLoc, std::min(t.jours, 32767));  // the field's width
        ok = ok && rs.setField(ArticleF::Montantrap, t.montant) && rs.update();
        if (!ok) {
            dialogs().MsgBox(rs.lastError(), vbCritical, QStringLiteral("Occasion"));
            return;
        }
    }
    if (!tr.commit())
        dialogs().MsgBox(db->lastError(), vbCritical, QStringLiteral("Occasion"));
}
