#include "core/Globals.h"

#include <memory>

namespace {
std::unique_ptr<Globals> g_globals = std::make_unique<Globals>();
}

Globals& glb() { return *g_globals; }

void resetGlobals() { g_globals = std::make_unique<Globals>(); }
