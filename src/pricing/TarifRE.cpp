#include "pricing/TarifRE.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/Dialogs.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FichierMaitre;

namespace {

constexpr int kTwips = 15;

QRect place(int left, int top, int width, int height) { return Twips::rect(left, top, width, height); }

}  // namespace

TarifRE::TarifRE(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("TarifRE"));
    setWindowTitle(QStringLiteral("Tarif"));
    resize(7740 / kTwips, 2085 / kTwips);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont gras = font();
    gras.setBold(true);
    setFont(gras);

    auto label = [&](const char* nom, int top) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nom));
        l->setGeometry(place(120, top, 2100, 255));
        return l;
    };
    auto image = [&](const char* nom, int left, int top) {
        auto* p = new QLabel(this);
        p->setObjectName(QString::fromLatin1(nom));
        p->setGeometry(place(left, top, 255, 255));
        p->installEventFilter(this);
        return p;
    };
    auto texte = [&](const char* nom, const QRect& r, int limite) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nom));
        t->setGeometry(r);
        TextBox::setMaxLength(t, limite);
        return t;
    };
    Label1 = label("Label1", 120);
    Picture2 = image("Picture2", 2300, 120);
    Text1 = texte("Text1", place(2640, 120, 2000, 285), 20);
    Picture102 = image("Picture102", 5280, 120);
    Text101 = texte("Text101", place(5640, 120, 2000, 285), 20);
    Label2 = label("Label2", 480);
    Picture3 = image("Picture3", 2300, 480);
    Text2 = texte("Text2", place(2640, 480, 375, 285), 1);
    Picture103 = image("Picture103", 3300, 480);
    Text102 = texte("Text102", place(3660, 480, 375, 285), 1);

    Frame1 = new QGroupBox(QStringLiteral("Type Categorie Prix"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(place(120, 840, 3795, 675));
    auto option = [&](const char* nom, const char* caption, int left) {
        auto* o = new QRadioButton(QString::fromUtf8(caption), Frame1);
        o->setObjectName(QString::fromLatin1(nom));
        o->setGeometry(place(left, 300, 1200, 255));
        return o;
    };
    Option1 = option("Option1", "Zaririon", 120);
    Option2 = option("Option2", "Assurance", 1320);
    Option3 = option("Option3", "Toutes", 2580);
    // At most one kind; none at all while the list's kind is neither.
    auto* groupe = new QButtonGroup(this);
    groupe->setExclusive(true);
    for (QRadioButton* o : {Option1, Option2, Option3})
        groupe->addButton(o);

    auto bouton = [&](const char* nom, int x, void (TarifRE::*clic)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        b->setGeometry(place(x, 1500, 1215, 495));
        connect(b, &QPushButton::clicked, this, clic);
        return b;
    };
    Ok = bouton("Ok", 5160, &TarifRE::OK_Click);
    Cancel = bouton("Cancel", 6420, &TarifRE::CANCEL_Click);

    Globals& g = glb();
    m_nomCat = LigneRecherche(&g.GlbOperateur1, Picture2, Picture102, Text101);
    m_categoriePrix = LigneRecherche(&g.GlbOperateur2, Picture3, Picture103, Text102);
}

TarifRE::~TarifRE() = default;

bool TarifRE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Picture2)
            Picture2_Click();
        else if (watched == Picture3)
            Picture3_Click();
    }
    return Form::eventFilter(watched, event);
}

void TarifRE::Form_Load()
{
    m_nomCat.initialise();
    m_categoriePrix.initialise();
    Ok->setText(TexteNumero(328));
    Cancel->setText(TexteNumero(329));
    Label1->setText(TexteNumero(395));
    Label2->setText(TexteNumero(396));
    const int16_t genre = glb().GlbTarifAssurance;
    if (genre == 0)
        Option1->setChecked(true);
    else if (genre == 1)
        Option2->setChecked(true);
}

void TarifRE::Picture2_Click() { m_nomCat.clic(); }
void TarifRE::Picture3_Click() { m_categoriePrix.clic(); }

void TarifRE::OK_Click()
{
    EcritureRecherche e(QStringLiteral("Select * From Tarif"));
    e.ligne(QStringLiteral("NomCat"), EcritureRecherche::Texte, m_nomCat.etat(), Text1->text(), Text101->text());
    e.ligne(QStringLiteral("CategoriePrix"), EcritureRecherche::Texte, m_categoriePrix.etat(), Text2->text(),
            Text102->text());
    const QString connecteur = e.premiere() ? QStringLiteral(" where") : QStringLiteral(" AND");
    if (Option1->isChecked())
        e.ajoute(connecteur + QStringLiteral(" CatAssurance = 0"));
    else if (Option2->isChecked())
        e.ajoute(connecteur + QStringLiteral(" CatAssurance = 1"));

    QString erreur;
    const std::optional<Query> requete = requeteListe(e.texte(), &erreur);
    if (!requete) {
        // Nothing runs that the shop's reader does not accept; the list keeps its query.
        dialogs().MsgBox(erreur, vbExclamation, QString());
        return;
    }
    glb().GlbSqlTarif = *requete;
    Unload();
}

void TarifRE::CANCEL_Click() { Unload(); }
