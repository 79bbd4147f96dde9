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
    s.dmsDeg = static_cast<std::int32_t>(std::clamp(degrees, -2147483647.0, 2147483647.0));
    s.dmsMin = static_cast<std::int32_t>(std::trunc(60 * frac(t)));
    s.dmsSec = 60 * frac(60 * frac(t));
    s.dmsDegText = formatFixed(degrees, 0, 0);
    s.dmsMinText = std::to_string(s.dmsMin);
    s.dmsSecText = formatFixed(s.dmsSec, 0, 1);
    normaliseDmsTexts(s);
}

void normaliseDmsTexts(GearPairState& s)
{
    if (s.dmsSecText == "0.0")
        s.dmsSecText = "0";
    if (s.dmsSecText == "60.0") {
        s.dmsSecText = "0.0";
        s.dmsMinText = std::to_string(s.dmsMin + 1);
    }
    if (s.dmsMinText == "60") {
        s.dmsMinText = "0";
        s.dmsDegText = formatFixed(std::trunc(std::stod(s.dmsDegText)) + 1, 0, 0);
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
        s.dmsError = true;
        return "Select minutes from 0 to 59.";
    }
    if (std::trunc(seconds) > 59.999) {
        s.dmsError = true;
        return "Select seconds from 0 do 59.99";
    }
    s.dmsDegText = degrees;
    s.dmsMinText = std::to_string(minutes);
    s.dmsSecText = formatFixed(seconds, 0, 1);
    // The degrees of the same text: a number that rounds up to the next
    // whole degree in 8 decimals is that degree, as the texts show it.
    s.dmsDegrees = std::stod(degrees) + minutes / 60.0 + seconds / 3600.0;
    return {};
}

std::string dmsFieldText(const GearPairState& s)
{
    if (s.dmsSecText == "0.0")
        return s.dmsDegText + "°" + " " + s.dmsMinText + "'";
    return s.dmsDegText + "°" + s.dmsMinText + "'" + " " + s.dmsSecText + "\"";
}

std::string dmsLabelText(const GearPairState& s)
{
    if (s.dmsSecText == "0")
        return "= " + s.dmsDegText + "°" + " " + s.dmsMinText + "'" + " ";
    return "= " + s.dmsDegText + "°" + s.dmsMinText + "'" + " " + s.dmsSecText + "\"";
}

std::string decimalAngleText(double degrees)
{
    return formatFixed(degrees, 6, 4) + "°";
}

AngleDisplays showAnglesDecimal(const GearPairState& s, const StartPositionAngles& start)
{
    AngleDisplays d;
    d.helixAngle = decimalAngleText(s.betaDeg);
    d.flankAngle = decimalAngleText(s.alfanDeg);
    d.rotationStep = decimalAngleText(s.omegaDeg);
    d.workingPressureAngle = "= " + formatFixed(s.alfawtActual * kDegreesPerRadian, 6, 4) + " [°]";
    d.pinionChamferAngle = decimalAngleText(s.alfaKP01Deg);
    d.wheelChamferAngle = decimalAngleText(s.alfaKP02Deg);
    d.pinionProtuberanceAngle = decimalAngleText(s.alfaprP01 * kDegreesPerRadian);
    d.wheelProtuberanceAngle = decimalAngleText(s.alfaprP02 * kDegreesPerRadian);
    d.gammaShown = formatFixed(start.gammaShown * kDegreesPerRadian, 7, 4) + "°";
    d.alfaA = formatFixed(start.alfaA * kDegreesPerRadian, 7, 4) + "°";
    d.alfaE = formatFixed(start.alfaE * kDegreesPerRadian, 7, 4) + "°";
    return d;
}

AngleDisplays showAnglesDms(GearPairState& s, const StartPositionAngles& start)
{
    AngleDisplays d;
    d.helixAngle = fieldDms(s, s.betaDeg);
    d.flankAngle = fieldDms(s, s.alfanDeg);
    d.rotationStep = fieldDms(s, s.omegaDeg);
    splitDms(s, s.alfawtActual * kDegreesPerRadian);
    d.workingPressureAngle = dmsLabelText(s);
    d.pinionChamferAngle = fieldDms(s, s.alfaKP01Deg);
    d.wheelChamferAngle = fieldDms(s, s.alfaKP02Deg);
    d.pinionProtuberanceAngle = fieldDms(s, s.alfaprP01 * kDegreesPerRadian);
    d.wheelProtuberanceAngle = fieldDms(s, s.alfaprP02 * kDegreesPerRadian);
    d.gammaShown = fieldDms(s, start.gammaShown * kDegreesPerRadian);
    d.alfaA = fieldDms(s, start.alfaA * kDegreesPerRadian);
    d.alfaE = fieldDms(s, start.alfaE * kDegreesPerRadian);
    return d;
}

}  // namespace trovana
