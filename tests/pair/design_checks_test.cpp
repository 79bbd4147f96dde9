#include "pair/design_checks.h"

#include "model/gear_pair_state.h"
#include "pair/geometry_report.h"
#include "pair/random_pairs.h"
#include "pair/typed_design.h"
#include "support/guarded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

using F = Field;
using std::numbers::pi;

constexpr double kMn = 4;
const double kAlpha = pi / 9;
// The default pair: z1 = 25, z2 = 47, x = 0, a = 144 mm, ha* = 1, c* = 0.25,
// tools h*aP0 = 1.25, rho*aP0 = 0.38.
const double kRb1 = 0.5 * kMn * 25 * std::cos(kAlpha);
const double kRb2 = 0.5 * kMn * 47 * std::cos(kAlpha);
const double kLine = 144 * std::sin(kAlpha);  // T1T2
const double kPbt = pi * kMn * std::cos(kAlpha);

double involute(double alpha) { return std::tan(alpha) - alpha; }

const DesignCheck* checkOf(const std::vector<DesignCheck>& checks, const std::string& id)
{
    const auto found =
        std::find_if(checks.begin(), checks.end(), [&](const DesignCheck& c) { return c.id == id; });
    return found == checks.end() ? nullptr : &*found;
}

std::vector<DesignCheck> checksOf(const std::vector<TypedInput>& inputs, MeshCheck mesh = MeshCheck::Skip)
{
    const GearPairState s = typedPair(inputs);
    GeometryReport report;
    EXPECT_NO_FP_FAULT(report = buildGeometryReport(s.design, s.results, {}, mesh));
    return report.checks;
}

// A pair typed to sit a little on either side of a limit known in closed
// form: the check names that limit and gives each side its verdict.
struct LimitCase {
    const char* name;
    const char* id;
    std::vector<TypedInput> common;
    Field field;
    double limitInput;  // the input that puts the pair on the limit
    double step;        // how far to either side
    double limit;       // the check's limit, in closed form
    CheckVerdict below, above;  // with the input below and above limitInput
};

void expectSides(const LimitCase& c)
{
    SCOPED_TRACE(c.name);
    for (int side : {-1, 1}) {
        std::vector<TypedInput> inputs = c.common;
        inputs.push_back(typed(c.field, c.limitInput + side * c.step));
        const std::vector<DesignCheck> checks = checksOf(inputs);
        const DesignCheck* check = checkOf(checks, c.id);
        ASSERT_NE(check, nullptr) << c.id;
        EXPECT_NEAR(check->limit, c.limit, 1e-6);
        EXPECT_EQ(check->verdict, side < 0 ? c.below : c.above)
            << (side < 0 ? "below: " : "above: ") << check->value << " / " << check->limit << ": " << check->text;
        EXPECT_FALSE(check->text.empty());
    }
}

// The pinion's tip radius at which the transverse contact ratio of the
// default pair is eps: (g_f + g_a) / pbt with both tips on the line of action.
double tipDiameterForContactRatio(double eps)
{
    const double wheelPart = std::sqrt(98.0 * 98.0 - kRb2 * kRb2);
    return 2 * std::hypot(kRb1, eps * kPbt + kLine - wheelPart);
}

// The pinion's tip diameter at which its normal tip thickness (a spur gear,
// no chamfer) is san: da (s/d + inv alpha - inv alpha_a), by bisection.
double tipDiameterForTipThickness(double san)
{
    const double s = kMn * pi / 2;
    const auto thickness = [&](double da) { return da * (s / 100 + involute(kAlpha) - involute(std::acos(2 * kRb1 / da))); };
    double lo = 100, hi = 130;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (thickness(mid) > san ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The least shift without undercut by a rack of addendum h*aP0 and crest
// radius rho*aP0: h*aP0 - rho*aP0 (1 - sin alfan) - z sin^2 alfat / (2 cos beta).
double xmin(double z, double betaDeg)
{
    const double beta = betaDeg * pi / 180;
    const double alfat = std::atan(std::tan(kAlpha) / std::cos(beta));
    return 1.25 - 0.38 * (1 - std::sin(kAlpha)) - z * std::sin(alfat) * std::sin(alfat) / (2 * std::cos(beta));
}

// The default pinion's root form diameter, where the straight flank of its
// tool ends, h*aP0 - rho*aP0 (1 - sin alfan) above the datum line.
double pinionRootForm()
{
    const double flankEnd = (1.25 - 0.38 * (1 - std::sin(kAlpha))) * kMn;
    return 2 * std::hypot(kRb1, 50 * std::sin(kAlpha) - flankEnd / std::sin(kAlpha));
}

TEST(DesignChecks, EachLimitIsFoundOnItsSide)
{
    const double rootForm = pinionRootForm();
    // The wheel's tip circle through the point of the line of action where
    // the pinion's root form circle lies.
    const double wheelTipOnRootForm = 2 * std::hypot(kRb2, kLine - std::sqrt(rootForm * rootForm / 4 - kRb1 * kRb1));
    const std::vector<LimitCase> cases = {
        {"contact ratio 1.0", "contact_ratio", {}, F::PinionTipDiameter, tipDiameterForContactRatio(1.0), 1e-5, 1.1,
         CheckVerdict::Fails, CheckVerdict::Warning},
        {"contact ratio 1.1", "contact_ratio", {}, F::PinionTipDiameter, tipDiameterForContactRatio(1.1), 1e-5, 1.1,
         CheckVerdict::Warning, CheckVerdict::Ok},
        {"pointed tip", "pointed_tip_1", {}, F::PinionTipDiameter, tipDiameterForTipThickness(0), 1e-5, 0.2 * kMn,
         CheckVerdict::Warning, CheckVerdict::Fails},
        {"tip thickness 0.2 mn", "pointed_tip_1", {}, F::PinionTipDiameter, tipDiameterForTipThickness(0.2 * kMn),
         1e-5, 0.2 * kMn, CheckVerdict::Ok, CheckVerdict::Warning},
        {"undercut, spur", "undercut_1", {typed(F::PinionTeeth, 8)}, F::PinionShift, xmin(8, 0), 1e-5, xmin(8, 0),
         CheckVerdict::Warning, CheckVerdict::Ok},
        {"undercut, helical", "undercut_1", {typed(F::PinionTeeth, 10), typed(F::HelixAngle, 15)}, F::PinionShift,
         xmin(10, 15), 1e-5, xmin(10, 15), CheckVerdict::Warning, CheckVerdict::Ok},
        // a - da1/2 - df2/2 = 0.1 mn, and = 0.
        {"tip clearance 0.1 mn", "tip_clearance_1", {}, F::PinionTipDiameter, 2 * (144 - 89 - 0.1 * kMn), 1e-5,
         0.1 * kMn, CheckVerdict::Ok, CheckVerdict::Warning},
        {"no tip clearance", "tip_clearance_1", {}, F::PinionTipDiameter, 2 * (144 - 89), 1e-5, 0.1 * kMn,
         CheckVerdict::Warning, CheckVerdict::Fails},
        {"wheel tip on the pinion's root form circle", "root_interference_1", {}, F::WheelTipDiameter,
         wheelTipOnRootForm, 1e-5, rootForm, CheckVerdict::Ok, CheckVerdict::Fails},
        // The internal wheel's tip circle through T1, the end of the
        // pinion's involute on the line of action (a = -44 mm).
        {"internal wheel's tip through T1", "involute_interference", {typed(F::WheelTeeth, -47)},
         F::WheelTipDiameter, -2 * std::hypot(kRb2, 44 * std::sin(kAlpha)), 1e-5,
         2 * std::hypot(kRb2, 44 * std::sin(kAlpha)), CheckVerdict::Ok, CheckVerdict::Fails},
    };
    for (const LimitCase& c : cases)
        expectSides(c);
}

// A wheel tip that meets the pinion below its root form circle cuts the
// pinion's fillet when the outlines mesh; one that stays above does not.
TEST(DesignChecks, RootInterferenceIsWhereTheOutlinesOverlap)
{
    const double rootForm = pinionRootForm();
    const double onRootForm = 2 * std::hypot(kRb2, kLine - std::sqrt(rootForm * rootForm / 4 - kRb1 * kRb1));
    for (double offset : {-0.8, 0.8}) {
        SCOPED_TRACE(offset);
        const std::vector<DesignCheck> checks =
            checksOf({typed(F::WheelTipDiameter, onRootForm + offset)}, MeshCheck::Run);
        const DesignCheck* formula = checkOf(checks, "root_interference_1");
        const DesignCheck* outlines = checkOf(checks, "mesh_overlap");
        ASSERT_TRUE(formula && outlines);
        const CheckVerdict expected = offset > 0 ? CheckVerdict::Fails : CheckVerdict::Ok;
        EXPECT_EQ(formula->verdict, expected) << formula->text;
        EXPECT_EQ(outlines->verdict, expected) << outlines->text;
        if (offset > 0) {
            EXPECT_NE(outlines->text.find("the pinion's root"), std::string::npos) << outlines->text;
        }
    }
}

// The internal pair z2 = -47 of standard addenda: its wheel's tip meets the
// line of action at sqrt(ra2^2 - rb2^2) from T2, |a| sin alfawt beyond T1,
// which is on the pinion below its root form circle: the tip cuts the
// pinion's fillet, by the formula and in the meshing of the outlines.
TEST(DesignChecks, TheStandardInternalPairCutsThePinionsFillet)
{
    const std::vector<DesignCheck> checks = checksOf({typed(F::WheelTeeth, -47)}, MeshCheck::Run);
    const DesignCheck* formula = checkOf(checks, "root_interference_1");
    ASSERT_NE(formula, nullptr);
    const double reached = 2 * std::hypot(kRb1, std::sqrt(90.0 * 90.0 - kRb2 * kRb2) - 44 * std::sin(kAlpha));
    EXPECT_NEAR(formula->value, reached, 1e-9);
    EXPECT_NEAR(formula->limit, pinionRootForm(), 1e-9);
    EXPECT_LT(reached, pinionRootForm());
    EXPECT_EQ(formula->verdict, CheckVerdict::Fails);
    const DesignCheck* outlines = checkOf(checks, "mesh_overlap");
    ASSERT_NE(outlines, nullptr);
    EXPECT_EQ(outlines->verdict, CheckVerdict::Fails);
    EXPECT_NE(outlines->text.find("the pinion's root"), std::string::npos) << outlines->text;
    EXPECT_NE(outlines->text.find("the internal wheel's tip"), std::string::npos) << outlines->text;
}

// A wheel tip that reaches past the undercut pinion's base tangency point
// finds its flank cut away: a warning, and the outlines do not overlap.
TEST(DesignChecks, AnUndercutClearsTheMatesTip)
{
    const std::vector<DesignCheck> checks = checksOf({typed(F::PinionTeeth, 8)}, MeshCheck::Run);
    const DesignCheck* formula = checkOf(checks, "root_interference_1");
    const DesignCheck* outlines = checkOf(checks, "mesh_overlap");
    ASSERT_TRUE(formula && outlines);
    EXPECT_EQ(formula->verdict, CheckVerdict::Warning) << formula->text;
    EXPECT_EQ(outlines->verdict, CheckVerdict::Ok) << outlines->text;
}

// The undercut check names the root form diameter the undercut leaves, as
// the report gives it.
TEST(DesignChecks, UndercutNamesTheRootFormDiameterItLeaves)
{
    const GearPairState s = typedPair({typed(F::PinionTeeth, 8)});
    const GeometryReport report = buildGeometryReport(s.design, s.results, {}, MeshCheck::Skip);
    const DesignCheck* undercut = checkOf(report.checks, "undercut_1");
    ASSERT_NE(undercut, nullptr);
    EXPECT_EQ(undercut->verdict, CheckVerdict::Warning);
    const ReportQuantity* dFf = report.find(ReportGroup::Gear, Gear::Pinion, "root_form_diameter");
    ASSERT_NE(dFf, nullptr);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f mm", dFf->value);
    EXPECT_NE(undercut->text.find(text), std::string::npos) << undercut->text;
}

// The specific sliding of the report at the ends of each active flank, in
// closed form from the path of contact: at a point Y with rho1 = T1Y,
// rho2 = T2Y, zeta1 = 1 - rho2 rb1 / (rho1 rb2), zeta2 = 1 - rho1 rb2 / (rho2 rb1).
TEST(DesignChecks, SpecificSlidingAtTheEndsOfTheActiveFlanks)
{
    const GearPairState s = typedPair({});
    const GeometryReport report = buildGeometryReport(s.design, s.results, {}, MeshCheck::Skip);
    const double t1a = kLine - std::sqrt(98.0 * 98.0 - kRb2 * kRb2);  // the wheel's tip
    const double t1e = std::sqrt(54.0 * 54.0 - kRb1 * kRb1);          // the pinion's tip
    const auto zeta1 = [&](double rho1) { return 1 - (kLine - rho1) * kRb1 / (rho1 * kRb2); };
    const auto zeta2 = [&](double rho1) { return 1 - rho1 * kRb2 / ((kLine - rho1) * kRb1); };
    struct Expected {
        Gear gear;
        const char* id;
        double zeta;
    };
    for (const Expected& e : {Expected{Gear::Pinion, "specific_sliding_at_root_diameter", zeta1(t1a)},
                              Expected{Gear::Pinion, "specific_sliding_at_tip_diameter", zeta1(t1e)},
                              Expected{Gear::Wheel, "specific_sliding_at_root_diameter", zeta2(t1e)},
                              Expected{Gear::Wheel, "specific_sliding_at_tip_diameter", zeta2(t1a)}}) {
        SCOPED_TRACE(e.id);
        const ReportQuantity* q = report.find(ReportGroup::Gear, e.gear, e.id);
        ASSERT_NE(q, nullptr);
        EXPECT_NEAR(q->value, e.zeta, 1e-9);
    }
    const DesignCheck* balance = checkOf(report.checks, "specific_sliding_balance");
    ASSERT_NE(balance, nullptr);
    EXPECT_NEAR(balance->value, zeta1(t1a) - zeta2(t1e), 1e-9);
}

// Whatever the windows accept gives checks with numbers, a line each and
// ids of their own, and the counts the main window's line shows.
TEST(DesignChecks, EveryAcceptedPairGivesFiniteChecks)
{
    PairSampler sampler(20270105);
    for (int i = 0; i < 40; ++i) {
        const RandomPair pair = sampler.draw();
        SCOPED_TRACE(pair.description);
        RecordingReporter r;
        GearPairState s;
        EXPECT_NO_FP_FAULT(s = applyAsTheWindowsDo(pair, r));
        EXPECT_NO_FP_FAULT(computeContactRatio(s.design, s.results));
        GeometryReport report;
        EXPECT_NO_FP_FAULT(report = buildGeometryReport(s.design, s.results));
        std::set<std::string> ids;
        int warnings = 0, faults = 0;
        for (const DesignCheck& c : report.checks) {
            EXPECT_TRUE(std::isfinite(c.value) && std::isfinite(c.limit)) << c.id;
            EXPECT_FALSE(c.text.empty()) << c.id;
            EXPECT_TRUE(ids.insert(c.id).second) << c.id;
            warnings += c.verdict == CheckVerdict::Warning;
            faults += c.verdict == CheckVerdict::Fails;
        }
        EXPECT_TRUE(checkOf(report.checks, "contact_ratio"));
        const CheckCounts counts = countVerdicts(report.checks);
        EXPECT_EQ(counts.warnings, warnings);
        EXPECT_EQ(counts.faults, faults);
    }
}

TEST(DesignChecks, SummarySaysHowManyWarnAndFail)
{
    DesignCheck ok, warning, fails;
    warning.verdict = CheckVerdict::Warning;
    fails.verdict = CheckVerdict::Fails;
    EXPECT_EQ(checksSummary({ok, ok}), "All 2 design checks pass");
    EXPECT_EQ(checksSummary({ok, warning}), "1 check warns");
    EXPECT_EQ(checksSummary({warning, warning, ok}), "2 checks warn");
    EXPECT_EQ(checksSummary({fails, ok}), "1 check fails");
    EXPECT_EQ(checksSummary({fails, warning, fails, warning}), "2 checks fail, 2 warn");
    EXPECT_EQ(checksSummary({}), "No design checks for this pair");
}

}  // namespace
