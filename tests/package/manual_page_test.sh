#!/usr/bin/env bash
# The installed manual page as man shows it: no warning from the
# formatter at 80 columns, and the same options, in the same order and with
# the same words, as --help lists, and the same exit statuses.
set -euo pipefail
build=$1
command -v man > /dev/null || { echo "SKIPPED: man not found (Debian's man-db)"; exit 77; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/trovana.1.gz" > "$prefix/page" 2> "$prefix/warnings"
if [ -s "$prefix/warnings" ]; then
  echo "man warns:"
  cat "$prefix/warnings"
  exit 1
fi
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/trovana" --help > "$prefix/help"

python3 - "$prefix/page" "$prefix/help" <<'PYTHON'
import re
import sys

page = open(sys.argv[1], encoding="utf-8").read()
help_text = open(sys.argv[2], encoding="utf-8").read()

def words(text):
    # Lines joined as they are read: a word that the formatter hyphenated at
    # a line's end is whole again, one it broke after its own hyphen
    # ("pitch-point") too, and blanks count as one.
    text = re.sub("\u2010\n *", "", text)
    text = re.sub("-\n *", "-", text)
    return " ".join(text.split())

def section(text, title):
    match = re.search(r"^%s\n(.*?)(?=^\S)" % re.escape(title), text, re.S | re.M)
    if not match:
        sys.exit("the page has no section " + title)
    return match.group(1)

def rows(text, indent, first):
    """The rows of a list: a row starts at `indent` columns with a line
    matching `first`, goes on with the lines indented further, and ends at
    anything else."""
    found, row = [], None
    for line in text.split("\n"):
        depth = len(line) - len(line.lstrip(" "))
        if line.strip() and depth == indent and re.match(first, line.strip()):
            row = [line.strip()]
            found.append(row)
        elif line.strip() and depth > indent and row is not None:
            row.append(line.strip())
        else:
            row = None
    return [words("\n".join(r)) for r in found]

page_options = rows(section(page, "OPTIONS"), 7, r"--")
help_options = rows(help_text, 2, r"--")
page_statuses = rows(section(page, "EXIT STATUS"), 7, r"[0-9]+ ")
help_statuses = rows(help_text.split("\nExit status:\n", 1)[1], 2, r"[0-9]+ ")

failed = False
for line in page.split("\n"):
    if len(line) > 80:
        failed = True
        print("wider than 80 columns: " + line)
for what, on_page, in_help in (("options", page_options, help_options),
                               ("exit statuses", page_statuses, help_statuses)):
    if on_page != in_help:
        failed = True
        print("the page's %s differ from --help's:" % what)
        for i in range(max(len(on_page), len(in_help))):
            a = on_page[i] if i < len(on_page) else "(none)"
            b = in_help[i] if i < len(in_help) else "(none)"
            if a != b:
                print("  page: " + a + "\n  help: " + b)
if not page_options or not page_statuses:
    sys.exit("no options or no exit statuses found")
if failed:
    sys.exit(1)
print("the page lists the %d options and %d exit statuses of --help" % (len(page_options), len(page_statuses)))
PYTHON
