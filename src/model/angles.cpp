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
std::string fieldDms(DmsReading& dms, double degrees)
{
    splitDms(dms, std::fabs(degrees));
    return (degrees < 0 ? "-" : "") + dmsFieldText(dms);
}

}  // namespace

void splitDms(DmsReading& dms, double t)
{
    // The degrees text is written from the number itself, so that an angle
    // beyond the range of the whole-degree field is still shown as typed.
    const double degrees = std::trunc(t);
    dms.dmsDeg = static_cast<std::int32_t>(std::clamp(degrees, -2147483647.0, 2147483647.0));
    dms.dmsMin = static_cast<std::int32_t>(std::trunc(60 * frac(t)));
    dms.dmsSec = 60 * frac(60 * frac(t));
    dms.dmsDegText = formatFixed(degrees, 0, 0);
    dms.dmsMinText = std::to_string(dms.dmsMin);
    dms.dmsSecText = formatFixed(dms.dmsSec, 0, 1);
    normaliseDmsTexts(dms);
}

void normaliseDmsTexts(DmsReading& dms)
{
    if (dms.dmsSecText == "0.0")
        dms.dmsSecText = "0";
    if (dms.dmsSecText == "60.0") {
        dms.dmsSecText = "0.0";
        dms.dmsMinText = std::to_string(dms.dmsMin + 1);
    }
    if (dms.dmsMinText == "60") {
        dms.dmsMinText = "0";
        dms.dmsDegText = formatFixed(std::trunc(std::stod(dms.dmsDegText)) + 1, 0, 0);
    }
}

void parseDmsNumber(DmsReading& dms, Reporter& reporter, double v)
{
    const std::string_view refusal = readDmsNumber(dms, v);
    if (!refusal.empty())
        reporter.error(refusal);
}

std::string_view readDmsNumber(DmsReading& dms, double v)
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

    if (minutes > 59) {
        dms.dmsError = true;
        return "Select minutes from 0 to 59.";
    }
    if (std::trunc(seconds) > 59.999) {
        dms.dmsError = true;
        return "Select seconds from 0 do 59.99";
    }
    dms.dmsDegText = degrees;
    dms.dmsMinText = std::to_string(minutes);
    dms.dmsSecText = formatFixed(seconds, 0, 1);
    // The degrees of the same text: a number that rounds up to the next
    // whole degree in 8 decimals is that degree, as the texts show it.
    dms.dmsDegrees = std::stod(degrees) + minutes / 60.0 + seconds / 3600.0;
    return {};
}

std::string dmsFieldText(const DmsReading& dms)
{
    if (dms.dmsSecText == "0.0")
        return dms.dmsDegText + "°" + " " + dms.dmsMinText + "'";
    return dms.dmsDegText + "°" + dms.dmsMinText + "'" + " " + dms.dmsSecText + "\"";
}

std::string dmsLabelText(const DmsReading& dms)
{
    if (dms.dmsSecText == "0")
        return "= " + dms.dmsDegText + "°" + " " + dms.dmsMinText + "'" + " ";
    return "= " + dms.dmsDegText + "°" + dms.dmsMinText + "'" + " " + dms.dmsSecText + "\"";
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

AngleDisplays showAnglesDms(
    const PairDesign& design, const PairResults& results, DmsReading& dms, const StartPositionAngles& start)
{
    AngleDisplays d;
    d.helixAngle = fieldDms(dms, design.betaDeg);
    d.flankAngle = fieldDms(dms, design.alfanDeg);
    d.rotationStep = fieldDms(dms, design.drawing.omegaDeg);
    splitDms(dms, results.mesh.alfawtActual * kDegreesPerRadian);
    d.workingPressureAngle = dmsLabelText(dms);
    d.pinionChamferAngle = fieldDms(dms, design.gear(Gear::Pinion).tool.alfaKP0Deg);
    d.wheelChamferAngle = fieldDms(dms, design.gear(Gear::Wheel).tool.alfaKP0Deg);
    d.pinionProtuberanceAngle = fieldDms(dms, results.gear(Gear::Pinion).protuberance.alfaprP0 * kDegreesPerRadian);
    d.wheelProtuberanceAngle = fieldDms(dms, results.gear(Gear::Wheel).protuberance.alfaprP0 * kDegreesPerRadian);
    d.gammaShown = fieldDms(dms, start.gammaShown * kDegreesPerRadian);
    d.alfaA = fieldDms(dms, start.alfaA * kDegreesPerRadian);
    d.alfaE = fieldDms(dms, start.alfaE * kDegreesPerRadian);
    return d;
}

}  // namespace trovana
