#include "picture/element_styles.h"

namespace trovana {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

}  // namespace

Appearance::Appearance()
{
    setStandard();
}

void Appearance::setStandard()
{
    rows[1] = {kBlue, LineType::Solid, 1, true};
    rows[2] = {kWhite, LineType::Solid, 1, false};
    rows[3] = {kGrey, LineType::DashDot, 1, true};
    rows[4] = {kRed, LineType::Solid, 1, true};
    rows[5] = {kGrey, LineType::Solid, 1, true};
    rows[6] = {kWhite, LineType::Solid, 1, true};
    rows[7] = {kWhite, LineType::Solid, 1, true};
    rows[8] = {kYellow, LineType::Solid, 1, true};
    rows[9] = {kWhite, LineType::Dash, 1, true};
    rows[10] = {kWhite, LineType::Solid, 1, true};
    rows[11] = {kWhite, LineType::Solid, 1, true};
    backgroundColour = QColor(0, 0, 0);
    zoneColour = QColor(0, 255, 255);
}

const char* elementCaption(int row)
{
    static const char* const captions[] = {
        "",
        "Base circle",
        "Root circle",
        "Reference circle",
        "Pitch circle",
        "Tip circle",
        "Involute",
        "Root rounding",
        "Meshing line",
        "Axes",
        "Involute beginning",
        "Root rounding beginning",
    };
    return row >= 1 && row <= kElementCount ? captions[row] : "";
}

}  // namespace trovana
