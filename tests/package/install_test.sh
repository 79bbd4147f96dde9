#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there:
# the program, its menu entry and its icons, and nothing else.
#   install_test.sh BUILD                    the files, the entry's lines, the icons
#   install_test.sh BUILD --validate-entry   the same install, then the entry
#                                            through desktop-file-validate
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null

expected="bin/trovana
share/applications/trovana.desktop
share/icons/hicolor/256x256/apps/trovana.png
share/icons/hicolor/scalable/apps/trovana.svg"
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
  echo "installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$installed") || true
  exit 1
fi
[ -x "$prefix/bin/trovana" ] || { echo "bin/trovana is not executable"; exit 1; }

version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/trovana" --version)
[[ "$version" =~ ^Trovana\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "--version printed: $version"; exit 1; }

desktop="$prefix/share/applications/trovana.desktop"
for line in 'Type=Application' 'Name=Trovana' 'GenericName=Gear pair geometry' 'Exec=trovana' 'Icon=trovana'; do
  grep -qx "$line" "$desktop" || { echo "the desktop entry lacks $line"; exit 1; }
done
grep -q '^Comment=.' "$desktop" || { echo "the desktop entry has no comment"; exit 1; }
grep -Eq '^Categories=(.*;)?Science;(.*;)?Engineering;' "$desktop" \
  || grep -Eq '^Categories=(.*;)?Engineering;(.*;)?Science;' "$desktop" \
  || { echo "the desktop entry is not in Science and Engineering"; exit 1; }
if [ "${2:-}" = "--validate-entry" ]; then
  if ! command -v desktop-file-validate > /dev/null; then
    echo "skipped: desktop-file-validate not found (Debian's desktop-file-utils)"
    exit 77
  fi
  desktop-file-validate "$desktop"
  echo "the desktop entry is valid"
  exit 0
fi

# The PNG is 256 x 256: width and height are the first two words of IHDR.
size=$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/256x256/apps/trovana.png" | tr -s ' ')
[ "$size" = " 0 0 1 0 0 0 1 0" ] || { echo "the PNG icon is not 256 x 256 ($size)"; exit 1; }
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/trovana.svg" || { echo "the SVG icon is no SVG"; exit 1; }
echo "installed: $(echo "$installed" | tr '\n' ' ')"
