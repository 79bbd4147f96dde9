#include "pair/outline.h"
#include "pair/random_pairs.h"

#include "flank/flank_curves.h"
#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/backlash.h"
#include "pair/gear_profiles.h"
#include "pair/generated_flank.h"
#include "flank/flank_support.h"
#include "support/curve_distance.h"
#include "support/guarded.h"
#include "support/outline_cases.h"
#include "support/profile_geometry.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kOnCurve = 1e-9;  // mm

OutlineResult outlineOf(const GearPairState& s, OutlineSelection selection, double tolerance = kDefaultOutlineTolerance,
                        OutlineForm form = OutlineForm::Chords)
{
    OutlineResult result;
    EXPECT_NO_FP_FAULT(result = buildOutline(s.design, s.results, s.view, selection, tolerance, form));
    return result;
}

double distance(ProfilePoint a, ProfilePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Two segments of a polyline that are not neighbours meet anywhere:
// checked pair by pair, independently of the outline's own test.
bool crossesItself(const std::vector<ProfilePoint>& p, bool closed)
{
    const std::size_t n = p.size();
    const std::size_t segments = closed ? n : n - 1;
    const auto cross = [](ProfilePoint o, ProfilePoint a, ProfilePoint b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    for (std::size_t i = 0; i < segments; ++i) {
        const ProfilePoint a = p[i], b = p[(i + 1) % n];
        for (std::size_t j = i + 2; j < segments; ++j) {
            if (closed && i == 0 && j == segments - 1)
                continue;
            const ProfilePoint c = p[j], d = p[(j + 1) % n];
            if (std::max(c.x, d.x) < std::min(a.x, b.x) || std::max(a.x, b.x) < std::min(c.x, d.x)
                || std::max(c.y, d.y) < std::min(a.y, b.y) || std::max(a.y, b.y) < std::min(c.y, d.y))
                continue;
            const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
            if (((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0))
                return true;
        }
    }
    return false;
}

double baseRadius(const GearPairState& s, Gear gear, OutlineCurve curve)
{
    const GearResult& g = s.results.gear(gear);
    switch (curve) {
    case OutlineCurve::Chamfer:
        return g.chamfer.dbK / 2;
    case OutlineCurve::ProtuberanceInvolute:
        return g.protuberance.dbpr / 2;
    default:
        return std::fabs(g.db) / 2;
    }
}

// The whole gear, and one tooth of it alone.
OutlineSelection wholeGear(Gear gear)
{
    return gear == Gear::Pinion ? OutlineSelection::Pinion : OutlineSelection::Wheel;
}

OutlineSelection toothOf(Gear gear)
{
    return gear == Gear::Pinion ? OutlineSelection::PinionTooth : OutlineSelection::WheelTooth;
}

// The angular position of an involute of the base circle rb through p: the
// polar angle less the involute function of the pressure angle at p, for
// the involute unwinding counter-clockwise (sign +1) or clockwise (-1). It is
// the same for every point of one involute, and two involutes of one base
// circle lie rb times the difference apart along their common normals.
double involutePhase(ProfilePoint p, double rb, int sign)
{
    const double r = std::hypot(p.x, p.y);
    const double alpha = std::acos(std::min(1.0, rb / r));
    return std::atan2(p.y, p.x) - sign * (std::tan(alpha) - alpha);
}

// Points of an involute span lie on one involute of their base circle, and
// the middle of every chord lies closer to it than the tolerance.
void expectInvoluteSpan(const OutlineSpan& span, double rb, double tolerance, const std::string& what)
{
    int bestSign = 1;
    double bestSpread = 1e300;
    for (int sign : {1, -1}) {
        double lo = 1e300, hi = -1e300;
        for (const ProfilePoint& p : span.points) {
            const double phase = std::remainder(involutePhase(p, rb, sign) - involutePhase(span.points[0], rb, sign),
                                                2 * kPi);
            lo = std::min(lo, phase);
            hi = std::max(hi, phase);
        }
        if (hi - lo < bestSpread) {
            bestSpread = hi - lo;
            bestSign = sign;
        }
    }
    EXPECT_LT(bestSpread * rb, kOnCurve) << what << ": points off one involute of base radius " << rb;
    const double phase0 = involutePhase(span.points[0], rb, bestSign);
    for (std::size_t i = 1; i < span.points.size(); ++i) {
        const ProfilePoint a = span.points[i - 1], b = span.points[i];
        const ProfilePoint m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const double offset = rb * std::fabs(std::remainder(involutePhase(m, rb, bestSign) - phase0, 2 * kPi));
        EXPECT_LT(offset, tolerance) << what << ": chord " << i;
    }
}

void expectCircleSpan(const OutlineSpan& span, double r, double tolerance, const std::string& what)
{
    for (const ProfilePoint& p : span.points)
        EXPECT_NEAR(std::hypot(p.x, p.y), r, kOnCurve) << what;
    for (std::size_t i = 1; i < span.points.size(); ++i) {
        const ProfilePoint m{(span.points[i - 1].x + span.points[i].x) / 2, (span.points[i - 1].y + span.points[i].y) / 2};
        EXPECT_LT(r - std::hypot(m.x, m.y), tolerance) << what << ": chord " << i;
    }
}

// Every point lies on the curve of its span (the corner a span shares with
// the one before within the join gap), and the middle of every chord lies
// closer to the curve than the tolerance.
void expectSpansOnTheirCurves(const GearOutline& outline, double tolerance, const std::string& what)
{
    for (std::size_t k = 0; k < outline.spans.size(); ++k) {
        const OutlineSpan& span = outline.spans[k];
        ASSERT_EQ(span.points.size(), span.parameters.size());
        ASSERT_GE(span.points.size(), 2u) << what << " span " << k;
        for (std::size_t i = 0; i < span.points.size(); ++i)
            EXPECT_LT(distance(span.at(span.parameters[i]), span.points[i]), i == 0 ? kOutlineJoinGap : kOnCurve)
                << what << " span " << k << " point " << i;
        for (std::size_t i = 1; i < span.points.size(); ++i) {
            const ProfilePoint a = span.points[i - 1], b = span.points[i];
            EXPECT_LT(distanceFromCurve(span, {(a.x + b.x) / 2, (a.y + b.y) / 2}, span.parameters[i - 1],
                                        span.parameters[i]),
                      tolerance)
                << what << " span " << k << " chord " << i;
        }
    }
}

// The arc thickness of the tooth standing on +y, on the circle of radius r,
// read off the outline where its chords cross that circle.
double toothThicknessOn(const std::vector<ProfilePoint>& p, double r)
{
    double right = -1e9, left = 1e9;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const ProfilePoint a = p[i], b = p[(i + 1) % p.size()];
        const double ra = std::hypot(a.x, a.y), rb = std::hypot(b.x, b.y);
        if ((ra - r) * (rb - r) > 0 || ra == rb)
            continue;
        const double t = (r - ra) / (rb - ra);
        const double angle = std::atan2(a.y + t * (b.y - a.y), a.x + t * (b.x - a.x)) - kPi / 2;
        if (std::fabs(angle) > 0.5)
            continue;
        if (angle < 0)
            right = std::max(right, angle);
        else
            left = std::min(left, angle);
    }
    return (left - right) * r;
}

// The point at the share u of the way along the arc from a to b with the
// given bulge: a turned by u theta about the centre, which lies off the
// chord's middle along its left normal by (c / 2) / tan(theta / 2).
ProfilePoint alongArc(ProfilePoint a, ProfilePoint b, double bulge, double u)
{
    if (bulge == 0)
        return {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
    const double theta = 4 * std::atan(bulge);
    const double c = distance(a, b);
    const double h = c / 2 / std::tan(theta / 2);
    const ProfilePoint m{(a.x + b.x) / 2 - (b.y - a.y) / c * h, (a.y + b.y) / 2 + (b.x - a.x) / c * h};
    const double cs = std::cos(u * theta), sn = std::sin(u * theta);
    return {m.x + cs * (a.x - m.x) - sn * (a.y - m.y), m.y + sn * (a.x - m.x) + cs * (a.y - m.y)};
}

// The direction [rad] in which the arc from a to b leaves a and arrives at
// b: the chord's, less and plus half the turn.
double leaving(ProfilePoint a, ProfilePoint b, double bulge)
{
    return std::atan2(b.y - a.y, b.x - a.x) - 2 * std::atan(bulge);
}
double arriving(ProfilePoint a, ProfilePoint b, double bulge)
{
    return std::atan2(b.y - a.y, b.x - a.x) + 2 * std::atan(bulge);
}

double turnAt(const OutlineSpan& before, const OutlineSpan& after)
{
    const std::size_t n = before.points.size();
    return std::fabs(std::remainder(leaving(after.points[0], after.points[1], after.bulges[0])
                                        - arriving(before.points[n - 2], before.points[n - 1], before.bulges[n - 2]),
                                    2 * kPi));
}

// The spans of the first tooth of a whole gear.
std::size_t spansOfOneTooth(const GearOutline& outline) { return outline.spans.size() / outline.teeth; }

// An outline of arcs: every point on its curve (the corner a span shares
// with the one before within the join gap), every arc within the tolerance
// of its curve, measured at 32 points along it against the curve between
// the parameters of its ends, and the tangent the same on both sides of
// every point inside a span. The tip and root circles are one arc each.
void expectArcsOnTheirCurves(const GearOutline& outline, double tolerance, const std::string& what)
{
    ASSERT_EQ(outline.bulges.size(), outline.closed ? outline.points.size() : outline.points.size() - 1) << what;
    for (std::size_t k = 0; k < spansOfOneTooth(outline); ++k) {
        const OutlineSpan& span = outline.spans[k];
        ASSERT_EQ(span.points.size(), span.parameters.size());
        ASSERT_EQ(span.bulges.size() + 1, span.points.size()) << what << " span " << k;
        if (span.curve == OutlineCurve::TipCircle || span.curve == OutlineCurve::RootCircle) {
            EXPECT_EQ(span.bulges.size(), 1u) << what << " span " << k;
        }
        for (std::size_t i = 0; i < span.points.size(); ++i)
            EXPECT_LT(distance(span.at(span.parameters[i]), span.points[i]), i == 0 ? kOutlineJoinGap : kOnCurve)
                << what << " span " << k << " point " << i;
        for (std::size_t i = 1; i < span.points.size(); ++i) {
            const ProfilePoint a = span.points[i - 1], b = span.points[i];
            double stray = 0;
            for (int j = 1; j < 32; ++j)
                stray = std::max(stray, distanceFromCurve(span, alongArc(a, b, span.bulges[i - 1], j / 32.0),
                                                          span.parameters[i - 1], span.parameters[i]));
            EXPECT_LT(stray, tolerance) << what << " span " << k << " arc " << i;
            if (i > 1) {
                const ProfilePoint before = span.points[i - 2];
                const double turn = std::remainder(
                    leaving(a, b, span.bulges[i - 1]) - arriving(before, a, span.bulges[i - 2]), 2 * kPi);
                EXPECT_LT(std::fabs(turn), 1e-9) << what << " span " << k << " at point " << i - 1;
            }
        }
    }
}

class OutlineOfEachCase : public ::testing::TestWithParam<OutlineCase> {};

// The whole gear: closed, counter-clockwise, z teeth, no point repeated,
// every point on its curve and every chord within the tolerance of it, the
// tip and root arcs on the tip and root circles, the involutes on their base
// circles, and no crossing anywhere.
TEST_P(OutlineOfEachCase, WholeGearIsExactClosedAndSimple)
{
    const OutlineCase& c = GetParam();
    const GearPairState s = pairOf(c);
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        const std::string what = std::string(c.name) + " " + gearName(gear);
        const OutlineResult result = outlineOf(s, wholeGear(gear));
        ASSERT_TRUE(result.ok()) << what << ": " << result.error;
        ASSERT_EQ(result.gears.size(), 1u);
        const GearOutline& outline = result.gears[0];
        EXPECT_TRUE(outline.closed);
        const double z = std::fabs(s.design.gear(gear).z);
        EXPECT_EQ(outline.teeth, z) << what;
        EXPECT_GT(polygonArea(outline.points), 0) << what;
        for (std::size_t i = 0; i < outline.points.size(); ++i)
            EXPECT_GT(distance(outline.points[i], outline.points[(i + 1) % outline.points.size()]), 0) << what << " " << i;
        EXPECT_FALSE(crossesItself(outline.points, true)) << what;

        expectSpansOnTheirCurves(outline, kDefaultOutlineTolerance, what);
        const double tip = std::fabs(s.design.gear(gear).da) / 2;
        const double root = std::fabs(s.results.gear(gear).df) / 2;
        int tipArcs = 0;
        for (const OutlineSpan& span : outline.spans) {
            if (span.curve == OutlineCurve::TipCircle) {
                ++tipArcs;
                expectCircleSpan(span, tip, kDefaultOutlineTolerance, what + " tip");
            } else if (span.curve == OutlineCurve::RootCircle) {
                expectCircleSpan(span, root, kDefaultOutlineTolerance, what + " root");
            } else if (span.curve == OutlineCurve::Involute || span.curve == OutlineCurve::Chamfer
                       || span.curve == OutlineCurve::ProtuberanceInvolute) {
                expectInvoluteSpan(span, baseRadius(s, gear, span.curve), kDefaultOutlineTolerance, what);
            }
        }
        EXPECT_EQ(tipArcs, outline.teeth) << what;
    }
}

// The tooth thickness read off the outline on the reference circle is the
// one the rack or the cutter gives, less the thinning of a direct backlash.
TEST_P(OutlineOfEachCase, ToothThicknessOnTheReferenceCircle)
{
    const OutlineCase& c = GetParam();
    const GearPairState s = pairOf(c);
    GearPairState thinned = s;
    thinned.results.backlash.backlashAngle = thinningAngles(thinned.design, thinned.results.gears);
    const double share = s.design.backlash.jn > 0 && (s.design.backlash.method == BacklashMethod::Direct) ? 1 : 0;
    const OutlineResult pinion = outlineOf(s, OutlineSelection::Pinion);
    ASSERT_TRUE(pinion.ok()) << pinion.error;
    // The chords cross the circle inside the material, by at most the
    // tolerance across each flank.
    const double slack = 2 * kDefaultOutlineTolerance / std::cos(s.results.pair.alfat);
    EXPECT_NEAR(toothThicknessOn(pinion.gears[0].points, s.results.gear(Gear::Pinion).d / 2),
                s.results.gear(Gear::Pinion).stmm - share * thinned.results.backlash.backlashAngle[Gear::Pinion] / 4 * s.results.gear(Gear::Pinion).d, slack)
        << c.name;
    const OutlineResult wheel = outlineOf(s, OutlineSelection::Wheel);
    ASSERT_TRUE(wheel.ok()) << wheel.error;
    const double r2 = std::fabs(s.results.gear(Gear::Wheel).d) / 2;
    const double expected = s.design.kind == GearKind::Internal ? kPi * std::fabs(s.results.gear(Gear::Wheel).d) / std::fabs(s.design.gear(Gear::Wheel).z) - s.results.gear(Gear::Wheel).stmm : s.results.gear(Gear::Wheel).stmm;
    EXPECT_NEAR(toothThicknessOn(wheel.gears[0].points, r2), expected - share * std::fabs(thinned.results.backlash.backlashAngle[Gear::Wheel]) / 4 * 2 * r2,
                slack)
        << c.name;
}

// The whole gear of arcs: closed, counter-clockwise, every arc within the
// tolerance of its curve and joined to the next with one tangent inside a
// span, one arc on the tip and on the root circle, the same spans as the
// outline of chords, and a fraction of its pieces.
TEST_P(OutlineOfEachCase, ArcsFollowTheCurvesWithinTheToleranceAndWithOneTangent)
{
    const OutlineCase& c = GetParam();
    const GearPairState s = pairOf(c);
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        const std::string what = std::string(c.name) + " " + gearName(gear);
        const OutlineResult arcs = outlineOf(s, wholeGear(gear), kDefaultOutlineTolerance, OutlineForm::Arcs);
        const OutlineResult chords = outlineOf(s, wholeGear(gear));
        ASSERT_TRUE(arcs.ok() && chords.ok()) << what << ": " << arcs.error << chords.error;
        const GearOutline& outline = arcs.gears[0];
        EXPECT_TRUE(outline.closed);
        EXPECT_GT(enclosedArea(outline), 0) << what;
        EXPECT_FALSE(crossesItself(chordsAlong(outline, kDefaultOutlineTolerance / 10), true)) << what;
        ASSERT_EQ(outline.spans.size(), chords.gears[0].spans.size()) << what;
        for (std::size_t k = 0; k < outline.spans.size(); ++k)
            EXPECT_EQ(outline.spans[k].curve, chords.gears[0].spans[k].curve) << what << " span " << k;
        expectArcsOnTheirCurves(outline, kDefaultOutlineTolerance, what);
        const double tip = std::fabs(s.design.gear(gear).da) / 2;
        const double root = std::fabs(s.results.gear(gear).df) / 2;
        // The tip and root arcs lie on their circles all along.
        for (const OutlineSpan& span : outline.spans) {
            if (span.curve != OutlineCurve::TipCircle && span.curve != OutlineCurve::RootCircle)
                continue;
            const double r = span.curve == OutlineCurve::TipCircle ? tip : root;
            for (int j = 0; j <= 8; ++j) {
                const ProfilePoint p = alongArc(span.points[0], span.points[1], span.bulges[0], j / 8.0);
                EXPECT_NEAR(std::hypot(p.x, p.y), r, kOnCurve) << what << " " << curveName(span.curve);
            }
        }
        const ArcCount count = arcCount(outline);
        EXPECT_LT(3 * (count.arcs + count.lines), chords.gears[0].points.size()) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, OutlineOfEachCase, ::testing::ValuesIn(outlineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The fillet of a spur rack-cut gear is the envelope of the crest rounding:
// each of its points lies one crest radius from the rounding's centre as the
// tool rolls, and so does the middle of each chord to within the tolerance.
TEST(Outline, SpurFilletLiesOneCrestRadiusFromTheRollingRoundingCentre)
{
    for (const char* name : {"defaultPair", "undercutPinion", "directBacklashReground"}) {
        const GearPairState s = pairOf(outlineCase(name));
        const OutlineResult result = outlineOf(s, OutlineSelection::PinionTooth);
        ASSERT_TRUE(result.ok()) << result.error;
        const GearOutline& tooth = result.gears[0];
        // The rounding of the generated flank's tool, in mm (transverse = normal for spur).
        const double uc = s.results.gear(Gear::Pinion).rackTipCentre.u * s.design.mn;
        const double vc = s.results.gear(Gear::Pinion).rackTipCentre.v * s.design.mn;
        const double rho = s.design.gear(Gear::Pinion).rof * s.design.mn;
        int checked = 0;
        for (const OutlineSpan& span : tooth.spans) {
            if (span.curve != OutlineCurve::Fillet || span.points[1].x < 0)
                continue;
            for (std::size_t i = 0; i < span.points.size(); ++i) {
                const ProfilePoint p = span.points[i];
                EXPECT_NEAR(distanceToRounding({p.x, p.y}, s.results.gear(Gear::Pinion).d / 2, uc, vc, 1), rho, kOnCurve) << name << " " << i;
                if (i > 0) {
                    const ProfilePoint a = span.points[i - 1];
                    const double middle = distanceToRounding({(a.x + p.x) / 2, (a.y + p.y) / 2}, s.results.gear(Gear::Pinion).d / 2, uc, vc, 1);
                    EXPECT_LT(std::fabs(middle - rho), kDefaultOutlineTolerance) << name << " chord " << i;
                }
                ++checked;
            }
        }
        EXPECT_GT(checked, 10) << name;
    }
}

// The display point sets of the generators lie on the outline's curves:
// both sample the same flank.
TEST(Outline, DisplayPointsLieOnTheExportedCurves)
{
    for (const char* name : {"defaultPair", "undercutPinion", "chamferAndProtuberance", "helicalShifted",
                             "internalRoundedTip", "internalRoundedTipHelical", "internalSharpTipBacklash"}) {
        GearPairState s = pairOf(outlineCase(name));
        s.design.drawing.involutePoints = 40;
        s.design.drawing.filletPoints = 40;
        s.design.drawing.involutePointsReduced = s.design.drawing.filletPointsReduced = 5;
        if (s.design.backlash.jn > 0)
            s.results.backlash.backlashAngle = thinningAngles(s.design, s.results.gears);
        for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
            const OutlineResult result = outlineOf(s, toothOf(gear));
            ASSERT_TRUE(result.ok()) << result.error;
            ToothProfile p;
            RecordingReporter r;
            ASSERT_NO_FP_FAULT(generateToothProfile(s.design, s.results, gear, r, p));
            const auto nearest = [&](ProfilePoint q, OutlineCurve curve) {
                double best = 1e300;
                for (const OutlineSpan& span : result.gears[0].spans) {
                    if (span.curve != curve)
                        continue;
                    for (std::size_t i = 1; i < span.points.size(); ++i) {
                        // The curve strays from its chord by less than the
                        // tolerance: a chord that far off cannot hold a
                        // nearer point.
                        const ProfilePoint a = span.points[i - 1], b = span.points[i];
                        const double dx = b.x - a.x, dy = b.y - a.y;
                        const double along = std::clamp(
                            ((q.x - a.x) * dx + (q.y - a.y) * dy) / std::max(dx * dx + dy * dy, 1e-300), 0.0, 1.0);
                        const double offChord = std::hypot(q.x - a.x - along * dx, q.y - a.y - along * dy);
                        if (offChord - 2 * kDefaultOutlineTolerance > best)
                            continue;
                        best = std::min(best, distanceFromCurve(span, q, span.parameters[i - 1], span.parameters[i]));
                    }
                }
                return best;
            };
            const std::string what = std::string(name) + " " + gearName(gear);
            for (std::size_t k = 0; k < 40; ++k) {
                EXPECT_LT(nearest(p.involute.point(k), OutlineCurve::Involute), kOnCurve) << what << " involute " << k;
                const ProfilePoint f = p.fillet.point(k);
                // The display fillet ends on the involute start (or a corner of it).
                if (k + 1 < 40 && distance(f, p.fillet.point(39)) > 1e-6) {
                    EXPECT_LT(nearest(f, OutlineCurve::Fillet), kOnCurve) << what << " fillet " << k;
                }
            }
        }
    }
}

// The polygon's area converges as the tolerance shrinks: chords cut the
// curves short by less than the tolerance, so the area moves by less than
// the perimeter times the tolerance, and finer chords move it less.
TEST(Outline, AreaConvergesAsTheToleranceShrinks)
{
    for (const char* name : {"defaultPair", "undercutPinion", "internalRoundedTip"}) {
        const GearPairState s = pairOf(outlineCase(name));
        for (OutlineSelection selection : {OutlineSelection::Pinion, OutlineSelection::Wheel}) {
            std::vector<double> areas;
            double perimeter = 0;
            std::vector<std::size_t> counts;
            for (double tolerance : {0.1, 0.01, 0.001, 0.0001}) {
                const OutlineResult result = outlineOf(s, selection, tolerance);
                ASSERT_TRUE(result.ok()) << result.error;
                areas.push_back(polygonArea(result.gears[0].points));
                perimeter = polygonPerimeter(result.gears[0].points);
                counts.push_back(result.gears[0].points.size());
            }
            const double finest = areas.back();
            const double tolerances[] = {0.1, 0.01, 0.001};
            for (int i = 0; i < 3; ++i) {
                EXPECT_LT(std::fabs(areas[i] - finest), perimeter * tolerances[i]) << name << " " << i;
                EXPECT_LT(counts[i], counts[i + 1]) << name;
            }
            EXPECT_LT(std::fabs(areas[2] - finest), std::fabs(areas[0] - finest)) << name;
        }
    }
}

// An outline of arcs is smooth where the flank is smooth, across the joints
// of its curves as well (the root circle to the fillet, the fillet to the
// involute of a tooth without undercut), and keeps every true corner: the
// tip corner, the undercut crossing, the protuberance step, the chamfer
// edge. The turn at a joint is read off the arcs on both sides.
TEST(Outline, ArcsKeepTheCornersOfTheFlankAndNoOther)
{
    struct Joint {
        OutlineCurve before;
        OutlineCurve after;
        bool smooth;
    };
    struct Case {
        const char* name;
        std::vector<Joint> joints;
    };
    using C = OutlineCurve;
    const Case cases[] = {
        {"defaultPair",
         {{C::RootCircle, C::Fillet, true}, {C::Fillet, C::Involute, true}, {C::Involute, C::TipCircle, false},
          {C::TipCircle, C::Involute, false}, {C::Involute, C::Fillet, true}, {C::Fillet, C::RootCircle, true}}},
        {"undercutPinion", {{C::RootCircle, C::Fillet, true}, {C::Fillet, C::Involute, false}}},
        {"chamferAndProtuberance",
         {{C::ProtuberanceInvolute, C::Involute, false}, {C::Involute, C::Chamfer, false},
          {C::Chamfer, C::TipCircle, false}}},
    };
    for (const Case& c : cases) {
        const GearPairState s = pairOf(outlineCase(c.name));
        const OutlineResult result = outlineOf(s, OutlineSelection::Pinion, kDefaultOutlineTolerance, OutlineForm::Arcs);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error;
        const std::vector<OutlineSpan>& spans = result.gears[0].spans;
        for (const Joint& joint : c.joints) {
            int seen = 0;
            for (std::size_t k = 1; k < spansOfOneTooth(result.gears[0]) + 1; ++k) {
                if (spans[k - 1].curve != joint.before || spans[k].curve != joint.after)
                    continue;
                ++seen;
                const double turn = turnAt(spans[k - 1], spans[k]);
                const std::string what = std::string(c.name) + " " + curveName(joint.before) + " to "
                    + curveName(joint.after);
                if (joint.smooth) {
                    EXPECT_LT(turn, 1e-9) << what;
                } else {
                    EXPECT_GT(turn, 1e-3) << what;
                }
            }
            EXPECT_GT(seen, 0) << c.name << " " << curveName(joint.before) << " to " << curveName(joint.after);
        }
    }
}

// The arcs and the chords each stray from the true outline by less than the
// tolerance, so the areas they enclose differ by less than twice the
// tolerance along the perimeter, and the arcs by less than that from chords
// ten times finer. The arcs' exact area is that of their points sampled
// densely along them.
TEST(Outline, ArcsAndChordsEncloseTheSameArea)
{
    for (const char* name : {"defaultPair", "undercutPinion", "chamferAndProtuberance", "internalRoundedTip"}) {
        const GearPairState s = pairOf(outlineCase(name));
        for (OutlineSelection selection : {OutlineSelection::Pinion, OutlineSelection::Wheel}) {
            const std::string what = std::string(name) + (selection == OutlineSelection::Pinion ? " pinion" : " wheel");
            const OutlineResult arcs = outlineOf(s, selection, kDefaultOutlineTolerance, OutlineForm::Arcs);
            const OutlineResult chords = outlineOf(s, selection);
            const OutlineResult fine = outlineOf(s, selection, kSmallestOutlineTolerance);
            ASSERT_TRUE(arcs.ok() && chords.ok() && fine.ok()) << what;
            const GearOutline& outline = arcs.gears[0];
            const double area = enclosedArea(outline);
            const double perimeter = polygonPerimeter(chords.gears[0].points);
            EXPECT_LT(std::fabs(area - polygonArea(chords.gears[0].points)), 2 * perimeter * kDefaultOutlineTolerance)
                << what;
            EXPECT_LT(std::fabs(area - polygonArea(fine.gears[0].points)),
                      perimeter * (kDefaultOutlineTolerance + kSmallestOutlineTolerance))
                << what;
            // The polygon of n points per arc misses the area by c / n^2;
            // two of them give the limit (Richardson).
            const auto sampled = [&](int perArc) {
                std::vector<ProfilePoint> points;
                const std::size_t n = outline.points.size();
                for (std::size_t i = 0; i < n; ++i)
                    for (int j = 0; j < perArc; ++j)
                        points.push_back(
                            alongArc(outline.points[i], outline.points[(i + 1) % n], outline.bulges[i], j / double(perArc)));
                return polygonArea(points);
            };
            const double coarse = sampled(16), dense = sampled(64);
            EXPECT_NEAR(dense + (dense - coarse) / 15, area, 1e-9 * area) << what;
        }
    }
}

// The area of a polygon whose chords on the tip and root circles are
// replaced by the arcs they cut off (the segment of a chord of angle delta
// is r^2 (delta - sin delta) / 2), about the gear centre at the origin.
double areaWithArcs(const GearOutline& outline, std::vector<ProfilePoint> points)
{
    double area = polygonArea(points);
    for (const OutlineSpan& span : outline.spans) {
        if (span.curve != OutlineCurve::TipCircle && span.curve != OutlineCurve::RootCircle)
            continue;
        const double r = std::hypot(span.points[0].x, span.points[0].y);
        for (std::size_t i = 1; i < span.points.size(); ++i) {
            const ProfilePoint a = span.points[i - 1], b = span.points[i];
            const double delta = std::fabs(std::remainder(std::atan2(b.y, b.x) - std::atan2(a.y, a.x), 2 * kPi));
            // The bore of an internal wheel loses on its root arcs what its
            // material would: the sign follows the tooth's side.
            area += r * r * (delta - std::sin(delta)) / 2;
        }
    }
    return area;
}

// One tooth alone runs from the middle of one tooth space to the middle of
// the next on the root circle; z such teeth with their sectors to the
// centre make up the whole gear.
TEST(Outline, ToothAloneIsOneZthOfTheGear)
{
    for (const char* name : {"defaultPair", "undercutPinion", "internalSharpTip", "helicalShifted"}) {
        const GearPairState s = pairOf(outlineCase(name));
        for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
            const OutlineResult tooth = outlineOf(s, toothOf(gear));
            const OutlineResult whole = outlineOf(s, wholeGear(gear));
            ASSERT_TRUE(tooth.ok() && whole.ok()) << tooth.error << whole.error;
            const GearOutline& t = tooth.gears[0];
            EXPECT_FALSE(t.closed);
            EXPECT_EQ(t.teeth, 1);
            const double z = std::fabs(s.design.gear(gear).z);
            const double root = std::fabs(s.results.gear(gear).df) / 2;
            const ProfilePoint first = t.points.front(), last = t.points.back();
            EXPECT_NEAR(std::hypot(first.x, first.y), root, kOnCurve);
            EXPECT_NEAR(std::atan2(first.x, first.y), kPi / z, 1e-12);
            EXPECT_NEAR(last.x, -first.x, 1e-12);
            EXPECT_NEAR(last.y, first.y, 1e-12);
            std::vector<ProfilePoint> sector = t.points;
            sector.push_back({0, 0});
            EXPECT_NEAR(areaWithArcs(t, sector) * z, areaWithArcs(whole.gears[0], whole.gears[0].points), 1e-6)
                << name << " " << gearName(gear);
        }
    }
}

// Both gears in mesh stand as the picture shows them: the wheel's centre at
// (0, a), and no tooth of one reaches into the other. (The internal wheel's
// tip is typed shorter: with the tip of the clearance rule it reaches the
// pinion below its root form circle, 94.08 mm against dFf1 = 94.59 mm, and
// cuts 0.07 mm into its fillet.)
TEST(Outline, BothGearsInMeshTouchNowhere)
{
    for (const char* name : {"directBacklashWidenedCutter", "internalSharpTipBacklash"}) {
        GearPairState s = pairOf({name, [name](GearPairState& p) {
                                      outlineCase(name).setup(p);
                                      if (p.design.kind == GearKind::Internal) {
                                          p.design.gear(Gear::Wheel).da = -182;
                                          p.design.gear(Gear::Wheel).daGiven = true;
                                      }
                                  }});
        s.view.pinionPosition = 0.3;  // turned in mesh by the keys
        const OutlineResult both = outlineOf(s, OutlineSelection::BothInMesh);
        ASSERT_TRUE(both.ok()) << both.error;
        ASSERT_EQ(both.gears.size(), 2u);
        const GearOutline& pinion = both.gears[0];
        const GearOutline& wheel = both.gears[1];
        EXPECT_EQ(pinion.gear, Gear::Pinion);
        EXPECT_EQ(wheel.gear, Gear::Wheel);
        EXPECT_GT(polygonArea(wheel.points), 0);
        // The centroid of the whole wheel is its centre.
        double cx = 0, cy = 0, twice = 0;
        for (std::size_t i = 0; i < wheel.points.size(); ++i) {
            const ProfilePoint a = wheel.points[i], b = wheel.points[(i + 1) % wheel.points.size()];
            const double w = a.x * b.y - b.x * a.y;
            twice += w;
            cx += (a.x + b.x) * w;
            cy += (a.y + b.y) * w;
        }
        EXPECT_NEAR(cx / (3 * twice), 0, 1e-6) << name;
        EXPECT_NEAR(cy / (3 * twice), s.results.mesh.a, 1e-6) << name;
        // Even-odd: a pinion point inside the wheel's material.
        const auto insideWheelMaterial = [&](ProfilePoint p) {
            bool inside = false;
            const auto& w = wheel.points;
            for (std::size_t i = 0, j = w.size() - 1; i < w.size(); j = i++)
                if ((w[i].y > p.y) != (w[j].y > p.y)
                    && p.x < (w[j].x - w[i].x) * (p.y - w[i].y) / (w[j].y - w[i].y) + w[i].x)
                    inside = !inside;
            return s.design.kind == GearKind::Internal ? !inside : inside;
        };
        // Where the flanks touch, each polygon's chords may stray by the
        // tolerance: a pinion point may lie that much inside the wheel.
        const auto depthInWheel = [&](ProfilePoint p) {
            double d = 1e300;
            const auto& w = wheel.points;
            for (std::size_t i = 0; i < w.size(); ++i) {
                const ProfilePoint a = w[i], b = w[(i + 1) % w.size()];
                const double dx = b.x - a.x, dy = b.y - a.y;
                const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                d = std::min(d, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
            }
            return d;
        };
        int near = 0;
        for (const ProfilePoint& p : pinion.points) {
            if (insideWheelMaterial(p)) {
                EXPECT_LT(depthInWheel(p), 2 * kDefaultOutlineTolerance) << name << " at " << p.x << ", " << p.y;
            }
            const double fromWheelCentre = std::hypot(p.x, p.y - s.results.mesh.a);
            if (fromWheelCentre > std::min(std::fabs(s.design.gear(Gear::Wheel).da), std::fabs(s.results.gear(Gear::Wheel).df)) / 2
                && fromWheelCentre < std::max(std::fabs(s.design.gear(Gear::Wheel).da), std::fabs(s.results.gear(Gear::Wheel).df)) / 2)
                ++near;
        }
        EXPECT_GT(near, 0) << name << ": the pinion's teeth reach into the wheel's";
    }
}

// A pointed tooth ends in a corner on its centre line; fillets of a tool
// whose crest roundings meet end in a corner in the middle of the space.
TEST(Outline, FlanksThatWouldCrossMeetOnTheLineOfSymmetry)
{
    struct Case {
        const char* name;
        std::function<void(GearPairState&)> setup;
    };
    const Case cases[] = {
        {"pointedTip",
         [](GearPairState& s) {
             s.design.gear(Gear::Pinion).da = 115;
             s.design.gear(Gear::Pinion).daGiven = true;
         }},
        {"roundingsMeet", [](GearPairState& s) { s.design.gear(Gear::Pinion).rof = (kPi / 4 - std::tan(s.design.alfan) * s.design.gear(Gear::Pinion).haP0) * std::cos(s.design.alfan) / (1 - std::sin(s.design.alfan)); }},
    };
    for (const Case& c : cases) {
        const GearPairState s = pairOf({c.name, c.setup});
        const OutlineResult result = outlineOf(s, OutlineSelection::Pinion);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error;
        const GearOutline& outline = result.gears[0];
        EXPECT_FALSE(crossesItself(outline.points, true)) << c.name;
        expectSpansOnTheirCurves(outline, kDefaultOutlineTolerance, c.name);
        int corners = 0;
        for (const ProfilePoint& p : outline.points) {
            const double psi = std::remainder(std::atan2(p.x, p.y), 2 * kPi / s.design.gear(Gear::Pinion).z);
            if (std::string(c.name) == "pointedTip" ? std::fabs(psi) < 1e-9
                                                   : std::fabs(std::fabs(psi) - kPi / s.design.gear(Gear::Pinion).z) < 1e-9)
                ++corners;
        }
        EXPECT_EQ(corners, 25) << c.name;
    }
}

// What cannot become an outline says why.
TEST(Outline, RefusesWhatCannotBeExported)
{
    struct Case {
        const char* name;
        std::function<void(GearPairState&)> setup;
        OutlineSelection selection;
        double tolerance;
        const char* error;
    };
    const Case cases[] = {
        {"toleranceTooFine", [](GearPairState&) {}, OutlineSelection::Pinion, 0.00009,
         "The tolerance must lie between 0.1 and 100 micrometres."},
        {"toleranceTooCoarse", [](GearPairState&) {}, OutlineSelection::Wheel, 0.11,
         "The tolerance must lie between 0.1 and 100 micrometres."},
        {"toleranceNotANumber", [](GearPairState&) {}, OutlineSelection::Wheel, std::nan(""),
         "The tolerance must lie between 0.1 and 100 micrometres."},
        {"fractionalTeeth", [](GearPairState& s) { s.design.gear(Gear::Pinion).z = 25.5; }, OutlineSelection::BothInMesh,
         kDefaultOutlineTolerance, "The pinion has 25.5 teeth: only a whole number of teeth closes its outline."},
        {"impossibleProtuberance",
         [](GearPairState& s) {
             s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
             s.results.gear(Gear::Pinion).protuberance.impossible = true;
         },
         OutlineSelection::Wheel, kDefaultOutlineTolerance, "Impossible parameters of the protuberance"},
        {"tipOnTheRootCircle", [](GearPairState& s) { tipDiameter(s, Gear::Pinion, 90); }, OutlineSelection::Pinion,
         kDefaultOutlineTolerance,
         "The pinion's tip circle (da1 = 90 mm) lies on or inside its root circle (df1 = 90 mm): no tooth is left."},
        {"tipInsideTheRootCircle", [](GearPairState& s) { tipDiameter(s, Gear::Pinion, 80); },
         OutlineSelection::PinionTooth, kDefaultOutlineTolerance,
         "The pinion's tip circle (da1 = 80 mm) lies on or inside its root circle (df1 = 90 mm): no tooth is left."},
        {"wheelTipOnTheRootCircle", [](GearPairState& s) { tipDiameter(s, Gear::Wheel, 178); },
         OutlineSelection::BothInMesh, kDefaultOutlineTolerance,
         "The wheel's tip circle (da2 = 178 mm) lies on or inside its root circle (df2 = 178 mm): no tooth is left."},
        {"internalBoreInsideTheBaseCircle",
         [](GearPairState& s) {
             makeInternal(s, -47);
             tipDiameter(s, Gear::Wheel, -170);
         },
         OutlineSelection::Wheel, kDefaultOutlineTolerance,
         "The wheel's tip circle (da2 = -170 mm) lies inside its base circle (db2 = -176.662 mm): its involute "
         "cannot reach it."},
        {"internalBoreOutsideTheRootCircle",
         [](GearPairState& s) {
             makeInternal(s, -47);
             tipDiameter(s, Gear::Wheel, -199);
         },
         OutlineSelection::WheelTooth, kDefaultOutlineTolerance,
         "The wheel's tip circle (da2 = -199 mm) lies on or outside its root circle (df2 = -198 mm): no tooth is "
         "left."},
    };
    for (const Case& c : cases) {
        GearPairState s = pairOf({c.name, [](GearPairState&) {}});
        c.setup(s);
        for (OutlineForm form : {OutlineForm::Chords, OutlineForm::Arcs}) {
            const OutlineResult result = outlineOf(s, c.selection, c.tolerance, form);
            EXPECT_FALSE(result.ok()) << c.name;
            EXPECT_EQ(result.error, c.error) << c.name;
            EXPECT_TRUE(result.gears.empty()) << c.name;
        }
    }
    // One tooth of a gear with a fractional number of teeth is well defined.
    GearPairState s = pairOf({"fractionalTooth", [](GearPairState& p) { p.design.gear(Gear::Pinion).z = 25.5; }});
    EXPECT_TRUE(outlineOf(s, OutlineSelection::PinionTooth).ok());
    // Beyond 5000 teeth a whole gear is refused before its teeth are laid
    // out; one tooth of it is not.
    GearPairState many = pairOf({"wheel6000", [](GearPairState& p) { p.design.gear(Gear::Wheel).z = 6000; }});
    EXPECT_EQ(outlineOf(many, OutlineSelection::Wheel).error,
        "The wheel has 6000 teeth: the outline of a whole gear is written for at most 5000 teeth.");
    EXPECT_TRUE(outlineOf(many, OutlineSelection::WheelTooth).ok());
}

// A module of 1e20 mm: the flank's points, a double apart from each other,
// stray from every chord by more than a micrometre, so that no halving ends
// within the tolerance. The halving stops at its budget and says so, where
// it once went on over 8 x 2^40 chords.
TEST(Outline, FlankNoChordFollowsEndsWithItsReason)
{
    GearPairState s = pairOf({"module1e20", [](GearPairState& p) { p.design.mn = 1e20; }});
    for (OutlineForm form : {OutlineForm::Chords, OutlineForm::Arcs}) {
        const OutlineResult result = outlineOf(s, OutlineSelection::PinionTooth, kDefaultOutlineTolerance, form);
        EXPECT_EQ(result.error, "The pinion's flank cannot be followed within the tolerance.");
        EXPECT_TRUE(result.gears.empty());
    }
}

// A pinion tip typed inside the base circle (92 mm against db1 93.969 mm)
// leaves no involute to reach it: the outline is made of what is left,
// every point a number, instead of a fault after halving the chords of a
// flank that is no number 2^40 times over, and it reaches the tip circle.
TEST(Outline, TipInsideTheBaseCircleLeavesNoInvolute)
{
    const GearPairState s = pairOf({"tipInsideBase", [](GearPairState& p) {
                                        p.design.gear(Gear::Pinion).da = 92;
                                        p.design.gear(Gear::Pinion).daGiven = true;
                                    }});
    ASSERT_LT(s.results.gear(Gear::Pinion).dFa, s.results.gear(Gear::Pinion).db);
    for (OutlineSelection selection : {OutlineSelection::Pinion, OutlineSelection::PinionTooth}) {
        for (OutlineForm form : {OutlineForm::Chords, OutlineForm::Arcs}) {
            const OutlineResult result = outlineOf(s, selection, kDefaultOutlineTolerance, form);
            ASSERT_TRUE(result.ok()) << result.error;
            double outermost = 0;
            for (const ProfilePoint& p : result.gears[0].points) {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                outermost = std::max(outermost, std::hypot(p.x, p.y));
            }
            EXPECT_NEAR(outermost, 46, kOnCurve);
            for (const OutlineSpan& span : result.gears[0].spans)
                EXPECT_NE(span.curve, OutlineCurve::Involute);
        }
    }
}

// Over a wide sample of pairs the windows accept (tools, cutter, helix,
// internal, z1 = -z2) one tooth of either gear becomes an outline of
// numbers or a refusal that says why: never a floating-point fault, never
// an endless halving.
TEST(Outline, EveryPairTheWindowsAcceptGivesAnOutlineOrItsReason)
{
    PairSampler sampler(20261222);
    int outlines = 0, refusals = 0;
    for (int i = 0; i < 3000; ++i) {
        RecordingReporter r;
        const RandomPair pair = sampler.draw();
        SCOPED_TRACE(pair.description);
        GearPairState s;
        ASSERT_NO_FP_FAULT(s = applyAsTheWindowsDo(pair, r));
        if (!r.messages.empty())
            continue;  // the windows refused it
        for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
            for (OutlineForm form : {OutlineForm::Chords, OutlineForm::Arcs}) {
                const OutlineResult result = outlineOf(s, toothOf(gear), 0.01, form);
                if (!result.ok()) {
                    EXPECT_FALSE(result.error.empty());
                    ++refusals;
                    continue;
                }
                ++outlines;
                const GearOutline& tooth = result.gears[0];
                for (const ProfilePoint& p : tooth.points)
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
                for (double bulge : tooth.bulges)
                    ASSERT_TRUE(std::isfinite(bulge));
                // Every 100th pair's arcs are measured against their curves.
                if (form == OutlineForm::Arcs && i % 100 == 0)
                    expectArcsOnTheirCurves(tooth, 0.01, pair.description);
                // No tooth reaches beyond its tip circle (an internal
                // wheel's, inside it), and one that is not pointed reaches it.
                const double tip = std::fabs(s.design.gear(gear).da) / 2;
                const bool internal = gear == Gear::Wheel && s.design.internal();
                double extreme = internal ? 1e300 : 0;
                for (const ProfilePoint& p : chordsAlong(tooth, 0.001)) {
                    const double r = std::hypot(p.x, p.y);
                    ASSERT_TRUE(internal ? r > tip - 1e-6 : r < tip + 1e-6) << r << " against " << tip;
                    extreme = internal ? std::min(extreme, r) : std::max(extreme, r);
                }
                if (toothTip(s.design, s.results, gear, FlankThinning::AsDesigned).outcome != TipOutcome::Pointed) {
                    EXPECT_NEAR(extreme, tip, 1e-9);
                }
            }
        }
    }
    EXPECT_GT(outlines, 2 * refusals);
}

// The outline's own crossing test finds what the pairwise test finds.
TEST(Outline, SelfCrossingTestFindsCrossingsAndTouches)
{
    const std::vector<ProfilePoint> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_FALSE(findSelfCrossing(square, true).found);
    const std::vector<ProfilePoint> bowTie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    EXPECT_TRUE(findSelfCrossing(bowTie, true).found);
    EXPECT_FALSE(findSelfCrossing(bowTie, false).found == crossesItself(bowTie, false) ? false : true);
    const std::vector<ProfilePoint> touching{{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}};
    EXPECT_TRUE(findSelfCrossing(touching, true).found);
    // Many short segments and one point very far off: the far point's
    // segments still cross the others where they do.
    std::vector<ProfilePoint> spread;
    for (int i = 0; i <= 1000; ++i)
        spread.push_back({i * 1e-6, 0});
    spread.push_back({5e-4, 1e300});
    spread.push_back({2.505e-4, -1});
    EXPECT_TRUE(findSelfCrossing(spread, true).found);
    // The same points closed as a tall rectangle cross nowhere.
    spread.resize(spread.size() - 2);
    spread.push_back({1e-3, 1e300});
    spread.push_back({0, 1e300});
    EXPECT_FALSE(findSelfCrossing(spread, true).found);
    // Coordinates beyond the numbers' range are left to the caller.
    spread.back() = {0, std::numeric_limits<double>::infinity()};
    EXPECT_FALSE(findSelfCrossing(spread, true).found);
    const GearPairState s = pairOf(outlineCase("undercutPinion"));
    const OutlineResult result = outlineOf(s, OutlineSelection::Pinion);
    ASSERT_TRUE(result.ok());
    std::vector<ProfilePoint> folded = result.gears[0].points;
    std::swap(folded[10], folded[20]);
    EXPECT_TRUE(findSelfCrossing(folded, true).found);
    EXPECT_TRUE(crossesItself(folded, true));
}

}  // namespace
