#include "command_line.h"

#include "forms/main_window_form.h"
#include "forms/main_window_view.h"
#include "forms/outline_export.h"
#include "forms/program_forms.h"
#include "forms/window_host.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "pair/outline.h"
#include "pair/outline_files.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <sstream>
#include <string_view>

namespace trovana {

namespace {

// The option of a field of the main window.
struct InputOption {
    const char* name;
    Field field;
    const char* meaning;
};

// One option per field of the main window, in the window's order.
constexpr std::array<InputOption, kFieldCount> kInputs { {
    { "z1", Field::PinionTeeth, "pinion teeth" },
    { "z2", Field::WheelTeeth, "wheel teeth (negative: internal wheel)" },
    { "mn", Field::NormalModule, "normal module [mm]" },
    { "x1", Field::PinionShift, "addendum modification coefficient of the pinion" },
    { "x2", Field::WheelShift, "addendum modification coefficient of the wheel" },
    { "beta", Field::HelixAngle, "helix angle [deg]" },
    { "alfan", Field::PressureAngle, "rack flank angle (normal pressure angle) [deg]" },
    { "ha1", Field::PinionAddendum, "pinion addendum factor ha1*" },
    { "ha2", Field::WheelAddendum, "wheel addendum factor ha2*" },
    { "c1", Field::PinionClearance, "pinion tip clearance factor c1*" },
    { "c2", Field::WheelClearance, "wheel tip clearance factor c2*" },
    { "rof1", Field::PinionRootRadius, "pinion root rounding factor rof1*" },
    { "rof2", Field::WheelRootRadius, "wheel root rounding factor rof2*" },
    { "da1", Field::PinionTipDiameter, "pinion tip diameter [mm]" },
    { "da2", Field::WheelTipDiameter, "wheel tip diameter [mm]" },
    { "omega", Field::RotationStep, "rotation step of the picture [deg]" },
    { "fillet-points", Field::FilletPoints, "fillet points of the picture" },
    { "involute-points", Field::InvolutePoints, "involute points of the picture" },
    { "pinion-teeth", Field::PinionTeethDrawn, "pinion teeth drawn" },
    { "wheel-teeth", Field::WheelTeethDrawn, "wheel teeth drawn" },
    { "jn", Field::Backlash, "normal backlash [mm], thinning both gears by a widened cutter" },
} };

const InputOption* inputOption(std::string_view name)
{
    for (const InputOption& option : kInputs)
        if (name == option.name)
            return &option;
    return nullptr;
}

const InputOption& inputOption(Field field)
{
    for (const InputOption& option : kInputs)
        if (option.field == field)
            return option;
    return kInputs.front();
}

// The main window's fields without widgets: texts kept, focus only noted.
class FieldTexts : public MainWindowView {
public:
    void setFieldText(Field field, const std::string& text) override { m_texts[fieldIndex(field)] = text; }
    std::string fieldText(Field field) const override { return m_texts[fieldIndex(field)]; }
    void focusFieldQuietly(Field) override { }
    void focusControlQuietly(MainControl) override {}
    void moveFocusToField(Field) override { }
    void moveFocusToControl(MainControl) override {}
    void setControlVisible(MainControl, bool) override {}
    void setControlText(MainControl, const std::string&) override {}
    void requestRepaint() override {}
    void showFieldNow(Field) override { }
    void endPictureTools() override {}
    void bringToFront() override {}

private:
    std::array<std::string, kFieldCount> m_texts;
};

// The dialogs are not there: a backlash keeps the method the program starts
// with (thinning both gears, by a widened cutter).
class NoDialogs : public WindowHost {
public:
    void terminate() override {}
};

// The window's messages, one line each on the error stream; `option` names
// the option being applied.
class MessageLines : public Reporter {
public:
    explicit MessageLines(std::ostream& err)
        : m_err(err)
    {
    }
    std::string option;
    bool errorShown = false;

protected:
    void showMessage(Caption caption, std::string_view text) override
    {
        if (caption == Caption::Error)
            errorShown = true;
        std::string line(text);
        for (char& c : line)
            if (c == '\r' || c == '\n')
                c = ' ';
        m_err << "trovana: " << (option.empty() ? "" : option + ": ")
              << (caption == Caption::Warning ? "warning: " : caption == Caption::Info ? "" : "") << line << '\n';
    }
    void handleRequest(const Request&) override {}

private:
    std::ostream& m_err;
};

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

std::optional<double> numberIn(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno != 0 || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The option list that --help prints and the manual page is made from: the
// ways to start the program, the options other than the window's inputs (a
// row each), and the exit statuses. The words name the option and its value
// (a value's name in capitals); the meaning is one paragraph.
struct HelpLine {
    const char* words;
    const char* meaning;
};

constexpr HelpLine kUsage[] = {
    {"trovana", "start the program's window"},
    {"trovana --export-outline FILE [--gear G] [--curves C] [--tolerance MICRONS]",
     "write the exact outline of a gear, no window; the inputs of the main window may follow"},
    {"trovana --version", "print the name and version"},
    {"trovana --help", "print this text"},
};

constexpr HelpLine kOutlineOptions[] = {
    {"--export-outline FILE",
     ".dxf (DXF R12, one closed polyline per gear, arcs as bulges), .svg or .csv, in millimetres, y upwards"},
    {"--gear G", "pinion (default), wheel, both (in mesh, as the picture shows them), tooth1 or tooth2 (one "
                 "pinion or wheel tooth)"},
    {"--curves C", "arcs (circular arcs joined with equal tangents, the default for .dxf and .svg) or chords "
                   "(straight lines between points on the curves, always for .csv)"},
    {"--tolerance MICRONS", "largest distance of an arc or a chord from its curve, 0.1 to 100 (default 1)"},
};

constexpr HelpLine kProgramOptions[] = {
    {"--version", "print the name and version, then stop"},
    {"--help", "print this text, then stop"},
};

constexpr HelpLine kExitStatuses[] = {
    {"0", "done: the file was written, or the window was closed"},
    {"1", "the outline could not be built or written"},
    {"2", "an option or an input refused"},
};

std::vector<HelpRow> rowsOf(std::span<const HelpLine> lines)
{
    std::vector<HelpRow> rows;
    for (const HelpLine& line : lines)
        rows.push_back({line.words, line.meaning});
    return rows;
}

// The inputs' rows, each with the text its field shows at the start.
std::vector<HelpRow> inputRows()
{
    GearPairState state;
    FieldTexts view;
    NoDialogs dialogs;
    std::ostringstream ignored;
    MessageLines quiet(ignored);
    ProgramForms forms(state, quiet, view, dialogs);
    forms.mainWindow().showStartTexts();
    std::vector<HelpRow> rows;
    for (const InputOption& option : kInputs) {
        std::string text = view.fieldText(option.field);
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\xc2\xb0") == 0)
            text.erase(text.size() - 2);
        rows.push_back({"--" + std::string(option.name) + " V", std::string(option.meaning) + " (" + text + ")"});
    }
    return rows;
}

// `text` broken at blanks into lines of at most 79 columns; the first line
// goes on from `column`, the others start after `indent` blanks.
void writeWrapped(std::ostream& out, std::string_view text, std::size_t column, std::size_t indent)
{
    constexpr std::size_t kWidth = 79;
    std::size_t start = 0;
    bool lineHasWord = false;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(start, end - start);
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

// A row as --help prints it: the words from column 2, the meaning from
// `meaningColumn`, or on a line of its own where the words reach it.
void writeRow(std::ostream& out, const HelpRow& row, std::size_t meaningColumn)
{
    out << "  " << row.words;
    std::size_t column = 2 + row.words.size();
    if (column + 1 > meaningColumn) {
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

int exportOutlineFile(const CommandLine& command, std::ostream& err)
{
    const std::optional<OutlineSelection> selection = selectionNamed(command.gear);
    if (!selection) {
        err << "trovana: --gear takes pinion, wheel, both, tooth1 or tooth2, not \"" << command.gear << "\"\n";
        return 2;
    }
    const std::optional<double> microns = numberIn(command.tolerance);
    if (!microns || *microns < kSmallestOutlineTolerance * 1000 || *microns > kLargestOutlineTolerance * 1000) {
        err << "trovana: --tolerance takes micrometres from 0.1 to 100, not \"" << command.tolerance << "\"\n";
        return 2;
    }
    if (!outlineFormatFor(command.file)) {
        err << "trovana: the outline file must end in .dxf, .svg or .csv: " << command.file << '\n';
        return 2;
    }
    const OutlineFormat format = *outlineFormatFor(command.file);
    OutlineForm curves = OutlineForm::Arcs;
    if (command.curves == "chords") {
        curves = OutlineForm::Chords;
    } else if (command.curves == "arcs") {
        if (!holdsArcs(format)) {
            err << "trovana: --curves arcs needs a .dxf or .svg file: a .csv file holds points\n";
            return 2;
        }
    } else if (!command.curves.empty()) {
        err << "trovana: --curves takes arcs or chords, not \"" << command.curves << "\"\n";
        return 2;
    }

    // The pair as the window would hold it after the same inputs were typed
    // into its fields and each confirmed with Enter.
    GearPairState state;
    FieldTexts view;
    NoDialogs dialogs;
    MessageLines messages(err);
    ProgramForms forms(state, messages, view, dialogs);
    MainWindowForm& form = forms.mainWindow();
    {
        UserAction start(form.actions());
        form.computeDefaultPair(start);
    }
    form.showStartTexts();
    for (const auto& [field, text] : command.inputs) {
        messages.option = "--" + std::string(inputOption(field).name) + " " + text;
        form.enterField(field);
        view.setFieldText(field, text);
        form.fieldEnterPressed(field);
        if (form.inputError() != 0 || messages.errorShown)
            return 2;
    }
    messages.option.clear();

    const OutlineExportOutcome outcome = exportOutline(
        state, LastInput::Accepted, {*selection, format, curves, *microns}, command.file, programNameAndVersion());
    if (!outcome.written) {
        err << "trovana: " << outcome.message << '\n';
        return 1;
    }
    return 0;
}

// The window system's own options, which the application object takes out
// of the arguments when the window starts.
struct WindowSystemOption {
    std::string_view name;
    bool takesValue;
};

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

std::string programNameAndVersion() { return "Trovana " TROVANA_VERSION; }

HelpText helpText()
{
    HelpText help;
    help.summary = "geometry of an involute cylindrical gear pair";
    help.usage = rowsOf(kUsage);
    help.options.push_back({"Outline export", "", rowsOf(kOutlineOptions)});
    help.options.push_back({"Inputs of the main window",
                            "Applied in the order given and checked by the window's own rules; in brackets "
                            "the value of the default pair, which each input starts from.",
                            inputRows()});
    help.options.push_back({"Program", "", rowsOf(kProgramOptions)});
    help.exitStatuses = rowsOf(kExitStatuses);
    return help;
}

CommandLine parseCommandLine(int argc, const char* const argv[])
{
    CommandLine command;
    const auto refuse = [&](const std::string& error) {
        command.kind = CommandLine::Kind::Refused;
        command.error = error;
        return command;
    };
    bool version = false, help = false, exporting = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--", 0) != 0) {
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
        if (!input && name != "export-outline" && name != "gear" && name != "tolerance" && name != "curves")
            return refuse("unknown option " + argument + " (trovana --help lists the options)");
        if (!value) {
            if (i + 1 >= argc)
                return refuse("--" + name + " needs a value");
            value = argv[++i];
        }
        if (input) {
            command.inputs.emplace_back(input->field, *value);
        } else if (name == "export-outline") {
            exporting = true;
            command.file = *value;
        } else if (name == "gear") {
            command.gear = *value;
        } else if (name == "curves") {
            command.curves = *value;
        } else {
            command.tolerance = *value;
        }
    }
    if (help)
        command.kind = CommandLine::Kind::Help;
    else if (version)
        command.kind = CommandLine::Kind::Version;
    else if (exporting)
        command.kind = CommandLine::Kind::ExportOutline;
    else if (!command.inputs.empty() || command.gear != "pinion" || command.tolerance != "1" || !command.curves.empty())
        return refuse("the inputs, --gear, --curves and --tolerance go with --export-outline FILE");
    return command;
}

int runCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err)
{
    switch (command.kind) {
    case CommandLine::Kind::Version:
        out << programNameAndVersion() << '\n';
        return 0;
    case CommandLine::Kind::Help:
        writeHelp(out);
        return 0;
    case CommandLine::Kind::ExportOutline:
        return exportOutlineFile(command, err);
    case CommandLine::Kind::Refused:
        err << "trovana: " << command.error << '\n';
        return 2;
    case CommandLine::Kind::Window:
        break;
    }
    return 0;
}

}  // namespace trovana
