/*
 * Turns a finished gear outline into the text of a DXF, SVG or CSV file and puts it on disk.
 * writeOutlineFile drives the rest: the ending of the path picks the format, the design gives a
 * one-line description, one of the three text builders produces the whole content in memory, and
 * writeFileAtomically stores it. The builders only read the outline and share no state;
 * coordinates and bulges pass through one number formatter, so the formats carry identical digits.
 * Errors come back as a message, and an empty string means the file is in place.
 */
#include "pair/outline_files.h"

#include "model/pair_design.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trovana {

namespace {

// The shortest text that reads back as the same double, so the files keep
// every point exactly; a negative zero is written as 0.
std::string exact(double v)
{
    // The comparison holds for -0.0 too, so the assignment drops the sign.
    if (v == 0)
        v = 0;
    // The shortest form of a double takes at most 24 characters, so 32 suffice. std::to_chars
    // writes no terminating zero; the string must be cut at result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// A number for people: up to 6 significant digits.
std::string shown(double v)
{
    // Good for descriptions only, as digits are lost: 1234567 becomes 1.23457e+06. Coordinates
    // must go through exact().
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", v == 0 ? 0.0 : v);
    return buffer;
}

std::string upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string title(std::string text)
{
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Starts inside out, so the first point replaces all four limits. The maxima need lowest(), since
// min() of a double is the smallest positive value and would hide negative coordinates.
struct Bounds {
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = std::numeric_limits<double>::lowest();
};

// One box around the points of all gears together, so that both gears in mesh share one drawing
// area.
Bounds bounds(const OutlineResult& outline)
{
    Bounds b;
    for (const GearOutline& gear : outline.gears) {
        for (const ProfilePoint& p : gear.points) {
            b.minX = std::min(b.minX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.maxX = std::max(b.maxX, p.x);
            b.maxY = std::max(b.maxY, p.y);
        }
    }
    // Still inside out means there was no point at all. The zero box keeps the huge start values
    // out of the files and their difference from overflowing.
    if (b.minX > b.maxX)
        b = {0, 0, 0, 0};
    return b;
}

// A DXF file is a sequence of pairs, the group code on one line and its value on the next. A value
// must therefore hold no line break, or all pairs after it would shift.
void group(std::string& out, int code, const std::string& value)
{
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
}

// The step of an SVG path from a to b: " L" for a straight one, else the
// arc of the bulge, its radius c (1 + bulge^2) / (4 |bulge|) for the chord c.
std::string svgStep(const ProfilePoint& a, const ProfilePoint& b, double bulge)
{
    const std::string to = exact(b.x) + "," + exact(-b.y);
    if (bulge == 0)
        return " L" + to;
    // The bulge is tan(t/4) for a turn t, so sin(t/2) = 2b / (1 + b^2), and the chord 2 r sin(t/2)
    // gives the radius. A chord of 2 with bulge 1 gives 2 * 2 / 4 = 1, a half circle; with bulge
    // 0.5 it gives 2 * 1.25 / 2 = 1.25.
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    const double radius = chord * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    // A bulge beyond 1 turns through more than half a circle. At exactly 1 both flag values
    // describe the same arc.
    const char* large = std::fabs(bulge) > 1 ? "1" : "0";
    const char* sweep = bulge > 0 ? "0" : "1";
    return " A" + exact(radius) + "," + exact(radius) + " 0 " + large + "," + sweep + " " + to;
}

std::string gearLabel(const GearOutline& gear)
{
    return std::string(gearName(gear.gear)) + (gear.closed ? "" : " tooth");
}

}  // namespace

// Goes by the last ending alone, in upper or lower case: "gear.Dxf" is DXF, "gear.dxf.bak" is
// nothing known.
std::optional<OutlineFormat> outlineFormatFor(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: in "out.d/gear" the dot is at 3 and the
    // slash at 5, so the file has no ending.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    const std::string extension = upper(std::string(path.substr(dot + 1)));
    if (extension == "DXF")
        return OutlineFormat::Dxf;
    if (extension == "SVG")
        return OutlineFormat::Svg;
    if (extension == "CSV")
        return OutlineFormat::Csv;
    return std::nullopt;
}

// Stays on one line, because it goes into a single DXF group and a single CSV row.
std::string pairDescription(const PairDesign& design)
{
    const GearDesign& pinion = design.gear(Gear::Pinion);
    const GearDesign& wheel = design.gear(Gear::Wheel);
    return "z1 = " + shown(pinion.z) + ", z2 = " + shown(wheel.z) + ", mn = " + shown(design.mn)
        + " mm, alfan = " + shown(design.alfanDeg) + " deg, beta = " + shown(design.betaDeg)
        + " deg, x1 = " + shown(pinion.x) + ", x2 = " + shown(wheel.x) + ", da1 = " + shown(pinion.da)
        + " mm, da2 = " + shown(wheel.da) + " mm, jn = " + shown(design.backlash.jn) + " mm";
}

// The body is built before the header although it follows it in the file: the header names the
// next free handle, which is known only once every entity has taken its own.
std::string dxfText(const OutlineResult& outline, const std::string& description, const std::string& program)
{
    // Every table, table record and entity has its handle (group 5), as
    // readers that build their layers from the records expect.
    int lastHandle = 0;
    // Counts up before use, so the first handle is 1, and writes hexadecimal digits. Each call
    // takes a new number; call it once per record.
    const auto handle = [&](std::string& out) {
        char text[16];
        std::snprintf(text, sizeof text, "%X", ++lastHandle);
        group(out, 5, text);
    };
    std::string body;
    group(body, 0, "SECTION");
    group(body, 2, "TABLES");
    group(body, 0, "TABLE");
    group(body, 2, "LTYPE");
    handle(body);
    group(body, 70, "1");
    group(body, 0, "LTYPE");
    handle(body);
    group(body, 2, "CONTINUOUS");
    group(body, 70, "0");
    group(body, 3, "Solid line");
    group(body, 72, "65");
    group(body, 73, "0");
    group(body, 40, "0.0");
    group(body, 0, "ENDTAB");
    group(body, 0, "TABLE");
    group(body, 2, "LAYER");
    handle(body);
    group(body, 70, std::to_string(outline.gears.size()));
    for (const GearOutline& gear : outline.gears) {
        group(body, 0, "LAYER");
        handle(body);
        // The entities below refer to their layer by this name, so both places must form it the
        // same way.
        group(body, 2, upper(gearName(gear.gear)));
        group(body, 70, "0");
        group(body, 62, gear.gear == Gear::Pinion ? "5" : "1");  // blue, red
        group(body, 6, "CONTINUOUS");
    }
    group(body, 0, "ENDTAB");
    group(body, 0, "ENDSEC");

    // One polyline per gear; an arc from a vertex to the next is the bulge
    // of that vertex (group 42).
    group(body, 0, "SECTION");
    group(body, 2, "ENTITIES");
    for (const GearOutline& gear : outline.gears) {
        const std::string layer = upper(gearName(gear.gear));
        group(body, 0, "POLYLINE");
        handle(body);
        group(body, 8, layer);
        // Announces that VERTEX records follow; the SEQEND after the loop ends them.
        group(body, 66, "1");
        group(body, 10, "0.0");
        group(body, 20, "0.0");
        group(body, 30, "0.0");
        group(body, 70, gear.closed ? "1" : "0");
        for (std::size_t i = 0; i < gear.points.size(); ++i) {
            const ProfilePoint& p = gear.points[i];
            group(body, 0, "VERTEX");
            handle(body);
            group(body, 8, layer);
            group(body, 10, exact(p.x));
            group(body, 20, exact(p.y));
            group(body, 30, "0.0");
            // An outline of chords has no bulges, hence the size test. A left-out group 42 means a
            // straight piece. In a closed outline the bulge of the last vertex shapes the piece
            // back to the first.
            if (i < gear.bulges.size() && gear.bulges[i] != 0)
                group(body, 42, exact(gear.bulges[i]));
        }
        group(body, 0, "SEQEND");
        handle(body);
        group(body, 8, layer);
    }
    group(body, 0, "ENDSEC");
    group(body, 0, "EOF");

    const Bounds b = bounds(outline);
    std::string out;
    group(out, 999, program + " gear outline, millimetres: " + description);
    group(out, 0, "SECTION");
    group(out, 2, "HEADER");
    group(out, 9, "$ACADVER");
    group(out, 1, "AC1009");
    group(out, 9, "$HANDLING");
    group(out, 70, "1");
    char seed[16];
    // One gear of 100 points uses 3 handles for the tables, 1 for its layer, 1 for the polyline,
    // 100 for vertices and 1 for SEQEND: the last is 106, or 6A, and the seed 6B.
    std::snprintf(seed, sizeof seed, "%X", lastHandle + 1);
    group(out, 9, "$HANDSEED");
    group(out, 5, seed);
    // Millimetres: drawing units 4, metric measurement.
    group(out, 9, "$INSUNITS");
    group(out, 70, "4");
    group(out, 9, "$MEASUREMENT");
    group(out, 70, "1");
    group(out, 9, "$EXTMIN");
    group(out, 10, exact(b.minX));
    group(out, 20, exact(b.minY));
    group(out, 30, "0.0");
    group(out, 9, "$EXTMAX");
    group(out, 10, exact(b.maxX));
    group(out, 20, exact(b.maxY));
    group(out, 30, "0.0");
    group(out, 0, "ENDSEC");
    return out + body;
}

namespace {

// The path data of one gear: a line or, for a bulge, an elliptical arc
// command to each next point. y is negated, which turns every arc the other
// way: a counter-clockwise arc (bulge > 0) is drawn with the sweep flag 0.
std::string svgPathData(const GearOutline& gear)
{
    std::string d;
    const std::size_t n = gear.points.size();
    const auto point = [&](const ProfilePoint& p) { return exact(p.x) + "," + exact(-p.y); };
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0) {
            d += "M" + point(gear.points[0]);
            continue;
        }
        // The bulge is stored with the point where the arc starts, so the step to point i takes
        // entry i - 1.
        const double bulge = i - 1 < gear.bulges.size() ? gear.bulges[i - 1] : 0;
        d += svgStep(gear.points[i - 1], gear.points[i], bulge);
    }
    // Z closes a path only with a straight line, so a closing arc has to be drawn back to the
    // first point before it.
    if (gear.closed && n > 1 && gear.bulges.size() == n && gear.bulges[n - 1] != 0)
        d += svgStep(gear.points[n - 1], gear.points[0], gear.bulges[n - 1]);
    if (gear.closed)
        d += " Z";
    return d;
}

}  // namespace

std::string svgText(const OutlineResult& outline, bool internalWheel, const std::string& description,
                    const std::string& program)
{
    // One user unit is one millimetre; y is negated so that it points up.
    constexpr double kMargin = 1;
    // With y negated the top edge of the view is -maxY less the margin. For x from -10 to 10 and y
    // from 5 to 12 the viewBox is -11 -13 22 9.
    const Bounds b = bounds(outline);
    const double width = b.maxX - b.minX + 2 * kMargin;
    const double height = b.maxY - b.minY + 2 * kMargin;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + exact(width) + "mm\" height=\""
        + exact(height) + "mm\" viewBox=\"" + exact(b.minX - kMargin) + " " + exact(-b.maxY - kMargin) + " "
        + exact(width) + " " + exact(height) + "\">\n";
    out += "<title>" + program + " gear outline, millimetres: " + description + "</title>\n";
    // The wheel first, so that the pinion is drawn over it; the toothed bore
    // of an internal wheel is drawn as a line only, as filling it would hide
    // the pinion inside it.
    for (auto it = outline.gears.rbegin(); it != outline.gears.rend(); ++it) {
        const GearOutline& gear = *it;
        // An open outline stays unfilled, since SVG would otherwise fill it as though its ends
        // were joined.
        const bool filled = gear.closed && !(gear.gear == Gear::Wheel && internalWheel);
        const char* fill = !filled ? "none" : gear.gear == Gear::Pinion ? "#9fb7d0" : "#d8b48f";
        out += "<path id=\"" + std::string(gearName(gear.gear)) + "\" fill=\"" + fill
            + "\" stroke=\"#1c2a38\" stroke-width=\"0.05\" d=\"" + svgPathData(gear) + "\"/>\n";
    }
    out += "</svg>\n";
    return out;
}

std::string csvText(const OutlineResult& outline, const std::string& description)
{
    // Semicolons separate the fields because the description itself contains commas.
    std::string out = "pair;" + description + "\n";
    for (std::size_t g = 0; g < outline.gears.size(); ++g) {
        const GearOutline& gear = outline.gears[g];
        if (g > 0)
            out += "\n";
        out += "gear;" + title(gearLabel(gear)) + ";" + std::to_string(gear.teeth)
            + (gear.teeth == 1 ? " tooth;" : " teeth;") + (gear.closed ? "closed" : "open") + ";"
            + std::to_string(gear.points.size()) + " points\n";
        out += "x [mm];y [mm]\n";
        for (const ProfilePoint& p : gear.points)
            out += exact(p.x) + ";" + exact(p.y) + "\n";
    }
    return out;
}

// Writes a temporary file and renames it over the target, so a reader finds either the old content
// or the complete new one, and a failure leaves an existing file untouched.
std::string writeFileAtomically(const std::string& path, std::string_view text)
{
    const auto failed = [&](int error) { return "Cannot write " + path + ": " + std::strerror(error); };
    const std::size_t slash = path.rfind('/');
    // The temporary file must lie in the target's folder, because a rename works only within one
    // file system. "out/gear.dxf" is written first as "out/.gear.dxf." plus six characters chosen
    // by mkstemp.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
    // mkstemp overwrites the X characters in place and needs a writable, zero-terminated buffer;
    // the name is read back afterwards.
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return failed(errno);
    temporary = pattern.data();
    // Takes the error by value: errno is read before close and unlink run, as either may change
    // it.
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return failed(error);
    };
    // The file gets the permissions a new file gets here, not mkstemp's 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The mask can be read only by setting it, so it was put back at once. With a mask of 022 the
    // file gets 0644.
    if (::fchmod(fd, 0666 & ~mask) != 0)
        return abandon(errno);
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may accept only part of the data, so the loop moves on by what was taken. An
        // interruption by a signal is no failure and is tried again.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (::fsync(fd) != 0)
        return abandon(errno);
    // Does not use abandon, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failed(error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failed(error);
    }
    return {};
}

std::string writeOutlineFile(
    const std::string& path, const OutlineResult& outline, const PairDesign& design, const std::string& program)
{
    const std::optional<OutlineFormat> format = outlineFormatFor(path);
    // Checked before anything is built or written, so an unknown ending leaves the disk as it was.
    if (!format)
        return "Cannot write " + path + ": the file name must end in .dxf, .svg or .csv.";
    const std::string description = pairDescription(design);
    switch (*format) {
    case OutlineFormat::Dxf:
        return writeFileAtomically(path, dxfText(outline, description, program));
    case OutlineFormat::Svg:
        return writeFileAtomically(path, svgText(outline, design.internal(), description, program));
    case OutlineFormat::Csv:
        return writeFileAtomically(path, csvText(outline, description));
    }
    return {};
}

}  // namespace trovana
