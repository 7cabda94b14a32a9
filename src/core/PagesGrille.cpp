/*
 * Adapts a RecordPages source to FlexGrid::LoadRows. Each callback keeps its own copy of the
 * shared pages pointer, fetches the asked row when the grid calls it, and passes that row to the
 * caller's function.
 */
#include "core/PagesGrille.h"

#include "data/RecordPages.h"

void PagesGrille::montre(FlexGrid& grille, const std::shared_ptr<RecordPages>& pages, Texte texte, Nombre nombre,
                         FlexGrid::CellColorOf couleur)
{
    FlexGrid::RowNumber nombreDe;
    // With no number function, an empty RowNumber is passed on, and the grid gets no numbers at
    // all.
    if (nombre)
        nombreDe = [pages, nombre = std::move(nombre)](int ligne, int col) -> std::optional<double> {
            const Recordset* r = pages->at(ligne);
            return r ? nombre(*r, col) : std::nullopt;
        };
    grille.LoadRows(
        pages->recordCount(),
        [pages, texte = std::move(texte)](int ligne, int col) {
            const Recordset* r = pages->at(ligne);
            return r ? texte(*r, col) : QString();
        },
        std::move(couleur), std::move(nombreDe));
}
