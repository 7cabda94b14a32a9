#pragma once
// A long piece of database work (an index of millions of rows, a season's commit with its
// disk syncs) runs on a thread of its own while the calling thread keeps its window alive:
// the engine tells nothing from inside a sort's last merge or a commit's sync, which can
// last seconds on a large shop, so the sign cannot come from the work itself.
//
// The calling thread, until the work ends, calls `signe` about every `periodeMs`; a false
// from it interrupts the statement in hand on the connection of `base`, and every later one
// while it stays false (the work then fails with the engine's interrupt: its way out, a
// rollback, belongs after it, on the calling thread). A commit already under way may still
// end. The work reaches the calling thread through surAppelant(), for what must run there
// (a step shown, a question asked); it waits until that has run.
//
// Nothing else may use the connection meanwhile: `signe` only repaints.
#include <functional>

class Database;

class TravailEnFond {
public:
    static void execute(Database& base, const std::function<void(TravailEnFond&)>& travail,
                        const std::function<bool()>& signe, int periodeMs = 250);

    // From the work's thread: runs `f` on the calling thread, and returns once it has run.
    void surAppelant(const std::function<void()>& f);

private:
    TravailEnFond() = default;
    struct Etat;
    Etat* m_etat = nullptr;
};
