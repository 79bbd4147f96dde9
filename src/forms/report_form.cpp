#include "forms/report_form.h"

#include "forms/main_window_form.h"
#include "model/number_format.h"
#include "model/reporter.h"

namespace trovana {

namespace {

// A ball larger than this many modules rests on no tooth flank of a pair
// the windows accept; below it every size is the user's to choose.
constexpr double kLargestBallModules = 10;

}  // namespace

std::string reportProgramName() { return "Trovana " TROVANA_VERSION; }

BallDiameterReading readBallDiameter(const std::string& text, double mn)
{
    if (text.find_first_not_of(' ') == std::string::npos)
        return {true, 0, {}};
    const ParsedNumber number = parseNumber(text);
    const double largest = kLargestBallModules * mn;
    if (number.ok() && number.value > 0 && number.value <= largest)
        return {true, number.value, {}};
    return {false, 0,
            "The ball diameter must be a number above 0 and at most 10 mn (" + formatFixed(largest, 0, 4)
                + " mm), or empty for the ball that touches halfway up the teeth (on d + 2 x mn)."};
}

ReportForm::ReportForm(const GearPairState& state, const MainWindowForm& mainWindow, ReportView& view,
                       Reporter& reporter)
    : m_state(state)
    , m_mainWindow(mainWindow)
    , m_view(view)
    , m_reporter(reporter)
    , m_date(todaysDate())
{
}

void ReportForm::refresh()
{
    const bool refused = m_mainWindow.inputError() != 0;
    if (refused) {
        // The design holds the refused text's value, the results the pair
        // before it: the report of the last accepted pair stays.
        if (!m_refused) {
            m_refused = true;
            m_table.note = "A field of the main window holds a refused value: this is the pair as last accepted.";
            m_view.showTable(m_table);
        }
        return;
    }
    if (!m_refused && m_design && *m_design == m_state.design && *m_results == m_state.results
        && m_madeWith == m_options)
        return;
    m_refused = false;
    m_design = m_state.design;
    m_results = m_state.results;
    m_madeWith = m_options;
    m_report = buildGeometryReport(m_state.design, m_state.results, m_options);
    m_table = reportTable(m_report, m_state.design, reportProgramName(), m_date);
    m_view.showTable(m_table);
}

void ReportForm::ballDiameterEntered(Gear g)
{
    const BallDiameterReading reading = readBallDiameter(m_view.ballDiameterText(g), m_state.design.mn);
    if (!reading.accepted) {
        m_reporter.error(reading.refusal);
        m_view.focusBallDiameter(g);
        return;
    }
    m_options.ballDiameter[g] = reading.diameter;
    refresh();
}

std::string ReportForm::save(const std::string& path) const
{
    return writeReportFile(path, m_report, m_table, TROVANA_VERSION);
}

}  // namespace trovana
