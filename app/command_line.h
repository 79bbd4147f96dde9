#pragma once

// Trovana's command line, for scripts and batch runs: the version, the
// options, and the export of a gear outline without a window. Nothing here
// needs a display.

#include "forms/main_window_fields.h"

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
        Refused,        // an unknown option or a missing value; `error` says which
    };
    Kind kind = Kind::Window;
    std::string error;
    std::string file;
    std::string gear = "pinion";
    std::string tolerance = "1";
    std::string curves;  // "arcs", "chords" or empty: arcs for DXF and SVG, chords for CSV
    // The inputs of the main window in the order given: field and text.
    std::vector<std::pair<Field, std::string>> inputs;
};

// Reads the arguments. Arguments that do not begin with "--" are left to
// the window system (Qt's own options begin with a single dash).
CommandLine parseCommandLine(int argc, const char* const argv[]);

// Carries out a command that is not Kind::Window. Returns the exit status:
// 0 done; 2 an option or an input refused (the window's message on `err`);
// 1 no outline could be built or written (the reason on `err`).
int runCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err);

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
