#pragma once
// The printed rental contract (Zaririon::ImprimeFiche) and the procedures it shares with the
// other prints of the contract window: the contract number and the comment block.
#include <cstdint>

#include <QString>
#include <QStringList>

class Zaririon;

// The number printed on the contract: the caption of LabelNumFiche when it holds a number
// above 0 (a loaded contract), else the highest stored contract key plus one (1 for an
// empty table). Nothing is reserved. "" when the contract table cannot be read, so that no
// made-up number is printed.
QString RetourneNumFiche(Zaririon& w);

// Prints a free text (lines ended by CR LF) in the column 5 units from the left: a line at
// each carriage return, a cut after every 66 characters, a new page past the page-break
// height of the contract. DeuxiemeCopie -1 prints every line again DecalageCopie twips to
// the right (the side-by-side copy). Starts from the printer's current Y; sets no font.
void ImprimeBloc(const QString& Texte, int16_t DeuxiemeCopie, int16_t PasLigne, int16_t DecalageCopie,
                 int32_t DecalageX, double Unite);

// The lines ImprimeBloc prints a text in, `Largeur` twips wide in the current font.
QStringList DecoupeBloc(const QString& Texte, double Largeur);

// The print-label file of an answer to the print-language question: "2" German, "3"
// English, anything else (an empty answer too) French.
QString FichierImpressionLangue(const QString& Reponse);
