/*
 * Turns an export choice and a path into an outline file, and hands back success or failure with
 * the text to show. The extension, the file name and the curve form all follow from the choice,
 * while the export itself lets the path overrule the chosen format. Building comes before writing,
 * and the first step that fails ends the export with its own message. Nothing is kept between
 * calls.
 */
#include "forms/outline_export.h"

#include "model/fp_guard.h"
#include "model/gear_pair_state.h"

#include <cmath>
#include <optional>

namespace trovana {

namespace {

const char* extension(OutlineFormat format)
{
    // Without a default case, a compiler that checks enum switches can report a format added
    // without its extension.
    switch (format) {
    case OutlineFormat::Dxf:
        return ".dxf";
    case OutlineFormat::Svg:
        return ".svg";
    case OutlineFormat::Csv:
        return ".csv";
    }
    return "";
}

// "3450 points", "650 arcs", "652 arcs and 4 lines".
std::string piecesWritten(const OutlineResult& outline, OutlineForm curves)
{
    std::size_t points = 0;
    ArcCount count;
    for (const GearOutline& gear : outline.gears) {
        points += gear.points.size();
        const ArcCount gearCount = arcCount(gear);
        count.arcs += gearCount.arcs;
        count.lines += gearCount.lines;
    }
    if (curves == OutlineForm::Chords)
        return std::to_string(points) + " points";
    std::string text = std::to_string(count.arcs) + (count.arcs == 1 ? " arc" : " arcs");
    // Lines are named only when there are some: 650 arcs and 0 lines give "650 arcs".
    if (count.lines > 0)
        text += " and " + std::to_string(count.lines) + (count.lines == 1 ? " line" : " lines");
    return text;
}

}  // namespace

std::string defaultOutlineFileName(const OutlineExportChoice& choice)
{
    const char* name = "pinion";
    switch (choice.selection) {
    case OutlineSelection::Pinion:
        break;
    case OutlineSelection::Wheel:
        name = "wheel";
        break;
    case OutlineSelection::BothInMesh:
        name = "pinion-and-wheel";
        break;
    case OutlineSelection::PinionTooth:
        name = "pinion-tooth";
        break;
    case OutlineSelection::WheelTooth:
        name = "wheel-tooth";
        break;
    }
    return std::string(name) + extension(choice.format);
}

bool holdsArcs(OutlineFormat format) { return format != OutlineFormat::Csv; }

OutlineForm curvesWritten(const OutlineExportChoice& choice)
{
    return holdsArcs(choice.format) ? choice.curves : OutlineForm::Chords;
}

std::string outlineFilePath(const std::string& path, OutlineFormat format)
{
    // An extension is appended, never swapped: an unrecognised "gear.v2" becomes "gear.v2.svg" for
    // Svg. A recognised path stays as it is, even if it tells another format than the one passed.
    return outlineFormatFor(path) ? path : path + extension(format);
}

OutlineExportOutcome exportOutline(const GearPairState& s, LastInput lastInput, const OutlineExportChoice& choice,
                                   const std::string& path, const std::string& program)
{
    // A refused value stays stored in the state, so an outline built now could mix it with results
    // of the earlier pair.
    if (lastInput == LastInput::Refused)
        return {false, "The last input was refused: correct it before the outline is exported."};
    // The file's own format decides whether it can hold arcs.
    OutlineExportChoice written = choice;
    if (const std::optional<OutlineFormat> format = outlineFormatFor(path))
        written.format = *format;
    const OutlineForm curves = curvesWritten(written);
    OutlineResult outline;
    const fp::Fault fault = fp::runGuarded([&] {
        outline = buildOutline(s.design, s.results, s.view, choice.selection, choice.toleranceMicrons / 1000, curves);
    });
    // Checked before the outline is looked at, since a fault may have left it unfilled.
    if (fault != fp::Fault::None)
        return {false, std::string(fp::faultText(fault))};
    if (!outline.ok())
        return {false, outline.error};
    // Reached only with a complete outline, so a failed build leaves a file already at the path
    // untouched.
    const std::string failure = writeOutlineFile(path, outline, s.design, program);
    if (!failure.empty())
        return {false, failure};
    return {true, piecesWritten(outline, curves) + " written to " + path};
}

}  // namespace trovana
