#pragma once

// The tools of the picture as a state machine apart from any window:
// dragging the picture with the mouse, the navigation keys held for the
// 50 ms tick, L and R, the window zoom's band and the rule's clicks. Each
// step takes the tools' state and one event of the main window (a key, the
// mouse on the paint box, a tick, a tool button) and gives back the new
// state and what the window is to do, in order. The window turns its own
// events into the plain ones below, keeps the state the steps give back and
// does the commands; a message shown while it does them comes back through
// afterMessage.

#include "picture/navigation.h"

#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace trovana {

// A paint-box pixel, or a move of so many pixels.
struct PixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PixelPoint&) const = default;
};

// The tool in use. With none a drag moves the picture; the window zoom
// zooms onto a band dragged on the picture; the rule measures a line
// between two clicks.
enum class PictureTool { None, WindowZoom, Rule };

// What the picture tools keep between events. The main window holds one;
// only the steps below change it.
struct PictureTools {
    PictureTool tool = PictureTool::None;
    RubberBand band;  // the window zoom's band or the rule's line
    bool bandFollowsMouse = false;  // the band's second corner follows the mouse
    int ruleClicks = 0;  // 1 while the rule measures, 2 once its line is frozen
    std::string ruleText;  // the rule's length, or "Use mouse" before the first click
    bool dragging = false;  // a button went down on the picture with no tool in use
    PixelPoint lastDragPosition;
    NavKeys held;  // the navigation keys held down
    // The navigation keys pressed since the last tick: a tap that goes up
    // before the tick still acts once.
    NavKeys tapped;
    // Keys (by code) whose action showed a message: their repeats are
    // ignored until the key is pressed anew.
    std::set<int> keysStoppedByMessage;

    bool operator==(const PictureTools&) const = default;
};

// A key as the window system gives it: its code (as navKeyFor reads it),
// the first character it types, if any, and whether the window system
// repeats a key held down.
struct KeyStroke {
    int code = 0;
    std::optional<char16_t> character;
    bool autoRepeat = false;
};

// The mouse on the paint box: where it is, and which buttons.
struct MouseStep {
    PixelPoint at;
    bool buttonHeld = false;  // (a move) some button is down
    bool leftButton = false;  // (a release) the left button came up
    bool insidePicture = false;  // (a release) `at` lies inside the paint box
};

// How the window stands when an event comes, as far as the steps ask.
struct ToolContext {
    bool colouring = false;  // the colouring mode holds the picture still
    bool controlHasFocus = false;  // a control (not the window itself) has the focus: the keys are its own
    bool inputRefused = false;  // the last input was refused: there is nothing to move
    double scale = 1;  // of the view [pixels per mm], for the rule's length
};

// The cursor of the paint box.
enum class PictureCursor {
    Unset,  // the paint box's own
    Arrow,
    Cross,  // the window system's cross
    ThinCross,  // the thin white cross of the picture tools
};

// The commands of a step, each done by the main window.
namespace tool_command {
// L or R: the pair turns by one rotation step (turnPair).
struct TurnPair {
    Turn turn;
    bool operator==(const TurnPair&) const = default;
};
// The drag: the view moves by `by` pixels (moveView).
struct MoveView {
    PixelPoint by;
    bool operator==(const MoveView&) const = default;
};
// The window zoom's band is released: the view zooms onto it (zoomToBand).
struct ZoomOntoBand {
    RubberBand band;
    bool operator==(const ZoomOntoBand&) const = default;
};
// The tick, one user action: the held keys act on the view in a guarded
// step (navigationTick); if it does not fault and the guard on x1 + x2
// passes, the picture tools end and the pair is recomputed and repainted.
struct MoveByHeldKeys {
    NavKeys keys;
    bool operator==(const MoveByHeldKeys&) const = default;
};
// One user action: the pair recomputed and repainted.
struct Recompute {
    bool operator==(const Recompute&) const = default;
};
// One user action: the guard on x1 + x2, and if it passes, the pair
// recomputed and repainted.
struct RecomputeIfSumPasses {
    bool operator==(const RecomputeIfSumPasses&) const = default;
};
// One user action: the pair recomputed alone (recomputePair, guarded).
struct RecomputePair {
    bool operator==(const RecomputePair&) const = default;
};
// The picture recomposed at the next paint.
struct RequestRepaint {
    bool operator==(const RequestRepaint&) const = default;
};
// The paint box updated (its bitmap as it is).
struct UpdatePicture {
    bool operator==(const UpdatePicture&) const = default;
};
// Colouring mode: the area at `at` filled, in a paint done at once.
struct Fill {
    PixelPoint at;
    bool operator==(const Fill&) const = default;
};
// The click on the picture acts as "&Zoom".
struct ActivatePicture {
    bool operator==(const ActivatePicture&) const = default;
};
// The paint box's cursor changes.
struct SetCursor {
    PictureCursor cursor;
    bool operator==(const SetCursor&) const = default;
};
// The tool's button comes up (its handler does not run).
struct ReleaseButton {
    PictureTool tool;
    bool operator==(const ReleaseButton&) const = default;
};
}  // namespace tool_command

using ToolCommand = std::variant<tool_command::TurnPair, tool_command::MoveView, tool_command::ZoomOntoBand,
    tool_command::MoveByHeldKeys, tool_command::Recompute, tool_command::RecomputeIfSumPasses,
    tool_command::RecomputePair, tool_command::RequestRepaint, tool_command::UpdatePicture, tool_command::Fill,
    tool_command::ActivatePicture, tool_command::SetCursor, tool_command::ReleaseButton>;

// What a message shown by a step's commands stops: the key that was
// pressed (its repeats act no more), the held keys (let go, their repeats
// ignored), or the drag and the band (they follow the mouse no more).
enum class MessageStops { Nothing, PressedKey, HeldKeys, MouseFollowing };

// A step: the tools' new state, what the window does, in order, and what a
// message shown while it does it stops.
struct ToolStep {
    PictureTools tools;
    std::vector<ToolCommand> commands;
    MessageStops onMessage = MessageStops::Nothing;
    int key = 0;  // the key pressed, for MessageStops::PressedKey
};

// --- keys (seen by the window before its controls) ---

// A key goes down: a navigation key is held from now on; a key that types a
// character turns the pair by L or R (upper or lower case; any other
// character only recomputes and repaints), unless the picture is coloured
// or a control has the focus. A repeat of a key stopped by a message does
// nothing.
ToolStep keyPressed(const PictureTools& tools, const KeyStroke& key, const ToolContext& context);
// A key comes up; only its last release (no repeat) lets it go.
PictureTools keyReleased(const PictureTools& tools, const KeyStroke& key);
// The window lost the keys to another window: no key is held or waits
// for its tick any more (their releases will not come here).
PictureTools keysLost(const PictureTools& tools);
// The 50 ms tick: the held keys and those tapped since the last tick act
// once, unless the picture is coloured or a control has the focus.
ToolStep timerTicked(const PictureTools& tools, const ToolContext& context);

// --- the mouse on the picture ---

// With a tool in use a button down starts the band where it is (the rule's
// second click freezes its line, the third starts anew); with none it
// starts a drag, unless the last input was refused.
ToolStep mousePressed(const PictureTools& tools, const MouseStep& mouse, const ToolContext& context);
// The band's corner follows the mouse (the rule's text with it); a drag
// moves the picture by the mouse's move. A move without a button ends a
// drag whose release went elsewhere.
ToolStep mouseMoved(const PictureTools& tools, const MouseStep& mouse, const ToolContext& context);
// The window zoom zooms onto its band and collapses it; the rule shows the
// line's length; a drag ends, and in colouring mode the area under the
// mouse is filled. Then a left click on the picture acts as "&Zoom".
ToolStep mouseReleased(const PictureTools& tools, const MouseStep& mouse, const ToolContext& context);

// --- the tools ---

// The window zoom switched on or off: the band and the rule's clicks start
// afresh and the pair is recomputed.
ToolStep windowZoomSwitched(const PictureTools& tools, bool on);
// The rule switched on or off: the band, the clicks and the text start
// afresh.
ToolStep ruleSwitched(const PictureTools& tools, bool on);
// A click on the button of `tool`, which is now down or up: at most one of
// the two buttons is down, and both may be up; a button down gives the
// picture the thin cross, up the arrow.
ToolStep toolButtonClicked(const PictureTools& tools, PictureTool tool, bool down);

// A message was shown while the window did the commands of `step`.
PictureTools afterMessage(const PictureTools& tools, const ToolStep& step);

}  // namespace trovana
