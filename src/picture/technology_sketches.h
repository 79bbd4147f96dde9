#pragma once

// The two sketches of the backlash dialog, one per technology of thinning
// the teeth: a widened cutter (the whole tooth outline, fillet included,
// comes out thinner) and the regrinding of the involute of teeth already
// cut (only the involute moves in, leaving a step at the fillet). Each is
// 98 x 166 pixels; the outline as cut without backlash is dashed, the
// thinned one solid, the material shaded.

#include <QColor>
#include <QImage>

namespace trovana {

namespace sketch {

inline constexpr int kWidth = 98;
inline constexpr int kHeight = 166;
inline const QColor kBackground{255, 255, 255};
inline const QColor kMaterial{176, 200, 228};
inline const QColor kGroundOff{240, 170, 90};
inline const QColor kTool{170, 170, 170};

// The gear tooth of each sketch: its centre line, the height of its tip, of
// the start of the involute above the fillet and of the root, the half
// thickness at those heights, and by how much each flank is thinned.
struct ToothLayout {
    int centreX;
    int tipY;
    int formY;
    int rootY;
    int tipHalf;
    int formHalf;
    int rootHalf;
    int involuteInset;
    int filletInset;
};

inline constexpr ToothLayout kCutterTooth{49, 92, 140, 156, 8, 17, 27, 4, 4};
inline constexpr ToothLayout kReground{40, 34, 124, 156, 10, 22, 34, 5, 0};

}  // namespace sketch

// Image1: the rack cutter with its tooth widened on both flanks (chamfer
// and protuberance moving with them), above the thinner tooth it cuts.
QImage widenedCutterSketch();

// Image2: a tooth whose involute flanks are ground in by the grinding
// wheel beside it; the fillet stays as cut.
QImage regrindingSketch();

}  // namespace trovana
