#pragma once

// How a window asks the user for a colour. The program opens the full
// colour dialog with custom colours; tests answer without a dialog.

#include "forms/appearance_styles.h"

#include <QColor>

#include <optional>

class QWidget;

namespace trovana {

// Asks the user for a colour; the program's is the colour dialog, a test's
// answers itself.
class ColourPicker {
public:
    virtual ~ColourPicker() = default;
    // The colour chosen, starting from `initial`; none when cancelled.
    virtual std::optional<QColor> pick(QWidget* parent, const QColor& initial) = 0;
};

// The platform's colour dialog, modal, with its custom colours (kept for
// the whole run).
class DialogColourPicker : public ColourPicker {
public:
    std::optional<QColor> pick(QWidget* parent, const QColor& initial) override;
};

// The colour chosen through `picker`, as the rules of the windows take it.
std::optional<Rgb> askForColour(ColourPicker& picker, QWidget* parent, Rgb initial);

}  // namespace trovana
