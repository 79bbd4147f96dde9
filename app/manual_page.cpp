#include "manual_page.h"

#include "command_line.h"

#include <cctype>
#include <sstream>
#include <utility>
#include <vector>

namespace trovana {

namespace {

// Text as roff reads it: a backslash printed, every dash of an option or a
// negative number a minus sign (so that what the page shows can be typed
// or copied), and no line taken for a request.
std::string roffText(std::string_view text)
{
    std::string out;
    bool wordStart = true;
    bool inOption = false;
    for (const char c : text) {
        if (wordStart)
            inOption = c == '-';
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && inOption)
            out += "\\-";
        else
            out += c;
        wordStart = c == ' ' || c == '(' || c == '[' || c == '|' || c == '/';
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\''))
        out.insert(0, "\\&");
    return out;
}

bool isValueName(std::string_view word)
{
    const std::string_view name = word.substr(0, word.find('.'));
    if (name.empty() || !std::isupper(static_cast<unsigned char>(name.front())))
        return false;
    for (const char c : name)
        if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The words of a usage line or an option: the program and the options in
// bold, the names of values in italics, brackets and choices plain.
std::string roffWords(std::string_view words)
{
    std::string out;
    std::size_t start = 0;
    while (start <= words.size()) {
        std::size_t end = words.find(' ', start);
        if (end == std::string_view::npos)
            end = words.size();
        std::string_view word = words.substr(start, end - start);
        if (!out.empty())
            out += ' ';
        std::size_t open = 0;
        while (open < word.size() && word[open] == '[')
            ++open;
        std::size_t close = word.size();
        while (close > open && (word[close - 1] == ']' || word[close - 1] == ','))
            --close;
        const std::string_view core = word.substr(open, close - open);
        out += std::string(open, '[');
        if (core == "trovana" || core.starts_with("-"))
            out += "\\fB" + roffText(core) + "\\fR";
        else if (isValueName(core))
            out += "\\fI" + roffText(core) + "\\fR";
        else
            out += roffText(core);
        out += word.substr(close);
        start = end + 1;
    }
    return out;
}

void writeSynopsis(std::ostringstream& out, const HelpText& help)
{
    for (const HelpRow& row : help.usage)
        out << ".PP\n" << roffWords(row.words) << '\n';
}

// The options as --help aligns them: a meaning beside its option where the
// option is short, below it where it is long.
void writeOptions(std::ostringstream& out, const HelpText& help)
{
    for (const HelpGroup& group : help.options) {
        out << ".SS " << roffText(group.title) << '\n';
        if (!group.note.empty())
            out << roffText(group.note) << '\n';
        for (const HelpRow& row : group.rows)
            out << ".TP 24n\n" << roffWords(row.words) << '\n' << roffText(row.meaning) << '\n';
    }
}

void writeExitStatuses(std::ostringstream& out, const HelpText& help)
{
    for (const HelpRow& row : help.exitStatuses)
        out << ".TP\n.B " << roffText(row.words) << '\n' << roffText(row.meaning) << '\n';
}

}  // namespace

std::string manualPage(std::string_view pageTemplate, std::string_view date)
{
    const HelpText help = helpText();
    const std::string version = TROVANA_VERSION;
    std::ostringstream out;
    std::size_t start = 0;
    while (start < pageTemplate.size()) {
        std::size_t end = pageTemplate.find('\n', start);
        if (end == std::string_view::npos)
            end = pageTemplate.size();
        std::string line(pageTemplate.substr(start, end - start));
        start = end + 1;
        if (line == "@SYNOPSIS@") {
            writeSynopsis(out, help);
        } else if (line == "@OPTIONS@") {
            writeOptions(out, help);
        } else if (line == "@EXIT_STATUS@") {
            writeExitStatuses(out, help);
        } else {
            for (const auto& [mark, text] : {std::pair<std::string_view, std::string_view>{"@VERSION@", version},
                                             {"@DATE@", date}})
                for (std::size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + text.size()))
                    line.replace(at, mark.size(), text);
            out << line << '\n';
        }
    }
    return out.str();
}

}  // namespace trovana
