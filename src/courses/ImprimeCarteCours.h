#pragma once
// The course cards of a contract: one page for each line that carries a course sheet, with
// two identical cards side by side, labelled in French and English, on the sheet printer.
#include <QImage>
#include <QString>

class FlexGrid;

// Prints the cards of the lines of a contract's line grid (course-sheet key in column 23,
// the rental's first and last day in columns 2 and 3) for the contract's client `Nom`
// `Prenom`, with the course picture at the top of each page. Lines without a sheet print
// nothing. The grid's current row ends on its last row.
void ImprimeCartesCours(FlexGrid& Grid1, const QString& Nom, const QString& Prenom, const QImage& ImageCours);
