#!/usr/bin/env bash
# Installs what is missing, builds, lays out a fresh data root on first start and starts Velmora.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/velmora "$@"
