#pragma once

// Trovana's command line, for scripts and batch runs: the version, the
// options, and the export of a gear outline without a window. Nothing here
// needs a display.

#include "forms/main_window_fields.h"
#include "forms/report_document.h"
#include "model/gear.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace trovana {

// What the arguments ask for, as parseCommandLine reads them.
struct CommandLine {
    enum class Kind {
        Window,         // no option of ours: the program starts its window
        Version,        // --version
        Help,           // --help
        ExportOutline,  // --export-outline FILE
        Report,         // --report FILE, or --report - for standard output
        Refused,        // an unknown option or a missing value; `error` says which
    };
    Kind kind = Kind::Window;
    std::string error;
    std::string file;
    std::string gear = "pinion";
    std::string tolerance = "1";
    // The inputs of the main window in the order given: field and text.
    std::vector<std::pair<Field, std::string>> inputs;
    // --report: the file, "-" for the plain text on standard output; and the
    // ball diameters given (--ball-diameter1, --ball-diameter2), as typed.
    std::string reportFile;
    std::vector<std::pair<Gear, std::string>> ballDiameters;
};

// Prints the report's table into a PDF file; the reason when it could not,
// empty when it did. The program's own needs the window system's fonts,
// not a display.
using ReportPrinter = std::function<std::string(const ReportTable& table, const std::string& path)>;

// Reads the arguments. Arguments that do not begin with "--" are left to
// the window system (Qt's own options begin with a single dash).
CommandLine parseCommandLine(int argc, const char* const argv[]);

// Carries out a command that is not Kind::Window. Returns the exit status:
// 0 done; 2 an option or an input refused (the window's message on `err`);
// 1 no outline or report could be built or written (the reason on `err`).
// A PDF report is printed by `printPdf`; without one it cannot be written.
int runCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err,
                   const ReportPrinter& printPdf = {});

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
