#pragma once

// The tooth of a rack tool as the tool dialog sketches it: its outline in
// the normal section and the points its dimensions are drawn to, from the
// tool's own parameters. Module units: u across the tooth from its centre
// line, h the depth below the tool's datum line (positive towards the tool
// tip, negative towards the tool's tooth root, where the chamfering edge
// lies).

#include "model/pair_design.h"

#include <vector>

namespace trovana {

// A point of the sketch, in modules (u across, h in depth).
struct SketchPoint {
    double u = 0;
    double h = 0;
};

// Which of the two features of the tool flank the sketch shows.
struct ToolFeatures {
    bool chamfer = false;
    bool protuberance = false;
};

// The tool parameters a sketch is drawn from, read from the design.
struct ToolSketchInput {
    double alfan = kPi / 9;  // flank angle [rad]
    double toolHa = 1.25;    // h*aP0
    double rho = 0.38;       // rho*aP0
    double hFf = 0.75;       // h*FfP0: start of the chamfering edge above the datum line
    double alfaK = kPi / 4;  // alfaKP0 [rad], from the normal of the datum line
    double hFa = 0.75;       // h*FaP0: start of the protuberance flank below the datum line
    double pr = 0.0125;      // protuberance size in modules (prP0 / mn)
    double gearAddendum = 1; // ha* of the gear cut: its tip reaches this far above the datum line
    ToolFeatures features;
};

// The tool of `gear` with its parameters in the design.
ToolSketchInput toolSketchInput(const PairDesign& design, Gear gear, ToolFeatures features);

// The sketch of one tool tooth, as sketchToolTooth draws it.
struct ToolSketch {
    // One pitch of the rack, left to right: the root line from the middle
    // of the tooth space on the left, down the left flank, along the tip,
    // up the right flank and the root line to the middle of the next tooth
    // space. Shifted by multiples of `pitch` it gives the whole rack.
    std::vector<SketchPoint> outline;
    double pitch = kPi;
    // Depth of the tool's root line (negative: above the datum line). It
    // depends on the parameters, not on the features, so the four pictures
    // of a tool share one scale.
    double root = -1.4;

    // The parameters as drawn: values beyond what a tool can have are
    // brought back to the nearest possible one.
    ToolSketchInput drawn;

    // Right flank: the crest rounding's centre, where it meets the tip line
    // and where it meets the straight flank below it.
    SketchPoint crestCentre, crestOnTip, crestOnFlank;

    bool chamferDrawn = false;
    SketchPoint chamferStart;  // where the chamfering edge leaves the main flank

    // The protuberance is drawn when its flank has a tangent to the crest
    // rounding at an angle between 0 and the flank angle; otherwise the
    // sketch keeps the plain tip.
    bool protuberanceDrawn = false;
    bool protuberanceImpossible = false;
    SketchPoint protuberanceStart;  // P1, where the main flank ends
    double protuberanceAngle = 0;   // [rad], from the normal of the datum line
    // The point of the rounding farthest out of the main flank line, and its
    // foot on that line: they are pr apart.
    SketchPoint protuberancePeak, protuberanceFoot;
};

ToolSketch sketchToolTooth(const ToolSketchInput& input);

// The main flank line of the sketch: u at the depth h.
double mainFlankU(const ToolSketchInput& input, double h);

}  // namespace trovana
