#include "model/gear_pair_state.h"

namespace trovana {

void applyDefaultPair(GearPairState& s)
{
    const GearPairState start;
    PairDesign& design = s.design;
    for (Gear g : kBothGears) {
        // The gear's own inputs; its tool keeps its parameters and only has
        // its chamfer and protuberance switched off.
        GearDesign& gear = design.gear(g);
        const RackTool tool = gear.tool;
        gear = start.design.gear(g);
        gear.tool = tool;
        gear.tool.chamferOn = false;
        gear.tool.protuberanceOn = false;
        s.results.gear(g).protuberance.impossible = false;
        s.results.gear(g).undercut = false;
    }
    design.kind = start.design.kind;
    design.mn = start.design.mn;
    design.betaDeg = start.design.betaDeg;
    design.alfanDeg = start.design.alfanDeg;
    design.beta = start.design.beta;
    design.alfan = start.design.alfan;
    design.faceWidth = start.design.faceWidth;
    design.pinionHand = start.design.pinionHand;
    design.backlash = start.design.backlash;
    design.cutter.z0 = start.design.cutter.z0;
    design.cutter.x0 = start.design.cutter.x0;
    design.start.showZone = start.design.start.showZone;
    // The notation of the angles stays as chosen.
    const AngleNotation notation = design.drawing.notation;
    design.drawing = start.design.drawing;
    design.drawing.notation = notation;

    MeshResult& mesh = s.results.mesh;
    mesh.aw = start.results.mesh.aw;
    mesh.xlim = start.results.mesh.xlim;
    mesh.x0lim = start.results.mesh.x0lim;
    mesh.a = start.results.mesh.a;
    mesh.alfawtActual = start.results.mesh.alfawtActual;
    mesh.xlimWarned = mesh.xlimWarnedInternal = mesh.x0limWarned = false;

    // The zero-backlash base and the values of the methods; the thinning
    // angles stay until the next drawing forms them.
    const PerGear<double> thinning = s.results.backlash.backlashAngle;
    s.results.backlash = start.results.backlash;
    s.results.backlash.backlashAngle = thinning;

    s.view.pinionPosition = start.view.pinionPosition;
    s.view.turnedSinceStart = start.view.turnedSinceStart;
    s.view.turnedLeft = start.view.turnedLeft;
    s.view.zoneStepPending = start.view.zoneStepPending;
}

}  // namespace trovana
