#include "flank/chamfer.h"

#include "flank/backlash_share.h"
#include "model/bracketed_root.h"
#include "model/gear_pair_state.h"
#include "model/involute.h"
#include "model/numeric.h"
#include "model/reporter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace trovana {

namespace {

// Doublings of the upper end of the bracket; past 2^64 base radii there is
// no crossing that a gear could have.
constexpr int kMaxWidenings = 64;

struct ChamferFields {
    Gear gear;
    double x, z, d, db, da;
    double hFfP, alfaKP;
    double& xK;
    double& alfaKt;
    double& dbK;
    double& dFa;
    bool& beyondTip;
};

ChamferFields pinionChamfer(GearPairState& s)
{
    return {Gear::Pinion, s.design.gear(Gear::Pinion).x, s.design.gear(Gear::Pinion).z, s.results.gear(Gear::Pinion).d, s.results.gear(Gear::Pinion).db, s.design.gear(Gear::Pinion).da, s.design.gear(Gear::Pinion).tool.hFfP0, s.design.gear(Gear::Pinion).tool.alfaKP0,
            s.results.gear(Gear::Pinion).chamfer.xK, s.results.gear(Gear::Pinion).chamfer.alfaKt, s.results.gear(Gear::Pinion).chamfer.dbK, s.results.gear(Gear::Pinion).dFa, s.results.gear(Gear::Pinion).chamfer.beyondTip};
}

ChamferFields wheelChamfer(GearPairState& s)
{
    return {Gear::Wheel, s.design.gear(Gear::Wheel).x, s.design.gear(Gear::Wheel).z, s.results.gear(Gear::Wheel).d, s.results.gear(Gear::Wheel).db, s.design.gear(Gear::Wheel).da, s.design.gear(Gear::Wheel).tool.hFfP0, s.design.gear(Gear::Wheel).tool.alfaKP0,
            s.results.gear(Gear::Wheel).chamfer.xK, s.results.gear(Gear::Wheel).chamfer.alfaKt, s.results.gear(Gear::Wheel).chamfer.dbK, s.results.gear(Gear::Wheel).dFa, s.results.gear(Gear::Wheel).chamfer.beyondTip};
}

void chamferInvolute(const GearPairState& s, Reporter& reporter, const ChamferFields& g)
{
    // The chamfering edge leaves the main flank hFfP above the tool datum
    // line; its own datum line, where its half width is pi/4, lies
    // (1 - tan alfan / tan alfaKP) hFfP above that.
    g.xK = (1 - tanChecked(s.design.alfan, reporter) / tanChecked(g.alfaKP, reporter)) * g.hFfP + g.x;
    g.alfaKt = std::atan(tanChecked(g.alfaKP, reporter) / std::cos(s.design.beta));
    g.dbK = std::cos(g.alfaKt) * g.d;
}

double chamferThickness(Reporter& reporter, const ChamferFields& g, double d)
{
    const double alfaY = arccosChecked(g.dbK / d, reporter);
    // Half angular thickness on the reference circle of a gear cut by a rack
    // of flank angle alfaKP shifted by xK.
    const double psiK = (kPi + 4 * g.xK * tanChecked(g.alfaKP, reporter)) / (2 * g.z);
    return d * (psiK + inv(g.alfaKt) - inv(alfaY));
}

void tipForm(GearPairState& s, Reporter& reporter, const ChamferFields& g)
{
    double sK = chamferThickness(reporter, g, g.db);
    g.beyondTip = false;
    double sM = g.db * ((kPi + 4 * g.x * std::tan(s.design.alfan)) / (2 * g.z) + inv(s.results.pair.alfat));
    // A widened cutter thins the chamfer with the involute; regrinding thins
    // only the involute.
    const double share = g.db * backlashHalfAngle(s, g.gear, g.d);
    sM -= share;
    if (!(s.design.backlash.technology == ThinningTechnology::Regrinding))
        sK -= share;
    const double alfaK0 = arccosChecked(g.dbK / g.db, reporter);
    const double c = inv(alfaK0) + ((sK - sM) / 2) / (g.db / 2);
    const double crossing = involuteIntersection(s, reporter, g.dbK, g.db, c);
    if (crossing == 0 || crossing >= g.da) {
        g.dFa = g.da;
        g.beyondTip = true;
    } else {
        g.dFa = crossing;
    }
}

}  // namespace

double chamferThickness1(GearPairState& s, Reporter& reporter, double d)
{
    return chamferThickness(reporter, pinionChamfer(s), d);
}

double chamferThickness2(GearPairState& s, Reporter& reporter, double d)
{
    return chamferThickness(reporter, wheelChamfer(s), d);
}

double involuteIntersection(GearPairState&, Reporter&, double dbA, double dbB, double c)
{
    // inv alfaA = c + inv alfaB is the same crossing as inv alfaB = -c + inv alfaA.
    if (dbA > dbB) {
        std::swap(dbA, dbB);
        c = -c;
    }
    const double rbA = dbA / 2;
    const double rbB = dbB / 2;
    // With c <= 0 the outline of A is the thinner one wherever both exist:
    // they meet no higher than the start of A (a chamfer that would cut the
    // whole involute, a protuberance involute that the main one never meets).
    if (c <= 0)
        return dbA;
    // f(r) = inv alfaA(r) - inv alfaB(r) - c rises with r (its slope is
    // sin alfaA / rbA - sin alfaB / rbB > 0), from -c on the base circle of A.
    // Inside the base circle of B its involute is taken as 0 there, so a
    // crossing below that circle comes out as the radius where involute A
    // alone reaches c: the start the outline of A would have.
    const auto f = [&](double r) { return involuteDifference(rbA, std::min(rbB, r), r) - c; };
    double lo = rbA;
    double fLo = -c;
    double hi = 2 * rbB;
    double fHi = f(hi);
    for (int widening = 0; fHi < 0; ++widening) {
        if (widening == kMaxWidenings)
            return 0;
        lo = hi;
        fLo = fHi;
        hi *= 2;
        fHi = f(hi);
    }
    return 2 * brentRoot(f, lo, hi, fLo, fHi).x;
}

void chamferTipForm(GearPairState& s, Reporter& reporter)
{
    if (s.design.gear(Gear::Pinion).tool.chamferOn)
        tipForm(s, reporter, pinionChamfer(s));
    if (s.design.gear(Gear::Wheel).tool.chamferOn && s.design.kind == GearKind::External)
        tipForm(s, reporter, wheelChamfer(s));
}

void prepareChamfer(GearPairState& s, Reporter& reporter)
{
    s.results.gear(Gear::Pinion).dFa = s.design.gear(Gear::Pinion).da;
    s.results.gear(Gear::Wheel).dFa = s.design.gear(Gear::Wheel).da;
    if (s.design.gear(Gear::Pinion).tool.chamferOn)
        chamferInvolute(s, reporter, pinionChamfer(s));
    if (s.design.gear(Gear::Wheel).tool.chamferOn)
        chamferInvolute(s, reporter, wheelChamfer(s));
    if (s.design.gear(Gear::Pinion).tool.chamferOn || s.design.gear(Gear::Wheel).tool.chamferOn)
        chamferTipForm(s, reporter);
}

}  // namespace trovana
