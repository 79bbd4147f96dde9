#pragma once

// Moving, zooming and turning the picture: the arithmetic of the held keys,
// of the window zoom and of the rule, the guard on the sum of the
// modification coefficients, and where the main window's controls go when
// it is resized. Nothing here knows about widgets; the main window feeds in
// its keys, mouse positions and paint-box size.

#include <array>
#include <optional>
#include <string>

namespace trovana {

struct PairDesign;
struct PairResults;
struct PairView;
struct ViewState;

// The rubber band in paint-box pixels: (left, top) is the corner where the
// mouse went down, (right, bottom) the one it has moved to; either may be
// the larger. (1, 1, 1, 1) after a tool is switched. Written by the
// picture tools (picture_tools.h).
struct RubberBand {
    int left = 1;
    int top = 1;
    int right = 1;
    int bottom = 1;

    bool operator==(const RubberBand&) const = default;
};

// The navigation keys in the order of their held flags (virtual key codes
// 39, 37, 38, 40, 36, 33, 34).
enum class NavKey { Right, Left, Up, Down, Home, PageUp, PageDown };
inline constexpr int kNavKeyCount = 7;

// The key's place among the navigation keys, for a Qt key code; none for
// any other key.
std::optional<NavKey> navKeyFor(int qtKey);
// The Qt key code of a navigation key.
int qtKeyFor(NavKey key);

// One flag per navigation key: set on key down, cleared on key up, by the
// picture tools.
struct NavKeys {
    std::array<bool, kNavKeyCount> held{};

    bool& operator[](NavKey key) { return held[static_cast<int>(key)]; }
    bool operator[](NavKey key) const { return held[static_cast<int>(key)]; }
    bool any() const;
    bool operator==(const NavKeys&) const = default;
};

// One tick of the 50 ms timer: 20 steps a second while a key is held.
inline constexpr int kMoveStep = 40;          // pixels an arrow moves the picture
inline constexpr double kZoomStep = 1.1;      // factor of PgUp, divisor of PgDn
inline constexpr double kMinZoomOutScale = 1; // PgDn acts only above this scale

// Keeps the origin far enough inside the range of int that adding a
// picture offset (itself held to 1e9 by roundHalfEven) cannot overflow.
inline constexpr int kOriginLimit = 1000000000;

// PgUp: scale x 1.1 about the middle of the paint box. A scale that would
// pass kMaxScale is left exactly as it was, origin included.
void zoomIn(ViewState& view, int paintWidth, int paintHeight);
// PgDn: scale / 1.1 about the middle, only while the scale exceeds 1.
void zoomOut(ViewState& view, int paintWidth, int paintHeight);
// Moves the picture by (dx, dy) pixels, the origin held inside kOriginLimit.
void moveView(ViewState& view, int dx, int dy);

// Applies every held key once, in the order Right, Left, Up, Down, Home,
// PgUp, PgDn: several keys act together (Right and Up move diagonally, PgUp
// and PgDn nearly cancel). Home restores the initial view of the pair.
// Returns true when any key is held: the pair is then to be recomputed and
// repainted.
bool navigationTick(ViewState& view, const NavKeys& keys, const PairDesign& design, const PairResults& results,
    int paintWidth, int paintHeight);

// L turns the pinion counter-clockwise on the screen by one rotation step
// (omegaPitches pinion pitches), R clockwise; both keep the pair in mesh
// and tell the zone of contact that a step waits. When both tooth counts
// are whole, the turn is kept within one period of the pair (the least
// common multiple of the counts, in pinion pitches, after which both gears
// stand as they did), so that however large the step the picture stays
// where the turn puts it and a small step still turns the pair. A step
// that is not finite does not turn it.
enum class Turn { Left, Right };
void turnPair(PairView& view, const PairDesign& design, Turn turn);

// The period above, in pinion pitches; 0 when a tooth count is not whole
// or the period is beyond 2^50 pitches.
double pairPeriod(const PairDesign& design);

// The window zoom of a band in paint-box pixels: the band, enlarged k =
// min(width / |dx|, height / |dy|) times (k in single precision), just fits
// the paint box, and its middle moves to the middle of the box. A band
// under 2 pixels wide or high does not zoom (returns false, view
// unchanged). The scale is held between kMinScale and kMaxScale (PgUp
// does not pass kMaxScale either).
bool zoomToBand(ViewState& view, const RubberBand& band, int paintWidth, int paintHeight);

// The rule's text for the band: " " + its length in mm with three decimals
// + " mm ". The length in pixels is the root (single precision) of the
// integer sum of squares; a band of no length counts as one pixel.
std::string ruleText(const RubberBand& band, double scale);

// Where the resize handler puts the paint box and the bottom row for an
// outer window size; a size below the minimum is raised to it.
struct MainWindowLayout {
    static constexpr int kMinOuterWidth = 813;
    static constexpr int kMinOuterHeight = 634;

    int outerWidth = kMinOuterWidth;
    int outerHeight = kMinOuterHeight;
    int paintWidth = 0;
    int paintHeight = 0;
    int labelTop = 0;        // centre distance, working pressure angle, contact ratio and their values
    int alphaTop = 0;        // the alpha of alpha_wt
    int wtTop = 0;           // its subscript "wt"
    int epsilonTop = 0;      // the epsilon of epsilon_alpha
    int alphaIndexTop = 0;   // its subscript alpha
    int toolButtonTop = 0;   // "Tool"
    int notationGroupTop = 0;  // DEC / DMS
};
MainWindowLayout mainWindowLayout(int outerWidth, int outerHeight);

}  // namespace trovana
