#pragma once

// Angles in degrees-minutes-seconds ("DMS") and the texts of every angle
// display of the program, in decimal or DMS notation.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trovana {

struct PairDesign;
struct PairResults;
class Reporter;

// An angle in degrees, minutes and seconds: its pieces and the texts the
// windows show of them. Made by splitDms from decimal degrees or read from
// a number typed as D.MMSS; nothing keeps it afterwards.
struct DmsAngle {
    double degrees = 0;             // the angle in decimal degrees
    std::int32_t wholeDegrees = 0;  // of a split angle
    std::int32_t minutes = 0;
    double seconds = 0;
    std::string degText, minText, secText;

    bool operator==(const DmsAngle&) const = default;
};

// Splits t >= 0 degrees into whole degrees, minutes and seconds and their
// texts (the seconds with one decimal), then normalises the texts.
DmsAngle splitDms(double degrees);

// Carries after rounding: "0.0" seconds become "0"; "60.0" seconds become
// "0.0" and one more minute; "60" minutes become "0" and one more degree.
void normaliseDmsTexts(DmsAngle& angle);

// What reading a number typed as D.MMSS gives: the angle (its degrees and
// its three texts), or the message that refuses the number.
struct DmsNumber {
    DmsAngle angle;
    std::string_view refusal;  // empty when the number was read
};

// Reads v >= 0 typed as D.MMSSss (degrees, two digits of minutes, then
// seconds with four decimals of a second): 120.301275 is 120 deg 30' 12.75".
// Refuses it with "Select minutes from 0 to 59." or "Select seconds from 0
// do 59.99".
DmsNumber readDmsNumber(double v);

// The same, showing the refusal as an error; none then.
std::optional<DmsAngle> parseDmsNumber(Reporter& reporter, double v);

// The DMS text of an angle as an edit field or a dialog label shows it:
// D°M' S" (or D° M' when the seconds text is "0.0").
std::string dmsFieldText(const DmsAngle& angle);

// The same for the working pressure angle label of the main window:
// "= D°M' S"" (or "= D° M' " when the seconds text is "0").
std::string dmsLabelText(const DmsAngle& angle);

// An angle as an edit field shows it in decimal notation: 4 decimals in a
// field of 6, then "°".
std::string decimalAngleText(double degrees);

// The three angles of the starting position dialog, in radians: the first
// tooth's axis from the vertical axis, and the start and end of contact.
struct StartPositionAngles {
    double gammaShown = 0;
    double alfaA = 0;
    double alfaE = 0;
};

// The texts of every angle display: the main window's helix angle, rack
// flank angle and rotation step fields and its working pressure angle
// label; the tool dialog's chamfering edge angles and protuberance angles;
// the starting position dialog's three angles.
struct AngleDisplays {
    std::string helixAngle, flankAngle, rotationStep;
    std::string workingPressureAngle;
    std::string pinionChamferAngle, wheelChamferAngle;
    std::string pinionProtuberanceAngle, wheelProtuberanceAngle;
    std::string gammaShown, alfaA, alfaE;
};

// Every display from the design and its results.
AngleDisplays showAnglesDecimal(const PairDesign& design, const PairResults& results, const StartPositionAngles& start);
AngleDisplays showAnglesDms(const PairDesign& design, const PairResults& results, const StartPositionAngles& start);

}  // namespace trovana
