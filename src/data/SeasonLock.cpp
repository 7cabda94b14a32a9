#include "data/SeasonLock.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include "data/Database.h"
#include "data/PgConnection.h"
#include "data/ServerAccess.h"
#include "platform/SharedFile.h"

namespace {

// The server's lock of a season: one number for the archiving, the other the season's schema.
constexpr int kVerrouSaison = 5818;
// How a workstation names itself to the others while it holds a season.
const QString kPrefixePoste = QStringLiteral("velmora ");

}  // namespace

SeasonLock::SeasonLock(Database& base, const QString& localPath) : m_base(base), m_local(localPath) {}

SeasonLock::~SeasonLock()
{
    if (m_serveur)
        ServerAccess::runNative(m_base, Query(QStringLiteral("SELECT pg_advisory_unlock(?::integer, hashtext(?::text))"),
                                              {kVerrouSaison, Database::serverSchema(m_local)}));
}

bool SeasonLock::prend(FileWrite::Failure* pourquoi)
{
    *pourquoi = {};
    // A path outside the data root takes no lock: the season's making says why it fails.
    if (m_local.isEmpty())
        return true;
    if (!m_base.onServer()) {
        // A folder that cannot be made takes no lock: the season file's making says why.
        if (!QDir().mkpath(QFileInfo(m_local).absolutePath()))
            return true;
        m_fichier = std::make_unique<SharedFile::Lock>(m_local);
        return m_fichier->take(0, pourquoi);
    }
    // A lock of the session, not of a transaction: it holds across the season's commit and
    // goes with the connection of a workstation that stops.
    const QString schema = Database::serverSchema(m_local);
    PgRows r;
    if (!ServerAccess::runNative(m_base, Query(QStringLiteral("SELECT set_config('application_name', ?, false)"),
                                               {(kPrefixePoste + QSysInfo::machineHostName()).left(63)})) ||
        !ServerAccess::runNative(m_base, Query(QStringLiteral("SELECT pg_try_advisory_lock(?::integer, hashtext(?::text))"),
                                               {kVerrouSaison, schema}),
                                 &r) ||
        r.rows.isEmpty()) {
        *pourquoi = {FileWrite::Fault::Other, m_local, m_base.reason().text};
        return false;
    }
    if (r.rows.first().value(0).toBool()) {
        m_serveur = true;
        return true;
    }
    // Held elsewhere: the holder named as it names itself.
    QString poste;
    PgRows qui;
    if (ServerAccess::runNative(m_base,
                                Query(QStringLiteral("SELECT a.application_name FROM pg_locks l "
                                                     "JOIN pg_stat_activity a ON a.pid = l.pid "
                                                     "WHERE l.locktype = 'advisory' AND l.granted "
                                                     "AND l.database = (SELECT oid FROM pg_database WHERE datname = "
                                                     "current_database()) AND l.classid::bigint = ?::bigint "
                                                     "AND l.objid::bigint = (hashtext(?::text)::bigint & 4294967295) "
                                                     "AND l.objsubid = 2"),
                                      {kVerrouSaison, schema}),
                                &qui) &&
        !qui.rows.isEmpty()) {
        const QString nom = qui.rows.first().value(0).toString();
        if (nom.startsWith(kPrefixePoste))
            poste = nom.mid(kPrefixePoste.size());
    }
    *pourquoi = {FileWrite::Fault::Busy, m_local, poste};
    return false;
}

