/*
 * Turns a designed gear pair and its computed results into a report of quantities with notes and
 * checks, grouped as the pair, each gear, each tool and each gear's inspection. The entry point
 * solves the path of contact and each gear's teeth first, since several sections share them, then
 * lets one function after another append its section through a small writer that drops values that
 * are not finite. Specific sliding is added afterwards to gear sections that already exist, and
 * the checks run last because they are handed the filled report. Diameters, centre distances and
 * tooth numbers of an internal pair are negative in the records, so most values are reported as
 * magnitudes while sums and differences keep the signs. Design and results are never written to:
 * where a calculation has to store something, it works on a copy.
 */
#include "pair/geometry_report.h"

#include "flank/flank_curves.h"
#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/involute.h"
#include "model/reporter.h"
#include "model/thinning.h"
#include "pair/backlash.h"
#include "pair/generated_flank.h"
#include "pair/tooth_measurement.h"
#include "pair/path_of_contact.h"
#include "pair/sliding_along_path.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <numbers>
#include <utility>

namespace trovana {

namespace {

using std::numbers::pi;

constexpr double kDegrees = 180 / pi;
// A contact circle counts as on the active flank up to this far beyond its
// ends [mm]: the form diameters are solved to about 1e-12 mm, the closed
// forms to a few units in the last place.
constexpr double kFlankEndTolerance = 1e-9;

using fp::computedCleanly;

// A place without a gear stands for the pair as a whole. onEach names a component that both gears
// have, and on ties the component to one gear.
ReportPlace stage() { return {ReportComponent::Stage, std::nullopt}; }
ReportPlace onEach(ReportComponent component) { return {component, std::nullopt}; }
ReportPlace on(ReportComponent component, Gear g) { return {component, g}; }

// Adds quantities to one section; a value that is not finite is left out.
class Section {
public:
    // Keeps a reference into the report's list of sections. Appending another section may move
    // that list, so a Section must be finished with before addSection is called again.
    explicit Section(ReportSection& section)
        : m_section(section)
    {
    }

    // All the other adders end here, so the finite check and the treatment of zero hold for every
    // quantity. The returned pointer is null when the value was left out; otherwise it points into
    // the section's vector and is good until the next quantity is added, so callers use it at once
    // to set the kind or the contact.
    ReportQuantity* real(std::string id, std::string symbol, std::string unit, double value, int decimals,
                         std::string description, ReportPlace place, QuantityOrigin origin = QuantityOrigin::Result)
    {
        // A division by zero or a root of a negative number thus costs one line of the report and
        // not the section, unless the guard around the section catches the fault as well.
        if (!std::isfinite(value))
            return nullptr;
        ReportQuantity q;
        q.id = std::move(id);
        q.symbol = std::move(symbol);
        q.unit = std::move(unit);
        q.value = value == 0 ? 0.0 : value;  // never -0
        q.decimals = decimals;
        q.description = std::move(description);
        q.place = place;
        q.origin = origin;
        m_section.quantities.push_back(std::move(q));
        return &m_section.quantities.back();
    }
    void length(std::string id, std::string symbol, double value, std::string description, ReportPlace place,
                QuantityOrigin origin = QuantityOrigin::Result)
    {
        real(std::move(id), std::move(symbol), "mm", value, 4, std::move(description), place, origin);
    }
    void angle(std::string id, std::string symbol, double radians, std::string description, ReportPlace place,
               QuantityOrigin origin = QuantityOrigin::Result)
    {
        real(std::move(id), std::move(symbol), "deg", radians * kDegrees, 4, std::move(description), place, origin);
    }
    void factor(std::string id, std::string symbol, double value, std::string description, ReportPlace place,
                QuantityOrigin origin = QuantityOrigin::Result, int decimals = 4)
    {
        real(std::move(id), std::move(symbol), "none", value, decimals, std::move(description), place, origin);
    }
    // A count: a whole number, or a real one where the user gave a fraction.
    void count(std::string id, std::string symbol, double value, std::string description, ReportPlace place,
               QuantityOrigin origin = QuantityOrigin::Result)
    {
        // 20 teeth are stored as an Integer with no decimals, 20.5 as a Real with four. A NaN
        // compares unequal to its rounding and is then dropped by real.
        const bool whole = value == std::round(value);
        if (ReportQuantity* q = real(std::move(id), std::move(symbol), "none", value, whole ? 0 : 4,
                                     std::move(description), place, origin))
            q->kind = whole ? QuantityKind::Integer : QuantityKind::Real;
    }
    void flag(std::string id, std::string symbol, bool value, std::string description, ReportPlace place)
    {
        // The truth value travels as 1 or 0 in the numeric field, so the kind must be set for a
        // reader to tell it from a count.
        if (ReportQuantity* q = real(std::move(id), std::move(symbol), "none", value ? 1 : 0, 0,
                                     std::move(description), place))
            q->kind = QuantityKind::Boolean;
    }
    void enumeration(std::string id, std::string symbol, std::string literal, std::string description,
                     ReportPlace place)
    {
        // The numeric value 0 is a placeholder that passes the finite check; the meaning sits in
        // the literal. The origin is fixed as Input, so this adder suits choices the user made,
        // not computed ones.
        if (ReportQuantity* q = real(std::move(id), std::move(symbol), "none", 0, 0, std::move(description), place,
                                     QuantityOrigin::Input)) {
            q->kind = QuantityKind::Enumeration;
            q->enumeration = std::move(literal);
        }
    }
    // An inspection dimension [mm] and where it touches the flanks of
    // `teeth`.
    template <class Teeth>
    void dimension(std::string id, std::string symbol, double value, std::string description, ReportPlace place,
                   double contactDiameter, const Teeth& teeth)
    {
        if (ReportQuantity* q = real(std::move(id), std::move(symbol), "mm", value, 4, std::move(description), place)) {
            q->contactDiameter = contactDiameter;
            // outsideFlank and outsideNote are declared further down. The calls compile because
            // teeth has a template type, so they are looked up by argument when the template is
            // instantiated with GearTeeth. Giving the parameter a concrete type would mean moving
            // those declarations above this class.
            q->outsideActiveFlank = outsideFlank(teeth, contactDiameter);
            if (q->outsideActiveFlank)
                q->outsideNote = outsideNote(teeth, contactDiameter);
        }
    }

    // Why a quantity the reader looks for here was left out.
    void note(std::string text) { m_section.notes.push_back(std::move(text)); }

private:
    // Not owned: the section lives in the report, and several writers may add to it one after the
    // other, as the specific sliding does.
    ReportSection& m_section;
};

// The reference is to the last element of a vector and goes stale as soon as another section is
// appended.
ReportSection& addSection(GeometryReport& report, ReportGroup group, std::optional<Gear> gear, std::string title)
{
    report.sections.push_back({group, gear, std::move(title), {}, {}});
    return report.sections.back();
}

bool helical(const PairDesign& design) { return design.beta > 0; }

// Works on the magnitude, as an internal wheel has a negative tooth number: -60 passes, 20.5 and 1
// do not. Span and ball dimensions are reported for such gears alone.
bool wholeTeeth(double z) { return std::abs(z) == std::round(std::abs(z)) && std::abs(z) >= 2; }

// Zero backlash, or a NaN, counts as none, whatever method is selected. The two tests below build
// on this one, so a stored method has no effect without an amount.
bool backlashInForce(const PairDesign& design) { return design.backlash.jn > 0; }

bool extraAmc(const PairDesign& design)
{
    return backlashInForce(design) && design.backlash.method == BacklashMethod::ExtraAmc;
}

bool directThinning(const PairDesign& design)
{
    return backlashInForce(design) && design.backlash.method == BacklashMethod::Direct;
}

// The literals are part of the report's data, so a reader may match on them. The switch has no
// default case, which lets a compiler warn about a new enumerator; the return after it covers
// values outside the enumeration.
const char* methodLiteral(BacklashMethod m)
{
    switch (m) {
    case BacklashMethod::Direct: return "direct";
    case BacklashMethod::ExtraAmc: return "extra_amc";
    case BacklashMethod::Shift: return "shift";
    }
    return "direct";
}

const char* thinnedLiteral(ThinnedGear t)
{
    switch (t) {
    case ThinnedGear::Both: return "both";
    case ThinnedGear::Pinion: return "pinion";
    case ThinnedGear::Wheel: return "wheel";
    }
    return "both";
}

// The shift the gear's teeth would have without the backlash: under the
// extra addendum modification the zero-backlash one that was saved.
double nominalShift(const PairDesign& design, const PairResults& results, Gear g)
{
    // gearSection tests the same condition before it reports x_0, so the two must change together.
    // Otherwise the nominal thickness would belong to another shift than the one printed.
    if (extraAmc(design) && !results.backlash.noBacklashBase)
        return design.backlash.xNoBacklash[g];
    return design.gear(g).x;
}

InspectedTeeth teethWithShift(const PairDesign& design, Gear g, double x)
{
    // Magnitudes are stored and the kind of gear is kept in the internal flag, so the measuring
    // functions need no signs. The normal thickness is half the pitch plus what the shift adds:
    // for mn = 2, x = 0.5 and 20 degrees it is 2 (1.5708 + 0.3640) = 3.870 mm, against 3.142 mm
    // without shift.
    InspectedTeeth t;
    t.z = std::abs(design.gear(g).z);
    t.internal = g == Gear::Wheel && design.internal();
    t.mn = design.mn;
    t.alfan = design.alfan;
    t.beta = std::abs(design.beta);
    t.sn = design.mn * (pi / 2 + 2 * x * std::tan(design.alfan));
    return t;
}

// The angle [rad] by which the direct method turns each flank of the gear
// towards its tooth centre line (the tooth space of an internal wheel
// widens by as much), as the outline is thinned.
double flankTurn(const PairDesign& design, const PairResults& results, Gear g)
{
    // The other two methods leave the flanks unturned: one moves the tool, the other the centre
    // distance.
    if (!directThinning(design))
        return 0;
    // The angles are worked out again from the gears as they stand, in a copy of the backlash
    // record, so the result does not depend on whether the caller's record was brought up to date.
    BacklashResult backlash = results.backlash;
    backlash.backlashAngle = thinningAngles(design, results.gears);
    return std::abs(thinningAngle(design, backlash, g));
}

// The gear's teeth without and with the backlash, and the ends of its
// active flank.
struct GearTeeth {
    // The teeth before any backlash is taken off; the report's plain quantities come from these.
    InspectedTeeth nominal;
    // Empty when no backlash is in force, and each reader uses that to leave out the lines marked
    // as thinned.
    std::optional<InspectedTeeth> thinned;
    double turn = 0;             // the flank turn of the direct method [rad]
    double lowestContact = 0;    // the active flank's ends [mm], magnitudes
    double highestContact = 0;
    std::optional<double> pointed;  // where the main involute's flanks meet, below the tip form circle
};

// Builds the nominal teeth, then the thinned ones, then the limits of the flank, in that order
// because the pointed tip depends on the thinned thickness. The result is shared by the gear and
// inspection sections, so both judge contacts by the same limits.
GearTeeth gearTeeth(const PairDesign& design, const PairResults& results, Gear g)
{
    GearTeeth t;
    t.nominal = teethWithShift(design, g, nominalShift(design, results, g));
    const GearResult& r = results.gear(g);
    if (backlashInForce(design)) {
        // Starts from the shift now in the design. Under the extra addendum modification that
        // shift already holds the thinning and the turn below is zero; under the direct method the
        // shift is the nominal one and the turn does the work. The two never add up.
        InspectedTeeth thinned = teethWithShift(design, g, design.gear(g).x);
        t.turn = flankTurn(design, results, g);
        // Each flank turns by the angle, so the tooth loses twice the angle times the radius,
        // which is d times the angle, in the transverse section; cos beta takes it to the normal
        // one. With d = 100 mm and a turn of 0.0005 rad a spur tooth loses 0.05 mm.
        thinned.sn -= std::abs(r.d) * t.turn * std::cos(design.beta);
        t.thinned = thinned;
    }
    if (t.nominal.internal) {
        // The internal wheel's teeth point inwards: its tip lies inside.
        t.lowestContact = std::abs(r.dFa);
        // The limits are ordered by size, not by tip and root: here the root form circle is the
        // larger one. outsideFlank relies on the lower limit being the smaller diameter.
        t.highestContact = std::abs(r.dFf);
    } else {
        t.lowestContact = r.dFf;
        t.highestContact = r.dFa;
        // The thinned tooth is preferred because it comes to a point on a smaller circle than the
        // nominal one. A meeting point beyond the tip form circle changes nothing, as the tooth
        // ends before it.
        const std::optional<double> pointed = pointedDiameter(t.thinned ? *t.thinned : t.nominal);
        if (pointed && *pointed < r.dFa) {
            t.pointed = pointed;
            t.highestContact = *pointed;
        }
    }
    return t;
}

bool outsideFlank(const GearTeeth& t, double contactDiameter)
{
    // The tolerance widens the flank at both ends, so a contact that lies on a form circle apart
    // from rounding is not reported as off the flank.
    return contactDiameter < t.lowestContact - kFlankEndTolerance
        || contactDiameter > t.highestContact + kFlankEndTolerance;
}

std::string millimetres(double v)
{
    // Four fixed decimals, the same as the lengths in the report, so a diameter quoted in a note
    // matches the one in the list.
    std::ostringstream text;
    text << std::fixed << std::setprecision(4) << v << " mm";
    return text.str();
}

// Where a contact off the active flank lies, as the report says it.
std::string outsideNote(const GearTeeth& t, double contactDiameter)
{
    const std::string contact = "contact on d = " + millimetres(contactDiameter) + ", ";
    // No tolerance is needed here: dimension calls this after outsideFlank has found the contact
    // off the flank, so a contact that is not below the lower limit must lie beyond the upper one.
    if (contactDiameter < t.lowestContact)
        return contact
            + (t.nominal.internal ? "inside the tip form circle d_Fa = " : "below the root form circle d_Ff = ")
            + millimetres(t.lowestContact);
    if (t.nominal.internal)
        return contact + "beyond the root form circle d_Ff = " + millimetres(t.highestContact);
    return contact + (t.pointed ? "above the pointed tip at d = " : "above the tip form circle d_Fa = ")
        + millimetres(t.highestContact);
}

// Half the angle of the tooth on the diameter `diameter` (>= db), along the
// main involute: an external tooth narrows outwards, an internal one widens.
double halfAngleOn(const InspectedTeeth& teeth, double diameter)
{
    const double db = teeth.db();
    // The cap at 1 keeps acos defined when rounding puts the quotient a shade above 1 on the base
    // circle itself. It also hides a diameter well inside the base circle, so callers must rule
    // that out first.
    const double alpha = std::acos(std::min(1.0, db / diameter));
    const double involute = std::tan(alpha) - alpha;
    const double half = teeth.baseHalfAngle();
    // For an internal wheel, half - involute is the half angle of the tooth space, and the tooth
    // takes the rest of half a pitch. With 60 teeth half a pitch is pi / 60 = 0.0524 rad, so a
    // space of 0.0250 rad to each side leaves 0.0274 rad for the half tooth.
    return teeth.internal ? pi / teeth.z - half + involute : half - involute;
}

// The transverse arc thickness [mm] of the tooth on its tip circle: on the
// chamfer involute where the chamfering edge cuts the tip, else on the main
// involute of `teeth`, whose thickness already holds any thinning. `shift`
// is the addendum modification the teeth are cut with, which moves the
// chamfering edge with the tool; `turn` the direct method's turn of the
// flanks, which moves the chamfer with a widened cutter but not when only
// the involutes are reground.
std::optional<double> tipArcThickness(const PairDesign& design, const PairResults& results, Gear g,
                                      const InspectedTeeth& teeth, double shift, double turn)
{
    const GearDesign& gear = design.gear(g);
    const GearResult& r = results.gear(g);
    const double da = std::abs(gear.da);
    // There is no involute inside the base circle. Written as a negated comparison so that a NaN
    // tip diameter is turned away too.
    if (!(da >= std::abs(r.db)))
        return std::nullopt;
    if (!teeth.internal && chamferCut(gear, r)) {
        // The chamfer is an involute of its own base circle dbK, so it needs its own test: the tip
        // circle can lie outside the main base circle and yet inside this one.
        if (!(da >= r.chamfer.dbK) || !(r.chamfer.dbK > 0))
            return std::nullopt;
        const RackInvolute chamfer = chamferInvolute(design, results, g);
        const double alphaK = std::acos(r.chamfer.dbK / da);
        // The chamfering edge's own shift follows the tool's: the chamfer's
        // thickness on the reference circle grows by 2 dx mn tan alfaKP0 in
        // the normal section, by that over cos beta in the transverse one.
        const double moved = 2 * (shift - gear.x) * std::tan(gear.tool.alfaKP0) * design.mn / std::cos(design.beta);
        // The thickness on the reference circle divided by d is the half angle there, for example
        // 3.1416 / 40 = 0.0785 rad. Adding the involute function of the chamfer's angle on that
        // circle and taking off the one on the tip circle carries the half angle out to the tip.
        double half = (chamfer.flank.thicknessMm + moved) / r.d + (std::tan(chamfer.flank.angle) - chamfer.flank.angle)
            - (std::tan(alphaK) - alphaK);
        // The chamfer involute is computed without the turn, so it is taken off here. On the main
        // involute the same subtraction would count the thinning twice, as the teeth already hold
        // it.
        if (design.backlash.technology != ThinningTechnology::Regrinding)
            half -= turn;
        // Radius times full angle: da / 2 times twice the half angle. The result may be negative
        // when the flanks have crossed below the tip circle, and the gear section reports this as
        // a pointed tooth.
        return da * half;
    }
    return da * halfAngleOn(teeth, da);
}

// The helix angle on the diameter `diameter`: tan beta_y = tan beta y / d.
double helixAngleOn(const PairDesign& design, const GearResult& r, double diameter)
{
    // The lead is the same on every cylinder, so the tangent grows with the diameter: 15 degrees
    // on d = 100 mm becomes 15.57 degrees on 104 mm.
    return std::atan(std::tan(std::abs(design.beta)) * diameter / std::abs(r.d));
}

// The path of contact for the pair as it stands, and the diameters of each
// gear where contact starts (A) and ends (E).
struct ContactPath {
    // Stays false unless the whole calculation succeeded; the other members may then be half
    // filled and must not be read.
    bool known = false;
    double length = 0;
    // Approach and recess stay zero for the degenerate pair, which sets a length and no split, so
    // readers test for that pair as well as for known.
    double approach = 0;
    double recess = 0;
    PerGear<double> atStart{};  // magnitudes
    PerGear<double> atEnd{};
};

ContactPath contactPath(const PairDesign& design, const PairResults& given)
{
    // computePathOfContact stores its answer in the results it is given, so it gets a copy. Its
    // messages go to a quiet reporter, which here serves only to tell whether there were any.
    ContactPath c;
    PairResults results = given;
    QuietReporter quiet;
    const bool clean = computedCleanly([&] {
        computePathOfContact(design, results, quiet);
        const PathResult& path = results.path;
        const GearResult& pinion = results.gear(Gear::Pinion);
        const GearResult& wheel = results.gear(Gear::Wheel);
        const double rb1 = pinion.db / 2;
        const double rb2 = std::abs(wheel.db) / 2;
        if (degeneratePair(design)) {
            // The line of action X = -rb1; the wheel's centre stands at
            // height a on the vertical axis, its base radius is rb1.
            const DegenerateContact line = degenerateContact(results);
            const double a = results.mesh.a;
            c.length = path.gAlphaSame;
            // The start of contact lies at (-rb1, line.start) from the pinion's centre, and the
            // distance to each centre is the radius of contact on that gear. With rb1 = 30 and a
            // start at 16 the pinion's radius is 34 and its diameter 68.
            c.atStart = {2 * std::hypot(rb1, line.start), 2 * std::hypot(rb2, line.start - a)};
            c.atEnd = {2 * std::hypot(rb1, line.end), 2 * std::hypot(rb2, line.end - a)};
            // Leaves the lambda and not contactPath, so the test for known below still runs. The
            // lines that follow need a working pressure angle to place the pitch point.
            return;
        }
        const double alpha = results.mesh.alfawtActual;
        c.approach = path.gApproach;
        c.recess = path.gRecess;
        c.length = path.gApproach + path.gRecess;
        // Points of the line of action by their distance s from T1 towards
        // the pitch point C; the wheel's T2 lies a sin alfawt beyond C's far
        // side (external) or (rb2 - rb1) tan alfawt behind T1 (internal).
        const double t1c = rb1 * std::tan(alpha);
        // Contact starts the length of approach before the pitch point and ends the length of
        // recess after it, so both distances are counted from T1.
        const double sA = t1c - path.gApproach;
        const double sE = t1c + path.gRecess;
        // Checked on the pitch point with rb1 = 20, rb2 = 50 and tan alpha = 0.4, where s = 8: an
        // external pair gives 70 x 0.4 - 8 = 20, an internal one 8 + 30 x 0.4 = 20. Both equal rb2
        // tan alpha, as they must on the pitch circle of the wheel.
        const auto fromT2 = [&](double s) {
            return design.internal() ? s + (rb2 - rb1) * std::tan(alpha) : (rb1 + rb2) * std::tan(alpha) - s;
        };
        // The pinion's diameters come straight from the path; the wheel's follow from the right
        // triangle of its base radius and the distance from T2.
        c.atStart = {path.dA1, 2 * std::hypot(rb2, fromT2(sA))};
        c.atEnd = {path.dE1, 2 * std::hypot(rb2, fromT2(sE))};
    });
    // One message is enough to discard the path, even if the numbers are finite, so the sections
    // leave these quantities out instead of showing doubtful ones.
    c.known = clean && !quiet.any && std::isfinite(c.length);
    return c;
}

void pairSection(GeometryReport& report, const PairDesign& design, const PairResults& results,
                 const ContactPath& path)
{
    const GearDesign& pinion = design.gear(Gear::Pinion);
    const GearDesign& wheel = design.gear(Gear::Wheel);
    const PairGeometry& pair = results.pair;
    const MeshResult& mesh = results.mesh;
    const bool spur = !helical(design);
    Section s(addSection(report, ReportGroup::Pair, std::nullopt, "Pair"));
    using C = ReportComponent;
    const auto input = QuantityOrigin::Input;

    s.factor("gear_ratio", "u", std::abs(wheel.z) / pinion.z, "gear ratio |z2| / z1", stage());
    s.length("normal_module", "m_n", design.mn, "normal module", onEach(C::Gear), input);
    s.length("transverse_module", "m_t", pair.mt, "transverse module mn / cos β", onEach(C::Gear));
    // The angles the user gave, in the degrees they were typed in.
    s.real("normal_pressure_angle", "α_n", "deg", design.alfanDeg, 4, "normal pressure angle of the basic rack",
           onEach(C::Flanks), input);
    s.angle("pressure_angle_in_the_transverse_section", "α_t", pair.alfat, "transverse pressure angle",
            onEach(C::Flanks));
    // The wheel's hand is worked out from the pinion's: opposite in an external pair, the same in
    // an internal one. For a right-handed pinion the comparison is true without an internal wheel
    // and gives left, and false with one and gives right. The angle itself is printed without a
    // sign.
    s.real("helix_angle_reference_diameter", "β", "deg", std::abs(design.betaDeg), 4,
           spur ? std::string("helix angle: spur gears")
                : std::string("helix angle on the reference cylinder; pinion ")
                   + (design.pinionHand == HelixHand::Right ? "right" : "left") + "-handed, wheel "
                   + ((design.pinionHand == HelixHand::Right) != design.internal() ? "left" : "right") + "-handed",
           onEach(C::Gear), input);
    s.angle("helix_angle_base_circle", "β_b", pair.betab, "base helix angle", onEach(C::Gear));
    s.length("transverse_circular_pitch_on_reference_circle", "p_t", pair.pt, "transverse pitch", onEach(C::Gear));
    s.length("normal_base_pitch", "p_en", pi * design.mn * std::cos(design.alfan), "normal base pitch", stage());
    s.length("transverse_base_pitch", "p_et", pair.pbt, "transverse base pitch", onEach(C::Gear));
    // A spur gear has no axial pitch: the division by sin beta would be by zero.
    if (!spur)
        s.length("axial_pitch", "p_x", pi * design.mn / std::sin(design.beta), "axial pitch", onEach(C::Gear));
    s.length("common_face_width", "b", design.faceWidth, "face width", stage(), input);
    s.length("custom_trovana_ad", "a_d", std::abs(pair.ad), "reference centre distance (zero shift sum)", stage());
    s.length("center_distance", "a", std::abs(mesh.a),
             design.internal() ? "centre distance as built (internal pair)" : "centre distance as built", stage());
    s.angle("operating_pressure_angle_in_the_transverse_section", "α_wt", mesh.alfawtActual,
            "working transverse pressure angle", onEach(C::StageGearData));
    // Follows from sin alpha_wn = sin alpha_wt cos beta_b, so for spur gears it equals the
    // transverse angle.
    s.angle("operating_pressure_angle_in_the_normal_section", "α_wn",
            std::asin(std::sin(mesh.alfawtActual) * std::cos(pair.betab)), "working normal pressure angle",
            onEach(C::StageGearData));
    s.factor("sum_of_addendum_modification_coefficients", "Σx", pinion.x + wheel.x,
             "sum of the addendum modification coefficients x1 + x2", stage());
    // Formed afresh: the record keeps the sums of the last pair whose mesh
    // was solved by the involute equation, which the pair z1 = -z2 is not.
    if (!degeneratePair(design))
        s.factor("custom_trovana_xlim", "x_lim", criticalAmcSum(design),
                 design.internal() ? "critical sum x1 + x2 (the sum must stay below it)"
                                   : "critical sum x1 + x2 (the sum must stay above it)",
                 stage(), QuantityOrigin::Result, 5);
    // The wheel's tooth number is negative, so the sum is really a difference: a cutter of 25
    // teeth and a wheel of 80 give -55. Taking the magnitude here would describe an external pair.
    if (design.internal())
        s.factor("custom_trovana_x0lim", "x_0lim", criticalAmcSum(design.cutter.z0 + wheel.z, pair.alfat, design.alfan),
                 "critical sum x0 + x2 of the shaper cutter and the wheel", stage(), QuantityOrigin::Result, 5);
    // The tip circles overlap on the line of centres by this much.
    s.length("working_depth", "h_w", (pinion.da + wheel.da) / 2 - mesh.a, "working depth", stage());

    if (path.known) {
        s.length("length_of_path_of_contact", "g_α", path.length, "length of the path of contact", stage());
        if (!degeneratePair(design)) {
            s.length("custom_trovana_g_approach", "g_f", path.approach, "length of approach, from A to the pitch point",
                     stage());
            s.length("custom_trovana_g_recess", "g_a", path.recess, "length of recess, from the pitch point to E",
                     stage());
        }
    }
    const double epsilonAlfa = mesh.epsilonAlfa;
    // The face width measured in axial pitches: with b = 20 mm, mn = 2 mm and 15 degrees it is
    // 5.176 / 6.283 = 0.824.
    const double epsilonBeta = spur ? 0 : design.faceWidth * std::sin(design.beta) / (pi * design.mn);
    // Without a transverse contact ratio the total is left out as well, since it would otherwise
    // show the overlap alone as if it were the sum.
    if (epsilonAlfa > 0)
        s.factor("radial_contact_ratio", "ε_α", epsilonAlfa, "transverse contact ratio", stage());
    if (!spur)
        s.factor("overlap_contact_ratio", "ε_β", epsilonBeta, "overlap ratio b sin β / (π mn)", stage());
    if (epsilonAlfa > 0)
        s.factor("total_contact_ratio", "ε_γ", epsilonAlfa + epsilonBeta, "total contact ratio εα + εβ", stage());

    // Everything after this return concerns the backlash, so quantities that hold for every pair
    // belong above it.
    if (!backlashInForce(design))
        return;
    const BacklashDesign& backlash = design.backlash;
    s.length("minimum_normal_backlash", "j_n", backlash.jn, "normal backlash", stage(), input);
    // The actual working angle is used, the one of the centre distance as built. A spur pair at 20
    // degrees with jn = 0.1 mm has 0.1 / 0.9397 = 0.1064 mm on the working pitch circles.
    s.length("minimum_transverse_backlash", "j_t",
             backlash.jn / (std::cos(mesh.alfawtActual) * std::cos(pair.betab)),
             "transverse backlash on the working pitch circles, jn / (cos αwt cos βb)", stage());
    s.enumeration("custom_trovana_backlash_method", "", methodLiteral(backlash.method),
                  backlash.method == BacklashMethod::Direct     ? "backlash made by thinning the teeth"
                  : backlash.method == BacklashMethod::ExtraAmc ? "backlash made by an extra addendum modification"
                                                                : "backlash made by shifting the wheels apart",
                  stage());
    // Each method adds the quantities that describe it and no others; the two sums or distances
    // shown there are the state before the backlash was made.
    switch (backlash.method) {
    case BacklashMethod::Direct:
        s.enumeration("custom_trovana_thinned_gear", "", thinnedLiteral(backlash.thinned),
                      backlash.thinned == ThinnedGear::Both     ? "both gears thinned, by half the backlash each"
                      : backlash.thinned == ThinnedGear::Pinion ? "the pinion alone thinned"
                                                                : "the wheel alone thinned",
                      stage());
        s.enumeration("custom_trovana_thinning_technology", "",
                      backlash.technology == ThinningTechnology::Regrinding ? "regrinding" : "widened_cutter",
                      backlash.technology == ThinningTechnology::Regrinding
                          ? "by regrinding the involutes"
                          : "by a widened cutter (chamfer and protuberance move with it)",
                      stage());
        break;
    case BacklashMethod::ExtraAmc:
        s.factor("custom_trovana_xsum_no_backlash", "Σx_0", results.backlash.xsumNoBacklash,
                 "sum x1 + x2 without backlash", stage());
        break;
    case BacklashMethod::Shift:
        // mesh.aw and mesh.alfawt belong to the pair without backlash, mesh.a and
        // mesh.alfawtActual to the pair as built. Mixing the two sets would show the wheels as not
        // shifted at all.
        s.length("custom_trovana_a_no_backlash", "a_0", std::abs(mesh.aw), "centre distance without backlash",
                 stage());
        s.angle("custom_trovana_alfawt_no_backlash", "α_wt0", mesh.alfawt,
                "working transverse pressure angle without backlash", stage());
        break;
    }
}

// Lists what belongs to one gear. The order follows the drawing of a gear: data, circles, active
// flank, then tooth thickness. Lines that depend on the path or on a backlash appear only when
// those exist.
void gearSection(GeometryReport& report, const PairDesign& design, const PairResults& results, Gear g,
                 const ContactPath& path, const GearTeeth& teeth)
{
    const GearDesign& gear = design.gear(g);
    const GearResult& r = results.gear(g);
    const bool internalWheel = teeth.nominal.internal;
    Section s(addSection(report, ReportGroup::Gear, g, gearTitle(design, g)));
    using C = ReportComponent;
    const auto input = QuantityOrigin::Input;
    const double z = std::abs(gear.z);

    s.count("number_of_teeth", "z", z, "number of teeth", on(C::Gear, g), input);
    s.factor("addendum_modification_coefficient", "x", gear.x,
             internalWheel ? "addendum modification coefficient (positive: thicker teeth)"
                           : "addendum modification coefficient",
             on(C::Flanks, g), input);
    if (extraAmc(design) && !results.backlash.noBacklashBase)
        s.factor("custom_trovana_x_no_backlash", "x_0", design.backlash.xNoBacklash[g],
                 "addendum modification coefficient without backlash", on(C::Gear, g));
    s.factor("addendum_coefficient_basic_profile", "h_aP*", gear.ha, "addendum factor of the basic rack",
             on(C::Flanks, g), input);
    s.factor("tip_clearance_factor", "c*", gear.c, "tip clearance factor, under this gear's tip",
             on(C::StageGearData, g), input);
    s.factor("custom_trovana_rof", "ρ_fP*", gear.rof,
             internalWheel ? "root rounding factor: the shaper cutter's tip radius factor" : "root rounding factor",
             on(C::Gear, g), input);

    s.length("reference_circle_diameter", "d", std::abs(r.d), "reference diameter", on(C::Gear, g));
    s.length("base_circle_diameter", "d_b", std::abs(r.db), "base diameter", on(C::Gear, g));
    s.length("tip_diameter", "d_a", std::abs(gear.da), gear.daGiven ? "tip diameter, as typed" : "tip diameter",
             on(C::Gear, g), gear.daGiven ? input : QuantityOrigin::Result);
    s.length("root_diameter", "d_f", std::abs(r.df), "root diameter", on(C::Gear, g));
    // The degenerate pair has no pitch point and therefore no working pitch circle to report.
    if (!degeneratePair(design))
        s.length("pitch_diameter", "d_w", std::abs(r.dw), "working pitch diameter", on(C::StageGearData, g));
    // Asked of the flank without thinning, and used for the wording alone: the form diameter is
    // printed either way.
    const bool noInvolute = toothTip(design, results, g, FlankThinning::None).belowInvolute();
    s.length("tip_form_diameter", "d_Fa", std::abs(r.dFa),
             noInvolute ? "tip form diameter: the tip circle lies below the start of the involute, which the teeth "
                          "do not reach"
             : chamferCut(gear, r) && !internalWheel ? "tip form diameter, where the tip chamfer begins"
                                                     : "tip form diameter",
             on(C::Gear, g));
    s.length("root_form_diameter", "d_Ff", std::abs(r.dFf), "root form diameter, where the involute begins",
             on(C::Gear, g));
    if (teeth.pointed)
        s.length("custom_trovana_pointed_tip_diameter", "d_sp", *teeth.pointed,
                 "pointed tip: the flanks meet on this diameter, below the tip form circle", on(C::Gear, g));
    if (path.known) {
        const double a = path.atStart[g];
        const double e = path.atEnd[g];
        // The active flank runs from the usable root circle to the usable tip
        // circle; an internal wheel's tip lies inside.
        const bool tipOutwards = !internalWheel;
        // Contact may start or end at this gear's tip, depending on which gear it is, so the
        // larger and smaller diameter decide and not the order of contact. An external gear with
        // contact on 36 and 44 mm gets d_Na = 44 and d_Nf = 36.
        s.length("usable_addendum_circle_diameter", "d_Na", tipOutwards ? std::max(a, e) : std::min(a, e),
                 "usable tip diameter: the end of the active flank at the tip", on(C::StageGearData, g));
        s.length("usable_root_circle_diameter", "d_Nf", tipOutwards ? std::min(a, e) : std::max(a, e),
                 "usable root diameter: the start of the active flank", on(C::StageGearData, g));
        if (!degeneratePair(design)) {
            // The gear's tip meets the mate on the part of the path that ends
            // nearer its usable tip circle.
            const bool tipAtEnd = tipOutwards ? e >= a : e <= a;
            s.length("length_of_tip_path_of_contact", "g_αa", tipAtEnd ? path.recess : path.approach,
                     "the part of the path of contact on which this gear's tip region meshes",
                     on(C::StageGearData, g));
        }
    }
    // a - da/2 - df_mate/2 with the signs of an internal pair holds for it
    // too: its centre distance and the wheel's diameters are negative.
    const GearResult& mateResult = results.gear(trovana::mate(g));
    // External: 100 - 44 / 2 - 155 / 2 = 0.5 mm. Internal, with a = -60 and the wheel's root at
    // -165: -60 - 22 + 82.5 = 0.5 mm. Taking magnitudes of any one term would break the second
    // case.
    s.length("tip_clearance", "c", results.mesh.a - gear.da / 2 - mateResult.df / 2,
             "tip clearance between this gear's tip and the mate's root", on(C::StageGearData, g));
    // These two describe generation by a rack tool, while an internal wheel is cut by a shaper
    // cutter.
    if (!internalWheel) {
        s.factor("custom_trovana_xmin", "x_min", r.xmin, "least addendum modification without undercut",
                 on(C::Gear, g));
        s.flag("custom_trovana_undercut", "", r.undercut, r.undercut ? "the rack tool undercuts the teeth"
                                                                     : "the teeth are not undercut",
               on(C::Gear, g));
    }
    s.factor("virtual_number_of_teeth", "z_n", virtualTeeth(teeth.nominal),
             "virtual number of teeth z / (cos² βb cos β)", on(C::Gear, g));
    s.length("normal_tooth_thickness_at_pitch_diameter", "s_n", teeth.nominal.sn,
             "normal tooth thickness on the reference circle", on(C::Gear, g));
    s.length("tooth_thickness_at_pitch_diameter", "s_t", teeth.nominal.sn / std::cos(design.beta),
             "transverse tooth thickness on the reference circle", on(C::Gear, g));
    if (teeth.thinned)
        s.length("custom_trovana_normal_tooth_thickness_at_pitch_diameter_thinned", "s_n", teeth.thinned->sn,
                 "normal tooth thickness on the reference circle, thinned by the backlash", on(C::Gear, g));
    // A tip circle below the start of the involute cuts the tooth where the
    // outline ends it, on the fillet or the protuberance involute: the arc
    // thickness on the tip circle is then the outline's, between the two
    // corners. Nothing when the tip circle meets the involute or the chamfer.
    const auto cutTipArc = [&](FlankThinning thinning) -> std::optional<double> {
        // toothTip reads the thinning angles from the results and expects them to be current, so
        // they are refreshed in a copy before the call. Without thinning they are not needed and
        // the copy stays as it is.
        PairResults cut = results;
        if (thinning == FlankThinning::AsDesigned)
            cut.backlash.backlashAngle = thinningAngles(design, results.gears);
        const ToothTip tip = toothTip(design, cut, g, thinning);
        // An empty answer means that the tip lies on the involute or the chamfer, and sends
        // tipThickness on to the closed form.
        if (!tip.belowInvolute())
            return std::nullopt;
        // The half angle times da is the whole arc, as the factor 2 for both flanks cancels the
        // one in da / 2.
        return std::abs(gear.da) * tip.halfAngle();
    };
    // The teeth without the backlash are the ones the outline draws unless
    // an extra addendum modification thins them.
    const std::optional<FlankThinning> nominalCut =
        extraAmc(design) ? std::nullopt : std::optional<FlankThinning>(FlankThinning::None);
    // Teeth thinned by the extra addendum modification need no turn, because the design's own
    // shift already describes them.
    const FlankThinning thinnedCut = directThinning(design) ? FlankThinning::AsDesigned : FlankThinning::None;
    const auto tipThickness = [&](const InspectedTeeth& t, double shift, double turn,
                                  std::optional<FlankThinning> cutAs) -> std::optional<double> {
        // The outline's answer comes first, because the closed form would run the main involute on
        // to a circle it does not reach and still give a number. When neither has an answer the
        // line is left out.
        std::optional<double> arc = cutAs ? cutTipArc(*cutAs) : std::nullopt;
        if (!arc)
            arc = tipArcThickness(design, results, g, t, shift, turn);
        if (!arc)
            return std::nullopt;
        // The arc lies in the transverse section; the cosine of the helix angle on the tip circle,
        // not of the one on the reference circle, turns it into the normal thickness there.
        return *arc * std::cos(helixAngleOn(design, r, std::abs(gear.da)));
    };
    // A thickness of zero or less is printed all the same, with the wording changed, so the reader
    // sees by how much the flanks have crossed.
    if (const std::optional<double> san = tipThickness(teeth.nominal, nominalShift(design, results, g), 0, nominalCut))
        s.length("normal_tip_thickness", "s_an", *san,
                 *san > 0 ? "normal tooth thickness on the tip circle"
                          : "normal tooth thickness on the tip circle: the tooth is pointed",
                 on(C::Gear, g));
    // Takes the shift now in the design together with the turn, to match the way the thinned teeth
    // were built in gearTeeth.
    if (teeth.thinned)
        if (const std::optional<double> san = tipThickness(*teeth.thinned, gear.x, teeth.turn, thinnedCut))
            s.length("custom_trovana_normal_tip_thickness_thinned", "s_an", *san,
                     *san > 0
                         ? "normal tooth thickness on the tip circle, thinned by the backlash"
                         : "normal tooth thickness on the tip circle, thinned by the backlash: the tooth is pointed",
                     on(C::Gear, g));
}

void toolSection(GeometryReport& report, const PairDesign& design, const PairResults& results, Gear g)
{
    const GearDesign& gear = design.gear(g);
    const GearResult& r = results.gear(g);
    using C = ReportComponent;
    const auto input = QuantityOrigin::Input;
    // The internal wheel's section is complete at the return in this branch. The rack tool's data
    // below would not describe how that wheel is cut, even if the design holds values for it.
    if (g == Gear::Wheel && design.internal()) {
        const ShaperCutterDesign& cutter = design.cutter;
        const CutterResult& c = results.cutter;
        Section s(addSection(report, ReportGroup::Tool, g, gearTitle(design, g) + ": shaper cutter"));
        s.count("number_of_teeth", "z_0", cutter.z0, "number of teeth of the shaper cutter", on(C::CutterWheelTool, g),
                input);
        s.factor("addendum_modification_coefficient", "x_0", cutter.x0,
                 "addendum modification coefficient of the shaper cutter", on(C::CutterWheelTool, g), input);
        s.factor("addendum_coefficient_reference_profile", "h_aP0*", gear.haP0,
                 "addendum factor of the cutter's reference profile (ha1* + c1*)", on(C::CutterWheelTool, g), input);
        s.length("tip_radius", "ρ_a0", cutter.rhoA0 * design.mn,
                 cutter.fullRoundTip ? "tip radius of the cutter: fully rounded" : "tip radius of the cutter",
                 on(C::CutterWheelTool, g), input);
        s.length("tip_diameter", "d_a0", std::abs(c.da0), "tip diameter of the cutter", on(C::CutterWheelTool, g));
        s.length("generated_center_distance", "a_0", std::abs(c.a0), "centre distance of cutter and wheel in cutting",
                 on(C::ManufacturingSettings, g));
        return;
    }
    const RackTool& tool = gear.tool;
    Section s(addSection(report, ReportGroup::Tool, g, gearTitle(design, g) + ": rack tool"));
    s.factor("addendum_coefficient_reference_profile", "h_aP0*", gear.haP0,
             "addendum factor of the tool (the mate's ha* + c*)", on(C::RackTool, g), input);
    s.factor("tip_radius_factor", "ρ_aP0*", gear.rof, "crest radius factor of the tool", on(C::RackTool, g), input);
    if (tool.chamferOn) {
        s.factor("utilized_dedendum_coefficient_reference_profile", "h_FfP0*", tool.hFfP0,
                 r.chamfer.beyondTip ? "height factor of the chamfering edge (it does not reach the tip)"
                                     : "height factor of the chamfering edge",
                 on(C::RackTool, g), input);
        s.real("chamfer_angle", "α_Kn0", "deg", tool.alfaKP0Deg, 4, "angle of the chamfering edge", on(C::RackTool, g),
               input);
    }
    if (tool.protuberanceOn) {
        s.factor("utilized_addendum_coefficient_reference_profile", "h_FaP0*", tool.hFaP0,
                 "height factor of the protuberance", on(C::RackTool, g), input);
        s.length("protuberance_amount", "pr_P0", tool.prP0, "protuberance", on(C::RackTool, g), input);
        // When the protuberance cannot be made its angle is not a result, while the typed height
        // and amount above are still shown.
        if (!r.protuberance.impossible)
            s.angle("protuberance_angle", "α_prP0", r.protuberance.alfaprP0, "angle of the protuberance flank",
                    on(C::RackTool, g));
    }
}

// Measures the nominal teeth and, with a backlash, the thinned ones with the same number of teeth
// and the same ball, so that the two values of each dimension can be compared. What cannot be
// measured is explained in a note where the reason is known.
void inspectionSection(GeometryReport& report, const PairDesign& design, const PairResults& results, Gear g,
                       const GearTeeth& teeth, const ReportOptions& options)
{
    const GearDesign& gear = design.gear(g);
    const GearResult& r = results.gear(g);
    Section s(addSection(report, ReportGroup::Inspection, g, gearTitle(design, g) + ": inspection"));
    const ReportPlace place = on(ReportComponent::Gear, g);
    const bool spur = !helical(design);
    const bool internalWheel = teeth.nominal.internal;
    const std::string thinnedNote = ", thinned by the backlash";
    // The circle halfway up the teeth of the shifted profile: d + 2 x mn
    // (an internal wheel's reference circle is negative).
    const double middle = std::abs(r.d + 2 * nominalShift(design, results, g) * design.mn);

    if (wholeTeeth(gear.z)) {
        const int k = spanTeethFor(teeth.nominal, middle);
        // A count below 1 means that no span was found for this gear; the section then goes on to
        // the balls.
        if (k >= 1) {
            const SpanMeasurement span = spanMeasurement(teeth.nominal, k);
            // Both contact lines of the planes must lie on the face: the
            // common normal climbs Wk sin betab along the axis.
            const double climb = span.span * std::sin(teeth.nominal.betab());
            // For example a span of 60 mm at a base helix angle of 14 degrees climbs 14.5 mm, so a
            // face of 14 mm is too narrow. The test uses the nominal span and decides for the
            // thinned one as well.
            const bool fits = spur || climb <= design.faceWidth;
            if (!fits)
                s.note("The face width b = " + millimetres(design.faceWidth) + " is too narrow for the span "
                       + (internalWheel ? "across " : "over ") + std::to_string(k)
                       + (internalWheel ? " tooth spaces" : " teeth") + ": its planes touch the flanks "
                       + millimetres(climb) + " apart along the axis.");
            if (fits) {
                s.count("number_of_teeth_for_span_measurement", "k", k,
                        internalWheel ? "number of tooth spaces spanned" : "number of teeth spanned", place);
                s.dimension("span_measurement", "W_k", span.span,
                            internalWheel ? "span across k tooth spaces" : "span over k teeth", place,
                            span.contactDiameter, teeth);
                s.length("measuring_diameter_for_span", "d_M", span.contactDiameter,
                         "diameter on which the span's planes touch the flanks", place);
                if (teeth.thinned) {
                    // Uses the k chosen for the nominal teeth. A fresh choice could fall on
                    // another number of teeth, and the difference would no longer show the
                    // thinning.
                    const SpanMeasurement thin = spanMeasurement(*teeth.thinned, k);
                    s.dimension("custom_trovana_span_measurement_thinned", "W_k", thin.span,
                                (internalWheel ? "span across k tooth spaces" : "span over k teeth") + thinnedNote, place, thin.contactDiameter, teeth);
                }
            }
        }

        // Zero in the options asks for a calculated ball, chosen to touch the nominal teeth on the
        // middle circle.
        const bool given = options.ballDiameter[g] > 0;
        const std::optional<double> ball =
            given ? std::optional<double>(options.ballDiameter[g]) : ballDiameterForContact(teeth.nominal, middle);
        // Reached only when the ball was to be calculated, as a given one always fills the
        // optional; this is why the note asks for a diameter.
        if (!ball) {
            const double db = teeth.nominal.db();
            s.note("No ball touches both flanks of a space on d + 2 x mn = " + millimetres(middle)
                   + (middle <= db ? ", inside the base circle d_b = " + millimetres(db) : std::string())
                   + ": give a ball diameter for the dimension " + (internalWheel ? "between" : "over") + " balls.");
        }
        if (ball) {
            const std::optional<BallMeasurement> nominal = ballMeasurement(teeth.nominal, *ball);
            // A ball the user gives may be too small to reach an external
            // gear's involutes (it sinks to the root) or too large for an
            // internal wheel's spaces, which narrow outwards (its centre
            // would lie inside the base circle): the report says why it
            // measures nothing with it.
            const std::string rests = nominal ? "" : ": no ball of this diameter rests on both flanks of a space";
            // The ball is listed even when it rests on no flank, with the reason added to its
            // description, so that a given diameter does not vanish from the report.
            s.length("diameter_of_measuring_ball_or_pin", "D_M", *ball,
                     given ? "diameter of the measuring balls, as given" + rests
                           : "diameter of the measuring balls whose contact lies on d + 2 x mn",
                     place, given ? QuantityOrigin::Input : QuantityOrigin::Result);
            const char* balls = internalWheel ? "dimension between two balls" : "dimension over two balls";
            const char* pins = internalWheel ? "dimension between two pins" : "dimension over two pins";
            if (const std::optional<BallMeasurement>& m = nominal) {
                s.dimension("size_over_balls", "M_dK", m->dimension, balls, place, m->contactDiameter, teeth);
                s.length("measuring_diameter_ball_flank", "d_MK", m->contactDiameter,
                         "diameter on which the balls touch the flanks", place);
                // Pins are reported for spur gears alone, where they give the same dimension as
                // balls of that diameter.
                if (spur)
                    s.dimension("size_over_pins", "M_dR", m->dimension, pins, place, m->contactDiameter, teeth);
            }
            // The thinned spaces are tried on their own: being wider, they may fail to hold a ball
            // that fits the nominal ones, or the other way round, and no line appears in that
            // case.
            if (teeth.thinned)
                if (const std::optional<BallMeasurement> m = ballMeasurement(*teeth.thinned, *ball)) {
                    s.dimension("custom_trovana_size_over_balls_thinned", "M_dK", m->dimension, balls + thinnedNote,
                                place, m->contactDiameter, teeth);
                    if (spur)
                        s.dimension("custom_trovana_size_over_pins_thinned", "M_dR", m->dimension, pins + thinnedNote,
                                    place, m->contactDiameter, teeth);
                }
        }
    } else {
        // A stream prints 20.5 as it is, where std::to_string would add trailing zeros.
        std::ostringstream count;
        count << std::abs(gear.z);
        s.note("The gear has " + count.str()
               + " teeth: only a whole number of teeth, two at least, has a span and a dimension "
               + (internalWheel ? "between" : "over") + " balls.");
    }

    // The caliper rests on the tip circle; a pointed tooth has none.
    if (teeth.pointed && *teeth.pointed < std::abs(gear.da)) {
        s.note("The tooth comes to a point on d = " + millimetres(*teeth.pointed)
               + ", inside its tip circle: a tooth caliper has no tip to rest on for the chordal tooth thickness.");
        // Leaves the function, not just a block: a quantity added after this point would be
        // missing for pointed teeth.
        return;
    }
    const double reference = std::abs(r.d);
    // Shared by the nominal and the thinned teeth, which differ in their ids and in the text added
    // to each description. Both dimensions are judged by the reference circle, where the caliper's
    // jaws touch, so they are marked when that circle lies off the active flank.
    const auto chordal = [&](const InspectedTeeth& t, const std::string& thickness, const std::string& height,
                             const std::string& note) {
        const std::optional<ChordalMeasurement> m = chordalMeasurement(t, std::abs(gear.da));
        // With enough negative shift or thinning nothing is left of the tooth on the reference
        // circle, and the reader gets a note in place of the two lines.
        if (!m) {
            s.note("The tooth" + note + " has no thickness on the reference circle: no chordal tooth thickness.");
            return;
        }
        s.dimension(thickness, "s_nc", m->thickness, "normal chordal tooth thickness on the reference circle" + note,
                    place, reference, teeth);
        s.dimension(height, "h_ac", m->height, "chordal height from the tip circle" + note, place, reference, teeth);
    };
    chordal(teeth.nominal, "normal_chordal_tooth_thickness", "chordal_height", "");
    if (teeth.thinned)
        chordal(*teeth.thinned, "custom_trovana_normal_chordal_tooth_thickness_thinned",
                "custom_trovana_chordal_height_thinned", thinnedNote);
}

}  // namespace

// Searches by id, because symbols repeat within a section: the nominal and the thinned thickness
// are both s_n. The pointer belongs to the section and is lost when quantities are added.
const ReportQuantity* ReportSection::find(std::string_view id) const
{
    for (const ReportQuantity& q : quantities)
        if (q.id == id)
            return &q;
    return nullptr;
}

// The gear must match exactly. The pair's section is found with an empty gear, and a gear's
// section is not found without naming the gear. Null means that the section was dropped or never
// made.
const ReportSection* GeometryReport::section(ReportGroup group, std::optional<Gear> gear) const
{
    for (const ReportSection& s : sections)
        if (s.group == group && s.gear == gear)
            return &s;
    return nullptr;
}

// Ids are unique within a section but not across them: number_of_teeth and tip_diameter occur for
// gears and for the cutter, so group and gear are needed too. A missing section and a missing
// quantity both give null.
const ReportQuantity* GeometryReport::find(ReportGroup group, std::optional<Gear> gear, std::string_view id) const
{
    const ReportSection* s = section(group, gear);
    return s ? s->find(id) : nullptr;
}

std::string gearTitle(const PairDesign& design, Gear gear)
{
    // The pinion is tested first because only the wheel can be internal.
    if (gear == Gear::Pinion)
        return "Pinion";
    return design.internal() ? "Internal wheel" : "Wheel";
}

// The specific sliding at the ends of each gear's active flank, in the
// gear's section.
void specificSlidingQuantities(GeometryReport& report, const PairDesign& design, const PairResults& given)
{
    // As in contactPath, a copy takes what computePathOfContact stores. It must be filled before
    // contactPathPoints is called on it, and a single message ends the function with nothing
    // added.
    PairResults results = given;
    QuietReporter quiet;
    computePathOfContact(design, results, quiet);
    const std::optional<ContactPathPoints> points = contactPathPoints(design, results);
    if (quiet.any || !points)
        return;
    const FlankEndSliding ends = specificSlidingAtFlankEnds(*points);
    for (ReportSection& section : report.sections) {
        // Adds to gear sections already present and creates none, so a gear whose section was
        // dropped gets no sliding either. Calling this before the gear sections are built would
        // add nothing.
        if (section.group != ReportGroup::Gear || !section.gear)
            continue;
        const Gear g = *section.gear;
        Section s(section);
        // Each end of each flank has its own optional value, so one of them may be missing without
        // losing the other.
        if (ends.atActiveTip[g])
            s.factor("specific_sliding_at_tip_diameter", "ζ_a", *ends.atActiveTip[g],
                     "specific sliding at the end of the active flank (d_Na)",
                     on(ReportComponent::StageGearData, g));
        if (ends.atActiveRoot[g])
            s.factor("specific_sliding_at_root_diameter", "ζ_f", *ends.atActiveRoot[g],
                     "specific sliding at the start of the active flank (d_Nf)",
                     on(ReportComponent::StageGearData, g));
    }
}

GeometryReport buildGeometryReport(const PairDesign& design, const PairResults& results, const ReportOptions& options,
                                   MeshCheck mesh)
{
    // The order of the calls below is the order of the sections in the report: pair, gears, tools,
    // inspections, with the pinion before or after the wheel as kBothGears lists them.
    GeometryReport report;
    // A part that faults is dropped whole, with the section it had begun.
    const auto part = [&](auto&& add) {
        const std::size_t before = report.sections.size();
        if (!computedCleanly(add))
            report.sections.resize(before);
    };
    // Solved once and passed on, as the pair and both gear sections use it. It carries its own
    // guard and reports failure through known.
    const ContactPath path = contactPath(design, results);
    part([&] { pairSection(report, design, results, path); });
    PerGear<std::optional<GearTeeth>> teeth;
    // Each gear is handled on its own. If its teeth stay empty, its gear and inspection sections
    // are skipped, while the tool section, which does not need them, is still made.
    for (Gear g : kBothGears)
        computedCleanly([&] { teeth[g] = gearTeeth(design, results, g); });
    for (Gear g : kBothGears)
        if (teeth[g])
            part([&] { gearSection(report, design, results, g, path, *teeth[g]); });
    for (Gear g : kBothGears)
        part([&] { toolSection(report, design, results, g); });
    for (Gear g : kBothGears)
        if (teeth[g])
            part([&] { inspectionSection(report, design, results, g, *teeth[g], options); });
    // Not wrapped in part, since it begins no section that could be cut off again. The degenerate
    // pair is left out, having no pitch point from which sliding could be reckoned.
    if (!degeneratePair(design))
        computedCleanly([&] { specificSlidingQuantities(report, design, results); });
    // Must stay last: the checks receive the report itself, so quantities added after this call
    // would not be there for them.
    report.checks = designChecks(design, results, report, mesh);
    return report;
}

}  // namespace trovana
