#pragma once

// The report window as its rules see it: the table it shows and the two
// fields of the ball diameters.

#include "forms/report_document.h"
#include "model/gear.h"

#include <string>

namespace trovana {

class ReportView {
public:
    // Shows the table in place of the one shown before.
    virtual void showTable(const ReportTable& table) = 0;
    // The text of the ball diameter field of gear g, and writing it.
    virtual std::string ballDiameterText(Gear g) const = 0;
    virtual void setBallDiameterText(Gear g, const std::string& text) = 0;
    // The focus back to that field, without running its handlers.
    virtual void focusBallDiameter(Gear g) = 0;

protected:
    ~ReportView() = default;
};

}  // namespace trovana
