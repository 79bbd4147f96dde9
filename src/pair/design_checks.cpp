/*
 * Judges a computed gear pair against its geometric limits and returns a list of findings, each
 * with a value, a limit, a verdict and a sentence for the user. designChecks runs the groups of
 * checks one after another on a shared Checks object, which collects the entries in the order of
 * the calls. Each group runs inside Checks::part, so a numerical fault in one group drops that
 * group's entries and leaves the others standing. Groups that need a real path of contact run only
 * when the pair meshes, and the meshing of the outlines is simulated once for the two groups that
 * read it. The functions at the end reduce a finished list to counts and a one-line summary.
 */
#include "pair/design_checks.h"

#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "pair/geometry_report.h"
#include "pair/internal_pair_limits.h"
#include "pair/mesh_simulation.h"
#include "pair/path_of_contact.h"
#include "pair/sliding_along_path.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace trovana {

namespace {

// Diameters are solved to about 1e-12 mm; a start of the active flank this
// close to the root form circle is on it.
constexpr double kOnFormCircle = 1e-9;  // mm

using fp::computedCleanly;

// Formats with a fixed number of decimals. The test against 0 also catches minus zero, which
// compares equal to 0 and would otherwise print with a sign, as "-0.000".
std::string fixed(double v, int decimals)
{
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, v == 0 ? 0.0 : v);
    return text.data();
}

// Rounds for the text only. Verdicts are formed from the unrounded values, so a message can show
// two equal lengths although one of them lies beyond its limit by less than the last digit.
std::string mm(double v) { return fixed(v, 3) + " mm"; }

std::string gearWord(const PairDesign& design, Gear g)
{
    if (g == Gear::Pinion)
        return "pinion";
    return design.internal() ? "internal wheel" : "wheel";
}

// Collects the entries and gives the check functions their inputs. It holds the design and the
// results by reference, so both must outlive it.
class Checks {
public:
    Checks(const PairDesign& design, const PairResults& results)
        : m_design(design), m_results(results)
    {
    }

    // Moves the list out, so it is called once, after the last part has run.
    std::vector<DesignCheck> taken() { return std::move(m_checks); }

    // Appends one entry and returns a reference to it, which callers use to set the informative
    // flag straight away. The reference points into the vector and may dangle after the next add,
    // so it must not be kept. With a gear given, its number is appended to the id, which keeps the
    // entries of pinion and wheel apart although both are added under the same id.
    DesignCheck& add(std::string id, std::string title, std::string symbol, std::string unit, std::optional<Gear> gear,
                     double value, double limit, CheckVerdict verdict, std::string text, int decimals = 4)
    {
        DesignCheck c;
        if (gear)
            id += "_" + std::to_string(gearNumber(*gear));
        c.id = std::move(id);
        c.title = std::move(title);
        c.symbol = std::move(symbol);
        c.unit = std::move(unit);
        c.gear = gear;
        // Turns minus zero into plain zero for whatever shows the entry later; the limit gets the
        // same treatment.
        c.value = value == 0 ? 0.0 : value;
        c.limit = limit == 0 ? 0.0 : limit;
        c.decimals = decimals;
        c.verdict = verdict;
        c.text = std::move(text);
        m_checks.push_back(std::move(c));
        return m_checks.back();
    }

    // A check formed under its own guard: a fault or a value that is no
    // number leaves it out.
    template <class Part>
    void part(Part&& form)
    {
        // The size on entry marks where this group's entries begin. Everything after it is kept or
        // dropped as a whole: if the wheel's value is no number, the pinion's entry from the same
        // group goes too, while the entries of earlier groups stay.
        const std::size_t before = m_checks.size();
        const bool clean = computedCleanly(std::forward<Part>(form));
        bool finite = true;
        // This test is needed besides the verdicts. A NaN compares false with both bounds of a
        // check such as the contact ratio or the tip thickness, and would come out as Ok.
        for (std::size_t i = before; i < m_checks.size(); ++i)
            finite = finite && std::isfinite(m_checks[i].value) && std::isfinite(m_checks[i].limit);
        if (!clean || !finite)
            m_checks.resize(before);
    }

    const PairDesign& design() const { return m_design; }
    const PairResults& results() const { return m_results; }

private:
    const PairDesign& m_design;
    const PairResults& m_results;
    std::vector<DesignCheck> m_checks;
};

// The line of action of the pair as built: base radii, tip form radii, and
// T1T2 = |a| sin alfawt.
struct LineOfAction {
    // The three radii are magnitudes, also for an internal wheel, whose diameters are negative.
    // Code that uses them must therefore choose the direction along the line of action itself,
    // with the internal flag.
    PerGear<double> rb;
    PerGear<double> tipForm;
    PerGear<double> rootForm;
    double t1t2 = 0;
    bool internal = false;
};

LineOfAction lineOfAction(const PairDesign& design, const PairResults& results)
{
    LineOfAction l;
    for (Gear g : kBothGears) {
        l.rb[g] = std::fabs(results.gear(g).db) / 2;
        l.tipForm[g] = std::fabs(results.gear(g).dFa) / 2;
        l.rootForm[g] = std::fabs(results.gear(g).dFf) / 2;
    }
    l.t1t2 = std::fabs(results.mesh.a) * std::sin(results.mesh.alfawtActual);
    l.internal = design.internal();
    return l;
}

// The mate's tip against each gear's root: where the mate's tip form circle
// meets the line of action, measured from this gear's base tangency point
// (negative: beyond it, where no involute is), and the diameter there.
void rootInterference(Checks& checks)
{
    // Each pass judges the root of gear g against the tip of its mate m. Distances along the line
    // of action are turned into diameters about g's centre and compared with g's root form circle.
    const PairDesign& design = checks.design();
    const LineOfAction l = lineOfAction(design, checks.results());
    for (Gear g : kBothGears) {
        const Gear m = mate(g);
        // A tip inside its own base circle (an internal wheel's can be) has
        // no involute below the base circle: its flank meets the line of
        // action at its tangency point at the most.
        const double tip = std::max(l.tipForm[m], l.rb[m]);
        // The base radius and this length are the legs of a right triangle whose hypotenuse is the
        // tip radius. Without the maximum above, a tip inside its base circle would put a negative
        // number under the root, and the NaN would cost both gears their entry.
        const double fromMateTangency = std::sqrt(tip * tip - l.rb[m] * l.rb[m]);
        const bool internalWheel = l.internal && g == Gear::Wheel;
        const int n = gearNumber(g);
        const std::string symbol = "d_Nf";
        if (internalWheel) {
            // The pinion's tip meets the wheel's flank beyond T1, |a| sin
            // alfawt farther from T2; the wheel's active flank runs outwards
            // from its tip and must end inside its root form circle.
            const double u = fromMateTangency + l.t1t2;
            // The comparison runs the other way than for an external flank: the wheel's root lies
            // outside its tip, so a larger d_Nf is the worse one and must not exceed d_Ff.
            const double dNf = 2 * std::hypot(l.rb[g], u);
            const double dFf = 2 * l.rootForm[g];
            const bool clear = dNf <= dFf + kOnFormCircle;
            checks.add("root_interference", "The pinion's tip against the internal wheel's root", symbol, "mm", g, dNf, dFf,
                       clear ? CheckVerdict::Ok : CheckVerdict::Fails,
                       clear ? "The pinion's tip meets the internal wheel's involute up to d_Nf" + std::to_string(n)
                                   + " = " + mm(dNf) + ", inside its root form circle d_Ff = " + mm(dFf) + "."
                             : "The pinion's tip reaches d = " + mm(dNf) + " on the internal wheel, beyond its root "
                                   "form circle d_Ff = " + mm(dFf) + ": it runs into the wheel's fillet.");
            continue;
        }
        // From this gear's tangency point towards the pitch point.
        const double u = l.internal ? fromMateTangency - l.t1t2 : l.t1t2 - fromMateTangency;
        // Two equal external gears with a = 100 mm, a working angle of 20 degrees and tip form
        // radii of 53 mm have base radii of 46.985 mm. The tip lies 24.52 mm from its own tangency
        // point, so u = 34.20 - 24.52 = 9.68 mm and d_Nf = 2 hypot(46.985, 9.68) = 95.94 mm.
        const double dNf = 2 * std::hypot(l.rb[g], u);
        const double dFf = 2 * l.rootForm[g];
        const std::string mateName = gearWord(design, m);
        const std::string own = gearWord(design, g);
        std::string text;
        CheckVerdict verdict = CheckVerdict::Ok;
        // Below the root form circle of an undercut gear the rack has cut
        // away more than the involute's extension: the mate's tip finds no
        // flank there rather than a fillet, and the meshing of the outlines
        // tells whether it clears the undercut. Above a fillet it cuts.
        const bool undercut = design.gear(g).x < checks.results().gear(g).xmin;
        // Both ways of falling short below use this verdict, so an undercut gear gets a warning
        // where a gear with a fillet fails.
        const CheckVerdict shortFlank = undercut ? CheckVerdict::Warning : CheckVerdict::Fails;
        // The sign has to be tested before the diameters are compared: hypot squares u, so a point
        // 5 mm beyond the tangency point gives the same d_Nf as one 5 mm on the right side of it.
        if (u < 0) {
            verdict = shortFlank;
            text = "The " + mateName + "'s tip circle meets the line of action beyond the " + own
                + "'s base tangency point T" + std::to_string(n) + ", where the " + own
                + " has no involute (involute interference)"
                + (undercut ? ": the contact ends at the undercut's d_Ff = " + mm(dFf) + "; the meshing of the outlines "
                              "tells whether the tip clears the undercut."
                            : ": the tip cuts into the " + own + "'s root.");
        } else if (dNf < dFf - kOnFormCircle) {
            // The tolerance keeps a flank that starts exactly on the root form circle from failing
            // through rounding in the last digits.
            verdict = shortFlank;
            text = "The " + mateName + "'s tip reaches d = " + mm(dNf) + " on the " + own
                + ", below its root form circle d_Ff = " + mm(dFf)
                + (undercut ? ": the contact ends there; the meshing of the outlines tells whether the tip clears the "
                              "undercut."
                            : ": it meets the fillet, not the involute.");
        } else {
            text = "The active flank starts at d_Nf = " + mm(dNf) + ", on the involute above the root form circle d_Ff = "
                + mm(dFf) + ".";
        }
        checks.add("root_interference", "The " + mateName + "'s tip against the " + own + "'s root", symbol, "mm", g,
                   dNf, dFf, verdict, text);
    }
}

// The internal wheel's own limits.
void internalLimits(Checks& checks, const MeshSimulation* sim)
{
    // The simulation is optional here. With a null pointer the two limits taken from the geometry
    // are still judged, and only the entry on radial assembly is left out.
    const PairDesign& design = checks.design();
    const PairResults& results = checks.results();
    // Involute interference: the wheel's tip circle must stay outside T1,
    // the end of the pinion's involute on the line of action.
    {
        const WheelTipAtT1 at = wheelTipAtT1(results);
        const double limit = at.limit;
        const double tip = at.tipForm;
        // A tip form circle exactly through T1 counts as clear, and so does one short of it by no
        // more than the tolerance.
        const bool clear = tip >= limit - kOnFormCircle;
        checks.add("involute_interference", "Involute interference of the wheel's tip", "d_Fa2", "mm", std::nullopt,
                   tip, limit, clear ? CheckVerdict::Ok : CheckVerdict::Fails,
                   clear ? "The internal wheel's tip form circle " + mm(tip) + " stays outside the pinion's base "
                               "tangency point T1 (d = " + mm(limit) + " about the wheel's centre)."
                         : "The internal wheel's tip form circle " + mm(tip) + " reaches inside T1 (d = " + mm(limit)
                               + "): it cuts the pinion's flank below its base circle.");
    }
    // Tip interference as the pinion leaves the mesh (DIN 3993, Dudley).
    if (const std::optional<double> gs = tipInterferenceGs(design, results)) {
        // Zero is the limit itself and still passes. When no G_s could be formed, no entry is
        // added at all, so its absence is not a pass.
        const bool clear = *gs >= 0;
        checks.add("tip_interference", "Tips as the pinion leaves the mesh", "G_s", "none", std::nullopt, *gs, 0,
                   clear ? CheckVerdict::Ok : CheckVerdict::Fails,
                   clear ? "The pinion's tip leaves the internal wheel's tooth space without touching the wheel's "
                           "tip (trochoid interference)."
                         : "The pinion's tip fouls the internal wheel's tip as it leaves the mesh (trochoid "
                           "interference): too few teeth' difference, or tips too large.");
    }
    // A simulation that ran but did not try the radial way still gets an entry, so that the user
    // learns why there is no result. Its value of 0 is not a measured overlap, which is why it is
    // marked informative. A simulation that failed before trying adds nothing here; meshChecks
    // reports its error.
    if (sim && sim->ok() && !sim->radialTried)
        checks.add("radial_assembly", "Radial assembly", "", "mm", std::nullopt, 0, sim->overlapTolerance,
                   CheckVerdict::Ok, "Not tried: the teeth overlap in mesh (see the meshing of the outlines).")
            .informative = true;
    // The verdict follows radialPossible, not a comparison of the value with the limit made here.
    // A pinion that cannot go in radially only warns, because it can still be assembled axially.
    if (sim && sim->radialTried)
        checks.add("radial_assembly", "Radial assembly", "", "mm", std::nullopt, sim->radialOverlap,
                   sim->overlapTolerance, sim->radialPossible ? CheckVerdict::Ok : CheckVerdict::Warning,
                   sim->radialPossible
                       ? "The pinion can be brought into the internal wheel radially, along the line of centres."
                       : "The pinion cannot be brought in radially (its tips overlap the wheel's by " + mm(sim->radialOverlap)
                             + " on the way): it must go in axially.");
}

void meshChecks(Checks& checks, const MeshSimulation& sim)
{
    // Turns the result of the simulation into one verdict on overlap and three informative
    // clearances, which carry an Ok verdict whatever their size.
    const PairDesign& design = checks.design();
    // After a failed simulation the meetings mean nothing, so the single warning replaces all the
    // entries of this group. The 0 given as its value does not say that the outlines are free of
    // overlap.
    if (!sim.ok()) {
        checks.add("mesh_overlap", "Meshing of the exact outlines", "", "mm", std::nullopt, 0, sim.overlapTolerance,
                   CheckVerdict::Warning, "The outlines could not be meshed: " + sim.error);
        return;
    }
    const SurfaceMeeting& o = sim.overlap;
    // An overlap within the tolerance passes, but its distance is still passed on as the value of
    // the entry.
    const bool overlaps = o.found && o.distance > sim.overlapTolerance;
    checks.add("mesh_overlap", "Overlap of the exact outlines in mesh", "", "mm", std::nullopt,
               o.found ? o.distance : 0, sim.overlapTolerance, overlaps ? CheckVerdict::Fails : CheckVerdict::Ok,
               overlaps ? placeText(design, o.pinion) + " and " + placeText(design, o.wheel) + " overlap by "
                              + mm(o.distance) + " as the pair turns through one pitch."
                        : "The outlines of the teeth as cut turn through one pitch (" + std::to_string(sim.steps)
                              + " steps) without overlapping.");
    // The reach comes from default options, and the text below quotes it as the distance within
    // which meetings were looked for. If simulateMesh is ever run with another reachModules, this
    // line has to follow, or the quoted bound would be wrong.
    const double reach = MeshSimulationOptions{}.reachModules * design.mn;
    struct Pair {
        SurfacePair pair;
        const char* id;
        const char* title;
    };
    for (const Pair& p : {Pair{SurfacePair::PinionTipWheelRoot, "clearance_pinion_tip", "The pinion's tip to the wheel's root"},
                          Pair{SurfacePair::WheelTipPinionRoot, "clearance_wheel_tip", "The wheel's tip to the pinion's root"},
                          Pair{SurfacePair::Tips, "clearance_tips", "The tips of the two gears"}}) {
        const SurfaceMeeting& m = sim.meeting(p.pair);
        // The surfaces of the overlap: their clearance outside it means
        // little.
        const bool tipOverlap = overlaps
            && ((p.pair == SurfacePair::PinionTipWheelRoot && o.pinion.surface == ToothSurface::Tip
                 && o.wheel.surface == ToothSurface::Root)
                || (p.pair == SurfacePair::WheelTipPinionRoot && o.wheel.surface == ToothSurface::Tip
                    && o.pinion.surface == ToothSurface::Root)
                || (p.pair == SurfacePair::Tips && o.pinion.surface == ToothSurface::Tip
                    && o.wheel.surface == ToothSurface::Tip));
        // The entry is added even so, with 0 for value and limit, so that the clearance does not
        // silently vanish from the list. The verdict on the collision itself belongs to the
        // mesh_overlap entry alone.
        if (tipOverlap) {
            checks.add(p.id, p.title, "", "mm", std::nullopt, 0, 0, CheckVerdict::Ok,
                       "They overlap: see the overlap of the exact outlines.")
                .informative = true;
            continue;
        }
        // With no meeting recorded, the reach stands in as the value: it is a lower bound of the
        // clearance, not a measured distance.
        if (!m.found) {
            checks.add(p.id, p.title, "", "mm", std::nullopt, reach, 0, CheckVerdict::Ok,
                       "Never closer than " + mm(reach) + " in mesh.").informative = true;
            continue;
        }
        checks.add(p.id, p.title, "", "mm", std::nullopt, m.distance, 0, CheckVerdict::Ok,
                   "Closest in mesh: " + mm(m.distance) + " between " + placeText(design, m.pinion) + " and "
                       + placeText(design, m.wheel) + ".").informative = true;
    }
}

// Takes the tip thickness from the geometry report instead of computing it again. A gear for which
// the report has no such quantity gets no entry.
void pointedTips(Checks& checks, const GeometryReport& report)
{
    const PairDesign& design = checks.design();
    for (Gear g : kBothGears) {
        const ReportQuantity* san = report.find(ReportGroup::Gear, g, "normal_tip_thickness");
        if (!san)
            continue;
        // The bound of the warning is also the limit shown with the entry, even when the tooth
        // fails, which happens only at 0 or below. With mn = 2 mm the bound is 0.4 mm: a tip of
        // 0.3 mm warns, one of 0.4 mm passes.
        const double warning = 0.2 * design.mn;
        const CheckVerdict verdict =
            san->value <= 0 ? CheckVerdict::Fails : san->value < warning ? CheckVerdict::Warning : CheckVerdict::Ok;
        const std::string own = gearWord(design, g);
        std::string text;
        switch (verdict) {
        case CheckVerdict::Fails:
            text = "The " + own + "'s tooth is pointed: its flanks meet below the tip circle.";
            break;
        case CheckVerdict::Warning:
            text = "The " + own + "'s tip is " + mm(san->value) + " thick, less than 0.2 mn = " + mm(warning)
                + ": it may break or harden through.";
            break;
        case CheckVerdict::Ok: text = "The " + own + "'s tip is " + mm(san->value) + " thick."; break;
        }
        checks.add("pointed_tip", "Pointed tip of the " + own, "s_an", "mm", g, san->value, warning, verdict, text);
    }
}

void contactRatio(Checks& checks)
{
    // This runs for pairs that do not mesh as well, and a ratio of 0 then fails here. It is the
    // entry that tells the user why the checks on the path of contact are absent.
    const double eps = checks.results().mesh.epsilonAlfa;
    // The bounds themselves belong to the better side: 1.0 warns and 1.1 passes. The entry shows
    // 1.1 as its limit in every case, also when the pair fails for being below 1.
    const CheckVerdict verdict = eps < 1.0 ? CheckVerdict::Fails : eps < 1.1 ? CheckVerdict::Warning : CheckVerdict::Ok;
    std::string text;
    if (eps <= 0)
        text = "The pair does not mesh: there is no path of contact.";
    else if (verdict == CheckVerdict::Fails)
        text = "Below 1: a pair of teeth leaves the mesh before the next one takes over, and the pair knocks.";
    else if (verdict == CheckVerdict::Warning)
        text = "Below 1.1: too little overlap of successive tooth pairs to allow for tolerances and deflection.";
    else
        text = "At least 1.1: the next pair of teeth takes over in time.";
    checks.add("contact_ratio", "Transverse contact ratio", "ε_α", "none", std::nullopt, eps, 1.1, verdict, text);
}

void tipClearances(Checks& checks)
{
    // Measures the gap on the line of centres between each gear's tip circle and the root circle
    // of its mate. It compares circles only, so it needs no path of contact and runs for pairs
    // that do not mesh too.
    const PairDesign& design = checks.design();
    const PairResults& results = checks.results();
    for (Gear g : kBothGears) {
        // a - da/2 - df_mate/2 with the signs of an internal pair holds for
        // it too: its centre distance and the wheel's diameters are negative.
        const double c = results.mesh.a - design.gear(g).da / 2 - results.gear(mate(g)).df / 2;
        // External example with mn = 2 mm: a = 100, da = 104 and the mate's df = 95 give c = 100 -
        // 52 - 47.5 = 0.5 mm, above the bound of 0.2 mm. An internal pair with a = -20, a pinion
        // da = 44 and a wheel df = -85 gives c = -20 - 22 + 42.5 = 0.5 mm from the same formula.
        const double warning = 0.1 * design.mn;
        const CheckVerdict verdict =
            c < 0 ? CheckVerdict::Fails : c < warning ? CheckVerdict::Warning : CheckVerdict::Ok;
        const std::string own = gearWord(design, g);
        const std::string mateName = gearWord(design, mate(g));
        std::string text;
        switch (verdict) {
        case CheckVerdict::Fails:
            // c is negative in this case, so the sign is turned to state the depth as a positive
            // length.
            text = "The " + own + "'s tip runs " + mm(-c) + " into the " + mateName + "'s root circle.";
            break;
        case CheckVerdict::Warning:
            text = "Only " + mm(c) + " between the " + own + "'s tip and the " + mateName
                + "'s root, less than 0.1 mn = " + mm(warning) + ": no room for oil and tolerances.";
            break;
        case CheckVerdict::Ok:
            text = mm(c) + " between the " + own + "'s tip and the " + mateName + "'s root.";
            break;
        }
        checks.add("tip_clearance", "Tip clearance of the " + own, "c", "mm", g, c, warning, verdict, text);
    }
}

// Compares each gear's own shift with the smallest one the rack tool allows without undercut. The
// internal wheel is passed over, since the limit and the wording are those of a rack tool.
void undercut(Checks& checks)
{
    const PairDesign& design = checks.design();
    const PairResults& results = checks.results();
    for (Gear g : kBothGears) {
        if (g == Gear::Wheel && design.internal())
            continue;
        const GearResult& r = results.gear(g);
        const double x = design.gear(g).x;
        // rootInterference uses the same strict comparison to soften its verdict. The two must
        // stay alike, or a gear could be excused there for an undercut that is denied here. A
        // shift equal to x_min is not undercut.
        const bool under = x < r.xmin;
        const std::string own = gearWord(design, g);
        const std::string n = std::to_string(gearNumber(g));
        checks.add("undercut", "Undercut of the " + own, "x", "none", g, x, r.xmin,
                   under ? CheckVerdict::Warning : CheckVerdict::Ok,
                   under ? "x" + n + " = " + fixed(x, 4) + " is below x_min = " + fixed(r.xmin, 4)
                               + ": the rack tool undercuts the " + own + "; its involute starts at d_Ff = "
                               + mm(std::fabs(r.dFf)) + "."
                         : "x" + n + " = " + fixed(x, 4) + " is not below x_min = " + fixed(r.xmin, 4)
                               + ": no undercut.");
    }
}

void specificSliding(Checks& checks)
{
    const PairDesign& design = checks.design();
    // The path of contact is computed into a local copy, because the results held by checks are
    // const and are read by the other groups. Whatever the computation writes is dropped when this
    // function ends.
    PairResults results = checks.results();
    QuietReporter quiet;
    // Must come before contactPathPoints, which reads the path from the copy. If the computation
    // reports anything at all, the group ends without entries rather than build on a doubtful
    // path.
    computePathOfContact(design, results, quiet);
    if (quiet.any)
        return;
    const std::optional<ContactPathPoints> points = contactPathPoints(design, results);
    if (!points)
        return;
    // The ends can lack a value one by one, so each is tested before it gets an entry. All entries
    // of this group are informative: sliding is shown for comparison, with 0 as a nominal limit
    // and no verdict against it.
    const FlankEndSliding ends = specificSlidingAtFlankEnds(*points);
    for (Gear g : kBothGears) {
        const std::string own = gearWord(design, g);
        const std::string n = std::to_string(gearNumber(g));
        if (const std::optional<double> root = ends.atActiveRoot[g])
            checks.add("specific_sliding_root", "Specific sliding at the start of the " + own + "'s active flank",
                       "ζ_f", "none", g, *root, 0, CheckVerdict::Ok,
                       "ζ" + n + " = " + fixed(*root, 4) + " where the " + own
                           + "'s active flank starts (d_Nf): the flank slides " + fixed(std::fabs(*root), 2)
                           + " times as fast as it rolls.").informative = true;
        if (const std::optional<double> tip = ends.atActiveTip[g])
            checks.add("specific_sliding_tip", "Specific sliding at the end of the " + own + "'s active flank", "ζ_a",
                       "none", g, *tip, 0, CheckVerdict::Ok,
                       "ζ" + n + " = " + fixed(*tip, 4) + " where the " + own + "'s active flank ends (d_Na).")
                .informative = true;
    }
    const std::optional<double> pinion = ends.atActiveRoot.pinion;
    const std::optional<double> wheel = ends.atActiveRoot.wheel;
    if (pinion && wheel) {
        // Sliding at the roots is normally negative, so the gear with the lower value slides more.
        // With ζ1 = -2.0 and ζ2 = -1.2 the difference is -0.8, and the text names the pinion. With
        // -1.02 and -1.00 the difference of 0.02 in size is below 0.05 and counts as balanced.
        const double difference = *pinion - *wheel;
        std::string text = "At the roots ζ1 = " + fixed(*pinion, 4) + ", ζ2 = " + fixed(*wheel, 4);
        if (std::fabs(difference) < 0.05)
            text += ": balanced.";
        else
            text += difference < 0 ? ": the pinion's root slides more; a larger x1 (smaller x2) balances them."
                                   : ": the wheel's root slides more; a smaller x1 (larger x2) balances them.";
        checks.add("specific_sliding_balance", "Balance of the specific sliding at the roots", "Δζ_f", "none",
                   std::nullopt, difference, 0, CheckVerdict::Ok, text)
            .informative = true;
    }
}

}  // namespace

// The order of the calls is the order of the entries in the list. The report must belong to the
// same design and results, since the tip thickness is read from it and judged with the module of
// the design.
std::vector<DesignCheck> designChecks(const PairDesign& design, const PairResults& results,
                                      const GeometryReport& report, MeshCheck mesh)
{
    Checks checks(design, results);
    // Guards the groups that use the working angle or the path of contact. A ratio that is NaN
    // fails the comparison too, so such a pair counts as not meshing.
    const bool meshes = !degeneratePair(design) && !results.mesh.meshUnsolved && results.mesh.epsilonAlfa > 0;
    if (meshes)
        checks.part([&] { rootInterference(checks); });
    // Declared outside the guarded call because both internalLimits and meshChecks read it. It
    // stays empty when the caller did not ask for the simulation or the pair is degenerate. A
    // contact ratio of 0 does not prevent the simulation, so the outlines can be judged even where
    // the path of contact is missing.
    std::optional<MeshSimulation> sim;
    if (mesh == MeshCheck::Run && !degeneratePair(design))
        computedCleanly([&] { sim = simulateMesh(design, results); });
    if (design.internal() && meshes)
        checks.part([&] { internalLimits(checks, sim ? &*sim : nullptr); });
    if (sim)
        checks.part([&] { meshChecks(checks, *sim); });
    // These four groups run for every pair, meshing or not, so a pair without a path of contact
    // still gets a list.
    checks.part([&] { pointedTips(checks, report); });
    checks.part([&] { contactRatio(checks); });
    checks.part([&] { tipClearances(checks); });
    checks.part([&] { undercut(checks); });
    if (meshes)
        checks.part([&] { specificSliding(checks); });
    return checks.taken();
}

CheckCounts countVerdicts(const std::vector<DesignCheck>& checks)
{
    // Passing entries are in neither count. The informative ones are all added with an Ok verdict,
    // so they never raise a count.
    CheckCounts counts;
    for (const DesignCheck& c : checks) {
        if (c.verdict == CheckVerdict::Warning)
            ++counts.warnings;
        else if (c.verdict == CheckVerdict::Fails)
            ++counts.faults;
    }
    return counts;
}

const char* verdictName(CheckVerdict verdict)
{
    // Without a default case a compiler can warn when a verdict is added and not named here. The
    // return after the switch serves only a value outside the enumeration.
    switch (verdict) {
    case CheckVerdict::Ok: return "ok";
    case CheckVerdict::Warning: return "warning";
    case CheckVerdict::Fails: return "fails";
    }
    return "ok";
}

std::string checksSummary(const std::vector<DesignCheck>& checks)
{
    // An empty list is caught first, since it would otherwise satisfy the next test and read as
    // "All 0 design checks pass".
    if (checks.empty())
        return "No design checks for this pair";
    const CheckCounts counts = countVerdicts(checks);
    // The number in this sentence is the length of the whole list, informative entries included.
    if (counts.warnings == 0 && counts.faults == 0)
        return "All " + std::to_string(checks.size()) + " design checks pass";
    std::string text;
    // Faults come first, and the warnings follow without repeating the noun: two faults and one
    // warning read "2 checks fail, 1 warns".
    if (counts.faults > 0)
        text = std::to_string(counts.faults) + (counts.faults == 1 ? " check fails" : " checks fail");
    if (counts.warnings > 0)
        text += (text.empty() ? "" : ", ") + std::to_string(counts.warnings)
            + (counts.warnings == 1 ? " warns" : " warn");
    // With warnings alone the text so far would lack its noun, as in "3 warn", so it is replaced
    // by the full wording "3 checks warn".
    if (counts.faults == 0)
        text = std::to_string(counts.warnings) + (counts.warnings == 1 ? " check warns" : " checks warn");
    return text;
}

}  // namespace trovana
