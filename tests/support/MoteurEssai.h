#pragma once
// The engine a test program runs its data roots on, chosen by VELMORA_TEST_ENGINE:
// "sqlite" (the default) keeps the files under the data root, "postgresql" puts every
// database of a test on a private cluster, in a fresh database of that cluster for each
// test. The cluster is the one a whole run shares when VELMORA_TEST_CLUSTER gives it (a
// connection string to its superuser, without a database name; scripts/test-cluster.sh
// starts one), otherwise one of the program's own (PrivatePostgres). A test of one
// engine's own internals skips itself on the other with SKIP_UNLESS_FILES/SKIP_UNLESS_SERVER.
#include <QString>

class PrivatePostgres;

namespace MoteurEssai {

// True when the tests run on the server.
bool serveur();
// Why the server cannot be used (its programs missing, the cluster not starting), or empty.
QString raison();

// Points the data layer at a fresh database of the cluster (a copy of `modele` when given)
// and gives its name; on the files, does nothing and gives "". The connection string of the
// test's database, for another process playing a second workstation, is put in the
// environment (VELMORA_TEST_SERVER).
QString nouvelleBase(const QString& modele = {});
// Back to no database: the data layer closed, the test's database dropped.
void libere(const QString& nom);
// The connection string of a database of the cluster.
QString connexion(const QString& nom);

// The cluster itself when it is the program's own (null on the files): a test stops and
// starts it as a server goes away. Where the run shares a cluster, such a test asks for one
// of its own with clusterAPart() first.
PrivatePostgres* cluster();

// From clusterAPart(true) until clusterAPart(false), the databases a test makes are in a
// cluster of the program's own, which cluster() gives, in place of the one the run shares
// (whose stop would cut every other test program of the run).
void clusterAPart(bool actif);

// Drops what the program left in the cluster and stops a cluster of its own (at the end of
// the test program).
void arrete();

}  // namespace MoteurEssai

// In a test of one engine's own internals (query plans, the crash-at-every-write layer,
// full disks, damaged files): skips it on the server, saying why.
#define SKIP_UNLESS_SERVER(why)                                                                 \
    do {                                                                                        \
        if (!MoteurEssai::serveur())                                                            \
            GTEST_SKIP() << "the server alone: " << (why);                                      \
    } while (0)

#define SKIP_UNLESS_FILES(why)                                                                  \
    do {                                                                                        \
        if (MoteurEssai::serveur())                                                             \
            GTEST_SKIP() << "the files' engine alone: " << (why);                               \
    } while (0)
