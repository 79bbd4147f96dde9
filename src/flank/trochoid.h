#pragma once

// The trochoid traced by the crest rounding of a rack tool as it rolls
// with the gear it cuts: the fillet of the tooth space, and (for an
// undercut gear) the curve that cuts into the involute.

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

struct CrestPoint {
    double x = 0, y = 0;  // [mm], gear centre at the origin, y along the tooth centre line
};

// The point generated where the normal of the rounding makes the transverse
// angle a [rad] with the rolling line; tanA is tan a, taken with the checked
// or the plain tangent as the caller needs. The rack point with that normal
// is in contact when the normal passes through the pitch point, which fixes
// the roll angle of the gear with reference diameter d [mm].
CrestPoint crestTrochoidPoint(const CrestRounding& crest, double a, double tanA, double mn, double cosBeta,
                                 double d);

}  // namespace trovana
