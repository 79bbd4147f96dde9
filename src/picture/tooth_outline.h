#pragma once

// The screen outline of the tooth being drawn: its point sets placed at the
// tooth's angle and mapped to paint-box pixels (x to the right, y down),
// with the few points and flags that join neighbouring teeth of one gear.
//
// The minus flank is the generated flank turned to toothAngle; the plus
// flank is its mirror image in the tooth axis, turned the same way, and it
// faces the tooth drawn just before (the one at the larger angle). Point k
// of a flank (1 to n, in the order the tool generates it) is stored at
// index k - 1.

#include "model/gear.h"

#include <QPoint>

#include <array>

namespace trovana {

// Written by the composition for each tooth it places, read by the tooth
// drawing.
struct ToothOutline {
    std::array<QPoint, 200> involuteMinus{}, involutePlus{};
    std::array<QPoint, 25> chamferMinus{}, chamferPlus{};
    std::array<QPoint, 25> protuberanceMinus{}, protuberancePlus{};
    std::array<QPoint, 200> filletMinus{}, filletPlus{};

    QPoint tipPoint;  // centre of the tooth tip, on the tip circle
    QPoint rootPoint;  // middle of the tooth space toward larger angles, on the root circle
    QPoint firstRootPoint;  // rootPoint of the first tooth drawn of this gear
    QPoint previousFilletMinusStart;  // filletMinus point 1 of the tooth drawn before
    QPoint firstFilletPlusStart;  // filletPlus point 1 of the first tooth drawn

    bool firstTooth = true;  // until the first tooth of the gear is drawn
    bool lastTooth = false;  // while the last tooth of the gear is drawn
    Gear gear = Gear::Pinion;  // the gear being drawn
    double toothAngle = 0;  // radians
};

}  // namespace trovana
