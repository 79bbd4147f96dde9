#pragma once

// The backlash dialog as its rules see it: its three fields and the
// controls the rules show, hide, check, focus or write.

#include "forms/field_view.h"

namespace trovana {

// The dialog's fields ("Edit1" to "Edit3").
enum class BacklashField {
    CentreDistance,  // the shifted centre distance a
    Sum,  // the sum x1 + x2 of an extra addendum modification
    Backlash,  // the normal backlash jn
};

// The dialog's controls its rules know, besides the fields.
enum class BacklashControl {
    DirectMethod,      // "Direct input of backlash"
    ExtraAmcMethod,    // "Backlash by extra AMC   (a  const.)"
    ShiftMethod,       // "Backlash by wheels shifting   (x   konst.)"
    WeakenBoth,        // "To weaken both wheels same"
    WeakenPinion,      // "To weaken only pinion"
    WeakenWheel,       // "To weaken only wheel"
    WidenCutter,       // "To widen a cutter (including a chamfer and a protuberance)"
    RegrindInvolute,   // "To weaken by regrinding of an involute"
    DirectGroup,       // "Direct input", holding the three weakenings
    TechnologyGroup,   // "Technology", holding the two technologies
    CutterSketch,      // the sketch of the widened cutter
    RegrindSketch,     // the sketch of the reground involute
    CentreDistanceWithoutBacklash,  // the value after "a   without backlash ="
};

// How the dialog ends its modal run.
enum class DialogResult { Accepted, Rejected };

// The backlash dialog's widgets as its rules see them.
class BacklashDialogView : public FieldView<BacklashField, BacklashControl> {
public:
    virtual void setFieldEnabled(BacklashField field, bool enabled) = 0;
    // Checks a radio button (and unchecks the others of its group) without
    // running its handler.
    virtual void setChecked(BacklashControl control, bool checked) = 0;
    virtual void closeDialog(DialogResult result) = 0;
    // The help window of the dialog, not modal.
    virtual void showHelpWindow() = 0;

protected:
    ~BacklashDialogView() = default;
};

}  // namespace trovana
