#pragma once

// The Fellow cutter dialog as its rules see it: the fields of the cutter's
// teeth z0 (1), its addendum modification x0 (2) and its tip rounding
// radius factor (3), the "Fully rounded tip" box and the three result
// values.

#include "forms/field_view.h"

namespace trovana {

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

class FellowCutterView : public FieldView<CutterControl> {
public:
    // The box shows `rounding`; no handler runs.
    virtual void showTipRounding(TipRounding rounding) = 0;
    virtual void makeFieldReadOnly(int field) = 0;
    virtual void makeFieldEditable(int field) = 0;
    // The dialog is hidden and its modal loop ends.
    virtual void closeDialog() = 0;

protected:
    ~FellowCutterView() = default;
};

}  // namespace trovana
