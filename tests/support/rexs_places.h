#pragma once

// The components of a pair's REXS model found as a reader finds them,
// through the stage, flank, stage_gear_data and manufacturing_step
// relations, for the places the geometry report names.

#include "model/gear.h"
#include "pair/geometry_report.h"
#include "pair/rexs_model.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace trovana::testing {

// The components of the file that a place of the report names for gear
// `g`, found as a reader finds them: through the stage, flank,
// stage_gear_data and manufacturing_step relations.
inline std::vector<const RexsComponent*> componentsAt(const RexsModel& m, ReportComponent place, Gear g)
{
    const RexsComponent* stage = nullptr;
    for (const RexsComponent& c : m.components)
        if (c.type == "cylindrical_stage" && !stage)
            stage = &c;
    if (!stage)
        return {};
    if (place == ReportComponent::Stage)
        return {stage};
    std::optional<int> gear, left, right, data, tool, settings;
    for (const RexsRelation& r : m.relations)
        if (r.type == "stage" && r.refOf("stage") == stage->id)
            gear = r.refOf(g == Gear::Pinion ? "gear_1" : "gear_2");
    for (const RexsRelation& r : m.relations) {
        if (r.type == "flank" && gear && r.refOf("gear") == gear) {
            left = r.refOf("left");
            right = r.refOf("right");
        }
        if (r.type == "stage_gear_data" && gear && r.refOf("gear") == gear)
            data = r.refOf("stage_gear_data");
    }
    for (const RexsRelation& r : m.relations)
        if (r.type == "manufacturing_step" && left && r.refOf("workpiece") == left) {
            tool = r.refOf("tool");
            settings = r.refOf("manufacturing_settings");
        }
    const auto one = [&](std::optional<int> id, std::set<std::string> types) -> std::vector<const RexsComponent*> {
        const RexsComponent* c = id ? m.component(*id) : nullptr;
        if (!c || !types.count(c->type))
            return {};
        return {c};
    };
    switch (place) {
    case ReportComponent::Stage:
        break;
    case ReportComponent::Gear:
        return one(gear, {"cylindrical_gear", "ring_gear"});
    case ReportComponent::Flanks: {
        std::vector<const RexsComponent*> both = one(left, {"cylindrical_gear_flank"});
        const std::vector<const RexsComponent*> other = one(right, {"cylindrical_gear_flank"});
        both.insert(both.end(), other.begin(), other.end());
        return both.size() == 2 ? both : std::vector<const RexsComponent*>{};
    }
    case ReportComponent::StageGearData:
        return one(data, {"cylindrical_stage_gear_data"});
    case ReportComponent::RackTool:
        return one(tool, {"rack_shaped_tool"});
    case ReportComponent::CutterWheelTool:
        return one(tool, {"cutter_wheel_tool"});
    case ReportComponent::ManufacturingSettings:
        return one(settings, {"cylindrical_gear_manufacturing_settings"});
    }
    return {};
}

inline std::optional<double> numberOf(const RexsAttribute* a)
{
    if (!a)
        return std::nullopt;
    if (a->value.type == RexsValueType::FloatingPoint)
        return a->value.number;
    if (a->value.type == RexsValueType::Integer)
        return static_cast<double>(a->value.integer);
    return std::nullopt;
}

// The number of the attribute `id` on the one component at the place;
// none when it is not there.
inline std::optional<double> valueAt(const RexsModel& m, ReportComponent place, Gear g, const std::string& id)
{
    const std::vector<const RexsComponent*> components = componentsAt(m, place, g);
    if (components.empty())
        return std::nullopt;
    return numberOf(components.front()->attribute(id));
}

}  // namespace trovana::testing
