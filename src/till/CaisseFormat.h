#pragma once
// The till's number texts live in the core, where the credit sheets and the invoice data
// use them too.
#include "core/CaisseFormat.h"
