#!/bin/sh
# Installs the Debian packages Vestrel needs to build, test and run its demo.
# Installs only what is missing; needs root (or sudo) when anything is.
set -e

PACKAGES="build-essential cmake ninja-build ccache pkg-config clang lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev nlohmann-json3-dev libcli11-dev libedit-dev libfmt-dev libcairo2-dev libcpp-httplib-dev libsleef-dev libkissfft-dev
  python3-ezdxf librecad gdal-bin libgdal-dev"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ -z "$VESTREL_APT_UPDATED" ]; then
  $SUDO apt-get update
fi
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing
