#!/usr/bin/env bash
# The command line runs with no display at all: the version, the outline
# of the default pair, its pair file written and read back, and its report.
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
# The geometry report: plain text on standard output, a PDF printed with the
# window system's fonts but no display, JSON that a JSON reader takes.
# (Into a file first: grep -q stops reading at its first match, and the
# report's writer would then meet a closed pipe.)
run --report - > "$out/report.txt"
grep -q 'span over k teeth' "$out/report.txt"
run --report "$out/r.pdf" --z2 -47 2> "$out/err"
[ ! -s "$out/err" ] || { cat "$out/err"; exit 1; }
head -c 5 "$out/r.pdf" | grep -qx '%PDF-'
run --report "$out/r.json" --beta 15 --jn 0.1 --ball-diameter2 7
python3 - "$out/r.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
assert list(report)[:4] == ["trovana", "pair", "gear_1", "gear_2"], list(report)
for gear in ("gear_1", "gear_2"):
    for id in ("reference_circle_diameter", "tip_diameter", "span_measurement",
               "number_of_teeth_for_span_measurement", "size_over_balls", "normal_chordal_tooth_thickness",
               "custom_trovana_span_measurement_thinned", "usable_root_circle_diameter", "virtual_number_of_teeth"):
        assert id in report[gear], (gear, id)
assert report["gear_2"]["diameter_of_measuring_ball_or_pin"]["value"] == 7
assert report["pair"]["overlap_contact_ratio"]["value"] > 0
assert "unit" not in report["pair"]["radial_contact_ratio"]
assert report["gear_1"]["number_of_teeth"] == {"symbol": "z", "value": 25}
PY
status=0
run --report - --z1 abc 2> "$out/err" > /dev/null || status=$?
[ "$status" -eq 2 ] && [ "$(wc -l < "$out/err")" -eq 1 ] || { echo "refused input: status $status"; cat "$out/err"; exit 1; }
for wrong in --no-such-option -no-such-option stray-file.dxf; do
  status=0
  run "$wrong" 2> "$out/err" || status=$?
  [ "$status" -eq 2 ] && [ "$(wc -l < "$out/err")" -eq 1 ] || { echo "$wrong: status $status"; cat "$out/err"; exit 1; }
done
echo "no display needed"
