#!/usr/bin/env bash
# Installs what the build needs on a Debian machine (only what is missing).
set -euo pipefail
pkgs=(cmake g++ make qt6-base-dev qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 libqt6sql6-sqlite qt6-charts-dev libsqlite3-dev libssl-dev libgtest-dev libbenchmark-dev xvfb xauth poppler-utils cups cups-client cups-bsd cups-filters cups-ipp-utils postgresql libpq-dev pkg-config)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q "${missing[@]}"
fi
