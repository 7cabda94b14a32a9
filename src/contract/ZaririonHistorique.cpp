// The history snapshot of a save: what the window shows, header and every grid row, in a
// file of its own under the program folder's "Historique", before anything is stored.
#include "core/FCT.h"
#include "core/NumberText.h"
#include "contract/Zaririon.h"

#include <cmath>

#include <QComboBox>
#include <QLineEdit>

#include "data/DateSerial.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "core/WholeFile.h"
#include "platform/MaskedEdit.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/Textes.h"

void Zaririon::EcritHistorique(int16_t Mode)
{
    if (glb().GlbSuiviLog != 1)
        return;
    // Header values, each followed by ";", nothing escaped. The card number is written
    // masked, as it is shown.
    const QStringList valeurs = {
        Text1->text(),
        text2->currentText(),
        Text3->text(),
        Text22->text(),
        Text23->text(),
        Text4->text(),
        Text5->currentText(),
        Combo1->currentText(),
        Text6->text(),
        Text7->text(),
        MasqueCarte(TextCarteCredit->text()),
        TextEcheance->text(),
        Text9->text(),
        MaskedEditDateD->Text(),
        MaskedEditDateF->Text(),
        Combo5->currentText(),
        Text11->text(),
        Text12->text(),
        Text13->text(),
        Text14->text(),
    };
    QString entete;
    for (const QString& v : valeurs)
        entete += v + ';';

    // The file is named by the moment of the save: its date serial times a million.
    const double serie = DateSerial::toSerial(Now());
    const QString nom = glb().GlbEmplacementProgramme + QStringLiteral("\\Historique\\Fiche ") +
                        QString::number(std::llround(serie * 1000000.0)) + QStringLiteral(".txt");

    QStringList lignes = {TexteNombreSigne(Mode), entete};
    Grid1->setUpdatesEnabled(false);
    const int nbreLignes = Grid1->Rows();
    for (int r = 0; r < nbreLignes; ++r) {
        QString ligne;
        for (int c = 0; c < Grid1->Cols(); ++c)
            ligne += Grid1->TextMatrix(r, c) + ';';
        lignes << ligne;
    }
    if (nbreLignes > 0 && Grid1->Cols() > 0) {
        Grid1->setRow(nbreLignes - 1);
        Grid1->setCol(Grid1->Cols() - 1);
    }
    Grid1->setUpdatesEnabled(true);

    // A snapshot that cannot be written does not stop the save; the user is told.
    EcritFichierOuDit(nom, lignes, vbExclamation);
}
