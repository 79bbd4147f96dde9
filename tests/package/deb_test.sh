#!/usr/bin/env bash
# Builds the Debian package from the build folder and reads it back: its
# name, version, maintainer, description and the dependencies found from
# the linked libraries, and that it holds the installed files only.
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" > /dev/null || { echo "SKIPPED: $tool not found (dpkg-dev)"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/trovana_*.deb)
version=$(sed -n 's/^project(Trovana VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$(basename "$deb")" = "trovana_${version}_$(dpkg --print-architecture).deb" ] \
  || { echo "unexpected file name $(basename "$deb")"; exit 1; }

info=$(dpkg-deb --info "$deb")
echo "$info"
for field in "Package: trovana" "Version: $version" "Section: science"; do
  grep -qx " $field" <<< "$info" || { echo "the package lacks '$field'"; exit 1; }
done
grep -q '^ Maintainer: .' <<< "$info" || { echo "no maintainer"; exit 1; }
grep -q '^ Description: .' <<< "$info" || { echo "no description"; exit 1; }
depends=$(grep '^ Depends:' <<< "$info")
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation fonts-dejavu-core; do
  grep -q "$library" <<< "$depends" || { echo "Depends lacks $library: $depends"; exit 1; }
done

files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
expected="./usr/bin/trovana
./usr/share/applications/trovana.desktop
./usr/share/icons/hicolor/256x256/apps/trovana.png
./usr/share/icons/hicolor/scalable/apps/trovana.svg"
if [ "$files" != "$expected" ]; then
  echo "the package holds other files:"
  diff <(echo "$expected") <(echo "$files") || true
  exit 1
fi
