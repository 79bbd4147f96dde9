#pragma once

// The curves that the rack tool cuts into one flank of the pinion or of an
// external wheel, and the involute of the internal wheel, each evaluated at
// its own parameter in the frame of the tooth point sets (origin at the gear
// centre, y along the tooth centre line, the generated flank at x >= 0 near
// the reference circle). The point-set generators sample these curves; the
// exact outline samples them again as finely as it needs.

#include "flank/trochoid.h"
#include "model/gear.h"
#include "model/numeric.h"
#include "model/tooth_points.h"

#include <cmath>

namespace trovana {

struct PairDesign;
struct PairResults;
struct GearDesign;
struct GearResult;

// A straight rack flank rolled on the reference circle: transverse flank
// angle [rad], thickness factor (normal section, modules) and transverse
// thickness [mm] on the reference circle.
struct RackFlank {
    double angle = 0;
    double thickness = 0;
    double thicknessMm = 0;
};

// The involute that a straight rack flank generates on a gear of reference
// diameter d [mm] and z teeth. Its parameter is the roll angle nu [rad]: the
// flank touches the gear on the line of action at the distance
// cos(angle) (thicknessMm - d nu) / 2 from the pitch point. nu falls as the
// diameter grows.
struct RackInvolute {
    double d = 0;
    double z = 0;
    RackFlank flank;

    // The roll angle of the point whose pressure angle on this involute's
    // base circle has the tangent tanAlpha.
    double rollAngle(double tanAlpha) const { return std::tan(flank.angle) + flank.thickness / z - tanAlpha; }
    ProfilePoint at(double nu) const { return at(nu, std::cos(flank.angle)); }
    // The same with cos(flank.angle) worked out once for many points.
    ProfilePoint at(double nu, double cosAngle) const;
};

// The main involute, the chamfer involute (the chamfering edge is a rack
// flank of its own, shifted by xK) and the protuberance involute of the
// pinion or of an external wheel.
RackInvolute mainInvolute(const PairDesign& design, const PairResults& results, Gear gear);
RackInvolute chamferInvolute(const PairDesign& design, const PairResults& results, Gear gear);
RackInvolute protuberanceInvolute(const PairDesign& design, const PairResults& results, Gear gear);

// tan of the pressure angle on the diameter `diameter` [mm] of an involute
// with base diameter `baseDiameter` (plain arc cosine).
double rollParameter(double baseDiameter, double diameter);

// An internal wheel is cut by the shaper cutter, every other gear by its
// rack tool (whose parameters an internal wheel keeps but does not use).
bool cutByRackTool(const PairDesign& design, Gear gear);

// Which of the tool's features reach the flank of a gear cut by the rack
// tool: the protuberance with an involute of its own, the chamfering edge
// below the tip.
bool protuberanceFlankCut(const GearDesign& gear, const GearResult& result);
bool chamferCut(const GearDesign& gear, const GearResult& result);

// The pressure angles where the main involute starts and ends [rad]. A
// tip form circle inside the base circle (a strong negative shift on few
// teeth, a tip typed that small) leaves no involute to reach it: the
// angle there is 0.
double rootFormAngle(const GearResult& result);
double tipFormAngle(const GearResult& result);

// The fillet traced by a crest rounding of the rack tool. Its parameter is
// the transverse angle a [rad] of the rounding's normal against the rolling
// line, from pi/2 (the deepest point, on the root circle) down to the angle
// of the straight flank. The tangent of a is the plain one.
struct FilletTrochoid {
    CrestRounding crest;
    double mn = 0;
    double cosBeta = 1;
    double d = 0;

    ProfilePoint at(double a) const;
    // The curve with what stays the same from point to point worked out
    // once: its points are those of at().
    CrestTrochoid curve() const { return CrestTrochoid(crest, mn, cosBeta, d); }
};

// The trochoid of the plain tool's crest rounding and of the protuberance
// tool's crest rounding.
FilletTrochoid plainFilletTrochoid(const PairDesign& design, const PairResults& results, Gear gear);
FilletTrochoid protuberanceFilletTrochoid(const PairDesign& design, const PairResults& results, Gear gear);

// The involute of the internal wheel, turned by half a pitch so that a
// tooth (not a tooth space) stands on the y axis. Its parameter is the roll
// angle nu of the tooth space's flank, seen as the tooth of an external gear
// of |z2| teeth; nu falls from the tip form circle dFa2 to dFf2.
struct InternalInvolute {
    double alfat = 0;
    double sn2 = 0;
    double st2mm = 0;
    double z2 = 0;
    double d2 = 0;

    double rollAngle(double tanAlpha) const { return std::tan(alfat) - sn2 / z2 - tanAlpha; }
    ProfilePoint at(double nu) const { return at(nu, turns()); }

    // cos alfat and the turn by half a pitch, worked out once for many points.
    struct Turns {
        double cosAlfat, cosHalfPitch, sinHalfPitch;
    };
    Turns turns() const;
    ProfilePoint at(double nu, const Turns& turns) const;
};

InternalInvolute internalInvolute(const PairDesign& design, const PairResults& results);

}  // namespace trovana
