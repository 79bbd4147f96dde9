#include "cutter/shaper_cutter.h"

#include "model/pair_design.h"
#include "model/pair_results.h"
#include "model/involute.h"
#include "model/numeric.h"
#include "model/reporter.h"
#include "model/tip_diameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

namespace trovana {

namespace {

using std::numbers::pi;

// The tip rounding has been computed at least once. While the sums of the
// pair are beyond critical the rounding operations keep their results; a
// rounding that was never computed is then taken as the sharp tip corner.
bool tipRoundingKnown(const CutterResult& cutter) { return cutter.dF0 > 0; }

// The rack that generates the cutter has its flank end at exactly one
// module for the usual basic racks; c = 0.25 with the crest radius 0.38
// comes out as 0.99997 and is meant as 1.
constexpr double kFlankHeightSnap = 4e-5;

// Search for the fully rounded tip: 100 marching steps of mn/100, then
// halvings of the bracket until the residual falls below 6.25e-13 mn^2
// (1e-11 mm^2 at the module of 4 mm), so that a cutter and its scaled copy
// get the same radius factor.
constexpr int kMarchSteps = 100;
constexpr double kResidualTolerance = 6.25e-13;
// 100 halvings take a bracket of mn/100 far below the spacing of doubles;
// the bound matters only when the residual cannot fall below its tolerance
// in floating point, and then the last trial radius is as close to the root
// as doubles allow.
constexpr int kMaxHalvings = 100;
// The radius of the full rounding may come out a rounding error above its
// root, which leaves a tip land of some -1e-13 mm: a land thinner than this
// (in modules) is no land, the tip is fully rounded.
constexpr double kNoLand = 1e-10;

// Height factor above the datum line of the rack that generates the cutter
// where its straight flank ends: the wheel's ha* + c* less what the crest
// rounding of that rack takes.
double cutterFlankHeight(const PairDesign& design, const CutterResult& cutter)
{
    const GearDesign& wheel = design.gear(Gear::Wheel);
    const double height = wheel.ha + wheel.c - (1 - std::sin(design.alfan)) * cutter.rhoRack0;
    return std::abs(height - 1) < kFlankHeightSnap ? 1 : height;
}

// Passes each distinct message on once: a search that keeps meeting the
// same domain error tells the user about it one time. It keeps only hashes
// in fixed room, so a floating-point fault that abandons the search leaves
// nothing to release.
class OnceReporter : public Reporter {
public:
    explicit OnceReporter(Reporter& target)
        : m_target(target)
    {
    }

protected:
    void showMessage(Caption caption, std::string_view text) override
    {
        const std::size_t hash = std::hash<std::string_view>{}(text);
        const auto end = m_shown.begin() + m_count;
        if (std::find(m_shown.begin(), end, hash) != end)
            return;
        if (m_count < m_shown.size())
            m_shown[m_count++] = hash;
        m_target.message(caption, text);
    }
    void handleRequest(const Request& request) override { m_target.request(request); }

private:
    Reporter& m_target;
    std::array<std::size_t, 8> m_shown{};
    std::size_t m_count = 0;
};

}  // namespace

bool cutterSumsAdmissible(const PairDesign& design, const MeshResult& mesh)
{
    const double x2 = design.gear(Gear::Wheel).x;
    return !(design.gear(Gear::Pinion).x + x2 > mesh.xlim || design.cutter.x0 + x2 > mesh.x0lim);
}

double cutterThickness(const PairDesign& design, const PairResults& results, Reporter& reporter, double d)
{
    const ShaperCutterDesign& cutter = design.cutter;
    const double alpha = arccosChecked(results.cutter.db0 / d, reporter);
    return d
        * ((pi + 4 * cutter.x0 * tanChecked(design.alfan, reporter)) / (2 * cutter.z0) + results.pair.invAlfat
            - tanChecked(alpha, reporter) + alpha);
}

VirtualSpurGears virtualSpurGears(const PairDesign& design, const PairResults& results)
{
    // Virtual spur gear of a helical gear in the normal section:
    // z_n = z / (cos^2 beta_b cos beta).
    const double cosBetab = std::cos(results.pair.betab);
    const double k = cosBetab * cosBetab * std::cos(design.beta);
    VirtualSpurGears v;
    v.zn0 = design.cutter.z0 / k;
    v.zn2 = design.gear(Gear::Wheel).z / k;
    v.dn0 = design.mn * v.zn0;
    v.dn2 = design.mn * v.zn2;
    v.dan0 = results.cutter.da0 - results.cutter.d0 + v.dn0;
    v.dbn0 = v.dn0 * std::cos(design.alfan);
    v.dbn2 = v.dn2 * std::cos(design.alfan);
    return v;
}

void computeCutterBasics(PairDesign& design, PairResults& results, Reporter& reporter)
{
    const ShaperCutterDesign& cutterDesign = design.cutter;
    CutterResult& cutter = results.cutter;
    if (cutterDesign.z0 <= 0)
        return;
    cutter.d0 = results.pair.mt * cutterDesign.z0;
    cutter.da0 = 2 * design.mn * (design.gear(Gear::Wheel).haP0 + cutterDesign.x0) + cutter.d0;
    cutter.db0 = cutter.d0 * std::cos(results.pair.alfat);
    cutter.u0 = design.gear(Gear::Wheel).z / cutterDesign.z0;
    cutter.alfaa0 = arccosChecked(cutter.db0 / cutter.da0, reporter);

    computeCutterTipThickness(design, results, reporter);

    // The wheel's fillet is generated by the tip corner, or by the point
    // where the tip rounding leaves the involute.
    if (cutterDesign.rhoA0 > 0 && tipRoundingKnown(cutter))
        cutter.thetaGen0 = pi / cutterDesign.z0 - cutter.sF0 / cutter.dF0;
    else
        cutter.thetaGen0 = pi / cutterDesign.z0 - cutter.sat0 / cutter.da0;

    computeManufacturingMesh(design, results.pair, results.mesh, cutter, reporter);
}

void computeManufacturingMesh(
    const PairDesign& design, PairGeometry& pair, MeshResult& mesh, CutterResult& cutter, Reporter& reporter)
{
    const double x0 = design.cutter.x0;
    const double z0 = design.cutter.z0;
    const GearDesign& wheel = design.gear(Gear::Wheel);
    pair.invAlfat = tanChecked(pair.alfat, reporter) - pair.alfat;
    // The cutter meshes with the internal wheel as a pinion with z0 teeth
    // and the shift x0: inv alfaw0 = inv alfat + 2 tan alfan (x0 + x2) / (z0 + z2).
    cutter.invAlfaw0 = tanChecked(design.alfan, reporter) * 2 * (x0 + wheel.x) / (z0 + wheel.z) + pair.invAlfat;
    if (cutter.invAlfaw0 <= 0)
        return;
    // The solver stores the critical sum of the pair it checks; the pair's
    // own xlim must survive the manufacturing mesh.
    const double xlim = mesh.xlim;
    solveInvolute(design, pair, mesh, reporter, cutter.invAlfaw0, cutter.alfaw0);
    mesh.xlim = xlim;
    cutter.a0
        = ((z0 + wheel.z) * design.mn / 2) / std::cos(design.beta) * std::cos(pair.alfat) / std::cos(cutter.alfaw0);
}

void computeCutterGeometry(PairDesign& design, PairResults& results, Reporter& reporter)
{
    // A zero module is replaced before any diameter is formed from it, so
    // that the reference and base circles agree with the tip circle.
    if (design.mn == 0) {
        design.mn = 1;
        design.gear(Gear::Wheel).z = -80;
    }
    const ShaperCutterDesign& cutterDesign = design.cutter;
    const GearDesign& pinion = design.gear(Gear::Pinion);
    PairGeometry& pair = results.pair;
    CutterResult& cutter = results.cutter;
    pair.alfat = std::atan(tanChecked(design.alfan, reporter) / std::cos(design.beta));
    pair.invAlfat = tanChecked(pair.alfat, reporter) - pair.alfat;
    pair.betab = arcsinChecked(std::sin(design.beta) * std::cos(design.alfan), reporter);
    cutter.d0 = design.mn * cutterDesign.z0 / std::cos(design.beta);
    cutter.db0 = cutter.d0 * std::cos(pair.alfat);
    cutter.haFlank0 = cutterFlankHeight(design, cutter);
    cutter.da0
        = 2 * design.mn * (cutterDesign.z0 / (2 * std::cos(design.beta)) + cutterDesign.x0 + pinion.ha + pinion.c);

    computeManufacturingMesh(design, pair, results.mesh, cutter, reporter);

    // The root of the internal wheel is the circle cut by the cutter's tip.
    results.gear(Gear::Wheel).df = 2 * cutter.a0 - cutter.da0;
    computeTipDiameters(design, results);
}

double fullRoundingResidual(
    const PairDesign& design, const PairResults& results, Reporter& reporter, double rho, double thickness)
{
    const CutterResult& cutter = results.cutter;
    // An arc centred on the tooth axis touches an involute flank when its
    // radius is the distance along the flank normal, a tangent of the base
    // circle: rho = (db0 / 2) s(dc) / dc, written free of the division.
    const double dc = cutter.da0 - 2 * rho;
    const double alfac = arccosChecked(cutter.db0 / dc, reporter);
    const double w = dc * (thickness / cutter.d0 + results.pair.invAlfat - tanChecked(alfac, reporter) + alfac);
    if (design.beta > 0) {
        // In the normal section, on the virtual spur gear.
        const VirtualSpurGears v = virtualSpurGears(design, results);
        const double betac = std::atan(tanChecked(design.beta, reporter) * dc / cutter.d0);
        return rho * (v.dan0 - 2 * rho) - std::cos(betac) * 0.5 * v.dbn0 * w;
    }
    return rho * (cutter.da0 - 2 * rho) - 0.5 * w * cutter.db0;
}

double findFullRoundingRadius(const PairDesign& design, const PairResults& results, Reporter& reporter)
{
    OnceReporter once(reporter);
    const double thickness = cutterThickness(design, results, once, results.cutter.d0);
    const auto residual = [&](double rho) { return fullRoundingResidual(design, results, once, rho, thickness); };
    const double mn = design.mn;

    // March from 0 in steps of mn/100 to the first sign change, then halve
    // towards it; hi is always the point tried last.
    const double step = mn / kMarchSteps;
    int marched = 1;
    double lo = 0;
    double hi = step;
    bool bracketing = false;
    int halvings = 0;
    for (;;) {
        const bool loPositive = residual(lo) >= 0;
        const bool hiPositive = residual(hi) >= 0;
        if (loPositive != hiPositive) {
            hi = (lo + hi) / 2;
            bracketing = true;
        } else if (bracketing) {
            // The root lies between hi and the point it came from.
            const double previous = lo;
            lo = hi;
            hi = hi + (hi - previous) / 2;
        } else {
            lo = hi;
            ++marched;
            hi = marched * step;
            if (marched < kMarchSteps)
                continue;
            return mn;
        }
        ++halvings;
        if (std::abs(residual(hi)) < kResidualTolerance * mn * mn || halvings >= kMaxHalvings)
            return hi;
    }
}

void computeFullRounding(PairDesign& design, PairResults& results, Reporter& reporter)
{
    if (!cutterSumsAdmissible(design, results.mesh))
        return;
    computeCutterGeometry(design, results, reporter);
    CutterResult& cutter = results.cutter;
    cutter.rhoA0mm = findFullRoundingRadius(design, results, reporter);
    design.cutter.rhoA0 = cutter.rhoA0mm / design.mn;
    design.cutter.fullRoundTip = true;
    cutter.sa0 = 0;
    cutter.sat0 = 0;
    cutter.dC0 = cutter.da0 - 2 * design.cutter.rhoA0 * design.mn;
    computeTipRounding(design, results, reporter);
}

void computeTipRounding(PairDesign& design, PairResults& results, Reporter& reporter)
{
    if (!cutterSumsAdmissible(design, results.mesh))
        return;
    computeCutterGeometry(design, results, reporter);
    CutterResult& cutter = results.cutter;
    cutter.dC0 = cutter.da0 - 2 * design.cutter.rhoA0 * design.mn;
    cutter.alfaC0 = arccosChecked(cutter.db0 / cutter.dC0, reporter);
    // The rounding centre and the point where the rounding meets the
    // involute lie on one tangent of the base circle, rho apart; the normal
    // radius appears as rho / cos betab in the transverse section.
    const double halfBase = cutter.db0 / 2;
    const double alongTangent = halfBase * tanChecked(cutter.alfaC0, reporter)
        + design.cutter.rhoA0 * design.mn / std::cos(results.pair.betab);
    cutter.dF0 = 2 * std::sqrt(alongTangent * alongTangent + halfBase * halfBase);
    cutter.ca0 = (cutter.da0 - cutter.dF0) / 2;
}

void computeCutterTipThickness(PairDesign& design, PairResults& results, Reporter& reporter)
{
    CutterResult& cutter = results.cutter;
    if (cutter.rhoA0mm > 0)
        computeTipRounding(design, results, reporter);
    if (cutter.rhoA0mm <= 0 || !tipRoundingKnown(cutter)) {
        cutter.sat0 = cutterThickness(design, results, reporter, cutter.da0);
    } else {
        cutter.alfaF0 = arccosChecked(cutter.db0 / cutter.dF0, reporter);
        cutter.sF0 = cutterThickness(design, results, reporter, cutter.dF0);
        cutter.alfaC0 = arccosChecked(cutter.db0 / cutter.dC0, reporter);
        // The rounding centre lies alfaF0 - alfaC0 closer to the tooth axis
        // than the meeting point, and the rounding touches the tip circle
        // radially outside its centre.
        cutter.sat0 = cutter.da0 * (cutter.sF0 / cutter.dF0 + cutter.alfaC0 - cutter.alfaF0);
    }
    if (design.cutter.fullRoundTip || std::abs(cutter.sat0) < kNoLand * design.mn)
        cutter.sat0 = 0;
    cutter.betaA0 = std::atan(tanChecked(design.beta, reporter) * cutter.da0 / cutter.d0);
    cutter.sa0 = std::cos(cutter.betaA0) * cutter.sat0;
}

void formCutterAsShown(const PairDesign& design, PairResults& results, Reporter& reporter)
{
    if (design.cutter.z0 <= 0)
        return;
    const GearDesign& pinion = design.gear(Gear::Pinion);
    const GearDesign& wheel = design.gear(Gear::Wheel);
    CutterResult& cutter = results.cutter;
    const double flankLoss = 1 - std::sin(design.alfan);
    cutter.rhoRack0 = pinion.c / flankLoss;
    results.pair.alfat = std::atan(tanChecked(design.alfan, reporter) / std::cos(design.beta));
    cutter.d0 = design.mn * design.cutter.z0 / std::cos(design.beta);
    cutter.db0 = cutter.d0 * std::cos(results.pair.alfat);
    cutter.haFlank0 = wheel.ha + wheel.c - flankLoss * cutter.rhoRack0;
    results.gear(Gear::Wheel).haFlank0 = pinion.ha + pinion.c - flankLoss * wheel.rof;
    cutter.da0 = 2 * design.mn * (design.cutter.z0 / (2 * std::cos(design.beta)) + design.cutter.x0 + pinion.ha + pinion.c);
}

void computeCutterLimits(PairDesign& design, PairResults& results, Reporter& reporter)
{
    CutterResult& cutter = results.cutter;
    const double alfat = results.pair.alfat;
    cutter.haFlank0 = cutterFlankHeight(design, cutter);
    // Limit point of a gear with z0 teeth generated by a rack whose straight
    // flank reaches haFlank0 above its reference line; below 0 the cutter's
    // own involute is undercut.
    cutter.alfaLim0 = std::atan(tanChecked(alfat, reporter)
        - 4 * (cutter.haFlank0 - design.cutter.x0) * std::cos(design.beta) / (design.cutter.z0 * std::sin(2 * alfat)));

    // The point where the cutter's involute ends, carried along the
    // manufacturing line of action, marks where the wheel's involute begins.
    double reach = 0;
    if (cutter.rhoA0mm <= 0) {
        // A tip circle inside the base circle (reported with the tip's
        // pressure angle) leaves no involute on the cutter: nothing to carry.
        reach = 0.5 * std::sqrt(std::max(0.0, cutter.da0 * cutter.da0 - cutter.db0 * cutter.db0));
    } else {
        computeCutterTipThickness(design, results, reporter);
        reach = 0.5 * cutter.dF0 * std::sin(cutter.alfaF0);
    }
    GearResult& wheel = results.gear(Gear::Wheel);
    const double along = cutter.a0 * std::sin(cutter.alfaw0) - reach;
    wheel.dFf = -2 * std::sqrt(along * along + (wheel.db / 2) * (wheel.db / 2));
    wheel.alfaFfGen = arccosChecked(wheel.db / wheel.dFf, reporter);
}

}  // namespace trovana
