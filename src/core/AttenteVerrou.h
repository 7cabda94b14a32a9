#pragma once
// A save that waits for another workstation's save of the same file shows it: a window
// naming the file and the workstation, repainted while this workstation waits for its turn,
// gone when the turn has come or the wait was given up.
namespace AttenteVerrou {

// From now on every such wait is shown.
void installe();

}  // namespace AttenteVerrou
