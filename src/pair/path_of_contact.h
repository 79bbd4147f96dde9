#pragma once

// The path of contact of the pair on its line of action: where contact
// starts (A) and ends (E), the lengths of approach and recess, the pinion
// diameters at A and E and the tooth thicknesses there and on the working
// pitch circles.
//
// Angles are measured at the pinion centre from the pitch point C: alfaA
// toward A, alfaE toward E. On the line of action T1 and T2 are the points
// where it touches the base circles of pinion and wheel. The pair z1 = -z2
// (degeneratePair) has its line of action along the pinion's vertical
// tangent X = -db1/2.

#include "model/gear.h"
#include "model/pair_design.h"
#include "model/pair_results.h"

namespace trovana {

class Reporter;

// Transverse arc tooth thickness [mm] of gear g on the diameter d (an
// involute point, |d| >= |db|), from its thickness on the reference circle;
// for an internal wheel (d and db2 negative) the thickness of a wheel with
// its profile shift x2. A tangent of pi/2 or an arc cosine out of range is
// reported and the computation goes on with 0.
double toothThicknessAt(const PairDesign& design, const PairResults& results, Gear g, double d, Reporter& reporter);

// The pinion's with the plain tangent and arc cosine: outside their domain
// the floating-point guard of the user action reports.
double pinionThicknessAtPlain(const PairDesign& design, const PairResults& results, double d);

// Writes path.sA1 on dA1 and path.sE1 on dE1 (each only while its diameter
// lies on the involute), then, for every pair but the one with z1 = -z2,
// path.sw on the working pitch circles; for an internal wheel sw2 is the
// thickness of its tooth, the working pitch less its space width. `path` is
// results.path, read for dA1 and dE1.
void thicknessesOnPath(const PairDesign& design, const PairResults& results, PathResult& path, Reporter& reporter);

// Which circles limit the path of contact.
enum class ContactStart {
    WheelTip,        // the wheel's tip form circle
    PinionRootForm,  // the pinion's root form circle
};
enum class ContactEnd {
    PinionTip,       // the pinion's tip form circle
    WheelRootForm,   // the wheel's root form circle
};
struct PathOfContactLimits {
    ContactStart start = ContactStart::WheelTip;
    ContactEnd end = ContactEnd::PinionTip;
};

// The pair z1 = -z2: its contact runs up the vertical tangent X = -db1/2
// from the later of the wheel's tip and the pinion's root form circle to
// the earlier of the pinion's tip and the wheel's root form circle. Heights
// [mm] above the pinion centre; a circle inside its base circle meets the
// line at the tangency point.
struct DegenerateContact {
    double start = 0;
    double end = 0;
    PathOfContactLimits limits;
};
DegenerateContact degenerateContact(const PairResults& results);

// Start and end of contact, unsigned: of results.path alfaA, alfaE, dA1,
// dE1, and gApproach and gRecess (or gAlphaSame for z1 = -z2), with the
// sign flags the labels use. First writes alfaFfGen of both gears from
// their root form diameters; writes nothing else. The contact starts where
// the wheel's tip or the pinion's root form circle meets the line of
// action, whichever lies farther from T1, and ends at the pinion's tip or
// the wheel's root form circle, whichever comes first.
PathOfContactLimits computePathOfContact(const PairDesign& design, PairResults& results, Reporter& reporter);

}  // namespace trovana
