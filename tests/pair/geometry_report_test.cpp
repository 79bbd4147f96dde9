// The geometry report: the worked numbers of the default pair and of its
// internal twin, computed here by hand from the pair's definition; every
// REXS id, unit, value type and component as the REXS 1.4 database has
// them; what is left out and what is marked; and no fault, NaN or infinity
// for any pair the windows accept.

#include "pair/geometry_report.h"

#include "model/gear_pair_state.h"
#include "pair/backlash.h"
#include "pair/contact_ratio.h"
#include "pair/outline.h"
#include "pair/recompute.h"
#include "meshed_pair.h"
#include "random_pairs.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>

namespace trovana {
namespace {

using std::numbers::pi;
using testing::meshedPair;
using testing::PairInputs;
using testing::RecordingReporter;

GeometryReport reportOf(const GearPairState& s, const ReportOptions& options = {})
{
    GeometryReport report;
    EXPECT_NO_FP_FAULT(report = buildGeometryReport(s.design, s.results, options));
    return report;
}

double valueOf(const GeometryReport& report, ReportGroup group, std::optional<Gear> g, const char* id)
{
    const ReportQuantity* q = report.find(group, g, id);
    if (!q) {
        ADD_FAILURE() << "no " << id;
        return 0;
    }
    return q->value;
}

struct Expected {
    ReportGroup group;
    std::optional<Gear> gear;
    const char* id;
    double value;
    double tolerance;
};

void expectAll(const GeometryReport& report, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected)
        EXPECT_NEAR(valueOf(report, e.group, e.gear, e.id), e.value, e.tolerance) << e.id;
}

constexpr auto P = ReportGroup::Pair;
constexpr auto G = ReportGroup::Gear;
constexpr auto T = ReportGroup::Tool;
constexpr auto I = ReportGroup::Inspection;
constexpr Gear kPinion = Gear::Pinion;
constexpr Gear kWheel = Gear::Wheel;

// z1 = 25, z2 = 47, mn = 4 mm, alfan = 20 deg, spur, no shifts, ha* = 1,
// c* = 0.25, tip diameters from the clearance.
//   d1 = 100, d2 = 188, a = ad = 144, alfawt = 20 deg, db1 = 100 cos 20 =
//   93.9693, db2 = 176.6622; df = d - 2 (1 + 0.25) 4: 90 and 178; da = d + 8:
//   108 and 196; tip clearance a - da1/2 - df2/2 = 144 - 54 - 89 = 1 mm both;
//   working depth (108 + 196)/2 - 144 = 8; pbt = pi 4 cos 20 = 11.8085.
//   xlim = -(72/2) inv 20 / tan 20 = -1.47418.
//   Line of action: T1T2 = 144 sin 20 = 49.2509; T1C = 50 sin 20 = 17.1010,
//   T2C = 94 sin 20 = 32.1499. The pinion's tip circle meets it at
//   sqrt(54^2 - 46.9846^2) = 26.6166 from T1, the wheel's at
//   sqrt(98^2 - 88.3311^2) = 42.4455 from T2: recess 26.6166 - 17.1010 =
//   9.5156, approach 42.4455 - 32.1499 = 10.2955, g_alpha = 19.8112,
//   eps_alpha = 19.8112 / 11.8085 = 1.6777. The pinion's diameter at A:
//   2 sqrt(46.9846^2 + (49.2509 - 42.4455)^2) = 94.9499; the wheel's at E:
//   2 sqrt(88.3311^2 + (49.2509 - 26.6166)^2) = 182.3699.
//   Span of the pinion over 3 teeth: 4 cos 20 (2.5 pi + 25 inv 20) = 30.9219;
//   of the wheel over 6: 4 cos 20 (5.5 pi + 47 inv 20) = 67.5799.
TEST(GeometryReport, DefaultPairAsWorkedByHand)
{
    RecordingReporter r;
    const GearPairState s = meshedPair({"default", 25, 47, 0, 0, 0}, r);
    const GeometryReport report = reportOf(s);
    expectAll(report, {
                          {P, {}, "gear_ratio", 1.88, 1e-12},
                          {P, {}, "center_distance", 144, 1e-8},
                          {P, {}, "custom_trovana_ad", 144, 1e-12},
                          {P, {}, "operating_pressure_angle_in_the_transverse_section", 20, 1e-8},
                          {P, {}, "transverse_base_pitch", 11.8085, 5e-5},
                          {P, {}, "normal_base_pitch", 11.8085, 5e-5},
                          {P, {}, "custom_trovana_xlim", -1.47418, 5e-6},
                          {P, {}, "working_depth", 8, 1e-8},
                          {P, {}, "length_of_path_of_contact", 19.8112, 5e-5},
                          {P, {}, "custom_trovana_g_approach", 10.2955, 5e-5},
                          {P, {}, "custom_trovana_g_recess", 9.5156, 5e-5},
                          {P, {}, "radial_contact_ratio", 1.6777, 5e-5},
                          {P, {}, "total_contact_ratio", 1.6777, 5e-5},
                          {G, kPinion, "reference_circle_diameter", 100, 1e-12},
                          {G, kWheel, "reference_circle_diameter", 188, 1e-12},
                          {G, kPinion, "base_circle_diameter", 93.9693, 5e-5},
                          {G, kWheel, "base_circle_diameter", 176.6622, 5e-5},
                          {G, kPinion, "root_diameter", 90, 1e-12},
                          {G, kWheel, "root_diameter", 178, 1e-12},
                          {G, kPinion, "tip_diameter", 108, 1e-8},
                          {G, kWheel, "tip_diameter", 196, 1e-8},
                          {G, kPinion, "pitch_diameter", 100, 1e-8},
                          {G, kPinion, "tip_clearance", 1, 1e-8},
                          {G, kWheel, "tip_clearance", 1, 1e-8},
                          {G, kPinion, "usable_root_circle_diameter", 94.9499, 5e-5},
                          {G, kPinion, "usable_addendum_circle_diameter", 108, 1e-8},
                          {G, kWheel, "usable_root_circle_diameter", 182.3699, 5e-5},
                          {G, kWheel, "usable_addendum_circle_diameter", 196, 1e-8},
                          {G, kPinion, "length_of_tip_path_of_contact", 9.5156, 5e-5},
                          {G, kWheel, "length_of_tip_path_of_contact", 10.2955, 5e-5},
                          {G, kPinion, "normal_tooth_thickness_at_pitch_diameter", 2 * pi, 1e-12},
                          {G, kPinion, "virtual_number_of_teeth", 25, 1e-12},
                          {T, kPinion, "addendum_coefficient_reference_profile", 1.25, 1e-12},
                          {I, kPinion, "number_of_teeth_for_span_measurement", 3, 0},
                          {I, kPinion, "span_measurement", 30.9219, 5e-5},
                          {I, kWheel, "number_of_teeth_for_span_measurement", 6, 0},
                          {I, kWheel, "span_measurement", 67.5799, 5e-5},
                          {I, kPinion, "measuring_diameter_ball_flank", 100, 1e-9},
                      });
    EXPECT_EQ(valueOf(report, P, {}, "helix_angle_base_circle"), 0);
    EXPECT_NEAR(valueOf(report, P, {}, "operating_pressure_angle_in_the_normal_section"), 20, 1e-8);
    // Spur gears: no overlap ratio or axial pitch; no backlash.
    for (const char* id : {"overlap_contact_ratio", "axial_pitch",
                           "minimum_normal_backlash", "custom_trovana_backlash_method"})
        EXPECT_FALSE(report.find(P, {}, id)) << id;
    EXPECT_FALSE(report.find(I, kPinion, "custom_trovana_span_measurement_thinned"));
    for (const ReportSection& section : report.sections)
        for (const ReportQuantity& q : section.quantities)
            EXPECT_FALSE(q.outsideActiveFlank) << q.id;
}

// The same pair with z2 = -47: ad = a = (25 - 47) 4 / 2 = -44, given as 44;
// the wheel's diameters as magnitudes: d2 = 188, db2 = 176.6622. The shaper
// cutter (z0 = 35, x0 = 0, h*aP0 = 1.25) has d0 = 140, da0 = 140 + 2 1.25 4 =
// 150 and cuts at a0 = (35 - 47) 4 / 2 = -24, so df2 = 2 a0 - da0 = -198;
// da2 = 2 (a - c2 mn) - df1 = 2 (-44 - 1) - 90 = -180, da1 = 2 (-44 - 1) + 198
// = 108. Tip clearances a - da/2 - df_mate/2: -44 - 54 + 99 = 1 and
// -44 + 90 - 45 = 1; working depth (108 - 180)/2 + 44 = 8.
// xlim = (22/2) inv 20 / tan 20 = 0.45044.
//   Path of contact: the rack's straight flank ends h*FfP0 = 1.25 - 0.38
//   (1 - sin 20) = 0.999972 mn above the datum line, so the pinion's involute
//   begins u = 50 sin 20 - 0.999972 4 / sin 20 = 17.101007 - 11.694839 =
//   5.406168 from T1, on dFf1 = 2 sqrt(46.9846^2 + u^2) = 94.589264. The
//   wheel's tip circle (r = 90) would meet the line of action 32.1499 -
//   sqrt(90^2 - 88.3311^2) = 14.8963 before C, below the pinion's involute:
//   contact begins at the pinion's root form circle, approach T1C - u =
//   11.694839, recess 26.616620 - 17.101007 = 9.515613, g_alpha
//   = 21.210452, eps_alpha = 21.210452 / 11.808526 = 1.796198. The wheel's
//   T2 lies (88.3311 - 46.9846) tan 20 = 15.0489 behind T1: at A it is met on
//   2 sqrt(88.3311^2 + (u + 15.0489)^2) = 181.337184 (its usable tip
//   circle, above da2 = 180), at E on 2 sqrt(88.3311^2 + (26.616620 +
//   15.0489)^2) = 195.329452.
//   Inspection of the wheel: across 6 spaces 4 cos 20 (5.5 pi + 47 inv 20) =
//   67.5799 as for the external wheel (x2 = 0). The ball touching on d = 188:
//   tan alfaK = tan 20 - D_M / db with inv alfaK = inv 20 - D_M / db +
//   pi / (2 47) (DIN 3960, z = -47) gives D_M = 6.6084989, alfaK =
//   18.0851 deg; odd z: between the balls db / cos alfaK cos(90 deg / 47) - D_M
//   = 179.1312613.
TEST(GeometryReport, InternalPairAsWorkedByHand)
{
    RecordingReporter r;
    GearPairState s = meshedPair({"internal", 25, -47, 0, 0, 0}, r);
    s.design.cutter.z0 = 35;
    s.design.cutter.rhoA0 = s.design.cutter.rhoA0Saved = 0;
    s.results.cutter.rhoA0mm = 0;
    EXPECT_NO_FP_FAULT({
        recomputePair(s.design, s.results, r);
        computeContactRatio(s.design, s.results);
    });
    const GeometryReport report = reportOf(s);
    expectAll(report, {
                          {P, {}, "center_distance", 44, 1e-8},
                          {P, {}, "custom_trovana_ad", 44, 1e-12},
                          {P, {}, "custom_trovana_xlim", 0.45044, 5e-6},
                          {P, {}, "working_depth", 8, 1e-8},
                          {P, {}, "operating_pressure_angle_in_the_transverse_section", 20, 1e-8},
                          {G, kWheel, "reference_circle_diameter", 188, 1e-12},
                          {G, kWheel, "base_circle_diameter", 176.6622, 5e-5},
                          {G, kWheel, "root_diameter", 198, 1e-8},
                          {G, kWheel, "tip_diameter", 180, 1e-8},
                          {G, kPinion, "tip_diameter", 108, 1e-8},
                          {G, kPinion, "tip_clearance", 1, 1e-8},
                          {G, kWheel, "tip_clearance", 1, 1e-8},
                          {T, kWheel, "number_of_teeth", 35, 0},
                          {T, kWheel, "tip_diameter", 150, 1e-8},
                          {T, kWheel, "generated_center_distance", 24, 1e-8},
                          {G, kPinion, "root_form_diameter", 94.589264, 5e-6},
                          {P, {}, "custom_trovana_g_approach", 11.694839, 5e-6},
                          {P, {}, "custom_trovana_g_recess", 9.515613, 5e-6},
                          {P, {}, "length_of_path_of_contact", 21.210452, 5e-6},
                          {P, {}, "radial_contact_ratio", 1.796198, 5e-6},
                          {G, kPinion, "usable_root_circle_diameter", 94.589264, 5e-6},
                          {G, kPinion, "usable_addendum_circle_diameter", 108, 1e-8},
                          {G, kWheel, "usable_addendum_circle_diameter", 181.337184, 5e-6},
                          {G, kWheel, "usable_root_circle_diameter", 195.329452, 5e-6},
                          {G, kWheel, "length_of_tip_path_of_contact", 11.694839, 5e-6},
                          {I, kWheel, "number_of_teeth_for_span_measurement", 6, 0},
                          {I, kWheel, "span_measurement", 67.5799, 5e-5},
                          {I, kWheel, "diameter_of_measuring_ball_or_pin", 6.6084989, 5e-7},
                          {I, kWheel, "size_over_balls", 179.1312613, 5e-7},
                          {I, kWheel, "measuring_diameter_ball_flank", 188, 1e-9},
                      });
    // The internal wheel's tip lies inside: its usable tip circle is the
    // smaller of its two ends of contact.
    EXPECT_LT(valueOf(report, G, kWheel, "usable_addendum_circle_diameter"),
              valueOf(report, G, kWheel, "usable_root_circle_diameter"));
    EXPECT_GE(valueOf(report, G, kWheel, "usable_addendum_circle_diameter"), 180 - 1e-8);
    EXPECT_FALSE(report.find(G, kWheel, "custom_trovana_xmin")) << "a shaper cutter does not undercut like a rack";
    EXPECT_TRUE(report.find(P, {}, "custom_trovana_x0lim"));
    EXPECT_TRUE(report.section(T, kWheel)->title.find("shaper cutter") != std::string::npos);
}

// The REXS 1.4 database beside the project, when it is there.
struct RexsAttribute {
    std::string unit;
    std::string valueType;
    std::set<std::string> components;
    std::optional<double> rangeMin, rangeMax;
    bool minOpen = false, maxOpen = false;
};

std::map<std::string, RexsAttribute> readRexsDatabase(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::map<std::string, std::string> units, valueTypes;
    std::map<std::string, RexsAttribute> attributes;
    // One element a line; an XML attribute's value as the database writes
    // it: name="value".
    const auto field = [](const std::string& line, const char* name) -> std::optional<std::string> {
        const std::string key = std::string(" ") + name + "=\"";
        const std::size_t start = line.find(key);
        if (start == std::string::npos)
            return std::nullopt;
        const std::size_t from = start + key.size();
        const std::size_t end = line.find('"', from);
        if (end == std::string::npos)
            return std::nullopt;
        return line.substr(from, end - from);
    };
    const auto element = [](const std::string& line, const char* name) {
        return line.find(std::string("<") + name + " ") != std::string::npos;
    };
    std::string line;
    while (std::getline(in, line)) {
        if (element(line, "unit")) {
            units[field(line, "id").value_or("")] = field(line, "name").value_or("");
        } else if (element(line, "valueType")) {
            valueTypes[field(line, "id").value_or("")] = field(line, "name").value_or("");
        } else if (element(line, "attribute")) {
            const std::optional<std::string> id = field(line, "attributeId");
            if (!id)
                continue;
            RexsAttribute& a = attributes[*id];
            a.unit = field(line, "unit").value_or("");
            a.valueType = field(line, "valueType").value_or("");
            if (const auto v = field(line, "rangeMin"))
                a.rangeMin = std::stod(*v);
            if (const auto v = field(line, "rangeMax"))
                a.rangeMax = std::stod(*v);
            a.minOpen = field(line, "rangeMinIntervalOpen") == "true";
            a.maxOpen = field(line, "rangeMaxIntervalOpen") == "true";
        } else if (element(line, "componentAttributeMapping")) {
            const std::optional<std::string> component = field(line, "componentId");
            const std::optional<std::string> id = field(line, "attributeId");
            if (component && id)
                attributes[*id].components.insert(*component);
        }
    }
    for (auto& [id, a] : attributes) {
        a.unit = units[a.unit];
        a.valueType = valueTypes[a.valueType];
    }
    return attributes;
}

std::string componentType(const PairDesign& design, const ReportPlace& place, Gear g)
{
    switch (place.component) {
    case ReportComponent::Stage: return "cylindrical_stage";
    case ReportComponent::Gear: return g == Gear::Wheel && design.internal() ? "ring_gear" : "cylindrical_gear";
    case ReportComponent::Flanks: return "cylindrical_gear_flank";
    case ReportComponent::StageGearData: return "cylindrical_stage_gear_data";
    case ReportComponent::RackTool: return "rack_shaped_tool";
    case ReportComponent::CutterWheelTool: return "cutter_wheel_tool";
    case ReportComponent::ManufacturingSettings: return "cylindrical_gear_manufacturing_settings";
    }
    return "";
}

const char* valueTypeOf(QuantityKind kind)
{
    switch (kind) {
    case QuantityKind::Real: return "floating_point";
    case QuantityKind::Integer: return "integer";
    case QuantityKind::Boolean: return "boolean";
    case QuantityKind::Enumeration: return "enum";
    }
    return "";
}

// Every id REXS knows is written with the database's unit and value type,
// on a component type the database maps it to, with a value inside the
// database's range; every other id is custom_trovana_. A pair with
// backlash, helix, chamfer and protuberance, and an internal pair, so that
// most quantities appear.
TEST(GeometryReport, NamesAndUnitsAreThoseOfTheRexsDatabase)
{
    const std::filesystem::path database =
        std::filesystem::path(TROVANA_TESTS_DIR) / ".." / ".." / "shared" / "rexs" / "rexs_model_1.4_en.xml";
    if (!std::filesystem::exists(database))
        GTEST_SKIP() << "the REXS 1.4 database is not beside the project: " << database;
    const std::map<std::string, RexsAttribute> rexs = readRexsDatabase(database);
    ASSERT_GT(rexs.size(), 1000u);

    RecordingReporter r;
    GearPairState helical = meshedPair({"helical", 19, 61, 0.4, -0.2, 18}, r);
    for (Gear g : kBothGears) {
        helical.design.gear(g).tool.chamferOn = true;
        helical.design.gear(g).tool.protuberanceOn = true;
    }
    helical.design.backlash.jn = 0.1;
    helical.results.backlash.noBacklashBase = false;
    EXPECT_NO_FP_FAULT(recomputePair(helical.design, helical.results, r));
    const GearPairState internal = meshedPair({"internal", 25, -47, 0.1, 0.2, 10}, r);

    for (const GearPairState* s : std::initializer_list<const GearPairState*>{&helical, &internal}) {
        const GeometryReport report = reportOf(*s);
        for (const ReportSection& section : report.sections) {
            for (const ReportQuantity& q : section.quantities) {
                SCOPED_TRACE(section.title + ": " + q.id);
                if (q.id.rfind("custom_trovana_", 0) == 0) {
                    EXPECT_TRUE(q.unit == "mm" || q.unit == "deg" || q.unit == "none");
                    continue;
                }
                const auto found = rexs.find(q.id);
                ASSERT_NE(found, rexs.end()) << "not a REXS 1.4 attribute";
                const RexsAttribute& a = found->second;
                EXPECT_EQ(q.unit, a.unit);
                EXPECT_EQ(valueTypeOf(q.kind), a.valueType);
                const Gear g = q.place.gear.value_or(section.gear.value_or(Gear::Pinion));
                EXPECT_TRUE(a.components.count(componentType(s->design, q.place, g)))
                    << "not on " << componentType(s->design, q.place, g);
                if (a.rangeMin) {
                    EXPECT_TRUE(a.minOpen ? q.value > *a.rangeMin : q.value >= *a.rangeMin) << q.value;
                }
                if (a.rangeMax) {
                    EXPECT_TRUE(a.maxOpen ? q.value < *a.rangeMax : q.value <= *a.rangeMax) << q.value;
                }
            }
        }
    }
}

// Within the pair's group, each gear's groups (gear, inspection) and each
// tool's an id appears once, so that a file or a JSON object holds it once.
TEST(GeometryReport, IdsAreUniqueWhereTheyAreWritten)
{
    RecordingReporter r;
    GearPairState s = meshedPair({"helicalBacklash", 19, 61, 0.4, -0.2, 18}, r);
    s.design.backlash.jn = 0.1;
    s.results.backlash.noBacklashBase = false;
    EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    const GeometryReport report = reportOf(s);
    std::map<std::string, std::set<std::string>> written;
    for (const ReportSection& section : report.sections) {
        const std::string where = section.group == ReportGroup::Pair ? "pair"
            : section.group == ReportGroup::Tool                     ? "tool" + std::to_string(gearNumber(*section.gear))
                                                                     : "gear" + std::to_string(gearNumber(*section.gear));
        for (const ReportQuantity& q : section.quantities)
            EXPECT_TRUE(written[where].insert(q.id).second) << where << " " << q.id;
    }
}

// Each backlash method changes the teeth the report measures as it cuts
// them. Under every method the normal tooth thicknesses of the pair fall by
// jn / cos alfan in all (the backlash measured along the normal of the
// flanks). The extra addendum modification gives nominal dimensions of the
// zero-backlash shifts and thinned ones of the shifts in force (the span
// changes by 2 dx mn sin alfan); the wheels shifted apart thin no tooth.
TEST(GeometryReport, EachBacklashMethodThinsTheTeethItCuts)
{
    RecordingReporter r;
    const GearPairState zero = meshedPair({"zeroBacklash", 25, 47, 0.2, 0.1, 0}, r);
    const GeometryReport before = reportOf(zero);
    const double jn = 0.2;
    const auto withBacklash = [&](BacklashMethod method, ThinnedGear thinned) {
        GearPairState s = zero;
        saveNoBacklashBase(s.design, s.results, s.results.backlash);
        s.results.backlash.noBacklashBase = false;
        s.design.backlash.jn = jn;
        s.design.backlash.method = method;
        s.design.backlash.thinned = thinned;
        EXPECT_NO_FP_FAULT({
            if (method == BacklashMethod::ExtraAmc) {
                s.design.backlash.xsumBacklash = sumFromBacklash(s.design, s.results);
                for (Gear g : kBothGears)
                    s.design.gear(g).x = s.results.backlash.xBacklash[g] = s.design.backlash.xsumBacklash / 2;
            }
            if (method == BacklashMethod::Shift) {
                EXPECT_TRUE(shiftFromBacklash(s.design, s.results, r));
            }
            recomputePair(s.design, s.results, r);
            if (method == BacklashMethod::Shift) {
                s.results.mesh.a = s.design.backlash.aShift;
                s.results.mesh.alfawtActual = s.results.backlash.alfawtShift;
            }
        });
        return s;
    };
    const auto thicknessLost = [&](const GeometryReport& report) {
        double lost = 0;
        for (Gear g : kBothGears)
            lost += valueOf(report, G, g, "normal_tooth_thickness_at_pitch_diameter")
                - valueOf(report, G, g, "custom_trovana_normal_tooth_thickness_at_pitch_diameter_thinned");
        return lost;
    };
    const double cosAlfan = std::cos(zero.design.alfan);

    for (ThinnedGear thinned : {ThinnedGear::Both, ThinnedGear::Pinion, ThinnedGear::Wheel}) {
        const GeometryReport direct = reportOf(withBacklash(BacklashMethod::Direct, thinned));
        EXPECT_NEAR(thicknessLost(direct) * cosAlfan, jn, 1e-12);
        for (Gear g : kBothGears)
            EXPECT_NEAR(valueOf(direct, I, g, "span_measurement"), valueOf(before, I, g, "span_measurement"), 1e-12);
        const bool pinionKept = thinned == ThinnedGear::Wheel;
        EXPECT_EQ(valueOf(direct, I, kPinion, "custom_trovana_span_measurement_thinned")
                      == valueOf(direct, I, kPinion, "span_measurement"),
                  pinionKept);
    }

    const GearPairState amc = withBacklash(BacklashMethod::ExtraAmc, ThinnedGear::Both);
    const GeometryReport withAmc = reportOf(amc);
    EXPECT_NEAR(thicknessLost(withAmc) * cosAlfan, jn, 1e-12);
    for (Gear g : kBothGears) {
        SCOPED_TRACE(gearName(g));
        for (const char* id : {"span_measurement", "size_over_balls", "normal_chordal_tooth_thickness"})
            EXPECT_NEAR(valueOf(withAmc, I, g, id), valueOf(before, I, g, id), 1e-9) << id;
        const double dx = amc.design.gear(g).x - zero.design.gear(g).x;
        EXPECT_NEAR(valueOf(withAmc, I, g, "custom_trovana_span_measurement_thinned")
                        - valueOf(withAmc, I, g, "span_measurement"),
                    2 * dx * amc.design.mn * std::sin(amc.design.alfan), 1e-9);
    }
    EXPECT_EQ(withAmc.find(P, {}, "custom_trovana_backlash_method")->enumeration, "extra_amc");

    const GearPairState shift = withBacklash(BacklashMethod::Shift, ThinnedGear::Both);
    const GeometryReport withShift = reportOf(shift);
    EXPECT_EQ(thicknessLost(withShift), 0);
    for (Gear g : kBothGears)
        for (const char* id : {"span_measurement", "size_over_balls", "normal_chordal_tooth_thickness"})
            EXPECT_NEAR(valueOf(withShift, I, g, (std::string("custom_trovana_") + id + "_thinned").c_str()),
                        valueOf(before, I, g, id), 1e-9)
                << id;
    EXPECT_EQ(withShift.find(P, {}, "custom_trovana_backlash_method")->enumeration, "shift");
    EXPECT_NEAR(valueOf(withShift, P, {}, "center_distance"), shift.design.backlash.aShift, 1e-12);
    // jt = jn / (cos alfawt cos betab) for the pair as built.
    EXPECT_NEAR(valueOf(withShift, P, {}, "minimum_transverse_backlash"),
                jn / std::cos(shift.results.backlash.alfawtShift), 1e-12);
}

// A ball diameter given by the user is measured with; its contact moves off
// d + 2 x mn.
TEST(GeometryReport, AGivenBallDiameterIsUsed)
{
    RecordingReporter r;
    const GearPairState s = meshedPair({"default", 25, 47, 0, 0, 0}, r);
    ReportOptions options;
    options.ballDiameter[kWheel] = 7.5;
    const GeometryReport report = reportOf(s, options);
    const ReportQuantity* ball = report.find(I, kWheel, "diameter_of_measuring_ball_or_pin");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->value, 7.5);
    EXPECT_EQ(ball->origin, QuantityOrigin::Input);
    EXPECT_GT(valueOf(report, I, kWheel, "measuring_diameter_ball_flank"), 188);
    EXPECT_NEAR(valueOf(report, I, kPinion, "measuring_diameter_ball_flank"), 100, 1e-9);

    // A ball that cannot rest on both flanks of a space: 0.5 mm in the pinion
    // sinks to the root (its centre would need inv alfaK = 0.5 / 93.9693 -
    // pi / 50 + inv 20 < 0); 12 mm in the internal wheel, whose spaces narrow
    // outwards, would need inv alfaK = inv 20 + pi / 94 - 12 / 176.6622 < 0,
    // a centre inside the base circle. The ball stays, its dimensions go, and
    // the row says why.
    struct Case {
        const char* name;
        double z2;
        Gear gear;
        double ball;
    };
    const Case cases[] = {
        {"tooSmall", 47, kPinion, 0.5},
        {"tooLargeInternal", -47, kWheel, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter rc;
        const GearPairState pair = meshedPair({c.name, 25, c.z2, 0, 0, 0}, rc);
        ReportOptions given;
        given.ballDiameter[c.gear] = c.ball;
        const GeometryReport withBall = reportOf(pair, given);
        const ReportQuantity* q = withBall.find(I, c.gear, "diameter_of_measuring_ball_or_pin");
        ASSERT_TRUE(q);
        EXPECT_EQ(q->value, c.ball);
        EXPECT_NE(q->description.find("no ball of this diameter rests on both flanks"), std::string::npos)
            << q->description;
        for (const char* id : {"size_over_balls", "size_over_pins", "measuring_diameter_ball_flank"})
            EXPECT_FALSE(withBall.find(I, c.gear, id)) << id;
    }
}

// Where a dimension of the inspection is left out, the section says why.
//   z1 = 10, x1 = -0.5: d + 2 x mn = 40 - 4 = 36 mm lies inside db = 40 cos 20
//   = 37.5877 mm, where no ball touches an involute.
//   beta = 44 deg: each gear's span over k teeth climbs Wk sin betab along
//   the axis, more than b = 40 mm.
//   z1 = 6, x1 = +1: the flanks meet inside the tip circle.
//   z1 = 25.5: no whole number of teeth to span.
TEST(GeometryReport, ALeftOutDimensionSaysWhy)
{
    struct Case {
        const char* name;
        PairInputs pair;
        Gear gear;
        const char* id;
        const char* note;
        bool mateToo = false;  // the mate's dimension is left out as well
    };
    const Case cases[] = {
        {"ballInsideTheBaseCircle", {"undercut", 10, 47, -0.5, 0, 0}, kPinion, "size_over_balls",
         "No ball touches both flanks of a space on d + 2 x mn = 36.0000 mm, inside the base circle d_b = 37.5877 mm"},
        {"spanWiderThanTheFace", {"steepHelix", 25, 47, 0, 0, 44}, kWheel, "span_measurement",
         "The face width b = 40.0000 mm is too narrow for the span over", true},
        {"pointedTooth", {"pointed", 6, 47, 1, 0, 0}, kPinion, "chordal_height", "The tooth comes to a point on d = "},
        {"fractionalTeeth", {"fractional", 25.5, 47, 0, 0, 0}, kPinion, "span_measurement",
         "The gear has 25.5 teeth: only a whole number of teeth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        const GearPairState s = meshedPair(c.pair, r);
        const GeometryReport report = reportOf(s);
        const ReportSection* section = report.section(I, c.gear);
        ASSERT_TRUE(section);
        EXPECT_FALSE(section->find(c.id));
        ASSERT_EQ(section->notes.size(), 1u);
        EXPECT_EQ(section->notes[0].rfind(c.note, 0), 0u) << section->notes[0];
        // The mate measures as usual and says nothing, or says the same.
        const ReportSection* other = report.section(I, mate(c.gear));
        EXPECT_EQ(other->notes.size(), c.mateToo ? 1u : 0u);
        EXPECT_EQ(!other->find(c.id), c.mateToo);
    }
}

// Pairs the windows accept, at random: the report is made without a
// floating-point fault and holds finite values only; the pair z1 = -z2
// has no working pitch circles to give.
TEST(GeometryReport, EveryAcceptedPairGivesAFiniteReport)
{
    testing::PairSampler sampler(20270104);
    for (int i = 0; i < 300; ++i) {
        const testing::RandomPair pair = sampler.draw();
        SCOPED_TRACE(pair.description);
        RecordingReporter r;
        GearPairState s;
        EXPECT_NO_FP_FAULT(s = testing::applyAsTheWindowsDo(pair, r));
        EXPECT_NO_FP_FAULT(computeContactRatio(s.design, s.results));
        const GeometryReport report = reportOf(s);
        ASSERT_TRUE(report.section(P));
        for (const ReportSection& section : report.sections)
            for (const ReportQuantity& q : section.quantities)
                EXPECT_TRUE(std::isfinite(q.value)) << q.id;
        if (degeneratePair(s.design)) {
            EXPECT_FALSE(report.find(G, kPinion, "pitch_diameter"));
        }
    }
}

}  // namespace
}  // namespace trovana
