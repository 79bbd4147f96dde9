#pragma once

// Trovana's command line, for scripts and batch runs: the version, the
// options, the export of a gear outline, the geometry report and the
// saving of a pair file without a window, and the file the window starts
// with. Nothing here needs a display.

#include "forms/pair_inputs.h"
#include "forms/report_document.h"
#include "model/gear.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace trovana {

// What the arguments ask for, as parseCommandLine reads them.
struct CommandLine {
    enum class Kind {
        Window,    // no command of ours: the program starts its window (with pairFile, if given)
        Version,   // --version
        Help,      // --help
        Run,       // --export-outline FILE, --report FILE and/or --save-pair FILE
        Refused,   // an unknown option or a missing value; `error` says which
    };
    Kind kind = Kind::Window;
    std::string error;
    // The outline to export (--export-outline), empty for none.
    std::string file;
    std::string gear = "pinion";
    std::string tolerance = "1";
    std::string curves;  // "arcs", "chords" or empty: arcs for DXF and SVG, chords for CSV
    // The pair file to write (--save-pair), empty for none.
    std::string savePairFile;
    // The pair file to start from (--pair, or the window's one argument),
    // empty for the default pair, and its stage (--stage, from 1); without
    // a stage the first, or in the window the one the user chooses.
    std::string pairFile;
    std::string stage;
    // The inputs of the design in the order given: input and text.
    std::vector<std::pair<PairInput, std::string>> inputs;
    // --report: the file, "-" for the plain text on standard output, empty
    // for none; and the ball diameters given (--ball-diameter1,
    // --ball-diameter2), as typed.
    std::string reportFile;
    std::vector<std::pair<Gear, std::string>> ballDiameters;
};

// Prints the report's table into a PDF file; the reason when it could not,
// empty when it did. The program's own needs the window system's fonts,
// not a display.
using ReportPrinter = std::function<std::string(const ReportTable& table, const std::string& path)>;

// Reads the arguments. Arguments that begin with a single dash are left to
// the window system (Qt's own options); one argument ending in .rexsj or
// .rexs is the pair file the window starts with.
CommandLine parseCommandLine(int argc, const char* const argv[]);

// Carries out a command that is not Kind::Window. Returns the exit status:
// 0 done; 2 an option or an input refused (the window's message on `err`);
// 1 a file could not be read or written, or no outline or report could be
// built (the reason on `err`). A PDF report is printed by `printPdf`;
// without one it cannot be written.
int runCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err,
                   const ReportPrinter& printPdf = {});

// The stage of --stage as a place from 0; none when it is no whole number
// from 1.
std::optional<std::size_t> stagePlace(const std::string& stage);

// What --help prints, as rows: the ways to start the program, the options
// in groups, and the exit statuses. The manual page is made from the same
// rows, so the two cannot list different options.
struct HelpRow {
    std::string words;    // "--gear G": the option and its value's name in capitals
    std::string meaning;  // one paragraph without line breaks
};
struct HelpGroup {
    std::string title;  // "Outline export"
    std::string note;   // a paragraph said once before the rows, or empty
    std::vector<HelpRow> rows;
};
struct HelpText {
    std::string summary;  // what the program is, in a few words
    std::vector<HelpRow> usage;
    std::vector<HelpGroup> options;
    std::vector<HelpRow> exitStatuses;  // words: the status, "0"
};
HelpText helpText();

// "Trovana 0.1.0".
std::string programNameAndVersion();

}  // namespace trovana
