#include "pricing/CategorieRE.h"

#include <tuple>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FichierMaitre;

namespace {

constexpr int kTwips = 15;
const QString kSelectNu = QStringLiteral("Select * From Categorie");

QRect place(int left, int top, int width, int height) { return Twips::rect(left, top, width, height); }

}  // namespace

CategorieRE::CategorieRE(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("CategorieRE"));
    setWindowTitle(QStringLiteral("Categorie"));
    setFixedSize(7740 / kTwips, 1965 / kTwips);

    auto image = [&](const char* nom, int left, int top) {
        auto* p = new QLabel(this);
        p->setObjectName(QString::fromLatin1(nom));
        p->setGeometry(place(left, top, 255, 255));
        p->installEventFilter(this);
        return p;
    };
    auto ligne = [&](int rang, const char* label, QLineEdit* a, const char* pic, QLineEdit* b, const char* pic2) {
        const int top = 120 + 360 * rang;
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(label));
        l->setGeometry(place(120, top, 2100, 255));
        QLabel* p = image(pic, 2300, top);
        a->setParent(this);
        a->setGeometry(place(2640, top, 2000, 285));
        QLabel* p2 = image(pic2, 4740, top);
        b->setParent(this);
        b->setGeometry(place(5100, top, 2000, 285));
        return std::make_tuple(l, p, p2);
    };

    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    TextBox::setMaxLength(Text1, 30);
    Text101 = new QLineEdit;
    Text101->setObjectName(QStringLiteral("Text101"));
    TextBox::setMaxLength(Text101, 30);
    // The number boxes show what was typed: a rounded display would hide the searched value.
    auto nombre = [](const char* nom) {
        auto* m = new MaskedEdit;
        m->setObjectName(QString::fromLatin1(nom));
        return m;
    };
    MaskedRabais = nombre("MaskedRabais");
    Masked1Rabais = nombre("Masked1Rabais");
    MaskedEscompte = nombre("MaskedEscompte");
    Masked1Escompte = nombre("Masked1Escompte");

    std::tie(Label1, Picture2, Picture102) = ligne(0, "Label1", Text1, "Picture2", Text101, "Picture102");
    std::tie(Label3, Picture3, Picture103) =
        ligne(1, "Label3", MaskedRabais, "Picture3", Masked1Rabais, "Picture103");
    std::tie(Label4, Picture4, Picture104) =
        ligne(2, "Label4", MaskedEscompte, "Picture4", Masked1Escompte, "Picture104");

    auto bouton = [&](const char* nom, int x, void (CategorieRE::*clic)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        b->setGeometry(place(x, 1320, 1215, 495));
        connect(b, &QPushButton::clicked, this, clic);
        return b;
    };
    Ok = bouton("Ok", 5160, &CategorieRE::OK_Click);
    Cancel = bouton("Cancel", 6420, &CategorieRE::CANCEL_Click);

    Globals& g = glb();
    m_nom = LigneRecherche(&g.GlbOperateur1, Picture2, Picture102, Text101);
    m_rabais = LigneRecherche(&g.GlbOperateur2, Picture3, Picture103, Masked1Rabais);
    m_escompte = LigneRecherche(&g.GlbOperateur3, Picture4, Picture104, Masked1Escompte);
}

CategorieRE::~CategorieRE() = default;

bool CategorieRE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Picture2)
            Picture2_Click();
        else if (watched == Picture3)
            Picture3_Click();
        else if (watched == Picture4)
            Picture4_Click();
    }
    return Form::eventFilter(watched, event);
}

void CategorieRE::Form_Load()
{
    m_nom.initialise();
    m_rabais.initialise();
    m_escompte.initialise();
    Ok->setText(TexteNumero(328));
    Cancel->setText(TexteNumero(329));
    Label1->setText(TexteNumero(388));
    Label3->setText(TexteNumero(437));
    Label4->setText(TexteNumero(391));
}

void CategorieRE::Picture2_Click() { m_nom.clic(); }
void CategorieRE::Picture3_Click() { m_rabais.clic(); }
void CategorieRE::Picture4_Click() { m_escompte.clic(); }

void CategorieRE::OK_Click()
{
    EcritureRecherche e(kSelectNu);
    e.ligne(QStringLiteral("Nom"), EcritureRecherche::Texte, m_nom.etat(), Text1->text(), Text101->text());
    e.ligne(QStringLiteral("Rabais"), EcritureRecherche::Nombre, m_rabais.etat(), MaskedRabais->Text(),
            Masked1Rabais->Text());
    e.ligne(QStringLiteral("Escompte"), EcritureRecherche::Nombre, m_escompte.etat(), MaskedEscompte->Text(),
            Masked1Escompte->Text());

    if (!e.nombreRefuse().isEmpty()) {
        // A number criterion that is no number would have made the database refuse the list.
        dialogs().MsgBox(TexteNumero(723).arg(e.nombreRefuse()), vbExclamation,
                         QString());
        return;
    }
    if (!e.compte()) {
        glb().GlbSqlCategorie = requeteListe(kSelectNu).value_or(Query(kSelectNu));
        dialogs().MsgBox(TexteNumero(458), vbInformation, QString());
        return;
    }
    QString erreur;
    const std::optional<Query> requete = requeteListe(e.texte(), &erreur);
    if (!requete) {
        dialogs().MsgBox(erreur, vbExclamation, QString());
        return;
    }
    glb().GlbSqlCategorie = *requete;
    Unload();
}

void CategorieRE::CANCEL_Click() { Unload(); }
