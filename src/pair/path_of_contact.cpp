#include "pair/path_of_contact.h"

#include "model/gear_pair_state.h"
#include "model/numeric.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trovana {

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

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
double thicknessAt(const GearPairState& s, double d, double db, double z, double x, Reporter& reporter)
{
    const double halfReferenceAngle = (std::numbers::pi + 4 * x * tanChecked(s.design.alfan, reporter)) / (2 * z);
    return std::fabs(d)
        * (halfReferenceAngle + invChecked(s.results.pair.alfat, reporter) - invChecked(arccosChecked(db / d, reporter), reporter));
}

PathOfContactLimits degeneratePathOfContact(GearPairState& s, Reporter& reporter)
{
    // A pinion tip inside its base circle leaves no involute to mesh with.
    arcsinChecked(s.results.gear(Gear::Pinion).db / s.results.gear(Gear::Pinion).dFa, reporter);
    const DegenerateContact contact = degenerateContact(s);
    // A point at height Y on the line lies at atan(rb1 / Y) from the vertical
    // axis; atan2 puts a point below the pinion centre more than a right
    // angle from it.
    const double rb1 = s.results.gear(Gear::Pinion).db / 2;
    s.results.path.alfaA = std::atan2(rb1, contact.start);
    s.results.path.alfaE = std::atan2(rb1, contact.end);
    s.results.path.dA1 = 2 * std::hypot(rb1, contact.start);
    s.results.path.dE1 = 2 * std::hypot(rb1, contact.end);
    s.results.path.gAlphaSame = contact.end - contact.start;
    return contact.limits;
}

PathOfContactLimits pathOfContact(GearPairState& s, Reporter& reporter)
{
    const bool internal = s.design.kind == GearKind::Internal;
    const double alpha = s.results.mesh.alfawtActual;
    const double rb1 = s.results.gear(Gear::Pinion).db / 2;
    // Distances along the line of action: T1C, T2C, and from T1 (or T2) to
    // where the tip form circles and the pinion's root form circle cross it.
    const double t1p = std::sin(alpha) * s.results.gear(Gear::Pinion).dw / 2;
    const double t2p = std::sin(alpha) * std::fabs(s.results.gear(Gear::Wheel).dw) / 2;
    const double la1 = fromTangency(s.results.gear(Gear::Pinion).dFa, s.results.gear(Gear::Pinion).db);
    const double la2 = fromTangency(s.results.gear(Gear::Wheel).dFa, s.results.gear(Gear::Wheel).db);
    const double lff1 = tanChecked(s.results.gear(Gear::Pinion).alfaFfGen, reporter) * rb1;

    s.results.path.gRecess = la1 - t1p;
    // From T1: the wheel's tip form point and its root form point.
    double wheelTipFromT1 = 0;
    double wheelRootFromT1 = 0;
    if (!internal) {
        s.results.path.gApproach = la2 - t2p;
        wheelTipFromT1 = t1p + t2p - la2;
        wheelRootFromT1 = t1p + t2p - tanChecked(s.results.gear(Gear::Wheel).alfaFfGen, reporter) * s.results.gear(Gear::Wheel).db / 2;
    } else {
        s.results.path.gApproach = t2p - la2;
        wheelTipFromT1 = la2 - (t2p - t1p);
        wheelRootFromT1 = tanChecked(s.results.gear(Gear::Wheel).alfaFfGen, reporter) * std::fabs(s.results.gear(Gear::Wheel).db) / 2 + std::sin(alpha) * s.results.mesh.a;
    }
    s.results.path.alfaA = alpha - std::atan((t1p - s.results.path.gApproach) / rb1);
    s.results.path.alfaE = std::atan(la1 / rb1) - alpha;

    PathOfContactLimits limits;
    if (wheelTipFromT1 >= lff1) {
        limits.start = ContactStart::WheelTip;
        s.results.path.dA1 = wheelTipFromT1 > 0 ? s.results.gear(Gear::Pinion).db / std::cos(alpha - s.results.path.alfaA) : s.results.gear(Gear::Pinion).db;
    } else {
        limits.start = ContactStart::PinionRootForm;
        if (lff1 > 0) {
            s.results.path.alfaA = alpha - s.results.gear(Gear::Pinion).alfaFfGen;
            s.results.path.dA1 = s.results.gear(Gear::Pinion).db / std::cos(s.results.gear(Gear::Pinion).alfaFfGen);
            // The approach ends where the angle and the diameter say: at the
            // root form point, not at the wheel's tip circle beyond it.
            s.results.path.gApproach = t1p - lff1;
        } else {
            s.results.path.dA1 = s.results.gear(Gear::Pinion).db;
        }
    }

    const double phi = std::atan(wheelRootFromT1 / rb1);
    const bool pinionTipEnds = la1 <= wheelRootFromT1;
    limits.end = pinionTipEnds ? ContactEnd::PinionTip : ContactEnd::WheelRootForm;
    // Where the wheel's root form circle ends the contact, so does the recess.
    const auto endAtWheelRoot = [&] {
        s.results.path.alfaE = phi - alpha;
        s.results.path.dE1 = s.results.gear(Gear::Pinion).db / std::cos(phi);
        s.results.path.gRecess = wheelRootFromT1 - t1p;
    };
    if (!internal) {
        if (pinionTipEnds)
            s.results.path.dE1 = t1p + t2p > la1 ? s.results.gear(Gear::Pinion).db / std::cos(alpha + s.results.path.alfaE) : s.results.gear(Gear::Pinion).dFa;
        else if (t1p + t2p > wheelRootFromT1)
            endAtWheelRoot();
        else
            s.results.path.dE1 = s.results.gear(Gear::Pinion).dFa;
    } else {
        if (pinionTipEnds)
            s.results.path.dE1 = s.results.gear(Gear::Pinion).db / std::cos(alpha + s.results.path.alfaE);
        else
            endAtWheelRoot();
    }

    s.results.path.endBeforePitch = std::min(la1, wheelRootFromT1) < t1p;
    s.results.path.startBeforePitch = std::max(wheelTipFromT1, lff1) < t1p;
    if (s.results.path.alfaA < 0)
        s.results.path.startBeforePitch = true;
    if (s.results.path.alfaE < 0)
        s.results.path.endBeforePitch = false;
    return limits;
}

}  // namespace

DegenerateContact degenerateContact(const GearPairState& s)
{
    DegenerateContact c;
    // The wheel's centre stands at height a on the vertical axis.
    const double wheelTip = s.results.mesh.a + fromTangency(s.results.gear(Gear::Wheel).dFa, s.results.gear(Gear::Wheel).db);
    const double pinionRootForm = fromTangency(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).db);
    c.start = std::max(wheelTip, pinionRootForm);
    if (pinionRootForm > wheelTip)
        c.limits.start = ContactStart::PinionRootForm;
    const double pinionTip = fromTangency(s.results.gear(Gear::Pinion).dFa, s.results.gear(Gear::Pinion).db);
    const double wheelRootForm = s.results.mesh.a + fromTangency(s.results.gear(Gear::Wheel).dFf, s.results.gear(Gear::Wheel).db);
    c.end = std::min(pinionTip, wheelRootForm);
    if (wheelRootForm < pinionTip)
        c.limits.end = ContactEnd::WheelRootForm;
    return c;
}

double pinionThicknessAt(const GearPairState& s, double d, Reporter& reporter)
{
    return thicknessAt(s, d, s.results.gear(Gear::Pinion).db, s.design.gear(Gear::Pinion).z, s.design.gear(Gear::Pinion).x, reporter);
}

double pinionThicknessAtPlain(const GearPairState& s, double d)
{
    return d * ((std::numbers::pi + 4 * s.design.gear(Gear::Pinion).x * std::tan(s.design.alfan)) / (2 * s.design.gear(Gear::Pinion).z) + inv(s.results.pair.alfat) - inv(arccos(s.results.gear(Gear::Pinion).db / d)));
}

double wheelThicknessAt(const GearPairState& s, double d, Reporter& reporter)
{
    return thicknessAt(s, d, s.results.gear(Gear::Wheel).db, std::fabs(s.design.gear(Gear::Wheel).z), s.design.gear(Gear::Wheel).x, reporter);
}

void thicknessesOnPath(GearPairState& s, Reporter& reporter)
{
    if (s.results.path.dA1 >= s.results.gear(Gear::Pinion).db)
        s.results.path.sA1 = pinionThicknessAt(s, s.results.path.dA1, reporter);
    if (s.results.path.dE1 >= s.results.gear(Gear::Pinion).db)
        s.results.path.sE1 = pinionThicknessAt(s, s.results.path.dE1, reporter);
    if (degeneratePair(s))
        return;
    if (s.results.gear(Gear::Pinion).dw >= s.results.gear(Gear::Pinion).db)
        s.results.path.sw[Gear::Pinion] = pinionThicknessAt(s, s.results.gear(Gear::Pinion).dw, reporter);
    if (std::fabs(s.results.gear(Gear::Wheel).dw) >= std::fabs(s.results.gear(Gear::Wheel).db)) {
        if (s.design.kind != GearKind::Internal) {
            s.results.path.sw[Gear::Wheel] = wheelThicknessAt(s, s.results.gear(Gear::Wheel).dw, reporter);
        } else {
            // The space of an internal wheel is shaped like the tooth of an
            // external wheel with the opposite profile shift.
            const double space = thicknessAt(s, s.results.gear(Gear::Wheel).dw, s.results.gear(Gear::Wheel).db, std::fabs(s.design.gear(Gear::Wheel).z), -s.design.gear(Gear::Wheel).x, reporter);
            s.results.path.sw[Gear::Wheel] = std::numbers::pi * s.results.gear(Gear::Wheel).dw / s.design.gear(Gear::Wheel).z - space;
        }
    }
}

PathOfContactLimits computePathOfContact(GearPairState& s, Reporter& reporter)
{
    // Both root form angles from the form diameters as they stand now: the
    // pinion's is otherwise only brought up to date when its involute is
    // next generated, and an undercut pinion would keep that of the pair
    // before.
    s.results.gear(Gear::Pinion).alfaFfGen = arccosChecked(s.results.gear(Gear::Pinion).db / s.results.gear(Gear::Pinion).dFf, reporter);
    s.results.gear(Gear::Wheel).alfaFfGen = arccosChecked(s.results.gear(Gear::Wheel).db / s.results.gear(Gear::Wheel).dFf, reporter);
    if (degeneratePair(s))
        return degeneratePathOfContact(s, reporter);
    return pathOfContact(s, reporter);
}

}  // namespace trovana
