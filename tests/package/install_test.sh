#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there:
# the program, its manual page, menu entry, icons, file types, AppStream
# file and the package's documents, and nothing else.
#   install_test.sh BUILD                    the files, the entry's lines, the icons
#   install_test.sh BUILD --validate-entry   the same install, then the entry
#                                            through desktop-file-validate
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null

sizes="16 22 24 32 48 64 128 256"
expected=$( {
  echo bin/trovana
  echo share/applications/trovana.desktop
  echo share/doc/trovana/changelog.gz
  echo share/doc/trovana/copyright
  for size in $sizes; do echo "share/icons/hicolor/${size}x$size/apps/trovana.png"; done
  echo share/icons/hicolor/scalable/apps/trovana.svg
  echo share/man/man1/trovana.1.gz
  echo share/metainfo/org.trovana.trovana.metainfo.xml
  echo share/mime/packages/trovana.xml
} | LC_ALL=C sort)
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
  echo "installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$installed") || true
  exit 1
fi
[ -x "$prefix/bin/trovana" ] || { echo "bin/trovana is not executable"; exit 1; }
bad_modes=$(cd "$prefix" && find . -type f ! -path ./bin/trovana ! -perm 644)
[ -z "$bad_modes" ] || { echo "data files not of mode 644: $bad_modes"; exit 1; }

version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/trovana" --version)
[[ "$version" =~ ^Trovana\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "--version printed: $version"; exit 1; }

desktop="$prefix/share/applications/trovana.desktop"
for line in 'Type=Application' 'Name=Trovana' 'GenericName=Gear pair geometry' 'Exec=trovana %f' 'Icon=trovana' \
            'MimeType=application/x-rexs+json;application/x-rexs+xml;'; do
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
  # It prints hints as well as errors; any line is a fault.
  report=$(desktop-file-validate "$desktop" 2>&1) || { echo "$report"; exit 1; }
  [ -z "$report" ] || { echo "$report"; exit 1; }
  echo "the desktop entry is valid"
  exit 0
fi

# Each PNG is square at its size: width and height are the first two
# words of IHDR, big-endian.
for size in $sizes; do
  png="$prefix/share/icons/hicolor/${size}x$size/apps/trovana.png"
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$width $height" = "$size $size" ] || { echo "the ${size}px icon is $width x $height"; exit 1; }
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/trovana.svg" || { echo "the SVG icon is no SVG"; exit 1; }
# Compressed as Debian compresses: no name or time in the gzip header
# (the flags byte is 0, the time word 0).
for file in share/man/man1/trovana.1.gz share/doc/trovana/changelog.gz; do
  header=$(od -An -tu1 -j3 -N5 "$prefix/$file" | tr -s ' ')
  [ "$header" = " 0 0 0 0 0" ] || { echo "$file: gzip header with name or time ($header)"; exit 1; }
done
echo "installed: $(echo "$installed" | tr '\n' ' ')"
