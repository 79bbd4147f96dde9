/*
 * Changes the view's scale and origin and the pinion's position in place, in answer to held keys,
 * a dragged band or a turn. Both kinds of zoom store a new scale and stretch the origin's distance
 * from a chosen pixel by the same ratio, so the two must change together. Origins computed here
 * pass through heldOrigin before they are stored. navigationTick drives moveView, zoomIn and
 * zoomOut, while turnPair leans on pairPeriod to keep the position small. The rule's text and the
 * window layout are computed without touching any state.
 */
#include "picture/navigation.h"

#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "picture/view_state.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>

namespace trovana {

namespace {

// A band must span at least this many pixels each way to be zoomed onto.
constexpr int kMinBandSize = 2;

// The clamp comes before the cast because converting a double outside the range of int is
// undefined.
int heldOrigin(double v)
{
    return static_cast<int>(std::clamp(v, -double(kOriginLimit), double(kOriginLimit)));
}

// Scales the distance of the origin from the middle (cx, cy) by f.
void scaleAbout(ViewState& view, double f, int cx, int cy)
{
    view.originY = heldOrigin(cy + double(roundHalfEven((view.originY - cy) * f)));
    view.originX = heldOrigin(cx + double(roundHalfEven((view.originX - cx) * f)));
}

}  // namespace

std::optional<NavKey> navKeyFor(int qtKey)
{
    // qtKeyFor is the inverse of this table, and both must change together: afterMessage stores
    // codes from there that keyPressed compares with incoming ones.
    switch (qtKey) {
    case Qt::Key_Right: return NavKey::Right;
    case Qt::Key_Left: return NavKey::Left;
    case Qt::Key_Up: return NavKey::Up;
    case Qt::Key_Down: return NavKey::Down;
    case Qt::Key_Home: return NavKey::Home;
    case Qt::Key_PageUp: return NavKey::PageUp;
    case Qt::Key_PageDown: return NavKey::PageDown;
    default: return std::nullopt;
    }
}

int qtKeyFor(NavKey key)
{
    switch (key) {
    case NavKey::Right: return Qt::Key_Right;
    case NavKey::Left: return Qt::Key_Left;
    case NavKey::Up: return Qt::Key_Up;
    case NavKey::Down: return Qt::Key_Down;
    case NavKey::Home: return Qt::Key_Home;
    case NavKey::PageUp: return Qt::Key_PageUp;
    case NavKey::PageDown: return Qt::Key_PageDown;
    }
    // Reached only by a value outside the enumerators, since the switch names all seven.
    return 0;
}

bool NavKeys::any() const
{
    return std::any_of(held.begin(), held.end(), [](bool h) { return h; });
}

void zoomIn(ViewState& view, int paintWidth, int paintHeight)
{
    const double scale = view.scale * kZoomStep;
    // A step beyond the limit is undone: scale and origin stay as they were.
    if (scale > kMaxScale)
        return;
    view.scale = scale;
    scaleAbout(view, kZoomStep, paintWidth / 2, paintHeight / 2);
}

void zoomOut(ViewState& view, int paintWidth, int paintHeight)
{
    // The test looks at the scale before the step, so the result may fall below the limit once:
    // 1.05 becomes about 0.95, and the next call does nothing.
    if (!(view.scale > kMinZoomOutScale))
        return;
    view.scale /= kZoomStep;
    scaleAbout(view, 1 / kZoomStep, paintWidth / 2, paintHeight / 2);
}

void moveView(ViewState& view, int dx, int dy)
{
    // The sum is formed in double, so a large dx cannot overflow int before the clamp.
    view.originX = heldOrigin(double(view.originX) + dx);
    view.originY = heldOrigin(double(view.originY) + dy);
}

bool navigationTick(ViewState& view, const NavKeys& keys, const PairDesign& design, const PairResults& results,
    int paintWidth, int paintHeight)
{
    if (keys[NavKey::Right])
        moveView(view, kMoveStep, 0);
    if (keys[NavKey::Left])
        moveView(view, -kMoveStep, 0);
    if (keys[NavKey::Up])
        moveView(view, 0, -kMoveStep);
    if (keys[NavKey::Down])
        moveView(view, 0, kMoveStep);
    // Home replaces whatever the arrows did in this tick, while a zoom key held with it still acts
    // on the restored view.
    if (keys[NavKey::Home])
        view = initialView(design, results, paintWidth, paintHeight);
    if (keys[NavKey::PageUp])
        zoomIn(view, paintWidth, paintHeight);
    if (keys[NavKey::PageDown])
        zoomOut(view, paintWidth, paintHeight);
    return keys.any();
}

double pairPeriod(const PairDesign& design)
{
    // Beyond this a double no longer counts the pitches of a turn exactly.
    constexpr double kLargestPeriod = 0x1p50;
    const double z1 = std::fabs(design.gear(Gear::Pinion).z);
    const double z2 = std::fabs(design.gear(Gear::Wheel).z);
    // The comparisons are negated as a whole so that a NaN count also gives 0. The range is tested
    // before the casts below, which need values that fit 64 bits.
    if (!(z1 >= 1 && z2 >= 1 && z1 <= kLargestPeriod && z2 <= kLargestPeriod) || z1 != std::trunc(z1)
        || z2 != std::trunc(z2))
        return 0;
    const auto a = static_cast<std::int64_t>(z1);
    const auto b = static_cast<std::int64_t>(z2);
    // Dividing before multiplying keeps the integers small, and the product is taken in double,
    // where it cannot overflow. Counts 20 and 30 give 20 / 10 * 30 = 60.
    const double period = static_cast<double>(a / std::gcd(a, b)) * z2;
    return period <= kLargestPeriod ? period : 0;
}

void turnPair(PairView& view, const PairDesign& design, Turn turn)
{
    // pinionPosition counts pinion pitches; a larger one turns the pinion
    // counter-clockwise on the screen.
    const bool left = turn == Turn::Left;
    double step = design.drawing.omegaPitches;
    if (!std::isfinite(step))
        return;
    const double period = pairPeriod(design);
    // std::fmod is exact: whole periods leave nothing but the turn within one.
    if (period > 0)
        step = std::fmod(step, period);
    double position = view.pinionPosition + (left ? step : -step);
    if (period > 0)
        position = std::fmod(position, period);
    // Nothing has been stored yet, so a turn given up here leaves the position and the flags as
    // they were.
    if (!std::isfinite(position))
        return;
    view.pinionPosition = position;
    view.turnedLeft = left;
    view.turnedSinceStart = true;
    view.zoneStepPending = true;
}

bool zoomToBand(ViewState& view, const RubberBand& band, int paintWidth, int paintHeight)
{
    const int width = std::abs(band.right - band.left);
    const int height = std::abs(band.bottom - band.top);
    if (width < kMinBandSize || height < kMinBandSize)
        return false;

    // The smaller ratio makes both sides fit: a 100 by 50 band in a 662 by 547 box gives min(6.62,
    // 10.94) = 6.62.
    const auto k = static_cast<float>(std::min(double(paintWidth) / width, double(paintHeight) / height));
    // The window zoom is held at the same scale as PgUp: beyond it the
    // pixels of the gears no longer fit the range of the screen mapping.
    const double scale = std::clamp(double(k) * view.scale, kMinScale, std::max(view.scale, kMaxScale));
    // Taken from the held scale rather than from k, and before view.scale is overwritten, so the
    // origin moves by the zoom that really happens.
    const double f = scale / view.scale;
    const int mx = std::min(band.left, band.right) + width / 2;
    const int my = std::min(band.top, band.bottom) + height / 2;
    view.scale = scale;
    view.originX = heldOrigin(paintWidth / 2 + double(roundHalfEven(f * (view.originX - mx))));
    view.originY = heldOrigin(paintHeight / 2 + double(roundHalfEven(f * (view.originY - my))));
    return true;
}

std::string ruleText(const RubberBand& band, double scale)
{
    // Kept in 64 bits because the squares soon pass int: 50000 squared is already 2.5e9. A band of
    // 30 by 40 pixels measures 50, which is 5 mm at scale 10.
    const std::int64_t dx = band.right - band.left;
    const std::int64_t dy = band.bottom - band.top;
    float pixels = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    if (pixels == 0)
        pixels = 1;
    return " " + formatFixed(pixels / scale, 1, 3) + " mm ";
}

MainWindowLayout mainWindowLayout(int outerWidth, int outerHeight)
{
    MainWindowLayout l;
    // The minimum itself takes the fixed branch. For the width both branches agree there, as 813 -
    // 151 = 662.
    if (outerWidth < MainWindowLayout::kMinOuterWidth + 1) {
        l.outerWidth = MainWindowLayout::kMinOuterWidth;
        l.paintWidth = 662;
    } else {
        l.outerWidth = outerWidth;
        l.paintWidth = outerWidth - 151;
    }
    // For the height they differ: 634 - 82 is 552, not 547, so folding the fixed numbers into the
    // formulas would move the controls at the minimum size.
    if (outerHeight < MainWindowLayout::kMinOuterHeight + 1) {
        l.outerHeight = MainWindowLayout::kMinOuterHeight;
        l.paintHeight = 547;
        l.labelTop = l.alphaTop = l.epsilonTop = 562;
        l.wtTop = l.alphaIndexTop = 570;
        l.toolButtonTop = 561;
        l.notationGroupTop = 556;
    } else {
        const int h = outerHeight;
        l.outerHeight = h;
        l.paintHeight = h - 82;
        l.labelTop = h - 66;
        l.alphaTop = h - 67;
        l.wtTop = h - 58;
        l.epsilonTop = h - 68;
        l.alphaIndexTop = h - 62;
        l.toolButtonTop = h - 68;
        l.notationGroupTop = h - 73;
    }
    return l;
}

}  // namespace trovana
