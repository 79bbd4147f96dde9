#pragma once

// What the session types into the fields: values a designer would give,
// per window and field, and texts no field should take.

#include <QString>

#include <vector>

namespace trovana::driver {

// The good values for a field of a window (by their object names); a list
// of common numbers for a field not in the table.
const std::vector<const char*>& goodTexts(const QString& window, const QString& field);

// Texts that are no number, no number of the field's kind, or numbers far
// out of any field's range.
const std::vector<const char*>& wrongTexts();

// Small changes of a shown number, as factors and as steps.
const std::vector<double>& changeFactors();
const std::vector<double>& changeSteps();

}  // namespace trovana::driver
