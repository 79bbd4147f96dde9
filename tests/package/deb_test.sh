#!/usr/bin/env bash
# Builds the Debian package from the build folder and reads it back.
#   deb_test.sh BUILD            its name, version, fields, the dependencies
#                                found from the linked libraries, and that it
#                                holds the installed files only
#   deb_test.sh BUILD --lintian  Debian's package checker on it: no error and
#                                no warning (information and pedantic notes
#                                are printed)
set -euo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" > /dev/null || { echo "SKIPPED: $tool not found (dpkg-dev)"; exit 77; }
done
if [ "${2:-}" = "--lintian" ] && ! command -v lintian > /dev/null; then
  echo "SKIPPED: lintian not found (Debian's lintian; scripts/setup.sh installs it)"
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/trovana_*.deb)

if [ "${2:-}" = "--lintian" ]; then
  # Run as Debian's archive runs it, with every tag shown.
  lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 "$deb" > "$out/lintian" 2>&1 \
    || { cat "$out/lintian"; exit 1; }
  cat "$out/lintian"
  echo "lintian: no error and no warning"
  exit 0
fi

version=$(sed -n 's/^project(Trovana VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ "$(basename "$deb")" = "trovana_${version}_$(dpkg --print-architecture).deb" ] \
  || { echo "unexpected file name $(basename "$deb")"; exit 1; }

info=$(dpkg-deb --info "$deb")
echo "$info"
for field in "Package: trovana" "Version: $version" "Section: science" "Priority: optional"; do
  grep -qx " $field" <<< "$info" || { echo "the package lacks '$field'"; exit 1; }
done
# A maintainer who can be written to: a name and an address on a real
# domain, not on this machine or a reserved one.
maintainer=$(sed -n 's/^ Maintainer: //p' <<< "$info")
[[ "$maintainer" =~ ^[A-Z][^\<]+\ \<[^@\ ]+@[a-z0-9.-]+\.[a-z]+\>$ ]] || { echo "maintainer: '$maintainer'"; exit 1; }
[[ ! "$maintainer" =~ @(localhost|.*\.local|.*\.localdomain|.*\.example|.*\.invalid|.*\.test|example\.(com|org|net))\> ]] \
  || { echo "the maintainer's address is a placeholder: $maintainer"; exit 1; }
grep -q '^ Homepage: https://' <<< "$info" || { echo "no homepage"; exit 1; }
depends=$(grep '^ Depends:' <<< "$info")
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation fonts-dejavu-core; do
  grep -q "$library" <<< "$depends" || { echo "Depends lacks $library: $depends"; exit 1; }
done

# The changelog's newest entry is this version, by the package's maintainer.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/trovana/changelog.gz | gunzip > "$out/changelog"
[ "$(dpkg-parsechangelog -l "$out/changelog" -S Version)" = "$version" ] \
  || { echo "the changelog's newest entry is not version $version"; exit 1; }
[ "$(dpkg-parsechangelog -l "$out/changelog" -S Maintainer)" = "$maintainer" ] \
  || { echo "the changelog's newest entry is not by $maintainer"; exit 1; }

files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort)
installed=$(prefix=$(mktemp -d) && cmake --install "$build" --prefix "$prefix/usr" > /dev/null \
  && (cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) && rm -rf "$prefix")
if [ "$files" != "$installed" ]; then
  echo "the package holds other files than the installation:"
  diff <(echo "$installed") <(echo "$files") || true
  exit 1
fi
# Owned by root, directories and the program 755, data 644.
owners=$(dpkg-deb --contents "$deb" | awk '$2 != "root/root"')
[ -z "$owners" ] || { echo "not owned by root: $owners"; exit 1; }
modes=$(dpkg-deb --contents "$deb" | awk '{print substr($1, 1, 10), $6}' \
  | grep -Ev '^(drwxr-xr-x .*/|-rwxr-xr-x \./usr/bin/trovana|-rw-r--r-- .*)$' || true)
[ -z "$modes" ] || { echo "unexpected modes: $modes"; exit 1; }
# Stripped, without the compiler's notes.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/trovana > "$out/trovana"
sections=$(readelf -SW "$out/trovana")
! grep -Eq ' \.(symtab|debug_info|comment|note) ' <<< "$sections" \
  || { echo "the program is not stripped: $(grep -Eo ' \.(symtab|debug_info|comment|note) ' <<< "$sections" | tr '\n' ' ')"; exit 1; }
echo "the package holds: $(echo "$files" | tr '\n' ' ')"
