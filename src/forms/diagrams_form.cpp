#include "forms/diagrams_form.h"

#include "forms/main_window_form.h"
#include "forms/main_window_view.h"
#include "model/fp_guard.h"
#include "model/involute.h"
#include "model/number_format.h"
#include "model/reporter.h"
#include "pair/pair_of_design.h"

#include <cmath>

namespace trovana {

namespace {

// Whether the shifts x1, x2 keep the sum on the working side of the critical
// one, by the rule the fields of x1 and x2 apply.
bool sumPasses(const PairDesign& design, double x1, double x2)
{
    PairDesign d = design;
    d.gear(Gear::Pinion).x = x1;
    d.gear(Gear::Wheel).x = x2;
    MeshResult mesh;
    bool passes = false;
    fp::GuardPaused paused;
    if (fp::runGuarded([&] { passes = amcSumPasses(d, mesh); }) != fp::Fault::None)
        return false;
    return passes;
}

}  // namespace

DiagramsForm::DiagramsForm(const GearPairState& state, MainWindowForm& mainWindow, MainWindowView& mainView,
                           DiagramsView& view)
    : m_state(state)
    , m_mainWindow(mainWindow)
    , m_mainView(mainView)
    , m_view(view)
{
}

void DiagramsForm::refresh()
{
    if (m_mainWindow.inputError() != 0) {
        if (!m_refused && m_design) {
            m_refused = true;
            m_view.showDiagrams(m_pair, m_contour,
                                "A field of the main window holds a refused value: this is the pair as last accepted.");
        }
        return;
    }
    if (!m_refused && m_design && *m_design == m_state.design && *m_results == m_state.results)
        return;
    m_refused = false;
    m_design = m_state.design;
    m_results = m_state.results;
    m_pair = m_state;
    QuietReporter quiet;
    {
        // The path of contact, which the main window forms only for the
        // starting position; a pair whose path faults shows none.
        fp::GuardPaused paused;
        if (fp::runGuarded([&] { completeResultsForFile(m_pair.design, m_pair.results, quiet); }) != fp::Fault::None)
            m_pair.results.path = PathResult{};
    }
    m_contour = traceBlockingContour(m_state.design, m_state.results);
    m_view.showDiagrams(m_pair, m_contour, {});
}

bool DiagramsForm::typeShift(Gear gear, double value)
{
    const Field field = gear == Gear::Pinion ? Field::PinionShift : Field::WheelShift;
    m_mainWindow.enterField(field);
    m_mainView.setFieldText(field, formatFixed(value, 1, kClickDecimals));
    m_mainWindow.fieldEnterPressed(field);
    return m_mainWindow.inputError() == 0;
}

bool DiagramsForm::choosePoint(double x1, double x2)
{
    if (!std::isfinite(x1) || !std::isfinite(x2))
        return false;
    const double scale = std::pow(10.0, kClickDecimals);
    x1 = std::round(x1 * scale) / scale;
    x2 = std::round(x2 * scale) / scale;
    const PairDesign& d = m_state.design;
    const double x1Before = d.gear(Gear::Pinion).x;
    const double x2Before = d.gear(Gear::Wheel).x;
    if (!sumPasses(d, x1, x2)) {
        // Beyond the critical sum: the field that sees it alone refuses it
        // with its message and nothing changes. Where each shift alone would
        // pass, x1 is taken and the field of x2 refuses the sum, as when
        // both are typed.
        if (!sumPasses(d, x1, x2Before))
            return typeShift(Gear::Pinion, x1);
        if (!sumPasses(d, x1Before, x2))
            return typeShift(Gear::Wheel, x2);
        return typeShift(Gear::Pinion, x1) && typeShift(Gear::Wheel, x2);
    }
    if (sumPasses(d, x1, x2Before))
        return typeShift(Gear::Pinion, x1) && typeShift(Gear::Wheel, x2);
    return typeShift(Gear::Wheel, x2) && typeShift(Gear::Pinion, x1);
}

}  // namespace trovana
