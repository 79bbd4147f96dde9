/*
 * Turns a pair into a file model and a model back into a pair. Saving completes the results on a
 * copy and builds the model from that. Opening reads the stage and then takes one of two ways: a
 * design saved by this program is checked as a whole and rebuilt, while the values of another
 * program's file are typed one after another into an input session that starts from the default
 * pair. Both ways collect the messages of the windows' rules instead of showing them; they become
 * the refusal, or the remarks that go with the opened pair. The first refusal ends an opening, and
 * no pair is returned with it.
 */
#include "forms/pair_file.h"

#include "forms/main_window_fields.h"
#include "forms/pair_inputs.h"
#include "model/fp_guard.h"
#include "model/number_format.h"
#include "model/reporter.h"
#include "pair/pair_of_design.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace trovana {

namespace {

// A tip diameter of the file this close to the one the tip clearances give
// [mm] is left to follow them.
constexpr double kTipDiameterAgreement = 0.5e-3;

// The messages the windows' rules would show, kept.
class Collected : public Reporter {
public:
    // In the order they were shown, which refusal and the remarks rely on.
    std::vector<std::pair<Caption, std::string>> messages;

    // The message that refused an input: its error, else the first message.
    std::string refusal() const
    {
        // An error wins even when a warning came before it, since the warning alone need not be
        // why the input was turned down.
        for (const auto& [caption, text] : messages)
            if (caption == Caption::Error)
                return text;
        return messages.empty() ? std::string() : messages.front().second;
    }

protected:
    void showMessage(Caption caption, std::string_view text) override { messages.emplace_back(caption, std::string(text)); }
    // Requests are dropped: this reporter keeps messages and has no window to act on.
    void handleRequest(const Request&) override {}
};

// A message as one line: the windows break some with \r.
std::string oneLine(std::string text)
{
    // Replaced one for one, so "\r\n" leaves two spaces.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// "z1", "mn", "h*aP1", "da2": the field's label.
std::string fieldName(Field field)
{
    return std::string(fieldRow(field).symbol) + fieldRow(field).subscript;
}

// The field's limits, with the wheel's teeth by their magnitude and an
// internal wheel's tip diameter with its sign turned, as its validator
// holds them.
bool withinFieldLimits(const PairDesign& d, Field field)
{
    // A wheel of -60 teeth is tested as 60, and an internal wheel's tip diameter of -118 mm as
    // 118. A positive tip diameter of an internal wheel is tested as a negative one.
    double v = fieldValueOf(d, field);
    if (field == Field::WheelTeeth)
        v = std::abs(v);
    if (field == Field::WheelTipDiameter && d.internal())
        v = -v;
    return withinLimits(field, v);
}

bool finiteDesign(const PairDesign& d)
{
    // Listed by hand: a number added to the design is tested here only when it is added to this
    // list or to the one for the gears below.
    std::vector<double> values{d.mn, d.betaDeg, d.alfanDeg, d.faceWidth, d.backlash.jn, d.backlash.xsumBacklash,
                               d.backlash.aShift, d.cutter.z0, d.cutter.x0, d.cutter.rhoA0, d.cutter.rhoA0Saved,
                               d.drawing.omegaDeg, d.drawing.omegaPitches};
    for (Gear g : kBothGears) {
        const GearDesign& gear = d.gear(g);
        const RackTool& t = gear.tool;
        values.insert(values.end(), {gear.z, gear.x, gear.ha, gear.c, gear.rof, gear.da, gear.haP0,
                                     d.backlash.xNoBacklash[g], t.haP0, t.rhoaP0, t.hFfP0, t.alfaKP0Deg, t.hFaP0, t.prP0});
    }
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

PairOpening refused(std::string why)
{
    PairOpening opening;
    opening.refusal = std::move(why);
    return opening;
}

// The program's own file: the design as saved, if the windows could hold it.
PairOpening ownPair(const PairDesign& design)
{
    // Comes before the limits because NaN compares false with any number, so a comparison with a
    // limit need not catch it.
    if (!finiteDesign(design))
        return refused("The file of the program holds a value that is no number.");
    for (Field field : allFields())
        if (!withinFieldLimits(design, field))
            return refused("The file gives " + fieldName(field) + " = " + exactText(fieldValueOf(design, field)) + ": "
                           + oneLine(fieldRow(field).refusal));
    if (design.start.teethPosition < 0 || design.start.teethPosition > 4)
        return refused("The file gives the position of teeth " + std::to_string(design.start.teethPosition)
                       + ": it is one of 0 to 4.");
    Collected messages;
    PairOpening opening;
    GearPairState pair;
    // The pair is assigned inside the guarded call, so after a fault it is still the empty one;
    // the fault is therefore tested before the messages or the pair are used.
    const fp::Fault fault = fp::runGuarded([&] { pair = pairOfDesign(design, messages); });
    if (fault != fp::Fault::None)
        return refused("The pair of the file cannot be built: " + std::string(fp::faultText(fault)));
    // One error refuses the file, and the remarks gathered so far go with the discarded opening.
    // Other messages are kept, one to a line.
    for (const auto& [caption, text] : messages.messages) {
        if (caption == Caption::Error)
            return refused("The pair of the file cannot be built: " + oneLine(text));
        opening.remarks += (opening.remarks.empty() ? "" : "\n") + oneLine(text);
    }
    opening.pair = pair;
    opening.ownFile = true;
    return opening;
}

// Another program's file, typed into the windows.
class ForeignOpening {
public:
    // The data is held by reference, so the reading it belongs to must outlive this object.
    explicit ForeignOpening(const RexsPairData& data)
        : m_data(data)
    {
    }

    // The tips are compared with the roots after the last value is typed, because shifts,
    // clearances and tools typed on the way still move both circles. The remarks come last for the
    // same reason: they print values of the finished design.
    PairOpening open()
    {
        if (!typeAll())
            return refused(m_refusal);
        if (!tipsAboveRoots())
            return refused(m_refusal);
        PairOpening opening;
        opening.pair = m_session.state();
        opening.remarks = remarks();
        return opening;
    }

private:
    using ValueText = std::function<std::string(const PairDesign&)>;

    // These three fill the members that the input's kind does not use with placeholders. The
    // session reads the field for the kind Field alone, and the gear for the rack tool kinds
    // alone.
    static PairInput field(Field f) { return {PairInputKind::Field, f, Gear::Pinion}; }
    static PairInput ofGear(PairInputKind kind, Gear g) { return {kind, Field::PinionTeeth, g}; }
    static PairInput of(PairInputKind kind) { return {kind, Field::PinionTeeth, Gear::Pinion}; }

    // The value typed as its exact text; false, with the refusal naming the
    // file's component, attribute and value, when its window refuses it.
    bool type(const PairInput& input, const RexsNumber& n) { return typeText(input, exactText(n.value), n.source); }

    bool typeText(const PairInput& input, const std::string& text, const RexsSource& source)
    {
        // Emptied for each input, so that a refusal quotes this input's message and an earlier
        // remark is not kept twice.
        m_messages.messages.clear();
        if (m_session.apply(input, text)) {
            // A value can be taken with a message, such as a warning; it is kept for the remarks.
            for (const auto& [caption, message] : m_messages.messages)
                m_said.push_back(oneLine(message));
            return true;
        }
        // The window's own message is preferred. The session's refusal stands in when the input
        // was turned down without one, as for a tool field of an internal wheel.
        const std::string why = m_messages.refusal();
        m_refusal = source.text() + ": " + oneLine(why.empty() ? m_session.refusal() : why);
        return false;
    }

    // A value the file gives, or the default kept and listed.
    bool typeOrKeep(const PairInput& input, const std::optional<RexsNumber>& n, std::string what, ValueText shown)
    {
        if (n)
            return type(input, *n);
        // A function is stored, not the text: inputs typed later can still change the value, and
        // the remarks must show the one the pair ends up with.
        m_defaults.emplace_back(std::move(what), std::move(shown));
        return true;
    }

    bool typeField(Field f, const std::optional<RexsNumber>& n, const std::string& what, const std::string& unit = "")
    {
        return typeOrKeep(field(f), n, what + " " + fieldName(f),
                          [f, unit](const PairDesign& d) { return exactText(fieldValueOf(d, f)) + unit; });
    }

    bool typeAll()
    {
        const RexsPairData& data = m_data;
        const auto pinion = [&](auto member) -> const std::optional<RexsNumber>& { return data.gears[Gear::Pinion].*member; };
        const auto wheel = [&](auto member) -> const std::optional<RexsNumber>& { return data.gears[Gear::Wheel].*member; };
        // The teeth and the module have no default to fall back on and are dereferenced untested,
        // so the reading must hold them. The wheel's teeth come early because their sign makes the
        // pair internal, which decides whether the session accepts rack tool or shaper cutter
        // inputs.
        if (!type(field(Field::PinionTeeth), *pinion(&RexsGearData::teeth))
            || !type(field(Field::WheelTeeth), *wheel(&RexsGearData::teeth))
            || !type(field(Field::NormalModule), *data.normalModule))
            return false;
        if (!typeField(Field::HelixAngle, data.helixAngle, "helix angle", "°")
            || !typeField(Field::PressureAngle, data.pressureAngle, "normal pressure angle", "°"))
            return false;
        // The hand is typed as a word and a refusal names the helix angle as its source, so a hand
        // in the data requires a helix angle there too.
        if (data.pinionHand
            && !typeText(of(PairInputKind::Hand), data.pinionHand == HelixHand::Right ? "right" : "left",
                         data.helixAngle->source))
            return false;
        for (Gear g : kBothGears)
            if (!typeField(gearField(GearInput::Addendum, g), data.gears[g].addendum, "addendum coefficient"))
                return false;
        // The clearance under a gear's tip is what the mate's tool cuts
        // deeper than the gear's addendum.
        for (Gear g : kBothGears) {
            // Changed in a copy that keeps the source of the tool's addendum, so a refusal names
            // the attribute the file really has. With a mate's tool addendum of 1.25 and an
            // addendum of 1 the clearance typed is 0.25. The addendum is read from the session,
            // after the loop above, so a default one counts too.
            std::optional<RexsNumber> clearance = data.gears[mate(g)].toolAddendum;
            if (clearance)
                clearance->value -= m_session.state().design.gear(g).ha;
            if (!typeField(gearField(GearInput::Clearance, g), clearance, "tip clearance coefficient"))
                return false;
        }
        for (Gear g : kBothGears)
            if (!typeField(gearField(GearInput::Shift, g), data.gears[g].shift, "addendum modification coefficient"))
                return false;
        const bool internal = data.kind == GearKind::Internal;
        for (Gear g : kBothGears) {
            // A ring gear has no rack tool; its root comes from the shaper cutter typed below.
            if (g == Gear::Wheel && internal)
                continue;
            if (!typeField(gearField(GearInput::RootRadius, g), data.gears[g].rootRadius, "root rounding coefficient")
                || !typeTool(g))
                return false;
        }
        if (internal) {
            // Makes the function that prints one value of the cutter for the list of defaults.
            const auto cutter = [](auto member) {
                return [member](const PairDesign& d) { return exactText(d.cutter.*member); };
            };
            if (!typeOrKeep(of(PairInputKind::CutterTeeth), data.cutterTeeth, "shaper cutter teeth z0",
                            cutter(&ShaperCutterDesign::z0))
                || !typeOrKeep(of(PairInputKind::CutterShift), data.cutterShift, "shaper cutter shift x0",
                               cutter(&ShaperCutterDesign::x0))
                || !typeOrKeep(of(PairInputKind::CutterTipRadius), data.cutterTipRadius,
                               "shaper cutter tip radius coefficient ρ*a0", cutter(&ShaperCutterDesign::rhoA0)))
                return false;
        }
        if (!typeOrKeep(of(PairInputKind::FaceWidth), data.faceWidth, "face width b",
                        [](const PairDesign& d) { return exactText(d.faceWidth) + " mm"; }))
            return false;
        for (Gear g : kBothGears) {
            const Field f = gearField(GearInput::TipDiameter, g);
            const std::optional<RexsNumber>& da = data.gears[g].tipDiameter;
            // Nothing is typed for a missing diameter: it keeps following the clearance and is
            // listed with the value that results.
            if (!da) {
                m_defaults.emplace_back("tip diameter " + fieldName(f),
                                        [f](const PairDesign& d) { return formatFixed(fieldValueOf(d, f), 0, 3) + " mm from the tip clearance"; });
                continue;
            }
            // A diameter typed in would no longer follow the clearance. One that differs by 0.0004
            // mm is therefore left alone, and one that differs by 0.0006 mm is typed.
            if (std::abs(da->value - m_session.state().design.gear(g).da) > kTipDiameterAgreement && !type(field(f), *da))
                return false;
        }
        // A backlash given as zero is neither typed nor listed as a default; one the file leaves
        // out is listed.
        if (data.backlash && data.backlash->value != 0)
            return type(field(Field::Backlash), *data.backlash);
        if (!data.backlash)
            m_defaults.emplace_back("normal backlash jn", [](const PairDesign& d) { return exactText(d.backlash.jn) + " mm"; });
        return true;
    }

    // The chamfering edge and the protuberance of the rack tool of `g`, each
    // switched on when the file gives its angle or its size.
    bool typeTool(Gear g)
    {
        const RexsGearData& gear = m_data.gears[g];
        const std::string tool = g == Gear::Pinion ? "the pinion's tool: " : "the wheel's tool: ";
        // The angle goes first, since typing it switches the chamfer on. A chamfer height without
        // an angle is not used.
        if (gear.chamferAngle) {
            if (!type(ofGear(PairInputKind::Chamfer, g), *gear.chamferAngle)
                || !typeOrKeep(ofGear(PairInputKind::ChamferHeight, g), gear.chamferHeight, tool + "chamfer height h*FfP0",
                               [g](const PairDesign& d) { return exactText(d.gear(g).tool.hFfP0); }))
                return false;
        }
        // The height goes before the size: the size switches the protuberance on, and the dialog
        // then judges it with the file's height already in place. A height without a size is not
        // used.
        if (gear.protuberanceSize) {
            if (!typeOrKeep(ofGear(PairInputKind::ProtuberanceHeight, g), gear.protuberanceHeight,
                            tool + "protuberance height h*FaP0",
                            [g](const PairDesign& d) { return exactText(d.gear(g).tool.hFaP0); })
                || !type(ofGear(PairInputKind::Protuberance, g), *gear.protuberanceSize))
                return false;
        }
        return true;
    }

    // A tip that the file puts at or below the root of its gear (above the
    // root of a ring gear, whose teeth point inwards).
    bool tipsAboveRoots()
    {
        const GearPairState& s = m_session.state();
        for (Gear g : kBothGears) {
            // A tip diameter that the file does not give is not tested here.
            const std::optional<RexsNumber>& da = m_data.gears[g].tipDiameter;
            if (!da)
                continue;
            const bool ring = g == Gear::Wheel && s.design.internal();
            // Magnitudes, because the diameters of an internal wheel are negative.
            const double tip = std::abs(s.design.gear(g).da);
            const double root = std::abs(s.results.gear(g).df);
            // Equal circles are refused as well, as they leave no tooth height. With a root circle
            // of 126 mm a ring gear passes with a tip circle of 118 mm and is refused from 126 mm
            // on; an external gear is refused up to 126 mm.
            if (ring ? tip >= root : tip <= root) {
                m_refusal = da->source.text() + ": the tip lies " + (ring ? "outside" : "inside")
                    + " the root circle of " + formatFixed(root, 0, 3) + " mm that the pair's tool cuts.";
                return false;
            }
        }
        return true;
    }

    std::string remarks() const
    {
        // Defaults first, then the reader's notes, then what the windows said; empty when there is
        // none of these, and the opening then shows no message.
        std::string text;
        const PairDesign& d = m_session.state().design;
        if (!m_defaults.empty()) {
            text = "The file does not give these values; the program takes:";
            for (const auto& [what, shown] : m_defaults)
                text += "\n  " + what + " = " + shown(d);
        }
        for (const std::string& note : m_data.notes)
            text += (text.empty() ? "" : "\n") + note;
        for (const std::string& said : m_said)
            text += (text.empty() ? "" : "\n") + said;
        return text;
    }

    const RexsPairData& m_data;
    // Declared before the session, which is given this reporter when it is constructed: members
    // are initialised in the order of their declaration.
    Collected m_messages;
    PairInputSession m_session{m_messages};
    std::vector<std::pair<std::string, ValueText>> m_defaults;
    std::vector<std::string> m_said;
    std::string m_refusal;
};

}  // namespace

std::optional<RexsModel> pairModelToSave(const GearPairState& pair, const std::string& date, std::string& refusal)
{
    // The completion writes into the design and results it is given, so it gets a copy and the
    // pair in the window stays as it is. Its messages are collected and dropped.
    GearPairState copy = pair;
    Collected quiet;
    const fp::Fault fault = fp::runGuarded([&] { completeResultsForFile(copy.design, copy.results, quiet); });
    // The refusal is written on this path alone; a caller that passes an empty string can tell
    // success by its still being empty.
    if (fault != fp::Fault::None) {
        refusal = fp::faultText(fault);
        return std::nullopt;
    }
    return pairRexsModel(copy.design, copy.results, {TROVANA_VERSION, date});
}

PairOpening pairFromModel(const RexsModel& model, std::size_t stage)
{
    // A design saved by this program takes precedence over the single values of the reading, which
    // are used only when there is none.
    const RexsPairReading reading = readCylindricalStage(model, stage);
    if (!reading.refusal.empty())
        return refused(reading.refusal);
    if (reading.ownDesign)
        return ownPair(*reading.ownDesign);
    // The temporary object refers to the reading's data, which lives until this function returns.
    return ForeignOpening(reading.data).open();
}

}  // namespace trovana
