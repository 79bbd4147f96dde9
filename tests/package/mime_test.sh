#!/usr/bin/env bash
# The file types of REXS gear data, registered in a temporary prefix as the
# system registers them after installing the package: a .rexsj and a .rexs
# file are named by their types, the desktop entry is the program that opens
# them, and opening one from a file manager (xdg-open) starts the program
# with the file as its argument (here a stand-in that writes down how it
# was started).
set -euo pipefail
build=$1
for tool in update-mime-database update-desktop-database xdg-mime xdg-open mimetype; do
  command -v "$tool" > /dev/null || {
    echo "SKIPPED: $tool not found (Debian's shared-mime-info, desktop-file-utils, xdg-utils, libfile-mimeinfo-perl)"
    exit 77
  }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > /dev/null
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"

mkdir -p "$work/home" "$work/config" "$work/bin" "$work/files"
cat > "$work/bin/trovana" <<STANDIN
#!/bin/sh
printf '%s\n' "\$@" > "$work/started"
STANDIN
chmod +x "$work/bin/trovana"
# A desktop of no known kind, so that xdg-utils take what share/ says.
session() {
  env -i PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
    XDG_CONFIG_HOME="$work/config" XDG_DATA_DIRS="$prefix/share:/usr/share" DISPLAY=:0 "$@"
}

printf '{"model":{"version":"1.4","applicationId":"Trovana","relations":[],"components":[]}}\n' \
  > "$work/files/design.rexsj"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<model version="1.4" applicationId="Trovana">\n</model>\n' \
  > "$work/files/design.rexs"
printf '{"model":1}\n' > "$work/files/plain.json"

failed=0
expect() {
  local what=$1 got=$2 wanted=$3
  if [ "$got" = "$wanted" ]; then
    echo "$what: $got"
  else
    echo "$what: $got, not $wanted"
    failed=1
  fi
}
expect "design.rexsj is" "$(session xdg-mime query filetype "$work/files/design.rexsj")" application/x-rexs+json
expect "design.rexs is" "$(session xdg-mime query filetype "$work/files/design.rexs")" application/x-rexs+xml
expect "plain.json stays" "$(session xdg-mime query filetype "$work/files/plain.json")" application/json
expect "REXS JSON is a kind of" \
  "$(sed -n 's|^application/x-rexs+json application/json$|application/json|p' "$prefix/share/mime/subclasses")" \
  application/json
expect "REXS JSON opens with" "$(session xdg-mime query default application/x-rexs+json)" trovana.desktop
expect "REXS XML opens with" "$(session xdg-mime query default application/x-rexs+xml)" trovana.desktop
expect "its description" \
  "$(sed -n 's|.*<comment>\(.*\)</comment>.*|\1|p' "$prefix/share/mime/application/x-rexs+json.xml" | head -1)" \
  "REXS gear data"

for file in design.rexsj design.rexs; do
  rm -f "$work/started"
  session xdg-open "$work/files/$file" > "$work/open.log" 2>&1 || { cat "$work/open.log"; failed=1; }
  expect "xdg-open $file started trovana with" "$(cat "$work/started" 2> /dev/null || echo nothing)" \
    "$work/files/$file"
done
exit $failed
