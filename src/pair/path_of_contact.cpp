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
    const double halfReferenceAngle = (std::numbers::pi + 4 * x * tanChecked(s.alfan, reporter)) / (2 * z);
    return std::fabs(d)
        * (halfReferenceAngle + invChecked(s.alfat, reporter) - invChecked(arccosChecked(db / d, reporter), reporter));
}

PathOfContactLimits degeneratePathOfContact(GearPairState& s, Reporter& reporter)
{
    // A pinion tip inside its base circle leaves no involute to mesh with.
    arcsinChecked(s.db1 / s.dFa1, reporter);
    const DegenerateContact contact = degenerateContact(s);
    // A point at height Y on the line lies at atan(rb1 / Y) from the vertical
    // axis; atan2 puts a point below the pinion centre more than a right
    // angle from it.
    const double rb1 = s.db1 / 2;
    s.alfaA = std::atan2(rb1, contact.start);
    s.alfaE = std::atan2(rb1, contact.end);
    s.dA1 = 2 * std::hypot(rb1, contact.start);
    s.dE1 = 2 * std::hypot(rb1, contact.end);
    s.gAlphaSame = contact.end - contact.start;
    return contact.limits;
}

PathOfContactLimits pathOfContact(GearPairState& s, Reporter& reporter)
{
    const bool internal = s.gearKind == 2;
    const double alpha = s.alfawtActual;
    const double rb1 = s.db1 / 2;
    // Distances along the line of action: T1C, T2C, and from T1 (or T2) to
    // where the tip form circles and the pinion's root form circle cross it.
    const double t1p = std::sin(alpha) * s.dw1 / 2;
    const double t2p = std::sin(alpha) * std::fabs(s.dw2) / 2;
    const double la1 = fromTangency(s.dFa1, s.db1);
    const double la2 = fromTangency(s.dFa2, s.db2);
    const double lff1 = tanChecked(s.alfaFfGen1, reporter) * rb1;

    s.gRecess = la1 - t1p;
    // From T1: the wheel's tip form point and its root form point.
    double wheelTipFromT1 = 0;
    double wheelRootFromT1 = 0;
    if (!internal) {
        s.gApproach = la2 - t2p;
        wheelTipFromT1 = t1p + t2p - la2;
        wheelRootFromT1 = t1p + t2p - tanChecked(s.alfaFfGen2, reporter) * s.db2 / 2;
    } else {
        s.gApproach = t2p - la2;
        wheelTipFromT1 = la2 - (t2p - t1p);
        wheelRootFromT1 = tanChecked(s.alfaFfGen2, reporter) * std::fabs(s.db2) / 2 + std::sin(alpha) * s.a;
    }
    s.alfaA = alpha - std::atan((t1p - s.gApproach) / rb1);
    s.alfaE = std::atan(la1 / rb1) - alpha;

    PathOfContactLimits limits;
    if (wheelTipFromT1 >= lff1) {
        limits.start = ContactStart::WheelTip;
        s.dA1 = wheelTipFromT1 > 0 ? s.db1 / std::cos(alpha - s.alfaA) : s.db1;
    } else {
        limits.start = ContactStart::PinionRootForm;
        if (lff1 > 0) {
            s.alfaA = alpha - s.alfaFfGen1;
            s.dA1 = s.db1 / std::cos(s.alfaFfGen1);
            // The approach ends where the angle and the diameter say: at the
            // root form point, not at the wheel's tip circle beyond it.
            s.gApproach = t1p - lff1;
        } else {
            s.dA1 = s.db1;
        }
    }

    const double phi = std::atan(wheelRootFromT1 / rb1);
    const bool pinionTipEnds = la1 <= wheelRootFromT1;
    limits.end = pinionTipEnds ? ContactEnd::PinionTip : ContactEnd::WheelRootForm;
    // Where the wheel's root form circle ends the contact, so does the recess.
    const auto endAtWheelRoot = [&] {
        s.alfaE = phi - alpha;
        s.dE1 = s.db1 / std::cos(phi);
        s.gRecess = wheelRootFromT1 - t1p;
    };
    if (!internal) {
        if (pinionTipEnds)
            s.dE1 = t1p + t2p > la1 ? s.db1 / std::cos(alpha + s.alfaE) : s.dFa1;
        else if (t1p + t2p > wheelRootFromT1)
            endAtWheelRoot();
        else
            s.dE1 = s.dFa1;
    } else {
        if (pinionTipEnds)
            s.dE1 = s.db1 / std::cos(alpha + s.alfaE);
        else
            endAtWheelRoot();
    }

    s.endBeforePitch = std::min(la1, wheelRootFromT1) < t1p;
    s.startBeforePitch = std::max(wheelTipFromT1, lff1) < t1p;
    if (s.alfaA < 0)
        s.startBeforePitch = true;
    if (s.alfaE < 0)
        s.endBeforePitch = false;
    return limits;
}

}  // namespace

DegenerateContact degenerateContact(const GearPairState& s)
{
    DegenerateContact c;
    // The wheel's centre stands at height a on the vertical axis.
    const double wheelTip = s.a + fromTangency(s.dFa2, s.db2);
    const double pinionRootForm = fromTangency(s.dFf1, s.db1);
    c.start = std::max(wheelTip, pinionRootForm);
    if (pinionRootForm > wheelTip)
        c.limits.start = ContactStart::PinionRootForm;
    const double pinionTip = fromTangency(s.dFa1, s.db1);
    const double wheelRootForm = s.a + fromTangency(s.dFf2, s.db2);
    c.end = std::min(pinionTip, wheelRootForm);
    if (wheelRootForm < pinionTip)
        c.limits.end = ContactEnd::WheelRootForm;
    return c;
}

double pinionThicknessAt(const GearPairState& s, double d, Reporter& reporter)
{
    return thicknessAt(s, d, s.db1, s.z1, s.x1, reporter);
}

double pinionThicknessAtPlain(const GearPairState& s, double d)
{
    return d * ((std::numbers::pi + 4 * s.x1 * std::tan(s.alfan)) / (2 * s.z1) + inv(s.alfat) - inv(arccos(s.db1 / d)));
}

double wheelThicknessAt(const GearPairState& s, double d, Reporter& reporter)
{
    return thicknessAt(s, d, s.db2, std::fabs(s.z2), s.x2, reporter);
}

void thicknessesOnPath(GearPairState& s, Reporter& reporter)
{
    if (s.dA1 >= s.db1)
        s.sA1 = pinionThicknessAt(s, s.dA1, reporter);
    if (s.dE1 >= s.db1)
        s.sE1 = pinionThicknessAt(s, s.dE1, reporter);
    if (degeneratePair(s))
        return;
    if (s.dw1 >= s.db1)
        s.sw1 = pinionThicknessAt(s, s.dw1, reporter);
    if (std::fabs(s.dw2) >= std::fabs(s.db2)) {
        if (s.gearKind != 2) {
            s.sw2 = wheelThicknessAt(s, s.dw2, reporter);
        } else {
            // The space of an internal wheel is shaped like the tooth of an
            // external wheel with the opposite profile shift.
            const double space = thicknessAt(s, s.dw2, s.db2, std::fabs(s.z2), -s.x2, reporter);
            s.sw2 = std::numbers::pi * s.dw2 / s.z2 - space;
        }
    }
}

PathOfContactLimits computePathOfContact(GearPairState& s, Reporter& reporter)
{
    // Both root form angles from the form diameters as they stand now: the
    // pinion's is otherwise only brought up to date when its involute is
    // next generated, and an undercut pinion would keep that of the pair
    // before.
    s.alfaFfGen1 = arccosChecked(s.db1 / s.dFf1, reporter);
    s.alfaFfGen2 = arccosChecked(s.db2 / s.dFf2, reporter);
    if (degeneratePair(s))
        return degeneratePathOfContact(s, reporter);
    return pathOfContact(s, reporter);
}

}  // namespace trovana
