#!/usr/bin/env bash
# compare_recordings.sh BEFORE_DIR AFTER_DIR
#
# Compares two recordings of the session driver and the window shots: every
# session log (*.log) under BEFORE_DIR must be the same byte for byte under
# AFTER_DIR, and every picture (*.png) the same pixel for pixel
# (ImageMagick's compare -metric AE gives 0). For each pair that differs the
# first difference is printed: the action of the log it lies in and the
# first lines that differ, or the number of pixels that differ.
# Exits 0 when everything matches, 1 otherwise.
set -uo pipefail

if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "usage: $0 BEFORE_DIR AFTER_DIR" >&2
  exit 2
fi
if ! command -v compare >/dev/null || ! compare -version 2>/dev/null | grep -q ImageMagick; then
  echo "$0: ImageMagick's compare is needed (apt-get install imagemagick)" >&2
  exit 2
fi
before=$1
after=$2
status=0
logs=0
pictures=0

while IFS= read -r -d '' log; do
  logs=$((logs + 1))
  if [ ! -f "$after/$log" ]; then
    echo "missing: $after/$log"
    status=1
    continue
  fi
  if cmp -s "$before/$log" "$after/$log"; then
    continue
  fi
  status=1
  line=$(cmp "$before/$log" "$after/$log" 2>&1 | sed -n 's/.* line \([0-9]*\).*/\1/p')
  if [ -z "$line" ]; then
    # One log is the start of the other.
    echo "differs: $log: $(cmp "$before/$log" "$after/$log" 2>&1)"
    continue
  fi
  action=$(head -n "$line" "$before/$log" | grep '^action ' | tail -n 1)
  echo "differs: $log from line $line, in: $action"
  diff <(tail -n +"$line" "$before/$log" | head -n 200) <(tail -n +"$line" "$after/$log" | head -n 200) |
    head -n 12 | sed 's/^/    /'
done < <(cd "$before" && find . -name '*.log' -type f -print0 | sort -z)

while IFS= read -r -d '' png; do
  pictures=$((pictures + 1))
  if [ ! -f "$after/$png" ]; then
    echo "missing: $after/$png"
    status=1
    continue
  fi
  size_before=$(identify -format '%wx%h' "$before/$png")
  size_after=$(identify -format '%wx%h' "$after/$png")
  if [ "$size_before" != "$size_after" ]; then
    echo "differs: $png: size $size_before before, $size_after after"
    status=1
    continue
  fi
  pixels=$(compare -metric AE "$before/$png" "$after/$png" null: 2>&1)
  if [ "$pixels" != "0" ]; then
    echo "differs: $png: $pixels pixels"
    status=1
  fi
done < <(cd "$before" && find . -name '*.png' -type f -print0 | sort -z)

# Files that only the later recording has.
while IFS= read -r -d '' file; do
  if [ ! -e "$before/$file" ]; then
    echo "new: $after/$file"
    status=1
  fi
done < <(cd "$after" && find . \( -name '*.log' -o -name '*.png' \) -type f -print0 | sort -z)

if [ $status -eq 0 ]; then
  echo "same: $logs logs and $pictures pictures"
fi
exit $status
