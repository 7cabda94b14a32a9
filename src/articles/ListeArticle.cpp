/*
 * Takes a typed or pasted list of article numbers, one per line, and applies one operation to each
 * listed article. ListeCat changes the price category, the multi category and the season prices;
 * ListeSup's SupprimeArticleListe deletes the article. OK_Click reads the fields through
 * LitSaisies(), asks whether to confirm each article, cuts the text at each carriage return and
 * hands every line to TraiteNumero(). Each number is cleaned by NormaliseNumero() and looked up by
 * exact match through Data1. A failing line shows its reason, and the next line is still
 * processed.
 */
#include "articles/ListeArticle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "articles/ArticleSS.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/LegacyText.h"
#include "platform/TextBox.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace {

// The article list the tool was opened from: the open one, under the tool.
ArticleSS* listeArticles()
{
    // Among the article lists still loaded, a visible one replaces an earlier pick. The result is
    // the last visible list, else the first one found, else null.
    ArticleSS* trouve = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<ArticleSS*>(w); a && !a->isUnloaded() && (!trouve || a->isVisible()))
            trouve = a;
    return trouve;
}

}  // namespace

// ---- The shared list

ListeArticle::ListeArticle(QWidget* parent) : Form(parent)
{
    setWindowTitle(TexteNumero(660));
    Text1 = new QPlainTextEdit(this);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command3d2 = new QPushButton(this);
    Ok = new QPushButton(this);
    Command3d1 = new QPushButton(this);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Text1);
    // A column for the buttons; subclasses insert their fields above its stretch.
    m_champs = new QVBoxLayout;
    layout->addLayout(m_champs);
    m_champs->addStretch();
    m_champs->addWidget(Command3d2);
    m_champs->addWidget(Ok);
    m_champs->addWidget(Command3d1);
    resize(460, 360);

    connect(Command3d1, &QPushButton::clicked, this, [this] { Command3D1_Click(); });
    connect(Command3d2, &QPushButton::clicked, this, [this] { Command3D2_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { OK_Click(); });
}

void ListeArticle::Form_Load()
{
    Command3d2->setText(TexteNumero(259));
    Command3d1->setText(TexteNumero(329));
    Ok->setText(TexteNumero(328));
}

void ListeArticle::Command3D1_Click() { Unload(); }

void ListeArticle::Command3D2_Click()
{
    // Without an open article list the button does nothing.
    ArticleSS* liste = listeArticles();
    if (!liste)
        return;
    FlexGrid& grille = *liste->Grid1;
    // Walking the rows moves the grid's current cell, so the row is restored afterwards and column
    // 1 is made current again.
    const int ligneCourante = grille.Row();
    Text1->setFocus();
    // Each number goes in at the insertion point on a line of its own, as typed numbers do.
    QTextCursor curseur = Text1->textCursor();
    // Rows start at 1, skipping the header; column 1's text is copied.
    for (int r = 1; r < grille.Rows(); ++r) {
        grille.setRow(r);
        grille.setCol(1);
        // The CR LF ending lets OK_Click cut one number per line.
        curseur.insertText(grille.Text().trimmed() + QStringLiteral("\r\n"));
    }
    Text1->setTextCursor(curseur);
    grille.setRow(ligneCourante);
    grille.setCol(1);
}

QString ListeArticle::NormaliseNumero(const QString& Ligne)
{
    QString out;
    for (const QChar c : Ligne) {
        // A character outside Windows-1252 encodes as "?" and is dropped, while a real "?" (63)
        // reaches the range test and stays.
        const QByteArray b = LegacyText::encodeCp1252(QString(c));
        const int code = b.isEmpty() ? 0 : quint8(b[0]);
        if (c != QLatin1Char('?') && b == "?")
            continue;  // outside the code page
        // Only bytes 41 through 139 are kept, so blanks, CR and LF fall out: " A-12\r" gives
        // "A-12".
        if (code >= 41 && code <= 139)
            out += c;
    }
    return out;
}

void ListeArticle::OK_Click()
{
    // Refused entries leave the box as it is and process nothing.
    if (!LitSaisies())
        return;
    // The box holds the lines as typed: Enter gives a carriage return and a line feed.
    QString liste = Text1->toPlainText();
    // Bare LF and CR LF both end up as CR LF; a lone CR stays. "A1\nB2" becomes "A1\r\nB2".
    liste.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    liste.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // One question for the whole run; a yes means each article is confirmed on its own.
    const bool chaqueArticle = dialogs().MsgBox(texteLangue(CleQuestion()), vbYesNo + vbQuestion, QString()) == vbYes;
    const QString question = texteLangue(CleQuestionArticle());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A declined article is skipped and the loop goes on.
    auto traite = [&](const QString& ligne) {
        if (chaqueArticle && dialogs().MsgBox(question + ligne, vbYesNo + vbQuestion, QString()) != vbYes)
            return;
        // The line is copied because TraiteNumero() may rewrite its argument.
        QString numero = ligne;
        TraiteNumero(numero);
    };
    QString ligne;
    for (const QChar c : liste) {
        if (c == QLatin1Char('\r')) {
            traite(ligne);
            ligne.clear();
        } else {
            ligne += c;
        }
    }
    // The text after the last carriage return is handled too.
    traite(ligne);
    QApplication::restoreOverrideCursor();
    // The box is emptied only after the whole run.
    Text1->clear();
}

// ---- Bulk change

ListeCat::ListeCat(QWidget* parent) : ListeArticle(parent)
{
    // Each label goes in just above its field; the positions 0, 2, 4 and 6 keep all four pairs
    // above the stretch.
    auto champ = [this](QLabel*& l, QLineEdit*& t, const QString& texte, int longueur, int position) {
        l = new QLabel(texte, this);
        t = new QLineEdit(this);
        // The category field takes one character, the multi category field 150.
        TextBox::setMaxLength(t, longueur);
        m_champs->insertWidget(position, l);
        m_champs->insertWidget(position + 1, t);
    };
    champ(Label1, Text2, TexteNumero(258), 1, 0);
    champ(Label2, TxtPrixFrs, TexteNumero(3016), 10, 2);
    champ(Label3, TxtPrixPr, TexteNumero(3018), 6, 4);  // room for "12.5" and "-10
    champ(Label4, TxtCatMultiple, TexteNumero(903), 150, 6);
    TxtPrixFrs->setToolTip(TexteNumero(3017));
    TxtCatMultiple->setToolTip(TexteNumero(3019));
    // The change in francs and in percent, each a number that may be below 0; an empty box
    // leaves the season price as it is, as 0 does.
    DeclareNombre(TxtPrixFrs, [this] { return Label2->text(); }, FormesSaisie::VideVautZero(FormesSaisie::Nombre));
    DeclareNombre(TxtPrixPr, [this] { return Label3->text(); }, FormesSaisie::VideVautZero(FormesSaisie::Nombre));
}

void ListeCat::Form_Load()
{
    ListeArticle::Form_Load();
    Label1->setText(TexteNumero(258));
}

bool ListeCat::LitSaisies()
{
    // The percent box is read only when the francs box passed, and either failure stops the run.
    const std::optional<double> frs = ControleNombre(TxtPrixFrs);
    const std::optional<double> pourcent = frs ? ControleNombre(TxtPrixPr) : std::nullopt;
    if (!pourcent)
        return false;
    // Read once, so every line of the run gets the same values.
    m_prixFrs = *frs;
    m_prixPourcent = *pourcent;
    m_catMultiple = TxtCatMultiple->text();
    m_categorie = Text2->text();
    return true;
}

void ListeCat::TraiteNumero(QString& Numero)
{
    ModifieArticleListe(Numero, m_categorie, m_prixFrs, m_prixPourcent, m_catMultiple);
}

void ListeCat::ModifieArticleListe(QString& Numero, const QString& Categorie, double PrixFrs, double PrixPourcent,
                                   const QString& CatMultiple)
{
    // The cleaned number is written back into the caller's copy.
    Numero = NormaliseNumero(Numero);
    Data1.DatabaseName = glb().GlbBase;
    Data1.RecordSource.clear();
    Data1.RecordQuery = Query(QStringLiteral("Select CatPrix, PrixLocSaisFrs, PrixLocSaisPourcents,MultiCategorie "
                                             "from Article where NumArticle = ?"),
                              {Numero});
    QString erreur;
    if (!Data1.Refresh(&erreur)) {
        dialogs().MsgBox(erreur, vbCritical, TexteNumero(660));
        return;
    }
    Recordset& rs = Data1.recordset();
    // An unknown number changes nothing and shows nothing.
    if (rs.eof())
        return;
    rs.edit();
    // An empty category leaves the stored one.
    if (!Categorie.isEmpty())
        rs.setField(ArticleF::CatPrix, Categorie);
    // "NO" clears the multi category, empty text leaves it, and any other text replaces it.
    if (CatMultiple == QLatin1String("NO"))
        rs.setField(ArticleF::MultiCategorie, QString());
    else if (!CatMultiple.isEmpty())
        rs.setField(ArticleF::MultiCategorie, CatMultiple);
    // Above 0 the francs price is set, below 0 it becomes 0, and 0 leaves it: -5 stores 0.
    if (PrixFrs > 0)
        rs.setField(ArticleF::PrixLocSaisFrs, PrixFrs);
    else if (PrixFrs < 0)
        rs.setField(ArticleF::PrixLocSaisFrs, 0);
    // Only a percent above 0 is written; 0 or less leaves the stored value.
    if (PrixPourcent > 0)
        rs.setField(ArticleF::PrixLocSaisPourcents, PrixPourcent);
    // On a refused write the reason is taken, the edit is dropped and the clerk is told.
    if (!rs.update()) {
        const QString e = RaisonBase(rs.reason());
        rs.cancelUpdate();
        dialogs().MsgBox(e, vbCritical, TexteNumero(660));
    }
}

// ---- Bulk delete

ListeSup::ListeSup(QWidget* parent) : ListeArticle(parent) {}

void ListeSup::SupprimeArticleListe(QString& Numero)
{
    Numero = NormaliseNumero(Numero);
    Data1.DatabaseName = glb().GlbBase;
    Data1.RecordSource.clear();
    // Exact match on the cleaned number, passed as a bound value.
    Data1.RecordQuery = Query(QStringLiteral("Select * from Article where NumArticle = ?"), {Numero});
    QString erreur;
    if (!Data1.Refresh(&erreur)) {
        dialogs().MsgBox(erreur, vbCritical, TexteNumero(660));
        return;
    }
    Recordset& rs = Data1.recordset();
    // A number with no article deletes nothing.
    if (!rs.eof() && !rs.remove())
        dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical, TexteNumero(660));
}

// Each call builds a new window that the caller owns.
std::unique_ptr<Form> FabriqueListeCat() { return std::make_unique<ListeCat>(); }
std::unique_ptr<Form> FabriqueListeSup() { return std::make_unique<ListeSup>(); }
