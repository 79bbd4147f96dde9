#include "picture/picture_tools.h"

namespace trovana {

namespace {

using namespace tool_command;

constexpr const char* kRuleInvitation = "Use mouse";

std::optional<Turn> turnFor(char16_t character)
{
    if (character == u'L' || character == u'l')
        return Turn::Left;
    if (character == u'R' || character == u'r')
        return Turn::Right;
    return std::nullopt;
}

bool keysBelongToPicture(const ToolContext& context) { return !context.colouring && !context.controlHasFocus; }

// The band and the rule's clicks start afresh for a newly chosen tool.
PictureTools withTool(PictureTools tools, PictureTool tool)
{
    tools.tool = tool;
    tools.bandFollowsMouse = false;
    tools.ruleClicks = 0;
    tools.band = RubberBand {};
    return tools;
}

void append(std::vector<ToolCommand>& to, const std::vector<ToolCommand>& commands)
{
    to.insert(to.end(), commands.begin(), commands.end());
}

}  // namespace

ToolStep keyPressed(const PictureTools& tools, const KeyStroke& key, const ToolContext& context)
{
    ToolStep step { tools, {} };
    PictureTools& next = step.tools;
    // A key held on after its action showed a message repeats that message
    // no more; pressed anew, it acts again.
    if (key.autoRepeat && next.keysStoppedByMessage.contains(key.code))
        return step;
    next.keysStoppedByMessage.erase(key.code);
    if (const std::optional<NavKey> nav = navKeyFor(key.code)) {
        next.held[*nav] = true;
        next.tapped[*nav] = true;
    }
    if (!key.character || !keysBelongToPicture(context))
        return step;
    if (const std::optional<Turn> turn = turnFor(*key.character))
        step.commands.push_back(TurnPair { *turn });
    step.commands.push_back(Recompute {});
    step.onMessage = MessageStops::PressedKey;
    step.key = key.code;
    return step;
}

PictureTools keyReleased(const PictureTools& tools, const KeyStroke& key)
{
    PictureTools next = tools;
    // A held key repeats as releases and presses; only the last release lets
    // it go.
    if (key.autoRepeat)
        return next;
    if (const std::optional<NavKey> nav = navKeyFor(key.code))
        next.held[*nav] = false;
    next.keysStoppedByMessage.erase(key.code);
    return next;
}

PictureTools keysLost(const PictureTools& tools)
{
    PictureTools next = tools;
    next.held = {};
    next.tapped = {};
    return next;
}

ToolStep timerTicked(const PictureTools& tools, const ToolContext& context)
{
    ToolStep step { tools, {} };
    NavKeys acting = tools.held;
    for (int k = 0; k < kNavKeyCount; ++k)
        acting.held[k] = acting.held[k] || tools.tapped.held[k];
    step.tools.tapped = {};
    if (!keysBelongToPicture(context) || !acting.any())
        return step;
    step.commands.push_back(MoveByHeldKeys { acting });
    // One message per key held: the next tick would only show it again.
    step.onMessage = MessageStops::HeldKeys;
    return step;
}

ToolStep mousePressed(const PictureTools& tools, const MouseStep& mouse, const ToolContext& context)
{
    ToolStep step { tools, {} };
    PictureTools& next = step.tools;
    if (tools.tool == PictureTool::None) {
        // A refused input leaves nothing that could be moved.
        if (context.inputRefused)
            return step;
        next.lastDragPosition = mouse.at;
        next.dragging = true;
        return step;
    }
    step.commands.push_back(Recompute {});
    step.onMessage = MessageStops::MouseFollowing;
    next.bandFollowsMouse = true;
    // The second click freezes the measured line; the third starts anew.
    if (tools.tool == PictureTool::Rule && tools.ruleClicks == 1) {
        next.ruleClicks = 2;
        return step;
    }
    if (tools.tool == PictureTool::Rule)
        next.ruleClicks = 1;
    next.band = RubberBand { mouse.at.x, mouse.at.y, mouse.at.x, mouse.at.y };
    return step;
}

ToolStep mouseMoved(const PictureTools& tools, const MouseStep& mouse, const ToolContext& context)
{
    ToolStep step { tools, {} };
    PictureTools& next = step.tools;
    if (tools.tool == PictureTool::None) {
        // The release of the drag went elsewhere (to a message box, to
        // another window): the drag is over.
        if (!mouse.buttonHeld)
            next.dragging = false;
        if (!next.dragging || context.colouring)
            return step;
        step.commands.push_back(
            MoveView { { mouse.at.x - tools.lastDragPosition.x, mouse.at.y - tools.lastDragPosition.y } });
        step.commands.push_back(RecomputeIfSumPasses {});
        step.onMessage = MessageStops::MouseFollowing;
        next.lastDragPosition = mouse.at;
        return step;
    }
    const bool rule = tools.tool == PictureTool::Rule;
    if ((rule && tools.ruleClicks >= 2) || !tools.bandFollowsMouse)
        return step;
    next.band.right = mouse.at.x;
    next.band.bottom = mouse.at.y;
    if (rule)
        next.ruleText = ruleText(next.band, context.scale);
    step.commands.push_back(Recompute {});
    step.onMessage = MessageStops::MouseFollowing;
    return step;
}

ToolStep mouseReleased(const PictureTools& tools, const MouseStep& mouse, const ToolContext& context)
{
    ToolStep step { tools, {} };
    PictureTools& next = step.tools;
    switch (tools.tool) {
    case PictureTool::Rule:
        next.ruleText = ruleText(next.band, context.scale);
        step.commands.push_back(Recompute {});
        break;
    case PictureTool::WindowZoom:
        step.commands.push_back(ZoomOntoBand { tools.band });
        step.commands.push_back(Recompute {});
        next.bandFollowsMouse = false;
        next.band.left = next.band.right;
        next.band.top = next.band.bottom;
        break;
    case PictureTool::None:
        next.dragging = false;
        // In colouring mode the release fills, in a paint done at once; a
        // repaint request would drop the fill.
        if (context.colouring)
            step.commands.push_back(Fill { mouse.at });
        break;
    }
    // The drag or the band is over before the click takes the focus from a
    // field, whose reading may show a message.
    if (mouse.leftButton && mouse.insidePicture)
        step.commands.push_back(ActivatePicture {});
    return step;
}

ToolStep windowZoomSwitched(const PictureTools& tools, bool on)
{
    return { withTool(tools, on ? PictureTool::WindowZoom : PictureTool::None),
        { SetCursor { PictureCursor::Unset }, RecomputePair {}, RequestRepaint {} }, MessageStops::Nothing };
}

ToolStep ruleSwitched(const PictureTools& tools, bool on)
{
    ToolStep step { withTool(tools, on ? PictureTool::Rule : PictureTool::None),
        { SetCursor { on ? PictureCursor::Cross : PictureCursor::Unset }, RequestRepaint {} }, MessageStops::Nothing };
    step.tools.ruleText = kRuleInvitation;
    return step;
}

ToolStep toolButtonClicked(const PictureTools& tools, PictureTool tool, bool down)
{
    const bool rule = tool == PictureTool::Rule;
    ToolStep step { tools, {} };
    // One group in which at most one button is down and both may be up.
    if (down)
        step.commands.push_back(ReleaseButton { rule ? PictureTool::WindowZoom : PictureTool::Rule });
    const ToolStep switched = rule ? ruleSwitched(tools, down) : windowZoomSwitched(tools, down);
    step.tools = switched.tools;
    append(step.commands, switched.commands);
    step.commands.push_back(SetCursor { down ? PictureCursor::ThinCross : PictureCursor::Arrow });
    if (rule)
        step.commands.push_back(UpdatePicture {});
    return step;
}

PictureTools afterMessage(const PictureTools& tools, const ToolStep& step)
{
    PictureTools next = tools;
    switch (step.onMessage) {
    case MessageStops::Nothing:
        break;
    case MessageStops::PressedKey:
        next.keysStoppedByMessage.insert(step.key);
        break;
    case MessageStops::HeldKeys:
        // The keys that acted: the box took the focus and with it the held
        // flags, but the keys may still be down, and their repeats come back
        // when the box goes.
        for (const ToolCommand& command : step.commands) {
            const auto* moved = std::get_if<MoveByHeldKeys>(&command);
            for (int k = 0; moved && k < kNavKeyCount; ++k) {
                const auto key = static_cast<NavKey>(k);
                if (moved->keys[key])
                    next.keysStoppedByMessage.insert(qtKeyFor(key));
            }
        }
        next.held = {};
        next.tapped = {};
        break;
    case MessageStops::MouseFollowing:
        next.dragging = false;
        next.bandFollowsMouse = false;
        break;
    }
    return next;
}

}  // namespace trovana
