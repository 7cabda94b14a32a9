#pragma once
// One workstation at a time archives a season: the lock of the season of `localPath`, held
// from prend() until it goes. On the files a lock file beside the season file
// (SharedFile::Lock); on the shop's database server a lock of the server named by the
// season's schema, taken through `base`'s connection. Either goes with its holder's process,
// so a run that stopped anywhere leaves nothing that refuses the next one.
#include <memory>

#include <QString>

#include "platform/FileWrite.h"

class Database;
namespace SharedFile {
class Lock;
}

class SeasonLock {
public:
    SeasonLock(Database& base, const QString& localPath);
    ~SeasonLock();
    SeasonLock(const SeasonLock&) = delete;
    SeasonLock& operator=(const SeasonLock&) = delete;
    // False when another workstation holds it (Fault::Busy, `system` its name when known) or
    // it cannot be taken (the reason). A path outside the data root, or a folder that cannot
    // be made, takes none: the making of the season file then says why it fails.
    bool prend(FileWrite::Failure* pourquoi);

private:
    Database& m_base;
    QString m_local;
    std::unique_ptr<SharedFile::Lock> m_fichier;
    bool m_serveur = false;  // held on the server
};
