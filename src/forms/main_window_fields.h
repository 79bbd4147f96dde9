#pragma once

// The main window's 21 inputs by name, and the one table of what each of
// them is: its widget's object name, its label, its text at start, how it
// is read and written, the values it accepts, the message that refuses the
// others and what accepting it changes beyond its own value.
//
// Where a field is validated: MainWindowForm::validateInput (in
// main_window_fields.cpp) has one case per Field.

#include "model/gear.h"

#include <array>
#include <cstddef>
#include <string>

namespace trovana {

// The inputs in the window's numbering ("Edit1" to "Edit21"); the window
// shows the backlash between the root radii and the tip diameters.
enum class Field {
    PinionTeeth,  // z1
    WheelTeeth,  // z2, negative for an internal wheel
    NormalModule,  // mn
    PinionShift,  // x1, addendum modification coefficient
    WheelShift,  // x2
    HelixAngle,  // beta
    PressureAngle,  // alfan, the flank angle of the basic rack
    PinionAddendum,  // ha1*
    WheelAddendum,  // ha2*
    PinionClearance,  // c1*
    WheelClearance,  // c2*
    PinionRootRadius,  // rof1*
    WheelRootRadius,  // rof2*
    PinionTipDiameter,  // da1
    WheelTipDiameter,  // da2
    RotationStep,  // omega, the turn of the keys L and R
    FilletPoints,  // points of each fillet
    InvolutePoints,  // points of each involute
    PinionTeethDrawn,
    WheelTeethDrawn,
    Backlash,  // jn
};

inline constexpr int kFieldCount = 21;

// The place of a field in the window's numbering, from 0.
constexpr std::size_t fieldIndex(Field field) { return static_cast<std::size_t>(field); }

// How the text of a field is read.
enum class FieldReading {
    Number,  // a decimal number
    WholeNumber,  // digits only
    Angle,  // degrees, decimal or D.MMSS as the notation is
};

// One end of the values a field accepts.
struct FieldBound {
    enum class Kind { None, Inclusive, Exclusive };
    Kind kind = Kind::None;
    double value = 0;
};

// The values a field accepts, once it is read; each end inclusive or not.
// The wheel's teeth are held to them by their magnitude, an internal
// wheel's tip diameter with its sign turned.
struct FieldLimits {
    FieldBound lower;
    FieldBound upper;
};

// What accepting a field changes beyond its own value, in the apply step.
struct FieldEffects {
    bool basicGeometry = false;  // the pair returns to zero backlash and its stored points go
    bool tipDiameters = false;  // da1 and da2 are written back into their fields
    bool hidesZone = false;  // "Show zone of contact" is unchecked
};

// One row of the table.
struct FieldRow {
    Field field;
    const char* objectName;  // the widget's object name
    // The label beside the field: a symbol and its subscript, or a word.
    const char* symbol;
    const char* subscript;
    const char* startText;
    FieldReading reading;
    // How the rules write a value they computed into the field:
    // formatFixed(v, width, decimals); decimals -1 for a field they never
    // write with a computed value.
    int width;
    int decimals;
    FieldLimits limits;
    // The message that refuses a text that is no number or a value out of
    // the limits.
    const char* refusal;
    FieldEffects effects;
};

namespace field_table {

using Bound = FieldBound;
using Kind = FieldBound::Kind;
inline constexpr Bound kNone {};
constexpr Bound atLeast(double v) { return { Kind::Inclusive, v }; }
constexpr Bound above(double v) { return { Kind::Exclusive, v }; }
constexpr Bound atMost(double v) { return { Kind::Inclusive, v }; }
constexpr Bound below(double v) { return { Kind::Exclusive, v }; }

// Inputs of the basic geometry: the pair returns to zero backlash, the tip
// diameters are written back and the zone of contact is hidden.
inline constexpr FieldEffects kBasicGeometry { true, true, true };
// Other inputs of the gears' shape.
inline constexpr FieldEffects kShape { false, true, true };
inline constexpr FieldEffects kHidesZone { false, false, true };
// Inputs of the picture alone.
inline constexpr FieldEffects kPicture {};

using R = FieldReading;

inline constexpr std::array<FieldRow, kFieldCount> kFields { {
    { Field::PinionTeeth, "Edit1", "z", "1", "25", R::Number, 0, -1, { atLeast(4), kNone },
        "Pinion teeth number must be greater than 3.", kBasicGeometry },
    { Field::WheelTeeth, "Edit2", "z", "2", "47", R::Number, 0, -1, { atLeast(4), kNone },
        "Wheel teeth number must be greater than 3.", kBasicGeometry },
    { Field::NormalModule, "Edit3", "m", "n", "4", R::Number, 0, -1, { above(0), kNone },
        "Invalid input of normal module mn.", kBasicGeometry },
    { Field::PinionShift, "Edit4", "x", "1", "0.0000", R::Number, 6, 4, { kNone, kNone },
        "Invalid input of Addendum Modification Coefficient x1.", kShape },
    { Field::WheelShift, "Edit5", "x", "2", "0.0000", R::Number, 6, 4, { kNone, kNone },
        "Invalid input of Addendum Modification Coefficient x2.", kShape },
    { Field::HelixAngle, "Edit6", "β", "", "0.0000°", R::Angle, 6, 4, { atLeast(0), below(90) },
        "Invalid input of the helix angle beta at reference cylinder. \rIt must be given in decimal form.",
        kBasicGeometry },
    { Field::PressureAngle, "Edit7", "α", "P", "20.0000°", R::Angle, 6, 4, { above(0), kNone },
        "Invalid input of the rack flank angle alfan. \rIt must be given in decimal form.", kBasicGeometry },
    { Field::PinionAddendum, "Edit8", "h*", "aP1", "1", R::Number, 6, 4, { atLeast(0), kNone },
        "Invalid input of pinion addendum (proportion height) ha1*.", kBasicGeometry },
    { Field::WheelAddendum, "Edit9", "h*", "aP2", "1", R::Number, 6, 4, { atLeast(0), kNone },
        "Invalid input of wheel addendum (proportion height) ha2*.", kBasicGeometry },
    { Field::PinionClearance, "Edit10", "c*", "P1", "0.25", R::Number, 0, -1, { atLeast(0), kNone },
        "Invalid input of the pinion tip clearance (proportion height) c1*.", kBasicGeometry },
    { Field::WheelClearance, "Edit11", "c*", "P2", "0.25", R::Number, 0, -1, { atLeast(0), kNone },
        "Invalid input of the wheel tip clearance (proportion height) c2*.", kBasicGeometry },
    { Field::PinionRootRadius, "Edit12", "ρ*", "fP1", "0.38", R::Number, 6, 4, { atLeast(0), kNone },
        "Invalid input of the pinion root rounding radius (proportion height) rof1*.", kHidesZone },
    { Field::WheelRootRadius, "Edit13", "ρ*", "fP2", "0.38", R::Number, 6, 4, { atLeast(0), kNone },
        "Invalid input of the wheel root rounding radius (proportion height) rof2*.", kHidesZone },
    { Field::PinionTipDiameter, "Edit14", "d", "a1", "108.000", R::Number, 6, 3, { above(0), kNone },
        "Invalid input of pinion tip diameter da1", kHidesZone },
    { Field::WheelTipDiameter, "Edit15", "d", "a2", "196.000", R::Number, 6, 3, { above(0), kNone },
        "Invalid input of wheel tip diameter da2", kHidesZone },
    { Field::RotationStep, "Edit16", "ω", "", "1.0000°", R::Angle, 6, 4, { above(0), kNone },
        "Invalid input of pinion rotation angle", kPicture },
    { Field::FilletPoints, "Edit17", "Fillet pts.", "", "10", R::WholeNumber, 0, -1, { atLeast(2), atMost(200) },
        "Invalid input of number of elements for fillet design", kPicture },
    { Field::InvolutePoints, "Edit18", "Invol.pts.", "", "15", R::WholeNumber, 0, -1, { atLeast(2), atMost(200) },
        "Invalid input of number of elements for involute design", kPicture },
    { Field::PinionTeethDrawn, "Edit19", "Pinion", "", "3", R::WholeNumber, 0, 0, { atLeast(0), kNone },
        "Invalid input of number of teeth of pinion for drawing", kPicture },
    { Field::WheelTeethDrawn, "Edit20", "Wheel", "", "3", R::WholeNumber, 0, 0, { atLeast(0), kNone },
        "Invalid input of number of teeth of wheel for drawing", kPicture },
    { Field::Backlash, "Edit21", "j", "n", "0", R::Number, 4, 3, { atLeast(0), kNone },
        "Invalid input of normal backlash", kShape },
} };

// Each row stands at its field's place in the numbering.
static_assert([] {
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (static_cast<std::size_t>(kFields[i].field) != i)
            return false;
    return true;
}());

}  // namespace field_table

// The row of `field`.
constexpr const FieldRow& fieldRow(Field field) { return field_table::kFields[fieldIndex(field)]; }

// Every field, in the window's numbering.
constexpr std::array<Field, kFieldCount> allFields()
{
    std::array<Field, kFieldCount> fields {};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = field_table::kFields[i].field;
    return fields;
}

// Whether `v` lies within the field's limits.
bool withinLimits(Field field, double v);

// The text of a computed value as the rules write it into the field
// (fieldRow(field).width and .decimals).
std::string fieldValueText(Field field, double v);

struct PairDesign;
// The design's value of a field: degrees for the angles, the number of
// points or teeth for the counts.
double fieldValueOf(const PairDesign& design, Field field);

// The inputs that exist once for each gear.
enum class GearInput { Teeth, Shift, Addendum, Clearance, RootRadius, TipDiameter, TeethDrawn };

// The field of `input` for `gear`: gearField(GearInput::Shift, Gear::Wheel)
// is Field::WheelShift.
constexpr Field gearField(GearInput input, Gear gear)
{
    constexpr std::array<PerGear<Field>, 7> fields { {
        { Field::PinionTeeth, Field::WheelTeeth },
        { Field::PinionShift, Field::WheelShift },
        { Field::PinionAddendum, Field::WheelAddendum },
        { Field::PinionClearance, Field::WheelClearance },
        { Field::PinionRootRadius, Field::WheelRootRadius },
        { Field::PinionTipDiameter, Field::WheelTipDiameter },
        { Field::PinionTeethDrawn, Field::WheelTeethDrawn },
    } };
    return fields[static_cast<std::size_t>(input)][gear];
}

}  // namespace trovana
