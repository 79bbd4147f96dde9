#pragma once

// The rules of the outline export, shared by its dialog and the command
// line: what may be exported, the file's default name, and the export
// itself (the outline built and written, or the reason it was not).

#include "pair/outline.h"
#include "pair/outline_files.h"

#include <string>

namespace trovana {

struct GearPairState;

// What the user chose to export: the gear or gears, the file's format, the
// curves (tangent arcs or chords) and their tolerance.
struct OutlineExportChoice {
    OutlineSelection selection = OutlineSelection::Pinion;
    OutlineFormat format = OutlineFormat::Dxf;
    OutlineForm curves = OutlineForm::Arcs;
    double toleranceMicrons = kDefaultOutlineTolerance * 1000;
};

// Whether a file of `format` can hold arcs: DXF and SVG can, a CSV file
// holds points.
bool holdsArcs(OutlineFormat format);

// The curves an export writes: the choice, or chords for a file that holds
// points only.
OutlineForm curvesWritten(const OutlineExportChoice& choice);

// "pinion.dxf", "wheel.svg", "pinion-and-wheel.csv", "pinion-tooth.dxf", ...
std::string defaultOutlineFileName(const OutlineExportChoice& choice);

// The extension of the format appended to `path` unless it already names
// a format.
std::string outlineFilePath(const std::string& path, OutlineFormat format);

// What an export did.
struct OutlineExportOutcome {
    bool written = false;
    // Why nothing was written, or what was: "650 arcs written to ...",
    // "3450 points written to ...".
    std::string message;
};

// Whether the last input of the main window was taken; while it stands
// refused, the pair in the state is not the one the window shows.
enum class LastInput { Accepted, Refused };

// Builds the outline of the pair as it stands and writes it into `path` in
// the format its extension names; nothing is written after a refused input.
// A floating-point fault in the geometry is reported as a refusal with its
// text; nothing is written then.
OutlineExportOutcome exportOutline(const GearPairState& s, LastInput lastInput, const OutlineExportChoice& choice,
                                   const std::string& path, const std::string& program);

}  // namespace trovana
