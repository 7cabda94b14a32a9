// The till's entry points of the credit and approval sheets. The sheets themselves (loading
// a sheet into the till, saving, settling, printing) come with the credit-sheet windows,
// which fill in these procedures; until then the till works as a plain cash register and
// its credit-sheet buttons stay disabled.
#include "till/Caisse.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "shell/Globals.h"

int16_t Caisse::RempliCaisseFiche()
{
    // Hook: with a sheet key in GlbClePret the credit sheets load the sheet here (customer,
    // lines, print count and texts, open-rental check) and hide "&Enregistrer". Without
    // them no sheet is loaded, so the till keeps its posting button and ClePret stays "0".
    Command2->show();
    for (QPushButton* b : {Command3, Command4, Command5, Command6, Command7, Command10, Command11})
        b->setEnabled(false);
    return 0;
}

void Caisse::ChargeTexteImpression(int16_t Nombre)
{
    const QString n = Nombre == 0 ? QStringLiteral("1") : Nombre == 1 ? QStringLiteral("2") : QStringLiteral("3");
    const QString ini = glb().GlbCheminIni;
    const QString section = QStringLiteral("IMPFACTURE");
    TextTitre->setText(IniFile::readProfileString(ini, section, QStringLiteral("TxtTitre_") + n) + QLatin1Char(' ') +
                       ::Date().toString(QStringLiteral("dd.MM.yyyy")));
    TextPar1->setText(IniFile::readProfileString(ini, section, QStringLiteral("TxtPar1_") + n));
    TextPar2->setText(IniFile::readProfileString(ini, section, QStringLiteral("TxtPar2_") + n));
}

// Hook: saving the till's content as a credit or approval sheet (with its deposit posted
// through EnregistreVente mode 2) comes with the credit sheets.
void Caisse::FichedeCredit(int16_t Payee) { (void)Payee; }

// Hook: settling the loaded sheet (balance line, EnregistreVente mode 2, MajStockVente of
// its stock lines, controleZaririon, close) comes with the credit sheets.
void Caisse::SoldeFichedeCredit() {}

// Hook: the button "Fiche de &Credit" comes with the credit sheets (disabled until then).
void Caisse::Command4_Click() {}
