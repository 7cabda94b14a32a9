#include "parties/LocClient.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "contract/Zaririon.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace {

constexpr int kTwips = 15;

// A field as the copy writes it: the stored text, numbers without needless decimals,
// the empty text for Null.
QString texteChamp(const Recordset& rs, const QString& champ)
{
    const QVariant v = rs.field(champ);
    if (v.isNull() || !v.isValid())
        return {};
    if (rs.fieldType(champ) == FieldType::Double)
        return TexteNombre(v.toDouble());
    return v.toString();
}

// Writes a text into a caller's box: a text box takes it, a combo box shows it.
void ecrit(QWidget* w, const QString& texte)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(texte);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        MontreTexteListe(c, texte);
}

}  // namespace

Form* FenetreAppelante(const QString& Classe)
{
    const QWidgetList fenetres = QApplication::topLevelWidgets();
    for (qsizetype i = fenetres.size() - 1; i >= 0; --i) {
        auto* f = qobject_cast<Form*>(fenetres.at(i));
        if (f && !f->isUnloaded() && f->isVisible() && formClassName(*f) == Classe)
            return f;
    }
    return nullptr;
}

LocClient::LocClient(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("LocClient"));
    setWindowTitle(QStringLiteral("Liste des clients"));
    setFixedSize(9930 / kTwips, 7785 / kTwips);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);
    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(0, 0, 9885 / kTwips, 7755 / kTwips);
    Grid1->setFixedCols(0);
    routeKeys(Grid1, [this](int& k, int s) { Grid1_KeyDown(k, s); });
}

void LocClient::Form_Load()
{
    const MENU1& m = menu1();
    move(int(m.width() / 2.0 - width() / 2.0), int(m.height() / 2.0 - height() / 2.0));
    EnteteGrilleClient();
    glb().GlbCleClient = 1;
    RempliGrilleClient();
}

void LocClient::EnteteGrilleClient()
{
    const char* cles[] = {"Nom", "Prenom", "Adresse", "Npa", "Localite", "Identite"};
    for (int i = 0; i < 6; ++i)
        Entete[size_t(i)] = LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), QString::fromLatin1(cles[i]));
    Grid1->setCols(7);
    const int largeurs[] = {1, 1800, 1500, 1800, 750, 1500, 1500};
    for (int c = 0; c < 7; ++c)
        Grid1->setColWidth(c, largeurs[c]);
    for (int c = 1; c <= 6; ++c)
        Grid1->setTextMatrix(0, c, Entete[size_t(c - 1)]);
}

QString LocClient::baseListe() const
{
    const Globals& g = glb();
    return g.GlbBaseClientRecherche.isEmpty() ? g.GlbBase : g.GlbBaseClientRecherche;
}

void LocClient::RempliGrilleClient()
{
    const Query q = glb().GlbSqlClient;
    if (q.isEmpty()) {
        Grid1->setRows(1);
        return;
    }
    auto base = OuvreBase(baseListe());
    Recordset rs;
    if (base && !rs.open(*base, q))
        ErreurBase(rs.lastError());
    menu1().Panel3D4->clear();
    // The grid is filled in one go: rows are counted in a full integer, so a long list
    // is shown whole.
    const int n = rs.isOpen() ? rs.recordCount() : 0;
    Grid1->setRows(n + 1);
    int r = 1;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext(), ++r) {
        Grid1->setTextMatrix(r, 0, QString::number(rs.fieldLong(ClientF::Cle)));
        const QString champs[] = {ClientF::Nom, ClientF::Prenom, ClientF::Adresse,
                                  ClientF::Npa, ClientF::Localite, ClientF::Identite};
        for (int c = 1; c <= 6; ++c)
            Grid1->setTextMatrix(r, c, rs.fieldText(champs[c - 1]));
    }
    menu1().Panel3D4->setText(QStringLiteral("No enr. : ") + TexteNombreSigne(n));
    Grid1->setCol(0);
    // One client found is current at once too, so F6 then Enter picks it.
    if (Grid1->Rows() >= 2) {
        Grid1->setRow(1);
        Grid1->setCol(0);
        glb().GlbCleClient = CLng32(Val(Grid1->TextMatrix(1, 0)));
    } else {
        Grid1->setRow(0);
        Grid1->setCol(0);
    }
}

void LocClient::Grid1_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        Unload();
        return;
    }
    if (KeyCode != Qt::Key_Return && KeyCode != Qt::Key_Enter)
        return;
    KeyCode = 0;
    Grid1->setCol(0);
    const QString cle = Grid1->TextMatrix(Grid1->Row(), 0);
    const double valeur = Val(cle);
    if (Grid1->Row() < 1 || valeur == 0)
        return;
    auto base = OuvreBase(baseListe());
    if (!base)
        return;
    Recordset rs(*base, Query(QStringLiteral("Select * from Client where Cle = ?"), {valeur}));
    if (!rs.isOpen()) {
        ErreurBase(rs.lastError());
        return;
    }
    // Deleted since the list was filled: nothing to copy, the clerk picks again.
    if (rs.eof()) {
        dialogs().MsgBox(TexteNumero(713), vbExclamation, windowTitle());
        return;
    }
    const int16_t appel = glb().GlbAppelListeClient;
    if (appel == 1)
        copieCaisse(rs, cle);
    else if (appel == 2)
        copieContrat(rs, cle);
    Unload();
}

// The till's customer block; its boxes are found by their names.
void LocClient::copieCaisse(const Recordset& rs, const QString& cle)
{
    Form* caisse = FenetreAppelante(QStringLiteral("Caisse"));
    if (!caisse)
        return;
    auto vers = [caisse](const char* nom, const QString& texte) {
        if (QWidget* w = caisse->findChild<QWidget*>(QString::fromLatin1(nom)))
            ecrit(w, texte);
    };
    using namespace ClientF;
    vers("ComboTitre", texteChamp(rs, Titre));
    vers("Text1", texteChamp(rs, Nom));
    vers("Text2", texteChamp(rs, Prenom));
    vers("Text3", texteChamp(rs, Adresse));
    vers("TxtAdresse2", texteChamp(rs, Adresse2));
    vers("TxtAdresse3", texteChamp(rs, Adresse3));
    vers("Text4", texteChamp(rs, Npa));
    vers("Text5", texteChamp(rs, Localite));
    vers("Text6", texteChamp(rs, Telephon));
    vers("Text7", texteChamp(rs, Identite));
    vers("TextRabais", rs.field(Rabais).isNull() ? QStringLiteral("0") : texteChamp(rs, Rabais));
    vers("NumCarteCredit", MasqueCarte(texteChamp(rs, NumCarteCredit)));
    vers("TxtDateEcheance", texteChamp(rs, DateEcheance));
    vers("Combo1", texteChamp(rs, Pays));
    vers("ComboFacTitre", texteChamp(rs, FacTitre));
    vers("TxtFacNom", texteChamp(rs, FacNom));
    vers("TxtFacPrenom", texteChamp(rs, FacPrenom));
    vers("TxtFacAdresse", texteChamp(rs, FacAdresse1));
    vers("TxtFacAdresse2", texteChamp(rs, FacAdresse2));
    vers("TxtFacAdresse3", texteChamp(rs, FacAdresse3));
    vers("TxtFacNpa", texteChamp(rs, FacNpa));
    vers("TxtFacLocalite", texteChamp(rs, FacLocalite));
    vers("ComboTxtFacPays", texteChamp(rs, FacPays));
    vers("TextNumClient", cle);
    vers("TextCAClient", FormateMontant(rs.fieldDouble(CAClient)));
}

void LocClient::copieContrat(const Recordset& rs, const QString& cle)
{
    auto* z = qobject_cast<Zaririon*>(FenetreAppelante(QStringLiteral("Zaririon")));
    if (!z)
        return;
    using namespace ClientF;
    z->TextNumClient->setText(cle);
    ecrit(z->ComboTitre, texteChamp(rs, Titre));
    z->Text1->setText(texteChamp(rs, Nom));
    ecrit(z->text2, texteChamp(rs, Prenom));
    z->Text3->setText(texteChamp(rs, Adresse));
    z->Text4->setText(texteChamp(rs, Npa));
    ecrit(z->Text5, texteChamp(rs, Localite));
    z->Text6->setText(texteChamp(rs, Telephon));
    z->Text7->setText(texteChamp(rs, Identite));
    ecrit(z->Combo1, texteChamp(rs, Pays));
    for (int i = 0; i < 4; ++i)
        z->PrenomInfo[size_t(i)]->setText(texteChamp(rs, prenom(i + 1)));
    for (int i = 0; i < 4; ++i)
        z->Poids[size_t(i)]->setText(texteChamp(rs, poids(i + 1)));
    for (int i = 0; i < 4; ++i)
        z->Semelle[size_t(i)]->setText(texteChamp(rs, sem(i + 1)));
    // A card number is never shown whole.
    z->TextCarteCredit->setText(MasqueCarte(texteChamp(rs, NumCarteCredit)));
    z->TextEcheance->setText(texteChamp(rs, DateEcheance));
    z->Text22->setText(texteChamp(rs, Adresse2));
    z->Text23->setText(texteChamp(rs, Adresse3));
    z->TextRabais->setText(rs.field(Rabais).isNull() ? QStringLiteral("0") : texteChamp(rs, Rabais));
    z->TextCAClient->setText(FormateMontant(rs.fieldDouble(CAClient)));
}
