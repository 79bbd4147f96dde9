/*
 * Drives the program's forms without a user: an input is a kind and a text, and it goes through
 * the steps a person would take, such as entering a field, setting its text, leaving it and
 * pressing OK. The constructor builds the default pair and attaches the dialogs, which the inputs
 * then use without testing that they exist. An input counts as taken when its handler says so and
 * no error was reported meanwhile, which a counting reporter in front of the caller's one detects.
 * The choices for the backlash are remembered in the session, because they can be made before
 * there is any backlash to apply them to.
 */
#include "forms/pair_inputs.h"

#include "model/number_format.h"

#include <array>
#include <utility>

namespace trovana {

namespace {

// Compares the whole word and its case: "on" is found in the table of switches, "On" and "on " are
// not.
template <class Enum, std::size_t N>
std::optional<Enum> wordOf(const std::array<std::pair<const char*, Enum>, N>& words, std::string_view word)
{
    for (const auto& [text, value] : words)
        if (word == text)
            return value;
    return std::nullopt;
}

// The refusals further down spell out the words of these tables, so a word added here has to be
// added there as well.
constexpr std::array<std::pair<const char*, BacklashMethod>, 3> kMethods{{
    {"thinning", BacklashMethod::Direct},
    {"extra-amc", BacklashMethod::ExtraAmc},
    {"shift", BacklashMethod::Shift},
}};
constexpr std::array<std::pair<const char*, ThinnedGear>, 3> kThinned{{
    {"both", ThinnedGear::Both},
    {"pinion", ThinnedGear::Pinion},
    {"wheel", ThinnedGear::Wheel},
}};
constexpr std::array<std::pair<const char*, ThinningTechnology>, 2> kTechnologies{{
    {"widened", ThinningTechnology::WidenedCutter},
    {"reground", ThinningTechnology::Regrinding},
}};
constexpr std::array<std::pair<const char*, HelixHand>, 2> kHands{{{"right", HelixHand::Right}, {"left", HelixHand::Left}}};
constexpr std::array<std::pair<const char*, TeethPosition>, 5> kPositions{{
    {"basic-1", TeethPosition::BasicPosition1},
    {"basic-2", TeethPosition::BasicPosition2},
    {"start", TeethPosition::StartingPoint},
    {"pitch-point", TeethPosition::PitchPoint},
    {"end", TeethPosition::EndPoint},
}};
constexpr std::array<std::pair<const char*, AngleNotation>, 2> kNotations{{{"dec", AngleNotation::Decimal}, {"dms", AngleNotation::Dms}}};
constexpr std::array<std::pair<const char*, bool>, 2> kSwitches{{{"on", true}, {"off", false}}};

ToolInput toolInputOf(PairInputKind kind)
{
    // The default stands for the tool's addendum. A new kind of tool input without a case of its
    // own would end up in the addendum field.
    switch (kind) {
    case PairInputKind::ToolTipRadius:
        return ToolInput::CrestRadius;
    case PairInputKind::Chamfer:
        return ToolInput::ChamferAngle;
    case PairInputKind::ChamferHeight:
        return ToolInput::ChamferHeight;
    case PairInputKind::Protuberance:
        return ToolInput::ProtuberanceSize;
    case PairInputKind::ProtuberanceHeight:
        return ToolInput::ProtuberanceHeight;
    default:
        return ToolInput::Addendum;
    }
}

CutterField cutterFieldOf(PairInputKind kind)
{
    // What is neither the teeth nor the shift is taken as the tip radius, so this must be called
    // with a cutter kind only.
    return kind == PairInputKind::CutterTeeth ? CutterField::Teeth
        : kind == PairInputKind::CutterShift  ? CutterField::Shift
                                              : CutterField::TipRadius;
}

}  // namespace

// An unknown word gives no value in any of these, and the caller words the refusal.
std::optional<BacklashMethod> backlashMethodWord(std::string_view word) { return wordOf(kMethods, word); }
std::optional<ThinnedGear> thinnedGearWord(std::string_view word) { return wordOf(kThinned, word); }
std::optional<ThinningTechnology> technologyWord(std::string_view word) { return wordOf(kTechnologies, word); }
std::optional<HelixHand> handWord(std::string_view word) { return wordOf(kHands, word); }
std::optional<TeethPosition> teethPositionWord(std::string_view word) { return wordOf(kPositions, word); }
std::optional<AngleNotation> notationWord(std::string_view word) { return wordOf(kNotations, word); }
std::optional<bool> switchWord(std::string_view word) { return wordOf(kSwitches, word); }

void PairInputSession::Watch::showMessage(Caption caption, std::string_view text)
{
    // The count only grows. Code that wants to know whether a step failed notes it before the step
    // and compares afterwards.
    if (caption == Caption::Error)
        ++errors;
    m_to.message(caption, text);
}

void PairInputSession::Watch::handleRequest(const Request& request) { m_to.request(request); }

PairInputSession::PairInputSession(Reporter& reporter)
    : m_watch(reporter)
{
    start();
}

PairInputSession::PairInputSession(Reporter& reporter, const GearPairState& pair)
    : m_watch(reporter)
{
    // The default pair and the dialogs come first, as takePair needs the forms set up; the given
    // pair then replaces the default one.
    start();
    m_forms.takePair(pair);
    // The remembered choices have to match the pair taken. Otherwise choosing just the thinned
    // gear would run the dialog with the session's initial method and change that of the pair.
    m_method = pair.design.backlash.method;
    m_thinned = pair.design.backlash.thinned;
    m_technology = pair.design.backlash.technology;
}

void PairInputSession::start()
{
    MainWindowForm& main = m_forms.mainWindow();
    {
        // The inner block ends the action before the start texts are shown.
        UserAction action(main.actions());
        main.computeDefaultPair(action);
    }
    main.showStartTexts();
    // The dialogs exist from the start, as the program creates them.
    m_forms.attachStartingPosition(m_startView).setUpView();
    // The handlers dereference the pointers to these dialogs untested, so a dialog left out here
    // would break its inputs.
    m_forms.attachFellowCutter(m_cutterView);
    m_forms.attachBacklashDialog(m_backlashView).create();
    m_forms.attachToolDialog(m_toolView).create();
}

bool PairInputSession::refuse(std::string why)
{
    // The reason is kept for the caller to ask for and is not sent to the reporter. The result is
    // false so that a handler can return the call itself.
    m_refusal = std::move(why);
    return false;
}

bool PairInputSession::apply(const PairInput& input, const std::string& text)
{
    // A reason left from an earlier input must not be read as this one's.
    m_refusal.clear();
    // Errors reported at any point of the handler count, also in handlers that return true without
    // looking, such as the one for the hand.
    const int errorsBefore = m_watch.errors;
    bool taken = false;
    switch (input.kind) {
    case PairInputKind::Field:
        taken = applyField(input.field, text);
        break;
    case PairInputKind::ToolAddendum:
    case PairInputKind::ToolTipRadius:
    case PairInputKind::Chamfer:
    case PairInputKind::ChamferHeight:
    case PairInputKind::Protuberance:
    case PairInputKind::ProtuberanceHeight:
        taken = applyTool(input, text);
        break;
    case PairInputKind::CutterTeeth:
    case PairInputKind::CutterShift:
    case PairInputKind::CutterTipRadius:
        taken = applyCutter(input.kind, text);
        break;
    case PairInputKind::BacklashMethod:
    case PairInputKind::Thinning:
    case PairInputKind::Technology:
        taken = applyBacklashChoice(input.kind, text);
        break;
    case PairInputKind::FaceWidth:
        taken = applyFaceWidth(text);
        break;
    case PairInputKind::Hand:
        taken = applyHand(text);
        break;
    case PairInputKind::TeethPosition:
    case PairInputKind::Zone:
        taken = applyStartingPosition(input.kind, text);
        break;
    case PairInputKind::AngleNotation:
        taken = applyNotation(text);
        break;
    case PairInputKind::CutterFullRounding:
        taken = applyFullRounding(text);
        break;
    }
    // Whatever the window said as an error refuses the input.
    return taken && m_watch.errors == errorsBefore;
}

bool PairInputSession::applyField(Field field, const std::string& text)
{
    MainWindowForm& main = m_forms.mainWindow();
    main.enterField(field);
    // The text is set between entering the field and pressing Enter, because Enter is what makes
    // the form read and judge it.
    m_mainView.setFieldText(field, text);
    main.fieldEnterPressed(field);
    return main.inputError() == 0;
}

bool PairInputSession::applyTool(const PairInput& input, const std::string& text)
{
    ToolDialogForm& tool = *m_forms.toolDialog();
    // Tested before the dialog opens, so that nothing has to be closed again. The pinion of an
    // internal pair still has its rack tool.
    if (input.gear == Gear::Wheel && m_state.design.internal())
        return refuse("an internal wheel is cut by the shaper cutter: it has no rack tool");
    // The flag is set by hand as the view has no real window; after OK it tells whether the dialog
    // closed.
    m_toolView.open = true;
    tool.open();
    // The chamfer and the protuberance are switched on by their angle and size. Their heights do
    // not switch them on, and no input of these kinds switches them off.
    if (input.kind == PairInputKind::Chamfer)
        tool.setChamferOn(input.gear, true);
    if (input.kind == PairInputKind::Protuberance)
        tool.setProtuberanceOn(input.gear, true);
    const ToolField field{input.gear, toolInputOf(input.kind)};
    tool.enterField(field);
    m_toolView.setFieldText(field, text);
    // Leaving the field is what has its text judged.
    tool.leaveField(field);
    // A refused value keeps the field entered, the focus back in it.
    if (tool.enteredField() == field) {
        tool.escapePressed();
        return false;
    }
    // A value the field accepts is still the dialog's own until OK hands it over.
    tool.okClicked();
    if (m_toolView.open) {
        // "OK" keeps the dialog open, without a message, while a
        // protuberance is impossible: its angle label says so.
        tool.escapePressed();
        return refuse("Impossible parameters of the protuberance");
    }
    return true;
}

bool PairInputSession::applyCutter(PairInputKind kind, const std::string& text)
{
    // Depends on the pair as it stands, so the wheel's negative number of teeth has to be applied
    // before any cutter input.
    if (!m_state.design.internal())
        return refuse("the shaper cutter cuts an internal wheel only (a negative number of wheel teeth)");
    FellowCutterForm& cutter = *m_forms.fellowCutter();
    cutter.dialogShown();
    const CutterField field = cutterFieldOf(kind);
    cutter.enterField(field);
    m_cutterView.setFieldText(field, text);
    // Noted after the dialog is shown, so that the comparison covers the typed value alone.
    const int errorsBefore = m_watch.errors;
    cutter.fieldEnterPressed(field);
    const bool refused = m_watch.errors != errorsBefore;
    // The dialog is accepted after a refusal too; the result was noted before, so accepting cannot
    // hide it. Accepting can also make the main window refuse the pair, hence the second test
    // below.
    cutter.acceptDialog();
    return !refused && m_forms.mainWindow().inputError() == 0;
}

bool PairInputSession::applyBacklashChoice(PairInputKind kind, const std::string& text)
{
    // The word is checked and remembered before the backlash is looked at, so a wrong word is
    // refused even when there is none. With zero backlash "shift" is taken and the pair stays
    // unchanged.
    switch (kind) {
    case PairInputKind::BacklashMethod: {
        const std::optional<BacklashMethod> method = backlashMethodWord(text);
        if (!method)
            return refuse("the backlash method is thinning, extra-amc or shift, not \"" + text + "\"");
        m_method = *method;
        break;
    }
    case PairInputKind::Thinning: {
        const std::optional<ThinnedGear> gear = thinnedGearWord(text);
        if (!gear)
            return refuse("the gears thinned are both, pinion or wheel, not \"" + text + "\"");
        m_thinned = *gear;
        break;
    }
    default: {
        const std::optional<ThinningTechnology> technology = technologyWord(text);
        if (!technology)
            return refuse("the technology of thinning is widened or reground, not \"" + text + "\"");
        m_technology = *technology;
        break;
    }
    }
    // Without backlash the dialog does not open: the choice waits for one.
    if (!(m_state.design.backlash.jn > 0))
        return true;
    MainWindowForm& main = m_forms.mainWindow();
    // The dialog leaves its choice in the design, and applyInput then has the main window judge
    // the pair with it.
    runBacklashDialog();
    main.applyInput();
    return main.inputError() == 0;
}

void PairInputSession::runBacklashDialog()
{
    BacklashDialogForm& dialog = *m_forms.backlashDialog();
    // Read before the method changes, since a new method sets the backlash to zero. Going from
    // thinning to shift with 0.1 mm, the dialog drops to 0 and 0.1 is typed in again.
    const double jn = m_state.design.backlash.jn;
    dialog.show();
    // With the method unchanged the dialog keeps its backlash, and there is nothing to type again.
    if (m_state.design.backlash.method != m_method) {
        // A new method starts from zero backlash: the backlash is typed
        // into the dialog again.
        dialog.chooseMethod(m_method);
        m_backlashView.setFieldText(BacklashField::Backlash, exactText(jn));
        dialog.fieldEnterPressed(BacklashField::Backlash);
    }
    // Which gear is thinned and how matters to the thinning method alone; for the others the two
    // choices stay remembered in the session.
    if (m_method == BacklashMethod::Direct) {
        dialog.chooseThinnedGear(m_thinned);
        dialog.chooseTechnology(m_technology);
    }
    dialog.okClicked();
}

bool PairInputSession::applyFaceWidth(const std::string& text)
{
    StartingPositionForm& start = *m_forms.startingPosition();
    // The field is judged when it is left, so this needs neither showing nor accepting the dialog.
    m_startView.setFieldText(StartingField::FaceWidth, text);
    const int errorsBefore = m_watch.errors;
    start.leaveFaceWidth();
    return m_watch.errors == errorsBefore;
}

bool PairInputSession::applyHand(const std::string& text)
{
    const std::optional<HelixHand> hand = handWord(text);
    if (!hand)
        return refuse("the hand of the pinion's helix is right or left, not \"" + text + "\"");
    // Takes effect at once, without the dialog being shown or accepted. An error it reports still
    // refuses the input through the count in apply.
    m_forms.startingPosition()->chooseHelixHand(*hand);
    return true;
}

bool PairInputSession::applyStartingPosition(PairInputKind kind, const std::string& text)
{
    StartingPositionForm& start = *m_forms.startingPosition();
    if (kind == PairInputKind::TeethPosition) {
        const std::optional<TeethPosition> position = teethPositionWord(text);
        if (!position)
            return refuse("the position of teeth is basic-1, basic-2, start, pitch-point or end, not \"" + text + "\"");
        // Shown first and accepted last, as the choice is made inside the dialog. The word was
        // checked before, so a wrong one does not leave the dialog open.
        start.show();
        start.choosePosition(*position);
        start.accept();
        return true;
    }
    const std::optional<bool> on = switchWord(text);
    if (!on)
        return refuse("the zone of contact is on or off, not \"" + text + "\"");
    start.show();
    start.setZoneShown(*on);
    start.accept();
    return true;
}

bool PairInputSession::applyNotation(const std::string& text)
{
    const std::optional<AngleNotation> notation = notationWord(text);
    if (!notation)
        return refuse("the angles are dec or dms, not \"" + text + "\"");
    // A setting of the main window, with no dialog to accept.
    m_forms.mainWindow().setAngleNotation(*notation);
    return true;
}

bool PairInputSession::applyFullRounding(const std::string& text)
{
    const std::optional<bool> on = switchWord(text);
    if (!on)
        return refuse("the fully rounded tip is on or off, not \"" + text + "\"");
    // The word is tested before the kind of wheel, so a misspelt one is reported as such for an
    // external pair too.
    if (!m_state.design.internal())
        return refuse("the shaper cutter cuts an internal wheel only (a negative number of wheel teeth)");
    FellowCutterForm& cutter = *m_forms.fellowCutter();
    cutter.dialogShown();
    const int errorsBefore = m_watch.errors;
    // "off" returns to the tip radius as typed. The errors are compared before the dialog is
    // accepted, as for the cutter's fields.
    cutter.tipRoundingClicked(*on ? TipRounding::FullyRounded : TipRounding::AsTyped);
    const bool refused = m_watch.errors != errorsBefore;
    cutter.acceptDialog();
    return !refused && m_forms.mainWindow().inputError() == 0;
}

}  // namespace trovana
