/*
 * Condenses the verdicts of a pair's design checks into a short text, a tool tip and a level. The
 * form runs the geometry report and hands its checks to the free function, then keeps the result
 * beside copies of the design and results it came from. Later calls compare against those copies
 * to decide whether the report must run again.
 */
#include "forms/checks_line.h"

#include "pair/geometry_report.h"

namespace trovana {

ChecksLine checksLine(const std::vector<DesignCheck>& checks)
{
    ChecksLine line;
    line.text = checksSummary(checks);
    const CheckCounts counts = countVerdicts(checks);
    line.level = counts.faults > 0 ? ChecksLevel::Faults : counts.warnings > 0 ? ChecksLevel::Warnings : ChecksLevel::Pass;
    // Failures go before warnings, so the tool tip has at most one line for each, failures on top.
    for (CheckVerdict verdict : {CheckVerdict::Fails, CheckVerdict::Warning}) {
        std::string titles;
        for (const DesignCheck& c : checks)
            if (c.verdict == verdict)
                titles += (titles.empty() ? "" : "; ") + c.title;
        if (!titles.empty())
            line.details += (line.details.empty() ? "" : "\n") + std::string(verdict == CheckVerdict::Fails ? "Fails: " : "Warns: ")
                + titles + ".";
    }
    if (!line.details.empty())
        line.details += "\n";
    line.details += "Click for the report, where each check says why.";
    // The line names the first check that fails (else the first that
    // warns), and how many others there are, where that fits the line.
    std::string first;
    int others = 0;
    for (CheckVerdict verdict : {CheckVerdict::Fails, CheckVerdict::Warning})
        for (const DesignCheck& c : checks) {
            if (c.verdict != verdict)
                continue;
            // An untitled check cannot be named but still counts: one titled failure and one
            // warning give "and 1 other".
            if (first.empty() && !c.title.empty())
                first = c.title;
            else
                ++others;
        }
    if (!first.empty()) {
        if (first[0] >= 'A' && first[0] <= 'Z')
            first[0] = static_cast<char>(first[0] - 'A' + 'a');
        std::string named = line.text + ": " + first;
        if (others > 0)
            named += " and " + std::to_string(others) + (others == 1 ? " other" : " others");
        // When the named form is too long, the bare summary stays rather than a cut title.
        if (named.size() <= kChecksLineLongest)
            line.text = std::move(named);
    }
    return line;
}

const ChecksLine& ChecksLineForm::line(const GearPairState& state, bool refused)
{
    // Before any pair is stored there is no line to keep, so even a refused input falls through
    // and builds one.
    if (refused && m_design)
        return m_line;
    if (m_design && *m_design == state.design && m_results && *m_results == state.results)
        return m_line;
    m_design = state.design;
    m_results = state.results;
    m_line = checksLine(buildGeometryReport(state.design, state.results).checks);
    return m_line;
}

}  // namespace trovana
