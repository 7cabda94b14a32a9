/*
 * Edits one row of table Hotel. Six text boxes and the MontantNull check are built from two tables
 * and filled from hotel GlbCleHotel unless GlbModeHotel is 1 (add). On Ok they are written back
 * through enregistre, with ditIssue reporting the outcome. After a save, an added hotel's new key
 * is read back so that GlbCleHotel and the hotel list query GlbSqlHotel both name the saved hotel.
 */
#include "parties/HotelED.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "parties/HotelEmployeCommun.h"
#include "platform/Dialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FicheParties;

HotelED::HotelED(QWidget* parent) : TableEditWindow(parent) { construitFenetre(); }

void HotelED::construitFenetre()
{
    setObjectName(QStringLiteral("HotelED"));
    styleFiche(this);
    setWindowTitle(QStringLiteral("Hotel"));
    setFixedSize(px(6495), px(3165));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    place(Frame1, 60, 60, 6375, 2520);

    // Each entry names the member to fill, the object name, the position and width, and the
    // maximum passed to boiteTexte.
    struct Boite {
        QLineEdit** box;
        const char* nom;
        int x, y, w, max;
    };
    const Boite boites[] = {
        {&Text1, "Text1", 1320, 240, 3435, 25}, {&Text2, "Text2", 1320, 600, 1455, 15},
        {&Text3, "Text3", 1320, 960, 1455, 15}, {&Text4, "Text4", 1320, 1320, 3435, 25},
        {&Text5, "Text5", 1320, 1680, 795, 7},  {&Text6, "Text6", 3960, 1680, 2235, 20},
    };
    // The box is stored through the member pointer, so each TextN is set once this loop ends.
    for (const Boite& b : boites)
        *b.box = boiteTexte(Frame1, b.nom, b.x, b.y, b.w, b.max);

    struct Etiquette {
        QLabel** label;
        const char* nom;
        int x, y;
    };
    const Etiquette etiquettes[] = {
        {&Label1, "Label1", 120, 240},  {&Label2, "Label2", 120, 600},  {&Label3, "Label3", 120, 960},
        {&Label4, "Label4", 120, 1320}, {&Label5, "Label5", 120, 1740}, {&Label6, "Label6", 2280, 1740},
    };
    for (const Etiquette& e : etiquettes)
        *e.label = etiquette(Frame1, e.nom, e.x, e.y);

    CheckMontantNull = new QCheckBox(Frame1);
    CheckMontantNull->setObjectName(QStringLiteral("CheckMontantNull"));
    place(CheckMontantNull, 180, 2100, 1875, 375);

    creeOkCancel(3960, 5220, 2640);

    // Only the residence and the locality are rewritten by FormateNom on leaving their box.
    quandQuitte(Text1, [this] { Text1_LostFocus(); });
    quandQuitte(Text6, [this] { Text6_LostFocus(); });
    ordreTab({Text1, Text2, Text3, Text4, Text5, Text6, CheckMontantNull, Ok, Cancel});
}

void HotelED::Form_Load()
{
    legendesOkCancel();
    Label1->setText(TexteNumero(370));
    Label2->setText(TexteNumero(371));
    Label3->setText(TexteNumero(372));
    Label4->setText(TexteNumero(373));
    Label5->setText(TexteNumero(381));
    Label6->setText(TexteNumero(375));
    CheckMontantNull->setText(TexteNumero(261));
    Text1->setFocus();

    // Adding (mode 1) starts from empty boxes and an unchecked box.
    if (glb().GlbModeHotel != 1 && !ChargeHotel()) {
        // Nothing to change or delete: Ok stays off, so a missing hotel is never written.
        dialogs().MsgBox(TexteNumero(722), vbExclamation, TexteNumero(3488));
        Ok->setEnabled(false);
    }
}

bool HotelED::ChargeHotel()
{
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return false;
    Recordset rs;
    if (!litLigne(rs, *db, HotelF::Table, glb().GlbCleHotel, false))
        return false;
    using namespace HotelF;
    Text1->setText(rs.fieldText(Residence));
    Text2->setText(rs.fieldText(Telephone));
    Text3->setText(rs.fieldText(Fax));
    Text4->setText(rs.fieldText(Adresse));
    Text5->setText(rs.fieldText(Npa));
    Text6->setText(rs.fieldText(Localite));
    CheckMontantNull->setChecked(rs.fieldBool(MontantNull));
    return true;
}

void HotelED::Text1_LostFocus() { Text1->setText(FormateNom(Text1->text(), 1)); }

void HotelED::Text6_LostFocus() { Text6->setText(FormateNom(Text6->text(), 1)); }

void HotelED::OK_Click()
{
    quitteBoxActive();
    Globals& g = glb();
    auto db = OuvreBase(glb().GlbBase);
    if (!db)
        return;

    const int16_t mode = g.GlbModeHotel;
    Recordset rs;
    // The filler writes all seven fields; texte() keeps an empty box as empty text rather than
    // Null.
    const Issue issue = enregistre(rs, *db, HotelF::Table, g.GlbCleHotel, mode, [this](Recordset& r) {
        using namespace HotelF;
        r.setField(Residence, texte(Text1));
        r.setField(Telephone, texte(Text2));
        r.setField(Fax, texte(Text3));
        r.setField(Adresse, texte(Text4));
        r.setField(Npa, texte(Text5));
        r.setField(Localite, texte(Text6));
        r.setField(MontantNull, CheckMontantNull->isChecked());
        return true;
    });
    // The window stays open when ditIssue returns false.
    if (!ditIssue(issue, rs, TexteNumero(722), QStringLiteral("Hotel")))
        return;
    if (issue == Issue::Enregistree) {
        // An added hotel's key exists only after the write, so it is read back from Cle in rs; an
        // edited hotel keeps GlbCleHotel.
        if (mode == 1)
            g.GlbCleHotel = int32_t(rs.fieldLong(HotelF::Cle));
        // The hotel list then selects this hotel alone, through requeteCle.
        g.GlbSqlHotel = requeteCle(HotelF::Table, g.GlbCleHotel);
    }
    Unload();
}
