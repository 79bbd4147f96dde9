#pragma once

// How the appearance window asks where to save the picture. The program
// opens the save dialog; tests answer without one.

#include "forms/picture_saving.h"

#include <QString>

#include <optional>

class QWidget;

namespace trovana {

// Asks the user for the file to save the picture in; the program's is the
// save dialog, a test's answers itself.
class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    // The file chosen, none when cancelled.
    virtual std::optional<QString> choose(QWidget* parent, const SaveDialogSettings& settings) = 0;
};

// The save dialog, modal: it confirms before overwriting a file, and a
// file in a folder that does not exist is not accepted (the dialog says so
// and stays open).
class DialogSaveFileChooser : public SaveFileChooser {
public:
    std::optional<QString> choose(QWidget* parent, const SaveDialogSettings& settings) override;
};

}  // namespace trovana
