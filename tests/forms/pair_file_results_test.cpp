// What a pair file holds beyond the inputs: the results of the default
// pairs worked by hand, on the components REXS gives them, with REXS's
// magnitudes and hands; and a file gives back its inputs only, whatever its
// results say. Also every input of the design record, each away from its
// default, comes back from the file.

#include "forms/pair_file.h"
#include "model/fp_guard.h"
#include "pair/pair_of_design.h"
#include "pair/pair_rexs.h"
#include "pair/pair_rexs_results.h"
#include "support/rexs_places.h"
#include "support/typed_pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kDeg = kPi / 180;
constexpr const char* kDate = "2027-01-04T10:00:00+00:00";

GearPairState pairOf(const std::vector<std::pair<PairInput, std::string>>& inputs)
{
    Silent silent;
    PairInputSession session(silent);
    for (const auto& [input, text] : inputs)
        EXPECT_TRUE(session.apply(input, text)) << text;
    return session.state();
}

RexsModel modelOf(const GearPairState& pair)
{
    std::string why;
    const std::optional<RexsModel> model = pairModelToSave(pair, kDate, why);
    EXPECT_TRUE(model) << why;
    return model ? *model : RexsModel{};
}

// The contact ratio of a spur pair with tips at ra1, ra2 [mm] and base
// radii rb1, rb2, at the centre distance a and working angle alpha, of
// base pitch pb (ISO 21771): an internal wheel's tip path is subtracted.
double contactRatio(double ra1, double rb1, double ra2, double rb2, double a, double alpha, double pb, bool internal)
{
    const double tip1 = std::sqrt(ra1 * ra1 - rb1 * rb1);
    const double tip2 = std::sqrt(ra2 * ra2 - rb2 * rb2);
    return (internal ? tip1 - tip2 + a * std::sin(alpha) : tip1 + tip2 - a * std::sin(alpha)) / pb;
}

struct Expected {
    ReportComponent place;
    Gear gear;
    const char* id;
    double value;
};

void expectValues(const RexsModel& model, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        const std::optional<double> v = valueAt(model, e.place, e.gear, e.id);
        ASSERT_TRUE(v) << e.id << " of gear " << static_cast<int>(e.gear);
        EXPECT_NEAR(*v, e.value, 1e-9 * std::max(1.0, std::abs(e.value))) << e.id << " of gear "
                                                                         << static_cast<int>(e.gear);
    }
}

}  // namespace

using C = ReportComponent;
constexpr Gear P = Gear::Pinion;
constexpr Gear W = Gear::Wheel;

// The default pair: z 25 and 47, mn 4 mm, 20°, no shifts, ha* 1, c* 0.25.
TEST(PairFileResults, DefaultPairWorkedByHand)
{
    const RexsModel model = modelOf(pairOf({}));
    const double alpha = 20 * kDeg;
    const double rb1 = 50 * std::cos(alpha), rb2 = 94 * std::cos(alpha);
    const double pb = kPi * 4 * std::cos(alpha);
    const double epsilon = contactRatio(54, rb1, 98, rb2, 144, alpha, pb, false);
    expectValues(model, {
        {C::Stage, P, "center_distance", 144},
        {C::Stage, P, "gear_ratio", 47.0 / 25},
        {C::Stage, P, "sum_of_addendum_modification_coefficients", 0},
        {C::Stage, P, "normal_base_pitch", pb},
        {C::Stage, P, "working_depth", 8},
        {C::Stage, P, "radial_contact_ratio", epsilon},
        {C::Stage, P, "total_contact_ratio", epsilon},
        {C::Stage, P, "length_of_path_of_contact", epsilon * pb},
        {C::Gear, P, "reference_circle_diameter", 100},
        {C::Gear, W, "reference_circle_diameter", 188},
        {C::Gear, P, "base_circle_diameter", 2 * rb1},
        {C::Gear, W, "base_circle_diameter", 2 * rb2},
        {C::Gear, P, "root_diameter", 90},
        {C::Gear, W, "root_diameter", 178},
        {C::Gear, W, "transverse_module", 4},
        {C::Gear, P, "normal_circular_pitch", 4 * kPi},
        {C::Gear, W, "transverse_base_pitch", pb},
        {C::Gear, P, "tooth_thickness_at_pitch_diameter", 2 * kPi},
        {C::Gear, W, "virtual_number_of_teeth", 47},
        {C::Gear, P, "helix_angle_base_circle", 0},
        {C::Flanks, W, "pressure_angle_in_the_transverse_section", 20},
        {C::StageGearData, P, "pitch_diameter", 100},
        {C::StageGearData, W, "pitch_diameter", 188},
        {C::StageGearData, P, "operating_pressure_angle_in_the_transverse_section", 20},
        {C::StageGearData, W, "operating_pressure_angle_in_the_normal_section", 20},
        {C::StageGearData, P, "tip_clearance", 1},
        {C::StageGearData, W, "tip_clearance", 1},
    });
    // Spur gears have no overlap: the ratio is out of REXS's range (0, inf).
    EXPECT_FALSE(valueAt(model, C::Stage, P, "overlap_contact_ratio"));
    EXPECT_FALSE(valueAt(model, C::Gear, P, "axial_pitch"));
}

// The internal default pair, z2 = -47: a ring gear of positive diameters,
// a positive centre distance, its shaper cutter (z0 35, x0 0) with its
// tip diameter and its centre distance to the wheel.
TEST(PairFileResults, InternalPairWorkedByHand)
{
    const RexsModel model = modelOf(pairOf({{field(Field::WheelTeeth), "-47"}}));
    const double alpha = 20 * kDeg;
    const double rb1 = 50 * std::cos(alpha), rb2 = 94 * std::cos(alpha);
    const double pb = kPi * 4 * std::cos(alpha);
    // The ring's tip would meet the pinion below its root form circle,
    // where the rack (h*aP0 1.25, rho*aP0 0.38) left no involute (DIN 3960):
    // the path of contact starts on that circle.
    const double formDepth = 1.25 - 0.38 * (1 - std::sin(alpha));
    const double dFf1 = std::hypot(2 * rb1, 100 * std::sin(alpha) - 2 * formDepth * 4 / std::sin(alpha));
    const double t1c = rb1 * std::tan(alpha);
    const double approach = t1c - std::sqrt(dFf1 * dFf1 / 4 - rb1 * rb1);
    const double recess = std::sqrt(54 * 54 - rb1 * rb1) - t1c;
    // Without the limit the ring's tip would give a longer approach.
    ASSERT_GT(contactRatio(54, rb1, 90, rb2, 44, alpha, pb, true), (approach + recess) / pb + 0.2);
    expectValues(model, {
        {C::Stage, P, "center_distance", 44},
        {C::Stage, P, "radial_contact_ratio", (approach + recess) / pb},
        {C::Stage, P, "length_of_path_of_contact", approach + recess},
        {C::Gear, P, "root_form_diameter", dFf1},
        {C::Gear, W, "reference_circle_diameter", 188},
        {C::Gear, W, "tip_diameter", 180},
        {C::Gear, W, "root_diameter", 198},
        {C::Gear, W, "base_circle_diameter", 2 * rb2},
        {C::StageGearData, W, "pitch_diameter", 188},
        {C::StageGearData, P, "tip_clearance", 1},
        {C::StageGearData, W, "tip_clearance", 1},
        // da0 = z0 mn + 2 (ha1* + c1*) mn; a0 = (d2 - d0) / 2.
        {C::CutterWheelTool, W, "tip_diameter", 140 + 2 * 1.25 * 4},
        {C::ManufacturingSettings, W, "generated_center_distance", 24},
    });
    ASSERT_EQ(componentsAt(model, C::Gear, W).size(), 1u);
    EXPECT_EQ(componentsAt(model, C::Gear, W).front()->type, "ring_gear");
}

// The base helix angle carries the hand as the helix angle does: opposite
// signs on an external pair, the same on an internal one; tan betab =
// tan beta cos alfat.
TEST(PairFileResults, BaseHelixAnglesCarryTheHands)
{
    struct Case {
        const char* wheelTeeth;
        const char* hand;
        double pinionSign;
        double wheelSign;
    };
    const Case cases[] = {{"47", "right", 1, -1}, {"47", "left", -1, 1}, {"-61", "right", 1, 1}, {"-61", "left", -1, -1}};
    const double beta = 15 * kDeg;
    const double alfat = std::atan(std::tan(20 * kDeg) / std::cos(beta));
    const double betab = std::atan(std::tan(beta) * std::cos(alfat)) / kDeg;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wheelTeeth) + " " + c.hand);
        const RexsModel model = modelOf(pairOf({{field(Field::WheelTeeth), c.wheelTeeth},
                                                {field(Field::HelixAngle), "15"},
                                                {of(PairInputKind::Hand), c.hand}}));
        expectValues(model, {
            {C::Gear, P, "helix_angle_reference_diameter", 15 * c.pinionSign},
            {C::Gear, W, "helix_angle_reference_diameter", 15 * c.wheelSign},
            {C::Gear, P, "helix_angle_base_circle", betab * c.pinionSign},
            {C::Gear, W, "helix_angle_base_circle", betab * c.wheelSign},
            {C::Gear, W, "axial_pitch", kPi * 4 / std::sin(beta)},
            {C::Stage, P, "overlap_contact_ratio", 40 * std::sin(beta) / (kPi * 4)},
        });
    }
}

// Every result of the file changed: the program's own file gives back the
// design saved, and read as another program's file the same pair as the
// file with its results untouched.
TEST(PairFileResults, ResultsAreNotRead)
{
    using K = PairInputKind;
    const std::vector<std::vector<std::pair<PairInput, std::string>>> cases = {
        {},
        {{field(Field::WheelTeeth), "-61"}, {field(Field::HelixAngle), "12"}, {of(K::BacklashMethod), "shift"},
         {field(Field::Backlash), "0.1"}},
        {{field(Field::HelixAngle), "15"}, {ofGear(K::Chamfer, Gear::Pinion), "50"},
         {ofGear(K::Protuberance, Gear::Wheel), "0.05"}, {field(Field::Backlash), "0.2"}},
        {{field(Field::PinionShift), "0.4"}, {of(K::BacklashMethod), "extra-amc"}, {field(Field::Backlash), "0.15"}},
    };
    for (const auto& inputs : cases) {
        const GearPairState pair = pairOf(inputs);
        RexsModel model = modelOf(pair);
        RexsModel changed = model;
        int results = 0;
        for (RexsComponent& c : changed.components)
            for (RexsAttribute& a : c.attributes) {
                // The tip diameter of a gear is its input too.
                const bool input = a.id == "tip_diameter" && (c.type == "cylindrical_gear" || c.type == "ring_gear");
                if (input || !rexsResultAttribute(a.id))
                    continue;
                ++results;
                if (a.value.type == RexsValueType::Integer)
                    a.value.integer += 3;
                else
                    a.value.number = a.value.number * 1.37 + 0.5;
            }
        EXPECT_GT(results, 60);

        const PairOpening own = pairFromModel(changed, 0);
        ASSERT_TRUE(own.pair) << own.refusal;
        EXPECT_TRUE(own.ownFile);
        EXPECT_TRUE(own.pair->design == pair.design);

        model.applicationId = changed.applicationId = "Another gear program";
        const PairOpening foreign = pairFromModel(model, 0);
        const PairOpening foreignChanged = pairFromModel(changed, 0);
        ASSERT_TRUE(foreign.pair && foreignChanged.pair) << foreign.refusal << foreignChanged.refusal;
        EXPECT_FALSE(foreignChanged.ownFile);
        EXPECT_TRUE(foreignChanged.pair->design == foreign.pair->design);
        EXPECT_EQ(foreignChanged.remarks, foreign.remarks);
    }
}

// A design with every input away from its default, external and internal,
// helical and spur: the file gives it back whole.
TEST(PairFileResults, EveryInputOfTheRecordComesBack)
{
    struct Case {
        const char* name;
        GearKind kind;
        double betaDeg;
    };
    for (const Case& c : {Case{"externalHelical", GearKind::External, 13.25}, Case{"internalHelical", GearKind::Internal, 9.5},
                          Case{"externalSpur", GearKind::External, 0}}) {
        SCOPED_TRACE(c.name);
        const bool internal = c.kind == GearKind::Internal;
        PairDesign d;
        d.kind = c.kind;
        d.mn = 3.5;
        d.betaDeg = c.betaDeg;
        d.beta = c.betaDeg * (kPi / 180);
        d.alfanDeg = 21.5;
        d.alfan = 21.5 * (kPi / 180);
        d.faceWidth = 33.3;
        d.pinionHand = HelixHand::Left;
        GearDesign& p = d.gear(Gear::Pinion);
        p = {21, 0.31, 0.95, 0.21, 0.33, 80.125, true, 4, 1.17,
             {1.19, 0.29, true, 0.61, 52.5, 52.5 * (kPi / 180), true, 0.55, 0.07}};
        GearDesign& w = d.gear(Gear::Wheel);
        w = {internal ? -57.0 : 44.0, -0.12, 1.05, 0.27, 0.31, internal ? -190.5 : 165.75, false, 2, 1.21,
             {1.23, 0.27, internal, 0.66, 48, 48 * (kPi / 180), true, 0.45, 0.09}};
        d.backlash = {0.13, BacklashMethod::ExtraAmc, ThinnedGear::Wheel, ThinningTechnology::Regrinding,
                      {0.29, -0.1}, 0.21, internal ? -17.25 : 131.75};
        d.cutter = {27, 0.15, 0.12, 0.11, true};
        d.start = {3, true};
        d.drawing = {2.5, 0.1458, 17, 23, 3, 4, AngleNotation::Dms};

        PairResults results;
        Silent silent;
        ASSERT_EQ(fp::runGuarded([&] { results = pairOfDesign(d, silent).results; }), fp::Fault::None);
        const RexsModel model = pairRexsModel(d, results, {"1.0", kDate});
        const RexsPairReading reading = readCylindricalStage(model, 0);
        ASSERT_TRUE(reading.refusal.empty()) << reading.refusal;
        ASSERT_TRUE(reading.ownDesign);
        EXPECT_TRUE(*reading.ownDesign == d);
    }
}
