#pragma once

// The blocking contour of a pair: in the plane of the modification
// coefficients x1, x2, for the teeth, module, angles, tools and tip rule of
// the design, the curves where one of the pair's limits is reached:
// undercut (x = xmin) and root interference (the mate's tip reaching below
// the root form circle) of each gear, the pointed tip (san = 0) and the thin
// tip (san = 0.2 mn) of each gear, the contact ratio 1.0 and 1.1, the
// critical sum x1 + x2 = xlim, and for an internal pair the wheel's tip
// circle at its base circle, the shaper cutter's critical sum x0 + x2 =
// x0lim, the wheel's tip form circle through the pinion's base tangency
// point T1 (involute interference) and the tips as the pinion leaves the
// mesh (trochoid interference, G_s = 0).
//
// Each point of the plane is the pair as the main window makes it when x1
// and x2 are typed: zero backlash at its working centre distance, the tip
// diameters from the tip rule (a typed tip diameter gives way, as it does
// when a shift is typed). The curves are traced, not sampled: every point
// is a root of the limit's margin found along a line of the plane (x1 or x2
// held) and refined to 1e-4 in x, stepping on along the curve. A coarse
// grid of the margins finds where each curve crosses the plane and is kept
// for the shading of the admissible region; on the grid's edges that run
// from a pair to a point with none, the pair just inside the critical line
// is sampled too, so that a curve crossing only the part of a cell that
// holds pairs is found.

#include "model/pair_design.h"
#include "model/pair_results.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace trovana {

enum class ContourLimit {
    PinionUndercut,
    WheelUndercut,
    PinionRootInterference,
    WheelRootInterference,
    PinionPointedTip,
    WheelPointedTip,
    PinionThinTip,
    WheelThinTip,
    ContactRatioOne,
    ContactRatioLow,
    CriticalSum,
    WheelTipInsideBase,  // internal pair: |da2| = |db2|
    CutterCriticalSum,   // internal pair: x0 + x2 = x0lim
    WheelTipThroughT1,   // internal pair: |dFa2| = the wheel's circle through T1
    TipInterference,     // internal pair: G_s = 0
};
inline constexpr std::size_t kContourLimitCount = 15;

// What reaching a limit means: a warning (undercut, a thin tip, a contact
// ratio below 1.1) or a pair that fails.
enum class ContourVerdict { Ok, Warning, Fails };

struct ContourLimitInfo {
    std::string_view id;     // e.g. "pinion_pointed_tip", for files
    std::string_view label;  // e.g. "san1 = 0"
    ContourVerdict beyond;   // the verdict on the far side of the limit
};
const ContourLimitInfo& contourLimitInfo(ContourLimit limit);

// The pair at one point of the plane: each limit's margin, >= 0 on the
// admissible side, in units of the normal module or of the quantity (x for
// undercut and the critical sums, the contact ratio's excess, the tip
// thickness and the root clearances along the line of action in mn, the
// wheel's tip form diameter past T1's circle in mn, G_s as it stands). A
// margin the pair has no value for (a tip inside the base circle for the
// tip thickness, a limit of the other kind of pair) is absent.
struct ContourSample {
    bool valid = false;  // the pair meshes and was computed without a fault
    std::array<std::optional<double>, kContourLimitCount> margins{};

    const std::optional<double>& margin(ContourLimit limit) const { return margins[static_cast<std::size_t>(limit)]; }
};
ContourVerdict contourVerdict(const ContourSample& sample);

struct ContourPoint {
    double x1 = 0;
    double x2 = 0;
};

// The part of the plane shown.
struct ContourDomain {
    double x1Min = -1, x1Max = 1.5;
    double x2Min = -1, x2Max = 1.5;
    bool contains(ContourPoint p) const { return p.x1 >= x1Min && p.x1 <= x1Max && p.x2 >= x2Min && p.x2 <= x2Max; }
};

// One traced curve of a limit (a limit may have several, or none in the
// domain). A straight limit (the critical sums) is given by its two ends.
struct ContourCurve {
    ContourLimit limit = ContourLimit::CriticalSum;
    std::vector<ContourPoint> points;
    bool closed = false;
    // The limit is kept on the left of the curve as its points run (x1 to
    // the right, x2 upward); else on its right.
    bool keptOnLeft = false;
};

// The margins on a grid of count x count points over the domain, x1 varying
// fastest: sample(i, j) at x1 = x1Min + i step1, x2 = x2Min + j step2.
struct ContourGrid {
    int count = 0;
    std::vector<ContourSample> samples;
    const ContourSample& sample(int i, int j) const { return samples[static_cast<std::size_t>(j * count + i)]; }
};

struct BlockingContour {
    ContourDomain domain;
    std::vector<ContourCurve> curves;
    ContourGrid grid;
    ContourPoint current;          // the design's own x1, x2
    ContourSample currentSample;   // the pair there, as the contour sees it
    bool internal = false;
    // The straight limits exactly: x1 + x2 = xlim, and for an internal pair
    // x2 = x0lim - x0 (absent where the pair at its own point has none).
    std::optional<double> xlim;
    std::optional<double> cutterX2Limit;
    long evaluations = 0;          // pairs recomputed for the contour
};

struct ContourSettings {
    // The domain is this one, widened to hold the design's point with a
    // quarter of a unit around it, at most [-5, 5] on each axis.
    ContourDomain domain;
    int gridCount = 13;            // 2 to 101
    double tolerance = 1e-4;       // of the roots along their lines, in x
    long maxEvaluations = 40000;   // the whole contour stops there
};

// Traces the contour of `design` (its x1, x2 marked); `results` are the
// design's results (the shaper cutter of an internal wheel as formed). No
// message is shown: a pair that reports, faults or does not mesh counts as
// invalid.
BlockingContour traceBlockingContour(const PairDesign& design, const PairResults& results,
                                     const ContourSettings& settings = {});

// Whether `limit` is kept at p, as the side of the nearest of its traced
// curves says; nothing when none comes within `radius` of p.
std::optional<bool> keptBesideCurves(const BlockingContour& contour, ContourLimit limit, ContourPoint p, double radius);

// The pair of `design` with the shifts x1, x2, as the contour sees it.
ContourSample contourSampleAt(const PairDesign& design, const PairResults& results, ContourPoint point);

}  // namespace trovana
