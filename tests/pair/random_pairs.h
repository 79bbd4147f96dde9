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
    if (std::abs(s.z2) <= s.z0)
        s.z0 = std::abs(s.z2) - 1;
    recomputePair(s, r);
    s.a = s.aw;
    s.alfawtActual = s.alfawt;
    s.rhoA0 = s.rhoA0Saved = s.rof2;
    s.rhoA0mm = s.rof2 * s.mn;
    s.fullRoundTip = false;
    computeTipRounding(s, r);
    s.x0limWarned = s.xlimWarnedInternal = false;
    recomputePair(s, r);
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
        s.mn = std::exp(uniform(std::log(0.5), std::log(20)));
        s.z1 = chance(0.8) ? std::round(uniform(6, 60)) : uniform(6, 60);
        if (internal) {
            // Now and then the pair z1 = -z2 of its own formulas.
            s.z2 = chance(0.05) ? -s.z1 : -std::round(uniform(s.z1 + 5, 160));
            s.gearKind = 2;
        } else {
            s.z2 = std::round(uniform(s.z1, 160));
        }
        s.ha1 = uniform(0.8, 1.25);
        s.ha2 = uniform(0.8, 1.25);
        s.c1 = uniform(0.1, 0.4);
        s.c2 = uniform(0.1, 0.4);
        s.haP01 = s.ha2 + s.c2;
        s.haP02 = s.ha1 + s.c1;
        s.rof1 = uniform(0, 1) * toolRhoMax(s.haP01, s.alfan);
        s.rof2 = internal ? 0 : uniform(0, 1) * toolRhoMax(s.haP02, s.alfan);
        chooseShifts(s);
        syncPinionToolFromInputs(s);
        syncWheelToolFromInputs(s);
        std::ostringstream text;
        text << "z1 " << s.z1 << " z2 " << s.z2 << " mn " << s.mn << " beta " << s.betaDeg << " alfan "
             << s.alfanDeg << " ha " << s.ha1 << "/" << s.ha2 << " c " << s.c1 << "/" << s.c2 << " rof " << s.rof1
             << "/" << s.rof2 << " x " << s.x1 << "/" << s.x2;
        chooseTool(s, Gear::Pinion, text);
        if (!internal)
            chooseTool(s, Gear::Wheel, text);

        if (internal && std::abs(s.z2) > 5) {
            const double wheelTeeth = std::abs(s.z2);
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
        const double alfat = std::atan(std::tan(s.alfan) / std::cos(s.beta));
        const double xlim = criticalAmcSum(s.z1 + s.z2, alfat, s.alfan);
        for (int attempt = 0; attempt < 20; ++attempt) {
            s.x1 = uniform(-0.6, 1.2);
            s.x2 = uniform(-0.6, 1.2);
            const double sum = s.x1 + s.x2;
            if (s.gearKind == 2 ? sum < xlim - 1e-5 : sum > xlim + 1e-5)
                return;
        }
        s.x1 = s.x2 = 0;
    }

    // Chamfering edge and protuberance of one rack tool, in the tool
    // dialog's limits.
    void chooseTool(GearPairState& s, Gear gear, std::ostringstream& text)
    {
        const bool pinion = gear == Gear::Pinion;
        const double toolHa = pinion ? s.toolHaP01 : s.toolHaP02;
        const bool chamfer = chance(0.4);
        const bool protuberance = chance(0.4);
        const double hFf = uniform(0.01, 1) * (pinion ? s.ha1 : s.ha2);
        const double alfaK = uniform(s.alfan + 1e-7, std::numbers::pi / 2 - 1e-7);
        const double hFa = uniform(0.05, 0.95) * toolHa;
        const double pr = uniform(0.01, 1) * std::sin(s.alfan) * (toolHa - hFa) * s.mn;
        (pinion ? s.chamferOn1 : s.chamferOn2) = chamfer;
        (pinion ? s.hFfP01 : s.hFfP02) = hFf;
        (pinion ? s.alfaKP01 : s.alfaKP02) = alfaK;
        (pinion ? s.protuberanceOn1 : s.protuberanceOn2) = protuberance;
        (pinion ? s.hFaP01 : s.hFaP02) = hFa;
        (pinion ? s.prP01 : s.prP02) = pr;
        text << (pinion ? " | pinion tool" : " | wheel tool");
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
    const bool chamferOn1 = s.chamferOn1, chamferOn2 = s.chamferOn2;
    const bool protuberanceOn1 = s.protuberanceOn1, protuberanceOn2 = s.protuberanceOn2;
    s.chamferOn1 = s.chamferOn2 = s.protuberanceOn1 = s.protuberanceOn2 = false;
    if (s.gearKind == 2) {
        applyInternal(s, r);
    } else {
        recomputePair(s, r);
        s.a = s.aw;
        s.alfawtActual = s.alfawt;
    }

    s.chamferOn1 = chamferOn1;
    s.chamferOn2 = chamferOn2;
    s.protuberanceOn1 = protuberanceOn1;
    s.protuberanceOn2 = protuberanceOn2;
    recomputePair(s, r);
    if (s.gearKind != 2)
        return s;

    s.z0 = pair.z0;
    s.x0 = pair.x0;
    s.x0limWarned = false;
    s.fullRoundTip = false;
    recomputePair(s, r);
    if (pair.tip == CutterTip::FullyRounded) {
        s.fullRoundTip = true;
        s.rhoA0Saved = s.rhoA0;
        computeFullRounding(s, r);
        s.rhoA0mm = s.rhoA0 * s.mn;
        s.rof2 = s.rhoA0;
        computeTipRounding(s, r);
        computeCutterTipThickness(s, r);
        recomputePair(s, r);
    } else if (pair.tip == CutterTip::Rounded) {
        GearPairState trial = s;
        computeFullRounding(trial, r);
        s.rof2 = s.rhoA0 = pair.radiusShare * trial.rhoA0;
        s.rhoA0mm = s.rhoA0 * s.mn;
        computeTipRounding(s, r);
        recomputePair(s, r);
    }
    s.a = s.aw;
    s.alfawtActual = s.alfawt;
    return s;
}

}  // namespace trovana::testing
