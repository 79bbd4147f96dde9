#include "picture/view_state.h"

#include "model/gear_pair_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trovana {

int roundHalfEven(double v)
{
    // Screen coordinates far outside the paint box are clipped anyway; the
    // bound keeps the conversion to int defined for any finite value.
    constexpr double kLimit = 1e9;
    if (!(v > -kLimit))
        v = -kLimit;
    if (!(v < kLimit))
        v = kLimit;
    return static_cast<int>(std::nearbyint(v));
}

QPoint toPixel(const ViewState& view, double x, double y)
{
    return QPoint(roundHalfEven(view.scale * x) + view.originX, view.originY - roundHalfEven(view.scale * y));
}

int toPixels(const ViewState& view, double length)
{
    return roundHalfEven(length * view.scale);
}

double initialScale(double toothDepth)
{
    constexpr double kPixelsPerDepth = 100;
    if (!(toothDepth > 0))
        return kMinScale;
    // Checked before dividing: a depth this small would overflow.
    if (toothDepth < kPixelsPerDepth / kMaxScale)
        return kMaxScale;
    const double tenths = std::trunc(10 * kPixelsPerDepth / toothDepth) / 10;
    if (tenths > 0)
        return std::min(tenths, kMaxScale);
    return std::max(kPixelsPerDepth / toothDepth, kMinScale);
}

ViewState initialView(const PairDesign& design, const PairResults& results, int paintWidth, int paintHeight)
{
    ViewState view;
    view.scale = initialScale(results.pair.toothDepth);
    view.originX = paintWidth / 2;
    // The pair z1 = -z2 has its working pitch circles at infinity.
    const GearResult& pinion = results.gear(Gear::Pinion);
    const double pitch = degeneratePair(design) ? pinion.d : pinion.dw;
    view.originY = roundHalfEven(pitch * view.scale / 2) + paintHeight / 2;
    return view;
}

}  // namespace trovana
