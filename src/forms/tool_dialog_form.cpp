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

// The angle displays of a tool's half.
const std::string& chamferAngleText(const AngleDisplays& d, Gear gear)
{
    return gear == Gear::Pinion ? d.pinionChamferAngle : d.wheelChamferAngle;
}
const std::string& protuberanceAngleText(const AngleDisplays& d, Gear gear)
{
    return gear == Gear::Pinion ? d.pinionProtuberanceAngle : d.wheelProtuberanceAngle;
}

// A limit in a message: five decimals, as a designer reads 2.15786.
std::string limitText(double v) { return formatFixed(v, 0, 5); }

// "<what> must be (or lay) from 0 to <limit><ending>". A limit at or below 0
// leaves nothing between 0 and it: the message then says that the pair
// leaves no value, and what the largest would be.
std::string rangeMessage(const std::string& text, double limit, const std::string& ending = "")
{
    const std::size_t must = text.find(" must ");
    if (limit > 0 || must == std::string::npos)
        return text + limitText(limit) + ending;
    return text.substr(0, must) + " cannot be given for this pair: its largest value would be " + limitText(limit)
        + ending;
}

}  // namespace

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
    for (Gear gear : kBothGears) {
        RackTool& tool = m_state.design.gear(gear).tool;
        tool.chamferOn = false;
        tool.protuberanceOn = false;
        showField({ gear, ToolInput::Addendum }, tool.haP0);
        showField({ gear, ToolInput::CrestRadius }, tool.rhoaP0);
        showField({ gear, ToolInput::ChamferHeight }, tool.hFfP0);
        m_view.setFieldText({ gear, ToolInput::ChamferAngle }, decimalAngleText(tool.alfaKP0Deg));
        showField({ gear, ToolInput::ProtuberanceHeight }, tool.hFaP0);
        showField({ gear, ToolInput::ProtuberanceSize }, tool.prP0);
        m_view.setFieldVisible({ gear, ToolInput::Hidden }, false);
        showSwitches(gear);
        showPicture(gear);
    }
}

void ToolDialogForm::open()
{
    for (Gear gear : kBothGears) {
        showSwitches(gear);
        showPicture(gear);
    }
}

void ToolDialogForm::showSwitches(Gear gear)
{
    const RackTool& tool = m_state.design.gear(gear).tool;
    m_view.setBoxChecked(chamferBox(gear), tool.chamferOn);
    m_view.setBoxChecked(protuberanceBox(gear), tool.protuberanceOn);
    setChamferFieldsVisible(gear, tool.chamferOn);
    setProtuberanceFieldsVisible(gear, tool.protuberanceOn);
}

void ToolDialogForm::setChamferFieldsVisible(Gear gear, bool on)
{
    m_view.setFieldVisible({ gear, ToolInput::ChamferHeight }, on);
    m_view.setFieldVisible({ gear, ToolInput::ChamferAngle }, on);
}

void ToolDialogForm::setProtuberanceFieldsVisible(Gear gear, bool on)
{
    m_view.setFieldVisible({ gear, ToolInput::ProtuberanceHeight }, on);
    m_view.setFieldVisible({ gear, ToolInput::ProtuberanceSize }, on);
    m_view.setControlVisible(protuberanceAngleLabel(gear), on);
}

void ToolDialogForm::showPicture(Gear gear)
{
    const RackTool& tool = m_state.design.gear(gear).tool;
    const ToolPicture picture = tool.chamferOn
        ? (tool.protuberanceOn ? ToolPicture::ChamferAndProtuberance : ToolPicture::Chamfer)
        : (tool.protuberanceOn ? ToolPicture::Protuberance : ToolPicture::Plain);
    m_view.showToolPicture(gear, picture);
}

void ToolDialogForm::showField(ToolField field, double v) { m_view.setFieldText(field, formatFixed(v, 6, 4)); }

void ToolDialogForm::showMainField(Field field, const std::string& text) { m_mainView.setFieldText(field, text); }

// --- the fields ---

void ToolDialogForm::enterField(ToolField field)
{
    m_enteredField = field;
    if (field.input == ToolInput::ChamferAngle)
        m_angleTextAtEntry = m_view.fieldText(field);
}

void ToolDialogForm::leaveField(ToolField field)
{
    if (m_enteredField == field)
        m_enteredField.reset();
    validate(field);
}

void ToolDialogForm::fieldEnterPressed(ToolField field) { validate(field); }

void ToolDialogForm::validate(ToolField field)
{
    // "Clear" is about to replace whatever the field holds.
    if (m_main.toolClearPressed())
        return;
    const Gear gear = field.gear;
    UserAction action(m_main.actions());
    if (m_refusedField != field && field.input != ToolInput::Hidden)
        m_valueBeforeReading = toolValue(field);
    m_refusedField.reset();
    switch (field.input) {
    case ToolInput::Addendum:
        return validateAddendum(action, gear);
    case ToolInput::CrestRadius:
        return validateCrestRadius(action, gear);
    case ToolInput::ChamferHeight:
        return validateChamferHeight(gear);
    case ToolInput::ChamferAngle:
        return validateChamferAngle(action, gear);
    case ToolInput::Hidden:
        return;
    case ToolInput::ProtuberanceHeight:
        return validateProtuberanceHeight(action, gear);
    case ToolInput::ProtuberanceSize:
        return validateProtuberanceSize(action, gear);
    }
}

bool ToolDialogForm::readNumber(ToolField field, double& target)
{
    const ParsedNumber p = parseNumber(m_view.fieldText(field));
    if (!p.ok()) {
        refuse(field, Caption::Error, kInvalidNumber);
        return false;
    }
    target = p.value;
    return true;
}

void ToolDialogForm::refuse(ToolField field, Caption caption, const std::string& message)
{
    m_reporter.message(caption, message);
    // The field keeps the focus and stays entered: leaving it again reads
    // it again.
    m_view.focusFieldQuietly(field);
    m_enteredField = field;
    m_refusedField = field;
    m_valueBeforeRefusal = m_valueBeforeReading;
    // A refused angle is read again on leaving, even when its text is typed
    // back to what it was on entry.
    m_angleTextAtEntry.reset();
}

bool ToolDialogForm::checkProtuberance(UserAction& action, Gear gear)
{
    if (!action.runGuardedStep(
            [&] { protuberanceGeometry(m_state.design, gear, m_state.results.gear(gear).protuberance, m_reporter); }))
        return false;
    bool& impossible = m_state.results.gear(gear).protuberance.impossible;
    if (impossible) {
        m_reporter.error(kImpossibleProtuberance);
        impossible = false;
        return false;
    }
    return true;
}

// The tool that cuts a gear is a second view of the gear inputs: its depth
// is the mating gear's addendum and clearance, its crest radius the gear's
// root rounding. The mating gear's tip diameter follows its addendum.

void ToolDialogForm::validateAddendum(UserAction& action, Gear gear)
{
    const ToolField field { gear, ToolInput::Addendum };
    GearDesign& own = m_state.design.gear(gear);
    GearDesign& mating = m_state.design.gear(mate(gear));
    RackTool& tool = own.tool;
    if (!readNumber(field, tool.haP0))
        return;
    double limit = 0;
    if (!action.runGuardedStep([&] { limit = computeToolHaMax(m_state.design, m_state.results.pair, m_reporter); }))
        return;
    const double v = tool.haP0;
    if (!(v > 0 && v <= limit))
        return refuse(field, Caption::Error, rangeMessage(textsOf(gear).addendum, limit));

    // The mating gear's addendum follows the tool's depth; the root rounding
    // of the gear cut stays within what the new tool can have.
    const Field matingAddendumField = gearField(GearInput::Addendum, mate(gear));
    const Field rootRadiusField = gearField(GearInput::RootRadius, gear);
    const double rofBefore = own.rof;
    const double rhoBefore = tool.rhoaP0;
    if (!action.runGuardedStep([&] { applyToolAddendum(m_state.design, gear, v); }))
        return;
    showMainField(matingAddendumField, fieldValueText(matingAddendumField, mating.ha));
    if (own.rof != rofBefore)
        showMainField(rootRadiusField, fieldValueText(rootRadiusField, own.rof));
    if (tool.rhoaP0 != rhoBefore)
        showField({ gear, ToolInput::CrestRadius }, tool.rhoaP0);
    showPicture(gear);

    if (tool.protuberanceOn) {
        // With a protuberance the inputs wait for "OK".
        if (checkProtuberance(action, gear))
            showMainField(matingAddendumField, fieldValueText(matingAddendumField, mating.ha));
        return;
    }
    mating.daGiven = false;
    m_main.applyInput();
    // Written with more decimals than the main window writes it.
    showMainField(gearField(GearInput::TipDiameter, mate(gear)), formatFixed(mating.da, 7, 5));
}

void ToolDialogForm::validateCrestRadius(UserAction& action, Gear gear)
{
    const ToolField field { gear, ToolInput::CrestRadius };
    GearDesign& own = m_state.design.gear(gear);
    RackTool& tool = own.tool;
    const Field rootRadiusField = gearField(GearInput::RootRadius, gear);
    if (!readNumber(field, tool.rhoaP0))
        return;
    if (!action.runGuardedStep([&] { computeToolRhoMax(m_state.design, m_state.results.gears); }))
        return;
    const double limit = m_state.results.gear(gear).toolRhoMax;
    if (tool.rhoaP0 < 0 || tool.rhoaP0 > limit + kCrestRadiusTolerance) {
        // Corrected rather than refused: the fully rounded tip is the most
        // the tool can have.
        m_reporter.warning(rangeMessage(textsOf(gear).crestRadius, limit, textsOf(gear).crestRadiusEnd));
        tool.rhoaP0 = limit;
        showField(field, limit);
        own.rof = limit;
        showMainField(rootRadiusField, fieldValueText(rootRadiusField, own.rof));
    }
    showPicture(gear);
    if (tool.protuberanceOn) {
        if (checkProtuberance(action, gear)) {
            own.rof = tool.rhoaP0;
            showMainField(rootRadiusField, fieldValueText(rootRadiusField, own.rof));
        }
        return;
    }
    applyToolCrestRadius(m_state.design, gear, tool.rhoaP0);
    showMainField(rootRadiusField, fieldValueText(rootRadiusField, own.rof));
    m_main.applyInput();
}

void ToolDialogForm::validateChamferHeight(Gear gear)
{
    const ToolField field { gear, ToolInput::ChamferHeight };
    const GearDesign& own = m_state.design.gear(gear);
    double& height = m_state.design.gear(gear).tool.hFfP0;
    if (!readNumber(field, height))
        return;
    // The chamfer starts below the tip of the gear it cuts.
    if (!(height > 0 && height <= own.ha))
        return refuse(field, Caption::Warning,
            rangeMessage("Height to a chamfering factor must be from 0 to ", own.ha, textsOf(gear).chamferHeightSymbol));
    showPicture(gear);
}

void ToolDialogForm::validateChamferAngle(UserAction& action, Gear gear)
{
    GearPairState& s = m_state;
    const ToolField field { gear, ToolInput::ChamferAngle };
    RackTool& tool = s.design.gear(gear).tool;
    const bool dms = s.design.drawing.notation == AngleNotation::Dms;
    const std::optional<std::string> read = angleTextToRead(m_view, field, m_angleTextAtEntry, dms);
    if (!read)
        return;
    const std::string& text = *read;
    if (!readNumber(field, tool.alfaKP0Deg))
        return;
    tool.alfaKP0 = tool.alfaKP0Deg * kDegree;
    // In DMS notation the typed number is checked as decimal degrees.
    if (!(tool.alfaKP0 >= s.design.alfan + kChamferAngleMargin && tool.alfaKP0 <= kSteepestChamferAngle)) {
        // A rack flank angle of 90 degrees or more leaves no angle between.
        if (!(s.design.alfan + kChamferAngleMargin <= kSteepestChamferAngle))
            return refuse(field, Caption::Warning,
                "Angle of a chamfering edge cannot be given for this pair: the rack flank angle alfan ("
                    + formatLimit(s.design.alfanDeg, 0, 4) + "°) is not below 90°.");
        return refuse(field, Caption::Warning,
            textsOf(gear).chamferAngle + formatFixed(s.design.alfanDeg, 7, 4) + "° (alfan) to 90°.");
    }

    if (dms) {
        DmsNumber typed;
        if (!action.runGuardedStep([&] { typed = readDmsNumber(tool.alfaKP0Deg); }))
            return;
        if (!typed.refusal.empty())
            return refuse(field, Caption::Error, std::string(typed.refusal));
        m_view.setFieldText(field, dmsFieldText(typed.angle));
        tool.alfaKP0Deg = typed.angle.degrees;
    } else {
        m_view.setFieldText(field, text + std::string(kDegreeSign));
    }
    tool.alfaKP0 = tool.alfaKP0Deg * kDegree;
    m_angleTextAtEntry = m_view.fieldText(field);
    showPicture(gear);
}

void ToolDialogForm::validateProtuberanceHeight(UserAction& action, Gear gear)
{
    const ToolField field { gear, ToolInput::ProtuberanceHeight };
    RackTool& tool = m_state.design.gear(gear).tool;
    if (!readNumber(field, tool.hFaP0))
        return;
    if (!(tool.hFaP0 > 0 && tool.hFaP0 < tool.haP0)) {
        const HalfTexts& texts = textsOf(gear);
        return refuse(field, Caption::Warning,
            std::string(texts.protuberanceHeight) + "\n" + texts.protuberanceHeightRange + formatFixed(tool.haP0, 7, 4)
                + texts.protuberanceHeightSymbol);
    }
    checkProtuberance(action, gear);
    showPicture(gear);
}

void ToolDialogForm::validateProtuberanceSize(UserAction& action, Gear gear)
{
    const ToolField field { gear, ToolInput::ProtuberanceSize };
    RackTool& tool = m_state.design.gear(gear).tool;
    if (!readNumber(field, tool.prP0))
        return;
    // The crest of a sharp tool stands out of the main flank line by this
    // much at most, normal to it.
    double largest = 0;
    if (!action.runGuardedStep(
            [&] { largest = std::sin(m_state.design.alfan) * (tool.haP0 - tool.hFaP0) * m_state.design.mn; }))
        return;
    if (!(tool.prP0 > 0 && tool.prP0 <= largest))
        return refuse(field, Caption::Warning,
            rangeMessage(textsOf(gear).protuberanceSize, largest,
                " [mm]\n(maximum is valid for a sharp crest of the tool)."));
    checkProtuberance(action, gear);
    showPicture(gear);
}

// --- the check boxes ---

void ToolDialogForm::setChamferOn(Gear gear, bool on)
{
    m_state.design.gear(gear).tool.chamferOn = on;
    setChamferFieldsVisible(gear, on);
    showPicture(gear);
}

void ToolDialogForm::setProtuberanceOn(Gear gear, bool on)
{
    m_state.design.gear(gear).tool.protuberanceOn = on;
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
    if (m_refusedField)
        return;
    UserAction action(m_main.actions());
    bool anyProtuberance = false;
    for (Gear gear : kBothGears) {
        if (!m_state.design.gear(gear).tool.protuberanceOn)
            continue;
        anyProtuberance = true;
        if (!action.runGuardedStep([&] {
                protuberanceGeometry(m_state.design, gear, m_state.results.gear(gear).protuberance, m_reporter);
            })
            || m_state.results.gear(gear).protuberance.impossible)
            return;  // the angle label says why
    }
    if (anyProtuberance) {
        if (!action.runGuardedStep([&] {
                protuberanceLimits(m_state.design, m_state.results, m_reporter);
                computeUndercut(m_state.design, m_state.results, m_state.results.gears, m_reporter);
            }))
            return;
        for (Gear gear : kBothGears)
            if (m_state.design.gear(gear).tool.protuberanceOn)
                m_view.setBoxChecked(protuberanceBox(gear), true);
    }
    m_view.closeDialog();
    m_main.applyInput();
}

void ToolDialogForm::clearClicked()
{
    m_main.setToolClearPressed(false);
    m_refusedField.reset();
    UserAction action(m_main.actions());
    resetToolParameters(m_state.design, m_state.results);
    for (Gear gear : kBothGears) {
        const RackTool& tool = m_state.design.gear(gear).tool;
        // The texts first: a field that still had the focus reads the start
        // value when it is hidden.
        showField({ gear, ToolInput::Addendum }, tool.haP0);
        showField({ gear, ToolInput::CrestRadius }, tool.rhoaP0);
        showField({ gear, ToolInput::ChamferHeight }, tool.hFfP0);
        m_view.setFieldText({ gear, ToolInput::ChamferAngle }, "45.0000");
        showField({ gear, ToolInput::ProtuberanceHeight }, tool.hFaP0);
        showField({ gear, ToolInput::ProtuberanceSize }, tool.prP0);
        showProtuberanceAngle(gear, "");
        showSwitches(gear);
        showPicture(gear);
    }
    // The angles in the notation of the main window.
    m_main.showAngles();
}

double& ToolDialogForm::toolValue(ToolField field)
{
    RackTool& tool = m_state.design.gear(field.gear).tool;
    switch (field.input) {
    case ToolInput::Addendum: return tool.haP0;
    case ToolInput::CrestRadius: return tool.rhoaP0;
    case ToolInput::ChamferHeight: return tool.hFfP0;
    case ToolInput::ChamferAngle: return tool.alfaKP0Deg;
    case ToolInput::ProtuberanceHeight: return tool.hFaP0;
    case ToolInput::ProtuberanceSize:
    case ToolInput::Hidden: break;
    }
    return tool.prP0;
}

void ToolDialogForm::putBackRefusedValue()
{
    const ToolField field = *m_refusedField;
    m_refusedField.reset();
    toolValue(field) = m_valueBeforeRefusal;
    if (field.input == ToolInput::ChamferAngle) {
        RackTool& tool = m_state.design.gear(field.gear).tool;
        tool.alfaKP0 = tool.alfaKP0Deg * kDegree;
        m_enteredField.reset();
        m_main.showAngles();
    } else {
        showField(field, m_valueBeforeRefusal);
    }
    showPicture(field.gear);
}

void ToolDialogForm::escapePressed()
{
    m_main.setToolClearPressed(false);
    // A refused text does not outlast the dialog: the field shows again
    // what is in force.
    if (m_refusedField)
        putBackRefusedValue();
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
    for (Gear gear : kBothGears) {
        const RackTool& tool = m_state.design.gear(gear).tool;
        showField({ gear, ToolInput::Addendum }, tool.haP0);
        showField({ gear, ToolInput::CrestRadius }, tool.rhoaP0);
        showPicture(gear);
    }
}

void ToolDialogForm::showTools()
{
    m_enteredField.reset();
    m_refusedField.reset();
    m_angleTextAtEntry.reset();
    m_noSolution = {};
    for (Gear gear : kBothGears) {
        const RackTool& tool = m_state.design.gear(gear).tool;
        showField({ gear, ToolInput::Addendum }, tool.haP0);
        showField({ gear, ToolInput::CrestRadius }, tool.rhoaP0);
        showField({ gear, ToolInput::ChamferHeight }, tool.hFfP0);
        showField({ gear, ToolInput::ProtuberanceHeight }, tool.hFaP0);
        showField({ gear, ToolInput::ProtuberanceSize }, tool.prP0);
        showSwitches(gear);
        showPicture(gear);
    }
    setWheelToolVisible(!m_state.design.internal());
}

void ToolDialogForm::setWheelToolVisible(bool visible)
{
    m_view.setControlVisible(ToolControl::WheelTool, visible);
}

void ToolDialogForm::showProtuberanceAngle(Gear gear, const std::string& text)
{
    m_noSolution[gear] = text == kNoSolution;
    m_view.setControlText(protuberanceAngleLabel(gear), text);
}

void ToolDialogForm::showAngles(const AngleDisplays& d)
{
    for (Gear gear : kBothGears) {
        const ToolField field { gear, ToolInput::ChamferAngle };
        m_view.setFieldText(field, chamferAngleText(d, gear));
        // An angle field being edited keeps its text at entry in step with
        // what it shows; a refused one is still read again on leaving.
        if (m_enteredField == field && m_refusedField != field)
            m_angleTextAtEntry = m_view.fieldText(field);
        if (!m_noSolution[gear])
            m_view.setControlText(protuberanceAngleLabel(gear), protuberanceAngleText(d, gear));
    }
}

}  // namespace trovana
