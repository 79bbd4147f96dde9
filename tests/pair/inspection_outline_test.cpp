// The inspection dimensions of the report measured on the exact outline the
// program exports, as a gauge would take them: the span as the distance of
// two parallel planes that touch the outer flanks of k teeth, the dimension
// over (between) balls from balls that rest against the two flanks of a
// tooth space. A spur gear is measured in its transverse section; a helical
// gear in 3-D, on the helicoids swept by its transverse outline turning with
// the helix along the face: the planes' normal is searched for (it comes out
// inclined by the base helix angle) and a ball touches each helicoid at its
// nearest point, out of the ball centre's transverse plane.
//
// Each measurement follows the outline's own curves (OutlineSpan::at) to the
// resolution of doubles by golden sections; the polyline only tells which
// curve belongs to which flank.

#include "model/gear_pair_state.h"
#include "pair/geometry_report.h"
#include "pair/outline.h"
#include "meshed_pair.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace trovana {
namespace {

using std::numbers::pi;
using testing::meshedPair;
using testing::PairInputs;
using testing::RecordingReporter;

// Golden sections on [lo, hi] after a scan of `samples` points: the argument
// of the largest value of f, and that value. Bounded: the scan and 200
// sections.
struct Extremum {
    double at = 0;
    double value = 0;
};

Extremum maximise(const std::function<double(double)>& f, double lo, double hi, int samples = 16)
{
    double best = lo;
    double bestValue = f(lo);
    for (int i = 1; i <= samples; ++i) {
        const double t = lo + (hi - lo) * i / samples;
        if (const double v = f(t); v > bestValue) {
            best = t;
            bestValue = v;
        }
    }
    double a = std::max(lo, best - (hi - lo) / samples);
    double b = std::min(hi, best + (hi - lo) / samples);
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double p = b - ratio * (b - a);
    double q = a + ratio * (b - a);
    double fp = f(p);
    double fq = f(q);
    // Each section keeps one inner point; 100 of them close the bracket to
    // 1e-21 of its width, below the resolution of doubles.
    for (int i = 0; i < 100 && q - p > 1e-15 * (std::abs(a) + std::abs(b)); ++i) {
        if (fp > fq) {
            b = q;
            q = p;
            fq = fp;
            p = b - ratio * (b - a);
            fp = f(p);
        } else {
            a = p;
            p = q;
            fp = fq;
            q = a + ratio * (b - a);
            fq = f(q);
        }
    }
    const double at = fp > fq ? p : q;
    const double value = std::max(fp, fq);
    if (value > bestValue)
        return {at, value};
    return {best, bestValue};
}

Extremum minimise(const std::function<double(double)>& f, double lo, double hi, int samples = 16)
{
    const Extremum m = maximise([&](double t) { return -f(t); }, lo, hi, samples);
    return {m.at, -m.value};
}

// One flank of one tooth: its involute as the outline follows it. Tooth j
// stands at the polar angle j tau from the +y axis towards +x; side +1 is
// its flank towards +x.
struct Flank {
    const OutlineSpan* involute = nullptr;
    double from = 0;
    double to = 0;

    ProfilePoint at(double t) const { return involute->at(t); }
};

Flank involuteFlank(const GearOutline& outline, double z, int tooth, int side)
{
    const double tau = 2 * pi / z;
    for (const OutlineSpan& span : outline.spans) {
        if (span.curve != OutlineCurve::Involute || span.points.size() < 2)
            continue;
        const ProfilePoint m = span.points[span.points.size() / 2];
        const double relative = std::remainder(std::atan2(m.x, m.y) - tooth * tau, 2 * pi);
        if (std::abs(relative) < tau / 2 && (relative > 0) == (side > 0))
            return {&span, std::min(span.parameters.front(), span.parameters.back()),
                    std::max(span.parameters.front(), span.parameters.back())};
    }
    ADD_FAILURE() << "no involute for tooth " << tooth << " side " << side;
    return {};
}

// The curve of the outline's flank (of tooth `tooth`, side `side`) on the
// circle of radius r; none when the flank does not reach it.
std::optional<OutlineCurve> curveOnRadius(const GearOutline& outline, double z, int tooth, int side, double r)
{
    const double tau = 2 * pi / z;
    for (const OutlineSpan& span : outline.spans) {
        if (span.curve == OutlineCurve::TipCircle || span.curve == OutlineCurve::RootCircle)
            continue;
        for (std::size_t i = 1; i < span.points.size(); ++i) {
            const ProfilePoint a = span.points[i - 1];
            const ProfilePoint b = span.points[i];
            const double ra = std::hypot(a.x, a.y);
            const double rb = std::hypot(b.x, b.y);
            if ((ra - r) * (rb - r) > 0)
                continue;
            const double relative = std::remainder(std::atan2(a.x + b.x, a.y + b.y) - tooth * tau, 2 * pi);
            if (std::abs(relative) < tau / 2 && (relative > 0) == (side > 0))
                return span.curve;
        }
    }
    return std::nullopt;
}

// The two flanks the span's planes touch, and the polar angle of the centre
// line between them. Over k teeth of an external gear: the outer flanks of
// the teeth, centred on tooth 0 (k odd) or on the space after it (k even).
// An internal gear is measured across k tooth spaces, between the flanks
// facing each other: centred on the space after tooth 0 (k odd) or on
// tooth 0 (k even).
struct SpanFlanks {
    int rightTooth = 0;
    int rightSide = +1;
    int leftTooth = 0;
    int leftSide = -1;
    double centre = 0;
};

SpanFlanks spanFlanks(double z, int k, bool internal)
{
    const double tau = 2 * pi / z;
    if (!internal)
        return k % 2 == 1 ? SpanFlanks{(k - 1) / 2, +1, -(k - 1) / 2, -1, 0}
                          : SpanFlanks{k / 2, +1, -(k / 2 - 1), -1, tau / 2};
    return k % 2 == 1 ? SpanFlanks{(k + 1) / 2, -1, -(k - 1) / 2, +1, tau / 2} : SpanFlanks{k / 2, -1, -k / 2, +1, 0};
}

// The section of a helical gear at the axial position w: the transverse
// outline turned about the axis by w tan beta / r (a right-hand helix).
struct Helicoid {
    Flank flank;
    double twist = 0;  // turn per axial length [rad/mm]: 2 tan beta / d

    double turn(double w) const { return twist * w; }
    // The point of the helicoid at the curve parameter t and axial position w.
    void at(double t, double w, double& x, double& y) const
    {
        const ProfilePoint p = flank.at(t);
        const double c = std::cos(turn(w));
        const double s = std::sin(turn(w));
        // Turned clockwise seen from +z, towards +x.
        x = p.x * c + p.y * s;
        y = -p.x * s + p.y * c;
    }
};

// The largest of n . S(t, w) over the helicoid's flank and the face
// |w| <= b/2, n = (cos gamma u, sin gamma) with u a unit vector of the
// transverse plane: where the plane with that normal touches the flank, and
// the axial position w of the touching point.
Extremum support(const Helicoid& h, double ux, double uy, double gamma, double faceWidth)
{
    const auto alongNormal = [&](double t, double w) {
        double x = 0, y = 0;
        h.at(t, w, x, y);
        return std::cos(gamma) * (x * ux + y * uy) + std::sin(gamma) * w;
    };
    const auto overSection = [&](double w) {
        return maximise([&](double t) { return alongNormal(t, w); }, h.flank.from, h.flank.to).value;
    };
    return maximise(overSection, -faceWidth / 2, faceWidth / 2);
}

// The span over k teeth measured on the outline: the planes' normal lies in
// the transverse plane for a spur gear; for a helical gear it is the
// inclination gamma at which the two touching planes lie closest.
double measuredSpan(const GearOutline& outline, double z, int k, bool internal, double twist, double faceWidth)
{
    const SpanFlanks flanks = spanFlanks(z, k, internal);
    const double ux = std::cos(flanks.centre);
    const double uy = -std::sin(flanks.centre);
    const Flank right = involuteFlank(outline, z, flanks.rightTooth, flanks.rightSide);
    const Flank left = involuteFlank(outline, z, flanks.leftTooth, flanks.leftSide);
    if (!right.involute || !left.involute)
        return 0;
    if (twist == 0) {
        // Each flank touches its plane at its point farthest out across the
        // centre line: an external tooth is convex, and so is an internal
        // gear's tooth space, on whose side the planes lie.
        const auto outwards = [&](const Flank& f, double sx, double sy) {
            return maximise(
                       [&](double t) {
                           const ProfilePoint p = f.at(t);
                           return p.x * sx + p.y * sy;
                       },
                       f.from, f.to)
                .value;
        };
        return outwards(right, ux, uy) + outwards(left, -ux, -uy);
    }
    // Tilted far enough, planes would touch the gear's end faces (the width
    // of the face itself); a gauge's discs touch the flanks, within the face.
    const Helicoid r{right, twist};
    const Helicoid l{left, twist};
    const auto width = [&](double gamma) {
        return support(r, ux, uy, gamma, faceWidth).value + support(l, -ux, -uy, -gamma, faceWidth).value;
    };
    const Extremum narrowest = minimise(width, -0.8, 0.8, 32);
    // A plane that touches a flank along its contact line touches it as well
    // on the middle half of the face; one that touches an edge of the face
    // does not.
    EXPECT_NEAR(support(r, ux, uy, narrowest.at, faceWidth / 2).value + support(l, -ux, -uy, -narrowest.at,
                                                                              faceWidth / 2).value,
                narrowest.value, 1e-9)
        << "the planes touch the flanks at the face's ends";
    return narrowest.value;
}

// The ball of diameter D on the space between teeth 0 and 1: its centre on
// the space's centre line in the transverse plane w = 0 at the distance rho
// from the axis, where its distance from the flanks is D/2. A spur gear's
// nearest flank point lies in that plane; a helical gear's anywhere on the
// helicoid. Returns rho and the radius of the contact point.
struct MeasuredBall {
    double centreRadius = 0;
    double contactRadius = 0;
};

MeasuredBall measuredBall(const GearOutline& outline, double z, double ball, bool internal, double twist,
                          double faceWidth, double r0, double r1)
{
    const double space = pi / z;
    const Flank flank = involuteFlank(outline, z, 0, +1);
    const Helicoid h{flank, twist};
    struct Nearest {
        double distance;
        double radius;
    };
    const auto nearest = [&](double rho) {
        const double kx = rho * std::sin(space);
        const double ky = rho * std::cos(space);
        double bestW = 0;
        const auto inSection = [&](double w) {
            return minimise(
                [&](double t) {
                    double x = 0, y = 0;
                    h.at(t, w, x, y);
                    return std::hypot(std::hypot(x - kx, y - ky), w);
                },
                flank.from, flank.to);
        };
        if (twist != 0)
            bestW = minimise([&](double w) { return inSection(w).value; }, -faceWidth / 2, faceWidth / 2, 32).at;
        const Extremum t = inSection(bestW);
        double x = 0, y = 0;
        h.at(t.at, bestW, x, y);
        return Nearest{t.value, std::hypot(x, y)};
    };
    // The gap to the flank grows with rho in the widening space of an
    // external gear and shrinks in an internal gear's.
    double lo = r0;
    double hi = r1;
    for (int i = 0; i < 80; ++i) {
        const double rho = (lo + hi) / 2;
        const bool tooClose = nearest(rho).distance < ball / 2;
        if (tooClose != internal)
            lo = rho;
        else
            hi = rho;
    }
    const double rho = (lo + hi) / 2;
    return {rho, nearest(rho).radius};
}

const ReportQuantity& quantity(const GeometryReport& report, Gear g, const char* id)
{
    const ReportQuantity* q = report.find(ReportGroup::Inspection, g, id);
    if (!q) {
        ADD_FAILURE() << "no " << id;
        static const ReportQuantity none;
        return none;
    }
    return *q;
}

struct OutlineCase {
    PairInputs pair;
    double jn = 0;  // a direct backlash, both gears thinned by a widened cutter
};

const OutlineCase kSpurCases[] = {
    {{"defaultPair", 25, 47, 0, 0, 0}},
    {{"shiftedPair", 19, 62, 0.45, -0.2, 0}},
    {{"evenPinion", 18, 40, 0.3, 0.1, 0}},
    {{"internalPair", 25, -47, 0, 0, 0}},
    {{"internalShifted", 21, -64, 0.2, 0.3, 0}},
    {{"thinnedDefault", 25, 47, 0, 0, 0}, 0.2},
    {{"thinnedInternal", 24, -60, 0.1, 0.1, 0}, 0.3},
};

GearPairState pairFor(const OutlineCase& c)
{
    RecordingReporter r;
    GearPairState s = meshedPair(c.pair, r);
    if (c.jn > 0) {
        s.design.backlash.jn = c.jn;
        s.results.backlash.noBacklashBase = false;
        EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    }
    EXPECT_TRUE(r.messages.empty()) << c.pair.name;
    return s;
}

GearOutline gearOutline(const GearPairState& s, Gear g, double tolerance)
{
    OutlineResult result;
    EXPECT_NO_FP_FAULT(result = buildOutline(s.design, s.results, s.view,
                                             g == Gear::Pinion ? OutlineSelection::Pinion : OutlineSelection::Wheel,
                                             tolerance));
    EXPECT_TRUE(result.ok()) << result.error;
    return result.ok() ? result.gears.front() : GearOutline{};
}

TEST(InspectionOnTheOutline, SpurGearsMeasureAsTheReportSays)
{
    for (const OutlineCase& c : kSpurCases) {
        const GearPairState s = pairFor(c);
        GeometryReport report;
        EXPECT_NO_FP_FAULT(report = buildGeometryReport(s.design, s.results));
        for (Gear g : kBothGears) {
            SCOPED_TRACE(std::string(c.pair.name) + " " + gearName(g));
            const bool internal = g == Gear::Wheel && s.design.internal();
            const double z = std::abs(s.design.gear(g).z);
            const GearOutline outline = gearOutline(s, g, kDefaultOutlineTolerance);
            const std::string suffix = c.jn > 0 ? "_thinned" : "";
            const std::string prefix = c.jn > 0 ? "custom_trovana_" : "";

            const int k = static_cast<int>(quantity(report, g, "number_of_teeth_for_span_measurement").value);
            const double span = measuredSpan(outline, z, k, internal, 0, 0);
            EXPECT_NEAR(span, quantity(report, g, (prefix + "span_measurement" + suffix).c_str()).value, 1e-6);

            const double ball = quantity(report, g, "diameter_of_measuring_ball_or_pin").value;
            const double d = std::abs(s.results.gear(g).d);
            const MeasuredBall m = measuredBall(outline, z, ball, internal, 0, 0, d / 2 - 2 * s.design.mn,
                                                d / 2 + 2 * s.design.mn);
            const double centres = 2 * m.centreRadius * (std::fmod(z, 2) == 0 ? 1 : std::cos(pi / (2 * z)));
            const double dimension = internal ? centres - ball : centres + ball;
            EXPECT_NEAR(dimension, quantity(report, g, (prefix + "size_over_balls" + suffix).c_str()).value, 1e-6);
            EXPECT_NEAR(dimension, quantity(report, g, (prefix + "size_over_pins" + suffix).c_str()).value, 1e-6);
            if (c.jn == 0) {
                // The ball was chosen to touch halfway up the shifted teeth.
                const double x = s.design.gear(g).x;
                EXPECT_NEAR(2 * m.contactRadius, std::abs(s.results.gear(g).d + 2 * x * s.design.mn), 1e-6);
                EXPECT_NEAR(2 * m.contactRadius, quantity(report, g, "measuring_diameter_ball_flank").value, 1e-6);
            }
        }
    }
}

// A helical pair and a helical internal pair: the planes and the balls
// touch the helicoids in 3-D; the face is wide enough for the span.
TEST(InspectionOnTheOutline, HelicalGearsMeasureOnTheirHelicoids)
{
    const PairInputs pairs[] = {
        {"helical", 19, 61, 0.4, -0.2, 18},
        {"helicalInternal", 23, -71, 0.1, 0.2, 12},
    };
    for (const PairInputs& in : pairs) {
        RecordingReporter r;
        GearPairState s = meshedPair(in, r);
        s.design.faceWidth = 60;
        GeometryReport report;
        EXPECT_NO_FP_FAULT(report = buildGeometryReport(s.design, s.results));
        for (Gear g : kBothGears) {
            SCOPED_TRACE(std::string(in.name) + " " + gearName(g));
            const bool internal = g == Gear::Wheel && s.design.internal();
            const double z = std::abs(s.design.gear(g).z);
            const double d = std::abs(s.results.gear(g).d);
            const double twist = 2 * std::tan(s.design.beta) / d;
            const GearOutline outline = gearOutline(s, g, kDefaultOutlineTolerance);

            const int k = static_cast<int>(quantity(report, g, "number_of_teeth_for_span_measurement").value);
            const double span = measuredSpan(outline, z, k, internal, twist, s.design.faceWidth);
            EXPECT_NEAR(span, quantity(report, g, "span_measurement").value, 1e-6);

            const double ball = quantity(report, g, "diameter_of_measuring_ball_or_pin").value;
            const MeasuredBall m = measuredBall(outline, z, ball, internal, twist, s.design.faceWidth,
                                                d / 2 - 2 * s.design.mn, d / 2 + 2 * s.design.mn);
            const double centres = 2 * m.centreRadius * (std::fmod(z, 2) == 0 ? 1 : std::cos(pi / (2 * z)));
            EXPECT_NEAR(internal ? centres - ball : centres + ball, quantity(report, g, "size_over_balls").value,
                        1e-6);
            EXPECT_NEAR(2 * m.contactRadius, quantity(report, g, "measuring_diameter_ball_flank").value, 1e-6);
            EXPECT_FALSE(report.find(ReportGroup::Inspection, g, "size_over_pins")) << "pins fit no helical space";
        }
    }
}

// Pairs where a dimension does not apply or touches off the active flank.
// Whether a contact lies on the flank's involute is read from the outline:
// the curve the generated flank follows on the contact circle.
struct FlankCase {
    const char* name;
    std::function<void(GearPairState&)> setup;
    Gear gear;
    const char* id;
    enum class Expect { OnInvolute, OffInvolute, LeftOut } expect;
    // The outline's refusal, for a pair whose outline is refused: the
    // dimension is then read from the report alone.
    const char* outlineRefusal = nullptr;
};

void shifts(GearPairState& s, double z1, double z2, double x1, double x2)
{
    s.design.gear(Gear::Pinion).z = z1;
    s.design.gear(Gear::Wheel).z = z2;
    s.design.gear(Gear::Pinion).x = x1;
    s.design.gear(Gear::Wheel).x = x2;
}

void internalFewTeeth(GearPairState& s)
{
    shifts(s, 6, -12, 0, 0.5);
    s.design.cutter.z0 = 5;
    s.design.gear(Gear::Wheel).da = -46;
    s.design.gear(Gear::Wheel).daGiven = true;
}

TEST(InspectionOnTheOutline, DimensionsOffTheActiveFlankAreMarked)
{
    using E = FlankCase::Expect;
    const FlankCase cases[] = {
        // Ten teeth shifted by -0.5, undercut: the span's planes touch one
        // tooth low on its flank, where the trochoid has cut the involute
        // away; the circle d + 2 x mn lies inside the base circle, so no
        // ball touches there; the reference circle is still on the involute.
        {"undercutSpan", [](GearPairState& s) { shifts(s, 10, 47, -0.5, 0); }, Gear::Pinion, "span_measurement",
         E::OffInvolute},
        {"undercutBalls", [](GearPairState& s) { shifts(s, 10, 47, -0.5, 0); }, Gear::Pinion, "size_over_balls",
         E::LeftOut},
        {"undercutChord", [](GearPairState& s) { shifts(s, 10, 47, -0.5, 0); }, Gear::Pinion,
         "normal_chordal_tooth_thickness", E::OnInvolute},
        // Seven teeth, undercut without shift: the involute still reaches
        // below the contact circles.
        {"sevenTeethSpan", [](GearPairState& s) { shifts(s, 7, 47, 0, 0); }, Gear::Pinion, "span_measurement",
         E::OnInvolute},
        {"sevenTeethBalls", [](GearPairState& s) { shifts(s, 7, 47, 0, 0); }, Gear::Pinion, "size_over_balls",
         E::OnInvolute},
        // Six teeth shifted by +1: the flanks meet below the tip circle; the
        // caliper has no tip to rest on.
        {"pointedTip", [](GearPairState& s) { shifts(s, 6, 47, 1.0, 0); }, Gear::Pinion, "chordal_height",
         E::LeftOut},
        {"pointedTipBalls", [](GearPairState& s) { shifts(s, 6, 47, 1.0, 0); }, Gear::Pinion, "size_over_balls",
         E::OnInvolute},
        // An internal wheel of 12 teeth shifted by +0.5, its tip circle
        // opened out to 46 mm as few-teeth internal pairs need against tip
        // interference: the span across one space rests on the involutes'
        // continuation inside the tip circle, in the bore; the circle
        // |d| - 2 x mn = 44 mm lies inside the base circle, where no ball
        // touches an involute.
        {"internalFewTeethSpan", internalFewTeeth, Gear::Wheel, "span_measurement", E::OffInvolute},
        {"internalFewTeethBalls", internalFewTeeth, Gear::Wheel, "size_over_balls", E::LeftOut},
        {"internalFewTeethChord", internalFewTeeth, Gear::Wheel, "normal_chordal_tooth_thickness", E::OnInvolute},
        // With the tip the clearance gives, the same wheel measures on its
        // involutes. That tip circle (38.55 mm) lies inside the base circle,
        // where no involute reaches: the outline is refused, as the teeth
        // would not end where the tip circle says.
        {"internalFewTeethOwnTip",
         [](GearPairState& s) {
             shifts(s, 6, -12, 0, 0.5);
             s.design.cutter.z0 = 5;
         },
         Gear::Wheel, "span_measurement", E::OnInvolute,
         "The wheel's tip circle (da2 = -38.5526 mm) lies inside its base circle (db2 = -45.1052 mm): its involute "
         "cannot reach it."},
        // A helix near 45 degrees: the span's common normal climbs more than
        // the face width along the axis; the balls still measure.
        {"steepHelix",
         [](GearPairState& s) {
             s.design.betaDeg = 44;
             s.design.beta = 44 * pi / 180;
         },
         Gear::Wheel, "span_measurement", E::LeftOut},
        {"steepHelixBalls",
         [](GearPairState& s) {
             s.design.betaDeg = 44;
             s.design.beta = 44 * pi / 180;
         },
         Gear::Wheel, "size_over_balls", E::OnInvolute},
        {"spurPins", [](GearPairState&) {}, Gear::Pinion, "size_over_pins", E::OnInvolute},
        {"helicalPins",
         [](GearPairState& s) {
             s.design.betaDeg = 15;
             s.design.beta = 15 * pi / 180;
         },
         Gear::Pinion, "size_over_pins", E::LeftOut},
    };
    for (const FlankCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        GearPairState s;
        applyDefaultPair(s);
        c.setup(s);
        if (s.design.gear(Gear::Wheel).z < 0) {
            s.design.kind = GearKind::Internal;
            s.design.gear(Gear::Wheel).rof = 0;
            s.results.pair.mt = s.design.mn;
        }
        EXPECT_NO_FP_FAULT({
            recomputePair(s.design, s.results, r);
            s.results.mesh.a = s.results.mesh.aw;
            s.results.mesh.alfawtActual = s.results.mesh.alfawt;
        });
        GeometryReport report;
        EXPECT_NO_FP_FAULT(report = buildGeometryReport(s.design, s.results));
        const ReportQuantity* q = report.find(ReportGroup::Inspection, c.gear, c.id);
        if (c.expect == E::LeftOut) {
            EXPECT_FALSE(q);
            continue;
        }
        ASSERT_TRUE(q);
        if (c.outlineRefusal) {
            const OutlineSelection whole = c.gear == Gear::Pinion ? OutlineSelection::Pinion : OutlineSelection::Wheel;
            const OutlineResult refused = buildOutline(s.design, s.results, s.view, whole, kDefaultOutlineTolerance);
            EXPECT_EQ(refused.error, c.outlineRefusal);
            EXPECT_EQ(q->outsideActiveFlank, c.expect != E::OnInvolute);
            continue;
        }
        const double z = std::abs(s.design.gear(c.gear).z);
        const GearOutline outline = gearOutline(s, c.gear, kDefaultOutlineTolerance);
        // Tooth 0's flank towards +x, where the contact circle crosses it.
        const std::optional<OutlineCurve> curve = curveOnRadius(outline, z, 0, +1, q->contactDiameter / 2);
        const bool onInvolute = curve == OutlineCurve::Involute;
        EXPECT_EQ(onInvolute, c.expect == E::OnInvolute) << "curve " << (curve ? static_cast<int>(*curve) : -1);
        EXPECT_EQ(q->outsideActiveFlank, !onInvolute);
    }
}

}  // namespace
}  // namespace trovana
