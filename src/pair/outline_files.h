#pragma once

// The files that carry a gear outline out of the program, in millimetres:
// DXF (ASCII, release 12: one closed POLYLINE per gear on a layer named
// after the gear, an arc as the bulge of the vertex it starts from, every
// table record and entity with its handle), SVG (one path per gear of lines
// and arc commands, y upwards, width and height in mm) and CSV (x;y per
// line, under a header naming the pair and the gear: the points of an
// outline of chords).

#include "pair/outline.h"

#include <optional>
#include <string>
#include <string_view>

namespace trovana {

struct PairDesign;

enum class OutlineFormat { Dxf, Svg, Csv };

// The format named by the extension of `path` (".dxf", ".svg", ".csv", in
// any case); nothing for another extension.
std::optional<OutlineFormat> outlineFormatFor(std::string_view path);

// One line naming the pair: "z1 = 25, z2 = 47, mn = 4 mm, ...".
std::string pairDescription(const PairDesign& design);

// The text of a file holding every gear of `outline`; `description` names
// the pair and `program` the program and its version.
std::string dxfText(const OutlineResult& outline, const std::string& description, const std::string& program);
// The SVG draws the toothed bore of an internal wheel as a line only.
std::string svgText(const OutlineResult& outline, bool internalWheel, const std::string& description,
                    const std::string& program);
std::string csvText(const OutlineResult& outline, const std::string& description);

// Writes `text` into `path` through a temporary file in the same folder,
// renamed over `path` once it is complete, so that a failure leaves neither
// a partial file nor the temporary one. Returns an empty text, or why the
// file could not be written: "Cannot write /x/y.dxf: No such file or directory".
std::string writeFileAtomically(const std::string& path, std::string_view text);

// The outline written into `path` in the format its extension names, with
// the description of `design`. Returns an empty text or the reason, as
// writeFileAtomically.
std::string writeOutlineFile(
    const std::string& path, const OutlineResult& outline, const PairDesign& design, const std::string& program);

}  // namespace trovana
