/*
 * Reads the program's arguments into a CommandLine and carries out the runs that need no window.
 * The constexpr tables feed both parseCommandLine, which looks names up in them, and the help
 * text. runCommandLine prints the version, the help or a refusal, or passes a run to runCommands,
 * where refusedOption checks the option values, pairOfCommand builds one GearPairState, and the
 * pair file, the report and the outline are written from it in that order. Parsing and
 * refusedOption must come first, because later steps dereference optionals without testing them.
 */
#include "command_line.h"

#include "forms/main_window_form.h"
#include "forms/outline_export.h"
#include "forms/pair_file.h"
#include "forms/pair_inputs.h"
#include "forms/report_document.h"
#include "forms/report_form.h"
#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "model/reporter.h"
#include "pair/geometry_report.h"
#include "pair/outline.h"
#include "pair/outline_files.h"
#include "picture/rexs_file.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace trovana {

namespace {

// --- the option table: every option, its value and its text ---

// An option of the program's own, other than the design's inputs: its
// name, its value's name (in capitals; empty for none) and its text.
struct CommandOption {
    const char* name;
    const char* value;
    const char* meaning;
};

// A name in this table or the next three is accepted by parseCommandLine, but its value is kept
// only if the chain of branches there stores it, so a new option needs both.
constexpr CommandOption kOutlineOptions[] = {
    {"export-outline", "FILE",
     ".dxf (DXF R12, one closed polyline per gear, arcs as bulges), .svg or .csv, in millimetres, y upwards"},
    {"gear", "G",
     "pinion (default), wheel, both (in mesh, as the picture shows them), tooth1 or tooth2 (one pinion or wheel tooth)"},
    {"curves", "C",
     "arcs (circular arcs joined with equal tangents, the default for .dxf and .svg) or chords (straight lines "
     "between points on the curves, always for .csv)"},
    {"tolerance", "MICRONS", "largest distance of an arc or a chord from its curve, 0.1 to 100 (default 1)"},
};

constexpr CommandOption kPairFileOptions[] = {
    {"pair", "FILE",
     "start from the pair of a REXS file (.rexsj or .rexs) instead of the default pair: the program's own file gives "
     "back its design, another program's is read as if its values were typed into the windows"},
    {"stage", "N",
     "the cylindrical stage of that file, counted from 1 in the order the file lists them (default: the first; the "
     "window asks when the file has several)"},
    {"save-pair", "FILE", "write the pair as a REXS 1.4 file: .rexsj (JSON) or .rexs (XML)"},
};

constexpr CommandOption kReportOptions[] = {
    {"report", "FILE",
     ".txt, .html, .pdf (A4) or .json (the REXS ids of the quantities, numbers in their shortest exact form); "
     "--report - writes the plain text to standard output"},
    {"ball-diameter1", "MM",
     "the ball diameter of the pinion's dimension over balls (default: the ball that touches halfway up the teeth, "
     "on d + 2 x mn)"},
    {"ball-diameter2", "MM", "the same for the wheel"},
};

// parseCommandLine handles these two before it looks for a value, so the argument after --version
// is never swallowed as one.
constexpr CommandOption kProgramOptions[] = {
    {"version", "", "print the name and version, then stop"},
    {"help", "", "print this text, then stop"},
};

// The ways to start the program and the exit statuses, as --help and the
// manual page list them.
struct HelpLine {
    const char* words;
    const char* meaning;
};

constexpr HelpLine kUsage[] = {
    {"trovana [FILE.rexsj]", "start the program's window, with the pair of a REXS file when one is given"},
    {"trovana --export-outline FILE [--gear G] [--curves C] [--tolerance MICRONS] [--pair FILE [--stage N]] [INPUTS]",
     "write the exact outline of a gear, no window"},
    {"trovana --report FILE [--ball-diameter1 MM] [--ball-diameter2 MM] [--pair FILE [--stage N]] [INPUTS]",
     "write the geometry report of the pair, no window"},
    {"trovana --save-pair FILE [--pair FILE [--stage N]] [INPUTS]", "write the pair as a REXS file, no window"},
    {"trovana --version", "print the name and version"},
    {"trovana --help", "print this text"},
};

// These are texts only. The statuses themselves are the literal 0, 1 and 2 returned by
// runCommandLine and the functions it calls, so the two have to change together.
constexpr HelpLine kExitStatuses[] = {
    {"0", "done: the files were written, or the window was closed"},
    {"1", "a file could not be read or written, or the outline or the report could not be built"},
    {"2", "an option or an input refused"},
};

// An input of the design: the option, the input it gives, its value's
// placeholder and its text.
struct InputOption {
    // Without the leading dashes, as parseCommandLine looks it up. Inputs are asked before the
    // program's own options and the first match wins, so a name must not occur twice in this table
    // or in both places.
    const char* name;
    PairInput input;
    const char* value;
    const char* meaning;
};

// The three builders fill the parts of a PairInput that its kind doesn't use with the same values
// each time, Field::PinionTeeth and Gear::Pinion, so equal inputs stay equal when inputOption
// compares them.
constexpr PairInput fieldInput(Field field) { return {PairInputKind::Field, field, Gear::Pinion}; }
constexpr PairInput gearInput(PairInputKind kind, Gear gear) { return {kind, Field::PinionTeeth, gear}; }
constexpr PairInput dialogInput(PairInputKind kind) { return {kind, Field::PinionTeeth, Gear::Pinion}; }

using K = PairInputKind;

// The main window's fields in the window's order, then the dialogs' inputs.
constexpr InputOption kInputs[] = {
    {"z1", fieldInput(Field::PinionTeeth), "V", "pinion teeth"},
    {"z2", fieldInput(Field::WheelTeeth), "V", "wheel teeth (negative: internal wheel)"},
    {"mn", fieldInput(Field::NormalModule), "V", "normal module [mm]"},
    {"x1", fieldInput(Field::PinionShift), "V", "addendum modification coefficient of the pinion"},
    {"x2", fieldInput(Field::WheelShift), "V", "addendum modification coefficient of the wheel"},
    {"beta", fieldInput(Field::HelixAngle), "V", "helix angle [deg]"},
    {"alfan", fieldInput(Field::PressureAngle), "V", "rack flank angle (normal pressure angle) [deg]"},
    {"ha1", fieldInput(Field::PinionAddendum), "V", "pinion addendum factor ha1*"},
    {"ha2", fieldInput(Field::WheelAddendum), "V", "wheel addendum factor ha2*"},
    {"c1", fieldInput(Field::PinionClearance), "V", "pinion tip clearance factor c1*"},
    {"c2", fieldInput(Field::WheelClearance), "V", "wheel tip clearance factor c2*"},
    {"rof1", fieldInput(Field::PinionRootRadius), "V", "pinion root rounding factor rof1*"},
    {"rof2", fieldInput(Field::WheelRootRadius), "V", "wheel root rounding factor rof2*"},
    {"da1", fieldInput(Field::PinionTipDiameter), "V", "pinion tip diameter [mm]"},
    {"da2", fieldInput(Field::WheelTipDiameter), "V", "wheel tip diameter [mm]"},
    {"omega", fieldInput(Field::RotationStep), "V", "rotation step of the picture [deg]"},
    {"fillet-points", fieldInput(Field::FilletPoints), "V", "fillet points of the picture"},
    {"involute-points", fieldInput(Field::InvolutePoints), "V", "involute points of the picture"},
    {"pinion-teeth", fieldInput(Field::PinionTeethDrawn), "V", "pinion teeth drawn"},
    {"wheel-teeth", fieldInput(Field::WheelTeethDrawn), "V", "wheel teeth drawn"},
    {"jn", fieldInput(Field::Backlash), "V", "normal backlash [mm], made by the backlash method"},
    {"tool-addendum1", gearInput(K::ToolAddendum, Gear::Pinion), "V",
     "addendum factor h*aP0 of the rack tool that cuts the pinion (sets ha2*)"},
    {"tool-addendum2", gearInput(K::ToolAddendum, Gear::Wheel), "V",
     "addendum factor h*aP0 of the rack tool that cuts the wheel (sets ha1*)"},
    {"tool-tip-radius1", gearInput(K::ToolTipRadius, Gear::Pinion), "V",
     "crest rounding factor rho*aP0 of the pinion's tool (sets rof1*)"},
    {"tool-tip-radius2", gearInput(K::ToolTipRadius, Gear::Wheel), "V",
     "crest rounding factor rho*aP0 of the wheel's tool (sets rof2*)"},
    {"chamfer1", gearInput(K::Chamfer, Gear::Pinion), "DEG",
     "the chamfering edge of the pinion's tool on, with its angle alfaKP0 [deg]"},
    {"chamfer2", gearInput(K::Chamfer, Gear::Wheel), "DEG",
     "the chamfering edge of the wheel's tool on, with its angle alfaKP0 [deg]"},
    {"chamfer-height1", gearInput(K::ChamferHeight, Gear::Pinion), "V",
     "height factor h*FfP0 of the chamfering edge of the pinion's tool"},
    {"chamfer-height2", gearInput(K::ChamferHeight, Gear::Wheel), "V",
     "height factor h*FfP0 of the chamfering edge of the wheel's tool"},
    {"protuberance1", gearInput(K::Protuberance, Gear::Pinion), "MM",
     "the protuberance of the pinion's tool on, with its size prP0 [mm]"},
    {"protuberance2", gearInput(K::Protuberance, Gear::Wheel), "MM",
     "the protuberance of the wheel's tool on, with its size prP0 [mm]"},
    {"protuberance-height1", gearInput(K::ProtuberanceHeight, Gear::Pinion), "V",
     "height factor h*FaP0 of the protuberance of the pinion's tool"},
    {"protuberance-height2", gearInput(K::ProtuberanceHeight, Gear::Wheel), "V",
     "height factor h*FaP0 of the protuberance of the wheel's tool"},
    {"cutter-teeth", dialogInput(K::CutterTeeth), "V", "teeth z0 of the shaper cutter of an internal wheel"},
    {"cutter-shift", dialogInput(K::CutterShift), "V", "addendum modification coefficient x0 of the shaper cutter"},
    {"cutter-tip-radius", dialogInput(K::CutterTipRadius), "V", "tip rounding factor rho*a0 of the shaper cutter"},
    {"cutter-full-rounding", dialogInput(K::CutterFullRounding), "SWITCH",
     "on or off: the shaper cutter's tip fully rounded, one arc tangent to both flanks"},
    {"backlash-method", dialogInput(K::BacklashMethod), "METHOD",
     "how the backlash jn is made: thinning (the teeth), extra-amc (an extra addendum modification at the "
     "zero-backlash centre distance) or shift (the wheels shifted apart)"},
    {"thinning", dialogInput(K::Thinning), "GEARS", "the gears thinning thins: both, pinion or wheel"},
    {"technology", dialogInput(K::Technology), "HOW",
     "how thinning thins: widened (a widened cutter) or reground (a reground involute)"},
    {"face-width", dialogInput(K::FaceWidth), "MM", "face width b [mm]"},
    {"hand", dialogInput(K::Hand), "HAND", "hand of the pinion's helix: right or left"},
    {"teeth-position", dialogInput(K::TeethPosition), "POSITION",
     "starting position of the teeth: basic-1, basic-2, start (at the start of contact), pitch-point or end"},
    {"zone", dialogInput(K::Zone), "SWITCH", "on or off: the zone of contact shown"},
    {"angles", dialogInput(K::AngleNotation), "NOTATION",
     "dec or dms: angles shown and read as decimal degrees or as D.MMSS (degrees, minutes, seconds)"},
};

// Null for a name that isn't an input. The pointer goes into the constant table, so it stays valid
// for the whole run. The match is exact, capitals included: "Z1" isn't "z1".
const InputOption* inputOption(std::string_view name)
{
    for (const InputOption& option : kInputs)
        if (name == option.name)
            return &option;
    return nullptr;
}

// The way back from an input to its option, used to name it in messages. Inputs that came through
// parseCommandLine were copied from kInputs, so the search finds them; the first entry is there
// only because a reference has to be returned.
const InputOption& inputOption(const PairInput& input)
{
    for (const InputOption& option : kInputs)
        if (option.input == input)
            return option;
    return kInputs[0];
}

bool commandOption(std::string_view name)
{
    for (const auto& options : {std::span<const CommandOption>(kOutlineOptions), std::span<const CommandOption>(kPairFileOptions),
                                std::span<const CommandOption>(kReportOptions),
                                std::span<const CommandOption>(kProgramOptions)})
        for (const CommandOption& option : options)
            if (name == option.name)
                return true;
    return false;
}

// The default of an input, as the program starts: the field's start text,
// or the design's default value.
std::string defaultText(const InputOption& option, const MainWindowView& view, const PairDesign& d)
{
    const Gear g = option.input.gear;
    const RackTool& tool = d.gear(g).tool;
    switch (option.input.kind) {
    case K::Field: {
        std::string text = view.fieldText(option.input.field);
        // The two bytes are the degree sign in UTF-8. A field text of "20" and the sign is four
        // bytes long and comes back as "20"; a text without the sign is left as it is.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\xc2\xb0") == 0)
            text.erase(text.size() - 2);
        return text;
    }
    case K::ToolAddendum:
        return exactText(tool.haP0);
    case K::ToolTipRadius:
        return exactText(tool.rhoaP0);
    case K::Chamfer:
        // The option both switches the chamfering edge on and sets its angle, so its default has
        // two halves: the edge is off, and the angle is the one the design holds. The protuberance
        // below works the same way.
        return "off; " + exactText(tool.alfaKP0Deg) + " when on";
    case K::ChamferHeight:
        return exactText(tool.hFfP0);
    case K::Protuberance:
        return "off; " + exactText(tool.prP0) + " when on";
    case K::ProtuberanceHeight:
        return exactText(tool.hFaP0);
    case K::CutterTeeth:
        return exactText(d.cutter.z0);
    case K::CutterShift:
        return exactText(d.cutter.x0);
    case K::CutterTipRadius:
        return exactText(d.cutter.rhoA0);
    case K::BacklashMethod:
        // This and the other choices below are written as the words their options take, not read
        // from `d`. If the design's own default changes, the word here has to follow.
        return "thinning";
    case K::Thinning:
        return "both";
    case K::Technology:
        return "widened";
    case K::FaceWidth:
        return exactText(d.faceWidth);
    case K::Hand:
        return "right";
    case K::CutterFullRounding:
    case K::Zone:
        return "off";
    case K::TeethPosition:
        return "basic-1";
    case K::AngleNotation:
        return "dec";
    }
    return {};
}

// The window's messages, one line each on the error stream; `option` names
// the option being applied. While an option is held, its messages wait to
// learn whether it was taken: the window's "Warning !" that refuses an
// input is no warning on the command line.
class MessageLines : public Reporter {
public:
    explicit MessageLines(std::ostream& err)
        : m_err(err)
    {
    }
    // Put in front of each line with a colon; empty for none. It is read when a line is written,
    // not when the message arrives, so it has to keep its value until release() has run.
    std::string option;

    // Line breaks become blanks, so that one message stays one line of the error stream: "a\nb\n"
    // under the option "--z1 5" gives "trovana: --z1 5: a b".
    void line(const std::string& text)
    {
        std::string one = text;
        for (char& c : one)
            if (c == '\r' || c == '\n')
                c = ' ';
        // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole text is erased and only the prefix is printed.
        one.erase(one.find_last_not_of(' ') + 1);
        m_err << "trovana: " << (option.empty() ? "" : option + ": ") << one << '\n';
    }
    void hold() { m_holding = true; }
    // Prints the held messages in the order they came and empties the store, so the next option
    // starts without them. A Warning gets its prefix only if the option was taken; for a refused
    // one the same text stands as the plain reason.
    void release(bool taken)
    {
        m_holding = false;
        for (const auto& [caption, text] : m_held)
            line((taken && caption == Caption::Warning ? "warning: " : "") + text);
        m_held.clear();
    }

protected:
    // A held text is copied, because the view may point at a string that is gone by the time
    // release() prints it.
    void showMessage(Caption caption, std::string_view text) override
    {
        if (m_holding)
            m_held.emplace_back(caption, std::string(text));
        else
            line((caption == Caption::Warning ? "warning: " : "") + std::string(text));
    }
    void handleRequest(const Request&) override {}

private:
    std::ostream& m_err;
    bool m_holding = false;
    std::vector<std::pair<Caption, std::string>> m_held;
};

// --curves: arcs, chords, or nothing for arcs (a CSV file's points are
// chords whatever is asked).
std::optional<OutlineForm> curvesNamed(std::string_view curves)
{
    if (curves.empty() || curves == "arcs")
        return OutlineForm::Arcs;
    if (curves == "chords")
        return OutlineForm::Chords;
    return std::nullopt;
}

std::optional<OutlineSelection> selectionNamed(std::string_view gear)
{
    if (gear == "pinion")
        return OutlineSelection::Pinion;
    if (gear == "wheel")
        return OutlineSelection::Wheel;
    if (gear == "both")
        return OutlineSelection::BothInMesh;
    if (gear == "tooth1")
        return OutlineSelection::PinionTooth;
    if (gear == "tooth2")
        return OutlineSelection::WheelTooth;
    return std::nullopt;
}

// A finite number that fills the whole text, or nothing. strtod stops at the first character it
// can't use, so "1.5mm" leaves `end` on the m and is refused.
std::optional<double> numberIn(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it, so an old value would refuse a good
    // number. "1e999" sets ERANGE; "inf" and "nan" parse without an error and are caught by
    // isfinite.
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno != 0 || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Only the text is lowered, so `end` must be given in small letters: "A.REXSJ" ends with ".rexsj".
bool endsWith(const std::string& text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
            return false;
    return true;
}

bool pairFileName(const std::string& path) { return endsWith(path, ".rexsj") || endsWith(path, ".rexs"); }

std::vector<HelpRow> rowsOf(std::span<const HelpLine> lines)
{
    std::vector<HelpRow> rows;
    for (const HelpLine& line : lines)
        rows.push_back({line.words, line.meaning});
    return rows;
}

std::vector<HelpRow> rowsOf(std::span<const CommandOption> options)
{
    std::vector<HelpRow> rows;
    for (const CommandOption& option : options)
        rows.push_back({"--" + std::string(option.name) + (*option.value ? " " + std::string(option.value) : ""),
                        option.meaning});
    return rows;
}

// The inputs' rows, each with its value in the default pair.
std::vector<HelpRow> inputRows()
{
    // Stands in for the program's windows, which the forms need a host for; a request to terminate
    // does nothing here.
    struct NoWindows : WindowHost {
        void terminate() override {}
    };
    GearPairState state;
    HeadlessMainWindow view;
    NoWindows noWindows;
    std::ostringstream ignored;
    // Whatever the forms say while starting lands in `ignored`, not in the help or on the error
    // stream.
    MessageLines quiet(ignored);
    ProgramForms forms(state, quiet, view, noWindows);
    // Has to come before the loop: defaultText takes the fields' values from the texts shown in
    // `view`.
    forms.mainWindow().showStartTexts();
    std::vector<HelpRow> rows;
    for (const InputOption& option : kInputs)
        rows.push_back({"--" + std::string(option.name) + " " + option.value,
                        std::string(option.meaning) + " (" + defaultText(option, view, state.design) + ")"});
    return rows;
}

// `text` broken at blanks into lines of at most 79 columns; the first line
// goes on from `column`, the others start after `indent` blanks.
void writeWrapped(std::ostream& out, std::string_view text, std::size_t column, std::size_t indent)
{
    // Columns are counted in bytes, so a text with characters outside ASCII breaks a little early.
    constexpr std::size_t kWidth = 79;
    std::size_t start = 0;
    bool lineHasWord = false;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(start, end - start);
        // The 1 is the blank before the word: at column 74 a word of four letters ends at 79 and
        // stays, while one of five would reach 80 and moves down. The first word of a line is
        // written whatever its length, so a word longer than the line is neither lost nor retried.
        if (lineHasWord && column + 1 + word.size() > kWidth) {
            out << '\n' << std::string(indent, ' ');
            column = indent;
            lineHasWord = false;
        }
        if (lineHasWord) {
            out << ' ';
            ++column;
        }
        out << word;
        column += word.size();
        lineHasWord = true;
        start = end + 1;
    }
    out << '\n';
}

// A row as --help prints it: the words from column 2 (broken where they
// are longer than a line), the meaning from `meaningColumn`, or on a line
// of its own where the words reach it.
void writeRow(std::ostream& out, const HelpRow& row, std::size_t meaningColumn)
{
    out << "  ";
    std::size_t column = 2;
    // With the two leading blanks there is room for 77 characters. Longer words, such as those of
    // the --export-outline usage, go on at column 10, and as writeWrapped ends the line itself,
    // the meaning starts again from column 0.
    if (row.words.size() + 2 > 79) {
        writeWrapped(out, row.words, 2, 10);
        column = 0;
    } else {
        out << row.words;
        column += row.words.size();
    }
    // At least one blank has to separate words and meaning. With the meaning at column 26, "--beta
    // V" ends at column 10 and gets 16 blanks, while "--protuberance-height1 V" ends at 26 and
    // sends its meaning to the next line. The test also keeps the subtraction below from going
    // under zero, which would wrap, as the type is unsigned.
    if (column == 0 || column + 1 > meaningColumn) {
        if (column != 0)
            out << '\n';
        column = 0;
    }
    out << std::string(meaningColumn - column, ' ');
    writeWrapped(out, row.meaning, meaningColumn, meaningColumn);
}

void writeHelp(std::ostream& out)
{
    const HelpText help = helpText();
    out << programNameAndVersion() << " - " << help.summary << "\n\nUsage:\n";
    for (const HelpRow& row : help.usage)
        writeRow(out, row, 31);
    for (const HelpGroup& group : help.options) {
        out << '\n' << group.title << ":\n";
        if (!group.note.empty()) {
            out << "  ";
            writeWrapped(out, group.note, 2, 2);
        }
        for (const HelpRow& row : group.rows)
            writeRow(out, row, 26);
    }
    out << "\nExit status:\n";
    for (const HelpRow& row : help.exitStatuses)
        writeRow(out, row, 6);
}

// The pair the command works on: the default pair or the pair of --pair,
// then every input in the order given, as the windows take them. None,
// with `status` 1 (the file) or 2 (an option or an input) and the reason on
// the error stream, when one of them fails.
std::optional<GearPairState> pairOfCommand(const CommandLine& command, MessageLines& messages, int& status)
{
    std::optional<GearPairState> start;
    if (!command.pairFile.empty()) {
        // The dereference relies on parseCommandLine, which refuses a stage that stagePlace can't
        // read. Places count from 0, and without --stage the first stage is taken.
        const std::size_t stage = command.stage.empty() ? 0 : *stagePlace(command.stage);
        const RexsFileReading reading = readRexsFile(command.pairFile);
        messages.option = command.pairFile;
        if (!reading.model) {
            messages.line(reading.error);
            status = 1;
            return std::nullopt;
        }
        const RexsStageList stages = cylindricalStages(*reading.model);
        // Only a list without a refusal of its own is measured against the stage; the other case
        // is left to pairFromModel. For "--stage 3" the place is 2, so a file with two stages ends
        // here with status 2, because the option is wrong and not the file.
        if (stages.refusal.empty() && stage >= stages.stages.size()) {
            messages.line("--stage " + command.stage + ": the file has " + std::to_string(stages.stages.size())
                          + (stages.stages.size() == 1 ? " cylindrical stage" : " cylindrical stages"));
            status = 2;
            return std::nullopt;
        }
        const PairOpening opening = pairFromModel(*reading.model, stage);
        if (!opening.pair) {
            messages.line(opening.refusal);
            status = 1;
            return std::nullopt;
        }
        // One line each: what took its default, and what else the reading says.
        std::size_t from = 0;
        while (from < opening.remarks.size()) {
            std::size_t end = opening.remarks.find('\n', from);
            if (end == std::string::npos)
                end = opening.remarks.size();
            const std::string remark = opening.remarks.substr(from, end - from);
            // For a piece that is empty or all blanks find_first_not_of gives npos, and substr
            // would throw for a start past the end; the min turns that into an empty text.
            messages.line(remark.substr(std::min(remark.find_first_not_of(' '), remark.size())));
            from = end + 1;
        }
        messages.option.clear();
        start = opening.pair;
    }
    std::optional<PairInputSession> session;
    if (start)
        session.emplace(messages, *start);
    else
        session.emplace(messages);
    // The order is the user's and matters, since each input is applied to the pair the earlier
    // ones left. The first refusal ends the run before any file is written.
    for (const auto& [input, text] : command.inputs) {
        // Set before hold() and kept past release(), which prints under this name. It reads
        // "--beta 15" even where the argument was "--beta=15".
        messages.option = "--" + std::string(inputOption(input).name) + " " + text;
        messages.hold();
        const bool taken = session->apply(input, text);
        messages.release(taken);
        if (!taken) {
            if (!session->refusal().empty())
                messages.line(session->refusal());
            status = 2;
            return std::nullopt;
        }
    }
    messages.option.clear();
    return session->state();
}

// Expects a command that has passed refusedOption: the four dereferences below test nothing and
// would be undefined for a name or number it refuses. The tolerance is handed on in micrometres,
// as typed.
int exportOutlineFile(const CommandLine& command, const GearPairState& state, std::ostream& err)
{
    const std::optional<OutlineSelection> selection = selectionNamed(command.gear);
    const std::optional<double> microns = numberIn(command.tolerance);
    const OutlineExportOutcome outcome =
        exportOutline(state, LastInput::Accepted,
                      {*selection, *outlineFormatFor(command.file), *curvesNamed(command.curves), *microns},
                      command.file, programNameAndVersion());
    if (!outcome.written) {
        err << "trovana: " << outcome.message << '\n';
        return 1;
    }
    return 0;
}

// `why` carries the reason from either step, building the model or writing the file, and its being
// empty is what counts as success.
int savePairFile(const CommandLine& command, const GearPairState& state, std::ostream& err)
{
    std::string why;
    const std::optional<RexsModel> model = pairModelToSave(state, rexsDateNow(), why);
    if (model)
        if (const std::optional<std::string> failure = writeRexsFile(command.savePairFile, *model))
            why = *failure;
    if (!why.empty()) {
        err << "trovana: the pair could not be saved to " << command.savePairFile << ": " << why << '\n';
        return 1;
    }
    return 0;
}

// --report: the report of the pair, with the ball diameters given, in the
// file's format or as plain text on `out`.
int writeReport(const CommandLine& command, const GearPairState& state, std::ostream& out, std::ostream& err,
                const ReportPrinter& printPdf)
{
    ReportOptions options;
    // Read here and not in refusedOption, because the reading needs the normal module of the
    // finished pair. If the same gear is given twice, the later diameter stays.
    for (const auto& [gear, text] : command.ballDiameters) {
        const BallDiameterReading reading = readBallDiameter(text, state.design.mn);
        if (!reading.accepted || reading.diameter == 0) {
            err << "trovana: --ball-diameter" << gearNumber(gear) << " " << text << ": "
                << (reading.accepted ? "a ball diameter is needed" : reading.refusal) << '\n';
            return 2;
        }
        options.ballDiameter[gear] = reading.diameter;
    }
    const GeometryReport report = buildGeometryReport(state.design, state.results, options);
    const ReportTable table = reportTable(report, state.design, programNameAndVersion(), todaysDate());
    // Must stand before reportFormatFor below, whose result is dereferenced: refusedOption lets
    // "-" through without a format.
    if (command.reportFile == "-") {
        out << reportPlainText(table);
        return 0;
    }
    std::string error;
    // A PDF goes through the caller's printer, which may be empty; the other formats go through
    // writeReportFile. An empty text means success either way.
    if (*reportFormatFor(command.reportFile) == ReportFormat::Pdf)
        error = printPdf ? printPdf(table, command.reportFile) : "this program cannot print a PDF file";
    else
        error = writeReportFile(command.reportFile, report, table, TROVANA_VERSION);
    if (!error.empty()) {
        err << "trovana: " << error << '\n';
        return 1;
    }
    return 0;
}

// The options of a run that are refused before anything is computed.
std::optional<std::string> refusedOption(const CommandLine& command)
{
    // The outline's options are checked only if an outline is asked for, as nothing else uses
    // their values. exportOutlineFile relies on these checks.
    if (!command.file.empty()) {
        if (!selectionNamed(command.gear))
            return "--gear takes pinion, wheel, both, tooth1 or tooth2, not \"" + command.gear + "\"";
        const std::optional<double> microns = numberIn(command.tolerance);
        if (!microns || *microns < kSmallestOutlineTolerance * 1000 || *microns > kLargestOutlineTolerance * 1000)
            return "--tolerance takes micrometres from 0.1 to 100, not \"" + command.tolerance + "\"";
        if (!outlineFormatFor(command.file))
            return "the outline file must end in .dxf, .svg or .csv: " + command.file;
        if (!curvesNamed(command.curves))
            return "--curves takes arcs or chords, not \"" + command.curves + "\"";
        // Only the word itself is refused for a .csv file. Empty curves also mean arcs to
        // curvesNamed but pass here, so a .csv file needs no --curves. The format is known to
        // exist by now, which the dereference needs.
        if (command.curves == "arcs" && !holdsArcs(*outlineFormatFor(command.file)))
            return "--curves arcs needs a .dxf or .svg file: a .csv file holds points";
    }
    if (!command.reportFile.empty() && command.reportFile != "-" && !reportFormatFor(command.reportFile))
        return "the report file must end in .txt, .html, .pdf or .json: " + command.reportFile;
    if (!command.savePairFile.empty() && !pairFileName(command.savePairFile))
        return "the pair file must end in .rexsj or .rexs: " + command.savePairFile;
    return std::nullopt;
}

int runCommands(const CommandLine& command, std::ostream& out, std::ostream& err, const ReportPrinter& printPdf)
{
    // Comes before the pair is built, so these refusals leave no file behind.
    if (const std::optional<std::string> refusal = refusedOption(command)) {
        err << "trovana: " << *refusal << '\n';
        return 2;
    }
    MessageLines messages(err);
    int status = 0;
    const std::optional<GearPairState> state = pairOfCommand(command, messages, status);
    if (!state)
        return status;
    // The files are written one after another, and the first failure ends the run with its status;
    // files already written stay.
    if (!command.savePairFile.empty())
        if (const int saved = savePairFile(command, *state, err); saved != 0)
            return saved;
    if (!command.reportFile.empty())
        if (const int written = writeReport(command, *state, out, err, printPdf); written != 0)
            return written;
    if (!command.file.empty())
        return exportOutlineFile(command, *state, err);
    return 0;
}

// The window system's own options, which the application object takes out
// of the arguments when the window starts.
struct WindowSystemOption {
    std::string_view name;
    bool takesValue;
};

// Listed so that parseCommandLine lets them pass. An option that isn't here is refused as unknown,
// and a wrong flag would make its value look like a stray argument or swallow the argument that
// follows.
constexpr WindowSystemOption kWindowSystemOptions[] = {
    {"-platform", true},   {"-platformpluginpath", true}, {"-platformtheme", true}, {"-plugin", true},
    {"-qmljsdebugger", true}, {"-qwindowgeometry", true}, {"-qwindowicon", true},  {"-qwindowtitle", true},
    {"-reverse", false},   {"-session", true},            {"-display", true},       {"-geometry", true},
    {"-name", true},       {"-style", true},              {"-stylesheet", true},    {"-widgetcount", false},
    {"-nograb", false},    {"-dograb", false},            {"-sync", false},         {"-visual", true},
    {"-ncols", true},      {"-cmap", false},              {"-im", true},            {"-inputstyle", true},
};

const WindowSystemOption* windowSystemOption(std::string_view argument)
{
    const std::string_view name = argument.substr(0, argument.find('='));
    for (const WindowSystemOption& option : kWindowSystemOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

}  // namespace

// The compiler joins the two literals, so TROVANA_VERSION has to be defined as a string literal.
std::string programNameAndVersion() { return "Trovana " TROVANA_VERSION; }

// Gathers the help as data and leaves the layout to writeHelp; the groups appear in the order they
// are pushed. Each call sets up a whole default pair, through inputRows, to read the defaults.
HelpText helpText()
{
    HelpText help;
    help.summary = "geometry of an involute cylindrical gear pair";
    help.usage = rowsOf(kUsage);
    help.options.push_back({"Outline export", "", rowsOf(kOutlineOptions)});
    help.options.push_back({"Geometry report", "", rowsOf(kReportOptions)});
    help.options.push_back({"Pair files", "", rowsOf(kPairFileOptions)});
    help.options.push_back({"Inputs of the design",
                            "Applied in the order given and checked by the rules of the window each belongs to; an "
                            "input of the basic geometry (teeth, module, angles, addenda, clearances) returns the pair "
                            "to zero backlash. In brackets the value of the default pair, which each input starts "
                            "from.",
                            inputRows()});
    help.options.push_back({"Program", "", rowsOf(kProgramOptions)});
    help.exitStatuses = rowsOf(kExitStatuses);
    return help;
}

// The stage's place counted from 0: "1" gives 0 and "3" gives 2. Nothing for a text that isn't a
// whole number from 1 to 1000000; the bounds also keep the cast within what size_t holds.
std::optional<std::size_t> stagePlace(const std::string& stage)
{
    const ParsedNumber n = parseWholeNumber(stage);
    if (!n.ok() || n.value < 1 || n.value > 1e6)
        return std::nullopt;
    return static_cast<std::size_t>(n.value) - 1;
}

// One pass over the arguments, then the checks of which options belong together. The first error
// ends it with the kind Refused and its text; nothing is printed here.
CommandLine parseCommandLine(int argc, const char* const argv[])
{
    CommandLine command;
    const auto refuse = [&](const std::string& error) {
        command.kind = CommandLine::Kind::Refused;
        command.error = error;
        return command;
    };
    bool version = false, help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // rfind from position 0 can match only at the start, so this asks whether the argument
        // begins with "--". One that doesn't may be the window's pair file or an option of the
        // window system.
        if (argument.rfind("--", 0) != 0) {
            // The window's pair file, given alone as a file manager gives it.
            if (argument.rfind('-', 0) != 0 && pairFileName(argument) && command.pairFile.empty()) {
                // Taken only while no pair is set; a second bare file falls through and is refused
                // as an unexpected argument.
                command.pairFile = argument;
                continue;
            }
            // The value of "-style x" is the next argument and is skipped; that of "-style=x" is
            // part of this one, and the lookup cuts it off.
            const WindowSystemOption* option = windowSystemOption(argument);
            if (!option)
                return refuse((argument.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + argument
                              + " (trovana --help lists the options)");
            // The window system takes it, and its value, out itself.
            if (option->takesValue && argument.find('=') == std::string::npos)
                ++i;
            continue;
        }
        std::string name = argument.substr(2);
        std::optional<std::string> value;
        // Split at the first equals sign: "--pair=a=b.rexs" gives the name pair and the value
        // a=b.rexs. "--beta=" has a value, the empty one, and doesn't take the next argument.
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "version" || name == "help") {
            if (value)
                return refuse("--" + name + " takes no value");
            (name == "version" ? version : help) = true;
            continue;
        }
        const InputOption* input = inputOption(name);
        if (!input && !commandOption(name))
            return refuse("unknown option " + argument + " (trovana --help lists the options)");
        // The next argument is taken whatever it looks like, so "--x1 -0.3" and "--report -" work.
        if (!value) {
            if (i + 1 >= argc)
                return refuse("--" + name + " needs a value");
            value = argv[++i];
        }
        // Inputs are collected in order, repeats included, because each may change what a later
        // one meets. The options below keep only their last value, apart from the ball diameters,
        // which are collected too.
        if (input) {
            command.inputs.emplace_back(input->input, *value);
        } else if (name == "export-outline") {
            command.file = *value;
        } else if (name == "gear") {
            command.gear = *value;
        } else if (name == "tolerance") {
            command.tolerance = *value;
        } else if (name == "curves") {
            command.curves = *value;
        } else if (name == "pair") {
            command.pairFile = *value;
        } else if (name == "stage") {
            command.stage = *value;
        } else if (name == "report") {
            command.reportFile = *value;
        } else if (name == "ball-diameter1" || name == "ball-diameter2") {
            command.ballDiameters.emplace_back(name.back() == '1' ? Gear::Pinion : Gear::Wheel, *value);
        } else if (name == "save-pair") {
            command.savePairFile = *value;
        }
    }
    // A pair file alone doesn't make a run, as the window can start with one too.
    const bool running = !command.file.empty() || !command.savePairFile.empty() || !command.reportFile.empty();
    // Help wins over version, and both win over a run: "--help --beta 10" prints the help. An
    // unknown option has already been refused in the loop, help or not.
    if (help)
        command.kind = CommandLine::Kind::Help;
    else if (version)
        command.kind = CommandLine::Kind::Version;
    else if (running)
        command.kind = CommandLine::Kind::Run;
    else if (!command.inputs.empty())
        return refuse("the inputs go with --export-outline FILE, --report FILE or --save-pair FILE");
    if (command.kind != CommandLine::Kind::Help && command.kind != CommandLine::Kind::Version) {
        // The loop keeps no note of which options were given, so a value other than the default
        // stands for that; "--gear pinion" without an outline passes.
        if (command.file.empty() && (command.gear != "pinion" || command.tolerance != "1" || !command.curves.empty()))
            return refuse("--gear, --curves and --tolerance go with --export-outline FILE");
        if (command.reportFile.empty() && !command.ballDiameters.empty())
            return refuse("--ball-diameter1 and --ball-diameter2 go with --report FILE");
        if (!command.stage.empty() && command.pairFile.empty())
            return refuse("--stage goes with --pair FILE");
        if (!command.stage.empty() && !stagePlace(command.stage))
            return refuse("--stage takes the number of a stage, from 1, not \"" + command.stage + "\"");
    }
    return command;
}

int runCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err, const ReportPrinter& printPdf)
{
    switch (command.kind) {
    case CommandLine::Kind::Version:
        out << programNameAndVersion() << '\n';
        return 0;
    case CommandLine::Kind::Help:
        writeHelp(out);
        return 0;
    case CommandLine::Kind::Run:
        return runCommands(command, out, err, printPdf);
    case CommandLine::Kind::Refused:
        err << "trovana: " << command.error << '\n';
        return 2;
    // No window is opened here; the command passes through with status 0.
    case CommandLine::Kind::Window:
        break;
    }
    return 0;
}

}  // namespace trovana
