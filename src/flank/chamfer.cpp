#include "flank/chamfer.h"

#include "flank/backlash_share.h"
#include "flank/flank_curves.h"
#include "model/bracketed_root.h"
#include "model/pair_design.h"
#include "model/pair_results.h"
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

// The chamfering edge leaves the main flank hFfP above the tool datum
// line; its own datum line, where its half width is pi/4, lies
// (1 - tan alfan / tan alfaKP) hFfP above that. The chamfer involute is
// the one that rack flank generates.
void chamferInvolute(const PairDesign& design, Gear gear, double d, ChamferResult& chamfer, Reporter& reporter)
{
    const RackTool& tool = design.gear(gear).tool;
    chamfer.xK = (1 - tanChecked(design.alfan, reporter) / tanChecked(tool.alfaKP0, reporter)) * tool.hFfP0
        + design.gear(gear).x;
    chamfer.alfaKt = std::atan(tanChecked(tool.alfaKP0, reporter) / std::cos(design.beta));
    chamfer.dbK = std::cos(chamfer.alfaKt) * d;
}

double thicknessOn(const PairDesign& design, Gear gear, const ChamferResult& chamfer, Reporter& reporter, double d)
{
    const double alfaY = arccosChecked(chamfer.dbK / d, reporter);
    // Half angular thickness on the reference circle of a gear cut by a rack
    // of flank angle alfaKP shifted by xK.
    const double psiK
        = (kPi + 4 * chamfer.xK * tanChecked(design.gear(gear).tool.alfaKP0, reporter)) / (2 * design.gear(gear).z);
    return d * (psiK + inv(chamfer.alfaKt) - inv(alfaY));
}

void tipForm(const PairDesign& design, const PairResults& results, Gear gear, GearResult& out, Reporter& reporter)
{
    const GearDesign& gearDesign = design.gear(gear);
    const double d = results.gear(gear).d;
    const double db = results.gear(gear).db;
    ChamferResult& chamfer = out.chamfer;
    double sK = thicknessOn(design, gear, chamfer, reporter, db);
    chamfer.beyondTip = false;
    double sM = db * ((kPi + 4 * gearDesign.x * std::tan(design.alfan)) / (2 * gearDesign.z) + inv(results.pair.alfat));
    // A widened cutter thins the chamfer with the involute; regrinding thins
    // only the involute.
    const double share = db * backlashHalfAngle(design, gear, d);
    sM -= share;
    if (design.backlash.technology != ThinningTechnology::Regrinding)
        sK -= share;
    const double alfaK0 = arccosChecked(chamfer.dbK / db, reporter);
    const double c = inv(alfaK0) + ((sK - sM) / 2) / (db / 2);
    const double crossing = involuteIntersection(chamfer.dbK, db, c);
    if (crossing == 0 || crossing >= gearDesign.da) {
        out.dFa = gearDesign.da;
        chamfer.beyondTip = true;
    } else {
        out.dFa = crossing;
    }
}

}  // namespace

double chamferThickness(const PairDesign& design, const PairResults& results, Gear gear, Reporter& reporter, double d)
{
    return thicknessOn(design, gear, results.gear(gear).chamfer, reporter, d);
}

double involuteIntersection(double dbA, double dbB, double c)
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

void chamferTipForm(
    const PairDesign& design, const PairResults& results, PerGear<GearResult>& gears, Reporter& reporter)
{
    for (Gear g : kBothGears) {
        if (design.gear(g).tool.chamferOn && cutByRackTool(design, g))
            tipForm(design, results, g, gears[g], reporter);
    }
}

void prepareChamfer(
    const PairDesign& design, const PairResults& results, PerGear<GearResult>& gears, Reporter& reporter)
{
    for (Gear g : kBothGears)
        gears[g].dFa = design.gear(g).da;
    for (Gear g : kBothGears) {
        if (design.gear(g).tool.chamferOn)
            chamferInvolute(design, g, results.gear(g).d, gears[g].chamfer, reporter);
    }
    if (design.gear(Gear::Pinion).tool.chamferOn || design.gear(Gear::Wheel).tool.chamferOn)
        chamferTipForm(design, results, gears, reporter);
}

}  // namespace trovana
