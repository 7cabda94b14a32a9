/*
 * Fills a fourteen-column grid from the list query in GlbSqlArticle, read from the main database
 * in opening mode 10 and from the article database in any other mode. Buttons, Return,
 * double-click and list keys all lead to the same actions: they set GlbModeArticle (0 edit, 1 add,
 * 2 delete) and GlbCleArticle from the highlighted row, open the edit, search or tool window
 * modally, then call RafraichitListeArticle. That call re-runs the query and then
 * InitialiseListeArticle restores headers, widths and the current row. The export writes the
 * listed articles to Article.txt. The archive moves every listed article from the main database to
 * the article database, and the restore moves the highlighted one back.
 */
#include "articles/ArticleSS.h"

#include <QDir>
#include <QGuiApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "articles/ArticleCommun.h"
#include "articles/ArticleED.h"
#include "articles/ArticleRE.h"
#include "articles/FichierMaitre.h"
#include "articles/ListeArticle.h"
#include "data/ArticleMove.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "core/FichierExport.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/FCT.h"
#include "core/Textes.h"

using namespace FichierMaitre;

// Both pointers start at their factories, so Form_Load enables both tool buttons unless a pointer
// is set to null before the window loads.
std::unique_ptr<Form> (*ArticleSS::FenetreEffaceListe)() = &FabriqueListeSup;
std::unique_ptr<Form> (*ArticleSS::FenetreChangeCategorie)() = &FabriqueListeCat;

namespace {

// Twips per pixel: the grid's 9600 by 4800 twips minimum becomes 640 by 320 pixels.
constexpr int kTwips = 15;

// Width and header text of one grid column, applied in InitialiseListeArticle after every fill.
struct Colonne {
    int largeur;
    int texte;  // numbered text of the header; 0 keeps the field's name
};
// The fourteen leading fields of Article, by position.
const Colonne kColonnes[14] = {
    {1, 0},    {1000, 354}, {1500, 355}, {1500, 356}, {1500, 314}, {1000, 358}, {1, 0},
    {1500, 360}, {1, 0},    {1, 0},      {1, 0},      {1, 0},      {1, 0},      {1, 0},
};

// Header line of the export; its seventeen names must stay in the order of the seventeen values
// built per record in ImprimeFichierArticle.
const QString kEntete = QStringLiteral(
    "NumArticle;Type;Marque;Modele;Grandeur;Couleur;CatPrix;NumSerie;Fixation;ValAchat;ValVente;JoursLoc;"
    "MontantRap;MisEnService;PrixVenteSki;PrixVenteFix;EtatArticle");

// Callers zero the key code when this is true, so the grid or button does not also handle a key
// the list acts on.
bool toucheDeListe(int key) { return actionListe(key) != Action::Aucune; }

// The export's message names the file written on this machine, not the shop's old path.
QString messageFichierCree(const QString& chemin)
{
    // Keeps the numbered text up to and including its first " : " and appends the path; a text "A
    // : B" gives "A : " plus the path, and a text with no " : " gets one added.
    const QString t = TexteNumero(70);
    const qsizetype deuxPoints = t.indexOf(QStringLiteral(" : "));
    return (deuxPoints < 0 ? t + QStringLiteral(" : ") : t.left(deuxPoints + 3)) + QDir::toNativeSeparators(chemin);
}

// A number of the export: its fixed form, 0 for a Null.
QString nombreExporte(const QVariant& v) { return v.isNull() || !v.isValid() ? QStringLiteral("0") : formeFixe(v.toDouble()); }

}  // namespace

ArticleSS::ArticleSS(QWidget* parent) : Form(parent) { construitFenetre(); }

void ArticleSS::construitFenetre()
{
    setObjectName(QStringLiteral("ArticleSS"));
    auto* fond = new QVBoxLayout(this);
    Grid1 = ArticleCommun::grilleListe(this);
    Grid1->setMinimumSize(9600 / kTwips, 4800 / kTwips);
    fond->addWidget(Grid1);

    // The two rows of buttons share their columns; the archive's number stands under its
    // button and shows only while an archive runs, so the row stays straight.
    auto* boutons = new QGridLayout;
    // Each button has autoDefault off so that none of them becomes a default button that Return
    // would press; its click goes straight to its handler.
    auto bouton = [&](int rang, int colonne, const char* nom, void (ArticleSS::*clic)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, clic);
        boutons->addWidget(b, rang, colonne);
        return b;
    };
    Editer = bouton(0, 0, "Editer", &ArticleSS::Editer_Click);
    Add = bouton(0, 1, "Add", &ArticleSS::Add_Click);
    Del = bouton(0, 2, "Del", &ArticleSS::Del_Click);
    Command3d1 = bouton(0, 3, "Command3d1", &ArticleSS::Command3d1_Click);
    Command1 = bouton(0, 4, "Command1", &ArticleSS::Command1_Click);
    Command1->setText(TexteNumero(657));
    // The archive label sits in row 1 under Command1 in column 4, so the second row of buttons is
    // placed in row 2.
    LabelArchive = new QLabel(QStringLiteral("-"), this);
    LabelArchive->setObjectName(QStringLiteral("LabelArchive"));
    LabelArchive->hide();
    boutons->addWidget(LabelArchive, 1, 4, Qt::AlignHCenter);
    Find = bouton(2, 0, "Find", &ArticleSS::Find_Click);
    Command3d4 = bouton(2, 1, "Command3d4", &ArticleSS::Command3d4_Click);
    Command3d4->setText(TexteNumero(658));
    Command3d3 = bouton(2, 2, "Command3d3", &ArticleSS::Command3d3_Click);
    Command3d2 = bouton(2, 3, "Command3d2", &ArticleSS::Command3d2_Click);
    Annuler = bouton(2, 4, "Annuler", &ArticleSS::Annuler_Click);
    fond->addLayout(boutons);

    connect(Grid1, &FlexGrid::DblClick, this, &ArticleSS::Grid1_DblClick);
    // Grid keys go to Grid1_KeyDown, which handles Return and Enter before the list keys.
    routeKeys(Grid1, [this](int& k, int s) { Grid1_KeyDown(k, s); });
    // Key presses on these six buttons reach the same list actions as the grid. The code is copied
    // first because ToucheListeArticle needs it after k has been zeroed.
    for (QPushButton* b : {Editer, Add, Del, Find, Annuler, Command3d1})
        routeKeys(b, [this](int& k, int) {
            const int code = k;
            if (toucheDeListe(code))
                k = 0;
            ToucheListeArticle(code);
        });
}

// Only mode 10 counts as the main database; every other mode lists the article database.
bool ArticleSS::principale() const { return glb().GlbModeOuverture == 10; }

std::shared_ptr<Database> ArticleSS::baseListe(bool principale) const
{
    return OuvreBase(principale ? glb().GlbBase : glb().GlbBaseDonneearticle);
}

// ---------------------------------------------------------------- opening and the list

void ArticleSS::Form_Load()
{
    // Mode 10 shows edit, add, delete and both bulk tools and hides restore; other modes show
    // restore instead. Command1, Find, Command3d3 and Annuler stay visible in both.
    const bool m10 = principale();
    for (QPushButton* b : {Editer, Add, Del, Command3d1, Command3d2})
        b->setVisible(m10);
    Command3d4->setVisible(!m10);
    Command3d1->setEnabled(FenetreEffaceListe != nullptr);
    Command3d2->setEnabled(FenetreChangeCategorie != nullptr);
    Editer->setText(TexteNumero(325));
    Add->setText(TexteNumero(323));
    Del->setText(TexteNumero(324));
    Command3d1->setText(TexteNumero(315));
    Find->setText(TexteNumero(326));
    Command3d3->setText(TexteNumero(313));
    Command3d2->setText(TexteNumero(312));
    Annuler->setText(TexteNumero(329));
    setWindowTitle(TexteNumero(448));
    // Key 1 stands until InitialiseListeArticle replaces it with the first row's key; an empty
    // list leaves it at 1.
    glb().GlbCleArticle = 1;
    RafraichitListeArticle();
}

void ArticleSS::Form_Activate() { InitialiseListeArticle(); }

void ArticleSS::RafraichitListeArticle()
{
    const Query& q = glb().GlbSqlArticle;
    // With no query the grid keeps only its header row.
    if (q.isEmpty()) {
        Grid1->setRows(1);
    } else if (auto db = baseListe(principale())) {
        QString erreur;
        // A list query the database refuses leaves the list empty and says why.
        if (rempliGrille(*Grid1, *db, q, &erreur, 14) < 0)
            dialogs().MsgBox(erreur, vbCritical);
    }
    // Runs after a failed fill too, so headers, widths and the current row are always set.
    InitialiseListeArticle();
}

void ArticleSS::InitialiseListeArticle()
{
    // Column count is forced to fourteen to match kColonnes whatever the query returned.
    Grid1->setCols(14);
    for (int c = 0; c < 14; ++c) {
        Grid1->setColWidth(c, kColonnes[c].largeur);
        if (kColonnes[c].texte)
            Grid1->setTextMatrix(0, c, TexteNumero(kColonnes[c].texte));
    }
    // The first article is the current row, its key taken, so that every command acts on
    // an article the clerk sees highlighted.
    if (aDesLignes(*Grid1)) {
        Grid1->setRow(1);
        glb().GlbCleArticle = cleLigneCourante(*Grid1);
    } else {
        Grid1->setRow(0);
    }
    Grid1->setCol(7);
}

// ---------------------------------------------------------------- keys

void ArticleSS::ToucheListeArticle(int KeyCode)
{
    // The highlighted row's key is taken before the action is known, even for keys that map to no
    // action.
    Globals& g = glb();
    const bool lignes = aDesLignes(*Grid1);
    if (lignes)
        g.GlbCleArticle = cleLigneCourante(*Grid1);
    const Action a = actionListe(KeyCode);
    if (a == Action::Aucune)
        return;
    if (a == Action::Fermer) {
        Unload();
        return;
    }
    // Outside mode 10 only search and print act; closing is handled above, so it works in every
    // mode.
    if (!principale() && a != Action::Rechercher && a != Action::Imprimer)
        return;
    // A tool whose factory is null is ignored, as its button is disabled.
    if ((a == Action::EffaceListe && !FenetreEffaceListe) || (a == Action::ChangeCategorie && !FenetreChangeCategorie))
        return;
    ecritMessage(messageAction(a, true));
    switch (a) {
    case Action::Editer:
        // Edit and delete need a row, while add works on an empty list.
        if (!lignes)
            return;
        g.GlbModeArticle = 0;
        ouvreEdition();
        RafraichitListeArticle();
        break;
    case Action::Ajouter:
        g.GlbModeArticle = 1;
        g.GlbOperateur1 = 1;
        ouvreEdition();
        RafraichitListeArticle();
        break;
    case Action::Supprimer:
        if (!lignes)
            return;
        g.GlbModeArticle = 2;
        ouvreEdition();
        RafraichitListeArticle();
        break;
    case Action::Rechercher:
        ouvreRecherche();
        RafraichitListeArticle();
        break;
    case Action::Imprimer:
        ImprimeFichierArticle();
        ecritMessage(QString());
        break;
    case Action::EffaceListe: ouvreOutil(FenetreEffaceListe); break;
    case Action::ChangeCategorie: ouvreOutil(FenetreChangeCategorie); break;
    default: break;
    }
}

void ArticleSS::Grid1_KeyDown(int& KeyCode, int)
{
    const int code = KeyCode;
    // Return and Enter open the edit window exactly as a double-click does.
    if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        KeyCode = 0;
        Grid1_DblClick();
        return;
    }
    if (toucheDeListe(code))
        KeyCode = 0;
    ToucheListeArticle(code);
}

// ---------------------------------------------------------------- child windows

void ArticleSS::ouvreEdition()
{
    // The mode and key the edit window works on are set in the globals before this call; Grid1 is
    // handed to it as GrilleListe.
    ArticleED w;
    w.GrilleListe = Grid1;
    showModal(w);
}

void ArticleSS::ouvreRecherche()
{
    ArticleRE w;
    showModal(w);
}

// The tool window lives in the unique_ptr until this returns, after it has closed; the list is
// then refreshed because the tool may have changed articles.
void ArticleSS::ouvreOutil(std::unique_ptr<Form> (*fabrique)())
{
    if (!fabrique)
        return;
    std::unique_ptr<Form> w = fabrique();
    showModal(*w);
    RafraichitListeArticle();
}

// ---------------------------------------------------------------- buttons

void ArticleSS::Editer_Click()
{
    Globals& g = glb();
    // The edit mode is set even when the list is empty and nothing opens.
    g.GlbModeArticle = 0;
    if (!aDesLignes(*Grid1))
        return;
    g.GlbCleArticle = cleLigneCourante(*Grid1);
    ouvreEdition();
    RafraichitListeArticle();
}

void ArticleSS::Add_Click()
{
    glb().GlbModeArticle = 1;
    glb().GlbOperateur1 = 1;
    ouvreEdition();
    RafraichitListeArticle();
}

void ArticleSS::Del_Click()
{
    Globals& g = glb();
    g.GlbModeArticle = 2;
    if (!aDesLignes(*Grid1))
        return;
    g.GlbCleArticle = cleLigneCourante(*Grid1);
    ouvreEdition();
    RafraichitListeArticle();
}

void ArticleSS::Command3d1_Click() { ouvreOutil(FenetreEffaceListe); }
void ArticleSS::Command3d2_Click() { ouvreOutil(FenetreChangeCategorie); }

void ArticleSS::Find_Click()
{
    ouvreRecherche();
    RafraichitListeArticle();
}

void ArticleSS::Command3d3_Click() { ImprimeFichierArticle(); }

void ArticleSS::Annuler_Click()
{
    ecritCompte(QString());
    Unload();
}

void ArticleSS::Grid1_DblClick()
{
    Globals& g = glb();
    // On an empty list a double-click on the header does nothing.
    if (!aDesLignes(*Grid1))
        return;
    g.GlbCleArticle = cleLigneCourante(*Grid1);
    ecritMessage(messageAction(Action::Editer));
    g.GlbModeArticle = 0;
    ouvreEdition();
    RafraichitListeArticle();
}

// ---------------------------------------------------------------- export

void ArticleSS::ImprimeFichierArticle()
{
    const Query q = glb().GlbSqlArticle;
    if (q.isEmpty())
        return;
    auto db = baseListe(principale());
    if (!db)
        return;
    // The wait cursor is restored on each path out of this method after this point.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Recordset rs(*db, q);
    if (!rs.isOpen()) {
        QGuiApplication::restoreOverrideCursor();
        dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical);
        return;
    }
    // The count shown is reset to 0 before reading, then set to the number of lines written.
    ecritNombreFiches(3641, 0);
    int n = 0;
    QString erreur;
    QString chemin;
    if (rs.recordCount() > 0) {
        FichierExport lignes(QLatin1Char(';'));
        lignes.ligne(kEntete.split(QLatin1Char(';')));
        using namespace ArticleF;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            auto t = [&](const QString& f) { return rs.fieldText(f).trimmed(); };
            auto v = [&](const QString& f) { return nombreExporte(rs.field(f)).trimmed(); };
            // A Null article number is written as 0.
            const QVariant num = rs.field(NumArticle);
            const QVariant mes = rs.field(MiseEnService);
            QString date;
            // A Null date leaves the field empty; a value at midnight gives only day.month.year,
            // any other time adds hours, minutes and seconds.
            if (mes.isValid() && !mes.isNull()) {
                const QDateTime dt = DateSerial::toDateTime(mes.toDouble());
                date = dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                                : dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
            }
            const QStringList champs = {
                num.isNull() || !num.isValid() ? QStringLiteral("0") : num.toString().trimmed(),
                t(Type), t(Marque), t(Modele), v(Grandeur), t(Couleur), t(CatPrix), t(NumSerie), t(Fixation),
                v(ValAchat), v(ValVente), v(JoursLoc), v(Montantrap), date, v(PrixVenteSki), v(PrixVenteFix),
                t(EtatArticle)};
            lignes.ligne(champs);
            ++n;
        }
        // The file is written to the Windows-form path; the message shows the local form from
        // WinPath::toLocal.
        const QString fichier = glb().GlbEmplacementProgramme + QStringLiteral("\\Article.txt");
        chemin = WinPath::toLocal(fichier);
        QString raison;
        if (!lignes.ecrit(fichier, &raison)) {
            erreur = TexteFichierNonEcrit(fichier, raison);
            // A failed write counts as no lines, so only the error is shown.
            n = 0;
        }
    }
    ecritNombreFiches(3641, n);
    QGuiApplication::restoreOverrideCursor();
    if (!erreur.isEmpty())
        dialogs().MsgBox(erreur, vbCritical);
    else if (n == 0)
        dialogs().MsgBox(TexteNumero(118), vbInformation, QString());  // no file was written
    else
        dialogs().MsgBox(messageFichierCree(chemin), vbInformation, QString());
    // Restores the grid's headers and current row after the export.
    InitialiseListeArticle();
}

// ---------------------------------------------------------------- archive and restore

void ArticleSS::Command1_Click()
{
    const Query q = glb().GlbSqlArticle;
    if (q.isEmpty())
        return;  // an empty list has nothing to archive
    if (dialogs().MsgBox(TexteNumero(82),
                         vbYesNo + vbQuestion, TexteNumero(212)) != vbYes)
        return;
    auto main = baseListe(true);
    // The article database is opened only once the main one is open; both are needed for the move.
    auto articles = main ? baseListe(false) : nullptr;
    if (!main || !articles)
        return;
    // The list query runs on the main database, whichever database the list shows.
    Recordset rs(*main, q);
    if (!rs.isOpen()) {
        dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical);
        return;
    }
    // All keys are read and the recordset closed before the first move.
    QList<QPair<qint64, QString>> aDeplacer;
    for (; !rs.eof(); rs.moveNext())
        aDeplacer.append({rs.fieldLong(ArticleF::Cle), rs.fieldText(ArticleF::NumArticle)});
    rs.close();
    // Each archived article gets this same sale record: amount 0, a default Date and the label
    // "Archivage auto".
    const ArticleSale archivage{0.0, Date(), QStringLiteral("Archivage auto")};
    // The label appears only when there is something to move, then shows each article's number as
    // it is moved.
    LabelArchive->setVisible(!aDeplacer.isEmpty());
    for (const auto& [cle, numero] : aDeplacer) {
        LabelArchive->setText(numero);
        LabelArchive->repaint();
        const ArticleMoveResult r = moveArticle(*main, *articles, cle, archivage);
        // An article already gone is skipped and the loop goes on; any other failure stops it.
        if (!r.moved() && r.status != ArticleMoveResult::NotFound) {
            // The articles moved so far stay moved; this one and the rest stay where they are.
            dialogs().MsgBox(TexteNumero(776) + numero + QStringLiteral(" : ") + RaisonBase(r.reason),
                             vbCritical);
            break;
        }
    }
    RafraichitListeArticle();
}

void ArticleSS::Command3d4_Click()
{
    // Row 0 is the header, so a restore needs a selected article row.
    if (Grid1->Row() < 1 || !aDesLignes(*Grid1))
        return;
    // The key is the number in column 0; an empty cell gives 0.
    const int32_t cle = CLng32(Grid1->NumberMatrix(Grid1->Row(), 0).value_or(0));
    // A restore drops the sale record for good: the clerk sees which article and says yes.
    const QString article = QStringList{Grid1->TextMatrix(Grid1->Row(), 1), Grid1->TextMatrix(Grid1->Row(), 3),
                                        Grid1->TextMatrix(Grid1->Row(), 4)}
                                .join(QLatin1Char(' '))
                                .simplified();
    // The second button is the default, so Return alone does not confirm the restore.
    if (dialogs().MsgBox(TexteNumero(77).arg(article), vbYesNo + vbQuestion + vbDefaultButton2,
                         TexteNumero(658)) != vbYes)
        return;
    auto articles = baseListe(false);
    // The reverse of the archive: the article database first, then the main one.
    auto main = articles ? baseListe(true) : nullptr;
    if (!articles || !main)
        return;
    // No sale record is passed on the way back to the main database.
    const ArticleMoveResult r = moveArticle(*articles, *main, cle);
    // The restore is reported once it has happened, never before.
    if (r.moved())
        dialogs().MsgBox(QLatin1Char(' ') + QString::number(cle) + TexteNumero(570));
    else if (r.status == ArticleMoveResult::NotFound)
        dialogs().MsgBox(TexteNumero(712), vbExclamation);
    else
        dialogs().MsgBox(TexteNumero(763) + RaisonBase(r.reason), vbCritical);
    // The list is refreshed whatever the outcome, since the article may have left the database
    // this list shows.
    RafraichitListeArticle();
}
