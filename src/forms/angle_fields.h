#pragma once

// What the angle fields of the main window and of the tool dialog share:
// the text read on leaving, and the degrees typed as D.MMSS.

#include "model/angles.h"
#include "model/gear_pair_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace trovana {

// The decimal notation shows an angle with this sign after its number.
inline constexpr std::string_view kDegreeSign = "°";

// The text of angle field n being left, or nothing when it is left as it
// was entered (`textAtEntry`, forgotten after a refusal). In decimal
// notation the degree sign is dropped from the text and from the field.
template <class View>
std::optional<std::string> angleTextToRead(View& view, int n, const std::optional<std::string>& textAtEntry,
                                           bool dmsMode)
{
    std::string text = view.fieldText(n);
    if (textAtEntry && text == *textAtEntry)
        return std::nullopt;
    if (!dmsMode && text.ends_with(kDegreeSign)) {
        text.erase(text.size() - kDegreeSign.size());
        view.setFieldText(n, text);
    }
    return text;
}

// Reads `typed` as D.MMSS into the DMS fields of the state; the refusal,
// empty when it is an angle. A refusal belongs to the field that is left:
// no DMS error stays marked.
inline std::string_view readTypedDms(GearPairState& s, double typed)
{
    const std::string_view refusal = readDmsNumber(s.dms, typed);
    if (!refusal.empty())
        s.dms.dmsError = false;
    return refusal;
}

}  // namespace trovana
