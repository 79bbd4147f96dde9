#pragma once

// Designs that the windows accept, drawn at random (random_pairs.h) and
// typed into the windows' rules as a designer types them: the teeth, the
// module and the angles first, then the addenda, clearances and shifts, the
// tools, the shaper cutter of an internal wheel, and now and then a face
// width, a hand, a typed tip diameter, drawing settings, a backlash with its
// method, thinning and technology, the DMS notation or a starting position.

#include "cutter/shaper_cutter.h"
#include "forms/pair_inputs.h"
#include "model/fp_guard.h"
#include "model/number_format.h"
#include "pair/random_pairs.h"

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace trovana::testing {

// One design typed into the windows: the inputs and their texts, in a
// designer's order.
struct Typed {
    std::vector<std::pair<PairInput, std::string>> inputs;
    std::string description;
};

inline PairInput field(Field f) { return {PairInputKind::Field, f, Gear::Pinion}; }
inline PairInput ofGear(PairInputKind kind, Gear g) { return {kind, Field::PinionTeeth, g}; }
inline PairInput of(PairInputKind kind) { return {kind, Field::PinionTeeth, Gear::Pinion}; }

class Designs {
public:
    explicit Designs(unsigned seed)
        : m_sampler(seed)
        , m_rng(seed)
    {
    }

    Typed draw()
    {
        const RandomPair pair = m_sampler.draw();
        const PairDesign& d = pair.state.design;
        Typed t;
        t.description = pair.description;
        auto add = [&](PairInput input, const std::string& text) { t.inputs.emplace_back(input, text); };
        auto number = [&](PairInput input, double v) { add(input, exactText(v)); };
        const bool internal = d.internal();
        number(field(Field::PinionTeeth), d.gear(Gear::Pinion).z);
        number(field(Field::WheelTeeth), d.gear(Gear::Wheel).z);
        number(field(Field::NormalModule), d.mn);
        number(field(Field::HelixAngle), d.betaDeg);
        number(field(Field::PressureAngle), d.alfanDeg);
        for (Gear g : kBothGears)
            number(field(gearField(GearInput::Addendum, g)), d.gear(g).ha);
        for (Gear g : kBothGears)
            number(field(gearField(GearInput::Clearance, g)), d.gear(g).c);
        for (Gear g : kBothGears)
            number(field(gearField(GearInput::Shift, g)), d.gear(g).x);
        for (Gear g : kBothGears) {
            if (g == Gear::Wheel && internal)
                continue;
            number(field(gearField(GearInput::RootRadius, g)), d.gear(g).rof);
            const RackTool& tool = d.gear(g).tool;
            if (tool.chamferOn) {
                number(ofGear(PairInputKind::Chamfer, g), tool.alfaKP0 * 180 / kPi);
                number(ofGear(PairInputKind::ChamferHeight, g), tool.hFfP0);
            }
            if (tool.protuberanceOn) {
                number(ofGear(PairInputKind::ProtuberanceHeight, g), tool.hFaP0);
                number(ofGear(PairInputKind::Protuberance, g), tool.prP0);
            }
        }
        if (internal) {
            number(of(PairInputKind::CutterTeeth), pair.z0);
            number(of(PairInputKind::CutterShift), pair.x0);
            if (pair.tip == CutterTip::FullyRounded)
                add(of(PairInputKind::CutterFullRounding), "on");
            else if (pair.tip == CutterTip::Rounded)
                m_roundedShare = pair.radiusShare;
        }
        if (chance(0.5))
            number(of(PairInputKind::FaceWidth), uniform(5, 120));
        if (chance(0.5))
            add(of(PairInputKind::Hand), chance(0.5) ? "right" : "left");
        if (chance(0.3))
            number(field(Field::PinionTipDiameter), d.gear(Gear::Pinion).da + uniform(-0.5, 0.2) * d.mn);
        if (chance(0.2))
            number(field(Field::RotationStep), uniform(0.1, 10));
        if (chance(0.2))
            number(field(Field::PinionTeethDrawn), std::round(uniform(0, 6)));
        if (chance(0.6)) {
            static const char* const methods[] = {"thinning", "extra-amc", "shift"};
            add(of(PairInputKind::BacklashMethod), methods[std::uniform_int_distribution<int>(0, 2)(m_rng)]);
            if (chance(0.5))
                add(of(PairInputKind::Thinning), chance(0.5) ? "pinion" : "wheel");
            if (chance(0.5))
                add(of(PairInputKind::Technology), "reground");
            number(field(Field::Backlash), uniform(0.01, 0.3) * d.mn);
        }
        if (chance(0.2))
            add(of(PairInputKind::AngleNotation), "dms");
        if (chance(0.2))
            add(of(PairInputKind::TeethPosition), chance(0.5) ? "start" : "end");
        return t;
    }

    // The share of the full rounding a rounded cutter tip takes, once the
    // cutter is in place; none for the other tips.
    std::optional<double> takeRoundedShare()
    {
        const std::optional<double> share = m_roundedShare;
        m_roundedShare.reset();
        return share;
    }

private:
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }

    PairSampler m_sampler;
    std::mt19937 m_rng;
    std::optional<double> m_roundedShare;
};

// A reporter that keeps nothing: refusals are seen through the session.
class Silent : public Reporter {
protected:
    void showMessage(Caption, std::string_view) override {}
    void handleRequest(const Request&) override {}
};

// The pair of the typed inputs, or none when the windows refuse one.
inline std::optional<GearPairState> typedPair(const Typed& t, std::optional<double> roundedShare)
{
    Silent silent;
    PairInputSession session(silent);
    for (const auto& [input, text] : t.inputs) {
        if (!session.apply(input, text))
            return std::nullopt;
        // A rounded cutter tip, as a share of the full rounding of the cutter
        // now in place.
        if (input.kind == PairInputKind::CutterShift && roundedShare) {
            GearPairState trial = session.state();
            if (fp::runGuarded([&] { computeFullRounding(trial.design, trial.results, silent); }) != fp::Fault::None)
                return std::nullopt;
            if (!session.apply(of(PairInputKind::CutterTipRadius), exactText(*roundedShare * trial.design.cutter.rhoA0)))
                return std::nullopt;
        }
    }
    if (session.lastInputRefused())
        return std::nullopt;
    return session.state();
}

}  // namespace trovana::testing
