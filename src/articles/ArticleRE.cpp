/*
 * Builds an article search: rows of criteria, each with a first field, an optional second field
 * and an operator picture, plus a state list and a buyer field. construitFenetre lays the rows out
 * from one table. Form_Load fills the lists and binds each of the ten operator rows to a
 * LigneRecherche whose operator sits in a Globals field. Clicking a row's picture passes the click
 * to that row. OK or F5 runs RechercherArticle, which writes a where clause, refuses bad numbers
 * or dates, and on success stores the query in GlbSqlArticle and closes the window.
 */
#include "articles/ArticleRE.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "articles/ArticleCommun.h"
#include "platform/Dialogs.h"
#include "core/SaisieNombre.h"
#include "platform/MaskedEdit.h"
#include "platform/TextBox.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FichierMaitre;

namespace {

// The unfiltered query: the start of every search, and what the list falls back to when no
// criterion is filled.
const QString kSelect = QStringLiteral("Select * From Article");

}  // namespace

ArticleRE::ArticleRE(QWidget* parent) : Form(parent) { construitFenetre(); }

void ArticleRE::construitFenetre()
{
    setObjectName(QStringLiteral("ArticleRE"));
    setWindowTitle(TexteNumero(23));
    auto* grille = new QGridLayout(this);
    // A maximum of 0 or less leaves the box's length unlimited.
    auto texte = [&](const char* nom, int max) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nom));
        if (max > 0)
            TextBox::setMaxLength(t, max);
        return t;
    };
    // NoInsert keeps typed text out of the list, so a criterion typed by hand never becomes a
    // choice.
    auto combo = [&](const char* nom, bool trie) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nom));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        if (trie)
            c->model()->sort(0);
        return c;
    };
    // An empty mask or format leaves the MaskedEdit's own default in place; sizes take a mask,
    // amounts a display format.
    auto masque = [&](const char* nom, const QString& m, const QString& format) {
        auto* e = new MaskedEdit(this);
        e->setObjectName(QString::fromLatin1(nom));
        if (!m.isEmpty())
            e->setMask(m);
        if (!format.isEmpty())
            e->setFormat(format);
        return e;
    };

    Text1 = texte("Text1", 15);
    Text101 = texte("Text101", 15);
    text2 = combo("text2", false);
    text102 = combo("text102", false);
    text3 = combo("text3", false);
    text103 = combo("text103", false);
    Text4 = combo("Text4", true);
    Text104 = combo("Text104", true);
    MaskedGrandeur = masque("MaskedGrandeur", QStringLiteral("#####"), {});
    Masked1Grandeur = masque("Masked1Grandeur", QStringLiteral("#####"), {});
    Text7 = texte("Text7", 1);
    Text107 = texte("Text107", 1);
    Text8 = texte("Text8", 20);
    Text108 = texte("Text108", 20);
    Text9 = texte("Text9", 20);
    Text109 = texte("Text109", 20);
    ListeEtat = combo("ListeEtat", false);
    MaskedMontantrap = masque("MaskedMontantrap", {}, QStringLiteral("#,##"));
    Masked1Montantrap = masque("Masked1Montantrap", {}, QStringLiteral("#,##"));
    MiseEnServiceDebut = texte("MiseEnServiceDebut", 20);
    MiseEnServiceFin = texte("MiseEnServiceFin", 20);
    TextAcheteur = texte("TextAcheteur", 20);

    // Picture[i] is the operator picture of criterion row i + 1. PictureBis[i] stands between that
    // row's two fields. Only the first set receives clicks, through eventFilter.
    for (int i = 0; i < 10; ++i) {
        Picture[i] = new QLabel(this);
        Picture[i]->setObjectName(QStringLiteral("Picture%1").arg(i + 2));
        Picture[i]->setMinimumSize(24, 20);
        Picture[i]->installEventFilter(this);
        PictureBis[i] = new QLabel(this);
        PictureBis[i]->setObjectName(i < 8 ? QStringLiteral("Picture%1").arg(i + 102)
                                           : QStringLiteral("Picture10%1").arg(i + 2));
        PictureBis[i]->setMinimumSize(24, 20);
    }

    // The layout columns are label 0, operator picture 1, first field 2, second picture 3 and
    // second field 4. image is also the index plus one of the row's LigneRecherche in m_lignes.
    struct Rang {
        QString libelle;
        QWidget* a;
        QWidget* b;
        int image;  // row 1..10, 0 none
    };
    const Rang rangs[] = {
        {TexteNumero(354), Text1, Text101, 1},
        {TexteNumero(355), text2, text102, 2},
        {TexteNumero(356), text3, text103, 3},
        {TexteNumero(357), Text4, Text104, 4},
        {TexteNumero(358), MaskedGrandeur, Masked1Grandeur, 5},
        {TexteNumero(360), Text7, Text107, 6},
        {TexteNumero(361), Text8, Text108, 7},
        {TexteNumero(362), Text9, Text109, 8},
        {TexteNumero(366), MaskedMontantrap, Masked1Montantrap, 9},
        {TexteNumero(308), ListeEtat, nullptr, 0},
        {TexteNumero(960), MiseEnServiceDebut, MiseEnServiceFin, 10},
        {TexteNumero(931), TextAcheteur, nullptr, 0},
    };
    // Rows with image 0 (state and buyer) take no operator picture and have a single field. The
    // row after the last one receives the buttons.
    int ligne = 0;
    for (const Rang& r : rangs) {
        auto* l = new QLabel(r.libelle, this);
        l->setObjectName(QStringLiteral("Label_") + r.a->objectName());
        // The buyer's label is kept so Form_Load can hide it together with its field.
        if (r.a == TextAcheteur)
            LabelAcheteur = l;
        grille->addWidget(l, ligne, 0);
        if (r.image)
            grille->addWidget(Picture[r.image - 1], ligne, 1);
        grille->addWidget(r.a, ligne, 2);
        if (r.image)
            grille->addWidget(PictureBis[r.image - 1], ligne, 3);
        if (r.b)
            grille->addWidget(r.b, ligne, 4);
        ++ligne;
    }
    // Sizes go into boxes of five digits: a decimal mark or a letter typed there is told,
    // never dropped from the size searched.
    for (MaskedEdit* m : {MaskedGrandeur, Masked1Grandeur})
        DeclareNombre(m, [] { return TexteNumero(358); }, FormesSaisie::Entier);
    // autoDefault is off, so Enter in a field does not press OK or Cancel; searching goes through
    // F5 or a click.
    Ok = new QPushButton(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setAutoDefault(false);
    Cancel = new QPushButton(this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setAutoDefault(false);
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Cancel, &QPushButton::clicked, this, &ArticleRE::Cancel_Click);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Ok);
    boutons->addWidget(Cancel);
    grille->addLayout(boutons, ligne, 0, 1, 5);

    // Both the combo and its line edit are watched, because focus can land on either when the
    // combo is editable.
    Text4->installEventFilter(this);
    if (Text4->lineEdit())
        Text4->lineEdit()->installEventFilter(this);

    // F5 searches and Esc closes in every field of the window.
    for (QWidget* w : QList<QWidget*>{Text1, Text101, text2, text102, text3, text103, Text4, Text104, MaskedGrandeur,
                                      Masked1Grandeur, Text7, Text107, Text8, Text108, Text9, Text109, ListeEtat,
                                      MaskedMontantrap, Masked1Montantrap, MiseEnServiceDebut, MiseEnServiceFin,
                                      TextAcheteur})
        routeKeys(w, [this](int& k, int) { ToucheRecherche(k); });
}

bool ArticleRE::eventFilter(QObject* watched, QEvent* event)
{
    // A press on an operator picture is consumed (true), so the label gets no event of its own.
    // Every other event falls through to Form.
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 10; ++i)
            if (watched == Picture[i]) {
                Picture_Click(i + 1);
                return true;
            }
    if (event->type() == QEvent::FocusIn && (watched == Text4 || watched == Text4->lineEdit()))
        Text4_GotFocus();
    return Form::eventFilter(watched, event);
}

void ArticleRE::Form_Load()
{
    // The state list starts blank, so no state filter applies until one is chosen.
    Globals& g = glb();
    ListeEtat->clear();
    ListeEtat->addItems({QStringLiteral("Actif"), QStringLiteral("Vendu"), QStringLiteral("Cassé"),
                         QStringLiteral("Volé")});
    ListeEtat->setCurrentText(QString());
    RempliType();
    RempliMarque();
    // Opening mode 20 is the sold and archived articles. Only there does the buyer row show and
    // count in the search.
    const bool acheteur = g.GlbModeOuverture == 20;
    TextAcheteur->setVisible(acheteur);
    LabelAcheteur->setVisible(acheteur);
    // Each row keeps its operator in a Globals field, not in the window. Entry i of these arrays
    // belongs to Picture[i], so the order must match the rows' image numbers.
    int16_t* operateurs[10] = {&g.GlbOperateur1, &g.GlbOperateur2, &g.GlbOperateur3, &g.GlbOperateur4,
                               &g.GlbOperateur5, &g.GlbOperateur6, &g.GlbOperateur7, &g.GlbOperateur8,
                               &g.GlbOperateur9, &g.GlbOperateur10};
    QWidget* seconds[10] = {Text101, text102, text103, Text104, Masked1Grandeur,
                            Text107, Text108, Text109, Masked1Montantrap, MiseEnServiceFin};
    for (int i = 0; i < 10; ++i) {
        m_lignes[i] = LigneRecherche(operateurs[i], Picture[i], PictureBis[i], seconds[i]);
        m_lignes[i].initialise();
    }
    Ok->setText(TexteNumero(328));
    Cancel->setText(TexteNumero(329));
}

void ArticleRE::RempliType()
{
    // Both the first and second type boxes get the same items and start empty.
    const QStringList types = ArticleCommun::elementsListe(QStringLiteral("\\type.dat"));
    for (QComboBox* c : {text2, text102}) {
        c->clear();
        c->addItems(types);
        c->setCurrentText(QString());
    }
}

void ArticleRE::RempliMarque()
{
    const QStringList marques = ArticleCommun::elementsListe(QStringLiteral("\\marques.dat"));
    for (QComboBox* c : {text3, text103}) {
        c->clear();
        c->addItems(marques);
        c->setCurrentText(QString());
    }
}

void ArticleRE::Picture_Click(int Ligne)
{
    // Numbers outside 1..10 are ignored, so a stray call cannot index past m_lignes.
    if (Ligne >= 1 && Ligne <= 10)
        m_lignes[Ligne - 1].clic();
}

void ArticleRE::Text4_GotFocus()
{
    // The typed model is kept while the list is rebuilt. For example, "X5" stays in the box even
    // when the brand now chosen has no model of that name.
    const QString garde = Text4->currentText();
    Text4->clear();
    Text4->addItems(ArticleCommun::modelesDeMarque(text3->currentText()));
    Text4->model()->sort(0);
    Text4->setCurrentText(garde);
    ArticleCommun::peint(Text4, ArticleCommun::kCyan);
}

void ArticleRE::ToucheRecherche(int& KeyCode)
{
    // KeyCode is cleared once the key is handled. F5 searches and Esc closes, whichever field has
    // focus.
    if (KeyCode == Qt::Key_F5) {
        KeyCode = 0;
        RechercherArticle();
    } else if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        Cancel_Click();
    }
}

void ArticleRE::Ok_Click() { RechercherArticle(); }

void ArticleRE::Cancel_Click() { Unload(); }

// Returns true only when a filtered query was built, accepted and stored. A refused amount or
// date, an empty search and a failed query all return false.
bool ArticleRE::RechercherArticle()
{
    using E = EcritureRecherche;
    E e(kSelect);

    // Row 1, the article number: a prefix in state 0, compared as text otherwise.
    const QString a = Text1->text();
    // The second value counts only for Entre and HorsDe; those states need both values, or the row
    // is left out.
    const QString b = Text101->text();
    const int etat = m_lignes[0].etat();
    const bool deux = etat == EtatEntre || etat == EtatHorsDe;
    if (!a.isEmpty() && (!deux || !b.isEmpty())) {
        QString f = e.premiere() ? QStringLiteral(" where  (NumArticle") : QStringLiteral(" AND (NumArticle");
        switch (etat) {
        case EtatPlusGrand: f += QStringLiteral(" > ") + E::Q(a) + QStringLiteral(")"); break;
        case EtatPlusPetit: f += QStringLiteral(" < ") + E::Q(a) + QStringLiteral(")"); break;
        case EtatEntre: f += QStringLiteral(" BETWEEN ") + E::Q(a) + QStringLiteral("  AND ") + E::Q(b) + QStringLiteral(")"); break;
        case EtatHorsDe:
            f += QStringLiteral(" NOT BETWEEN ") + E::Q(a) + QStringLiteral("  AND ") + E::Q(b) + QStringLiteral(" )");
            break;
        // Any other state, 0 included, is a prefix search. For example, "12" becomes like '12*',
        // matching 12, 120 and 12A.
        default: f += QStringLiteral(" like ") + E::Q(a + QLatin1Char('*')) + QStringLiteral(")"); break;
        }
        e.ajoute(f);
    }
    // The ten LigneRecherche entries follow the picture rows. Index 5 is the price category and
    // index 9 the commissioning date; the state list has no entry.
    e.ligne(QStringLiteral("Type"), E::Texte, m_lignes[1].etat(), text2->currentText(), text102->currentText());
    e.ligne(QStringLiteral("Marque"), E::Texte, m_lignes[2].etat(), text3->currentText(), text103->currentText());
    e.ligne(QStringLiteral("Modele"), E::Texte, m_lignes[3].etat(), Text4->currentText(), Text104->currentText());
    e.ligne(QStringLiteral("Grandeur"), E::Nombre, m_lignes[4].etat(), MaskedGrandeur->ClipText(),
            Masked1Grandeur->ClipText());
    e.ligne(QStringLiteral("CatPrix"), E::Texte, m_lignes[5].etat(), Text7->text(), Text107->text());
    e.ligne(QStringLiteral("NumSerie"), E::Texte, m_lignes[6].etat(), Text8->text(), Text108->text());
    e.ligne(QStringLiteral("Fixation"), E::Texte, m_lignes[7].etat(), Text9->text(), Text109->text());
    // The state is compared for equality on its first ten characters, trimmed. A blank choice adds
    // no filter.
    const QString s = ListeEtat->currentText().left(10).trimmed();
    if (!s.isEmpty())
        e.ajoute((e.premiere() ? QStringLiteral(" where  EtatArticle = ") : QStringLiteral(" and  EtatArticle = ")) +
                 E::Q(s) + QStringLiteral(" "));
    e.ligne(QStringLiteral("Montantrap"), E::Nombre, m_lignes[8].etat(), MaskedMontantrap->ClipText(),
            Masked1Montantrap->ClipText());
    e.ligne(QStringLiteral("MiseEnService"), E::Date, m_lignes[9].etat(), MiseEnServiceDebut->text(),
            MiseEnServiceFin->text());
    // The buyer counts only while its row is shown (the sold and archived articles).
    const QString t = TextAcheteur->text();
    // The buyer is searched anywhere in the sale remarks, so "Mar" matches any remark containing
    // it.
    if (glb().GlbModeOuverture == 20 && !t.isEmpty())
        e.ajoute((e.premiere() ? QStringLiteral(" where  VenteRemarques like ")
                               : QStringLiteral(" and  VenteRemarques like ")) +
                 E::Q(QLatin1Char('*') + t + QLatin1Char('*')) + QStringLiteral(" "));

    if (!e.nombreRefuse().isEmpty()) {
        // Nothing is written: the list keeps its query and the clerk corrects the amount.
        dialogs().MsgBox(TexteNumero(724) + e.nombreRefuse(), vbExclamation, QString());
        return false;
    }
    if (!e.dateRefusee().isEmpty()) {
        // Nothing is written: the clerk corrects the date (31.02.2003 is no day).
        dialogs().MsgBox(LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"),
                                        QStringLiteral("MsgFmtDatInc")) +
                             QStringLiteral(" : ") + e.dateRefusee(),
                         vbExclamation, QString());
        return false;
    }
    Globals& g = glb();
    // With no criterion, the list is reset to every article when that query can be read. The
    // window stays open after its message.
    if (!e.compte()) {
        if (auto q = requeteListe(kSelect))
            g.GlbSqlArticle = *q;
        dialogs().MsgBox(TexteNumero(458), vbInformation, QString());
        return false;
    }
    // The order clause is added only after the criteria, so it follows the last where or AND.
    e.termine(QStringLiteral(" order by NumArticle"));
    QString erreur;
    const auto q = requeteListe(e.texte(), &erreur);
    if (!q) {
        dialogs().MsgBox(erreur, vbExclamation, QString());
        return false;
    }
    // The window closes only once the filtered query is accepted. On error the clerk keeps what
    // was typed.
    g.GlbSqlArticle = *q;
    Unload();
    return true;
}
