#include "forms/outline_export.h"

#include "model/fp_guard.h"
#include "model/gear_pair_state.h"

#include <cmath>

namespace trovana {

namespace {

const char* extension(OutlineFormat format)
{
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

std::size_t pointCount(const OutlineResult& outline)
{
    std::size_t n = 0;
    for (const GearOutline& gear : outline.gears)
        n += gear.points.size();
    return n;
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

std::string outlineFilePath(const std::string& path, OutlineFormat format)
{
    return outlineFormatFor(path) ? path : path + extension(format);
}

OutlineExportOutcome exportOutline(const GearPairState& s, LastInput lastInput, const OutlineExportChoice& choice,
                                   const std::string& path, const std::string& program)
{
    if (lastInput == LastInput::Refused)
        return {false, "The last input was refused: correct it before the outline is exported."};
    OutlineResult outline;
    const fp::Fault fault = fp::runGuarded(
        [&] { outline = buildOutline(s.design, s.results, s.view, choice.selection, choice.toleranceMicrons / 1000); });
    if (fault != fp::Fault::None)
        return {false, std::string(fp::faultText(fault))};
    if (!outline.ok())
        return {false, outline.error};
    const std::string failure = writeOutlineFile(path, outline, s.design, program);
    if (!failure.empty())
        return {false, failure};
    return {true, std::to_string(pointCount(outline)) + " points written to " + path};
}

}  // namespace trovana
