#pragma once

// A REXS model held in memory, as a file of either form (.rexsj JSON or
// .rexs XML) carries it: components with typed attributes and relations
// whose references name a component and its role. Plain values, no
// knowledge of gears; the codecs (picture/rexs_file.h) read and write it,
// the pair's writer and reader (pair/pair_rexs.h) fill and interpret it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trovana {

// The value types of REXS that the program writes and reads. A value of
// another type (arrays, matrices, references) is kept as Other, with its
// text for messages. A value of the XML form carries no type of its own:
// it is Untyped and its text is read as the attribute requires.
enum class RexsValueType { Boolean, Integer, FloatingPoint, String, Enum, Untyped, Other };

struct RexsValue {
    RexsValueType type = RexsValueType::Untyped;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0;
    std::string text;  // string, enum and untyped values; the name of an Other type

    static RexsValue ofBoolean(bool v);
    static RexsValue ofInteger(std::int64_t v);
    static RexsValue ofNumber(double v);
    static RexsValue ofString(std::string v);
    static RexsValue ofEnum(std::string v);
    static RexsValue untyped(std::string v);

    bool operator==(const RexsValue&) const = default;
};

// The key of a value type in the JSON form: "floating_point", "integer", ...
const char* rexsValueKey(RexsValueType type);

// The value as a person reads it in a message: 25, 0.5, true, "right".
std::string rexsValueText(const RexsValue& value);

struct RexsAttribute {
    std::string id;
    // The unit as the file names it; none when the file gives no unit.
    std::optional<std::string> unit;
    RexsValue value;

    bool operator==(const RexsAttribute&) const = default;
};

struct RexsComponent {
    int id = 0;
    std::string type;
    std::string name;
    std::vector<RexsAttribute> attributes;

    // The first attribute with this id; none when there is none.
    const RexsAttribute* attribute(std::string_view attributeId) const;
    // "Pinion (cylindrical_gear 2)", or "cylindrical_gear 2" without a name.
    std::string label() const;

    bool operator==(const RexsComponent&) const = default;
};

struct RexsRef {
    int id = 0;
    std::string role;
    std::string hint;  // the component type, as a courtesy to readers

    bool operator==(const RexsRef&) const = default;
};

struct RexsRelation {
    int id = 0;
    std::string type;
    std::optional<int> order;
    std::vector<RexsRef> refs;

    // The component id of the first reference with this role; none when
    // there is none.
    std::optional<int> refOf(std::string_view role) const;

    bool operator==(const RexsRelation&) const = default;
};

struct RexsModel {
    std::string version;
    std::string applicationId;
    std::string applicationVersion;
    std::string date;
    std::string applicationLanguage;  // empty: not given
    std::vector<RexsRelation> relations;
    std::vector<RexsComponent> components;

    // The component with this id; none when there is none.
    const RexsComponent* component(int id) const;

    bool operator==(const RexsModel&) const = default;
};

// A model read from text or a file, or why there is none.
struct RexsFileReading {
    std::optional<RexsModel> model;
    std::string error;
};

// The version of REXS the program writes and reads.
inline constexpr std::string_view kRexsVersion = "1.4";

}  // namespace trovana
