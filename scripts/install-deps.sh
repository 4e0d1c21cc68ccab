#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need,
# but only those that are missing, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-qpa-plugins libgl-dev
  # the classroom live view's server
  qt6-httpserver-dev qt6-websockets-dev
  # the QR code of the live view's address in the window
  libqrencode-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # experiment files (.mvx): the SQLite C library
  libsqlite3-dev
  # curve fits and statistics (src/analysis)
  libgsl-dev
  fonts-liberation2 fonts-dejavu-core qt6-translations-l10n
  xvfb xauth xdotool
  # the live view's page in a real browser, for its tests only
  chromium
  # the Debian package (package.sh) and the validators its test runs
  dpkg-dev file lintian desktop-file-utils appstream shared-mime-info
  # the Arduino firmware and its emulated Uno
  gcc-avr avr-libc arduino-core-avr libsimavr-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installiere fehlende Pakete / installing missing packages: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
