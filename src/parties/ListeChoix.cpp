/*
 * Gives the client and hotel pick lists their shared pieces: a grid placed in twips, headings read
 * from the language file, the Esc and Enter handling, and the filling of the grid from a query.
 * Each list builds its grid with GrilleChoix, writes its headings with EnteteChoix, then fills it
 * with RempliListeChoix, which keeps row 0 and sizes the rows below it. At Enter, FenetreAppelante
 * finds the window that opened the list, so the chosen row can be handed to it.
 */
#include "parties/ListeChoix.h"

#include <QApplication>
#include <QLabel>

#include "articles/FichierMaitre.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Textes.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "core/FenetrePrincipale.h"

Form* FenetreAppelante(const QString& Classe)
{
    const QWidgetList fenetres = QApplication::topLevelWidgets();
    // Searches from the end of the top-level list, so when several matching windows are open, the
    // one found is the last in that list; unloaded or hidden windows are skipped.
    for (qsizetype i = fenetres.size() - 1; i >= 0; --i) {
        auto* f = qobject_cast<Form*>(fenetres.at(i));
        if (f && !f->isUnloaded() && f->isVisible() && formClassName(*f) == Classe)
            return f;
    }
    return nullptr;
}

FlexGrid* GrilleChoix(Form& Liste, int x, int y, int Largeur, int Hauteur)
{
    auto* grille = Twips::place<FlexGrid>(&Liste, x, y, Largeur, Hauteur, "Grid1");
    grille->setFixedCols(0);
    return grille;
}

void EnteteChoix(FlexGrid& Grille, std::initializer_list<const char*> Cles, std::initializer_list<int> Largeurs,
                 QString* Entete)
{
    // Entete must have a slot for each key. Largeurs gives the column count, one more than Cles
    // when column 0 holds the hidden key: with 6 keys and 7 widths, the headings fill columns 1 to
    // 6.
    int i = 0;
    for (const char* cle : Cles)
        Entete[i++] = LitTexteLangue(glb().GlbFichierLangue, QStringLiteral("CODELANGUE"), QString::fromLatin1(cle));
    Grille.setCols(int(Largeurs.size()));
    int c = 0;
    for (int largeur : Largeurs)
        Grille.setColWidth(c++, largeur);
    for (c = 1; c <= int(Cles.size()); ++c)
        Grille.setTextMatrix(0, c, Entete[c - 1]);
}

bool ToucheChoix(Form& Liste, int& KeyCode)
{
    // Esc unloads the list and returns false, so the caller does nothing more; KeyCode 0 uses the
    // key up.
    if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        Liste.Unload();
        return false;
    }
    if (KeyCode != Qt::Key_Return && KeyCode != Qt::Key_Enter)
        return false;
    KeyCode = 0;
    return true;
}

bool RempliListeChoix(FlexGrid& Grille, const QString& Base, const Query& Requete,
                      const std::function<void(const Recordset&, int)>& Ligne)
{
    if (Requete.isEmpty()) {
        Grille.setRows(1);
        return false;
    }
    auto base = OuvreBase(Base);
    Recordset rs;
    // A failed open is reported, and the grid is then sized from the closed recordset to its
    // header row only; a base that cannot be opened is not reported here.
    if (base && !rs.open(*base, Requete))
        ErreurBase(rs.reason());
    principale().compte({});
    // The grid is filled in one go: rows are counted in a full integer, so a long list
    // is shown whole.
    const int n = rs.isOpen() ? rs.recordCount() : 0;
    // With n records the grid gets n + 1 rows, row 0 being the header, and the r-th record goes to
    // row r.
    Grille.setRows(n + 1);
    for (int r = 1; rs.isOpen() && !rs.eof(); rs.moveNext(), ++r)
        Ligne(rs, r);
    // The count is written even when the query failed and n is 0, and true is still returned, so
    // the caller goes on to place its current row.
    FichierMaitre::ecritNombreFiches(3154, n);
    return true;
}
