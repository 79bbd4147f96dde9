#pragma once

#include "forms/backlash_dialog_view.h"
#include "forms/main_window_form.h"
#include "forms/main_window_view.h"

#include <array>
#include <string>

namespace trovana {

// The rules of the backlash dialog "Methods of backlash creating": which of
// the three methods makes the backlash typed into the main window's
// backlash field, and the values that belong to it, against the dialog's
// view. The dialog is opened by that field and writes into the main window
// as well: the backlash into that field, the coefficients of the extra
// addendum modification into the fields of x1 and x2, the strip beside
// them, and the method into its label.
//
// A value typed into one of the dialog's fields is read when the field is
// left or Enter is pressed in it; a refused value is not taken, its message
// is shown and the focus goes back to the field. A field that still shows
// the value the dialog wrote into it is not read again. Switching the method starts
// the new one from zero backlash.
class BacklashDialogForm {
public:
    BacklashDialogForm(MainWindowForm& main, MainWindowView& mainView, BacklashDialogView& view,
                       Reporter& reporter);
    BacklashDialogForm(const BacklashDialogForm&) = delete;
    BacklashDialogForm& operator=(const BacklashDialogForm&) = delete;

    // When the dialog is created: the first two fields locked, the
    // technologies shown, the widened cutter chosen.
    void create();
    // Each time the dialog is shown: the controls and values of the method
    // in force, for the backlash jn of the main window.
    void show();

    // A method, a distribution of the thinning or a technology chosen (also
    // when code checks its radio button).
    void chooseMethod(BacklashMethod method);
    void chooseThinnedGear(ThinnedGear gear);
    void chooseTechnology(ThinningTechnology technology);
    // "To weaken both wheels same" and "To widen a cutter (including a
    // chamfer and a protuberance)" checked, as for a pair without backlash.
    void checkZeroBacklashChoices();

    // A field left, or Enter pressed in it: its value is read. False when it
    // was refused (the focus is back in it).
    bool leaveField(BacklashField field);
    void fieldEnterPressed(BacklashField field);

    // "Esc": back to zero backlash and closed.
    void escButtonClicked();
    // The Esc key: closed as it stands, the values accepted so far in force.
    void escapeKeyPressed();
    void helpClicked();
    // "Ok": the method applied to the pair as built.
    void okClicked();

private:
    bool readCentreDistance(UserAction& action);
    bool readSum(UserAction& action);
    bool readBacklash(UserAction& action);
    bool refuse(BacklashField field, const std::string& message);

    // Back to the zero-backlash base, shown in every field it changes.
    void resetBacklash(UserAction& action);
    // The sketch of the technology chosen.
    void showTechnologySketch();
    // The controls of a method: which groups, sketches and fields it offers,
    // and the strip in the main window for a method that keeps x1 + x2.
    void showMethodControls(BacklashMethod method);
    // Where a shifting taken up again starts from: the backlash of the
    // stored shifted centre distance, or the backlash just typed.
    enum class ShiftStart { FromCentreDistance, FromBacklash };
    void takeMethod(UserAction& action, BacklashMethod method, ShiftStart start);
    // Label6: the centre distance of a zero-backlash pair with `sum`.
    // False when no zero-backlash mesh has that sum (the message is shown).
    bool showCentreDistanceForSum(UserAction& action, double sum);
    // Both coefficients halves of the design's xsumBacklash, shown in the main window.
    // A value written into a field of the dialog, and whether the field
    // still shows it (nothing has been typed over it).
    void writeField(BacklashField field, const std::string& text);
    bool showsWrittenValue(BacklashField field) const;
    void proposeHalfSums();
    void showBacklash();
    // The pair as built with the method in force: its centre distance a and
    // working pressure angle, the coefficients of an extra addendum
    // modification, the method's label in the main window, the contact ratio.
    void buildPairWithMethod(UserAction& action);

    GearPairState& m_state;
    MainWindowForm& m_main;
    MainWindowView& m_mainView;
    BacklashDialogView& m_view;
    Reporter& m_reporter;
    std::array<std::string, 3> m_writtenTexts;
};

}  // namespace trovana
