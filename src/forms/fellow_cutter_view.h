#pragma once

// The Fellow cutter dialog as its rules see it: the fields of the cutter's
// teeth, its addendum modification and its tip rounding radius factor, the
// "Fully rounded tip" box and the three result values.

#include "forms/field_view.h"

namespace trovana {

// The dialog's fields ("Edit1" to "Edit3").
enum class CutterField {
    Teeth,  // z0
    Shift,  // x0
    TipRadius,  // rho*a0
};

// The dialog's controls its rules know, besides the fields.
enum class CutterControl {
    FullRoundTipBox,      // "Fully rounded tip"
    TipDiameterValue,     // da0 [mm]
    TipThicknessValue,    // sa0 [mm]
    RoundingHeightValue,  // ca0 [mm]
    OkButton,             // "&OK"
};

// What "Fully rounded tip" shows: unchecked, the tip rounding radius is the
// factor typed; checked, the tip is one arc tangent to both flanks.
enum class TipRounding { AsTyped, FullyRounded };

// The Fellow cutter dialog's widgets as its rules see them.
class FellowCutterView : public FieldView<CutterField, CutterControl> {
public:
    // The box shows `rounding`; no handler runs.
    virtual void showTipRounding(TipRounding rounding) = 0;
    virtual void makeFieldReadOnly(CutterField field) = 0;
    virtual void makeFieldEditable(CutterField field) = 0;
    // The dialog is hidden and its modal loop ends.
    virtual void closeDialog() = 0;

protected:
    ~FellowCutterView() = default;
};

}  // namespace trovana
