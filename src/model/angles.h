#pragma once

// Angles in degrees-minutes-seconds ("DMS") and the texts of every angle
// display of the program, in decimal or DMS notation.

#include <string>
#include <string_view>

namespace trovana {

struct DmsReading;
struct PairDesign;
struct PairResults;
class Reporter;

// Splits t >= 0 degrees into dmsDeg, dmsMin, dmsSec and their texts (the
// seconds with one decimal), then normalises the texts.
void splitDms(DmsReading& dms, double degrees);

// Carries after rounding: "0.0" seconds become "0"; "60.0" seconds become
// "0.0" and one more minute; "60" minutes become "0" and one more degree.
void normaliseDmsTexts(DmsReading& dms);

// Reads v >= 0 typed as D.MMSSss (degrees, two digits of minutes, then
// seconds with four decimals of a second): 120.301275 is 120 deg 30' 12.75".
// Sets dmsDegrees and the three texts, or shows "Select minutes from 0 to
// 59." / "Select seconds from 0 do 59.99" and sets dmsError, leaving the
// rest unchanged.
void parseDmsNumber(DmsReading& dms, Reporter& reporter, double v);

// The same without showing anything: returns the message that refuses v,
// empty when v was read.
std::string_view readDmsNumber(DmsReading& dms, double v);

// The DMS text of the last split or parsed angle, as an edit field or a
// dialog label shows it: D°M' S" (or D° M' when the seconds text is "0.0").
std::string dmsFieldText(const DmsReading& dms);

// The same for the working pressure angle label of the main window:
// "= D°M' S"" (or "= D° M' " when the seconds text is "0").
std::string dmsLabelText(const DmsReading& dms);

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

// Every display from the design and its results; the DMS form leaves the
// pieces of the last angle it split in `dms`.
AngleDisplays showAnglesDecimal(const PairDesign& design, const PairResults& results, const StartPositionAngles& start);
AngleDisplays showAnglesDms(
    const PairDesign& design, const PairResults& results, DmsReading& dms, const StartPositionAngles& start);

}  // namespace trovana
