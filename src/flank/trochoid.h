#pragma once

// The trochoid traced by the crest rounding of a rack tool as it rolls
// with the gear it cuts: the fillet of the tooth space, and (for an
// undercut gear) the curve that cuts into the involute.

#include <cmath>

namespace trovana {

// The crest rounding of a rack tool: its centre (u across the tool from the
// centre line of the gear tooth, v from the rolling line, away from the
// gear centre) and its radius, all in modules, normal section.
struct CrestRounding {
    double u = 0, v = 0, rho = 0;
};

// The crest rounding of radius `rho` of a rack tool whose straight flank of
// angle `flankAngle` reaches `addendum` - rho below the datum line, where the
// rounding takes over tangentially; the datum line lies `shift` above the
// rolling line. All in modules.
CrestRounding crestRoundingCentre(double flankAngle, double addendum, double rho, double shift);

// A point of a crest-rounding trochoid.
struct CrestPoint {
    double x = 0, y = 0;  // [mm], gear centre at the origin, y along the tooth centre line
};

// The trochoid that one crest rounding cuts on a gear of reference
// diameter d [mm], with what stays the same from point to point worked out
// once. A point is the one generated where the normal of the rounding makes
// the transverse angle a, 0 < a <= pi/2, with the rolling line: the rack
// point with that normal is in contact when the normal passes through the
// pitch point, which fixes the roll angle of the gear.
class CrestTrochoid {
public:
    CrestTrochoid(const CrestRounding& crest, double mn, double cosBeta, double d);

    // From sin a and cos a (evenly spaced angles come from a recurrence).
    CrestPoint at(double sinA, double cosA) const;
    CrestPoint at(double a) const { return at(std::sin(a), std::cos(a)); }

    // A radius [mm] that no point at() gives for a from `low` to `high`
    // exceeds, its rounding included; 0 < low <= high <= pi/2. Close to the
    // largest radius: within a few hundredths of a module.
    double largestRadius(double low, double high) const;
    // A value [mm] that the x of no point at() gives for a from `low` to
    // `high` falls below, its rounding included; 0 < low <= high <= pi/2.
    // Zero or less where the points may reach the tooth centre line.
    double smallestX(double low, double high) const;

private:
    // The rounding's point with its normal at a, measured from the rolling
    // line [mm].
    double heightAt(double sinA, double cosA) const;

    double m_u, m_v;  // rounding centre [mm]: u transverse, v from the rolling line
    double m_rhoU, m_rhoV;  // rounding radius [mm] as it shows in u and in v
    double m_cosBeta, m_cosBeta2;
    double m_radius;  // reference radius [mm]
};

// The point at the angle a of the trochoid of `crest` on the gear with
// reference diameter d [mm].
CrestPoint crestTrochoidPoint(const CrestRounding& crest, double a, double mn, double cosBeta, double d);

}  // namespace trovana
