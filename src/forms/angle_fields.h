#pragma once

// What the angle fields of the main window and of the tool dialog share:
// the text read on leaving.

#include <optional>
#include <string>
#include <string_view>

namespace trovana {

// The decimal notation shows an angle with this sign after its number.
inline constexpr std::string_view kDegreeSign = "°";

// The text of an angle field being left, or nothing when it is left as it
// was entered (`textAtEntry`, forgotten after a refusal). In decimal
// notation the degree sign is dropped from the text and from the field.
template <class View, class FieldId>
std::optional<std::string> angleTextToRead(
    View& view, FieldId field, const std::optional<std::string>& textAtEntry, bool dmsMode)
{
    std::string text = view.fieldText(field);
    if (textAtEntry && text == *textAtEntry)
        return std::nullopt;
    if (!dmsMode && text.ends_with(kDegreeSign)) {
        text.erase(text.size() - kDegreeSign.size());
        view.setFieldText(field, text);
    }
    return text;
}

}  // namespace trovana
