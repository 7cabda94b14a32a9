/*
 * Runs the work on a new thread while the calling thread loops on one condition variable. It wakes
 * for the end of the work, for a request from surAppelant, or at each period to call signe. The
 * shared state lives on execute's stack, and join keeps it valid until the work's thread has
 * ended.
 */
#include "data/TravailEnFond.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "data/Database.h"

struct TravailEnFond::Etat {
    std::mutex m;
    std::condition_variable cv;
    bool fini = false;
    const std::function<void()>* demande = nullptr;  // for the calling thread, then cleared
};

void TravailEnFond::execute(Database& base, const std::function<void(TravailEnFond&)>& travail,
                            const std::function<bool()>& signe, int periodeMs)
{
    Etat etat;
    TravailEnFond fond;
    fond.m_etat = &etat;
    std::thread fil([&] {
        travail(fond);
        std::lock_guard<std::mutex> l(etat.m);
        etat.fini = true;
        etat.cv.notify_all();
    });
    using Horloge = std::chrono::steady_clock;
    const auto periode = std::chrono::milliseconds(periodeMs);
    auto prochain = Horloge::now() + periode;
    std::unique_lock<std::mutex> l(etat.m);
    while (!etat.fini) {
        // Wakes at the deadline, when the work ends, or when a request arrives.
        etat.cv.wait_until(l, prochain, [&] { return etat.fini || etat.demande; });
        if (etat.demande) {
            const std::function<void()>* f = etat.demande;
            // The lock is released while f runs, so the work's thread can re-check its wait.
            l.unlock();
            (*f)();
            l.lock();
            etat.demande = nullptr;
            etat.cv.notify_all();
            // The sign period restarts after a request.
            prochain = Horloge::now() + periode;
        } else if (!etat.fini && Horloge::now() >= prochain) {
            l.unlock();
            // Again at each sign while it says stop: the engine forgets an interrupt that
            // comes between two statements.
            if (signe && !signe())
                base.interrupt();
            l.lock();
            prochain = Horloge::now() + periode;
        }
    }
    l.unlock();
    fil.join();
}

void TravailEnFond::surAppelant(const std::function<void()>& f)
{
    std::unique_lock<std::mutex> l(m_etat->m);
    m_etat->demande = &f;
    m_etat->cv.notify_all();
    // f stays valid because this call returns only once the calling thread has cleared the
    // request.
    m_etat->cv.wait(l, [&] { return m_etat->demande == nullptr; });
}
