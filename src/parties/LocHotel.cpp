#include "parties/LocHotel.h"

#include "core/ChoixListe.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "parties/ListeChoix.h"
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
    const bool rempli = RempliListeChoix(*Grid1, glb().GlbBase, glb().GlbSqlHotel, [this](const Recordset& rs, int r) {
        Grid1->setTextMatrix(r, 0, QString::number(rs.fieldLong(HotelF::Cle)));
        Grid1->setTextMatrix(r, 1, rs.fieldText(HotelF::Residence));
        Grid1->setTextMatrix(r, 2, rs.fieldText(HotelF::Telephone));
        Grid1->setTextMatrix(r, 3, rs.fieldText(HotelF::Npa));
        Grid1->setTextMatrix(r, 4, rs.fieldText(HotelF::Localite));
        Grid1->setTextMatrix(r, 5, rs.fieldBool(HotelF::MontantNull) ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    if (!rempli)
        return;
    Grid1->setCol(0);
    if (Grid1->Rows() > 1)
        Grid1->setRow(1);
}

void LocHotel::Grid1_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (!ToucheChoix(*this, KeyCode))
        return;
    if (Grid1->Rows() < 2 || Grid1->Row() < 1)
        return;
    if (auto* destinataire = dynamic_cast<DestinataireHotel*>(FenetreAppelante(QStringLiteral("Zaririon")))) {
        const int r = Grid1->Row();
        destinataire->RecoitHotel(Grid1->TextMatrix(r, 1), Grid1->TextMatrix(r, 5) == QLatin1String("-1"));
    }
    Unload();
}
