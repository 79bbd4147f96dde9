#pragma once

#include "ui/text_help_window.h"

namespace trovana {

// The help window of the main window: the keys and inputs of the picture,
// "Imaging rules", in a fixed-pitch font. Not modal; Esc closes it.
class HelpWindow : public TextHelpWindow {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The lines of the help text, exactly as shown.
    static QStringList helpLines();
};

}  // namespace trovana
