#!/usr/bin/env bash
# The installed AppStream file: appstreamcli accepts it with no error and
# no warning, and it agrees with the rest of the installation: the desktop
# entry it launches, the program and the file types it provides, the
# release of this version.
set -euo pipefail
build=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
command -v appstreamcli > /dev/null || { echo "SKIPPED: appstreamcli not found (Debian's appstream)"; exit 77; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)

# Offline: the addresses in it are checked by their form only. Pedantic
# notes would be listed; a warning or an error fails.
report=$(appstreamcli validate --no-net --pedantic --explain "$metainfo" 2>&1) || { echo "$report"; exit 1; }
echo "$report"
! grep -Eq '^[EW]: ' <<< "$report" || exit 1

version=$(sed -n 's/^project(Trovana VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
python3 - "$metainfo" "$prefix" "$version" <<'PYTHON'
import configparser
import os
import sys
import xml.etree.ElementTree as ET

metainfo, prefix, version = sys.argv[1:]
component = ET.parse(metainfo).getroot()
faults = []
cid = component.findtext("id")
if os.path.basename(metainfo) != cid + ".metainfo.xml":
    faults.append("the file is not named after its id " + cid)
launchable = component.findtext("launchable[@type='desktop-id']")
desktop_file = os.path.join(prefix, "share/applications", launchable or "")
if not os.path.isfile(desktop_file):
    faults.append("it launches %s, which is not installed" % launchable)
else:
    entry = configparser.ConfigParser(interpolation=None)
    entry.read(desktop_file, encoding="utf-8")
    desktop = entry["Desktop Entry"]
    desktop_types = [t for t in desktop["MimeType"].split(";") if t]
    provided_types = [m.text for m in component.findall("provides/mediatype")]
    if sorted(desktop_types) != sorted(provided_types):
        faults.append("provides %s, the desktop entry opens %s" % (provided_types, desktop_types))
    if desktop["Name"] != component.findtext("name"):
        faults.append("named %s, the desktop entry %s" % (component.findtext("name"), desktop["Name"]))
    categories = [c.text for c in component.findall("categories/category")]
    if categories != [c for c in desktop["Categories"].split(";") if c]:
        faults.append("categories %s differ from the desktop entry's" % categories)
mime = ET.parse(os.path.join(prefix, "share/mime/packages/trovana.xml")).getroot()
ns = "{http://www.freedesktop.org/standards/shared-mime-info}"
registered = sorted(t.get("type") for t in mime.findall(ns + "mime-type"))
if sorted(m.text for m in component.findall("provides/mediatype")) != registered:
    faults.append("provides other file types than share/mime registers: %s" % registered)
binaries = [b.text for b in component.findall("provides/binary")]
for binary in binaries:
    if not os.access(os.path.join(prefix, "bin", binary), os.X_OK):
        faults.append("provides the program %s, which is not installed" % binary)
if not binaries:
    faults.append("provides no program")
releases = component.findall("releases/release")
if not releases or releases[0].get("version") != version:
    faults.append("its newest release is not %s" % version)
for needed in ("summary", "description", "project_license", "metadata_license", "content_rating",
               "screenshots/screenshot/image", "url[@type='homepage']"):
    if component.find(needed) is None:
        faults.append("it has no " + needed)
if component.findtext("project_license") != "GPL-3.0-or-later":
    faults.append("its licence is not the program's, GPL-3.0-or-later")
if faults:
    sys.exit("\n".join(faults))
print("%s: launches %s, provides %s and %s, release %s" % (
    cid, launchable, binaries, registered, version))
PYTHON
