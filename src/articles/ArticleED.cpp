/*
 * The article edit window. It adds (GlbModeArticle 1), rewrites (0) or deletes (2) an Article row.
 * The row lies in the main database when GlbModeOuverture is 10 and in GlbBaseDonneearticle
 * otherwise; the sale panel is filled and written only when GlbModeOuverture is 20. Form_Load
 * fills the pick lists, then ChargeArticle reads the row of GlbCleArticle, registers each number
 * with MontreNombre and snapshots the row in m_charge. OK and F9 run controleSaisie,
 * EnregistreArticle and apresEnregistrement. A save of an existing row runs in one transaction: it
 * checks m_charge, writes the fields, adds only the changed counter deltas, and rereads the
 * snapshot. In step mode the hidden HScroll1 holds the row of GrilleListe that Command1 and
 * Command2 move through.
 */
#include "articles/ArticleED.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "articles/ArticleCommun.h"
#include "articles/FichierMaitre.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/TextBox.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/FenetrePrincipale.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace {

using namespace ArticleF;

// The Montant form, used for every price and value box.
QString deuxDecimales(const QVariant& v) { return TexteNombre(v.toDouble(), FormesNombre::Montant); }

// A number as a box shows it when no format applies.
QString nombre(const QVariant& v) { return TexteNombre(v.toDouble(), FormesNombre::QuinzeAuPoste); }

// Called with -1 in add mode, only to open a recordset for addNew.
Query parCle(int32_t cle) { return Query(QStringLiteral("SELECT * FROM Article WHERE Cle = ?"), {cle}); }

}  // namespace

ArticleED::ArticleED(QWidget* parent) : Form(parent) { construitFenetre(); }

void ArticleED::construitFenetre()
{
    setObjectName(QStringLiteral("ArticleED"));
    setWindowTitle(QStringLiteral("h"));
    auto* grille = new QGridLayout(this);
    int ligne = 0;
    // Each caption is named "Label_" plus the field's name, so declare can find it later. A field
    // in column 1 ends the row, so fields pair off two per row.
    auto ajoute = [&](QWidget* champ, const QString& nom, const QString& libelle, int colonne = 0) {
        champ->setObjectName(nom);
        auto* l = new QLabel(libelle, this);
        l->setObjectName(QStringLiteral("Label_") + nom);
        grille->addWidget(l, ligne, colonne * 2);
        grille->addWidget(champ, ligne, colonne * 2 + 1);
        if (colonne == 1)
            ++ligne;
    };
    auto texte = [&](int max) {
        auto* t = new QLineEdit(this);
        if (max > 0)
            TextBox::setMaxLength(t, max);
        return t;
    };
    auto masque = [&](int max) {
        auto* m = new MaskedEdit(this);
        TextBox::setMaxLength(m, max);
        return m;
    };
    auto combo = [&](bool trie) {
        auto* c = new QComboBox(this);
        // Editable with NoInsert: the clerk may type a value outside the list, and the list does
        // not grow with it.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        if (trie)
            c->model()->sort(0);
        return c;
    };

    MiseEnService = new MaskedEdit(this);
    // The mask, prompt and format agree with the "dd.MM.yyyy" text Form_Load writes, and with what
    // DateSerial reads back on save.
    MiseEnService->setMask(QStringLiteral("##.##.####"));
    MiseEnService->setPromptChar(QLatin1Char('_'));
    MiseEnService->setFormat(QStringLiteral("dd.MM.yyyy"));
    ajoute(MiseEnService, "MiseEnService", TexteNumero(309), 0);
    Text1 = texte(15);
    ajoute(Text1, "Text1", TexteNumero(354), 1);
    Combo1 = combo(false);
    ajoute(Combo1, "Combo1", TexteNumero(355), 0);
    ListeEtat = combo(true);
    ajoute(ListeEtat, "ListeEtat", TexteNumero(308), 1);
    Combo2 = combo(true);
    ajoute(Combo2, "Combo2", TexteNumero(356), 0);
    Text4 = combo(true);
    ajoute(Text4, "Text4", TexteNumero(357), 1);
    MaskedGrandeur = new MaskedEdit(this);
    MaskedGrandeur->setFormat(QStringLiteral("###0"));
    ajoute(MaskedGrandeur, "MaskedGrandeur", TexteNumero(358), 0);
    Text6 = texte(10);
    ajoute(Text6, "Text6", TexteNumero(359), 1);
    Combo3 = combo(false);
    ajoute(Combo3, "Combo3", TexteNumero(360), 0);
    TxtCatMultiple = texte(150);
    ajoute(TxtCatMultiple, "TxtCatMultiple", TexteNumero(954), 1);
    AutoMulti = new QCheckBox(TexteNumero(655), this);
    AutoMulti->setObjectName(QStringLiteral("AutoMulti"));
    grille->addWidget(AutoMulti, ligne, 1);
    Text8 = texte(20);
    ajoute(Text8, "Text8", TexteNumero(361), 1);
    Text9 = combo(false);
    ajoute(Text9, "Text9", TexteNumero(362), 0);
    MaskedValAchat = masque(20);
    ajoute(MaskedValAchat, "MaskedValAchat", TexteNumero(363), 1);
    PrixVenteSki = texte(20);
    ajoute(PrixVenteSki, "PrixVenteSki", TexteNumero(955), 0);
    PrixVenteFix = texte(20);
    ajoute(PrixVenteFix, "PrixVenteFix", TexteNumero(956), 1);
    MaskedValVente = masque(20);
    ajoute(MaskedValVente, "MaskedValVente", TexteNumero(364), 0);
    locSaisFr = texte(20);
    ajoute(locSaisFr, "locSaisFr", TexteNumero(957), 1);
    LocSaisPr = texte(20);
    ajoute(LocSaisPr, "LocSaisPr", TexteNumero(958), 0);
    JoursLoca = texte(20);
    ajoute(JoursLoca, "JoursLoca", TexteNumero(365), 1);
    MontantRapporte = texte(20);
    ajoute(MontantRapporte, "MontantRapporte", TexteNumero(366), 0);
    MontantTest = texte(20);
    ajoute(MontantTest, "MontantTest", TexteNumero(959), 1);

    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameShape(QFrame::Panel);
    auto* vente = new QGridLayout(Panel3D1);
    auto venteChamp = [&](QLineEdit*& champ, const char* nom, int numero, int rang) {
        champ = new QLineEdit(Panel3D1);
        champ->setObjectName(QString::fromLatin1(nom));
        TextBox::setMaxLength(champ, 20);
        vente->addWidget(new QLabel(TexteNumero(numero), Panel3D1), rang, 0);
        vente->addWidget(champ, rang, 1);
    };
    venteChamp(VentePrixText, "VentePrixText", 306, 0);
    venteChamp(DateVenteText, "DateVenteText", 307, 1);
    venteChamp(REmarquesVenteText, "REmarquesVenteText", 305, 2);
    ++ligne;
    grille->addWidget(Panel3D1, ligne++, 0, 1, 4);

    auto bouton = [&](const char* nom, const QString& titre, void (ArticleED::*clic)()) {
        auto* b = new QPushButton(titre, this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, clic);
        return b;
    };
    OK = bouton("OK", TexteNumero(328), &ArticleED::OK_Click);
    CANCEL = bouton("CANCEL", TexteNumero(329), &ArticleED::CANCEL_Click);
    Command1 = bouton("Command1", TexteNumero(3147), &ArticleED::Command1_Click);
    Command2 = bouton("Command2", TexteNumero(3148), &ArticleED::Command2_Click);
    Command3 = bouton("Command3", TexteNumero(656), &ArticleED::Command3_Click);
    Command3->setToolTip(TexteNumero(3009));
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {OK, CANCEL, Command1, Command2, Command3})
        boutons->addWidget(b);
    grille->addLayout(boutons, ligne++, 0, 1, 4);
    // Both step buttons stay hidden until Form_Load decides on step mode.
    Command1->hide();
    Command2->hide();

    // Text2 stays hidden. In add mode it keeps the number last tried, so OK_Click can refuse the
    // same number twice in a row.
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    TextBox::setMaxLength(Text2, 15);
    Text2->hide();
    // HScroll1 is never shown. It holds the current grid row and its bounds for pas.
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->hide();

    // Each field is painted white first, the colour FiltreFocus restores on focus loss, so the
    // start matches the rest of the window.
    const QList<QWidget*> cyan = {MiseEnService, Text1,  Combo1,         Combo2,        Text4,          ListeEtat,
                                  MaskedGrandeur, Text6, Combo3,         Text8,         Text9,          MaskedValAchat,
                                  PrixVenteSki,   PrixVenteFix, MaskedValVente};
    ArticleCommun::cyanAuFocus(cyan);
    for (QWidget* w : cyan)
        ArticleCommun::peint(w, ArticleCommun::kBlanc);
    // The filter goes on the combo and on its line edit, so focus entering either refreshes the
    // model list.
    Text4->installEventFilter(this);
    if (Text4->lineEdit())
        Text4->lineEdit()->installEventFilter(this);

    for (QWidget* w : QList<QWidget*>{Text1,        Combo1,         Combo2,        Text4,         MaskedGrandeur,
                                      Text6,        Combo3,         Text8,         Text9,         MaskedValAchat,
                                      PrixVenteSki, PrixVenteFix,   locSaisFr,     LocSaisPr,     ListeEtat,
                                      VentePrixText, DateVenteText, REmarquesVenteText})
        routeKeys(w, [this](int& k, int) {
            // The code is saved before k is zeroed, so ToucheEditionArticle still sees Escape or
            // F9 while the field no longer gets the key. Other keys pass through untouched and the
            // handler ignores them.
            const int code = k;
            if (code == Qt::Key_Escape || code == Qt::Key_F9)
                k = 0;
            ToucheEditionArticle(code);
        });
    // The sale value box has its own handler, which adds Enter on top of Escape and F9.
    routeKeys(MaskedValVente, [this](int& k, int s) { MaskedValVente_KeyDown(k, s); });

    // Sizes, prices, amounts and days: each a number, named by its caption.
    const auto declare = [this](QLineEdit* b, const FormeSaisie& forme = FormesSaisie::Positif) {
        // The caption is found through its "Label_" name and read only when a message needs it, so
        // the message names the field as shown.
        const QLabel* l = findChild<QLabel*>(QStringLiteral("Label_") + b->objectName());
        DeclareNombre(b, [l] { return l->text(); }, forme);
    };
    for (QLineEdit* b : {static_cast<QLineEdit*>(MaskedGrandeur), static_cast<QLineEdit*>(MaskedValAchat),
                         PrixVenteSki, PrixVenteFix, static_cast<QLineEdit*>(MaskedValVente), locSaisFr, LocSaisPr})
        declare(b);
    // Days must be an integer from 0 to 32767, so CInt16 on save keeps the value unchanged. The
    // two counters may be any number, negatives included.
    declare(JoursLoca, FormesSaisie::Entre(FormesSaisie::Entier, 0, 32767));
    declare(MontantRapporte, FormesSaisie::Nombre);
    declare(MontantTest, FormesSaisie::Nombre);
    // The sale price has no "Label_" caption, so its caption text is passed directly.
    DeclareNombre(VentePrixText, [] { return TexteNumero(306); }, FormesSaisie::Positif);
}

bool ArticleED::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == Text4 || watched == Text4->lineEdit()))
        Text4_GotFocus();
    // The event goes on to the base filter, so focus still moves as usual.
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- loading

void ArticleED::Form_Load()
{
    Globals& g = glb();
    // Today's date is the default for a new article; ChargeArticle writes over it when a row is
    // loaded.
    MiseEnService->setText(Date().toString(QStringLiteral("dd.MM.yyyy")));
    // With GlbCtrPassArt at 1, OK, and therefore F9, work only while the main window's lock is
    // open.
    OK->setEnabled(g.GlbCtrPassArt != 1 || principale().verrouOuvert());
    RempliType();
    ListeEtat->clear();
    ListeEtat->addItems({QStringLiteral("Actif"), QStringLiteral("Vendu"), QStringLiteral("Cassé"),
                         QStringLiteral("Volé")});
    ListeEtat->model()->sort(0);
    ListeEtat->setCurrentText(QStringLiteral("Actif"));
    const bool principale = g.GlbModeOuverture == 10;
    Panel3D1->setVisible(!principale);
    // Step mode needs the main database, edit mode and a grid. The range starts at 1 to skip the
    // heading, and max() keeps a valid range when the grid has only its heading. Example: heading
    // plus 5 rows gives 1..5.
    m_pasAPas = principale && g.GlbModeArticle == 0 && GrilleListe;
    if (m_pasAPas) {
        HScroll1->setMinimum(1);
        HScroll1->setMaximum(std::max(1, GrilleListe->Rows() - 1));
        HScroll1->setValue(GrilleListe->Row());
    }
    Command1->setVisible(m_pasAPas);
    Command2->setVisible(m_pasAPas);
    RempliMarque();
    RempliCategoriePrix();
    RempliFixation();
    OK->setText(TexteNumero(328));
    CANCEL->setText(TexteNumero(329));
    // In add mode nothing is loaded, and the button that switches to adding is hidden.
    if (g.GlbModeArticle != 1)
        ChargeArticle();
    else
        Command3->hide();
    // The number given to PreRempliNumero is applied last, so no loading overwrites it; a null
    // string means none was given.
    if (!m_numeroPreRempli.isNull())
        Text1->setText(m_numeroPreRempli);
}

void ArticleED::RempliType()
{
    Combo1->clear();
    // Types keep their file order; brands are sorted.
    Combo1->addItems(ArticleCommun::elementsListe(QStringLiteral("\\Type.Dat")));
    Combo1->setCurrentText(QString());
}

void ArticleED::RempliMarque()
{
    Combo2->clear();
    Combo2->addItems(ArticleCommun::elementsListe(QStringLiteral("\\marques.dat")));
    Combo2->model()->sort(0);
    Combo2->setCurrentText(QString());
}

void ArticleED::RempliCategoriePrix()
{
    Combo3->clear();
    auto db = OuvreBase(glb().GlbBase, Silencieux);
    if (!db)
        return;
    // Each tariff is listed as "code : name", which CodeCategoriePrix later cuts back to the code.
    Recordset rs(*db, Query(QStringLiteral("SELECT CategoriePrix, NomCat FROM Tarif")));
    for (; !rs.eof(); rs.moveNext())
        Combo3->addItem(rs.fieldText(QStringLiteral("CategoriePrix")) + QStringLiteral(" : ") +
                        rs.fieldText(QStringLiteral("NomCat")));
    Combo3->setCurrentText(QString());
}

QString ArticleED::CodeCategoriePrix() const
{
    // An entry of the list is the code, " : " and the name; a tariff without a code gives
    // no code at all, never the ":" of its entry.
    const QString t = Combo3->currentText();
    const qsizetype separateur = t.indexOf(QStringLiteral(" : "));
    // "A : Adult" gives "A", "AB : X" gives "A", a typed "B" gives "B", and " : Name" gives
    // nothing, which controleSaisie refuses.
    return (separateur < 0 ? t : t.left(separateur)).trimmed().left(1);
}

void ArticleED::RempliFixation()
{
    Text9->clear();
    if (auto db = OuvreBase(glb().GlbBase, Silencieux)) {
        // GROUP BY lists each stored binding once; Null shows as "-", which is also the default.
        Recordset rs(*db, Query(QStringLiteral("SELECT Fixation FROM Article GROUP BY Fixation")));
        for (; !rs.eof(); rs.moveNext()) {
            const QVariant f = rs.field(0);
            Text9->addItem(f.isNull() || !f.isValid() ? QStringLiteral("-") : f.toString());
        }
    }
    Text9->setCurrentText(QStringLiteral("-"));
}

QString ArticleED::baseDeLArticle() const
{
    // GlbModeOuverture 10 means the main database; any other value means GlbBaseDonneearticle.
    return glb().GlbModeOuverture == 10 ? glb().GlbBase : glb().GlbBaseDonneearticle;
}

void ArticleED::ChargeArticle()
{
    const Globals& g = glb();
    // Repeated here because pas reloads through this method without Form_Load.
    Panel3D1->setVisible(g.GlbModeOuverture != 10);
    auto db = OuvreBase(baseDeLArticle());
    if (!db)
        return;
    Recordset rs(*db, parCle(g.GlbCleArticle));
    if (rs.eof()) {
        // A key deleted meanwhile: nothing to show, and nothing will be written over it.
        dialogs().MsgBox(TexteNumero(712), vbExclamation);
        return;
    }
    const QVariant mes = rs.field(ArticleF::MiseEnService);
    // A Null date leaves the box empty rather than showing the mask's default.
    MiseEnService->setText(mes.isNull() || !mes.isValid() ? QString() : DateSerial::toText(mes.toDouble()));
    Text1->setText(rs.fieldText(NumArticle));
    Combo1->setCurrentText(rs.fieldText(Type));
    ListeEtat->setCurrentText(rs.fieldText(EtatArticle));
    Combo2->setCurrentText(rs.fieldText(Marque));
    Text4->setCurrentText(rs.fieldText(Modele));
    // Each number as its box writes it; a save writes back what the clerk left untouched as
    // it was stored, whatever decimals the box leaves out (33.333 shown 33.33).
    const auto montre = [&rs](QLineEdit* boite, const QString& champ, const std::function<QString(const QVariant&)>& ecrit) {
        const QVariant v = rs.field(champ);
        // MontreNombre keeps the stored value beside the shown text; each field picks its own
        // writing.
        MontreNombre(boite, v.toDouble(), ecrit(v));
    };
    montre(MaskedGrandeur, Grandeur, nombre);
    Text6->setText(rs.fieldText(Couleur));
    Combo3->setCurrentText(rs.fieldText(CatPrix));
    TxtCatMultiple->setText(rs.fieldText(MultiCategorie));
    AutoMulti->setChecked(rs.fieldDouble(ArticleF::AutoMulti) != 0);
    Text8->setText(rs.fieldText(NumSerie));
    Text9->setCurrentText(rs.fieldText(Fixation));
    montre(MaskedValAchat, ValAchat, deuxDecimales);
    montre(PrixVenteSki, ArticleF::PrixVenteSki, deuxDecimales);
    montre(PrixVenteFix, ArticleF::PrixVenteFix, deuxDecimales);
    montre(MaskedValVente, ValVente, deuxDecimales);
    montre(locSaisFr, PrixLocSaisFrs, deuxDecimales);
    montre(LocSaisPr, PrixLocSaisPourcents,
           [](const QVariant& v) { return MaskedEdit::formatValue(nombre(v), QStringLiteral("#0")); });
    montre(JoursLoca, JoursLoc, [](const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : nombre(v); });
    const auto montant = [](const QVariant& v) { return FormateMontant(v.toDouble()); };
    montre(MontantRapporte, Montantrap, montant);
    montre(this->MontantTest, ArticleF::MontantTest, montant);
    m_charge.clear();
    DataError pourquoi;
    // The snapshot is keyed by the trimmed number. The three counters are named apart, since the
    // save writes them only as additions through ajouteCompteurs.
    if (!m_charge.load(*db, ArticleF::Table, rs.fieldText(NumArticle).trimmed(), parCle(g.GlbCleArticle), &pourquoi,
                       {JoursLoc, Montantrap, ArticleF::MontantTest}))
        ErreurBase(pourquoi);
    // The sale fields are read only when the window was opened for sales.
    if (g.GlbModeOuverture == 20) {
        const QVariant prix = rs.field(VentePrix);
        VentePrixText->setText(prix.isNull() || !prix.isValid() ? QString() : nombre(prix));
        const QVariant date = rs.field(VenteDate);
        DateVenteText->setText(date.isNull() || !date.isValid() ? QString() : DateSerial::toText(date.toDouble()));
        REmarquesVenteText->setText(rs.fieldText(VenteRemarques));
    }
}

// ---------------------------------------------------------------- saving

bool ArticleED::controleSaisie()
{
    // The untrimmed text is tested here; the duplicate check and the write use the trimmed number.
    if (Text1->text().isEmpty()) {
        dialogs().MsgBox(TexteNumero(811), vbExclamation, QString());
        return false;
    }
    if (CodeCategoriePrix().isEmpty()) {
        dialogs().MsgBox(TexteNumero(480), vbExclamation, QString());
        return false;
    }
    // Sizes, prices, amounts and days: each a number, or nothing is saved.
    for (QLineEdit* b : montants())
        if (!ControleNombre(b))
            return false;
    return true;
}

void ArticleED::OK_Click()
{
    if (!controleSaisie())
        return;
    const int16_t mode = glb().GlbModeArticle;
    if (mode == 1) {
        // The same number as the add just tried is refused before the database is opened.
        if (Text1->text() == Text2->text()) {
            dialogs().MsgBox(TexteNumero(72));
            return;
        }
        const bool fait = EnregistreArticle();
        // Text2 takes the number whatever the outcome of the save.
        Text2->setText(Text1->text());
        apresEnregistrement(fait);
        return;
    }
    apresEnregistrement(EnregistreArticle());
}

void ArticleED::ToucheEditionArticle(int KeyCode)
{
    // Escape closes without saving.
    if (KeyCode == Qt::Key_Escape) {
        Unload();
    } else if (KeyCode == Qt::Key_F9) {
        // F9 saves as OK does, under the same checks and the same password lock.
        if (!OK->isEnabled() || !controleSaisie())
            return;
        apresEnregistrement(EnregistreArticle());
    }
}

void ArticleED::MaskedValVente_KeyDown(int& KeyCode, int)
{
    if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
        // Enter fills the sale value with the ski price plus the binding price, for example 300 +
        // 50.5 giving 350.5 in the Montant form, and the key goes no further.
        MaskedValVente->setText(deuxDecimales(NombreCourant(PrixVenteSki) + NombreCourant(PrixVenteFix)));
        KeyCode = 0;
        return;
    }
    const int code = KeyCode;
    if (code == Qt::Key_Escape || code == Qt::Key_F9)
        KeyCode = 0;
    ToucheEditionArticle(code);
}

void ArticleED::apresEnregistrement(bool fait)
{
    const int16_t mode = glb().GlbModeArticle;
    // The name kept in m_supprime tells which article was removed; a failed delete keeps the
    // window open.
    if (mode == 2) {
        // The deleted article is gone: the window closes rather than offer it again.
        if (fait) {
            dialogs().MsgBox(TexteNumero(775) + m_supprime);
            Unload();
        }
        return;
    }
    if (mode == 0) {
        if (fait)
            dialogs().MsgBox(TexteNumero(505));
        return;
    }
    // An add closes the window only when GlbOperateur1 is 0, as OuvreCreation sets it, and the
    // attempt did not fail in the database. A success or a refused duplicate closes it.
    if (mode == 1 && glb().GlbOperateur1 == 0 && m_dernierAjout != AjoutEchoue)
        Unload();
}

std::optional<bool> ArticleED::NumArticleLibre(Database& Base, const QString& Numero)
{
    // No row with that number means the number is free. A read failure is reported and gives
    // nothing, so the add stops.
    Recordset rs(Base, Query(QStringLiteral("SELECT Type FROM Article WHERE NumArticle = ?"), {Numero}));
    if (!rs.isOpen()) {
        dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical);
        return std::nullopt;
    }
    return rs.eof();
}

bool ArticleED::lisVente(QVariant* prix, QVariant* date)
{
    // The sale price as any price is typed ("350,50", "1'250.00"); an empty box keeps none.
    if (VentePrixText->text().trimmed().isEmpty())
        *prix = QVariant();
    else if (const std::optional<double> v = ControleNombre(VentePrixText))
        *prix = *v;
    else
        return false;
    const QString d = DateVenteText->text().trimmed();
    bool ok = false;
    // ok is used only for a non-empty date; an empty box stores Null.
    const double serial = DateSerial::fromText(d, &ok);
    if (d.isEmpty())
        *date = QVariant();
    else if (ok)
        *date = DateSerial::toDate(serial);
    else {
        dialogs().MsgBox(TexteNumero(756) + d, vbExclamation);
        return false;
    }
    return true;
}

void ArticleED::ecritChamps(Recordset& rs, bool avecCompteurs)
{
    rs.setField(NumArticle, Text1->text().trimmed());
    // Type, brand and state are cut to 10, 20 and 10 characters; the model, colour and serial
    // number are written as typed.
    rs.setField(Type, Combo1->currentText().left(10));
    rs.setField(Marque, Combo2->currentText().left(20));
    rs.setField(Modele, Text4->currentText());
    // The boxes were checked (controleSaisie): each holds its number, or the stored one it shows untouched.
    rs.setField(Grandeur, NombreCourant(MaskedGrandeur));
    rs.setField(Couleur, Text6->text());
    rs.setField(CatPrix, CodeCategoriePrix());
    rs.setField(NumSerie, Text8->text());
    rs.setField(Fixation, Text9->currentText());
    rs.setField(ValAchat, NombreCourant(MaskedValAchat));
    rs.setField(ValVente, NombreCourant(MaskedValVente));
    rs.setField(ArticleF::PrixVenteSki, NombreCourant(PrixVenteSki));
    rs.setField(ArticleF::PrixVenteFix, NombreCourant(PrixVenteFix));
    // A new article writes its counters as typed. A rewrite passes false and leaves them to
    // ajouteCompteurs.
    if (avecCompteurs) {
        rs.setField(JoursLoc, int(CInt16(NombreCourant(JoursLoca))));
        rs.setField(Montantrap, NombreCourant(MontantRapporte));
        rs.setField(ArticleF::MontantTest, NombreCourant(this->MontantTest));
    }
    rs.setField(EtatArticle, ListeEtat->currentText().left(10));
    rs.setField(MultiCategorie, TxtCatMultiple->text());
    // Stored as 1 or 0, while loading ticks the box for any non-zero value.
    rs.setField(ArticleF::AutoMulti, AutoMulti->isChecked() ? 1 : 0);
    rs.setField(PrixLocSaisFrs, NombreCourant(locSaisFr));
    rs.setField(PrixLocSaisPourcents, NombreCourant(LocSaisPr));
    bool ok = false;
    const double mes = DateSerial::fromText(MiseEnService->Text(), &ok);
    // An empty or unreadable commissioning date leaves the field as it is: the stored date on a
    // rewrite, nothing on an add.
    if (ok)
        rs.setField(ArticleF::MiseEnService, DateSerial::toDate(mes));
}

QList<QLineEdit*> ArticleED::montants() const
{
    // Every number box: controleSaisie checks them all, and after a save each is marked as stored.
    return {MaskedGrandeur, MaskedValAchat, PrixVenteSki, PrixVenteFix, MaskedValVente, locSaisFr,
            LocSaisPr,      JoursLoca,      MontantRapporte, MontantTest};
}

bool ArticleED::ajouteCompteurs(Database& db, int32_t cle, DataError* pourquoi)
{
    // A season's archiving or the second-hand valuation may have raised them meanwhile:
    // only what the clerk changed here is added.
    QList<QPair<QString, QVariant>> ajouts;
    // A box left as it was loaded adds nothing, whatever the decimals its text leaves out.
    const auto ecart = [](QLineEdit* boite) {
        // Loaded 10, typed 12, raised meanwhile to 15 elsewhere: the delta 2 is added, giving 17.
        return NombreChange(boite) ? NombreCourant(boite) - NombreMontre(boite).value_or(0) : 0.0;
    };
    // Both sides go through CInt16, as the write does, so the day delta is a whole number.
    const int jours = NombreChange(JoursLoca)
                          ? int(CInt16(NombreCourant(JoursLoca))) - int(CInt16(NombreMontre(JoursLoca).value_or(0)))
                          : 0;
    const double montant = ecart(MontantRapporte);
    const double test = ecart(this->MontantTest);
    if (jours != 0)
        ajouts.append({JoursLoc, jours});
    if (montant != 0)
        ajouts.append({Montantrap, montant});
    if (test != 0)
        ajouts.append({ArticleF::MontantTest, test});
    return StoredState::addTo(db, ArticleF::Table, ArticleF::Cle, cle, ajouts, pourquoi);
}

bool ArticleED::EnregistreArticle()
{
    Globals& g = glb();
    // Reset at each attempt, so apresEnregistrement judges this attempt alone.
    m_dernierAjout = PasDAjout;
    if (g.GlbModeArticle == 1) {
        const QString numero = Text1->text().trimmed();
        // A main database that cannot be opened or read is said as such: the clerk keeps
        // what was typed and looks for no duplicate.
        auto db = OuvreBase(g.GlbBase);
        // A database that cannot be opened gives no answer, counted like a read failure.
        const std::optional<bool> libre = db ? NumArticleLibre(*db, numero) : std::nullopt;
        if (!libre) {
            m_dernierAjout = AjoutEchoue;
            return false;
        }
        if (!*libre) {
            dialogs().MsgBox(TexteNumero(85));
            m_dernierAjout = AjoutRefuse;
            return false;
        }
        Recordset rs;
        rs.open(*db, parCle(-1));
        if (!rs.addNew()) {
            dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical);
            m_dernierAjout = AjoutEchoue;
            return false;
        }
        // A new row takes every field, counters included.
        ecritChamps(rs);
        if (!rs.update()) {
            // Nothing was added: the clerk keeps what was typed.
            dialogs().MsgBox(RaisonBase(rs.reason()), vbCritical);
            m_dernierAjout = AjoutEchoue;
            return false;
        }
        // After the message the focus returns to the number, ready for the next article.
        dialogs().MsgBox(TexteNumero(71));
        Text1->setFocus();
        // The list query is narrowed to the new number, quoted by EcritureRecherche::Q. When
        // requeteListe gives nothing, GlbSqlArticle keeps its old value.
        const QString texte = QStringLiteral(" select * from Article where NumArticle = ") +
                              FichierMaitre::EcritureRecherche::Q(numero);
        if (auto q = FichierMaitre::requeteListe(texte))
            g.GlbSqlArticle = *q;
        return true;
    }

    auto db = OuvreBase(baseDeLArticle());
    if (!db)
        return false;
    Recordset rs(*db, parCle(g.GlbCleArticle));
    if (rs.eof()) {
        dialogs().MsgBox(TexteNumero(712), vbExclamation);
        return false;
    }
    const bool supprime = g.GlbModeArticle == 2;
    if (supprime) {
        // A refusal from ControleLiensArticle stops the delete before any question is asked.
        if (!ControleLiensArticle())
            return false;
        // The article is named as stored, whatever the fields show now.
        const QString nom = QStringList{rs.fieldText(NumArticle).trimmed(), rs.fieldText(Marque).trimmed(),
                                        rs.fieldText(Modele).trimmed()}
                                .join(QLatin1Char(' '))
                                .trimmed();
        const QString question = LitTexteLangue(g.GlbFichierLangue, QStringLiteral("CODELANGUE"),
                                                QStringLiteral("MsgQuestSupprArt"));
        // The default button is No; any answer other than Yes cancels.
        if (dialogs().MsgBox(question + nom + QStringLiteral(" ?"), vbYesNo + vbQuestion + vbDefaultButton2,
                             QString()) != vbYes)
            return false;
        // Kept for the message once the row is gone.
        m_supprime = nom;
    } else if (g.GlbModeArticle != 0) {
        return false;
    }
    QVariant prix, date;
    const bool vente = g.GlbModeOuverture == 20;
    // The sale values are read before the transaction opens, so a bad entry stops the save before
    // anything is checked or written.
    if (!supprime && vente && !lisVente(&prix, &date))
        return false;

    // The check and the write are one: another workstation's change since the load is
    // never written over, nor an article deleted that was changed meanwhile.
    Transaction t(*db);
    // If the row changed since the load, nothing is written, and ChargeArticle can show the
    // current version.
    if (!ControleCharge(*db, t, m_charge, [this] { ChargeArticle(); }))
        return false;
    // Read again inside the transaction, so the write applies to the row as it now stands; a row
    // deleted in between is reported.
    rs.requery();
    if (rs.eof()) {
        dialogs().MsgBox(TexteNumero(712), vbExclamation);
        return false;
    }
    if (supprime) {
        if (!rs.remove() || !t.commit()) {
            dialogs().MsgBox(RaisonBase(rs.lastError().isEmpty() ? db->reason() : rs.reason()), vbCritical);
            return false;
        }
        m_charge.clear();
        return true;
    }
    rs.edit();
    ecritChamps(rs, false);
    if (vente) {
        rs.setField(VentePrix, prix);
        rs.setField(VenteDate, date);
        rs.setField(VenteRemarques, REmarquesVenteText->text());
    }
    DataError pourquoi;
    // The snapshot is reread into a copy, so m_charge changes only once the commit succeeds.
    StoredState::Loaded apres = m_charge;
    if (!rs.update() || !ajouteCompteurs(*db, g.GlbCleArticle, &pourquoi) || !apres.reread(*db, &pourquoi)
        || !t.commit()) {
        // The counter or reread error comes first, then the recordset's error, then the
        // database's, which for instance covers a failed commit.
        dialogs().MsgBox(RaisonBase(!pourquoi.isNull()      ? pourquoi
                                    : rs.lastError().isEmpty() ? db->reason()
                                                               : rs.reason()),
                         vbCritical);
        return false;
    }
    m_charge = apres;
    // After this, the next save compares with what was just written, so a second OK adds no delta
    // again.
    for (QLineEdit* b : montants())
        NombreEnregistre(b);
    // The list query is narrowed to the saved article's key.
    const QString texte = QStringLiteral(" select * from Article where  Cle = ") + QString::number(g.GlbCleArticle);
    if (auto q = FichierMaitre::requeteListe(texte))
        g.GlbSqlArticle = *q;
    return true;
}

// ---------------------------------------------------------------- other buttons

void ArticleED::CANCEL_Click() { Unload(); }

void ArticleED::pas(int delta)
{
    if (!GrilleListe)
        return;
    // At either end the value stays put, and the same row is loaded again: at maximum 5, a step of
    // +1 reloads row 5.
    const int v = HScroll1->value() + delta;
    if (v >= HScroll1->minimum() && v <= HScroll1->maximum())
        HScroll1->setValue(v);
    GrilleListe->setCol(0);
    GrilleListe->setRow(HScroll1->value());
    // The key comes from column 0 of the grid row; a row without a number gives 0.
    glb().GlbCleArticle = CLng32(GrilleListe->NumberMatrix(GrilleListe->Row(), 0).value_or(0));
    ChargeArticle();
}

void ArticleED::Command1_Click() { pas(-1); }
void ArticleED::Command2_Click() { pas(+1); }

// The open window switches to adding, keeping the loaded values as a start. GlbOperateur1 at 1
// keeps the window open after each add.
void ArticleED::Command3_Click()
{
    Command1->hide();
    Command2->hide();
    m_pasAPas = false;
    glb().GlbModeArticle = 1;
    glb().GlbOperateur1 = 1;
}

void ArticleED::Text4_GotFocus()
{
    // The list is rebuilt from the brand now in Combo2, while the model already typed is kept.
    const QString garde = Text4->currentText();
    Text4->clear();
    Text4->addItems(ArticleCommun::modelesDeMarque(Combo2->currentText()));
    Text4->model()->sort(0);
    Text4->setCurrentText(garde);
    ArticleCommun::peint(Text4, ArticleCommun::kCyan);
}

void ArticleED::OuvreCreation(const QString& Numero)
{
    Globals& g = glb();
    // Add mode with GlbOperateur1 at 0: the window closes after a successful add, and the given
    // number is prefilled.
    g.GlbModeArticle = 1;
    g.GlbOperateur1 = 0;
    ArticleED w;
    w.PreRempliNumero(Numero);
    showModal(w);
}
