#pragma once

// Pairs the main window and its dialogs accept, drawn at random, and
// applied as the windows apply them: for the properties that must hold for
// every pair a designer can reach.

#include "cutter/shaper_cutter.h"
#include "flank/chamfer.h"
#include "flank/tool_parameters.h"
#include "model/involute.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "pair/contact_ratio.h"
#include "pair/recompute.h"
#include "support/default_pairs.h"

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

namespace trovana::testing {

// What the main window's apply step does after an input of an internal
// pair: recompute, then give the cutter the wheel's root radius and
// compute its tip rounding, then recompute again; without a backlash the
// pair is built at the zero-backlash centre distance.
inline void applyInternal(GearPairState& s, Reporter& r)
{
    if (std::abs(s.design.gear(Gear::Wheel).z) <= s.design.cutter.z0)
        s.design.cutter.z0 = std::abs(s.design.gear(Gear::Wheel).z) - 1;
    recomputePair(s.design, s.results, r);
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    s.design.cutter.rhoA0 = s.design.cutter.rhoA0Saved = s.design.gear(Gear::Wheel).rof;
    s.results.cutter.rhoA0mm = s.design.gear(Gear::Wheel).rof * s.design.mn;
    s.design.cutter.fullRoundTip = false;
    computeTipRounding(s.design, s.results, r);
    s.results.mesh.x0limWarned = s.results.mesh.xlimWarnedInternal = false;
    recomputePair(s.design, s.results, r);
}

// Inputs that the main window and its dialogs accept, drawn at random.
// The cutter's tip radius is a share of the fully rounded one, known only
// once the cutter is in place.
enum class CutterTip { Sharp, Rounded, FullyRounded };

struct RandomPair {
    GearPairState state;  // inputs of the main window and the tool dialog
    double z0 = 35, x0 = 0;
    CutterTip tip = CutterTip::Sharp;
    double radiusShare = 0;
    std::string description;
};

class PairSampler {
public:
    explicit PairSampler(unsigned seed)
        : m_rng(seed)
    {
    }

    RandomPair draw()
    {
        RandomPair pair;
        GearPairState& s = pair.state;
        s = defaultPair();
        const bool internal = chance(0.4);
        // Now and then a rack or a helix far from the usual ones, as the
        // fields accept them.
        setBeta(s, chance(0.5) ? (chance(0.9) ? uniform(3, 35) : uniform(35, 89.9)) : 0);
        setAlfan(s, chance(0.9) ? uniform(14.5, 25) : uniform(3, 40));
        s.design.mn = std::exp(uniform(std::log(0.5), std::log(20)));
        GearDesign& pinion = s.design.gear(Gear::Pinion);
        GearDesign& wheel = s.design.gear(Gear::Wheel);
        pinion.z = chance(0.8) ? std::round(uniform(6, 60)) : uniform(6, 60);
        if (internal) {
            // Now and then the pair z1 = -z2 of its own formulas.
            wheel.z = chance(0.05) ? -pinion.z : -std::round(uniform(pinion.z + 5, 160));
            s.design.kind = GearKind::Internal;
        } else {
            wheel.z = std::round(uniform(pinion.z, 160));
        }
        for (Gear g : kBothGears)
            s.design.gear(g).ha = uniform(0.8, 1.25);
        for (Gear g : kBothGears)
            s.design.gear(g).c = uniform(0.1, 0.4);
        for (Gear g : kBothGears)
            s.design.gear(g).haP0 = s.design.gear(mate(g)).ha + s.design.gear(mate(g)).c;
        // An internal wheel is cut by the shaper cutter, with a sharp tip first.
        for (Gear g : kBothGears) {
            GearDesign& gear = s.design.gear(g);
            gear.rof = g == Gear::Wheel && internal ? 0 : uniform(0, 1) * toolRhoMax(gear.haP0, s.design.alfan);
        }
        chooseShifts(s);
        syncToolFromInputs(s.design, Gear::Pinion);
        syncToolFromInputs(s.design, Gear::Wheel);
        std::ostringstream text;
        text << "z1 " << pinion.z << " z2 " << wheel.z << " mn " << s.design.mn << " beta " << s.design.betaDeg
             << " alfan " << s.design.alfanDeg << " ha " << pinion.ha << "/" << wheel.ha << " c " << pinion.c << "/"
             << wheel.c << " rof " << pinion.rof << "/" << wheel.rof << " x " << pinion.x << "/" << wheel.x;
        chooseTool(s, Gear::Pinion, text);
        if (!internal)
            chooseTool(s, Gear::Wheel, text);

        if (internal && std::abs(wheel.z) > 5) {
            const double wheelTeeth = std::abs(wheel.z);
            pair.z0 = chance(0.8) ? std::round(uniform(4, wheelTeeth - 1)) : uniform(4, wheelTeeth - 0.5);
            pair.x0 = chance(0.7) ? uniform(-0.6, 0.6) : uniform(-2, 3);
            const double tip = uniform(0, 1);
            pair.tip = tip < 0.25 ? CutterTip::Sharp : tip < 0.5 ? CutterTip::FullyRounded : CutterTip::Rounded;
            pair.radiusShare = uniform(0, 1);
            text << " | cutter z0 " << pair.z0 << " x0 " << pair.x0 << " tip " << static_cast<int>(pair.tip)
                 << " share " << pair.radiusShare;
        }
        pair.description = text.str();
        return pair;
    }

private:
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }

    // The AMC fields refuse a sum beyond the critical one.
    void chooseShifts(GearPairState& s)
    {
        GearDesign& pinion = s.design.gear(Gear::Pinion);
        GearDesign& wheel = s.design.gear(Gear::Wheel);
        const double alfat = std::atan(std::tan(s.design.alfan) / std::cos(s.design.beta));
        const double xlim = criticalAmcSum(pinion.z + wheel.z, alfat, s.design.alfan);
        for (int attempt = 0; attempt < 20; ++attempt) {
            pinion.x = uniform(-0.6, 1.2);
            wheel.x = uniform(-0.6, 1.2);
            const double sum = pinion.x + wheel.x;
            if (s.design.kind == GearKind::Internal ? sum < xlim - 1e-5 : sum > xlim + 1e-5)
                return;
        }
        pinion.x = wheel.x = 0;
    }

    // Chamfering edge and protuberance of one rack tool, in the tool
    // dialog's limits.
    void chooseTool(GearPairState& s, Gear g, std::ostringstream& text)
    {
        GearDesign& gear = s.design.gear(g);
        RackTool& tool = gear.tool;
        const bool chamfer = chance(0.4);
        const bool protuberance = chance(0.4);
        const double hFf = uniform(0.01, 1) * gear.ha;
        const double alfaK = uniform(s.design.alfan + 1e-7, std::numbers::pi / 2 - 1e-7);
        const double hFa = uniform(0.05, 0.95) * tool.haP0;
        const double pr = uniform(0.01, 1) * std::sin(s.design.alfan) * (tool.haP0 - hFa) * s.design.mn;
        tool.chamferOn = chamfer;
        tool.hFfP0 = hFf;
        tool.alfaKP0 = alfaK;
        tool.protuberanceOn = protuberance;
        tool.hFaP0 = hFa;
        tool.prP0 = pr;
        text << (g == Gear::Pinion ? " | pinion tool" : " | wheel tool");
        if (chamfer)
            text << " chamfer " << hFf << " at " << alfaK;
        if (protuberance)
            text << " protuberance " << pr << " mm at " << hFa;
    }

    std::mt19937 m_rng;
};

// Applies a drawn pair as the windows do: the main window's apply step
// (for an internal pair with the cutter synchronised to the wheel root
// radius), the tool dialog's switches, then for an internal pair the Fellow
// cutter dialog's teeth and shift and its tip radius, from 0 to the fully
// rounded one, or its "Fully rounded tip".
inline GearPairState applyAsTheWindowsDo(const RandomPair& pair, Reporter& r)
{
    GearPairState s = pair.state;
    // The tool dialog's switches come after the main window's apply step.
    PerGear<RackTool> switchedOn;
    for (Gear g : kBothGears) {
        RackTool& tool = s.design.gear(g).tool;
        switchedOn[g] = tool;
        tool.chamferOn = tool.protuberanceOn = false;
    }
    if (s.design.kind == GearKind::Internal) {
        applyInternal(s, r);
    } else {
        recomputePair(s.design, s.results, r);
        s.results.mesh.a = s.results.mesh.aw;
        s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    }

    for (Gear g : kBothGears) {
        RackTool& tool = s.design.gear(g).tool;
        tool.chamferOn = switchedOn[g].chamferOn;
        tool.protuberanceOn = switchedOn[g].protuberanceOn;
    }
    recomputePair(s.design, s.results, r);
    if (s.design.kind != GearKind::Internal)
        return s;

    s.design.cutter.z0 = pair.z0;
    s.design.cutter.x0 = pair.x0;
    s.results.mesh.x0limWarned = false;
    s.design.cutter.fullRoundTip = false;
    recomputePair(s.design, s.results, r);
    if (pair.tip == CutterTip::FullyRounded) {
        s.design.cutter.fullRoundTip = true;
        s.design.cutter.rhoA0Saved = s.design.cutter.rhoA0;
        computeFullRounding(s.design, s.results, r);
        s.results.cutter.rhoA0mm = s.design.cutter.rhoA0 * s.design.mn;
        s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0;
        computeTipRounding(s.design, s.results, r);
        computeCutterTipThickness(s.design, s.results, r);
        recomputePair(s.design, s.results, r);
    } else if (pair.tip == CutterTip::Rounded) {
        GearPairState trial = s;
        computeFullRounding(trial.design, trial.results, r);
        s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0 = pair.radiusShare * trial.design.cutter.rhoA0;
        s.results.cutter.rhoA0mm = s.design.cutter.rhoA0 * s.design.mn;
        computeTipRounding(s.design, s.results, r);
        recomputePair(s.design, s.results, r);
    }
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    return s;
}

}  // namespace trovana::testing
