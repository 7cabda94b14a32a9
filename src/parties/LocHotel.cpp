#include "parties/LocHotel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/NumberText.h"
#include "contract/Zaririon.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "parties/LocClient.h"
#include "platform/FlexGrid.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "shell/MENU1.h"

namespace {
constexpr int kTwips = 15;
}

LocHotel::LocHotel(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("LocHotel"));
    setWindowTitle(QStringLiteral("Liste des hotels"));
    setFixedSize(7365 / kTwips, 5640 / kTwips);
    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(60 / kTwips, 60 / kTwips, 7215 / kTwips, 5535 / kTwips);
    Grid1->setFixedCols(0);
    routeKeys(Grid1, [this](int& k, int s) { Grid1_KeyDown(k, s); });
}

void LocHotel::Form_Load()
{
    EnteteGrilleHotel();
    RempliGrilleHotel();
}

void LocHotel::EnteteGrilleHotel()
{
    const char* cles[] = {"Residence", "Telephone", "Npa", "Localite"};
    for (int i = 0; i < 4; ++i)
        Entete[size_t(i)] = LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), QString::fromLatin1(cles[i]));
    Grid1->setCols(6);
    const int largeurs[] = {1, 1500, 1500, 1500, 1500, 500};
    for (int c = 0; c < 6; ++c)
        Grid1->setColWidth(c, largeurs[c]);
    for (int c = 1; c <= 4; ++c)
        Grid1->setTextMatrix(0, c, Entete[size_t(c - 1)]);
}

void LocHotel::RempliGrilleHotel()
{
    const Query q = glb().GlbSqlHotel;
    if (q.isEmpty()) {
        Grid1->setRows(1);
        return;
    }
    auto base = OuvreBase(glb().GlbBase);
    Recordset rs;
    if (base && !rs.open(*base, q))
        ErreurBase(rs.lastError());
    menu1().Panel3D4->clear();
    const int n = rs.isOpen() ? rs.recordCount() : 0;
    Grid1->setRows(n + 1);
    for (int r = 1; rs.isOpen() && !rs.eof(); rs.moveNext(), ++r) {
        Grid1->setTextMatrix(r, 0, QString::number(rs.fieldLong(HotelF::Cle)));
        Grid1->setTextMatrix(r, 1, rs.fieldText(HotelF::Residence));
        Grid1->setTextMatrix(r, 2, rs.fieldText(HotelF::Telephone));
        Grid1->setTextMatrix(r, 3, rs.fieldText(HotelF::Npa));
        Grid1->setTextMatrix(r, 4, rs.fieldText(HotelF::Localite));
        Grid1->setTextMatrix(r, 5, rs.fieldBool(HotelF::MontantNull) ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    menu1().Panel3D4->setText(QStringLiteral("No enr. : ") + TexteNombreSigne(n));
    Grid1->setCol(0);
    if (n > 0)
        Grid1->setRow(1);
}

void LocHotel::Grid1_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        Unload();
        return;
    }
    if (KeyCode != Qt::Key_Return && KeyCode != Qt::Key_Enter)
        return;
    KeyCode = 0;
    if (Grid1->Rows() < 2 || Grid1->Row() < 1)
        return;
    if (auto* z = qobject_cast<Zaririon*>(FenetreAppelante(QStringLiteral("Zaririon")))) {
        const int r = Grid1->Row();
        z->Text9->setText(Grid1->TextMatrix(r, 1));
        if (Grid1->TextMatrix(r, 5) == QLatin1String("-1")) {
            z->CheckLocMN->setChecked(true);
            MontreTexteListe(z->Combo5, QStringLiteral("Sans paiement"));
        } else {
            z->CheckLocMN->setChecked(false);
        }
    }
    Unload();
}
