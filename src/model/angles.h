#pragma once

// Angles in degrees-minutes-seconds ("DMS") and the texts of every angle
// display of the program, in decimal or DMS notation.

#include <string>

namespace trovana {

struct GearPairState;
class Reporter;

// Splits t >= 0 degrees into dmsDeg, dmsMin, dmsSec and their texts (the
// seconds with one decimal), then normalises the texts.
void splitDms(GearPairState& s, double degrees);

// Carries after rounding: "0.0" seconds become "0"; "60.0" seconds become
// "0.0" and one more minute; "60" minutes become "0" and one more degree.
void normaliseDmsTexts(GearPairState& s);

// Reads v >= 0 typed as D.MMSSss (degrees, two digits of minutes, then
// seconds with four decimals of a second): 120.301275 is 120 deg 30' 12.75".
// Sets dmsDegrees and the three texts, or shows "Select minutes from 0 to
// 59." / "Select seconds from 0 do 59.99" and sets dmsError, leaving the
// rest unchanged.
void parseDmsNumber(GearPairState& s, Reporter& reporter, double v);

// The DMS text of the last split or parsed angle, as an edit field or a
// dialog label shows it: D°M' S" (or D° M' when the seconds text is "0.0").
std::string dmsFieldText(const GearPairState& s);

// The same for the working pressure angle label of the main window:
// "= D°M' S"" (or "= D° M' " when the seconds text is "0").
std::string dmsLabelText(const GearPairState& s);

// An angle as an edit field shows it in decimal notation: 4 decimals in a
// field of 6, then "°".
std::string decimalAngleText(double degrees);

// The three angles of the starting position dialog, in radians.
struct StartPositionAngles {
    double angle13 = 0;
    double angle14 = 0;
    double angle15 = 0;
};

// The texts of every angle display: main window Edit6 (beta), Edit7
// (alfan), Edit16 (omega) and Label45 (working pressure angle); tool dialog
// Edit4 and Edit11 (chamfering edges) and Label35, Label36 (protuberance
// angles); starting position dialog Label13, Label14, Label15.
struct AngleDisplays {
    std::string edit6, edit7, edit16;
    std::string label45;
    std::string toolEdit4, toolEdit11;
    std::string toolLabel35, toolLabel36;
    std::string startLabel13, startLabel14, startLabel15;
};

AngleDisplays showAnglesDecimal(const GearPairState& s, const StartPositionAngles& start);
AngleDisplays showAnglesDms(GearPairState& s, const StartPositionAngles& start);

}  // namespace trovana
