#pragma once
// What the ski-school windows share: the main and article databases they read, the look-up
// of one course sheet by its key, the quarter-hour labels of the course lists and the
// folder of the course files.
#include <memory>

#include <QString>
#include <QStringList>

#include "core/FCT.h"
#include "data/Query.h"
#include "platform/FormControls.h"
#include "platform/Twips.h"

class Database;
class QLabel;
class QPushButton;
class QWidget;

namespace Cours {

// A sheet is found again within this much of a day around its key: the window's load
// takes in a few seconds, the save, the copy and the deletion stay within the second.
inline constexpr double kToleranceChargement = 0.00005;
inline constexpr double kToleranceEcriture = 0.000005;

// Every field of the sheets keyed within `tolerance` of `cle`.
Query requeteFiche(double cle, double tolerance);

// Quarter-hour label of a list position (08:00 .. 18:45); "" outside the list.
QString libelleHeure(int index);

// The entries of one pick table (TypeCours, Langues, Niveau, Rendezvous), the second field
// of each row in the order of the field named like the table; a Null gives "".
QStringList entreesListe(const QString& table);
// The lines of the instructor list file GlbFichierMoniteur; none when it names no file.
QStringList moniteurs();

// Windows path of a file in the shop's fixed folder "c:\userdat\magasin\zaririon\".
QString fichierZaririon(const QString& nom);

// "#0.00".
QString montant(double valeur);

// Twips to pixels and the place of a control in twips.
using Twips::px;
using Twips::place;
QPushButton* bouton(QWidget* parent, const char* name, const QString& caption, int x, int y, int width,
                    int height);
QLabel* etiquette(QWidget* parent, const char* name, const QString& caption, int x, int y, int width,
                  int height = 255);
using FormControls::liste;

}  // namespace Cours
