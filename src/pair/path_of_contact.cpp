#include "pair/path_of_contact.h"

#include "model/gear_pair_state.h"
#include "model/numeric.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trovana {

namespace {

double invChecked(double u, Reporter& reporter) { return tanChecked(u, reporter) - u; }

// Distance along the line of action from the base tangency point to where a
// circle of diameter d crosses it. An internal wheel's tip circle may lie
// inside its base circle, where its flank is no involute: its involute then
// ends on the base circle, at the tangency point itself.
double fromTangency(double d, double db)
{
    return std::sqrt(std::max(0.0, (d / 2) * (d / 2) - (db / 2) * (db / 2)));
}

// Arc thickness on d of a gear with z teeth and profile shift x: the
// reference thickness (pi/2 + 2 x tan alfan) m carried to d along the
// involute (e.g. ISO 21771, thickness on an arbitrary diameter).
double thicknessAt(
    const PairDesign& design, const PairGeometry& pair, double d, double db, double z, double x, Reporter& reporter)
{
    const double halfReferenceAngle = (std::numbers::pi + 4 * x * tanChecked(design.alfan, reporter)) / (2 * z);
    return std::fabs(d)
        * (halfReferenceAngle + invChecked(pair.alfat, reporter)
            - invChecked(arccosChecked(db / d, reporter), reporter));
}

PathOfContactLimits degeneratePathOfContact(PairResults& results, Reporter& reporter)
{
    const GearResult& pinion = results.gear(Gear::Pinion);
    PathResult& path = results.path;
    // A pinion tip inside its base circle leaves no involute to mesh with.
    arcsinChecked(pinion.db / pinion.dFa, reporter);
    const DegenerateContact contact = degenerateContact(results);
    // A point at height Y on the line lies at atan(rb1 / Y) from the vertical
    // axis; atan2 puts a point below the pinion centre more than a right
    // angle from it.
    const double rb1 = pinion.db / 2;
    path.alfaA = std::atan2(rb1, contact.start);
    path.alfaE = std::atan2(rb1, contact.end);
    path.dA1 = 2 * std::hypot(rb1, contact.start);
    path.dE1 = 2 * std::hypot(rb1, contact.end);
    path.gAlphaSame = contact.end - contact.start;
    return contact.limits;
}

PathOfContactLimits pathOfContact(const PairDesign& design, PairResults& results, Reporter& reporter)
{
    const bool internal = design.internal();
    const GearResult& pinion = results.gear(Gear::Pinion);
    const GearResult& wheel = results.gear(Gear::Wheel);
    PathResult& path = results.path;
    const double alpha = results.mesh.alfawtActual;
    const double rb1 = pinion.db / 2;
    // Distances along the line of action: T1C, T2C, and from T1 (or T2) to
    // where the tip form circles and the pinion's root form circle cross it.
    const double t1p = std::sin(alpha) * pinion.dw / 2;
    const double t2p = std::sin(alpha) * std::fabs(wheel.dw) / 2;
    const double la1 = fromTangency(pinion.dFa, pinion.db);
    const double la2 = fromTangency(wheel.dFa, wheel.db);
    const double lff1 = tanChecked(pinion.alfaFfGen, reporter) * rb1;

    path.gRecess = la1 - t1p;
    // From T1: the wheel's tip form point and its root form point.
    double wheelTipFromT1 = 0;
    double wheelRootFromT1 = 0;
    if (!internal) {
        path.gApproach = la2 - t2p;
        wheelTipFromT1 = t1p + t2p - la2;
        wheelRootFromT1 = t1p + t2p - tanChecked(wheel.alfaFfGen, reporter) * wheel.db / 2;
    } else {
        path.gApproach = t2p - la2;
        wheelTipFromT1 = la2 - (t2p - t1p);
        wheelRootFromT1
            = tanChecked(wheel.alfaFfGen, reporter) * std::fabs(wheel.db) / 2 + std::sin(alpha) * results.mesh.a;
    }
    path.alfaA = alpha - std::atan((t1p - path.gApproach) / rb1);
    path.alfaE = std::atan(la1 / rb1) - alpha;

    PathOfContactLimits limits;
    if (wheelTipFromT1 >= lff1) {
        limits.start = ContactStart::WheelTip;
        path.dA1 = wheelTipFromT1 > 0 ? pinion.db / std::cos(alpha - path.alfaA) : pinion.db;
    } else {
        limits.start = ContactStart::PinionRootForm;
        if (lff1 > 0) {
            path.alfaA = alpha - pinion.alfaFfGen;
            path.dA1 = pinion.db / std::cos(pinion.alfaFfGen);
            // The approach ends where the angle and the diameter say: at the
            // root form point, not at the wheel's tip circle beyond it.
            path.gApproach = t1p - lff1;
        } else {
            path.dA1 = pinion.db;
        }
    }

    const double phi = std::atan(wheelRootFromT1 / rb1);
    const bool pinionTipEnds = la1 <= wheelRootFromT1;
    limits.end = pinionTipEnds ? ContactEnd::PinionTip : ContactEnd::WheelRootForm;
    // Where the wheel's root form circle ends the contact, so does the recess.
    const auto endAtWheelRoot = [&] {
        path.alfaE = phi - alpha;
        path.dE1 = pinion.db / std::cos(phi);
        path.gRecess = wheelRootFromT1 - t1p;
    };
    if (!internal) {
        if (pinionTipEnds)
            path.dE1 = t1p + t2p > la1 ? pinion.db / std::cos(alpha + path.alfaE) : pinion.dFa;
        else if (t1p + t2p > wheelRootFromT1)
            endAtWheelRoot();
        else
            path.dE1 = pinion.dFa;
    } else {
        if (pinionTipEnds)
            path.dE1 = pinion.db / std::cos(alpha + path.alfaE);
        else
            endAtWheelRoot();
    }

    path.endBeforePitch = std::min(la1, wheelRootFromT1) < t1p;
    path.startBeforePitch = std::max(wheelTipFromT1, lff1) < t1p;
    if (path.alfaA < 0)
        path.startBeforePitch = true;
    if (path.alfaE < 0)
        path.endBeforePitch = false;
    return limits;
}

}  // namespace

DegenerateContact degenerateContact(const PairResults& results)
{
    const GearResult& pinion = results.gear(Gear::Pinion);
    const GearResult& wheel = results.gear(Gear::Wheel);
    DegenerateContact c;
    // The wheel's centre stands at height a on the vertical axis.
    const double wheelTip = results.mesh.a + fromTangency(wheel.dFa, wheel.db);
    const double pinionRootForm = fromTangency(pinion.dFf, pinion.db);
    c.start = std::max(wheelTip, pinionRootForm);
    if (pinionRootForm > wheelTip)
        c.limits.start = ContactStart::PinionRootForm;
    const double pinionTip = fromTangency(pinion.dFa, pinion.db);
    const double wheelRootForm = results.mesh.a + fromTangency(wheel.dFf, wheel.db);
    c.end = std::min(pinionTip, wheelRootForm);
    if (wheelRootForm < pinionTip)
        c.limits.end = ContactEnd::WheelRootForm;
    return c;
}

double toothThicknessAt(const PairDesign& design, const PairResults& results, Gear g, double d, Reporter& reporter)
{
    const GearDesign& gear = design.gear(g);
    return thicknessAt(design, results.pair, d, results.gear(g).db, std::fabs(gear.z), gear.x, reporter);
}

double pinionThicknessAtPlain(const PairDesign& design, const PairResults& results, double d)
{
    const GearDesign& pinion = design.gear(Gear::Pinion);
    return d
        * ((std::numbers::pi + 4 * pinion.x * std::tan(design.alfan)) / (2 * pinion.z) + inv(results.pair.alfat)
            - inv(arccos(results.gear(Gear::Pinion).db / d)));
}

void thicknessesOnPath(const PairDesign& design, const PairResults& results, PathResult& path, Reporter& reporter)
{
    const GearResult& pinion = results.gear(Gear::Pinion);
    if (path.dA1 >= pinion.db)
        path.sA1 = toothThicknessAt(design, results, Gear::Pinion, path.dA1, reporter);
    if (path.dE1 >= pinion.db)
        path.sE1 = toothThicknessAt(design, results, Gear::Pinion, path.dE1, reporter);
    if (degeneratePair(design))
        return;
    if (pinion.dw >= pinion.db)
        path.sw[Gear::Pinion] = toothThicknessAt(design, results, Gear::Pinion, pinion.dw, reporter);
    const GearResult& wheel = results.gear(Gear::Wheel);
    if (!(std::fabs(wheel.dw) >= std::fabs(wheel.db)))
        return;
    if (!design.internal()) {
        path.sw[Gear::Wheel] = toothThicknessAt(design, results, Gear::Wheel, wheel.dw, reporter);
    } else {
        // The space of an internal wheel is shaped like the tooth of an
        // external wheel with the opposite profile shift.
        const GearDesign& internal = design.gear(Gear::Wheel);
        const double space
            = thicknessAt(design, results.pair, wheel.dw, wheel.db, std::fabs(internal.z), -internal.x, reporter);
        path.sw[Gear::Wheel] = std::numbers::pi * wheel.dw / internal.z - space;
    }
}

PathOfContactLimits computePathOfContact(const PairDesign& design, PairResults& results, Reporter& reporter)
{
    // Both root form angles from the form diameters as they stand now: the
    // pinion's is otherwise only brought up to date when its involute is
    // next generated, and an undercut pinion would keep that of the pair
    // before.
    for (Gear g : kBothGears) {
        GearResult& out = results.gear(g);
        out.alfaFfGen = arccosChecked(out.db / out.dFf, reporter);
    }
    if (degeneratePair(design))
        return degeneratePathOfContact(results, reporter);
    return pathOfContact(design, results, reporter);
}

}  // namespace trovana
