#pragma once

// The flank of one tooth as its tool generates it and its blank limits it,
// as a chain of exact curves from the root to the tip: the fillet of the
// rack tool's crest rounding or of the shaper cutter's tip, the
// protuberance involute, the involute, the chamfer involute, and straight
// steps where two of them do not meet. The blank is turned to the tip
// diameter before the tool rolls through it, so the flank ends where it
// first reaches the tip circle: as a rule at the end of the involute or the
// chamfer, lower on the protuberance involute or the fillet when the tip
// circle lies below the start of the involute. The outline samples the
// chain; the picture's point sets and the geometry report take its tip.
//
// Millimetres, the frame of the tooth point sets (gear centre at the
// origin, the tooth on +y), the generated flank turned to x >= 0.

#include "model/gear.h"
#include "model/tooth_points.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trovana {

struct PairDesign;
struct PairResults;

// The curve a stretch of a flank or of an outline follows.
enum class OutlineCurve {
    Fillet,                // crest-rounding trochoid of the rack tool, or the shaper cutter's fillet
    ProtuberanceInvolute,  // involute of the protuberance flank
    Involute,              // the main involute
    Chamfer,               // involute of the chamfering edge
    TipCircle,
    RootCircle,
    Step,                  // a straight joint where two curves do not meet (reground involute, a fillet that ends short)
};

// The name of a curve in messages: "fillet", "protuberance involute", ...
const char* curveName(OutlineCurve curve);

// One curve of the chain between two of its parameters, `from` at the root
// end. The parameter is the curve's own (flank_curves.h, wheel_fillet.h):
// the trochoid angle a, an involute's roll angle nu, the shaper cutter's
// turn; a step runs from 0 to 1.
struct FlankPiece {
    OutlineCurve curve = OutlineCurve::Step;
    std::function<ProfilePoint(double)> at;
    double from = 0;
    double to = 0;

    ProfilePoint start() const { return at(from); }
    ProfilePoint end() const { return at(to); }
};

// Two curves whose ends lie closer than this [mm] share one corner point.
inline constexpr double kOutlineJoinGap = 1e-9;

// Whether the flank is taken as the tool cuts it or thinned as the direct
// backlash method in force thins it (a widened cutter turns the whole
// flank, a reground involute is turned alone).
enum class FlankThinning { None, AsDesigned };

// Where the tooth ends at the tip.
enum class TipOutcome {
    OnTipCircle,  // the flank reaches the tip circle at `corner`
    Pointed,      // the flanks meet on the tooth centre line below the tip circle, at `corner`
    NoTooth,      // the tip circle lies on or within the root circle: no tooth is left
    Unreachable,  // the tool cannot cut a flank to the tip circle (`refusal` says why)
};

// The tip of the tooth: where its flank reaches the tip circle, on `curve`
// at its `parameter`. For a gear cut by the rack tool the curve is the
// fillet, the protuberance involute, the involute or the chamfer; for an
// internal wheel the fillet (or the step from the root circle to it) or
// the involute. A pointed tooth's flank crosses the tooth centre line
// before it reaches the circle: its corner lies at x < 0.
struct ToothTip {
    TipOutcome outcome = TipOutcome::OnTipCircle;
    OutlineCurve curve = OutlineCurve::Involute;
    double parameter = 0;
    ProfilePoint corner{0, 0};  // on the tip circle, the tooth on +y, the generated flank at x > 0
    double tipRadius = 0;  // |da| / 2 [mm]
    // The diameter where the usable involute ends at the tip [mm, positive]:
    // the tip form diameter |dFa| of the results (of a pointed tooth where
    // the involute meets the centre line), or 0 when the tip circle leaves
    // no involute (it cuts the protuberance involute or the fillet).
    double involuteEnd = 0;
    std::string refusal;  // for NoTooth and Unreachable: why there is no tooth to make

    // The angle from the tooth centre line to the corner [rad]: half the
    // angular tooth thickness on the tip circle.
    double halfAngle() const;
    // The flank reaches the tip circle below its involute: on the fillet, a
    // step or the protuberance involute.
    bool belowInvolute() const;
};

// The generated flank of one tooth of `gear`, or why there is none.
struct GeneratedFlank {
    std::vector<FlankPiece> pieces;  // root to tip, consecutive pieces joined within kOutlineJoinGap
    ToothTip tip;
    // Why the flank cannot be made (empty when it can): the shaper cutter's
    // rounding that cannot roll, a flank beyond the middle of the tooth
    // space, no tooth left, a tip the tool cannot reach.
    std::string error;
    // The first message the checked functions of the curves gave while they
    // were evaluated (the shaper cutter's rounded tip reports domain errors
    // as its curve is evaluated); read it after the last evaluation.
    std::shared_ptr<const std::string> firstMessage;

    bool ok() const { return error.empty(); }
};

// The flank of `gear` for the pair as the last recompute left it. The
// thinning angles in `results.backlash` must be up to date for the backlash
// in force when `thinning` is AsDesigned. Where a flank crosses the ray
// through the middle of the tooth space (the fillets of neighbouring teeth
// meet) it starts there; where it crosses the tooth centre line before the
// tip circle the tooth is pointed and ends there. Writes nothing but the
// result; floating-point faults are left to the caller's guard.
GeneratedFlank generatedFlank(const PairDesign& design, const PairResults& results, Gear gear, FlankThinning thinning);

// The tip of the tooth of `gear` alone, as generatedFlank finds it: the
// curve and the point where the flank meets the tip circle, or why it does
// not. The corner of an unthinned flank lies on the curves of
// flank_curves.h (rack tool) and wheel_fillet.h (shaper cutter) at
// `parameter`. The unthinned tip of a gear cut by the rack tool is found
// on its involutes without tracing the fillet where the tip circle lies
// clearly above it.
ToothTip toothTip(const PairDesign& design, const PairResults& results, Gear gear, FlankThinning thinning);

// The name of a gear in files and messages: "pinion" or "wheel".
const char* gearName(Gear gear);

}  // namespace trovana
