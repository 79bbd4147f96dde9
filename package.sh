#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package
# build/trovana_VERSION_ARCH.deb (install it with apt-get install ./build/trovana_*.deb).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
trovana_install_packages
trovana_build
(cd build && cpack -G DEB)
ls build/trovana_*.deb
