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
std::string fieldDms(GearPairState& s, double degrees)
{
    splitDms(s, std::fabs(degrees));
    return (degrees < 0 ? "-" : "") + dmsFieldText(s);
}

}  // namespace

void splitDms(GearPairState& s, double t)
{
    // The degrees text is written from the number itself, so that an angle
    // beyond the range of the whole-degree field is still shown as typed.
    const double degrees = std::trunc(t);
    s.dms.dmsDeg = static_cast<std::int32_t>(std::clamp(degrees, -2147483647.0, 2147483647.0));
    s.dms.dmsMin = static_cast<std::int32_t>(std::trunc(60 * frac(t)));
    s.dms.dmsSec = 60 * frac(60 * frac(t));
    s.dms.dmsDegText = formatFixed(degrees, 0, 0);
    s.dms.dmsMinText = std::to_string(s.dms.dmsMin);
    s.dms.dmsSecText = formatFixed(s.dms.dmsSec, 0, 1);
    normaliseDmsTexts(s);
}

void normaliseDmsTexts(GearPairState& s)
{
    if (s.dms.dmsSecText == "0.0")
        s.dms.dmsSecText = "0";
    if (s.dms.dmsSecText == "60.0") {
        s.dms.dmsSecText = "0.0";
        s.dms.dmsMinText = std::to_string(s.dms.dmsMin + 1);
    }
    if (s.dms.dmsMinText == "60") {
        s.dms.dmsMinText = "0";
        s.dms.dmsDegText = formatFixed(std::trunc(std::stod(s.dms.dmsDegText)) + 1, 0, 0);
    }
}

void parseDmsNumber(GearPairState& s, Reporter& reporter, double v)
{
    const std::string_view refusal = readDmsNumber(s, v);
    if (!refusal.empty())
        reporter.error(refusal);
}

std::string_view readDmsNumber(GearPairState& s, double v)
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
        s.dms.dmsError = true;
        return "Select minutes from 0 to 59.";
    }
    if (std::trunc(seconds) > 59.999) {
        s.dms.dmsError = true;
        return "Select seconds from 0 do 59.99";
    }
    s.dms.dmsDegText = degrees;
    s.dms.dmsMinText = std::to_string(minutes);
    s.dms.dmsSecText = formatFixed(seconds, 0, 1);
    // The degrees of the same text: a number that rounds up to the next
    // whole degree in 8 decimals is that degree, as the texts show it.
    s.dms.dmsDegrees = std::stod(degrees) + minutes / 60.0 + seconds / 3600.0;
    return {};
}

std::string dmsFieldText(const GearPairState& s)
{
    if (s.dms.dmsSecText == "0.0")
        return s.dms.dmsDegText + "°" + " " + s.dms.dmsMinText + "'";
    return s.dms.dmsDegText + "°" + s.dms.dmsMinText + "'" + " " + s.dms.dmsSecText + "\"";
}

std::string dmsLabelText(const GearPairState& s)
{
    if (s.dms.dmsSecText == "0")
        return "= " + s.dms.dmsDegText + "°" + " " + s.dms.dmsMinText + "'" + " ";
    return "= " + s.dms.dmsDegText + "°" + s.dms.dmsMinText + "'" + " " + s.dms.dmsSecText + "\"";
}

std::string decimalAngleText(double degrees)
{
    return formatFixed(degrees, 6, 4) + "°";
}

AngleDisplays showAnglesDecimal(const GearPairState& s, const StartPositionAngles& start)
{
    AngleDisplays d;
    d.helixAngle = decimalAngleText(s.design.betaDeg);
    d.flankAngle = decimalAngleText(s.design.alfanDeg);
    d.rotationStep = decimalAngleText(s.design.drawing.omegaDeg);
    d.workingPressureAngle = "= " + formatFixed(s.results.mesh.alfawtActual * kDegreesPerRadian, 6, 4) + " [°]";
    d.pinionChamferAngle = decimalAngleText(s.design.gear(Gear::Pinion).tool.alfaKP0Deg);
    d.wheelChamferAngle = decimalAngleText(s.design.gear(Gear::Wheel).tool.alfaKP0Deg);
    d.pinionProtuberanceAngle = decimalAngleText(s.results.gear(Gear::Pinion).protuberance.alfaprP0 * kDegreesPerRadian);
    d.wheelProtuberanceAngle = decimalAngleText(s.results.gear(Gear::Wheel).protuberance.alfaprP0 * kDegreesPerRadian);
    d.gammaShown = formatFixed(start.gammaShown * kDegreesPerRadian, 7, 4) + "°";
    d.alfaA = formatFixed(start.alfaA * kDegreesPerRadian, 7, 4) + "°";
    d.alfaE = formatFixed(start.alfaE * kDegreesPerRadian, 7, 4) + "°";
    return d;
}

AngleDisplays showAnglesDms(GearPairState& s, const StartPositionAngles& start)
{
    AngleDisplays d;
    d.helixAngle = fieldDms(s, s.design.betaDeg);
    d.flankAngle = fieldDms(s, s.design.alfanDeg);
    d.rotationStep = fieldDms(s, s.design.drawing.omegaDeg);
    splitDms(s, s.results.mesh.alfawtActual * kDegreesPerRadian);
    d.workingPressureAngle = dmsLabelText(s);
    d.pinionChamferAngle = fieldDms(s, s.design.gear(Gear::Pinion).tool.alfaKP0Deg);
    d.wheelChamferAngle = fieldDms(s, s.design.gear(Gear::Wheel).tool.alfaKP0Deg);
    d.pinionProtuberanceAngle = fieldDms(s, s.results.gear(Gear::Pinion).protuberance.alfaprP0 * kDegreesPerRadian);
    d.wheelProtuberanceAngle = fieldDms(s, s.results.gear(Gear::Wheel).protuberance.alfaprP0 * kDegreesPerRadian);
    d.gammaShown = fieldDms(s, start.gammaShown * kDegreesPerRadian);
    d.alfaA = fieldDms(s, start.alfaA * kDegreesPerRadian);
    d.alfaE = fieldDms(s, start.alfaE * kDegreesPerRadian);
    return d;
}

}  // namespace trovana
