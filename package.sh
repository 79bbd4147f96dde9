#!/usr/bin/env bash
# Makes the Debian package build-package/trovana_VERSION_ARCH.deb, as Debian
# builds its packages, and checks it with lintian:
# - installs the Debian packages that are missing (scripts/setup.sh);
# - configures build-package/ for the package alone: the program, its manual
#   page, icons and data, no tests, benchmarks or test tools
#   (-DTROVANA_TESTS=OFF), with Debian's compiler and linker flags from
#   dpkg-buildflags, hardened with every feature (hardening=+all);
# - builds it, packs it with cpack (the program stripped) and runs lintian,
#   which fails the script on an error or a warning.
# Install the package with: sudo apt-get install ./build-package/trovana_*.deb
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
trovana_install_packages

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake takes no CPPFLAGS: the preprocessor's flags go with the compiler's.
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -G Ninja -DTROVANA_TESTS=OFF -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" > /dev/null
cmake --build build-package
rm -f build-package/trovana_*.deb
(cd build-package && cpack -G DEB > cpack.log) || { cat build-package/cpack.log; exit 1; }
deb=$(ls build-package/trovana_*.deb)
lintian --fail-on error,warning --display-info --pedantic "$deb"
echo "lintian: no error and no warning in $deb"
