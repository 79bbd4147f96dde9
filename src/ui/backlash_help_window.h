#pragma once

#include "ui/text_help_window.h"

namespace trovana {

// The help window of the backlash dialog: how each of the three methods
// makes the backlash, "Backlash input", in a fixed-pitch font. Not modal;
// Esc closes it.
class BacklashHelpWindow : public TextHelpWindow {
    Q_OBJECT

public:
    explicit BacklashHelpWindow(QWidget* parent = nullptr);

    // The lines of the help text, exactly as shown.
    static QStringList helpLines();
};

}  // namespace trovana
