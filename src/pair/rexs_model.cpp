/*
 * Holds the values, components and relations of a REXS model in memory and answers lookups on
 * them. A value is a type tag plus the one field that the tag selects; the factories set both
 * together, and the key and text functions switch on the tag. Lookups go through the lists in
 * order, and an id found by role in a relation can be handed to the model to get its component.
 */
#include "pair/rexs_model.h"

#include "model/number_format.h"

namespace trovana {

RexsValue RexsValue::ofBoolean(bool v)
{
    RexsValue value;
    value.type = RexsValueType::Boolean;
    value.boolean = v;
    return value;
}

RexsValue RexsValue::ofInteger(std::int64_t v)
{
    RexsValue value;
    value.type = RexsValueType::Integer;
    value.integer = v;
    return value;
}

RexsValue RexsValue::ofNumber(double v)
{
    RexsValue value;
    value.type = RexsValueType::FloatingPoint;
    value.number = v;
    return value;
}

RexsValue RexsValue::ofString(std::string v)
{
    RexsValue value;
    value.type = RexsValueType::String;
    value.text = std::move(v);
    return value;
}

RexsValue RexsValue::ofEnum(std::string v)
{
    RexsValue value;
    value.type = RexsValueType::Enum;
    value.text = std::move(v);
    return value;
}

// Shares the `text` field with strings and enums; only the tag tells them apart.
RexsValue RexsValue::untyped(std::string v)
{
    RexsValue value;
    value.type = RexsValueType::Untyped;
    value.text = std::move(v);
    return value;
}

// Untyped and Other have no key and fall through to the last return.
const char* rexsValueKey(RexsValueType type)
{
    switch (type) {
    case RexsValueType::Boolean:
        return "boolean";
    case RexsValueType::Integer:
        return "integer";
    case RexsValueType::FloatingPoint:
        return "floating_point";
    case RexsValueType::String:
        return "string";
    case RexsValueType::Enum:
        return "enum";
    case RexsValueType::Untyped:
    case RexsValueType::Other:
        break;
    }
    return "";
}

// Strings and enums are quoted, so the string "5" differs from the integer 5. For Other, `text`
// holds the name of the type, not a value.
std::string rexsValueText(const RexsValue& value)
{
    switch (value.type) {
    case RexsValueType::Boolean:
        return value.boolean ? "true" : "false";
    case RexsValueType::Integer:
        return std::to_string(value.integer);
    case RexsValueType::FloatingPoint:
        return exactText(value.number);
    case RexsValueType::String:
    case RexsValueType::Enum:
        return "\"" + value.text + "\"";
    case RexsValueType::Untyped:
        return value.text;
    case RexsValueType::Other:
        return "a value of type " + value.text;
    }
    return {};
}

// The first match wins if an id occurs twice. The pointer leads into this component's own list and
// must not outlive it; null means not found.
const RexsAttribute* RexsComponent::attribute(std::string_view attributeId) const
{
    for (const RexsAttribute& a : attributes)
        if (a.id == attributeId)
            return &a;
    return nullptr;
}

// A component named Wheel of type ring_gear with id 3 gives "Wheel (ring_gear 3)", without a name
// just "ring_gear 3".
std::string RexsComponent::label() const
{
    const std::string kind = type + " " + std::to_string(id);
    return name.empty() ? kind : name + " (" + kind + ")";
}

// None, rather than a special number, marks a missing role, so every int remains usable as an id.
std::optional<int> RexsRelation::refOf(std::string_view role) const
{
    for (const RexsRef& ref : refs)
        if (ref.role == role)
            return ref.id;
    return std::nullopt;
}

const RexsComponent* RexsModel::component(int id) const
{
    for (const RexsComponent& c : components)
        if (c.id == id)
            return &c;
    return nullptr;
}

}  // namespace trovana
