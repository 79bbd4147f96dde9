// The results a pair file carries: the geometry report's quantities under
// the REXS ids of the database, on the component the report places them,
// in the database's unit and within its range.

#include "pair/pair_rexs_results.h"
#include "pair/pair_rexs.h"
#include "pair/pair_rexs_ids.h"
#include "pair/rexs_conventions.h"

#include <cmath>
#include <string>

namespace trovana {

namespace {

using namespace rexs_ids;

constexpr RexsRange kAny{};
constexpr RexsRange kPositive{0.0, false, std::nullopt, false};
constexpr RexsRange kNonNegative{0.0, true, std::nullopt, false};
constexpr RexsRange kAtLeastOne{1.0, true, std::nullopt, false};
constexpr RexsRange kAcute{0.0, false, 90.0, false};
constexpr RexsRange kRightAngles{-90.0, false, 90.0, false};

constexpr RexsValueType kReal = RexsValueType::FloatingPoint;
constexpr RexsValueType kWhole = RexsValueType::Integer;

// As rexs_model_1.4_en.xml gives them (the tests compare).
constexpr RexsResultAttribute kResults[] = {
    // The stage.
    {"center_distance", kMillimetre, kReal, kPositive},
    {"sum_of_addendum_modification_coefficients", kUnitless, kReal, kAny},
    {"gear_ratio", kUnitless, kReal, kAtLeastOne},
    {"radial_contact_ratio", kUnitless, kReal, kPositive},
    {"overlap_contact_ratio", kUnitless, kReal, kPositive},
    {"total_contact_ratio", kUnitless, kReal, kNonNegative},
    {"length_of_path_of_contact", kMillimetre, kReal, kPositive},
    {"normal_base_pitch", kMillimetre, kReal, kPositive},
    {"working_depth", kMillimetre, kReal, kPositive},
    {"minimum_transverse_backlash", kMillimetre, kReal, kAny},
    {"maximum_transverse_backlash", kMillimetre, kReal, kAny},
    // The gear.
    {"reference_circle_diameter", kMillimetre, kReal, kPositive},
    {"base_circle_diameter", kMillimetre, kReal, kPositive},
    {"tip_diameter", kMillimetre, kReal, kPositive},
    {"root_diameter", kMillimetre, kReal, kAny},
    {"tip_form_diameter", kMillimetre, kReal, kPositive},
    {"root_form_diameter", kMillimetre, kReal, kPositive},
    {"transverse_module", kMillimetre, kReal, kPositive},
    {"helix_angle_base_circle", kDegree, kReal, kRightAngles},
    {"transverse_base_pitch", kMillimetre, kReal, kPositive},
    {"transverse_circular_pitch_on_reference_circle", kMillimetre, kReal, kPositive},
    {"normal_circular_pitch", kMillimetre, kReal, kPositive},
    {"axial_pitch", kMillimetre, kReal, kPositive},
    {"virtual_number_of_teeth", kUnitless, kReal, kAny},
    {"normal_tooth_thickness_at_pitch_diameter", kMillimetre, kReal, kAny},
    {"tooth_thickness_at_pitch_diameter", kMillimetre, kReal, kPositive},
    {"normal_tip_thickness", kMillimetre, kReal, kPositive},
    // The gear's inspection dimensions.
    {"number_of_teeth_for_span_measurement", kUnitless, kWhole, kPositive},
    {"span_measurement", kMillimetre, kReal, kNonNegative},
    {"measuring_diameter_for_span", kMillimetre, kReal, kPositive},
    {"diameter_of_measuring_ball_or_pin", kMillimetre, kReal, kPositive},
    {"size_over_balls", kMillimetre, kReal, kPositive},
    {"size_over_pins", kMillimetre, kReal, kPositive},
    {"measuring_diameter_ball_flank", kMillimetre, kReal, kAny},
    {"normal_chordal_tooth_thickness", kMillimetre, kReal, kPositive},
    {"chordal_height", kMillimetre, kReal, kPositive},
    // The flanks.
    {"pressure_angle_in_the_transverse_section", kDegree, kReal, kAcute},
    // The gear in the stage.
    {"pitch_diameter", kMillimetre, kReal, kPositive},
    {"operating_pressure_angle_in_the_transverse_section", kDegree, kReal, kAcute},
    {"operating_pressure_angle_in_the_normal_section", kDegree, kReal, kAcute},
    {"tip_clearance", kMillimetre, kReal, kPositive},
    {"usable_addendum_circle_diameter", kMillimetre, kReal, kPositive},
    {"usable_root_circle_diameter", kMillimetre, kReal, kPositive},
    {"length_of_tip_path_of_contact", kMillimetre, kReal, kNonNegative},
    {"specific_sliding_at_tip_diameter", kUnitless, kReal, kAny},
    {"specific_sliding_at_root_diameter", kUnitless, kReal, kAny},
    // The tools and the cutting.
    {"protuberance_angle", kDegree, kReal, kNonNegative},
    {"generated_center_distance", kMillimetre, kReal, kNonNegative},
};

constexpr const char* kBaseHelixAngle = "helix_angle_base_circle";
constexpr const char* kNormalPitch = "normal_circular_pitch";
constexpr const char* kLeastTransverseBacklash = "minimum_transverse_backlash";
constexpr const char* kMostTransverseBacklash = "maximum_transverse_backlash";
// After the id of an inspection dimension whose contact lies outside the
// active flank: a reader must not take it for the dimension that inspects
// the flank.
constexpr const char* kOutsideActiveFlank = "_outside_active_flank";

bool isCustom(const std::string& id) { return id.rfind(kCustomPrefix, 0) == 0; }

// The gears a quantity stands on: its own, or each where the report gives
// one value for both; the stage's quantities stand once.
std::vector<Gear> gearsOf(const ReportPlace& place)
{
    if (place.component == ReportComponent::Stage)
        return {Gear::Pinion};
    if (place.gear)
        return {*place.gear};
    return {Gear::Pinion, Gear::Wheel};
}

class Quantities {
public:
    explicit Quantities(const PairDesign& design)
        : m_design(design)
    {
    }

    std::vector<RexsQuantity> out;

    void add(const ReportQuantity& q)
    {
        if (q.origin != QuantityOrigin::Result || isCustom(q.id))
            return;
        const RexsResultAttribute* attribute = rexsResultAttribute(q.id);
        if (!attribute || q.unit != attribute->unit)
            return;
        const QuantityKind kind = attribute->type == RexsValueType::Integer ? QuantityKind::Integer : QuantityKind::Real;
        if (q.kind != kind)
            return;
        for (Gear g : gearsOf(q.place)) {
            double v = q.value;
            // The report gives the angle's size; the file signs it by the
            // gear's hand, as it signs the helix angle.
            if (q.id == kBaseHelixAngle)
                v *= rexsHelixAngles(1, m_design.pinionHand, m_design.kind)[g];
            if (!attribute->range.holds(v))
                continue;
            std::string id = q.id;
            if (q.outsideActiveFlank)
                id = kOwnPrefix + q.id + kOutsideActiveFlank;
            out.push_back({q.place.component, g, std::move(id), attribute->unit, v + 0.0, attribute->type});
        }
    }

    // What the report leaves to the file: the normal pitch, and the largest
    // transverse backlash, which is the least one (the pair has one
    // backlash, no tolerance band).
    void addCompanions()
    {
        for (Gear g : kBothGears)
            push(ReportComponent::Gear, g, kNormalPitch, kPi * m_design.mn);
        for (std::size_t i = 0, n = out.size(); i < n; ++i)
            if (out[i].id == kLeastTransverseBacklash)
                push(ReportComponent::Stage, Gear::Pinion, kMostTransverseBacklash, out[i].value);
    }

private:
    void push(ReportComponent component, Gear g, const char* id, double v)
    {
        const RexsResultAttribute* attribute = rexsResultAttribute(id);
        if (attribute && attribute->range.holds(v))
            out.push_back({component, g, id, attribute->unit, v + 0.0, attribute->type});
    }

    const PairDesign& m_design;
};

}  // namespace

bool RexsRange::holds(double v) const
{
    if (!std::isfinite(v))
        return false;
    if (min && (minIncluded ? v < *min : v <= *min))
        return false;
    if (max && (maxIncluded ? v > *max : v >= *max))
        return false;
    return true;
}

std::span<const RexsResultAttribute> rexsResultAttributes() { return kResults; }

const RexsResultAttribute* rexsResultAttribute(std::string_view id)
{
    for (const RexsResultAttribute& a : kResults)
        if (id == a.id)
            return &a;
    return nullptr;
}

std::vector<RexsQuantity> pairResultQuantities(const PairDesign& design, const PairResults& results)
{
    Quantities quantities(design);
    // The file carries no design checks: the meshing of the outlines is left out.
    const GeometryReport report = buildGeometryReport(design, results, {}, MeshCheck::Skip);
    for (const ReportSection& section : report.sections)
        for (const ReportQuantity& q : section.quantities)
            quantities.add(q);
    quantities.addCompanions();
    return std::move(quantities.out);
}

}  // namespace trovana
