#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the sample tools need, when missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev
  libjpeg62-turbo-dev
  libvorbis-dev libogg-dev
  libcsv-dev
  googletest libgtest-dev libgmock-dev
  libbenchmark-dev
  libpixman-1-dev
  libfreetype-dev fonts-dejavu-core
  xvfb  # a virtual display for the test that ends the display under the running game
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
