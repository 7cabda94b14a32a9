/*
 * Holds the one Globals instance and the invoice list; resetGlobals replaces the instance and
 * empties the list.
 */
#include "core/Globals.h"

#include <memory>

#include "core/DocumentPoste.h"

namespace {
std::unique_ptr<Globals> g_globals = std::make_unique<Globals>();
QStringList g_factureAImprimer;
}

Globals& glb() { return *g_globals; }

QStringList& FactureAImprimer() { return g_factureAImprimer; }

void resetGlobals()
{
    g_globals = std::make_unique<Globals>();
    g_factureAImprimer.clear();
}
