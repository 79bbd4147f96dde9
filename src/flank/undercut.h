#pragma once

// Undercut of a gear cut by the rack tool and its root form diameter: in
// closed form where the straight tool flank ends, or, for an undercut gear,
// where the trochoid of the tool's crest rounding crosses the involute.

#include "model/gear.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace trovana {

struct PairDesign;
struct PairResults;
struct GearResult;
class Reporter;

// The root form diameters the trochoid search found for the last tools it
// ran for. A caller that recomputes many pairs of one design (the blocking
// contour, along whose lines a gear keeps its shift) keeps one and hands it
// to computeUndercut: the search depends on its tool alone, so a tool met
// again takes its diameter unsearched, the same to the last bit.
class UndercutSearches {
public:
    // The numbers the search reads, bit for bit.
    using Tool = std::array<std::uint64_t, 14>;

    // The diameter [mm] found for `tool`, or null.
    const double* find(const Tool& tool) const;
    // Keeps the diameter found for `tool`, in place of the oldest kept.
    void keep(const Tool& tool, double dFf);

private:
    static constexpr std::size_t kKept = 32;
    struct Entry {
        Tool tool{};
        double dFf = 0;
    };
    std::array<Entry, kKept> m_entries{};
    std::size_t m_count = 0;
    std::size_t m_next = 0;
};

// Into `gears` (normally results.gears): haFlank0, xmin, the undercut flags
// and the root form diameters of the pinion and (external pair only) the
// wheel, from the design, the transverse angle and the diameters d, db, df
// of `results`. An undercut gear gets dFf, alfaFf and alfaFfGen from the
// trochoid search, the diameter lifted to db + 2.5e-12 mn when below the
// base circle and to df + 0.1 mn when it does not clear df by 2.5e-6 mn;
// its dFfRack is db, since its straight flank reaches the base circle. A
// gear that is not undercut gets dFf = dFfRack and alfaFfGen from the end
// of the straight tool flank.
// With `searches`, a tool searched before takes the diameter found then.
void computeUndercut(const PairDesign& design, const PairResults& results, PerGear<GearResult>& gears,
    Reporter& reporter, UndercutSearches* searches = nullptr);

// The first part of computeUndercut: haFlank0, haFlank0mm, xmin of the
// main flank and the undercut flags (only ever set here, never cleared but
// for an internal wheel), without the search for the form diameters.
void undercutLimits(const PairDesign& design, const PairResults& results, PerGear<GearResult>& gears);

// How the trochoid search scans: jumping over the stretches where nothing
// happens (what the recompute does), or visiting every point of the scan.
// Both end on the same point to the last bit.
enum class UndercutScan { Jumping, EveryStep };

// The root form diameter [mm] of an undercut gear, by the trochoid search.
// When a trochoid point falls inside the base circle, or no crossing is
// found down to the last start angle, the result is db + 0.00025 mn
// (0.001 mm at the module of 4 mm).
double undercutFormDiameter(
    const PairDesign& design, const PairResults& results, Gear gear, UndercutScan scan = UndercutScan::Jumping);

// One point of the trochoid traced by the crest rounding of the rack tool,
// in the gear frame (origin at the gear centre, y along the tooth centre
// line, x towards the generated flank), and its distance from the involute.
struct TrochoidPoint {
    double x = 0, y = 0;  // [mm]
    double radius = 0;    // [mm]
    // x minus the abscissa of the involute at the same radius [mm]; 0 when
    // the point lies inside the base circle.
    double gap = 0;
    bool insideBaseCircle = false;
};

// The trochoid point generated where the normal of the crest rounding makes
// the transverse angle a [rad] with the rolling line. The involute is the
// one the search compares with: its thickness carries the backlash share of
// a reground involute.
TrochoidPoint trochoidGap(
    const PairDesign& design, const PairResults& results, Reporter& reporter, Gear gear, double a);

}  // namespace trovana
