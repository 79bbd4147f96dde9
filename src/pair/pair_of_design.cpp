#include "pair/pair_of_design.h"

#include "cutter/shaper_cutter.h"
#include "pair/backlash.h"
#include "pair/contact_ratio.h"
#include "pair/path_of_contact.h"
#include "pair/recompute.h"
#include "pair/starting_position.h"

namespace trovana {

namespace {

// What the main window's apply step does after a recompute of an internal
// pair: the cutter's tip rounded with the radius factor in force, the pair
// again, and the cutter as its dialog shows it. The design's radius stays: a
// fully rounded tip keeps the radius that was found for it.
void roundCutterTip(PairDesign& design, PairResults& results, Reporter& reporter)
{
    if (!design.internal())
        return;
    results.cutter.rhoA0mm = design.cutter.rhoA0 * design.mn;
    computeTipRounding(design, results, reporter);
    if (design.cutter.fullRoundTip)
        computeCutterTipThickness(design, results, reporter);
    recomputePair(design, results, reporter);
    formCutterAsShown(design, results, reporter);
}

void buildAtZeroBacklashDistance(MeshResult& mesh)
{
    mesh.a = mesh.aw;
    mesh.alfawtActual = mesh.alfawt;
}

}  // namespace

GearPairState pairOfDesign(const PairDesign& design, Reporter& reporter)
{
    GearPairState s;
    s.design = design;
    PairDesign& d = s.design;
    PairResults& r = s.results;

    // The pair without backlash, with the shifts the backlash methods start from.
    const BacklashDesign backlash = d.backlash;
    const PerGear<double> shifts{d.gear(Gear::Pinion).x, d.gear(Gear::Wheel).x};
    d.backlash.jn = 0;
    d.backlash.method = BacklashMethod::Direct;
    if (backlash.method != BacklashMethod::Direct)
        for (Gear g : kBothGears)
            d.gear(g).x = backlash.xNoBacklash[g];
    recomputePair(d, r, reporter);
    roundCutterTip(d, r, reporter);
    buildAtZeroBacklashDistance(r.mesh);
    saveNoBacklashBase(d, r, r.backlash);
    r.backlash.aNoBacklash = r.mesh.aw;
    r.backlash.alfawtNoBacklash = r.mesh.alfawt;
    setDegenerateAngles(d, r.mesh, r.backlash);

    // The method in force.
    d.backlash = backlash;
    for (Gear g : kBothGears)
        d.gear(g).x = shifts[g];
    r.backlash.noBacklashBase = backlash.method == BacklashMethod::Direct;
    if (backlash.method == BacklashMethod::ExtraAmc)
        r.backlash.xBacklash[Gear::Pinion] = r.backlash.xBacklash[Gear::Wheel] = backlash.xsumBacklash / 2;
    if (backlash.method == BacklashMethod::Shift) {
        // A shifting never formed starts at the zero-backlash centre
        // distance, as the backlash dialog starts it.
        if (d.backlash.aShift == 0)
            d.backlash.aShift = r.mesh.aw;
        if (const std::optional<double> angle = shiftedWorkingAngle(d, r, reporter))
            r.backlash.alfawtShift = *angle;
    }
    recomputePair(d, r, reporter);
    roundCutterTip(d, r, reporter);
    if (backlash.method == BacklashMethod::Shift) {
        r.mesh.a = d.backlash.aShift;
        r.mesh.alfawtActual = r.backlash.alfawtShift;
    } else {
        buildAtZeroBacklashDistance(r.mesh);
    }
    computeContactRatio(d, r);
    // The pinion stands where its teeth drawn put it, as at start; a
    // starting position chosen, or the zone of contact shown (which the
    // starting position dialog shows), puts the pair into its position.
    s.view.pinionPosition = d.gear(Gear::Pinion).teethDrawn / 2.0;
    if (d.start.teethPosition != static_cast<int>(TeethPosition::BasicPosition1) || d.start.showZone)
        startingPositionAngles(d, r, s.view, reporter);
    if (d.start.showZone)
        countContactLines(d, r, reporter);
    return s;
}

void completeResultsForFile(const PairDesign& design, PairResults& results, Reporter& reporter)
{
    computePathOfContact(design, results, reporter);
}

}  // namespace trovana
