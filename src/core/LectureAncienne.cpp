/*
 * Hands the stored text to Val, taking whatever number it begins with.
 */
#include "core/LectureAncienne.h"

#include "core/NumberText.h"

double NombreEnTeteAncien(const QString& Texte) { return Val(Texte); }
