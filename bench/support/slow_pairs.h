#pragma once

#include "flank/tool_parameters.h"
#include "model/gear_pair_state.h"

namespace trovana::bench {

// The pairs found slowest by a long random run over accepted inputs: the
// recompute and every point set of both gears at 200 points, as one paint of
// a held key needs them. Each must stay far below a frame.
struct SlowPair {
    double z1, z2, mn, betaDeg, alfanDeg, x1, x2, ha1, ha2, c1, c2, rof1, rof2;
    bool chamfer1, chamfer2, protuberance1, protuberance2;
    double hFfP01, hFfP02, alfaKP01, alfaKP02, hFaP01, hFaP02, prP01, prP02;
};

inline GearPairState slowPair(const SlowPair& p)
{
    GearPairState s;
    applyDefaultPair(s);
    s.design.kind = p.z2 < 0 ? GearKind::Internal : GearKind::External;
    s.design.mn = p.mn;
    s.design.betaDeg = p.betaDeg;
    s.design.beta = p.betaDeg * kPi / 180;
    s.design.alfanDeg = p.alfanDeg;
    s.design.alfan = p.alfanDeg * kPi / 180;
    const PerGear<double> z { p.z1, p.z2 }, x { p.x1, p.x2 }, ha { p.ha1, p.ha2 }, c { p.c1, p.c2 },
        rof { p.rof1, p.rof2 };
    for (Gear g : kBothGears) {
        GearDesign& gear = s.design.gear(g);
        gear.z = z[g];
        gear.x = x[g];
        gear.ha = ha[g];
        gear.c = c[g];
        gear.rof = rof[g];
    }
    for (Gear g : kBothGears)
        syncToolFromInputs(s.design, g);
    const PerGear<bool> chamfer { p.chamfer1, p.chamfer2 }, protuberance { p.protuberance1, p.protuberance2 };
    const PerGear<double> hFfP0 { p.hFfP01, p.hFfP02 }, alfaKP0 { p.alfaKP01, p.alfaKP02 },
        hFaP0 { p.hFaP01, p.hFaP02 }, prP0 { p.prP01, p.prP02 };
    for (Gear g : kBothGears) {
        RackTool& tool = s.design.gear(g).tool;
        tool.chamferOn = chamfer[g];
        tool.protuberanceOn = protuberance[g];
        tool.hFfP0 = hFfP0[g];
        tool.alfaKP0 = alfaKP0[g];
        tool.hFaP0 = hFaP0[g];
        tool.prP0 = prP0[g];
    }
    s.design.drawing.filletPoints = s.design.drawing.involutePoints = 200;
    s.design.drawing.filletPointsReduced = s.design.drawing.involutePointsReduced = 25;
    return s;
}

// Four teeth against four, both protuberances and the wheel's chamfer, a
// tiny module.
inline GearPairState slowestFourTeethBothProtuberances()
{
    return slowPair({4, 4.027532712207428, 0.00091114069500823646, 0, 18.981633321868038,
                     1.6430268000647383, 1.2490469468062351, 1.2513989979779097,
                     0.81116427052642393, 0.29019184378429541, 0.59322804536654461,
                     0.38138883134231744, 0.11748788816596147, false, true, true, true,
                     0.68156592957002049, 0.25473021314117267, 1.1889925039868687,
                     1.3413191277301455, 0.19081401633214284, 0.5303431629748977,
                     0.00020981034505888568, 3.1101146242556916e-05});
}

// A helical pair of 4.5 teeth with the pinion's protuberance and the
// wheel's chamfer.
inline GearPairState slowestHelicalProtuberance()
{
    return slowPair({4.4947930627345389, 4.5844611838120537, 8.7273049046994889e-05,
                     26.62446259834546, 15.125152107746352, 1.0352242003827485,
                     -1.0941171835875547, 1.1691280431862885, 0.8114132313356841,
                     0.27807474284747202, 0.57812303193474968, 0.19420572434760208,
                     0.15208470647159225, false, true, true, false, 0.40775646420817707,
                     0.14255250094776314, 1.5360282342963802, 0.27534423342685316,
                     1.2847304587598067, 0.31958140764920989, 1.6348553905480792e-06,
                     1.20001884390938e-05});
}

}  // namespace trovana::bench
