#pragma once

// The dimensions a gear is inspected by, from the thickness of its teeth on
// the reference circle (ISO 21771, DIN 3960): the span over k teeth
// (base tangent length), the dimension over two balls (between two balls
// for an internal gear) and over two pins, and the normal chordal tooth
// thickness with its chordal height. Spur and helical, external and
// internal gears; the involute helicoid is measured as it is, in 3-D: a
// span's planes are tangent to the base helicoids, a ball touches the two
// helicoids of a tooth space.
//
// Millimetres and radians; every diameter here is a magnitude, also for an
// internal gear. Nothing here is reported: a measurement that cannot be
// made comes back empty.

#include <optional>

namespace trovana {

// One gear's teeth as they are measured.
struct InspectedTeeth {
    double z = 0;           // number of teeth, positive
    bool internal = false;  // the teeth of an internal gear
    double mn = 0;          // normal module
    double alfan = 0;       // normal pressure angle of the basic rack
    double beta = 0;        // helix angle on the reference cylinder (its size; the hand changes nothing here)
    // Normal tooth thickness on the reference circle: of the tooth, for an
    // internal gear too (mn (pi/2 + 2 x tan alfan) without backlash).
    double sn = 0;

    double alfat() const;  // transverse pressure angle
    double betab() const;  // base helix angle
    double d() const;      // reference diameter
    double db() const;     // base diameter
    double pbt() const;    // transverse base pitch
    // Half the angle the tooth (of an internal gear: the tooth space, which
    // is shaped like an external tooth) takes on the base circle, from the
    // gear centre.
    double baseHalfAngle() const;
};

// The span Wk over k teeth (of an internal gear: across k tooth spaces,
// between the flanks that face each other) and the circle on which its
// planes touch the flanks: the common normal of the two base helicoids,
// centred on the tangency with the base cylinder, meets them on the
// diameter sqrt(db^2 + (Wk cos betab)^2).
struct SpanMeasurement {
    int k = 0;
    double span = 0;
    double contactDiameter = 0;
};
SpanMeasurement spanMeasurement(const InspectedTeeth& teeth, int k);

// The real number of teeth at which the span's contact circle is
// `contactDiameter`; 0 when that circle lies inside the base circle.
double spanTeethCount(const InspectedTeeth& teeth, double contactDiameter);

// The whole number of teeth nearest spanTeethCount, at least 1 and at most
// z - 1; 0 for fewer than two teeth.
int spanTeethFor(const InspectedTeeth& teeth, double contactDiameter);

// A ball of diameter D_M in a tooth space (of an internal gear: between two
// teeth), touching both flanks: the diameter of the circle its centre lies
// on, the diameter its contact points lie on, and the dimension over two
// such balls in opposite spaces (for an odd z the two most nearly opposite,
// both centres in one transverse plane; for an internal gear the dimension
// between the balls). For a spur gear the same holds for pins.
struct BallMeasurement {
    double ballDiameter = 0;
    double centreDiameter = 0;
    double contactDiameter = 0;
    double dimension = 0;
};
// Empty when the ball cannot rest on the involutes: its centre would lie
// inside the base circle or its contact points behind the base cylinder,
// or the two balls of an internal gear would overlap.
std::optional<BallMeasurement> ballMeasurement(const InspectedTeeth& teeth, double ballDiameter);

// The ball diameter whose contact points lie on `contactDiameter`; empty
// when no ball touches both flanks there.
std::optional<double> ballDiameterForContact(const InspectedTeeth& teeth, double contactDiameter);

// The normal chordal tooth thickness on the reference circle and its
// height below the tip circle of diameter `tipDiameter`, through the
// virtual spur gear of zn = z / (cos^2 betab cos beta) teeth of module mn.
// Empty when the tooth has no thickness on the reference circle.
struct ChordalMeasurement {
    double thickness = 0;
    double height = 0;
};
std::optional<ChordalMeasurement> chordalMeasurement(const InspectedTeeth& teeth, double tipDiameter);

// z / (cos^2 betab cos beta).
double virtualTeeth(const InspectedTeeth& teeth);

// The diameter on which the two flanks of a tooth meet (an external
// tooth's point); empty for an internal gear, whose teeth widen outwards.
std::optional<double> pointedDiameter(const InspectedTeeth& teeth);

}  // namespace trovana
