#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once on the database files, then
# once more on a private PostgreSQL cluster that every test program of the run shares.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" || status=1

cluster=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pg.XXXXXX")
trap 'scripts/test-cluster.sh stop "$cluster"' EXIT
trap 'exit 130' INT TERM HUP
VELMORA_TEST_CLUSTER=$(scripts/test-cluster.sh start "$cluster")
export VELMORA_TEST_CLUSTER
VELMORA_TEST_ENGINE=postgresql ctest --test-dir build --output-on-failure -j"$(nproc)" || status=1
exit $status
