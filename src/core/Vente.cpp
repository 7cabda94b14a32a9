/*
 * Keeps the open till as one global pointer, with no locking.
 */
#include "core/Vente.h"

namespace {
SourceVente* g_source = nullptr;
}

SourceVente* venteOuverte() { return g_source; }

void setVenteOuverte(SourceVente* source) { g_source = source; }
