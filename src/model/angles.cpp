#include "model/angles.h"

#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "model/reporter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace trovana {

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

double frac(double t) { return t - std::trunc(t); }

// The split works on angles >= 0; a negative angle (the starting position's
// angles left of the vertical axis) is its magnitude with a minus sign.
std::string fieldDms(double degrees) { return (degrees < 0 ? "-" : "") + dmsFieldText(splitDms(std::fabs(degrees))); }

}  // namespace

DmsAngle splitDms(double t)
{
    // The degrees text is written from the number itself, so that an angle
    // beyond the range of the whole-degree field is still shown as typed.
    const double degrees = std::trunc(t);
    DmsAngle a;
    a.degrees = t;
    a.wholeDegrees = static_cast<std::int32_t>(std::clamp(degrees, -2147483647.0, 2147483647.0));
    a.minutes = static_cast<std::int32_t>(std::trunc(60 * frac(t)));
    a.seconds = 60 * frac(60 * frac(t));
    a.degText = formatFixed(degrees, 0, 0);
    a.minText = std::to_string(a.minutes);
    a.secText = formatFixed(a.seconds, 0, 1);
    normaliseDmsTexts(a);
    return a;
}

void normaliseDmsTexts(DmsAngle& a)
{
    if (a.secText == "0.0")
        a.secText = "0";
    if (a.secText == "60.0") {
        a.secText = "0.0";
        a.minText = std::to_string(a.minutes + 1);
    }
    if (a.minText == "60") {
        a.minText = "0";
        a.degText = formatFixed(std::trunc(std::stod(a.degText)) + 1, 0, 0);
    }
}

std::optional<DmsAngle> parseDmsNumber(Reporter& reporter, double v)
{
    const DmsNumber read = readDmsNumber(v);
    if (!read.refusal.empty()) {
        reporter.error(read.refusal);
        return std::nullopt;
    }
    return read.angle;
}

DmsNumber readDmsNumber(double v)
{
    // D.MMSSssss with exactly 8 decimals: the digits are read from the text,
    // so that the minutes and seconds are those typed, not their binary
    // neighbours.
    const std::string text = formatFixed(v, 0, 8);
    const std::size_t point = text.find('.');
    const std::string degrees = text.substr(0, point);
    const std::string decimals = text.substr(point + 1);
    const int minutes = (decimals[0] - '0') * 10 + (decimals[1] - '0');
    int secondsDigits = 0;
    for (std::size_t i = 2; i < 8; ++i)
        secondsDigits = secondsDigits * 10 + (decimals[i] - '0');
    const double seconds = secondsDigits / 10000.0;

    DmsNumber read;
    if (minutes > 59) {
        read.refusal = "Select minutes from 0 to 59.";
        return read;
    }
    if (std::trunc(seconds) > 59.999) {
        read.refusal = "Select seconds from 0 do 59.99";
        return read;
    }
    DmsAngle& a = read.angle;
    a.minutes = minutes;
    a.seconds = seconds;
    a.degText = degrees;
    a.minText = std::to_string(minutes);
    a.secText = formatFixed(seconds, 0, 1);
    // The degrees of the same text: a number that rounds up to the next
    // whole degree in 8 decimals is that degree, as the texts show it.
    a.degrees = std::stod(degrees) + minutes / 60.0 + seconds / 3600.0;
    return read;
}

std::string dmsFieldText(const DmsAngle& a)
{
    if (a.secText == "0.0")
        return a.degText + "°" + " " + a.minText + "'";
    return a.degText + "°" + a.minText + "'" + " " + a.secText + "\"";
}

std::string dmsLabelText(const DmsAngle& a)
{
    if (a.secText == "0")
        return "= " + a.degText + "°" + " " + a.minText + "'" + " ";
    return "= " + a.degText + "°" + a.minText + "'" + " " + a.secText + "\"";
}

std::string decimalAngleText(double degrees)
{
    return formatFixed(degrees, 6, 4) + "°";
}

AngleDisplays showAnglesDecimal(const PairDesign& design, const PairResults& results, const StartPositionAngles& start)
{
    AngleDisplays d;
    d.helixAngle = decimalAngleText(design.betaDeg);
    d.flankAngle = decimalAngleText(design.alfanDeg);
    d.rotationStep = decimalAngleText(design.drawing.omegaDeg);
    d.workingPressureAngle = "= " + formatFixed(results.mesh.alfawtActual * kDegreesPerRadian, 6, 4) + " [°]";
    d.pinionChamferAngle = decimalAngleText(design.gear(Gear::Pinion).tool.alfaKP0Deg);
    d.wheelChamferAngle = decimalAngleText(design.gear(Gear::Wheel).tool.alfaKP0Deg);
    d.pinionProtuberanceAngle = decimalAngleText(results.gear(Gear::Pinion).protuberance.alfaprP0 * kDegreesPerRadian);
    d.wheelProtuberanceAngle = decimalAngleText(results.gear(Gear::Wheel).protuberance.alfaprP0 * kDegreesPerRadian);
    d.gammaShown = formatFixed(start.gammaShown * kDegreesPerRadian, 7, 4) + "°";
    d.alfaA = formatFixed(start.alfaA * kDegreesPerRadian, 7, 4) + "°";
    d.alfaE = formatFixed(start.alfaE * kDegreesPerRadian, 7, 4) + "°";
    return d;
}

AngleDisplays showAnglesDms(const PairDesign& design, const PairResults& results, const StartPositionAngles& start)
{
    AngleDisplays d;
    d.helixAngle = fieldDms(design.betaDeg);
    d.flankAngle = fieldDms(design.alfanDeg);
    d.rotationStep = fieldDms(design.drawing.omegaDeg);
    d.workingPressureAngle = dmsLabelText(splitDms(results.mesh.alfawtActual * kDegreesPerRadian));
    d.pinionChamferAngle = fieldDms(design.gear(Gear::Pinion).tool.alfaKP0Deg);
    d.wheelChamferAngle = fieldDms(design.gear(Gear::Wheel).tool.alfaKP0Deg);
    d.pinionProtuberanceAngle = fieldDms(results.gear(Gear::Pinion).protuberance.alfaprP0 * kDegreesPerRadian);
    d.wheelProtuberanceAngle = fieldDms(results.gear(Gear::Wheel).protuberance.alfaprP0 * kDegreesPerRadian);
    d.gammaShown = fieldDms(start.gammaShown * kDegreesPerRadian);
    d.alfaA = fieldDms(start.alfaA * kDegreesPerRadian);
    d.alfaE = fieldDms(start.alfaE * kDegreesPerRadian);
    return d;
}

}  // namespace trovana
