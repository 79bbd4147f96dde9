#pragma once

// The backlash, Fellow cutter and starting position dialogs without widgets:
// a recording view for each (support/recording_dialog_views.h), whose form a
// test attaches among the program's forms, and a window host that runs the
// backlash dialog's rules while the dialog is "open".

#include "forms/backlash_dialog_form.h"
#include "forms/fellow_cutter_form.h"
#include "forms/main_window_form_fixture.h"
#include "forms/starting_position_form.h"
#include "support/recording_dialog_views.h"

#include <functional>

namespace trovana::testing {

// The backlash dialog shown (its rules run as when it is shown) and then
// used by the test's script while it is "open", as the dialog's modal run.
template <class Base = CountingWindowHost> struct WithBacklashDialog : Base {
    BacklashDialogForm* backlash = nullptr;
    RecordingBacklashView* backlashView = nullptr;
    std::function<void()> script;

    void showBacklashDialog() override
    {
        Base::showBacklashDialog();
        backlashView->closed.reset();
        backlash->show();
        if (script)
            script();
        // A dialog the script left open is closed by its Esc key.
        if (!backlashView->closed)
            backlash->escapeKeyPressed();
    }
};

}  // namespace trovana::testing
