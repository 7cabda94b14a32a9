#pragma once
// A test suite with a database server of its own (PrivatePostgres), started once for the
// suite whichever engine the run uses: its tests make shops on it, stop it or read it with
// psql. Where the server cannot start, each test skips, saying why. Each test ends with the
// data layer off the server and the program's globals as at its start.
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "PrivatePostgres.h"

class ServeurPropre : public ::testing::Test {
protected:
    // Starts the suite's server with these empty databases; a suite's SetUpTestSuite calls it.
    static void demarre(const QStringList& bases = {});
    static void SetUpTestSuite() { demarre(); }
    static void TearDownTestSuite();
    // A suite's own SetUp calls this first and returns when IsSkipped().
    void SetUp() override;
    void TearDown() override;

    // The root's settings read as the program reads them at its start.
    static void lit(const QString& racine);

    static inline std::unique_ptr<PrivatePostgres> serveur;
};
