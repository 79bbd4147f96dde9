// A cylindrical stage of a REXS model as a pair: the stage and its gears
// found through the relations, every value checked for the unit and the
// value type the database gives it, and either the program's own design
// given back exactly or what another program's file says of the inputs.

#include "pair/pair_rexs.h"
#include "pair/pair_rexs_ids.h"
#include "pair/rexs_conventions.h"

#include "model/number_format.h"

#include <cmath>

namespace trovana {

namespace {

using namespace rexs_ids;

// Two values of one quantity written on several components agree to this
// part of their size (another program may write 4 and 4.0000000001).
constexpr double kAgreement = 1e-9;

// The unit a caller expects for an attribute. Values leave Reader in this unit, so code further on
// never looks at a unit text again.
enum class Unit { None, Millimetre, Degree };

// Gives the file's spelling of the expected unit, for the refusal text. The return after the
// switch covers a value outside the enumerators, which the language allows an enum to hold.
const char* unitName(Unit unit)
{
    switch (unit) {
    case Unit::None:
        return kUnitless;
    case Unit::Millimetre:
        return kMillimetre;
    case Unit::Degree:
        return kDegree;
    }
    return kUnitless;
}

// Turns the text of an untyped value into a number. Text that parses to infinity or NaN counts as
// no number, because such a value would pass through every later formula.
std::optional<double> numberInText(const std::string& text)
{
    const ParsedNumber p = parseNumber(text);
    if (!p.ok() || !std::isfinite(p.value))
        return std::nullopt;
    return p.value;
}

// The tolerance is relative: 4 and 4.0000000001 differ by 1e-10, within 4e-9, and agree. Two zeros
// agree because the comparison is <=, but zero does not agree with any other value, however small.
bool agree(double a, double b) { return std::abs(a - b) <= kAgreement * std::max(std::abs(a), std::abs(b)); }

// Reads the attributes of a model's components, each against the unit and
// value type REXS gives it; the first fault is kept as the refusal and every
// later read gives nothing.
class Reader {
public:
    // Empty means that nothing has failed; the text itself is the failure flag, so a message
    // passed to refuse must not be empty.
    std::string refusal;

    bool failed() const { return !refusal.empty(); }

    // Keeps the first message and drops later ones, so the user is told of the first fault in
    // reading order and a follow-up message cannot hide it.
    void refuse(const std::string& message)
    {
        if (refusal.empty())
            refusal = message;
    }

    // A number, converted to `unit` (a helix angle in rad becomes degrees).
    std::optional<RexsNumber> number(const RexsComponent* c, const char* id, Unit unit)
    {
        // An empty result has several causes: no component, no such attribute, a value refused
        // here, or an earlier refusal. A caller that must tell a missing value from a refused one
        // asks failed() afterwards.
        const RexsAttribute* a = found(c, id);
        if (!a || !unitAccepted(*c, *a, unit))
            return std::nullopt;
        std::optional<double> v;
        const RexsValue& value = a->value;
        if (value.type == RexsValueType::FloatingPoint)
            v = value.number;
        else if (value.type == RexsValueType::Integer)
            v = static_cast<double>(value.integer);
        else if (value.type == RexsValueType::Untyped)
            v = numberInText(value.text);
        // Catches both a value of a type that holds no number, which leaves v empty, and a typed
        // floating-point value that is infinite or NaN.
        if (!v || !std::isfinite(*v)) {
            refuseValue(*c, *a, "it is not a number (REXS gives it as floating_point)");
            return std::nullopt;
        }
        // Converts after the checks, on the copy alone: 0.2617993878 rad is returned as 15, while
        // the source still quotes the radians as the file has them, so a message shows what the
        // user can find there.
        if (unit == Unit::Degree && a->unit && *a->unit == "rad")
            *v *= 180 / kPi;
        return RexsNumber{*v, source(*c, *a)};
    }

    // A whole number (an integer of the database): 25 and 25.0 are read,
    // 25.5 is refused.
    std::optional<RexsNumber> whole(const RexsComponent* c, const char* id)
    {
        const RexsAttribute* a = found(c, id);
        if (!a || !unitAccepted(*c, *a, Unit::None))
            return std::nullopt;
        std::optional<double> v;
        if (a->value.type == RexsValueType::Integer)
            v = static_cast<double>(a->value.integer);
        else if (a->value.type == RexsValueType::FloatingPoint)
            v = a->value.number;
        else if (a->value.type == RexsValueType::Untyped)
            v = numberInText(a->value.text);
        // Comparing with the rounded value decides wholeness, so 25.0 passes and 25.5, which
        // rounds to 26, is refused. The sign is not judged here; teethOf checks that for the
        // gears.
        if (!v || !std::isfinite(*v) || *v != std::round(*v)) {
            refuseValue(*c, *a, "it must be a whole number (REXS gives it as integer)");
            return std::nullopt;
        }
        return RexsNumber{*v, source(*c, *a)};
    }

    std::optional<bool> boolean(const RexsComponent* c, const char* id)
    {
        const RexsAttribute* a = found(c, id);
        if (!a || !unitAccepted(*c, *a, Unit::None))
            return std::nullopt;
        if (a->value.type == RexsValueType::Boolean)
            return a->value.boolean;
        // Untyped text must be exactly "true" or "false" in lower case; anything else, such as
        // "1", falls through to the refusal.
        if (a->value.type == RexsValueType::Untyped && (a->value.text == "true" || a->value.text == "false"))
            return a->value.text == "true";
        refuseValue(*c, *a, "it must be true or false");
        return std::nullopt;
    }

    // An enum literal, read by `parse`.
    template <class Parse>
    auto enumeration(const RexsComponent* c, const char* id, Parse parse) -> decltype(parse(std::string_view()))
    {
        const RexsAttribute* a = found(c, id);
        if (!a || !unitAccepted(*c, *a, Unit::None))
            return std::nullopt;
        const RexsValue& value = a->value;
        const bool text = value.type == RexsValueType::Enum || value.type == RexsValueType::String
            || value.type == RexsValueType::Untyped;
        // The result has the type parse returns, which must therefore be an optional. A value of a
        // non-text type skips parse and is refused in the same way as an unknown literal.
        auto parsed = text ? parse(value.text) : std::nullopt;
        if (!parsed)
            refuseValue(*c, *a, "the program knows no such value");
        return parsed;
    }

    // Records where a value came from: component label, attribute id and the value as written,
    // with its unit unless that is empty or "none". It is taken from the attribute itself, so
    // later conversion or scaling of the number does not alter it.
    static RexsSource source(const RexsComponent& c, const RexsAttribute& a)
    {
        std::string value = rexsValueText(a.value);
        if (a.unit && !a.unit->empty() && *a.unit != kUnitless)
            value += " " + *a.unit;
        return {c.label(), a.id, value};
    }

private:
    // The gate every read passes through. It accepts a null component, so callers can hand over an
    // absent flank or tool unchecked, and after a refusal it finds nothing, which makes all
    // remaining reads harmless no-ops.
    const RexsAttribute* found(const RexsComponent* c, const char* id) const
    {
        return c && !failed() ? c->attribute(id) : nullptr;
    }

    void refuseValue(const RexsComponent& c, const RexsAttribute& a, const std::string& why)
    {
        refuse(source(c, a).text() + ": " + why + ".");
    }

    // Matches the unit text exactly and refuses a mismatch instead of guessing a scale. A missing
    // unit is fine for a unitless value, but for a length or an angle it is refused, since the
    // number alone does not say what it measures.
    bool unitAccepted(const RexsComponent& c, const RexsAttribute& a, Unit unit)
    {
        // Writers differ for an attribute without a unit: "none", "" or no
        // unit at all. An angle may come in the database's other angle units.
        const std::string given = a.unit.value_or("");
        bool accepted = false;
        switch (unit) {
        case Unit::None:
            accepted = given.empty() || given == kUnitless;
            break;
        case Unit::Millimetre:
            accepted = given == kMillimetre;
            break;
        case Unit::Degree:
            accepted = given == kDegree || given == "\xc2\xb0" || given == "rad";
            break;
        }
        if (!accepted)
            refuse(c.label() + ", attribute " + a.id + ": the unit \"" + given + "\" where REXS gives "
                   + unitName(unit) + ".");
        return accepted;
    }
};

// The parts of one gear of the stage the relations name.
struct GearParts {
    // Set for both gears whenever partsOf succeeds; the other pointers may stay null when the file
    // has no such relation or the id it names is not found.
    const RexsComponent* gear = nullptr;
    const RexsComponent* stageData = nullptr;
    const RexsComponent* left = nullptr;
    const RexsComponent* right = nullptr;
    // The tool of the finishing step. It may be of any component type, so readers test it with
    // isRackTool or isCutter before they take values from it.
    const RexsComponent* tool = nullptr;
    const RexsComponent* settings = nullptr;
};

// Points into the model without owning anything, so the model must outlive it and its components
// must not be moved or added to meanwhile.
struct StageParts {
    const RexsComponent* stage = nullptr;
    GearKind kind = GearKind::External;
    PerGear<GearParts> gears;
};

// Keeps the order of the file. The position in this list is the stage index that
// readCylindricalStage expects and cylindricalStages numbers its descriptions by, so both must go
// through this function.
std::vector<const RexsComponent*> stagesOf(const RexsModel& model)
{
    std::vector<const RexsComponent*> stages;
    for (const RexsComponent& c : model.components)
        if (c.type == kStage)
            stages.push_back(&c);
    return stages;
}

bool isGearType(const std::string& type) { return type == kCylindricalGear || type == kRingGear; }

// The stage's gears (pinion first: a ring gear is always the wheel), their
// stage data, flanks and the tools of their last cutting step.
std::optional<StageParts> partsOf(const RexsModel& model, const RexsComponent& stage, std::string& refusal)
{
    StageParts parts;
    parts.stage = &stage;
    // The first stage relation that names this stage decides its gears; any further one is
    // ignored.
    const RexsRelation* gears = nullptr;
    for (const RexsRelation& r : model.relations)
        if (r.type == kStageRelation && r.refOf("stage") == stage.id) {
            gears = &r;
            break;
        }
    if (!gears) {
        refusal = stage.label() + " has no gears: no stage relation names it.";
        return std::nullopt;
    }
    // A missing reference and a reference to an id the model does not hold both end as null, so
    // the one check below covers them.
    const RexsComponent* first = gears->refOf("gear_1") ? model.component(*gears->refOf("gear_1")) : nullptr;
    const RexsComponent* second = gears->refOf("gear_2") ? model.component(*gears->refOf("gear_2")) : nullptr;
    if (!first || !second) {
        refusal = stage.label() + ": its stage relation does not name two gears (gear_1 and gear_2).";
        return std::nullopt;
    }
    for (const RexsComponent* g : {first, second})
        if (!isGearType(g->type)) {
            refusal = g->label() + " is no cylindrical gear: a cylindrical stage meshes cylindrical_gear and ring_gear.";
            return std::nullopt;
        }
    if (first->type == kRingGear && second->type == kRingGear) {
        refusal = stage.label() + ": two ring gears cannot mesh.";
        return std::nullopt;
    }
    // The file may name the ring gear as gear_1. Swapping here lets all later code rely on the
    // wheel being the ring gear; it must come after the check for two ring gears and before the
    // kind is read from the second gear.
    if (first->type == kRingGear)
        std::swap(first, second);
    parts.kind = second->type == kRingGear ? GearKind::Internal : GearKind::External;
    parts.gears[Gear::Pinion].gear = first;
    parts.gears[Gear::Wheel].gear = second;

    for (Gear g : kBothGears) {
        GearParts& gear = parts.gears[g];
        const int id = gear.gear->id;
        for (const RexsRelation& r : model.relations) {
            if (r.type == kStageGearDataRelation && r.refOf("stage") == stage.id && r.refOf("gear") == id
                && r.refOf("stage_gear_data"))
                gear.stageData = model.component(*r.refOf("stage_gear_data"));
            // A flank relation may name one side only; the other pointer then keeps its value.
            // When several relations name the same side, the last one stands.
            if (r.type == kFlankRelation && r.refOf("gear") == id) {
                if (r.refOf("left"))
                    gear.left = model.component(*r.refOf("left"));
                if (r.refOf("right"))
                    gear.right = model.component(*r.refOf("right"));
            }
        }
        // The finishing step: the one of highest order on either flank.
        int order = -1;
        // This loop needs the flanks found above, because a step belongs to the gear through a
        // flank as its workpiece; a step whose workpiece is the gear component itself is not
        // taken.
        for (const RexsRelation& r : model.relations) {
            if (r.type != kManufacturingStepRelation || !r.refOf("workpiece"))
                continue;
            const int workpiece = *r.refOf("workpiece");
            const bool onGear = (gear.left && gear.left->id == workpiece) || (gear.right && gear.right->id == workpiece);
            // A step without an order counts as 1, and starting from -1 lets order 0 in. With <=
            // the first of several steps of equal order stays: of steps without order, 2 and 2,
            // the first with order 2 supplies the tool.
            if (!onGear || r.order.value_or(1) <= order)
                continue;
            order = r.order.value_or(1);
            // Replaces the earlier step's tool even with null, so a finishing step that names no
            // tool does not inherit the one that roughed the flank.
            gear.tool = r.refOf("tool") ? model.component(*r.refOf("tool")) : nullptr;
            gear.settings = r.refOf("manufacturing_settings") ? model.component(*r.refOf("manufacturing_settings")) : nullptr;
        }
    }
    return parts;
}

// One value written on several components, which must agree; the first
// one found stands.
class Agreed {
public:
    // Keeps a reference to the reader and the bare text pointer, so both must outlive this object;
    // the callers pass string literals and a reader that lives longer.
    Agreed(Reader& reader, const char* what)
        : m_reader(reader)
        , m_what(what)
    {
    }

    // Absent values are passed over, so a quantity written on one component is enough. The order
    // of the calls matters: the first value found is the one used, and its source is the one later
    // messages name.
    void take(const std::optional<RexsNumber>& n)
    {
        if (!n || m_reader.failed())
            return;
        if (!m_value) {
            m_value = n;
            return;
        }
        if (!agree(n->value, m_value->value))
            m_reader.refuse(n->source.text() + ": it differs from " + m_value->source.text() + " (the " + m_what
                            + " of the pair is one value).");
    }
    const std::optional<RexsNumber>& value() const { return m_value; }

private:
    Reader& m_reader;
    const char* m_what;
    std::optional<RexsNumber> m_value;
};

// A value of both flanks of a gear, which must agree.
std::optional<RexsNumber> flankValue(Reader& reader, const GearParts& gear, const char* id, Unit unit, const char* what)
{
    // Either flank alone is enough, and a null flank gives nothing. If both have the value, the
    // left one stands and the right one must match it.
    Agreed agreed(reader, what);
    agreed.take(reader.number(gear.left, id, unit));
    agreed.take(reader.number(gear.right, id, unit));
    return agreed.value();
}

// Both tests accept null, which stands for a gear without a known tool.
bool isRackTool(const RexsComponent* tool) { return tool && tool->type == kRackTool; }
bool isCutter(const RexsComponent* tool) { return tool && tool->type == kCutterTool; }

// A tool's tip radius factor, or its tip radius in mm over the module.
std::optional<RexsNumber> tipRadiusFactor(Reader& reader, const RexsComponent* tool, double mn)
{
    // The factor wins over the radius if the tool has both. Otherwise the radius is scaled by the
    // module: 1.5 mm at mn = 4 gives 0.375, while the source keeps the millimetres. A refused
    // factor also blocks the second read, so no substitute slips in.
    if (std::optional<RexsNumber> factor = reader.number(tool, kTipRadiusFactor, Unit::None))
        return factor;
    std::optional<RexsNumber> radius = reader.number(tool, kTipRadius, Unit::Millimetre);
    if (radius)
        radius->value /= mn;
    return radius;
}

// A gear's teeth: given, a whole number above 0.
std::optional<RexsNumber> teethOf(Reader& reader, const RexsComponent& gear)
{
    std::optional<RexsNumber> teeth = reader.whole(&gear, kNumberOfTeeth);
    // Separates a number that was there but refused from one that is missing, which gets its own
    // message below.
    if (reader.failed())
        return std::nullopt;
    if (!teeth) {
        reader.refuse(gear.label() + " has no " + kNumberOfTeeth + ": the pair cannot be built without it.");
        return std::nullopt;
    }
    // Negative teeth are refused for a ring gear too: the file is expected to give a positive
    // count, and the program's own sign is applied afterwards by programSigned.
    if (teeth->value <= 0) {
        reader.refuse(teeth->source.text() + ": a number of teeth must be above 0.");
        return std::nullopt;
    }
    return teeth;
}

// --- another program's file ---

RexsPairData foreignData(Reader& reader, const StageParts& parts)
{
    // Teeth and module come first, since without them there is no pair, and each ends the reading
    // when it fails. The data filled so far is still returned: cylindricalStages uses it for its
    // summary, while readCylindricalStage checks the reader and reports the refusal.
    RexsPairData data;
    data.kind = parts.kind;
    const RexsComponent* stage = parts.stage;

    for (Gear g : kBothGears) {
        std::optional<RexsNumber> teeth = teethOf(reader, *parts.gears[g].gear);
        if (teeth)
            teeth->value = programSigned(teeth->value, parts.kind, g);
        data.gears[g].teeth = teeth;
    }
    if (reader.failed())
        return data;

    // The gears are asked before the tools, so a gear's value stands if there is one and a
    // deviating tool is the one reported. One value among the two gears and their tools is enough.
    Agreed module(reader, "normal module");
    for (Gear g : kBothGears)
        module.take(reader.number(parts.gears[g].gear, kNormalModule, Unit::Millimetre));
    for (Gear g : kBothGears)
        module.take(reader.number(parts.gears[g].tool, kNormalModule, Unit::Millimetre));
    data.normalModule = module.value();
    if (reader.failed())
        return data;
    if (!data.normalModule) {
        reader.refuse(parts.gears[Gear::Pinion].gear->label() + " has no " + kNormalModule
                      + ": the pair cannot be built without it.");
        return data;
    }
    const double mn = data.normalModule->value;

    // The hand is the sign of each gear's helix angle.
    PerGear<std::optional<RexsNumber>> helix;
    for (Gear g : kBothGears)
        helix[g] = reader.number(parts.gears[g].gear, kHelixAngle, Unit::Degree);
    if (helix.pinion || helix.wheel) {
        // The source kept for the pair's angle is the pinion's if it has one, the wheel's
        // otherwise.
        const RexsNumber& known = helix.pinion ? *helix.pinion : *helix.wheel;
        const Gear knownGear = helix.pinion ? Gear::Pinion : Gear::Wheel;
        // A gear without its angle has the one the pair's rule gives it.
        const double sign = parts.kind == GearKind::External ? -1 : 1;
        // In an external pair the two angles have opposite signs, in an internal pair the same
        // sign. A pinion of 15 deg alone gives the wheel -15 deg when external and 15 deg when
        // internal.
        const double pinionDeg = helix.pinion ? helix.pinion->value : sign * known.value;
        const double wheelDeg = helix.wheel ? helix.wheel->value : sign * known.value;
        std::string why;
        const std::optional<HelixFromRexs> read = programHelix(pinionDeg, wheelDeg, parts.kind, HelixHand::Right, why);
        if (!read) {
            // With both angles given, the wheel's is named as the one that does not fit; with a
            // single angle, that one is named.
            const RexsNumber& other = knownGear == Gear::Pinion && helix.wheel ? *helix.wheel : known;
            reader.refuse(other.source.text() + ": " + why + ".");
            return data;
        }
        data.helixAngle = RexsNumber{read->betaDeg, known.source};
        // A spur pair has no hand to read from a sign, so pinionHand is left alone and the Right
        // passed above does not appear as if the file had said it.
        if (read->betaDeg > 0)
            data.pinionHand = read->pinionHand;
    }

    // Up to six values have to agree here: both flanks of both gears and the two tools. flankValue
    // settles each gear first, then the pair's value is compared across gears and tools.
    Agreed pressureAngle(reader, "normal pressure angle");
    for (Gear g : kBothGears) {
        pressureAngle.take(flankValue(reader, parts.gears[g], kNormalPressureAngle, Unit::Degree, "normal pressure angle"));
        pressureAngle.take(reader.number(parts.gears[g].tool, kNormalPressureAngle, Unit::Degree));
    }
    data.pressureAngle = pressureAngle.value();

    for (Gear g : kBothGears) {
        const GearParts& part = parts.gears[g];
        RexsGearData& gear = data.gears[g];
        // Shift and addendum are compared between the flanks of one gear only; pinion and wheel
        // may differ.
        gear.shift = flankValue(reader, part, kShift, Unit::None, "addendum modification of a gear");
        gear.addendum = flankValue(reader, part, kAddendum, Unit::None, "addendum of a gear");
        gear.tipDiameter = reader.number(part.gear, kTipDiameter, Unit::Millimetre);
        if (gear.tipDiameter)
            gear.tipDiameter->value = programSigned(gear.tipDiameter->value, parts.kind, g);
        // The pinion is read as rack-cut in either kind of pair, the wheel only in an external
        // one; a ring gear takes its values from a cutter wheel instead. If the tool is not of the
        // expected type, the tool fields stay empty.
        const bool rackCut = g == Gear::Pinion || parts.kind == GearKind::External;
        if (rackCut && isRackTool(part.tool)) {
            gear.toolAddendum = reader.number(part.tool, kToolAddendum, Unit::None);
            gear.rootRadius = tipRadiusFactor(reader, part.tool, mn);
            gear.chamferAngle = reader.number(part.tool, kChamferAngle, Unit::Degree);
            gear.chamferHeight = reader.number(part.tool, kChamferHeight, Unit::None);
            // The amount in mm comes first; the factor is read only in its absence and scaled by
            // the module, so 0.02 at mn = 4 becomes 0.08 mm.
            std::optional<RexsNumber> size = reader.number(part.tool, kProtuberanceAmount, Unit::Millimetre);
            if (!size) {
                size = reader.number(part.tool, kProtuberanceAmountFactor, Unit::None);
                if (size)
                    size->value *= mn;
            }
            gear.protuberanceSize = size;
            gear.protuberanceHeight = reader.number(part.tool, kProtuberanceHeight, Unit::None);
            // This height is measured from the tool's tip, the other from its reference line, so
            // it is turned round with the addendum: 1.25 - 0.5 = 0.75. It needs toolAddendum, read
            // above, and without it the height stays empty.
            const std::optional<RexsNumber> fromTip = reader.number(part.tool, kProtuberanceHeightFromTip, Unit::None);
            if (!gear.protuberanceHeight && fromTip && gear.toolAddendum)
                gear.protuberanceHeight = RexsNumber{gear.toolAddendum->value - fromTip->value, fromTip->source};
        }
        // For a ring gear the cutter's own teeth, shift and tip radius belong to the pair data,
        // not to the gear, as a pair has one such cutter.
        if (!rackCut && isCutter(part.tool)) {
            gear.toolAddendum = reader.number(part.tool, kToolAddendum, Unit::None);
            data.cutterTeeth = reader.whole(part.tool, kNumberOfTeeth);
            data.cutterShift = reader.number(part.tool, kShift, Unit::None);
            data.cutterTipRadius = tipRadiusFactor(reader, part.tool, mn);
        }
    }

    Agreed faceWidth(reader, "common face width");
    faceWidth.take(reader.number(stage, kCommonFaceWidth, Unit::Millimetre));
    data.faceWidth = faceWidth.value();
    // Widths of 40 and 38 mm give 38. One gear's width alone is used as it stands, and with none
    // the field stays empty without a refusal.
    if (!data.faceWidth) {
        // Without a common width the narrower gear bears.
        for (Gear g : kBothGears) {
            const std::optional<RexsNumber> b = reader.number(parts.gears[g].gear, kFaceWidth, Unit::Millimetre);
            if (b && (!data.faceWidth || b->value < data.faceWidth->value))
                data.faceWidth = b;
        }
    }

    const std::optional<RexsNumber> least = reader.number(stage, kMinimumNormalBacklash, Unit::Millimetre);
    const std::optional<RexsNumber> most = reader.number(stage, kMaximumNormalBacklash, Unit::Millimetre);
    // The minimum is preferred and the maximum serves when it is alone. With 0.1 and 0.2 mm the
    // pair gets 0.1, and a note tells the user which one was dropped; equal values need no note.
    data.backlash = least ? least : most;
    if (least && most && !agree(least->value, most->value))
        data.notes.push_back("The minimum normal backlash " + exactText(least->value)
                             + " mm is taken, not the maximum " + exactText(most->value) + " mm.");
    return data;
}

// --- the program's own file ---

// Reads the design as the program wrote it; false, with nothing refused,
// when an attribute the program always writes is missing (a file edited by
// hand or by another program is then read as another program's).
class OwnReader {
public:
    // Borrows the reader instead of making its own, so a refusal met here is visible to the caller
    // through the same object.
    OwnReader(Reader& reader)
        : m_reader(reader)
    {
    }
    // Once false it stays false. A refused value also clears it, so the caller must ask the
    // reader's failed() as well to tell a faulty file from an incomplete one.
    bool complete = true;

    void number(const RexsComponent* c, const char* id, Unit unit, double& target)
    {
        // On a missing value the target keeps what it had and reading goes on; the caller discards
        // the whole design at its next check of complete.
        if (const std::optional<RexsNumber> n = m_reader.number(c, id, unit))
            target = n->value;
        else
            complete = false;
    }
    template <class Int>
    void whole(const RexsComponent* c, const char* id, Int& target)
    {
        if (const std::optional<RexsNumber> n = m_reader.whole(c, id))
            target = static_cast<Int>(n->value);
        else
            complete = false;
    }
    void boolean(const RexsComponent* c, const char* id, bool& target)
    {
        if (const std::optional<bool> b = m_reader.boolean(c, id))
            target = *b;
        else
            complete = false;
    }
    template <class Enum, class Parse>
    void enumeration(const RexsComponent* c, const char* id, Parse parse, Enum& target)
    {
        if (const std::optional<Enum> e = m_reader.enumeration(c, id, parse))
            target = *e;
        else
            complete = false;
    }
    // A teeth number: the exact one of the program's own when it is not
    // whole, the REXS one otherwise.
    void teeth(const RexsComponent* c, double& target)
    {
        // A missing exact number is normal and does not clear complete; only the lack of both ids
        // does. It has to be asked first, because whole would refuse a fraction such as 20.5.
        if (const std::optional<RexsNumber> exact = m_reader.number(c, kOwnTeeth, Unit::None))
            target = exact->value;
        else
            whole(c, kNumberOfTeeth, target);
    }
    // A tip radius factor, or a sharp tip's radius in mm.
    void tipRadius(const RexsComponent* c, double mn, double& target)
    {
        if (const std::optional<RexsNumber> factor = m_reader.number(c, kTipRadiusFactor, Unit::None)) {
            target = factor->value;
            return;
        }
        // When the radius is missing too, the target becomes 0, but complete is false by then and
        // the design is not used.
        double radius = 0;
        number(c, kTipRadius, Unit::Millimetre, radius);
        target = radius / mn;
    }

private:
    Reader& m_reader;
};

// Fills one rack tool from component c. For a ring gear c is the gear itself, and unusedTool
// selects the program's own ids there, because the REXS tool names belong on a tool component.
void readRackTool(OwnReader& own, const RexsComponent* c, bool unusedTool, double mn, RackTool& tool)
{
    if (unusedTool) {
        own.number(c, kOwnToolAddendum, Unit::None, tool.haP0);
        own.number(c, kOwnToolTipRadius, Unit::None, tool.rhoaP0);
    } else {
        own.number(c, kToolAddendum, Unit::None, tool.haP0);
        own.tipRadius(c, mn, tool.rhoaP0);
    }
    // The two switches must be read before the dimensions, since they choose the ids: a chamfer in
    // use stands under its REXS name, a switched-off one under the program's name, so its
    // dimensions survive without looking like part of the tool.
    own.boolean(c, kOwnChamferOn, tool.chamferOn);
    own.boolean(c, kOwnProtuberanceOn, tool.protuberanceOn);
    const bool chamfer = tool.chamferOn && !unusedTool;
    own.number(c, chamfer ? kChamferHeight : kOwnChamferHeight, Unit::None, tool.hFfP0);
    own.number(c, chamfer ? kChamferAngle : kOwnChamferAngle, Unit::Degree, tool.alfaKP0Deg);
    // The angle in radians is not in the file; it is derived here so that it matches the degrees.
    tool.alfaKP0 = radiansOf(tool.alfaKP0Deg);
    const bool protuberance = tool.protuberanceOn && !unusedTool;
    own.number(c, protuberance ? kProtuberanceHeight : kOwnProtuberanceHeight, Unit::None, tool.hFaP0);
    own.number(c, protuberance ? kProtuberanceAmount : kOwnProtuberanceSize, Unit::Millimetre, tool.prP0);
}

std::optional<PairDesign> ownDesign(Reader& reader, const StageParts& parts)
{
    // Returns a design only when every value was found. An empty result without a refusal means
    // the file is incomplete, and the data of foreignData then stands on its own.
    OwnReader own(reader);
    PairDesign d;
    d.kind = parts.kind;
    const RexsComponent* stage = parts.stage;
    const bool internal = parts.kind == GearKind::Internal;

    own.number(parts.gears[Gear::Pinion].gear, kNormalModule, Unit::Millimetre, d.mn);
    PerGear<double> helix;
    for (Gear g : kBothGears)
        own.number(parts.gears[g].gear, kHelixAngle, Unit::Degree, helix[g]);
    own.enumeration(stage, kOwnPinionHand, helixHandNamed, d.pinionHand);
    own.number(parts.gears[Gear::Pinion].left, kNormalPressureAngle, Unit::Degree, d.alfanDeg);
    own.number(stage, kCommonFaceWidth, Unit::Millimetre, d.faceWidth);
    // Stops before the helix angles are combined and before anything is divided by the module, as
    // both could still hold unread defaults.
    if (!own.complete || reader.failed())
        return std::nullopt;
    std::string why;
    // Here the hand stored in the file is passed along, so a spur pair, whose angles carry no
    // sign, can get its hand back too.
    const std::optional<HelixFromRexs> h = programHelix(helix.pinion, helix.wheel, d.kind, d.pinionHand, why);
    if (!h) {
        reader.refuse(parts.gears[Gear::Wheel].gear->label() + ", attribute " + kHelixAngle + ": " + why + ".");
        return std::nullopt;
    }
    d.betaDeg = h->betaDeg;
    d.pinionHand = h->pinionHand;
    d.beta = radiansOf(d.betaDeg);
    d.alfan = radiansOf(d.alfanDeg);

    for (Gear g : kBothGears) {
        const GearParts& part = parts.gears[g];
        GearDesign& gear = d.gear(g);
        own.teeth(part.gear, gear.z);
        // Teeth and tip diameter are stored in the file's sign convention and turned back to the
        // program's, which depends on the pair's kind and the gear. This must follow the read, as
        // it replaces the value in place.
        gear.z = programSigned(gear.z, d.kind, g);
        own.number(part.left, kShift, Unit::None, gear.x);
        own.number(part.left, kAddendum, Unit::None, gear.ha);
        own.number(part.gear, kTipDiameter, Unit::Millimetre, gear.da);
        gear.da = programSigned(gear.da, d.kind, g);
        own.boolean(part.gear, kOwnTipDiameterGiven, gear.daGiven);
        own.number(part.gear, kOwnClearance, Unit::None, gear.c);
        own.number(part.gear, kOwnRootRadius, Unit::None, gear.rof);
        own.number(part.gear, kOwnToolDepth, Unit::None, gear.haP0);
        own.whole(part.gear, kOwnTeethDrawn, gear.teethDrawn);
        own.number(part.gear, kOwnShiftWithoutBacklash, Unit::None, d.backlash.xNoBacklash[g]);
        const bool rackCut = g == Gear::Pinion || !internal;
        // The ring gear's finishing tool is the cutter, so its rack tool, kept but not in use, is
        // read from the gear component.
        readRackTool(own, rackCut ? part.tool : part.gear, !rackCut, d.mn, gear.tool);
    }

    own.number(stage, kMinimumNormalBacklash, Unit::Millimetre, d.backlash.jn);
    own.enumeration(stage, kOwnBacklashMethod, backlashMethodNamed, d.backlash.method);
    own.enumeration(stage, kOwnThinnedGear, thinnedGearNamed, d.backlash.thinned);
    own.enumeration(stage, kOwnThinningTechnology, thinningTechnologyNamed, d.backlash.technology);
    own.number(stage, kOwnExtraAmcSum, Unit::None, d.backlash.xsumBacklash);
    own.number(stage, kOwnShiftedCentreDistance, Unit::Millimetre, d.backlash.aShift);
    // Adding 0.0 turns a negative zero into a plain zero and leaves every other number unchanged,
    // so a centre distance of 0 does not come back as -0 after the sign conversion.
    d.backlash.aShift = programCentreDistance(d.backlash.aShift, d.kind) + 0.0;

    if (internal) {
        // May be null; the reads below then find nothing and the design counts as incomplete.
        const RexsComponent* cutter = parts.gears[Gear::Wheel].tool;
        own.teeth(cutter, d.cutter.z0);
        own.number(cutter, kShift, Unit::None, d.cutter.x0);
        own.tipRadius(cutter, d.mn, d.cutter.rhoA0);
    } else {
        // For an external pair the stage holds these values. The tip radius is already a factor
        // here, so nothing is divided by the module, unlike in the internal branch.
        own.number(stage, kOwnCutterTeeth, Unit::None, d.cutter.z0);
        own.number(stage, kOwnCutterShift, Unit::None, d.cutter.x0);
        own.number(stage, kOwnCutterTipRadius, Unit::None, d.cutter.rhoA0);
    }
    own.number(stage, kOwnCutterTipRadiusSaved, Unit::None, d.cutter.rhoA0Saved);
    own.boolean(stage, kOwnCutterFullRoundTip, d.cutter.fullRoundTip);

    own.whole(stage, kOwnTeethPosition, d.start.teethPosition);
    own.boolean(stage, kOwnShowZone, d.start.showZone);
    own.number(stage, kOwnRotationStep, Unit::Degree, d.drawing.omegaDeg);
    own.number(stage, kOwnRotationStepPitches, Unit::None, d.drawing.omegaPitches);
    own.whole(stage, kOwnFilletPoints, d.drawing.filletPoints);
    own.whole(stage, kOwnInvolutePoints, d.drawing.involutePoints);
    own.whole(stage, kOwnFilletPointsReduced, d.drawing.filletPointsReduced);
    own.whole(stage, kOwnInvolutePointsReduced, d.drawing.involutePointsReduced);
    own.enumeration(stage, kOwnAngleNotation, angleNotationNamed, d.drawing.notation);
    // The one check for everything read since the first one; a design with even one gap is dropped
    // as a whole instead of being returned with defaults.
    if (!own.complete || reader.failed())
        return std::nullopt;
    return d;
}

// Builds the line a user picks a stage by. The place counts from 0 and is shown from 1. Without
// parts or data the line ends after the label, and a gear whose teeth could not be read shows "?".
std::string describe(const RexsComponent& stage, const StageParts* parts, std::size_t place, const RexsPairData* data)
{
    std::string text = "Stage " + std::to_string(place + 1) + ": " + stage.label();
    if (!parts || !data)
        return text;
    const auto teeth = [&](Gear g) {
        // The absolute value hides the program's sign convention, so a ring gear stored with -80
        // teeth is shown with 80.
        const std::optional<RexsNumber>& t = data->gears[g].teeth;
        return t ? exactText(std::abs(t->value)) : std::string("?");
    };
    text += ", z1 = " + teeth(Gear::Pinion) + ", z2 = " + teeth(Gear::Wheel);
    if (parts->kind == GearKind::Internal)
        text += " (ring gear)";
    if (data->normalModule)
        text += ", mn = " + exactText(data->normalModule->value) + " mm";
    return text;
}

// The version text must match exactly; any other one is refused before a component is looked at,
// since ids and units could mean something else there.
bool supportedVersion(const RexsModel& model, std::string& refusal)
{
    if (model.version == kRexsVersion)
        return true;
    refusal = "The file is REXS version \"" + model.version + "\": the program reads version "
        + std::string(kRexsVersion) + ".";
    return false;
}

}  // namespace

// The common beginning of refusals about a value, such as "..., attribute normal_module = 4 mm",
// to which the caller adds the reason.
std::string RexsSource::text() const
{
    return component + ", attribute " + attribute + " = " + value;
}

RexsStageList cylindricalStages(const RexsModel& model)
{
    RexsStageList list;
    if (!supportedVersion(model, list.refusal))
        return list;
    const std::vector<const RexsComponent*> stages = stagesOf(model);
    if (stages.empty()) {
        // Names the stage types the file does hold, found by the ending "_stage", so the user sees
        // why nothing could be read. A type that occurs several times is listed once.
        std::string others;
        for (const RexsComponent& c : model.components)
            if (c.type.size() > 6 && c.type.compare(c.type.size() - 6, 6, "_stage") == 0
                && others.find(c.type) == std::string::npos)
                others += (others.empty() ? "" : ", ") + c.type;
        list.refusal = "The file holds no cylindrical stage (cylindrical_stage), so there is no gear pair in it "
                       "the program can read"
            + (others.empty() ? std::string(".") : " (its stages: " + others + ").");
        return list;
    }
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const RexsComponent& stage = *stages[i];
        RexsStageSummary summary;
        summary.componentId = stage.id;
        summary.name = stage.name;
        std::string why;
        // A stage whose gears cannot be found is still listed, marked "(no gears)". Leaving it out
        // would shift the numbers of the stages after it against the index readCylindricalStage
        // takes.
        const std::optional<StageParts> parts = partsOf(model, stage, why);
        if (parts) {
            // A fresh reader for each stage keeps a fault in one from blanking the next. Its
            // refusal is not reported here; the summary shows what was read up to the fault, and
            // the message appears when that stage is read.
            Reader reader;
            const RexsPairData data = foreignData(reader, *parts);
            for (Gear g : kBothGears)
                if (data.gears[g].teeth)
                    summary.teeth[g] = std::abs(data.gears[g].teeth->value);
            if (data.normalModule)
                summary.normalModule = data.normalModule->value;
            summary.internal = parts->kind == GearKind::Internal;
            summary.description = describe(stage, &*parts, i, &data);
        } else {
            summary.description = describe(stage, nullptr, i, nullptr) + " (no gears)";
        }
        list.stages.push_back(std::move(summary));
    }
    return list;
}

RexsPairReading readCylindricalStage(const RexsModel& model, std::size_t stage)
{
    RexsPairReading reading;
    if (!supportedVersion(model, reading.refusal))
        return reading;
    const std::vector<const RexsComponent*> stages = stagesOf(model);
    // The index counts from 0, the message from 1: index 2 in a file of two stages is reported as
    // "not 3". A file without any stage gets the fuller message of the list instead.
    if (stage >= stages.size()) {
        reading.refusal = stages.empty() ? cylindricalStages(model).refusal
                                         : "The file has " + std::to_string(stages.size())
                                  + (stages.size() == 1 ? " cylindrical stage" : " cylindrical stages") + ", not "
                                  + std::to_string(stage + 1) + ".";
        return reading;
    }
    const std::optional<StageParts> parts = partsOf(model, *stages[stage], reading.refusal);
    if (!parts)
        return reading;
    Reader reader;
    // The general reading runs first even for the program's own files, so its data is there to
    // fall back on when the exact design turns out incomplete.
    reading.data = foreignData(reader, *parts);
    if (reader.failed()) {
        reading.refusal = reader.refusal;
        return reading;
    }
    // Both signs are needed: the application id says who wrote the file, and the backlash method
    // shows that this stage carries the program's own attributes.
    const bool ownFile = model.applicationId == kRexsApplicationId && parts->stage->attribute(kOwnBacklashMethod);
    if (ownFile) {
        reading.ownDesign = ownDesign(reader, *parts);
        // The reader had no refusal before ownDesign ran, so one found now comes from the
        // program's own attributes. A faulty value there refuses the reading, whereas a missing
        // one only leaves ownDesign empty.
        if (reader.failed()) {
            reading.refusal = reader.refusal;
            reading.ownDesign.reset();
        }
    }
    return reading;
}

}  // namespace trovana
