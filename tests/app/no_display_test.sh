#!/usr/bin/env bash
# The command line runs with no display at all: the version, the outline
# of the default pair, and its pair file written and read back.
set -euo pipefail
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

run --version | grep -qx 'Trovana [0-9.]*'
run --export-outline "$out/pinion.dxf"
grep -qx 'POLYLINE' "$out/pinion.dxf"
run --export-outline "$out/both.svg" --gear both --tolerance 10
grep -c '<path' "$out/both.svg" | grep -qx 2
run --save-pair "$out/pair.rexsj"
grep -q '"applicationId": "Trovana"' "$out/pair.rexsj"
run --pair "$out/pair.rexsj" --export-outline "$out/again.dxf"
cmp -s "$out/pinion.dxf" "$out/again.dxf"
for wrong in --no-such-option -no-such-option stray-file.dxf; do
  status=0
  run "$wrong" 2> "$out/err" || status=$?
  [ "$status" -eq 2 ] && [ "$(wc -l < "$out/err")" -eq 1 ] || { echo "$wrong: status $status"; cat "$out/err"; exit 1; }
done
echo "no display needed"
