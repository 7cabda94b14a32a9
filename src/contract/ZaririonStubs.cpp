// Procedures of the contract window that other parts of it bring; each body here keeps
// the window usable until its own code replaces it.
#include "contract/Zaririon.h"



// Printing the contract: nothing printed.
void Zaririon::ImprimeFiche() {}
