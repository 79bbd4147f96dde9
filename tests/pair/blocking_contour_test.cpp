#include "pair/blocking_contour.h"

#include "model/gear_pair_state.h"
#include "pair/design_checks.h"
#include "pair/geometry_report.h"
#include "pair/internal_pair_limits.h"
#include "pair/pair_of_design.h"
#include "pair/path_of_contact.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kDegree = kPi / 180;
constexpr double kTolerance = 1e-4;  // of the curve points, in x

struct PairCase {
    const char* name;
    double z1, z2;
    double betaDeg = 0;
};

// The pair as a file would give it, formed as the windows form it.
GearPairState pairOf(const PairCase& c, RecordingReporter& r)
{
    GearPairState s;
    applyDefaultPair(s);
    s.design.gear(Gear::Pinion).z = c.z1;
    s.design.gear(Gear::Wheel).z = c.z2;
    s.design.betaDeg = c.betaDeg;
    s.design.beta = c.betaDeg * kDegree;
    if (c.z2 < 0) {
        s.design.kind = GearKind::Internal;
        s.design.gear(Gear::Wheel).rof = 0;
    }
    GearPairState pair;
    EXPECT_NO_FP_FAULT(pair = pairOfDesign(s.design, r));
    return pair;
}

// The pair at the point p of the plane as the windows make it when x1 and x2
// are typed: zero backlash, the tip diameters from the tip rule, with its
// path of contact; none where the windows would refuse it (a critical sum
// passed: the recompute says so).
std::optional<GearPairState> pairAt(const GearPairState& base, ContourPoint p)
{
    PairDesign d = base.design;
    d.gear(Gear::Pinion).x = d.backlash.xNoBacklash[Gear::Pinion] = p.x1;
    d.gear(Gear::Wheel).x = d.backlash.xNoBacklash[Gear::Wheel] = p.x2;
    for (Gear g : kBothGears)
        d.gear(g).daGiven = false;
    RecordingReporter quiet;
    GearPairState s;
    EXPECT_NO_FP_FAULT({
        s = pairOfDesign(d, quiet);
        completeResultsForFile(s.design, s.results, quiet);
    });
    if (!quiet.messages.empty() || s.results.mesh.meshUnsolved)
        return std::nullopt;
    return s;
}

// Each limit's quantity found another way than the contour's margins, > 0 on
// the side where the limit is kept: the path of contact's ends (which circle
// starts and ends it, and its length over the base pitch), the textbook
// least shift without undercut, the tip thickness the report measures on the
// generated teeth.
std::optional<double> independentMargin(ContourLimit limit, const GearPairState& s, ContourPoint p)
{
    const PairDesign& d = s.design;
    RecordingReporter quiet;
    PairResults results = s.results;
    const PathOfContactLimits ends = computePathOfContact(d, results, quiet);
    const double epsilon = (results.path.gApproach + results.path.gRecess) / results.pair.pbt;
    const auto xminOf = [&](Gear g) {
        // ISO 21771 / DIN 3960: x_min = h_aP0 - rho_aP0 (1 - sin alfan) - z sin^2(alfat) / (2 cos beta).
        const RackTool& tool = d.gear(g).tool;
        return tool.haP0 - tool.rhoaP0 * (1 - std::sin(d.alfan))
            - d.gear(g).z * std::pow(std::sin(results.pair.alfat), 2) / (2 * std::cos(d.beta));
    };
    const auto san = [&](Gear g) -> std::optional<double> {
        const GeometryReport report = buildGeometryReport(d, s.results);
        const ReportQuantity* q = report.find(ReportGroup::Gear, g, "normal_tip_thickness");
        if (!q)
            return std::nullopt;
        return q->value / d.mn;
    };
    switch (limit) {
    case ContourLimit::PinionUndercut:
        return p.x1 - xminOf(Gear::Pinion);
    case ContourLimit::WheelUndercut:
        return p.x2 - xminOf(Gear::Wheel);
    case ContourLimit::PinionRootInterference:
        return ends.start == ContactStart::WheelTip ? 1 : -1;
    case ContourLimit::WheelRootInterference:
        return ends.end == ContactEnd::PinionTip ? 1 : -1;
    case ContourLimit::ContactRatioOne:
        return epsilon - 1;
    case ContourLimit::ContactRatioLow:
        return epsilon - 1.1;
    case ContourLimit::PinionPointedTip:
        return san(Gear::Pinion);
    case ContourLimit::WheelPointedTip:
        return san(Gear::Wheel);
    case ContourLimit::PinionThinTip:
        if (auto v = san(Gear::Pinion))
            return *v - 0.2;
        return std::nullopt;
    case ContourLimit::WheelThinTip:
        if (auto v = san(Gear::Wheel))
            return *v - 0.2;
        return std::nullopt;
    case ContourLimit::WheelTipInsideBase:
        return (std::abs(d.gear(Gear::Wheel).da) - std::abs(s.results.gear(Gear::Wheel).db)) / d.mn;
    case ContourLimit::WheelTipThroughT1: {
        // T1 from the centres and the base circles: the line of action
        // touches both on the same side; with the pinion's centre at the
        // origin and the wheel's at (a, 0) its normal n makes a cos = rb1 -
        // rb2 with the line of centres, and T1 = rb1 n.
        const double a = std::abs(s.results.mesh.a);
        const double rb1 = std::abs(s.results.gear(Gear::Pinion).db) / 2;
        const double rb2 = std::abs(s.results.gear(Gear::Wheel).db) / 2;
        const double c = (rb1 - rb2) / a;
        if (!(std::abs(c) <= 1))
            return std::nullopt;
        const double toT1 = std::hypot(rb1 * c - a, rb1 * std::sqrt(1 - c * c));
        return (std::abs(s.results.gear(Gear::Wheel).dFa) - 2 * toT1) / d.mn;
    }
    case ContourLimit::TipInterference:
        // The formula the design checks use, on the pair formed as the
        // windows form it.
        return tipInterferenceGs(d, s.results);
    case ContourLimit::CriticalSum:
    case ContourLimit::CutterCriticalSum:
        break;
    }
    return std::nullopt;
}

bool straight(ContourLimit limit) { return limit == ContourLimit::CriticalSum || limit == ContourLimit::CutterCriticalSum; }

const PairCase kPairs[] = {
    {"defaultPair", 25, 47},
    {"undercutPinion", 8, 47},
    {"helical", 17, 60, 20},
    {"internal", 25, -60},
    // Its contact ratio of 1.1 and a root interference reach the critical sum.
    {"internalNearCriticalSum", 25, -47},
};

bool nearOtherCurve(const BlockingContour& contour, const ContourCurve& own, ContourPoint p, double distance)
{
    for (const ContourCurve& c : contour.curves) {
        if (&c == &own || c.limit != own.limit)
            continue;
        for (const ContourPoint& q : c.points)
            if (std::hypot(q.x1 - p.x1, q.x2 - p.x2) < distance)
                return true;
    }
    return false;
}

// The points `distance` from the traced point i of a curve (not an end)
// along its normal there, found from its neighbours: on the side where the
// limit is kept and on the other.
struct Beside {
    ContourPoint kept, passed;
};
std::optional<Beside> besidePoint(const ContourCurve& curve, std::size_t i, double distance)
{
    const ContourPoint mid = curve.points[i];
    const ContourPoint a = curve.points[i - 1], b = curve.points[i + 1];
    const double length = std::hypot(b.x1 - a.x1, b.x2 - a.x2);
    if (!(length > 0))
        return std::nullopt;
    // The left of the curve.
    const double n1 = -(b.x2 - a.x2) / length * distance, n2 = (b.x1 - a.x1) / length * distance;
    const ContourPoint left{mid.x1 + n1, mid.x2 + n2}, right{mid.x1 - n1, mid.x2 - n2};
    return curve.keptOnLeft ? Beside{left, right} : Beside{right, left};
}

class BlockingContourOfPair : public ::testing::TestWithParam<PairCase> {};

// Every traced point is a root of its limit: the limit's quantity, found
// independently at points 1e-4 to either side along x1 or along x2 (the
// lines the roots were sought on), changes sign there, or for the tip
// thickness the report measures, lies at the limit within what 1e-4 in x
// changes it by.
TEST_P(BlockingContourOfPair, PointsOfEachCurveMeetTheirLimit)
{
    RecordingReporter r;
    const GearPairState base = pairOf(GetParam(), r);
    BlockingContour contour;
    ASSERT_NO_FP_FAULT(contour = traceBlockingContour(base.design, base.results));
    ASSERT_FALSE(contour.curves.empty());
    int checked = 0;
    for (const ContourCurve& curve : contour.curves) {
        const ContourLimitInfo& info = contourLimitInfo(curve.limit);
        SCOPED_TRACE(std::string(info.id));
        ASSERT_GE(curve.points.size(), 2u);
        if (straight(curve.limit)) {
            for (const ContourPoint& p : curve.points) {
                if (curve.limit == ContourLimit::CriticalSum)
                    EXPECT_NEAR(p.x1 + p.x2, base.results.mesh.xlim, 1e-12);
                else
                    EXPECT_NEAR(p.x2, base.results.mesh.x0lim - base.design.cutter.x0, 1e-12);
            }
            continue;
        }
        // A few points of each curve: its ends and some between.
        const std::size_t n = curve.points.size();
        for (std::size_t i : {std::size_t{0}, n / 3, n / 2, (2 * n) / 3, n - 1}) {
            const ContourPoint p = curve.points[i];
            SCOPED_TRACE("point " + std::to_string(i) + " (" + std::to_string(p.x1) + ", " + std::to_string(p.x2) + ")");
            EXPECT_TRUE(contour.domain.contains(p));
            const bool measured = curve.limit == ContourLimit::PinionPointedTip
                || curve.limit == ContourLimit::WheelPointedTip || curve.limit == ContourLimit::PinionThinTip
                || curve.limit == ContourLimit::WheelThinTip;
            const auto at = [&](double dx1, double dx2) {
                const ContourPoint q{p.x1 + dx1, p.x2 + dx2};
                const std::optional<GearPairState> pair = pairAt(base, q);
                return pair ? independentMargin(curve.limit, *pair, q) : std::nullopt;
            };
            if (measured) {
                // Its slope from points 0.01 away, on the side where there is a pair.
                const std::optional<double> here = at(0, 0);
                std::optional<double> a = at(0.01, 0), b = at(0, 0.01);
                if (!a)
                    a = at(-0.01, 0);
                if (!b)
                    b = at(0, -0.01);
                ASSERT_TRUE(here && a && b);
                const double slope = std::hypot(*a - *here, *b - *here) / 0.01;
                EXPECT_LE(std::abs(*here), slope * kTolerance + 1e-6);
                continue;
            }
            // Where a curve ends at a limit beyond which there is no pair
            // (the shaper cutter's critical sum), the side beyond has no
            // quantity to compare: such a point is skipped.
            bool signChange = false, beyondThePairs = false;
            for (const auto& [dx1, dx2] : {std::pair{kTolerance, 0.0}, std::pair{0.0, kTolerance}}) {
                const std::optional<double> before = at(-dx1, -dx2);
                const std::optional<double> after = at(dx1, dx2);
                if (!before || !after)
                    beyondThePairs = true;
                else if ((*before >= 0) != (*after >= 0))
                    signChange = true;
            }
            EXPECT_TRUE(signChange || beyondThePairs);
            checked += signChange ? 1 : 0;
        }
    }
    EXPECT_GT(checked, 10);
}

// Just beside a curve the limit is kept on the side the contour says and
// passed on the other; the verdict there is at least the limit's own.
TEST_P(BlockingContourOfPair, SidesOfEachCurveHaveTheirVerdicts)
{
    RecordingReporter r;
    const GearPairState base = pairOf(GetParam(), r);
    BlockingContour contour;
    ASSERT_NO_FP_FAULT(contour = traceBlockingContour(base.design, base.results));
    int beside = 0, noPair = 0;
    for (const ContourCurve& curve : contour.curves) {
        SCOPED_TRACE(std::string(contourLimitInfo(curve.limit).id));
        const std::size_t n = curve.points.size();
        for (std::size_t i = 1; i + 1 < n; i += std::max<std::size_t>(1, n / 4)) {
            constexpr double kBeside = 2e-3;
            const std::optional<Beside> sides = besidePoint(curve, i, kBeside);
            if (!sides)
                continue;
            const ContourPoint kept = sides->kept, passed = sides->passed;
            // Beside this curve, not where another curve of the limit meets it.
            if (nearOtherCurve(contour, curve, kept, 3 * kBeside) || nearOtherCurve(contour, curve, passed, 3 * kBeside))
                continue;
            const ContourSample atKept = contourSampleAt(base.design, base.results, kept);
            const ContourSample atPassed = contourSampleAt(base.design, base.results, passed);
            if (straight(curve.limit)) {
                // Beyond a critical sum there is no pair.
                EXPECT_TRUE(atKept.valid || curve.limit == ContourLimit::CutterCriticalSum);
                EXPECT_FALSE(atPassed.valid);
                continue;
            }
            // Where a curve ends at the critical sum, there may be no pair beside it.
            if (!atKept.valid || !atPassed.valid) {
                ++noPair;
                continue;
            }
            ++beside;
            ASSERT_TRUE(atKept.margin(curve.limit) && atPassed.margin(curve.limit));
            EXPECT_GE(*atKept.margin(curve.limit), 0);
            EXPECT_LT(*atPassed.margin(curve.limit), 0);
            EXPECT_GE(static_cast<int>(contourVerdict(atPassed)),
                      static_cast<int>(contourLimitInfo(curve.limit).beyond));
            EXPECT_EQ(keptBesideCurves(contour, curve.limit, kept, 0.01), std::optional<bool>(true))
                << "at " << kept.x1 << ", " << kept.x2 << " point " << i << " of " << n;
            EXPECT_EQ(keptBesideCurves(contour, curve.limit, passed, 0.01), std::optional<bool>(false));
        }
    }
    EXPECT_GT(beside, 10);
}

// The internal pair's own limits as the design checks judge them: just on
// the kept side of a curve of the wheel's tip through T1 or of the tips
// leaving the mesh, the check of the pair recomputed there passes; just on
// the other side it fails. Away from the curves, on the contour's grid, the
// check fails exactly where the margin is negative.
TEST(BlockingContour, InternalLimitsAgreeWithTheDesignChecks)
{
    struct Limit {
        ContourLimit limit;
        const char* check;
    };
    const Limit kInternal[] = {{ContourLimit::WheelTipThroughT1, "involute_interference"},
                               {ContourLimit::TipInterference, "tip_interference"}};
    RecordingReporter r;
    const GearPairState base = pairOf(kPairs[3], r);
    BlockingContour contour;
    ASSERT_NO_FP_FAULT(contour = traceBlockingContour(base.design, base.results));
    const auto verdictAt = [&](ContourPoint p, const char* id) -> std::optional<CheckVerdict> {
        const std::optional<GearPairState> pair = pairAt(base, p);
        if (!pair)
            return std::nullopt;
        std::vector<DesignCheck> checks;
        EXPECT_NO_FP_FAULT(checks = designChecks(pair->design, pair->results,
                                                 buildGeometryReport(pair->design, pair->results), MeshCheck::Skip));
        for (const DesignCheck& c : checks)
            if (c.id == id)
                return c.verdict;
        return std::nullopt;
    };
    for (const Limit& l : kInternal) {
        SCOPED_TRACE(l.check);
        int beside = 0;
        for (const ContourCurve& curve : contour.curves) {
            if (curve.limit != l.limit)
                continue;
            const std::size_t n = curve.points.size();
            for (std::size_t i = 1; i + 1 < n; i += std::max<std::size_t>(1, n / 5)) {
                const ContourPoint mid = curve.points[i];
                const std::optional<Beside> sides = besidePoint(curve, i, 2e-3);
                if (!sides)
                    continue;
                const std::optional<CheckVerdict> kept = verdictAt(sides->kept, l.check);
                const std::optional<CheckVerdict> passed = verdictAt(sides->passed, l.check);
                // Beside the critical sum there may be no pair on one side.
                if (!kept || !passed)
                    continue;
                ++beside;
                EXPECT_EQ(*kept, CheckVerdict::Ok) << "point " << i << " (" << mid.x1 << ", " << mid.x2 << ")";
                EXPECT_EQ(*passed, CheckVerdict::Fails) << "point " << i << " (" << mid.x1 << ", " << mid.x2 << ")";
            }
        }
        EXPECT_GE(beside, 3);
        int agreed = 0;
        const ContourGrid& grid = contour.grid;
        for (int j = 0; j < grid.count; j += 3)
            for (int i = 0; i < grid.count; i += 3) {
                const std::optional<double>& m = grid.sample(i, j).margin(l.limit);
                if (!m || std::abs(*m) < 1e-3)
                    continue;
                const ContourDomain& d = contour.domain;
                const ContourPoint p{d.x1Min + i * (d.x1Max - d.x1Min) / (grid.count - 1),
                                     d.x2Min + j * (d.x2Max - d.x2Min) / (grid.count - 1)};
                const std::optional<CheckVerdict> v = verdictAt(p, l.check);
                if (!v)
                    continue;
                ++agreed;
                EXPECT_EQ(*v, *m >= 0 ? CheckVerdict::Ok : CheckVerdict::Fails) << "at " << p.x1 << ", " << p.x2;
            }
        EXPECT_GE(agreed, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, BlockingContourOfPair, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; });

// The default pair lies inside the admissible region, every limit kept; its
// pinion's undercut limit is the vertical line at the textbook x1min, the
// wheel's (x2min = -1.75) lies outside the plane shown, and the critical sum
// crosses it. An undercut pinion of 8 teeth at x = 0 fails.
TEST(BlockingContour, DefaultPairInsideAndKnownLines)
{
    RecordingReporter r;
    const GearPairState base = pairOf(kPairs[0], r);
    BlockingContour contour;
    ASSERT_NO_FP_FAULT(contour = traceBlockingContour(base.design, base.results));
    EXPECT_EQ(contourVerdict(contour.currentSample), ContourVerdict::Ok);
    for (std::size_t k = 0; k < kContourLimitCount; ++k) {
        const auto limit = static_cast<ContourLimit>(k);
        if (const std::optional<bool> kept = keptBesideCurves(contour, limit, contour.current, 10)) {
            EXPECT_TRUE(*kept) << contourLimitInfo(limit).id;
        }
    }
    const double xmin = 1.25 - 0.38 * (1 - std::sin(20 * kDegree)) - 25 * std::pow(std::sin(20 * kDegree), 2) / 2;
    int undercutCurves = 0;
    for (const ContourCurve& c : contour.curves) {
        EXPECT_NE(c.limit, ContourLimit::WheelUndercut);
        if (c.limit != ContourLimit::PinionUndercut)
            continue;
        ++undercutCurves;
        EXPECT_NEAR(c.points.front().x2, contour.domain.x2Min, 1e-9);
        EXPECT_NEAR(c.points.back().x2, contour.domain.x2Max, 1e-9);
        for (const ContourPoint& p : c.points)
            EXPECT_NEAR(p.x1, xmin, kTolerance);
    }
    EXPECT_EQ(undercutCurves, 1);
    ASSERT_TRUE(contour.xlim);
    EXPECT_NEAR(*contour.xlim, base.results.mesh.xlim, 1e-15);

    const GearPairState eight = pairOf(kPairs[1], r);
    EXPECT_EQ(contourVerdict(contourSampleAt(eight.design, eight.results, {0, 0})), ContourVerdict::Fails);
    // At x1 = 0.6 the pinion of 8 teeth is free of undercut and of root interference.
    const ContourSample shifted = contourSampleAt(eight.design, eight.results, {0.6, 0});
    ASSERT_TRUE(shifted.valid);
    EXPECT_GT(*shifted.margin(ContourLimit::PinionUndercut), 0);
    EXPECT_GT(*shifted.margin(ContourLimit::PinionRootInterference), 0);
}

// The domain holds the pair's point, with a margin, at most five units out;
// the contour is bounded in its evaluations.
TEST(BlockingContour, DomainHoldsThePairAndTheWorkIsBounded)
{
    RecordingReporter r;
    GearPairState base = pairOf(kPairs[0], r);
    base.design.gear(Gear::Pinion).x = 2.2;
    base.design.gear(Gear::Wheel).x = -1.7;
    ContourSettings few;
    few.maxEvaluations = 50;
    BlockingContour contour;
    ASSERT_NO_FP_FAULT(contour = traceBlockingContour(base.design, base.results, few));
    EXPECT_GE(contour.domain.x1Max, 2.45);
    EXPECT_LE(contour.domain.x2Min, -1.95);
    EXPECT_TRUE(contour.domain.contains(contour.current));
    // The grid of 17 x 17 and the pair's own point run before the bound is looked at.
    EXPECT_LE(contour.evaluations, 17 * 17 + 1 + few.maxEvaluations);

    base.design.gear(Gear::Pinion).x = 1e9;
    ASSERT_NO_FP_FAULT(contour = traceBlockingContour(base.design, base.results, few));
    EXPECT_LE(contour.domain.x1Max, 5.1 + 1e-12);
    EXPECT_FALSE(contour.domain.contains(contour.current));
}

}  // namespace

namespace {

// Where the contact ratio of 1.1 runs close to the critical sum, the cells
// it crosses have corners with no pair: the curve is still traced there, and
// just beside it, and at points farther off on either side, the contact
// ratio from the path of contact has the side the contour (and so its
// shading) gives. The points off the curve: for the internal pair of 47
// teeth, eps_alpha = 1.087 at (1.3, -0.9) and 1.196 at (1.2, -0.9).
TEST(BlockingContour, ContactRatioTracedBesideTheCriticalSum)
{
    struct Case {
        const char* name;
        PairCase pair;
        ContourPoint near;   // the curve passes within `reach` of it
        double reach;
        ContourPoint below;  // points off the curve where 1.1 is passed and kept
        ContourPoint above;
    };
    const Case kCases[] = {
        {"internal47", {"internal47", 25, -47}, {1.3, -0.9}, 0.06, {1.3, -0.9}, {1.2, -0.9}},
        {"external20to40", {"external20to40", 20, 40}, {-0.2, -0.92}, 0.06, {-0.3, -0.9}, {-0.1, -0.9}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        const GearPairState base = pairOf(c.pair, r);
        BlockingContour contour;
        ASSERT_NO_FP_FAULT(contour = traceBlockingContour(base.design, base.results));
        ASSERT_TRUE(contour.xlim);
        int beside = 0;
        for (const ContourCurve& curve : contour.curves) {
            if (curve.limit != ContourLimit::ContactRatioLow)
                continue;
            for (std::size_t i = 1; i + 1 < curve.points.size(); ++i) {
                const ContourPoint p = curve.points[i];
                if (std::hypot(p.x1 - c.near.x1, p.x2 - c.near.x2) > c.reach)
                    continue;
                const std::optional<Beside> sides = besidePoint(curve, i, 2e-3);
                ASSERT_TRUE(sides);
                const std::optional<GearPairState> kept = pairAt(base, sides->kept);
                const std::optional<GearPairState> passed = pairAt(base, sides->passed);
                ASSERT_TRUE(kept && passed) << "at " << p.x1 << ", " << p.x2;
                ++beside;
                EXPECT_GT(*independentMargin(ContourLimit::ContactRatioLow, *kept, sides->kept), 0)
                    << "at " << p.x1 << ", " << p.x2;
                EXPECT_LT(*independentMargin(ContourLimit::ContactRatioLow, *passed, sides->passed), 0)
                    << "at " << p.x1 << ", " << p.x2;
                EXPECT_EQ(keptBesideCurves(contour, ContourLimit::ContactRatioLow, sides->kept, 0.01),
                          std::optional<bool>(true));
                EXPECT_EQ(keptBesideCurves(contour, ContourLimit::ContactRatioLow, sides->passed, 0.01),
                          std::optional<bool>(false));
                EXPECT_GE(static_cast<int>(contourVerdict(contourSampleAt(base.design, base.results, sides->passed))),
                          static_cast<int>(ContourVerdict::Warning));
            }
        }
        EXPECT_GE(beside, 1);
        for (const auto& [point, isKept] : {std::pair{c.below, false}, std::pair{c.above, true}}) {
            SCOPED_TRACE("at " + std::to_string(point.x1) + ", " + std::to_string(point.x2));
            const std::optional<GearPairState> pair = pairAt(base, point);
            ASSERT_TRUE(pair);
            EXPECT_EQ(*independentMargin(ContourLimit::ContactRatioLow, *pair, point) > 0, isKept);
            EXPECT_EQ(keptBesideCurves(contour, ContourLimit::ContactRatioLow, point, 0.3), std::optional<bool>(isKept));
        }
    }
}

}  // namespace
