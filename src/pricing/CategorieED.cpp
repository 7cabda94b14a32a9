#include "pricing/CategorieED.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Database.h"
#include "data/tables/ArticleTables.h"
#include "platform/Dialogs.h"
#include "platform/MaskedEdit.h"
#include "platform/TextBox.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"
#include "core/FCT.h"

namespace {

constexpr int kTwips = 15;

// A stored amount as the box shows it: the point as decimal mark, every decimal kept, so
// that Ok reads back the same number.
QString texteNombre(double v) { return TexteNombre(v, FormesNombre::Exact); }

QString messageDisparue()
{
    return TexteNumero(768);
}

}  // namespace

CategorieED::CategorieED(QWidget* parent) : TableEditWindow(parent)
{
    setObjectName(QStringLiteral("CategorieED"));
    setWindowTitle(TexteNumero(386));
    setFixedSize(4635 / kTwips, 2145 / kTwips);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(60 / kTwips, 0, 4515 / kTwips, 1500 / kTwips);

    auto ligne = [&](const char* label, QLineEdit* box, int rang) {
        auto* l = new QLabel(Frame1);
        l->setObjectName(QString::fromLatin1(label));
        l->setGeometry(60 / kTwips, (180 + 300 * rang) / kTwips, 1260 / kTwips, 255 / kTwips);
        box->setParent(Frame1);
        box->setGeometry(1380 / kTwips, (180 + 300 * rang) / kTwips, 3000 / kTwips, 285 / kTwips);
        return l;
    };
    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    TextBox::setMaxLength(Text1, 30);
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    TextBox::setMaxLength(Text2, 80);
    // The number boxes carry no display format: a rounded display ("#,##" showed 12.5 as
    // 13 and 0 as nothing) would not show the discount that Ok stores.
    MaskedRabais = new MaskedEdit;
    MaskedRabais->setObjectName(QStringLiteral("MaskedRabais"));
    MaskedEscompte = new MaskedEdit;
    MaskedEscompte->setObjectName(QStringLiteral("MaskedEscompte"));
    Label1 = ligne("Label1", Text1, 0);
    Label2 = ligne("Label2", Text2, 1);
    Label3 = ligne("Label3", MaskedRabais, 2);
    Label4 = ligne("Label4", MaskedEscompte, 3);
    // The discount and the cash discount a contract takes from the category: the discount
    // within the bounds the contract's discount box holds.
    DeclareNombre(MaskedRabais, [this] { return Label3->text(); }, FormesSaisie::Rabais);
    DeclareNombre(MaskedEscompte, [this] { return Label4->text(); });

    creeOkCancel(2100, 3360, 1620, Police::DeLaFenetre);
}

CategorieED::~CategorieED() = default;

void CategorieED::Form_Load()
{
    legendesOkCancel();
    Label1->setText(TexteNumero(388));
    Label2->setText(TexteNumero(389));
    Label3->setText(TexteNumero(437));
    Label4->setText(TexteNumero(391));
    if (glb().GlbModeCategorie != 1)
        ChargeCategorie();
}

void CategorieED::ChargeCategorie()
{
    using namespace CategorieF;
    auto db = baseFenetre();
    if (!db || !litLigne(Data1, *db, CategorieF::Table, glb().GlbCleCategorie, true))
        return;
    Text1->setText(Data1.fieldText(Nom));
    Text2->setText(Data1.fieldText(Complement));
    MaskedRabais->setText(texteNombre(Data1.fieldDouble(Rabais)));
    MaskedEscompte->setText(texteNombre(Data1.fieldDouble(Escompte)));
}

bool CategorieED::ecritChamps(Recordset& rs)
{
    using namespace CategorieF;
    // The boxes hold numbers written with the point once checked (an empty box stores 0):
    // an edit that handed "" or "12,5" to the database would have failed.
    return rs.setField(Nom, Text1->text()) && rs.setField(Complement, Text2->text())
           && rs.setField(Rabais, NombreCourant(MaskedRabais))
           && rs.setField(Escompte, NombreCourant(MaskedEscompte));
}

void CategorieED::OK_Click()
{
    auto db = baseFenetre();
    if (!db)
        return;
    const int16_t mode = glb().GlbModeCategorie;
    // The discount and the cash discount a contract takes from the category: numbers or
    // nothing is stored. A deleted category keeps what it held.
    if ((mode == 0 || mode == 1) &&
        !ControleNombres({MaskedRabais, MaskedEscompte}))
        return;
    if (mode == 0 || mode == 1 || mode == 2) {
        Recordset rs;
        Issue issue = enregistre(rs, *db, CategorieF::Table, glb().GlbCleCategorie, mode,
                                 [this](Recordset& r) { return ecritChamps(r); });
        // A refused field is said like a refused store.
        if (issue == Issue::NonEcrite)
            issue = Issue::Refusee;
        // The clerk's entries stay in the boxes: nothing is lost by a refused write. A category
        // already gone is said when changing it, not when deleting it.
        if (!ditIssue(issue, rs, mode == 0 ? messageDisparue() : QString()))
            return;
    }
    Data1.close();
    Unload();
}

void CategorieED::CANCEL_Click()
{
    Data1.close();
    Unload();
}
