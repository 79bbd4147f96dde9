// The picture tools' steps without a window: scripts of keys, ticks, mouse
// steps, tool buttons and messages, each checked for the state the tools
// end in and for the commands the window is given, in order.

#include "picture/picture_tools.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace trovana;
using namespace trovana::tool_command;

namespace {

// One event of the main window, as it hands them to the tools; `Message`
// stands for a message shown while the window did the last step's commands.
struct Event {
    enum Kind {
        KeyDown,
        KeyRepeat,
        KeyUp,
        KeyUpRepeated,
        KeysLost,
        Tick,
        MouseDown,
        MouseMove,
        MouseMoveNoButton,
        MouseUp,
        MouseUpOther,
        MouseUpOutside,
        WindowButton,
        RuleButton,
        WindowOff,
        RuleOff,
        Message,
    };
    Kind kind;
    int key = 0;  // a Qt key code
    char16_t character = 0;  // 0: the key types none
    PixelPoint at;
    bool down = false;  // a tool button's state after the click
};
using Script = std::vector<Event>;

Event keyDown(int key, char16_t character = 0) { return { Event::KeyDown, key, character, {}, false }; }
Event keyRepeat(int key, char16_t character = 0) { return { Event::KeyRepeat, key, character, {}, false }; }
Event keyUp(int key) { return { Event::KeyUp, key, 0, {}, false }; }
Event keyUpRepeated(int key) { return { Event::KeyUpRepeated, key, 0, {}, false }; }
Event of(Event::Kind kind) { return { kind, 0, 0, {}, false }; }
Event mouse(Event::Kind kind, int x, int y) { return { kind, 0, 0, { x, y }, false }; }
Event button(Event::Kind kind, bool down) { return { kind, 0, 0, {}, down }; }

struct Run {
    PictureTools tools;
    ToolStep last;
    std::vector<ToolCommand> commands;  // of every step, in order
};

Run run(const Script& script, const ToolContext& context)
{
    Run r;
    auto take = [&](ToolStep step) {
        r.tools = step.tools;
        r.commands.insert(r.commands.end(), step.commands.begin(), step.commands.end());
        r.last = std::move(step);
    };
    for (const Event& e : script) {
        KeyStroke key { e.key, std::nullopt, false };
        if (e.character)
            key.character = e.character;
        MouseStep m { e.at, true, true, true };
        switch (e.kind) {
        case Event::KeyDown:
            take(keyPressed(r.tools, key, context));
            break;
        case Event::KeyRepeat:
            key.autoRepeat = true;
            take(keyPressed(r.tools, key, context));
            break;
        case Event::KeyUp:
            r.tools = keyReleased(r.tools, key);
            break;
        case Event::KeyUpRepeated:
            key.autoRepeat = true;
            r.tools = keyReleased(r.tools, key);
            break;
        case Event::KeysLost:
            r.tools = keysLost(r.tools);
            break;
        case Event::Tick:
            take(timerTicked(r.tools, context));
            break;
        case Event::MouseDown:
            take(mousePressed(r.tools, m, context));
            break;
        case Event::MouseMove:
            take(mouseMoved(r.tools, m, context));
            break;
        case Event::MouseMoveNoButton:
            m.buttonHeld = false;
            take(mouseMoved(r.tools, m, context));
            break;
        case Event::MouseUp:
            take(mouseReleased(r.tools, m, context));
            break;
        case Event::MouseUpOther:
            m.leftButton = false;
            take(mouseReleased(r.tools, m, context));
            break;
        case Event::MouseUpOutside:
            m.insidePicture = false;
            take(mouseReleased(r.tools, m, context));
            break;
        case Event::WindowButton:
            take(toolButtonClicked(r.tools, PictureTool::WindowZoom, e.down));
            break;
        case Event::RuleButton:
            take(toolButtonClicked(r.tools, PictureTool::Rule, e.down));
            break;
        case Event::WindowOff:
            take(windowZoomSwitched(r.tools, false));
            break;
        case Event::RuleOff:
            take(ruleSwitched(r.tools, false));
            break;
        case Event::Message:
            r.tools = afterMessage(r.tools, r.last);
            break;
        }
    }
    return r;
}

QString describe(const ToolCommand& command)
{
    const auto tool
        = [](PictureTool t) { return t == PictureTool::Rule ? QStringLiteral("rule") : QStringLiteral("window"); };
    if (const auto* c = std::get_if<TurnPair>(&command))
        return c->turn == Turn::Left ? QStringLiteral("TurnLeft") : QStringLiteral("TurnRight");
    if (const auto* c = std::get_if<MoveView>(&command))
        return QStringLiteral("Move(%1,%2)").arg(c->by.x).arg(c->by.y);
    if (const auto* c = std::get_if<ZoomOntoBand>(&command))
        return QStringLiteral("Zoom(%1,%2,%3,%4)")
            .arg(c->band.left)
            .arg(c->band.top)
            .arg(c->band.right)
            .arg(c->band.bottom);
    if (const auto* c = std::get_if<MoveByHeldKeys>(&command)) {
        QStringList keys;
        const char* names[] = { "Right", "Left", "Up", "Down", "Home", "PgUp", "PgDn" };
        for (int k = 0; k < kNavKeyCount; ++k)
            if (c->keys[static_cast<NavKey>(k)])
                keys << QString::fromLatin1(names[k]);
        return QStringLiteral("HeldKeys(%1)").arg(keys.join(QLatin1Char('+')));
    }
    if (std::holds_alternative<Recompute>(command))
        return QStringLiteral("Recompute");
    if (std::holds_alternative<RecomputeIfSumPasses>(command))
        return QStringLiteral("RecomputeIfSumPasses");
    if (std::holds_alternative<RecomputePair>(command))
        return QStringLiteral("RecomputePair");
    if (std::holds_alternative<RequestRepaint>(command))
        return QStringLiteral("RequestRepaint");
    if (std::holds_alternative<UpdatePicture>(command))
        return QStringLiteral("UpdatePicture");
    if (const auto* c = std::get_if<Fill>(&command))
        return QStringLiteral("Fill(%1,%2)").arg(c->at.x).arg(c->at.y);
    if (std::holds_alternative<ActivatePicture>(command))
        return QStringLiteral("Activate");
    if (const auto* c = std::get_if<SetCursor>(&command)) {
        const char* names[] = { "Unset", "Arrow", "Cross", "ThinCross" };
        return QStringLiteral("Cursor(%1)").arg(QString::fromLatin1(names[static_cast<int>(c->cursor)]));
    }
    if (const auto* c = std::get_if<ReleaseButton>(&command))
        return QStringLiteral("Release(%1)").arg(tool(c->tool));
    return QStringLiteral("?");
}

QString describe(const std::vector<ToolCommand>& commands)
{
    QStringList words;
    for (const ToolCommand& c : commands)
        words << describe(c);
    return words.join(QLatin1Char(' '));
}

QList<int> heldKeys(const NavKeys& held)
{
    QList<int> keys;
    for (int k = 0; k < kNavKeyCount; ++k)
        if (held[static_cast<NavKey>(k)])
            keys << qtKeyFor(static_cast<NavKey>(k));
    return keys;
}

// In ascending order of their codes.
QList<int> stoppedKeys(const PictureTools& tools)
{
    return QList<int>(tools.keysStoppedByMessage.begin(), tools.keysStoppedByMessage.end());
}

QList<int> sorted(QList<int> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The rule's text for a line of (dx, dy) pixels at `scale` pixels per mm:
// its length in mm with three decimals, a click without a move counting as
// one pixel.
QString ruleOf(int dx, int dy, double scale)
{
    const double pixels = dx == 0 && dy == 0 ? 1 : std::hypot(dx, dy);
    return QStringLiteral(" %1 mm ").arg(pixels / scale, 0, 'f', 3);
}

}  // namespace

Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(RubberBand)

class PictureToolsTest : public QObject {
    Q_OBJECT

private slots:
    void keysAndTicks_data();
    void keysAndTicks();
    void drag_data();
    void drag();
    void rule_data();
    void rule();
    void windowZoom_data();
    void windowZoom();
    void toolButtons_data();
    void toolButtons();
    void messageDuringTheMouseLetsItGo_data();
    void messageDuringTheMouseLetsItGo();
};

void PictureToolsTest::keysAndTicks_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<bool>("pictureHasTheKeys");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<QList<int>>("stopped");
    QTest::addColumn<QString>("commands");

    const int right = Qt::Key_Right, up = Qt::Key_Up, l = Qt::Key_L, r = Qt::Key_R, x = Qt::Key_X;
    QTest::newRow("navigationKeysAreHeldTogether")
        << Script { keyDown(right), keyDown(up) } << true << QList<int> { right, up } << QList<int> {} << "";
    QTest::newRow("releaseLetsGo") << Script { keyDown(right), keyDown(up), keyUp(right) } << true << QList<int> { up }
                                   << QList<int> {} << "";
    QTest::newRow("repeatedReleaseKeepsTheKey") << Script { keyDown(right), keyUpRepeated(right), keyRepeat(right) }
                                                << true << QList<int> { right } << QList<int> {} << "";
    QTest::newRow("lostKeysAreLetGo") << Script { keyDown(right), keyDown(Qt::Key_PageUp), of(Event::KeysLost) } << true
                                      << QList<int> {} << QList<int> {} << "";
    QTest::newRow("lTurnsLeft") << Script { keyDown(l, u'l') } << true << QList<int> {} << QList<int> {}
                                << "TurnLeft Recompute";
    QTest::newRow("upperCaseRTurnsRight")
        << Script { keyDown(r, u'R') } << true << QList<int> {} << QList<int> {} << "TurnRight Recompute";
    QTest::newRow("otherCharacterOnlyRecomputes")
        << Script { keyDown(x, u'x') } << true << QList<int> {} << QList<int> {} << "Recompute";
    QTest::newRow("keysOfAControlOrTheColouringTurnNothing")
        << Script { keyDown(l, u'l'), keyDown(right) } << false << QList<int> { right } << QList<int> {} << "";
    // The turn showed a message: the key's repeats are ignored, a release
    // and a new press act again.
    QTest::newRow("messageStopsTheRepeatsOfTheKey")
        << Script { keyDown(l, u'l'), of(Event::Message), keyRepeat(l, u'l'), keyRepeat(l, u'l') } << true
        << QList<int> {} << QList<int> { l } << "TurnLeft Recompute";
    QTest::newRow("newPressActsAgain") << Script { keyDown(l, u'l'), of(Event::Message), keyUp(l), keyDown(l, u'l') }
                                       << true << QList<int> {} << QList<int> {}
                                       << "TurnLeft Recompute TurnLeft Recompute";
    QTest::newRow("pressedAgainWithoutReleaseActsAgain")
        << Script { keyDown(l, u'l'), of(Event::Message), keyDown(l, u'l') } << true << QList<int> {} << QList<int> {}
        << "TurnLeft Recompute TurnLeft Recompute";
    QTest::newRow("repeatedReleaseKeepsTheStop")
        << Script { keyDown(r, u'r'), of(Event::Message), keyUpRepeated(r), keyRepeat(r, u'r') } << true
        << QList<int> {} << QList<int> { r } << "TurnRight Recompute";

    // The tick acts with the keys held at it.
    const int home = Qt::Key_Home;
    QTest::newRow("nothingHeldNothingDone")
        << Script { of(Event::Tick) } << true << QList<int> {} << QList<int> {} << "";
    QTest::newRow("everyTickActsWithTheKeysHeld")
        << Script { keyDown(right), of(Event::Tick), keyDown(up), of(Event::Tick), keyUp(right), of(Event::Tick) }
        << true << QList<int> { up } << QList<int> {} << "HeldKeys(Right) HeldKeys(Right+Up) HeldKeys(Up)";
    QTest::newRow("keysWaitWhileAControlHasTheFocus") << Script { keyDown(right), of(Event::Tick), of(Event::Tick) }
                                                      << false << QList<int> { right } << QList<int> {} << "";
    // One message per key held: the keys are let go, their repeats do not
    // hold them again, a new press does.
    QTest::newRow("messageLetsTheHeldKeysGo")
        << Script { keyDown(right), keyDown(home), of(Event::Tick), of(Event::Message), keyRepeat(right),
               keyRepeat(home), of(Event::Tick) }
        << true << QList<int> {} << QList<int> { right, home } << "HeldKeys(Right+Home)";
    // The box of the message takes the focus, and with it the held flags,
    // while the key stays down: its repeats after the box still act no more.
    QTest::newRow("messageBoxTakingTheFocusKeepsTheKeyStopped")
        << Script { keyDown(right), of(Event::Tick), of(Event::KeysLost), of(Event::Message), keyUpRepeated(right),
               keyRepeat(right), of(Event::Tick), keyRepeat(right), of(Event::Tick) }
        << true << QList<int> {} << QList<int> { right } << "HeldKeys(Right)";
    // A tap between two ticks acts once, at the next one; a key held over a
    // tick acts once at it, not once more for its press.
    QTest::newRow("tapBetweenTicksActsOnce")
        << Script { keyDown(home), keyUp(home), of(Event::Tick), of(Event::Tick) } << true << QList<int> {}
        << QList<int> {} << "HeldKeys(Home)";
    QTest::newRow("keyHeldOverATickActsOnceAtIt")
        << Script { keyDown(right), of(Event::Tick), keyUp(right), of(Event::Tick) } << true << QList<int> {}
        << QList<int> {} << "HeldKeys(Right)";
    QTest::newRow("tapOfOneKeyWithAnotherHeld")
        << Script { keyDown(right), keyDown(up), keyUp(up), of(Event::Tick), of(Event::Tick) } << true
        << QList<int> { right } << QList<int> {} << "HeldKeys(Right+Up) HeldKeys(Right)";
    QTest::newRow("tapLostBeforeTheTick")
        << Script { keyDown(home), keyUp(home), of(Event::KeysLost), of(Event::Tick) } << true << QList<int> {}
        << QList<int> {} << "";
    QTest::newRow("newPressAfterTheMessage")
        << Script { keyDown(right), of(Event::Tick), of(Event::Message), keyUp(right), keyDown(right), of(Event::Tick) }
        << true << QList<int> { right } << QList<int> {} << "HeldKeys(Right) HeldKeys(Right)";
}

// Navigation keys are held between their press and their last release, and
// every tick acts with the keys held at it; a key that types a character
// turns or recomputes the pair at once. A message stops a key's repeats
// until it is pressed anew; shown by a tick, it lets the held keys go.
void PictureToolsTest::keysAndTicks()
{
    QFETCH(Script, script);
    QFETCH(bool, pictureHasTheKeys);
    QFETCH(QList<int>, held);
    QFETCH(QList<int>, stopped);
    QFETCH(QString, commands);
    ToolContext context;
    context.controlHasFocus = !pictureHasTheKeys;
    const Run r = run(script, context);
    QCOMPARE(heldKeys(r.tools.held), held);
    QCOMPARE(stoppedKeys(r.tools), sorted(stopped));
    QCOMPARE(describe(r.commands), commands);

    // The colouring mode holds the picture as a control's focus does.
    context.controlHasFocus = false;
    context.colouring = !pictureHasTheKeys;
    QCOMPARE(describe(run(script, context).commands), commands);
}

void PictureToolsTest::drag_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<bool>("inputRefused");
    QTest::addColumn<bool>("colouring");
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<QString>("commands");

    const Script drag { mouse(Event::MouseDown, 100, 100), mouse(Event::MouseMove, 130, 80),
        mouse(Event::MouseMove, 135, 90) };
    Script released = drag;
    released.push_back(mouse(Event::MouseUpOther, 135, 90));
    released.push_back(mouse(Event::MouseMoveNoButton, 300, 300));

    QTest::newRow("everyMoveMovesThePicture")
        << drag << false << false << true << "Move(30,-20) RecomputeIfSumPasses Move(5,10) RecomputeIfSumPasses";
    QTest::newRow("releaseEndsTheDrag") << released << false << false << false
                                        << "Move(30,-20) RecomputeIfSumPasses Move(5,10) RecomputeIfSumPasses";
    QTest::newRow("refusedInputStartsNoDrag") << drag << true << false << false << "";
    // The picture holds still, but the drag goes on.
    QTest::newRow("colouringHoldsThePictureStill") << drag << false << true << true << "";
    QTest::newRow("colouringReleaseFills")
        << Script { mouse(Event::MouseDown, 10, 20), mouse(Event::MouseUpOther, 40, 50) } << false << true << false
        << "Fill(40,50)";
    QTest::newRow("leftClickActsAsZoom") << Script { mouse(Event::MouseDown, 10, 20), mouse(Event::MouseUp, 10, 20) }
                                         << false << false << false << "Activate";
    QTest::newRow("leftReleaseOutsideThePictureIsNoClick")
        << Script { mouse(Event::MouseDown, 10, 20), mouse(Event::MouseUpOutside, 700, 20) } << false << false << false
        << "";
    QTest::newRow("colouringFillsBeforeTheClick")
        << Script { mouse(Event::MouseDown, 10, 20), mouse(Event::MouseUp, 10, 20) } << false << true << false
        << "Fill(10,20) Activate";
    // The release went to another window: the first move without a
    // button ends the drag and moves nothing.
    QTest::newRow("moveWithoutButtonEndsTheDrag") << Script { mouse(Event::MouseDown, 100, 100),
        mouse(Event::MouseMoveNoButton, 120, 110), mouse(Event::MouseMove, 140, 120) }
                                                  << false << false << false << "";
}

// With no tool in use a button down on the picture starts a drag that moves
// the picture by every move of the mouse.
void PictureToolsTest::drag()
{
    QFETCH(Script, script);
    QFETCH(bool, inputRefused);
    QFETCH(bool, colouring);
    QFETCH(bool, dragging);
    QFETCH(QString, commands);
    ToolContext context;
    context.inputRefused = inputRefused;
    context.colouring = colouring;
    const Run r = run(script, context);
    QCOMPARE(r.tools.dragging, dragging);
    QCOMPARE(describe(r.commands), commands);
    QCOMPARE(r.tools.band, RubberBand {});
}

void PictureToolsTest::rule_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("text");
    QTest::addColumn<RubberBand>("band");
    QTest::addColumn<QString>("commands");

    const Event on = button(Event::RuleButton, true);
    const QString switchedOn
        = QStringLiteral("Release(window) Cursor(Cross) RequestRepaint Cursor(ThinCross) UpdatePicture");
    QTest::newRow("switchedOn") << Script { on } << 11.1 << 0 << "Use mouse" << RubberBand {} << switchedOn;
    QTest::newRow("aClickWithoutMoveIsOnePixel")
        << Script { on, mouse(Event::MouseDown, 200, 200), mouse(Event::MouseUp, 200, 200) } << 11.1 << 1
        << ruleOf(0, 0, 11.1) << RubberBand { 200, 200, 200, 200 } << switchedOn + " Recompute Recompute Activate";
    QTest::newRow("theLineFollowsTheMouse")
        << Script { on, mouse(Event::MouseDown, 200, 200), mouse(Event::MouseUp, 200, 200),
               mouse(Event::MouseMoveNoButton, 203, 204), mouse(Event::MouseMoveNoButton, 260, 280) }
        << 2.0 << 1 << ruleOf(60, 80, 2.0) << RubberBand { 200, 200, 260, 280 }
        << switchedOn + " Recompute Recompute Activate Recompute Recompute";
    // The second click freezes the line: the mouse moves on without it.
    QTest::newRow("secondClickFreezes") << Script { on, mouse(Event::MouseDown, 10, 10), mouse(Event::MouseUp, 10, 10),
        mouse(Event::MouseMoveNoButton, 13, 14), mouse(Event::MouseDown, 13, 14), mouse(Event::MouseUp, 13, 14),
        mouse(Event::MouseMoveNoButton, 400, 400) }
                                        << 1.0 << 2 << ruleOf(3, 4, 1.0) << RubberBand { 10, 10, 13, 14 }
                                        << switchedOn
            + " Recompute Recompute Activate Recompute Recompute Recompute Activate";
    QTest::newRow("thirdClickStartsAnew") << Script { on, mouse(Event::MouseDown, 10, 10),
        mouse(Event::MouseUp, 10, 10), mouse(Event::MouseMoveNoButton, 13, 14), mouse(Event::MouseDown, 13, 14),
        mouse(Event::MouseUp, 13, 14), mouse(Event::MouseDown, 400, 400), mouse(Event::MouseUp, 400, 400),
        mouse(Event::MouseMoveNoButton, 400, 430) }
                                          << 3.0 << 1 << ruleOf(0, 30, 3.0) << RubberBand { 400, 400, 400, 430 }
                                          << switchedOn
            + " Recompute Recompute Activate Recompute Recompute Recompute Activate Recompute Recompute "
              "Activate Recompute";
    QTest::newRow("switchedOffStartsAnew")
        << Script { on, mouse(Event::MouseDown, 10, 10), mouse(Event::MouseMoveNoButton, 20, 20),
               button(Event::RuleButton, false) }
        << 1.0 << 0 << "Use mouse" << RubberBand {}
        << switchedOn + " Recompute Recompute Cursor(Unset) RequestRepaint Cursor(Arrow) UpdatePicture";
}

// The rule: the first click starts the line, its end follows the mouse with
// the length shown in mm, the second click freezes it and the third starts
// anew. The measuring never moves the picture.
void PictureToolsTest::rule()
{
    QFETCH(Script, script);
    QFETCH(double, scale);
    QFETCH(int, clicks);
    QFETCH(QString, text);
    QFETCH(RubberBand, band);
    QFETCH(QString, commands);
    ToolContext context;
    context.scale = scale;
    const Run r = run(script, context);
    QCOMPARE(r.tools.ruleClicks, clicks);
    QCOMPARE(QString::fromStdString(r.tools.ruleText), text);
    QCOMPARE(r.tools.band, band);
    QCOMPARE(describe(r.commands), commands);
    QVERIFY(!r.tools.dragging);
}

void PictureToolsTest::windowZoom_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<bool>("follows");
    QTest::addColumn<RubberBand>("band");
    QTest::addColumn<QString>("commands");

    const Event on = button(Event::WindowButton, true);
    const QString switchedOn
        = QStringLiteral("Release(rule) Cursor(Unset) RecomputePair RequestRepaint Cursor(ThinCross)");
    QTest::newRow("bandFollowsTheDrag") << Script { on, mouse(Event::MouseDown, 231, 200),
        mouse(Event::MouseMove, 180, 150), mouse(Event::MouseMove, 100, 100) }
                                        << true << RubberBand { 231, 200, 100, 100 }
                                        << switchedOn + " Recompute Recompute Recompute";
    // The release zooms onto the band as it was and collapses it onto its
    // second corner; the mouse moved on draws no band.
    QTest::newRow("releaseZoomsAndCollapses")
        << Script { on, mouse(Event::MouseDown, 100, 100), mouse(Event::MouseMove, 231, 200),
               mouse(Event::MouseUpOther, 231, 200), mouse(Event::MouseMoveNoButton, 300, 300) }
        << false << RubberBand { 231, 200, 231, 200 }
        << switchedOn + " Recompute Recompute Zoom(100,100,231,200) Recompute";
    // A release where the mouse went down zooms onto a band of no size.
    QTest::newRow("leftReleaseZoomsBeforeTheClick")
        << Script { on, mouse(Event::MouseDown, 100, 100), mouse(Event::MouseUp, 100, 100) } << false
        << RubberBand { 100, 100, 100, 100 } << switchedOn + " Recompute Zoom(100,100,100,100) Recompute Activate";
    QTest::newRow("switchedOff") << Script { on, mouse(Event::MouseDown, 100, 100), button(Event::WindowButton, false) }
                                 << false << RubberBand {}
                                 << switchedOn + " Recompute Cursor(Unset) RecomputePair RequestRepaint Cursor(Arrow)";
}

// The window zoom: the band's second corner follows the mouse from the
// press, and the release zooms onto it.
void PictureToolsTest::windowZoom()
{
    QFETCH(Script, script);
    QFETCH(bool, follows);
    QFETCH(RubberBand, band);
    QFETCH(QString, commands);
    const Run r = run(script, ToolContext {});
    QCOMPARE(r.tools.bandFollowsMouse, follows);
    QCOMPARE(r.tools.band, band);
    QCOMPARE(describe(r.commands), commands);
    QCOMPARE(r.tools.ruleClicks, 0);
}

void PictureToolsTest::toolButtons_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("commands");  // of the last step

    const Event windowDown = button(Event::WindowButton, true), windowUp = button(Event::WindowButton, false);
    const Event ruleDown = button(Event::RuleButton, true), ruleUp = button(Event::RuleButton, false);
    QTest::newRow("windowDown") << Script { windowDown } << int(PictureTool::WindowZoom)
                                << "Release(rule) Cursor(Unset) RecomputePair RequestRepaint Cursor(ThinCross)";
    QTest::newRow("ruleDownReleasesWindow")
        << Script { windowDown, ruleDown } << int(PictureTool::Rule)
        << "Release(window) Cursor(Cross) RequestRepaint Cursor(ThinCross) UpdatePicture";
    QTest::newRow("ruleUpLeavesNone") << Script { ruleDown, ruleUp } << int(PictureTool::None)
                                      << "Cursor(Unset) RequestRepaint Cursor(Arrow) UpdatePicture";
    QTest::newRow("windowDownReleasesRule")
        << Script { ruleDown, windowDown } << int(PictureTool::WindowZoom)
        << "Release(rule) Cursor(Unset) RecomputePair RequestRepaint Cursor(ThinCross)";
    QTest::newRow("windowUpLeavesNone") << Script { windowDown, windowUp } << int(PictureTool::None)
                                        << "Cursor(Unset) RecomputePair RequestRepaint Cursor(Arrow)";
    // The picture tools end (a held key moved the picture, "Fa&ce"): the
    // rule is switched off whatever was in use.
    QTest::newRow("toolsEndFromTheWindowZoom")
        << Script { windowDown, of(Event::RuleOff) } << int(PictureTool::None) << "Cursor(Unset) RequestRepaint";
    QTest::newRow("windowZoomOffFromTheRule") << Script { ruleDown, of(Event::WindowOff) } << int(PictureTool::None)
                                              << "Cursor(Unset) RecomputePair RequestRepaint";
}

// "Window " and "Rule" are one group in which at most one is down and both
// may be up; switching gives the band, the clicks and the cursor afresh.
void PictureToolsTest::toolButtons()
{
    QFETCH(Script, script);
    QFETCH(int, tool);
    QFETCH(QString, commands);
    const Run r = run(script, ToolContext {});
    QCOMPARE(int(r.tools.tool), tool);
    QCOMPARE(describe(r.last.commands), commands);
    QCOMPARE(r.tools.band, RubberBand {});
    QCOMPARE(r.tools.ruleClicks, 0);
    QVERIFY(!r.tools.bandFollowsMouse);
}

void PictureToolsTest::messageDuringTheMouseLetsItGo_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("commands");

    QTest::newRow("drag") << Script { mouse(Event::MouseDown, 100, 100), mouse(Event::MouseMove, 120, 110),
        of(Event::Message), mouse(Event::MouseMove, 140, 120) }
                          << "Move(20,10) RecomputeIfSumPasses";
    QTest::newRow("windowZoomPress") << Script {
        button(Event::WindowButton, true), mouse(Event::MouseDown, 100, 100), of(Event::Message),
        mouse(Event::MouseMove, 140, 120)
    } << "Release(rule) Cursor(Unset) RecomputePair RequestRepaint Cursor(ThinCross) Recompute";
    QTest::newRow("ruleMove") << Script { button(Event::RuleButton, true), mouse(Event::MouseDown, 100, 100),
        mouse(Event::MouseMove, 110, 100), of(Event::Message), mouse(Event::MouseMove, 140, 120) }
                              << "Release(window) Cursor(Cross) RequestRepaint Cursor(ThinCross) UpdatePicture "
                                 "Recompute Recompute";
}

// A message shown while the mouse drags or draws a band takes the mouse
// away: the drag and the band follow it no more.
void PictureToolsTest::messageDuringTheMouseLetsItGo()
{
    QFETCH(Script, script);
    QFETCH(QString, commands);
    const Run r = run(script, ToolContext {});
    QVERIFY(!r.tools.dragging);
    QVERIFY(!r.tools.bandFollowsMouse);
    QCOMPARE(describe(r.commands), commands);
    QVERIFY(r.tools.keysStoppedByMessage.empty());
}

QTEST_MAIN(PictureToolsTest)
#include "picture_tools_test.moc"
