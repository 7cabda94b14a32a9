/*
 * Shows the hotels of GlbSqlHotel, read from the main database, in a pick grid. On Enter it hands
 * the chosen hotel's residence and its unpaid-stays mark to the open contract window, then closes.
 * Unlike the client list, it reads no record again: both values come from the grid's columns 1 and
 * 5 as they were filled.
 */
#include "parties/LocHotel.h"

#include "core/ChoixListe.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "parties/ListeChoix.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "core/Globals.h"
#include "core/Textes.h"

LocHotel::LocHotel(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("LocHotel"));
    setWindowTitle(TexteNumero(900));
    setFixedSize(Twips::px(7365), Twips::px(5640));
    Grid1 = GrilleChoix(*this, 60, 60, 7215, 5535);
    routeKeys(Grid1, [this](int& k, int s) { Grid1_KeyDown(k, s); });
}

void LocHotel::Form_Load()
{
    EnteteGrilleHotel();
    RempliGrilleHotel();
}

void LocHotel::EnteteGrilleHotel()
{
    // Column 5 holds -1 for a hotel whose stays are not paid.
    EnteteChoix(*Grid1, {"Residence", "Telephone", "Npa", "Localite"}, {1, 1500, 1500, 1500, 1500, 500},
                Entete.data());
}

void LocHotel::RempliGrilleHotel()
{
    const bool rempli = RempliListeChoix(*Grid1, glb().GlbBase, glb().GlbSqlHotel, [this](const Recordset& rs, int r) {
        Grid1->setNumberMatrix(r, 0, rs.fieldLong(HotelF::Cle), QString::number(rs.fieldLong(HotelF::Cle)));
        Grid1->setTextMatrix(r, 1, rs.fieldText(HotelF::Residence));
        Grid1->setTextMatrix(r, 2, rs.fieldText(HotelF::Telephone));
        Grid1->setTextMatrix(r, 3, rs.fieldText(HotelF::Npa));
        Grid1->setTextMatrix(r, 4, rs.fieldText(HotelF::Localite));
        // A true MontantNull is written "-1" and false is written "0"; Grid1_KeyDown compares the
        // text with "-1".
        Grid1->setTextMatrix(r, 5, rs.fieldBool(HotelF::MontantNull) ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    if (!rempli)
        return;
    Grid1->setCol(0);
    // The first hotel becomes current only when there is one; otherwise the row is not set here.
    if (Grid1->Rows() > 1)
        Grid1->setRow(1);
}

void LocHotel::Grid1_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (!ToucheChoix(*this, KeyCode))
        return;
    // With an empty list or the header row current, Enter is used up, nothing is handed over and
    // the list stays open.
    if (Grid1->Rows() < 2 || Grid1->Row() < 1)
        return;
    // Only the contract window receives a hotel; when none is open, Enter just closes the list.
    if (auto* destinataire = dynamic_cast<DestinataireHotel*>(FenetreAppelante(QStringLiteral("Zaririon")))) {
        const int r = Grid1->Row();
        destinataire->RecoitHotel(Grid1->TextMatrix(r, 1), Grid1->TextMatrix(r, 5) == QLatin1String("-1"));
    }
    Unload();
}
