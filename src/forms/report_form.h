#pragma once

// The rules of the report window: the report of the pair as the main
// window holds it, made again whenever the pair changes; the ball
// diameters the user gives; what is copied and saved.

#include "forms/report_document.h"
#include "forms/report_view.h"
#include "model/gear_pair_state.h"
#include "pair/geometry_report.h"

#include <optional>
#include <string>

namespace trovana {

class MainWindowForm;
class Reporter;

// A ball diameter typed for a gear of module mn: empty (none: the ball that
// touches on d + 2 x mn), or a number above 0 and at most 10 mn [mm]. None
// comes back with the message in `refusal` when the text is neither.
struct BallDiameterReading {
    bool accepted = false;
    double diameter = 0;  // 0 for the automatic one
    std::string refusal;
};
BallDiameterReading readBallDiameter(const std::string& text, double mn);

class ReportForm {
public:
    ReportForm(const GearPairState& state, const MainWindowForm& mainWindow, ReportView& view, Reporter& reporter);
    ReportForm(const ReportForm&) = delete;
    ReportForm& operator=(const ReportForm&) = delete;

    // The report made again and shown when the pair, its results or the
    // ball diameters differ from those it was made for. While a field of
    // the main window holds a refused value, the report of the pair as last
    // accepted stays, with a note saying so.
    void refresh();

    // The ball diameter field of gear g was left or Enter pressed in it:
    // an accepted text is used at once; a refused one is reported, the
    // focus goes back to the field and the diameter stays as it was.
    void ballDiameterEntered(Gear g);

    const GeometryReport& report() const { return m_report; }
    const ReportTable& table() const { return m_table; }
    const ReportOptions& options() const { return m_options; }

    // The table as tab-separated text, for the clipboard.
    std::string clipboardText() const { return reportTabSeparated(m_table); }
    // Saves the report as .txt, .html or .json (a .pdf is printed by the
    // window); the reason when nothing was written, empty when it was.
    std::string save(const std::string& path) const;

    // The date the title shows; today's unless a test sets one.
    void setDate(std::string date) { m_date = std::move(date); }

private:
    const GearPairState& m_state;
    const MainWindowForm& m_mainWindow;
    ReportView& m_view;
    Reporter& m_reporter;
    ReportOptions m_options;
    std::string m_date;
    // What the shown report was made from.
    std::optional<PairDesign> m_design;
    std::optional<PairResults> m_results;
    ReportOptions m_madeWith;
    bool m_refused = false;
    GeometryReport m_report;
    ReportTable m_table;
};

// "Trovana 0.1.0".
std::string reportProgramName();

}  // namespace trovana
