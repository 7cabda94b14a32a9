#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
# The test programs whose every test already runs on a database server, once more there
# (a private PostgreSQL cluster of their own).
for t in tests_data tests_till; do
    VELMORA_TEST_ENGINE=postgresql QT_QPA_PLATFORM=offscreen "build/$t" --gtest_brief=1
done
