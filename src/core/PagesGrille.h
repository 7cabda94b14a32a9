#pragma once
// A list's rows handed to its grid a page at a time: the grid asks a cell's text (and its
// number, its colour) when the cell is shown or read, and the page of rows holding it is
// read then, so a list of hundreds of thousands of rows opens after reading one page and
// holds no more than a few pages, whatever the number of its rows.
#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "platform/FlexGrid.h"

class Recordset;
class RecordPages;

namespace PagesGrille {

// The text and the number of column `col` of a row, from the row as read (the grid's row 1
// is the list's first row).
using Texte = std::function<QString(const Recordset& ligne, int col)>;
using Nombre = std::function<std::optional<double>(const Recordset& ligne, int col)>;

// Replaces the grid's rows below its heading with the rows of `pages` (see
// FlexGrid::LoadRows); a row whose page cannot be read shows empty cells.
void montre(FlexGrid& grille, const std::shared_ptr<RecordPages>& pages, Texte texte, Nombre nombre = {},
            FlexGrid::CellColorOf couleur = {});

}  // namespace PagesGrille
