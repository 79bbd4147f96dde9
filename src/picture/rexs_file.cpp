/*
 * Turns REXS gear models into text and back, in a JSON and an XML form that share one RexsModel.
 * Reading a file checks its size, takes the form from the first significant character of the
 * content and hands the bytes to the parser of that form, which gives back either a model or an
 * error sentence. Writing goes the other way: the form comes from the path's suffix, the whole
 * text is built in memory, and only then is the file opened and replaced. The two forms differ in
 * what they know of a value: JSON names its type by the key, while XML yields untyped text. The
 * functions share no state, so a model can be parsed, changed and written in any order.
 */
#include "picture/rexs_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace trovana {

namespace {

// Files larger than this are no gear data (REXS models of whole gear units
// stay well below).
constexpr qint64 kLargestFile = 256 * 1024 * 1024;

// Both conversions go through UTF-8, so the model's std::string fields hold UTF-8 whatever the
// platform's own encoding.
QString qt(const std::string& s) { return QString::fromStdString(s); }
std::string plain(const QString& s) { return s.toStdString(); }

// A failed reading has no model and a non-empty error; the parsers' successful return is the
// mirror image, a model and an empty error.
RexsFileReading failure(std::string error) { return {std::nullopt, std::move(error)}; }

// The reason is a clause that completes the sentence, so it is passed without a capital or a full
// stop.
RexsFileReading noModel(const std::string& why) { return failure("The file is no REXS model: " + why + "."); }

// The value keys of the JSON form other than the five the program knows.
constexpr const char* kOtherValueKeys[] = {
    "reference_component", "file_reference", "floating_point_array", "floating_point_array_coded", "integer_array",
    "integer_array_coded", "boolean_array", "string_array", "enum_array", "floating_point_matrix",
    "floating_point_matrix_coded", "integer_matrix", "boolean_matrix", "string_matrix", "array_of_integer_arrays",
};

// --- JSON ---

std::optional<int> jsonId(const QJsonValue& v)
{
    // A missing key gives an undefined value, which is no double either, so absent and wrongly
    // typed ids both end here.
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The range is tested before the cast, because converting a double outside the range of int is
    // undefined. So 7 and 7.0 both give 7, while 7.5 and 3000000000 give nothing.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

// The type of a value is told by which key the attribute carries, and the first match in this
// order wins: an attribute with both "integer" and "string" is read as an integer. A key whose
// content has the wrong type gives an Other value that carries the key's name as its text, so the
// attribute stays in the model instead of failing the file.
RexsValue jsonValue(const QJsonObject& attribute)
{
    if (attribute.contains(QStringLiteral("boolean"))) {
        const QJsonValue v = attribute.value(QStringLiteral("boolean"));
        return v.isBool() ? RexsValue::ofBoolean(v.toBool()) : RexsValue{RexsValueType::Other, false, 0, 0, "boolean"};
    }
    if (attribute.contains(QStringLiteral("integer"))) {
        const QJsonValue v = attribute.value(QStringLiteral("integer"));
        // JSON numbers arrive as doubles, which hold whole numbers exactly up to 2^53, about
        // 9.007e15. Below 9e15 the cast is therefore exact; 20 becomes the integer 20, while 20.5
        // or 1e16 is kept as a number.
        const double d = v.toDouble();
        // A number that is no whole one stays a number, for the reader to refuse.
        if (v.isDouble() && d == std::floor(d) && std::abs(d) < 9e15)
            return RexsValue::ofInteger(static_cast<std::int64_t>(d));
        return v.isDouble() ? RexsValue::ofNumber(d) : RexsValue{RexsValueType::Other, false, 0, 0, "integer"};
    }
    if (attribute.contains(QStringLiteral("floating_point"))) {
        const QJsonValue v = attribute.value(QStringLiteral("floating_point"));
        // A null is told apart from other wrong content, by the text "null" in place of the key's
        // name.
        return v.isDouble() ? RexsValue::ofNumber(v.toDouble())
                            : RexsValue{RexsValueType::Other, false, 0, 0, v.isNull() ? "null" : "floating_point"};
    }
    // Here the content is not checked: toString() gives an empty string for anything that is no
    // JSON string, so a number under this key reads as empty text.
    if (attribute.contains(QStringLiteral("string")))
        return RexsValue::ofString(plain(attribute.value(QStringLiteral("string")).toString()));
    if (attribute.contains(QStringLiteral("enum")))
        return RexsValue::ofEnum(plain(attribute.value(QStringLiteral("enum")).toString()));
    for (const char* key : kOtherValueKeys)
        if (attribute.contains(QLatin1String(key)))
            return {RexsValueType::Other, false, 0, 0, key};
    // No known key at all, for instance an attribute with nothing but an id and a unit.
    return {RexsValueType::Other, false, 0, 0, "none"};
}

// Stops at the first structural fault and drops what was read so far, so a caller gets a whole
// model or none. Faults in single values do not stop it; jsonValue turns those into Other values.
RexsFileReading parseJson(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        // Qt's offset lies at or just after the fault.
        return failure("The file is not JSON: " + plain(error.errorString()) + " near character "
                       + std::to_string(std::max(error.offset, 1)) + ".");
    const QJsonObject root = document.object();
    // object() on a document that holds an array gives an empty object, so taking the root before
    // this test does no harm.
    if (!document.isObject() || !root.value(QStringLiteral("model")).isObject())
        return noModel("it has no \"model\" object");
    const QJsonObject m = root.value(QStringLiteral("model")).toObject();
    RexsModel model;
    if (!m.value(QStringLiteral("version")).isString())
        return noModel("its model has no version");
    model.version = plain(m.value(QStringLiteral("version")).toString());
    // This and the next three fields are optional: when absent or no string they become empty,
    // unlike the version above.
    model.applicationId = plain(m.value(QStringLiteral("applicationId")).toString());
    model.applicationVersion = plain(m.value(QStringLiteral("applicationVersion")).toString());
    model.date = plain(m.value(QStringLiteral("date")).toString());
    model.applicationLanguage = plain(m.value(QStringLiteral("applicationLanguage")).toString());
    // Both lists must be present, though either may be empty.
    if (!m.value(QStringLiteral("components")).isArray() || !m.value(QStringLiteral("relations")).isArray())
        return noModel("its model has no list of components and relations");

    for (const QJsonValue& c : m.value(QStringLiteral("components")).toArray()) {
        const QJsonObject object = c.toObject();
        // The id is worked out before the checks below because toObject() on something else gives
        // an empty object, whose id is then simply missing.
        const std::optional<int> id = jsonId(object.value(QStringLiteral("id")));
        if (!c.isObject() || !id || !object.value(QStringLiteral("type")).isString() || !object.value(QStringLiteral("attributes")).isArray())
            return noModel("a component has no whole id, type or list of attributes");
        RexsComponent component{*id, plain(object.value(QStringLiteral("type")).toString()), plain(object.value(QStringLiteral("name")).toString()), {}};
        for (const QJsonValue& a : object.value(QStringLiteral("attributes")).toArray()) {
            const QJsonObject attribute = a.toObject();
            if (!a.isObject() || !attribute.value(QStringLiteral("id")).isString())
                return noModel("an attribute of " + component.label() + " has no id");
            RexsAttribute read{plain(attribute.value(QStringLiteral("id")).toString()), std::nullopt, jsonValue(attribute)};
            // An absent unit stays unset and an empty one is kept as an empty string; the writers
            // keep the same distinction.
            if (attribute.contains(QStringLiteral("unit")))
                read.unit = plain(attribute.value(QStringLiteral("unit")).toString());
            component.attributes.push_back(std::move(read));
        }
        model.components.push_back(std::move(component));
    }
    for (const QJsonValue& r : m.value(QStringLiteral("relations")).toArray()) {
        const QJsonObject object = r.toObject();
        const std::optional<int> id = jsonId(object.value(QStringLiteral("id")));
        if (!r.isObject() || !id || !object.value(QStringLiteral("type")).isString() || !object.value(QStringLiteral("refs")).isArray())
            return noModel("a relation has no whole id, type or list of references");
        RexsRelation relation{*id, plain(object.value(QStringLiteral("type")).toString()), std::nullopt, {}};
        // An order that is no whole number is dropped and the relation is kept, whereas a bad id
        // refuses the file.
        if (object.contains(QStringLiteral("order")))
            relation.order = jsonId(object.value(QStringLiteral("order")));
        for (const QJsonValue& f : object.value(QStringLiteral("refs")).toArray()) {
            const QJsonObject ref = f.toObject();
            // Only the form of the id is checked; whether a component with that id exists is not
            // looked up here.
            const std::optional<int> refId = jsonId(ref.value(QStringLiteral("id")));
            if (!refId)
                return noModel("a reference of relation " + std::to_string(*id) + " names no component id");
            relation.refs.push_back(
                {*refId, plain(ref.value(QStringLiteral("role")).toString()), plain(ref.value(QStringLiteral("hint")).toString())});
        }
        model.relations.push_back(std::move(relation));
    }
    return {std::move(model), {}};
}

// Expects a value that writable() has let through. An Other value would come out as a JSON null,
// and so would a number that is not finite.
QJsonValue jsonOf(const RexsValue& value)
{
    switch (value.type) {
    case RexsValueType::Boolean:
        return value.boolean;
    case RexsValueType::Integer:
        // The cast picks the qint64 constructor of QJsonValue; std::int64_t can be a distinct type
        // of the same width, for which the overloads would be ambiguous.
        return static_cast<qint64>(value.integer);
    case RexsValueType::FloatingPoint:
        return value.number;
    case RexsValueType::String:
    case RexsValueType::Enum:
    case RexsValueType::Untyped:
        return qt(value.text);
    case RexsValueType::Other:
        break;
    }
    return {};
}

// A value the JSON form can hold: never a NaN or an infinity, which Qt would
// write as null.
bool writable(const RexsValue& value)
{
    if (value.type == RexsValueType::FloatingPoint)
        return std::isfinite(value.number);
    // Other values hold only the name of what was found, not its content, so there is nothing to
    // write back.
    return value.type != RexsValueType::Other;
}

// Builds the tree from the inside out, since QJsonObject and QJsonArray are inserted by value: a
// list has to be complete before it is put into its parent. Objects sort their keys, so the order
// of the inserts does not show in the file, while arrays keep the order of the model.
std::string jsonText(const RexsModel& model)
{
    QJsonObject m;
    m.insert(QStringLiteral("version"), qt(model.version));
    m.insert(QStringLiteral("applicationId"), qt(model.applicationId));
    m.insert(QStringLiteral("applicationVersion"), qt(model.applicationVersion));
    m.insert(QStringLiteral("date"), qt(model.date));
    // An empty language is left out altogether; the parser reads the missing key back as empty.
    if (!model.applicationLanguage.empty())
        m.insert(QStringLiteral("applicationLanguage"), qt(model.applicationLanguage));
    QJsonArray relations;
    for (const RexsRelation& r : model.relations) {
        QJsonObject relation{{QStringLiteral("id"), r.id}, {QStringLiteral("type"), qt(r.type)}};
        if (r.order)
            relation.insert(QStringLiteral("order"), *r.order);
        QJsonArray refs;
        for (const RexsRef& ref : r.refs)
            refs.append(QJsonObject{{QStringLiteral("id"), ref.id}, {QStringLiteral("role"), qt(ref.role)}, {QStringLiteral("hint"), qt(ref.hint)}});
        relation.insert(QStringLiteral("refs"), refs);
        relations.append(relation);
    }
    m.insert(QStringLiteral("relations"), relations);
    QJsonArray components;
    for (const RexsComponent& c : model.components) {
        QJsonArray attributes;
        for (const RexsAttribute& a : c.attributes) {
            // The attribute is left out whole, id and unit included, and the caller is not told.
            // Both writers apply the same test, so both forms drop the same attributes.
            if (!writable(a.value))
                continue;
            QJsonObject attribute{{QStringLiteral("id"), qt(a.id)}};
            if (a.unit)
                attribute.insert(QStringLiteral("unit"), qt(*a.unit));
            // An untyped value, as the XML parser makes them, is written under the key for
            // strings: 12.5 read from XML becomes the text "12.5" in JSON, not a number.
            attribute.insert(QLatin1String(rexsValueKey(a.value.type == RexsValueType::Untyped ? RexsValueType::String
                                                                                               : a.value.type)),
                             jsonOf(a.value));
            attributes.append(attribute);
        }
        components.append(
            QJsonObject{{QStringLiteral("id"), c.id}, {QStringLiteral("type"), qt(c.type)}, {QStringLiteral("name"), qt(c.name)}, {QStringLiteral("attributes"), attributes}});
    }
    m.insert(QStringLiteral("components"), components);
    return QJsonDocument(QJsonObject{{QStringLiteral("model"), m}}).toJson(QJsonDocument::Indented).toStdString();
}

// --- XML ---

std::optional<int> xmlId(const QXmlStreamAttributes& attributes, const QString& name)
{
    // A missing, empty or out-of-range id leaves ok false. The text must be a plain integer, so
    // "12" is taken and "12.0" is not, although the JSON form accepts 12.0.
    bool ok = false;
    const int id = attributes.value(name).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

// The text of an attribute element; an array or a matrix inside it is
// another value type, skipped.
RexsValue xmlValue(QXmlStreamReader& xml)
{
    // The reader may deliver one text in several pieces, for example around a comment, so the
    // pieces are joined.
    QString text;
    bool nested = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters)
            text += xml.text();
        else if (token == QXmlStreamReader::StartElement) {
            nested = true;
            // Moves past the end tag of the inner element; otherwise that tag would be taken for
            // the end of the attribute.
            xml.skipCurrentElement();
        } else if (token == QXmlStreamReader::EndElement)
            break;
    }
    if (nested)
        return {RexsValueType::Other, false, 0, 0, "array"};
    // The element does not say which type its text has, so the text is kept as it stands, without
    // the white space around it.
    return RexsValue::untyped(plain(text.trimmed()));
}

// Walks the file once with a pull reader. Each readNextStartElement() loop covers the children of
// one element and ends at that element's end tag, so a loop body must consume its child
// completely, by an inner loop, by xmlValue() or by skipCurrentElement(). A branch that left a
// child half read would shift the nesting for all loops around it. Unknown elements are skipped,
// and missing lists just leave the model's lists empty.
RexsFileReading parseXml(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    RexsModel model;
    std::string structure;
    // False means either a syntax error or a document that ended without an element, hence the two
    // messages.
    if (!xml.readNextStartElement()) {
        if (xml.hasError())
            return failure("The file is not XML: " + plain(xml.errorString()) + " (line "
                           + std::to_string(xml.lineNumber()) + ").");
        return noModel("it holds no element");
    }
    if (xml.name() != QStringLiteral("model"))
        return noModel("its root element is <" + plain(xml.name().toString()) + ">, not <model>");
    const QXmlStreamAttributes top = xml.attributes();
    if (!top.hasAttribute(QStringLiteral("version")))
        return noModel("its model has no version");
    model.version = plain(top.value(QStringLiteral("version")).toString());
    model.applicationId = plain(top.value(QStringLiteral("applicationId")).toString());
    model.applicationVersion = plain(top.value(QStringLiteral("applicationVersion")).toString());
    model.date = plain(top.value(QStringLiteral("date")).toString());
    model.applicationLanguage = plain(top.value(QStringLiteral("applicationLanguage")).toString());

    // A structural fault found inside a list breaks only the inner loop, with the reader still in
    // the middle of it. The test of structure then ends this loop too, and the rest of the file is
    // not read.
    while (xml.readNextStartElement() && structure.empty()) {
        if (xml.name() == QStringLiteral("relations")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QStringLiteral("relation")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const QXmlStreamAttributes a = xml.attributes();
                const std::optional<int> id = xmlId(a, QStringLiteral("id"));
                if (!id) {
                    structure = "a relation has no whole id";
                    break;
                }
                RexsRelation relation{*id, plain(a.value(QStringLiteral("type")).toString()), std::nullopt, {}};
                if (a.hasAttribute(QStringLiteral("order")))
                    relation.order = xmlId(a, QStringLiteral("order"));
                while (xml.readNextStartElement()) {
                    if (xml.name() == QStringLiteral("ref")) {
                        const QXmlStreamAttributes r = xml.attributes();
                        // A reference without a whole id is left out and the relation goes on,
                        // where the JSON parser refuses the file.
                        if (const std::optional<int> refId = xmlId(r, QStringLiteral("id")))
                            relation.refs.push_back(
                                {*refId, plain(r.value(QStringLiteral("role")).toString()), plain(r.value(QStringLiteral("hint")).toString())});
                    }
                    // Needed for a ref as well as for unknown elements, since reading its
                    // attributes does not move the reader past its end tag.
                    xml.skipCurrentElement();
                }
                model.relations.push_back(std::move(relation));
            }
        } else if (xml.name() == QStringLiteral("components")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QStringLiteral("component")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const QXmlStreamAttributes a = xml.attributes();
                const std::optional<int> id = xmlId(a, QStringLiteral("id"));
                if (!id) {
                    structure = "a component has no whole id";
                    break;
                }
                RexsComponent component{*id, plain(a.value(QStringLiteral("type")).toString()), plain(a.value(QStringLiteral("name")).toString()), {}};
                while (xml.readNextStartElement()) {
                    if (xml.name() != QStringLiteral("attribute")) {
                        xml.skipCurrentElement();
                        continue;
                    }
                    const QXmlStreamAttributes t = xml.attributes();
                    RexsAttribute attribute{plain(t.value(QStringLiteral("id")).toString()), std::nullopt, {}};
                    if (t.hasAttribute(QStringLiteral("unit")))
                        attribute.unit = plain(t.value(QStringLiteral("unit")).toString());
                    // Reads up to and including the end tag of the attribute element, so no skip
                    // follows. The id and unit are taken before, while the reader still stands on
                    // the start tag.
                    attribute.value = xmlValue(xml);
                    component.attributes.push_back(std::move(attribute));
                }
                model.components.push_back(std::move(component));
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // The loops above end in the same way at an end tag and at an error, so without this test a
    // file cut off in the middle would pass as a shorter model. It comes before the structural
    // fault, so a syntax error met by then is the one reported.
    if (xml.hasError())
        return failure("The file is not XML: " + plain(xml.errorString()) + " (line " + std::to_string(xml.lineNumber())
                       + ").");
    if (!structure.empty())
        return noModel(structure);
    return {std::move(model), {}};
}

// Like jsonOf(), meant for values that writable() accepts; an Other value would give empty text.
QString xmlText(const RexsValue& value)
{
    switch (value.type) {
    case RexsValueType::Boolean:
        return value.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case RexsValueType::Integer:
        return QString::number(value.integer);
    case RexsValueType::FloatingPoint:
        // The shortest digits that read back as the same double: 0.1 is written as 0.1, not as
        // 0.10000000000000001. QString::number() uses a decimal point in every locale.
        return QString::number(value.number, 'g', QLocale::FloatingPointShortest);
    case RexsValueType::String:
    case RexsValueType::Enum:
    case RexsValueType::Untyped:
        return qt(value.text);
    case RexsValueType::Other:
        break;
    }
    return {};
}

// Writes in stream order, so the attributes of an element must come right after its start and
// before any child or text, which closes the start tag. Every writeStartElement() needs its
// writeEndElement().
std::string xmlDocument(const RexsModel& model)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("model"));
    xml.writeAttribute(QStringLiteral("applicationId"), qt(model.applicationId));
    xml.writeAttribute(QStringLiteral("applicationVersion"), qt(model.applicationVersion));
    xml.writeAttribute(QStringLiteral("date"), qt(model.date));
    xml.writeAttribute(QStringLiteral("version"), qt(model.version));
    if (!model.applicationLanguage.empty())
        xml.writeAttribute(QStringLiteral("applicationLanguage"), qt(model.applicationLanguage));
    xml.writeStartElement(QStringLiteral("relations"));
    for (const RexsRelation& r : model.relations) {
        xml.writeStartElement(QStringLiteral("relation"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(r.id));
        xml.writeAttribute(QStringLiteral("type"), qt(r.type));
        if (r.order)
            xml.writeAttribute(QStringLiteral("order"), QString::number(*r.order));
        for (const RexsRef& ref : r.refs) {
            // The attributes written next still belong to this element. It closes itself, so it
            // has no writeEndElement().
            xml.writeEmptyElement(QStringLiteral("ref"));
            xml.writeAttribute(QStringLiteral("hint"), qt(ref.hint));
            xml.writeAttribute(QStringLiteral("id"), QString::number(ref.id));
            xml.writeAttribute(QStringLiteral("role"), qt(ref.role));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("components"));
    for (const RexsComponent& c : model.components) {
        xml.writeStartElement(QStringLiteral("component"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(c.id));
        xml.writeAttribute(QStringLiteral("name"), qt(c.name));
        xml.writeAttribute(QStringLiteral("type"), qt(c.type));
        for (const RexsAttribute& a : c.attributes) {
            if (!writable(a.value))
                continue;
            xml.writeStartElement(QStringLiteral("attribute"));
            xml.writeAttribute(QStringLiteral("id"), qt(a.id));
            if (a.unit)
                xml.writeAttribute(QStringLiteral("unit"), qt(*a.unit));
            // Escapes characters such as < and & in the text.
            xml.writeCharacters(xmlText(a.value));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes.toStdString();
}

}  // namespace

// Only the suffix .rexs, in any case, selects XML: "gear.REXS" is XML, while "gear.rexsj",
// "gear.json" and a name without a dot are JSON. This serves writing; reading looks at the
// content.
RexsForm rexsFormFor(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return RexsForm::Json;
    return QString::fromUtf8(path.substr(dot).data(), static_cast<qsizetype>(path.size() - dot))
                   .compare(QStringLiteral(".rexs"), Qt::CaseInsensitive)
            == 0
        ? RexsForm::Xml
        : RexsForm::Json;
}

RexsFileReading parseRexs(std::string_view text, std::optional<RexsForm> form)
{
    if (!form) {
        // Skips white space and the three bytes of a UTF-8 byte order mark, then looks for the <
        // that opens any XML document. Text with nothing else in it goes to the JSON parser, which
        // reports it as faulty.
        const std::size_t first = text.find_first_not_of(" \t\r\n\xef\xbb\xbf");
        form = first != std::string_view::npos && text[first] == '<' ? RexsForm::Xml : RexsForm::Json;
    }
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    return *form == RexsForm::Xml ? parseXml(bytes) : parseJson(bytes);
}

// No form is passed on, so a file is read by its content even when its suffix suggests the other
// form.
RexsFileReading readRexsFile(const std::string& path)
{
    QFile file(qt(path));
    if (!file.open(QIODevice::ReadOnly))
        return failure("The file " + path + " cannot be read: " + plain(file.errorString()) + ".");
    // Checked before readAll(), so that an oversized file is refused without being loaded. A file
    // of exactly 256 MiB, 268435456 bytes, still passes.
    if (file.size() > kLargestFile)
        return failure("The file " + path + " is too large for gear data.");
    const QByteArray bytes = file.readAll();
    return parseRexs(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string rexsText(const RexsModel& model, RexsForm form)
{
    return form == RexsForm::Xml ? xmlDocument(model) : jsonText(model);
}

// Gives nothing on success and the reason otherwise, the reverse of what an optional result often
// means. QSaveFile writes to a temporary file and replaces the target only in commit(), so a
// failure on the way leaves an earlier file as it was.
std::optional<std::string> writeRexsFile(const std::string& path, const RexsModel& model, const OutputFilter& filter)
{
    const QFileInfo info(qt(path));
    // Tested first to name the missing folder, which the error from opening the file would not do
    // as plainly.
    if (!info.absoluteDir().exists())
        return "the folder " + plain(QDir::toNativeSeparators(info.absolutePath())) + " does not exist";
    if (info.isDir())
        return plain(QDir::toNativeSeparators(info.absoluteFilePath())) + " is a folder";
    const std::string text = rexsText(model, rexsFormFor(path));
    QSaveFile file(qt(path));
    if (!file.open(QIODevice::WriteOnly))
        return plain(file.errorString());
    // Declared after the file it wraps, so it is destroyed before it. Without a filter, or when
    // the filter returns null, the text goes straight to the file.
    const std::unique_ptr<QIODevice> filtered = filter ? filter(file) : nullptr;
    QIODevice& out = filtered ? *filtered : file;
    // A write that takes fewer bytes than given counts as failed, just as the -1 of an error does.
    if (out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        // Taken from the device written to, which may be the filter, and copied before the writing
        // is cancelled.
        const std::string why = plain(out.errorString());
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return plain(file.errorString());
    return std::nullopt;
}

std::string rexsDateNow()
{
    // The quotes keep the T literal in Qt's format. The time is already UTC and the format writes
    // no offset, so the fixed +00:00 is added by hand.
    return plain(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))) + "+00:00";
}

}  // namespace trovana
