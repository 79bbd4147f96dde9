#include "forms/tool_dialog_form.h"

#include "flank/protuberance.h"
#include "flank/tool_parameters.h"
#include "flank/undercut.h"
#include "forms/angle_fields.h"
#include "model/number_format.h"

#include <cmath>

namespace trovana {

namespace {

constexpr double kDegree = kPi / 180;
constexpr const char* kNoSolution = "No solution";
constexpr const char* kInvalidNumber = "Invalid format of the number";
constexpr const char* kImpossibleProtuberance = "Impossible parameters of the protuberance";

// A typed crest radius this much above its limit is still taken as typed.
constexpr double kCrestRadiusTolerance = 0.0001;
// The chamfering edge must be steeper than the flank and stop short of a
// right angle, by this much.
constexpr double kChamferAngleMargin = 1e-7;
constexpr double kSteepestChamferAngle = 1.5707962267948967;  // pi/2 - 1e-7

// The messages of the two halves differ in more than the gear's name.
struct HalfTexts {
    const char* addendum;
    const char* crestRadius;
    const char* crestRadiusEnd;
    const char* chamferHeightSymbol;
    const char* chamferAngle;
    const char* protuberanceHeight;
    const char* protuberanceHeightRange;
    const char* protuberanceHeightSymbol;
    const char* protuberanceSize;
};

constexpr HalfTexts kPinionTexts{
    "Addendum factor of a tool for the pinion must be from 0 to ",
    "Crest rounding radius factor of a tool for the pinion must be from 0 to ",
    "",
    " (ha1*).",
    "Angle of a chamfering edge must be from ",
    "Addendum factor of a tool cutting edge for making of the pinion operating involute",
    "must lay from 0 to ",
    " (haP01*)",
    "Protuberance size of the tool for the pinion must be from 0 to ",
};

constexpr HalfTexts kWheelTexts{
    "Addendum factor of a tool for the wheel must lay from 0 to ",
    "Crest rounding radius factor of a tool for the wheel must be from 0 to ",
    ",\n",
    " (ha2*).",
    "Angle of a chamfering edge must lay from ",
    "Addendum factor of a tool cutting edge for making of the wheel operating involute",
    "must be from 0 to ",
    " (haP02*)",
    "Protuberance size of the tool for the wheel must be from 0 to ",
};

const HalfTexts& textsOf(Gear gear)
{
    return gear == Gear::Pinion ? kPinionTexts : kWheelTexts;
}

// A limit in a message: five decimals, as a designer reads 2.15786.
std::string limitText(double v)
{
    return formatFixed(v, 0, 5);
}

int index(Gear gear)
{
    return gear == Gear::Pinion ? 0 : 1;
}

}  // namespace

// The fields of the state one tool works on, and the gear inputs and main
// window fields it is tied to.
struct ToolDialogForm::Tool {
    double& toolHa;
    double& toolRho;
    double& hFf;
    double& alfaKDeg;
    double& alfaK;
    double& hFa;
    double& pr;
    bool& chamferOn;
    bool& protuberanceOn;
    bool& impossible;
    double& toolRhoMax;
    double& rof;             // root rounding of the gear cut: rof1 for the pinion's tool
    double& matingAddendum;  // ha2 for the pinion's tool: the tool cuts as deep as ha2 + c2
    double& ownAddendum;     // ha1 for the pinion's tool: the chamfer starts below the tip
    double& da;              // tip diameter of the mating gear, recomputed with its addendum
    bool& daGiven;
    int matingAddendumField, rofField, daField;
    ToolControl chamferBox, protuberanceBox, angleLabel;
};

ToolDialogForm::Tool ToolDialogForm::tool(Gear gear)
{
    GearPairState& s = m_state;
    if (gear == Gear::Pinion)
        return {s.design.gear(Gear::Pinion).tool.haP0, s.design.gear(Gear::Pinion).tool.rhoaP0, s.design.gear(Gear::Pinion).tool.hFfP0, s.design.gear(Gear::Pinion).tool.alfaKP0Deg, s.design.gear(Gear::Pinion).tool.alfaKP0, s.design.gear(Gear::Pinion).tool.hFaP0, s.design.gear(Gear::Pinion).tool.prP0,
                s.design.gear(Gear::Pinion).tool.chamferOn, s.design.gear(Gear::Pinion).tool.protuberanceOn, s.results.gear(Gear::Pinion).protuberance.impossible, s.results.gear(Gear::Pinion).toolRhoMax,
                s.design.gear(Gear::Pinion).rof, s.design.gear(Gear::Wheel).ha, s.design.gear(Gear::Pinion).ha, s.design.gear(Gear::Wheel).da, s.design.gear(Gear::Wheel).daGiven, 9, 12, 15,
                ToolControl::PinionChamferBox, ToolControl::PinionProtuberanceBox,
                ToolControl::PinionProtuberanceAngle};
    return {s.design.gear(Gear::Wheel).tool.haP0, s.design.gear(Gear::Wheel).tool.rhoaP0, s.design.gear(Gear::Wheel).tool.hFfP0, s.design.gear(Gear::Wheel).tool.alfaKP0Deg, s.design.gear(Gear::Wheel).tool.alfaKP0, s.design.gear(Gear::Wheel).tool.hFaP0, s.design.gear(Gear::Wheel).tool.prP0,
            s.design.gear(Gear::Wheel).tool.chamferOn, s.design.gear(Gear::Wheel).tool.protuberanceOn, s.results.gear(Gear::Wheel).protuberance.impossible, s.results.gear(Gear::Wheel).toolRhoMax,
            s.design.gear(Gear::Wheel).rof, s.design.gear(Gear::Pinion).ha, s.design.gear(Gear::Wheel).ha, s.design.gear(Gear::Pinion).da, s.design.gear(Gear::Pinion).daGiven, 8, 13, 14,
            ToolControl::WheelChamferBox, ToolControl::WheelProtuberanceBox,
            ToolControl::WheelProtuberanceAngle};
}

ToolDialogForm::ToolDialogForm(MainWindowForm& main, MainWindowView& mainView, ToolDialogView& view,
                               Reporter& reporter)
    : m_state(main.state())
    , m_main(main)
    , m_mainView(mainView)
    , m_view(view)
    , m_reporter(reporter)
{
}

void ToolDialogForm::create()
{
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        Tool t = tool(gear);
        t.chamferOn = false;
        t.protuberanceOn = false;
        showField(fieldOf(gear, AddendumField), t.toolHa);
        showField(fieldOf(gear, CrestRadiusField), t.toolRho);
        showField(fieldOf(gear, ChamferHeightField), t.hFf);
        m_view.setFieldText(fieldOf(gear, ChamferAngleField), decimalAngleText(t.alfaKDeg));
        showField(fieldOf(gear, ProtuberanceHeightField), t.hFa);
        showField(fieldOf(gear, ProtuberanceSizeField), t.pr);
        m_view.setFieldVisible(fieldOf(gear, HiddenField), false);
        showSwitches(gear);
        showPicture(gear);
    }
}

void ToolDialogForm::open()
{
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        showSwitches(gear);
        showPicture(gear);
    }
}

void ToolDialogForm::showSwitches(Gear gear)
{
    Tool t = tool(gear);
    m_view.setBoxChecked(t.chamferBox, t.chamferOn);
    m_view.setBoxChecked(t.protuberanceBox, t.protuberanceOn);
    setChamferFieldsVisible(gear, t.chamferOn);
    setProtuberanceFieldsVisible(gear, t.protuberanceOn);
}

void ToolDialogForm::setChamferFieldsVisible(Gear gear, bool on)
{
    m_view.setFieldVisible(fieldOf(gear, ChamferHeightField), on);
    m_view.setFieldVisible(fieldOf(gear, ChamferAngleField), on);
}

void ToolDialogForm::setProtuberanceFieldsVisible(Gear gear, bool on)
{
    m_view.setFieldVisible(fieldOf(gear, ProtuberanceHeightField), on);
    m_view.setFieldVisible(fieldOf(gear, ProtuberanceSizeField), on);
    m_view.setControlVisible(tool(gear).angleLabel, on);
}

void ToolDialogForm::showPicture(Gear gear)
{
    Tool t = tool(gear);
    const ToolPicture picture = t.chamferOn
        ? (t.protuberanceOn ? ToolPicture::ChamferAndProtuberance : ToolPicture::Chamfer)
        : (t.protuberanceOn ? ToolPicture::Protuberance : ToolPicture::Plain);
    m_view.showToolPicture(gear, picture);
}

void ToolDialogForm::showField(int n, double v)
{
    m_view.setFieldText(n, formatFixed(v, 6, 4));
}

void ToolDialogForm::showMainField(int n, const std::string& text)
{
    m_mainView.setFieldText(n, text);
}

// --- the fields ---

void ToolDialogForm::enterField(int n)
{
    m_enteredField = n;
    if (fieldKind(n) == ChamferAngleField)
        m_angleTextAtEntry = m_view.fieldText(n);
}

void ToolDialogForm::leaveField(int n)
{
    if (m_enteredField == n)
        m_enteredField = 0;
    validate(n);
}

void ToolDialogForm::fieldEnterPressed(int n)
{
    validate(n);
}

void ToolDialogForm::validate(int n)
{
    // "Clear" is about to replace whatever the field holds.
    if (m_main.toolClearPressed() || n < 1 || n > kFieldCount)
        return;
    const Gear gear = gearOf(n);
    UserAction action(m_main.actions());
    m_refusedField = 0;
    switch (fieldKind(n)) {
    case AddendumField: return validateAddendum(action, gear);
    case CrestRadiusField: return validateCrestRadius(action, gear);
    case ChamferHeightField: return validateChamferHeight(gear);
    case ChamferAngleField: return validateChamferAngle(action, gear);
    case HiddenField: return;
    case ProtuberanceHeightField: return validateProtuberanceHeight(action, gear);
    case ProtuberanceSizeField: return validateProtuberanceSize(action, gear);
    }
}

bool ToolDialogForm::readNumber(int n, double& target)
{
    const ParsedNumber p = parseNumber(m_view.fieldText(n));
    if (!p.ok()) {
        refuse(n, Caption::Error, kInvalidNumber);
        return false;
    }
    target = p.value;
    return true;
}

void ToolDialogForm::refuse(int n, Caption caption, const std::string& message)
{
    m_reporter.message(caption, message);
    // The field keeps the focus and stays entered: leaving it again reads
    // it again.
    m_view.focusFieldQuietly(n);
    m_enteredField = n;
    m_refusedField = n;
    // A refused angle is read again on leaving, even when its text is typed
    // back to what it was on entry.
    m_angleTextAtEntry.reset();
}

bool ToolDialogForm::checkProtuberance(UserAction& action, Gear gear)
{
    Tool t = tool(gear);
    if (!action.runGuardedStep(
            [&] { protuberanceGeometry(m_state.design, gear, m_state.results.gear(gear).protuberance, m_reporter); }))
        return false;
    if (t.impossible) {
        m_reporter.error(kImpossibleProtuberance);
        t.impossible = false;
        return false;
    }
    return true;
}

void ToolDialogForm::validateAddendum(UserAction& action, Gear gear)
{
    const int n = fieldOf(gear, AddendumField);
    Tool t = tool(gear);
    if (!readNumber(n, t.toolHa))
        return;
    double limit = 0;
    if (!action.runGuardedStep([&] { limit = computeToolHaMax(m_state.design, m_state.results.pair, m_reporter); }))
        return;
    const double v = t.toolHa;
    if (!(v > 0 && v <= limit))
        return refuse(n, Caption::Error, textsOf(gear).addendum + limitText(limit));

    // The mating gear's addendum follows the tool's depth; the root rounding
    // of the gear cut stays within what the new tool can have.
    const double rofBefore = t.rof;
    const double rhoBefore = t.toolRho;
    if (!action.runGuardedStep([&] { applyToolAddendum(m_state.design, gear, v); }))
        return;
    showMainField(t.matingAddendumField, formatFixed(t.matingAddendum, 6, 4));
    if (t.rof != rofBefore)
        showMainField(t.rofField, formatFixed(t.rof, 6, 4));
    if (t.toolRho != rhoBefore)
        showField(fieldOf(gear, CrestRadiusField), t.toolRho);
    showPicture(gear);

    if (t.protuberanceOn) {
        // With a protuberance the inputs wait for "OK".
        if (checkProtuberance(action, gear))
            showMainField(t.matingAddendumField, formatFixed(t.matingAddendum, 6, 4));
        return;
    }
    t.daGiven = false;
    m_main.applyInput();
    showMainField(t.daField, formatFixed(t.da, 7, 5));
}

void ToolDialogForm::validateCrestRadius(UserAction& action, Gear gear)
{
    const int n = fieldOf(gear, CrestRadiusField);
    Tool t = tool(gear);
    if (!readNumber(n, t.toolRho))
        return;
    if (!action.runGuardedStep([&] { computeToolRhoMax(m_state.design, m_state.results.gears); }))
        return;
    const double limit = t.toolRhoMax;
    if (t.toolRho < 0 || t.toolRho > limit + kCrestRadiusTolerance) {
        // Corrected rather than refused: the fully rounded tip is the most
        // the tool can have.
        m_reporter.warning(textsOf(gear).crestRadius + limitText(limit) + textsOf(gear).crestRadiusEnd);
        t.toolRho = limit;
        showField(n, limit);
        t.rof = limit;
        showMainField(t.rofField, formatFixed(t.rof, 6, 4));
    }
    showPicture(gear);
    if (t.protuberanceOn) {
        if (checkProtuberance(action, gear)) {
            t.rof = t.toolRho;
            showMainField(t.rofField, formatFixed(t.rof, 6, 4));
        }
        return;
    }
    applyToolCrestRadius(m_state.design, gear, t.toolRho);
    showMainField(t.rofField, formatFixed(t.rof, 6, 4));
    m_main.applyInput();
}

void ToolDialogForm::validateChamferHeight(Gear gear)
{
    const int n = fieldOf(gear, ChamferHeightField);
    Tool t = tool(gear);
    if (!readNumber(n, t.hFf))
        return;
    if (!(t.hFf > 0 && t.hFf <= t.ownAddendum))
        return refuse(n, Caption::Warning,
                      std::string("Height to a chamfering factor must be from 0 to ") + limitText(t.ownAddendum)
                          + textsOf(gear).chamferHeightSymbol);
    showPicture(gear);
}

void ToolDialogForm::validateChamferAngle(UserAction& action, Gear gear)
{
    GearPairState& s = m_state;
    const int n = fieldOf(gear, ChamferAngleField);
    Tool t = tool(gear);
    const std::optional<std::string> read = angleTextToRead(m_view, n, m_angleTextAtEntry, (s.design.drawing.notation == AngleNotation::Dms));
    if (!read)
        return;
    const std::string& text = *read;
    if (!readNumber(n, t.alfaKDeg))
        return;
    t.alfaK = t.alfaKDeg * kDegree;
    // In DMS notation the typed number is checked as decimal degrees.
    if (!(t.alfaK >= s.design.alfan + kChamferAngleMargin && t.alfaK <= kSteepestChamferAngle))
        return refuse(n, Caption::Warning,
                      textsOf(gear).chamferAngle + formatFixed(s.design.alfanDeg, 7, 4) + "° (alfan) to 90°.");

    if ((s.design.drawing.notation == AngleNotation::Dms)) {
        std::string_view refusal;
        if (!action.runGuardedStep([&] { refusal = readTypedDms(s, t.alfaKDeg); }))
            return;
        if (!refusal.empty())
            return refuse(n, Caption::Error, std::string(refusal));
        m_view.setFieldText(n, dmsFieldText(s.dms));
        t.alfaKDeg = s.dms.dmsDegrees;
    } else {
        m_view.setFieldText(n, text + std::string(kDegreeSign));
    }
    t.alfaK = t.alfaKDeg * kDegree;
    m_angleTextAtEntry = m_view.fieldText(n);
    showPicture(gear);
}

void ToolDialogForm::validateProtuberanceHeight(UserAction& action, Gear gear)
{
    const int n = fieldOf(gear, ProtuberanceHeightField);
    Tool t = tool(gear);
    if (!readNumber(n, t.hFa))
        return;
    if (!(t.hFa > 0 && t.hFa < t.toolHa)) {
        const HalfTexts& texts = textsOf(gear);
        return refuse(n, Caption::Warning,
                      std::string(texts.protuberanceHeight) + "\n" + texts.protuberanceHeightRange
                          + formatFixed(t.toolHa, 7, 4) + texts.protuberanceHeightSymbol);
    }
    checkProtuberance(action, gear);
    showPicture(gear);
}

void ToolDialogForm::validateProtuberanceSize(UserAction& action, Gear gear)
{
    const int n = fieldOf(gear, ProtuberanceSizeField);
    Tool t = tool(gear);
    if (!readNumber(n, t.pr))
        return;
    // The crest of a sharp tool stands out of the main flank line by this
    // much at most, normal to it.
    double largest = 0;
    if (!action.runGuardedStep([&] { largest = std::sin(m_state.design.alfan) * (t.toolHa - t.hFa) * m_state.design.mn; }))
        return;
    if (!(t.pr > 0 && t.pr <= largest))
        return refuse(n, Caption::Warning,
                      textsOf(gear).protuberanceSize + limitText(largest) + " [mm]"
                          + "\n(maximum is valid for a sharp crest of the tool).");
    checkProtuberance(action, gear);
    showPicture(gear);
}

// --- the check boxes ---

void ToolDialogForm::setChamferOn(Gear gear, bool on)
{
    Tool t = tool(gear);
    t.chamferOn = on;
    setChamferFieldsVisible(gear, on);
    showPicture(gear);
}

void ToolDialogForm::setProtuberanceOn(Gear gear, bool on)
{
    Tool t = tool(gear);
    t.protuberanceOn = on;
    setProtuberanceFieldsVisible(gear, on);
    if (on) {
        UserAction action(m_main.actions());
        action.runGuardedStep(
            [&] { protuberanceGeometry(m_state.design, gear, m_state.results.gear(gear).protuberance, m_reporter); });
    }
    showPicture(gear);
}

// --- the buttons and keys ---

void ToolDialogForm::okClicked()
{
    // The press moved the focus out of a field whose value was refused: the
    // focus is back there and the dialog stays as it is.
    if (m_refusedField != 0)
        return;
    UserAction action(m_main.actions());
    bool anyProtuberance = false;
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        Tool t = tool(gear);
        if (!t.protuberanceOn)
            continue;
        anyProtuberance = true;
        if (!action.runGuardedStep([&] {
                protuberanceGeometry(m_state.design, gear, m_state.results.gear(gear).protuberance, m_reporter);
            })
            || t.impossible)
            return;  // the angle label says why
    }
    if (anyProtuberance) {
        if (!action.runGuardedStep([&] {
                protuberanceLimits(m_state.design, m_state.results, m_reporter);
                computeUndercut(m_state.design, m_state.results, m_state.results.gears, m_reporter);
            }))
            return;
        for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
            Tool t = tool(gear);
            if (t.protuberanceOn)
                m_view.setBoxChecked(t.protuberanceBox, true);
        }
    }
    m_view.closeDialog();
    m_main.applyInput();
}

void ToolDialogForm::clearClicked()
{
    m_main.setToolClearPressed(false);
    m_refusedField = 0;
    UserAction action(m_main.actions());
    resetToolParameters(m_state.design, m_state.results);
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        Tool t = tool(gear);
        // The texts first: a field that still had the focus reads the start
        // value when it is hidden.
        showField(fieldOf(gear, AddendumField), t.toolHa);
        showField(fieldOf(gear, CrestRadiusField), t.toolRho);
        showField(fieldOf(gear, ChamferHeightField), t.hFf);
        m_view.setFieldText(fieldOf(gear, ChamferAngleField), "45.0000");
        showField(fieldOf(gear, ProtuberanceHeightField), t.hFa);
        showField(fieldOf(gear, ProtuberanceSizeField), t.pr);
        showProtuberanceAngle(gearNumber(gear), "");
        showSwitches(gear);
        showPicture(gear);
    }
    // The angles in the notation of the main window.
    m_main.showAngles();
}

void ToolDialogForm::escapePressed()
{
    m_main.setToolClearPressed(false);
    m_refusedField = 0;
    m_view.closeDialog();
}

void ToolDialogForm::helpRequested()
{
    if (!m_view.openHelpTopic(kHelpTopic))
        m_reporter.error("Help is missing.");
}

// --- what the main window asks of the dialog ---

void ToolDialogForm::refreshToolFields()
{
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        Tool t = tool(gear);
        showField(fieldOf(gear, AddendumField), t.toolHa);
        showField(fieldOf(gear, CrestRadiusField), t.toolRho);
        showPicture(gear);
    }
}

void ToolDialogForm::setWheelToolVisible(bool visible)
{
    m_view.setControlVisible(ToolControl::WheelTool, visible);
}

void ToolDialogForm::showProtuberanceAngle(int gear, const std::string& text)
{
    if (gear != 1 && gear != 2)
        return;
    const Gear g = gear == 1 ? Gear::Pinion : Gear::Wheel;
    m_noSolution[index(g)] = text == kNoSolution;
    m_view.setControlText(tool(g).angleLabel, text);
}

void ToolDialogForm::showAngles(const AngleDisplays& d)
{
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        const bool pinion = gear == Gear::Pinion;
        const int n = fieldOf(gear, ChamferAngleField);
        m_view.setFieldText(n, pinion ? d.pinionChamferAngle : d.wheelChamferAngle);
        // An angle field being edited keeps its text at entry in step with
        // what it shows; a refused one is still read again on leaving.
        if (m_enteredField == n && m_refusedField != n)
            m_angleTextAtEntry = m_view.fieldText(n);
        if (!m_noSolution[index(gear)])
            m_view.setControlText(tool(gear).angleLabel,
                                  pinion ? d.pinionProtuberanceAngle : d.wheelProtuberanceAngle);
    }
}

}  // namespace trovana
