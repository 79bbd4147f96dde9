// The pair as a REXS model: the components and relations, the inputs of
// the design under REXS ids or the program's own, and the results REXS
// names.

#include "pair/pair_rexs.h"
#include "pair/pair_rexs_ids.h"
#include "pair/rexs_conventions.h"

#include "model/gear_pair_state.h"

#include <cmath>

namespace trovana {

namespace {

using namespace rexs_ids;

bool wholeNumber(double v) { return std::isfinite(v) && v == std::round(v); }

// The attributes of one component, each written only with a finite value
// (a NaN or an infinity would reach the file as null).
class Attributes {
public:
    explicit Attributes(RexsComponent& component)
        : m_component(component)
    {
    }

    void number(const char* id, const char* unit, double v)
    {
        if (std::isfinite(v))
            add(id, unit, RexsValue::ofNumber(v + 0.0));
    }
    void integer(const char* id, std::int64_t v) { add(id, kUnitless, RexsValue::ofInteger(v)); }
    void boolean(const char* id, bool v) { add(id, kUnitless, RexsValue::ofBoolean(v)); }
    void enumeration(const char* id, const char* v) { add(id, kUnitless, RexsValue::ofEnum(v)); }
    // A teeth number: the whole number REXS holds, and the exact one of the
    // program's own when it is not whole.
    void teeth(double magnitude)
    {
        if (!std::isfinite(magnitude))
            return;
        integer(kNumberOfTeeth, std::llround(magnitude));
        if (!wholeNumber(magnitude))
            number(kOwnTeeth, kUnitless, magnitude);
    }
    // A tip radius factor, open at 0 in the database: the radius in mm of
    // a sharp tip.
    void tipRadius(double factor, double mn)
    {
        if (factor > 0)
            number(kTipRadiusFactor, kUnitless, factor);
        else
            number(kTipRadius, kMillimetre, factor * mn);
    }

private:
    void add(const char* id, const char* unit, RexsValue value)
    {
        m_component.attributes.push_back({id, std::string(unit), std::move(value)});
    }

    RexsComponent& m_component;
};

// The component ids of the file, fixed.
struct Layout {
    static constexpr int kStage = 1;
    static int gear(Gear g) { return g == Gear::Pinion ? 2 : 3; }
    static int flank(Gear g, int side) { return (g == Gear::Pinion ? 4 : 6) + side; }
    static int stageData(Gear g) { return g == Gear::Pinion ? 8 : 9; }
    static int tool(Gear g) { return g == Gear::Pinion ? 10 : 11; }
    static int settings(Gear g) { return g == Gear::Pinion ? 12 : 13; }
};

const char* gearName(Gear g) { return g == Gear::Pinion ? "Pinion" : "Wheel"; }

bool cutByRack(const PairDesign& design, Gear g) { return g == Gear::Pinion || !design.internal(); }

const char* toolType(const PairDesign& design, Gear g) { return cutByRack(design, g) ? kRackTool : kCutterTool; }

// The rack tool's optional features: under REXS ids while the tool has
// them, under the program's own while they are switched off (the design
// keeps their values). `unusedTool` writes everything under the program's
// own ids: the rack tool an internal wheel keeps but is not cut by.
void writeRackFeatures(Attributes& a, const RackTool& tool, bool unusedTool)
{
    a.boolean(kOwnChamferOn, tool.chamferOn);
    a.boolean(kOwnProtuberanceOn, tool.protuberanceOn);
    if (tool.chamferOn && !unusedTool) {
        a.number(kChamferHeight, kUnitless, tool.hFfP0);
        a.number(kChamferAngle, kDegree, tool.alfaKP0Deg);
    } else {
        a.number(kOwnChamferHeight, kUnitless, tool.hFfP0);
        a.number(kOwnChamferAngle, kDegree, tool.alfaKP0Deg);
    }
    if (tool.protuberanceOn && !unusedTool) {
        a.number(kProtuberanceHeight, kUnitless, tool.hFaP0);
        a.number(kProtuberanceAmount, kMillimetre, tool.prP0);
        // The height from the tool tip, as other programs give it.
        a.number(kProtuberanceHeightFromTip, kUnitless, tool.haP0 - tool.hFaP0);
    } else {
        a.number(kOwnProtuberanceHeight, kUnitless, tool.hFaP0);
        a.number(kOwnProtuberanceSize, kMillimetre, tool.prP0);
    }
}

void writeStage(const PairDesign& d, RexsComponent& stage)
{
    Attributes a(stage);
    a.number(kCommonFaceWidth, kMillimetre, d.faceWidth);
    a.number(kMinimumNormalBacklash, kMillimetre, d.backlash.jn);
    a.number(kMaximumNormalBacklash, kMillimetre, d.backlash.jn);
    a.enumeration(kOwnPinionHand, rexsName(d.pinionHand));
    a.enumeration(kOwnBacklashMethod, rexsName(d.backlash.method));
    a.enumeration(kOwnThinnedGear, rexsName(d.backlash.thinned));
    a.enumeration(kOwnThinningTechnology, rexsName(d.backlash.technology));
    a.number(kOwnExtraAmcSum, kUnitless, d.backlash.xsumBacklash);
    a.number(kOwnShiftedCentreDistance, kMillimetre, rexsMagnitude(d.backlash.aShift));
    a.integer(kOwnTeethPosition, d.start.teethPosition);
    a.boolean(kOwnShowZone, d.start.showZone);
    a.number(kOwnRotationStep, kDegree, d.drawing.omegaDeg);
    a.number(kOwnRotationStepPitches, kUnitless, d.drawing.omegaPitches);
    a.integer(kOwnFilletPoints, d.drawing.filletPoints);
    a.integer(kOwnInvolutePoints, d.drawing.involutePoints);
    a.integer(kOwnFilletPointsReduced, d.drawing.filletPointsReduced);
    a.integer(kOwnInvolutePointsReduced, d.drawing.involutePointsReduced);
    a.enumeration(kOwnAngleNotation, rexsName(d.drawing.notation));
    a.number(kOwnCutterTipRadiusSaved, kUnitless, d.cutter.rhoA0Saved);
    a.boolean(kOwnCutterFullRoundTip, d.cutter.fullRoundTip);
    if (!d.internal()) {
        // The shaper cutter an external pair keeps but is not cut by.
        a.number(kOwnCutterTeeth, kUnitless, d.cutter.z0);
        a.number(kOwnCutterShift, kUnitless, d.cutter.x0);
        a.number(kOwnCutterTipRadius, kUnitless, d.cutter.rhoA0);
    }
}

void writeGear(const PairDesign& d, Gear g, RexsComponent& component)
{
    const GearDesign& gear = d.gear(g);
    Attributes a(component);
    a.teeth(rexsMagnitude(gear.z));
    a.number(kNormalModule, kMillimetre, d.mn);
    a.number(kHelixAngle, kDegree, rexsHelixAngles(d.betaDeg, d.pinionHand, d.kind)[g]);
    a.number(kFaceWidth, kMillimetre, d.faceWidth);
    a.number(kTipDiameter, kMillimetre, rexsMagnitude(gear.da));
    a.boolean(kOwnTipDiameterGiven, gear.daGiven);
    a.number(kOwnClearance, kUnitless, gear.c);
    a.number(kOwnRootRadius, kUnitless, gear.rof);
    a.number(kOwnToolDepth, kUnitless, gear.haP0);
    a.integer(kOwnTeethDrawn, gear.teethDrawn);
    a.number(kOwnShiftWithoutBacklash, kUnitless, d.backlash.xNoBacklash[g]);
    if (!cutByRack(d, g)) {
        a.number(kOwnToolAddendum, kUnitless, gear.tool.haP0);
        a.number(kOwnToolTipRadius, kUnitless, gear.tool.rhoaP0);
        writeRackFeatures(a, gear.tool, true);
    }
}

void writeFlank(const PairDesign& d, Gear g, RexsComponent& flank)
{
    Attributes a(flank);
    a.number(kNormalPressureAngle, kDegree, d.alfanDeg);
    a.number(kShift, kUnitless, d.gear(g).x);
    a.number(kAddendum, kUnitless, d.gear(g).ha);
}

void writeStageData(const PairDesign& d, Gear g, RexsComponent& data)
{
    // The clearance under this gear's tip; the database's range leaves out 0.
    Attributes a(data);
    if (d.gear(g).c > 0)
        a.number(kTipClearanceFactor, kUnitless, d.gear(g).c);
}

void writeTool(const PairDesign& d, Gear g, RexsComponent& tool)
{
    Attributes a(tool);
    a.number(kNormalModule, kMillimetre, d.mn);
    a.number(kNormalPressureAngle, kDegree, d.alfanDeg);
    if (cutByRack(d, g)) {
        const RackTool& rack = d.gear(g).tool;
        a.number(kToolAddendum, kUnitless, rack.haP0);
        a.tipRadius(rack.rhoaP0, d.mn);
        writeRackFeatures(a, rack, false);
        return;
    }
    a.teeth(d.cutter.z0);
    a.number(kShift, kUnitless, d.cutter.x0);
    a.tipRadius(d.cutter.rhoA0, d.mn);
    a.number(kToolAddendum, kUnitless, d.gear(g).haP0);
}

RexsRef ref(const RexsModel& model, int id, const char* role)
{
    const RexsComponent* component = model.component(id);
    return {id, role, component ? component->type : std::string()};
}

void addRelations(RexsModel& model)
{
    int next = 1;
    auto relation = [&](const char* type, std::vector<RexsRef> refs, std::optional<int> order = std::nullopt) {
        model.relations.push_back({next++, type, order, std::move(refs)});
    };
    relation(kStageRelation, {ref(model, Layout::kStage, "stage"), ref(model, Layout::gear(Gear::Pinion), "gear_1"),
                              ref(model, Layout::gear(Gear::Wheel), "gear_2")});
    for (Gear g : kBothGears)
        relation(kStageGearDataRelation, {ref(model, Layout::kStage, "stage"), ref(model, Layout::gear(g), "gear"),
                                          ref(model, Layout::stageData(g), "stage_gear_data")});
    for (Gear g : kBothGears)
        relation(kFlankRelation, {ref(model, Layout::gear(g), "gear"), ref(model, Layout::flank(g, 0), "left"),
                                  ref(model, Layout::flank(g, 1), "right")});
    // One cutting step for each flank, both flanks of a gear with the same
    // tool and settings.
    for (Gear g : kBothGears)
        for (int side : {0, 1})
            relation(kManufacturingStepRelation,
                     {ref(model, Layout::flank(g, side), "workpiece"), ref(model, Layout::tool(g), "tool"),
                      ref(model, Layout::settings(g), "manufacturing_settings")},
                     1);
}

// The component of the file a result belongs on; none when the pair has no
// component of that type there (a rack tool's result for the internal
// wheel, which a shaper cutter cuts).
RexsComponent* componentAt(RexsModel& model, ReportComponent place, Gear g, int side)
{
    int id = Layout::kStage;
    std::vector<const char*> types;
    switch (place) {
    case ReportComponent::Stage:
        types = {kStage};
        break;
    case ReportComponent::Gear:
        id = Layout::gear(g);
        types = {kCylindricalGear, kRingGear};
        break;
    case ReportComponent::Flanks:
        id = Layout::flank(g, side);
        types = {kFlank};
        break;
    case ReportComponent::StageGearData:
        id = Layout::stageData(g);
        types = {kStageGearData};
        break;
    case ReportComponent::RackTool:
        id = Layout::tool(g);
        types = {kRackTool};
        break;
    case ReportComponent::CutterWheelTool:
        id = Layout::tool(g);
        types = {kCutterTool};
        break;
    case ReportComponent::ManufacturingSettings:
        id = Layout::settings(g);
        types = {kManufacturingSettings};
        break;
    }
    for (RexsComponent& c : model.components)
        if (c.id == id) {
            for (const char* type : types)
                if (c.type == type)
                    return &c;
            return nullptr;
        }
    return nullptr;
}

// A result on its component, unless an input of that id stands there
// already: the input is what the file gives back when it is read.
void writeQuantity(RexsModel& model, const RexsQuantity& q)
{
    if (!std::isfinite(q.value))
        return;
    const RexsValue value = q.type == RexsValueType::Integer ? RexsValue::ofInteger(std::llround(q.value))
                                                             : RexsValue::ofNumber(q.value + 0.0);
    const int sides = q.component == ReportComponent::Flanks ? 2 : 1;
    for (int side = 0; side < sides; ++side)
        if (RexsComponent* c = componentAt(model, q.component, q.gear, side); c && !c->attribute(q.id))
            c->attributes.push_back({q.id, std::string(q.unit), value});
}

}  // namespace

RexsModel pairRexsModel(const PairDesign& d, const PairResults& r, const RexsFileHeader& header)
{
    RexsModel model;
    model.version = std::string(kRexsVersion);
    model.applicationId = kRexsApplicationId;
    model.applicationVersion = header.applicationVersion;
    model.date = header.date;
    model.applicationLanguage = "en";

    auto component = [&](int id, std::string type, std::string name) -> RexsComponent& {
        model.components.push_back({id, std::move(type), std::move(name), {}});
        return model.components.back();
    };
    writeStage(d, component(Layout::kStage, kStage, "Gear pair"));
    for (Gear g : kBothGears)
        writeGear(d, g, component(Layout::gear(g), rexsGearType(d.kind, g), gearName(g)));
    for (Gear g : kBothGears)
        for (int side : {0, 1})
            writeFlank(d, g, component(Layout::flank(g, side), kFlank,
                                       std::string(gearName(g)) + (side == 0 ? " left flank" : " right flank")));
    for (Gear g : kBothGears)
        writeStageData(d, g, component(Layout::stageData(g), kStageGearData, std::string(gearName(g)) + " in the pair"));
    for (Gear g : kBothGears)
        writeTool(d, g, component(Layout::tool(g), toolType(d, g),
                                  cutByRack(d, g) ? std::string(gearName(g)) + " tool" : "Shaper cutter"));
    for (Gear g : kBothGears)
        component(Layout::settings(g), kManufacturingSettings, std::string(gearName(g)) + " manufacturing");
    addRelations(model);

    for (const RexsQuantity& q : pairResultQuantities(d, r))
        writeQuantity(model, q);
    return model;
}

}  // namespace trovana
