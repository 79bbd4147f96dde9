#pragma once

// The rules of the diagrams window: the specific sliding and the blocking
// contour of the pair as the main window holds it, made again whenever the
// pair changes; a point chosen in the blocking contour typed into the main
// window's fields x1 and x2, by their own rules.

#include "forms/diagrams_view.h"
#include "model/gear_pair_state.h"
#include "pair/blocking_contour.h"

#include <optional>
#include <string>

namespace trovana {

class MainWindowForm;
class MainWindowView;

class DiagramsForm {
public:
    DiagramsForm(const GearPairState& state, MainWindowForm& mainWindow, MainWindowView& mainView, DiagramsView& view);
    DiagramsForm(const DiagramsForm&) = delete;
    DiagramsForm& operator=(const DiagramsForm&) = delete;

    // The diagrams made again and shown when the pair differs from the one
    // they were made for. While a field of the main window holds a refused
    // value, the diagrams of the pair as last accepted stay, with a note.
    void refresh();

    // A point of the blocking contour chosen: x1 and x2, rounded to
    // kClickDecimals decimals, are typed into their fields and confirmed
    // with Enter, as a designer would type them, in the order that keeps the
    // sum on the working side of the critical one between the two. True
    // when both were taken. A point beyond the critical sum is refused with
    // the message of the field that sees it: of x1 (or x2) when that shift
    // alone takes the sum beyond it, and nothing changes; else x1 is taken
    // and the field of x2 refuses, as when a designer types both.
    bool choosePoint(double x1, double x2);
    static constexpr int kClickDecimals = 3;

    const BlockingContour& contour() const { return m_contour; }
    const GearPairState& pair() const { return m_pair; }

private:
    bool typeShift(Gear gear, double value);

    const GearPairState& m_state;
    MainWindowForm& m_mainWindow;
    MainWindowView& m_mainView;
    DiagramsView& m_view;
    std::optional<PairDesign> m_design;
    std::optional<PairResults> m_results;
    bool m_refused = false;
    GearPairState m_pair;
    BlockingContour m_contour;
};

}  // namespace trovana
