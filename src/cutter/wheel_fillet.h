#pragma once

// The fillet of the internal wheel: the curve that the tip of the Fellows
// shaper cutter leaves in the tooth space as cutter and wheel roll together.
// The points form the fillet segment of ToothProfile, in its frame (a wheel
// tooth on the y axis, the tooth space centred at pi/|z2| from it), from the
// root circle (point 1) to the start of the involute on dFf2 (last point).
// The generators read the design and the results of the last recompute and
// write nothing but the profile.

#include "model/tooth_points.h"

#include <optional>

namespace trovana {

struct PairDesign;
struct PairResults;
struct CutterResult;
class Reporter;
struct ToothProfile;

// The path of the cutter's sharp tip corner in the wheel's frame. Its
// parameter is the wheel's turn phi [rad], from startTurn() (the corner at
// its deepest, on the root circle) over turnSpan (the corner reaching the
// manufacturing line of action).
struct SharpTipPath {
    double a0 = 0;
    double da0 = 0;
    double u0 = 0;
    double thetaGen0 = 0;
    double turnSpan = 0;

    double startTurn() const { return thetaGen0 / u0; }
    ProfilePoint at(double phi) const;
};

SharpTipPath sharpTipPath(const CutterResult& cutter);

// The envelope of the cutter's tip rounding, rolled in the normal section
// on the virtual spur gears and carried back to the real wheel. Its
// parameter t [rad] is the cutter's turn from the position with the rounding
// centre on the line of centres, from 0 (the root circle) to span().
// Domain errors of the checked functions go to the reporter given to roll().
class RoundedTipEnvelope {
public:
    // Nothing while x1 + x2 > xlim or x0 + x2 > x0lim, or when the virtual
    // manufacturing mesh has no solution (its refusals are reported as the
    // pair's own would be, and recorded nowhere).
    static std::optional<RoundedTipEnvelope> roll(
        const PairDesign& design, const PairResults& results, Reporter& reporter);

    double span() const { return m_span; }
    ProfilePoint at(double t) const;

private:
    Reporter* m_reporter = nullptr;
    double m_rho = 0, m_dcn = 0, m_dn2 = 0, m_d2 = 0, m_u0 = 0;
    double m_aw0 = 0, m_dw0 = 0, m_tau0 = 0, m_span = 0, m_side = 1, m_tanBeta = 0;
};

// The stretch that ends a helical wheel's fillet on the start of its
// involute on dFf2: a point at the share k of the fillet's parameter range
// (0 at the root circle, 1 at its end `last`) is scaled by 1 + kx k in x and
// 1 + ky k in y; `target` is the involute start itself.
struct HelicalFilletStretch {
    double kx = 0;
    double ky = 0;
    ProfilePoint target;

    ProfilePoint apply(ProfilePoint p, double share) const
    {
        return {p.x * (1 + kx * share), p.y * (1 + ky * share)};
    }
};

HelicalFilletStretch helicalFilletStretch(const PairDesign& design, const PairResults& results, ProfilePoint last);

// The fillet of the sharp or rounded cutter tip (rhoA0 <= 0 or > 0), then the
// thinning of involute and fillet for a backlash made by a widened cutter.
// The wheel's involute must have been generated first.
void generateWheelFillet(const PairDesign& design, const PairResults& results, Reporter& reporter, ToothProfile& p);

// The path of the cutter's tip corner. With a direct backlash the points
// past the involute start are cut: onto that start (widened cutter) or onto
// the height of the thinned involute start (reground involute).
void generateSharpTipFillet(const PairDesign& design, const PairResults& results, ToothProfile& p);

// The envelope of the cutter's tip rounding, rolled in the normal section on
// the virtual spur gears. While x1 + x2 > xlim or x0 + x2 > x0lim, or when the
// virtual manufacturing mesh has no solution, the last fillet of a rounded
// tip is kept (onto the involute start when there is none yet).
void generateRoundedTipFillet(
    const PairDesign& design, const PairResults& results, Reporter& reporter, ToothProfile& p);

// Stretches a helical wheel's fillet so that its last point is the start of
// the involute on dFf2 and moves point 1 onto the root circle.
void correctHelicalFillet(const PairDesign& design, const PairResults& results, ToothProfile& p);

}  // namespace trovana
