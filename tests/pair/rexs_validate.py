#!/usr/bin/python3
"""Checks REXS JSON files against the REXS schema and the attribute database.

    rexs_validate.py SHARED_REXS_FOLDER FILE...

For each file: the JSON schema (draft 7, with its date-time format), then
what the schema does not check: every attribute id the database knows is
mapped on the type of the component it is written on, with the database's
unit and value type, and a number within the database's range; every other
id starts with custom_; exactly one value per attribute and no null; no
attribute id twice on one component; component and relation ids unique;
every reference names an existing component, and its hint is that
component's type. Prints one line per problem and exits with 1 when there
is one.
"""

import json
import math
import sys
import xml.etree.ElementTree as ET

import jsonschema

VALUE_KEYS = {
    "boolean", "string", "integer", "floating_point", "enum", "reference_component", "file_reference",
    "floating_point_array", "floating_point_array_coded", "integer_array", "integer_array_coded", "boolean_array",
    "string_array", "enum_array", "floating_point_matrix", "floating_point_matrix_coded", "integer_matrix",
    "boolean_matrix", "string_matrix", "array_of_integer_arrays",
}


def range_of(attribute):
    """The attribute's range: (low, low included, high, high included), None for an open end."""
    def end(name):
        value = attribute.get(name)
        return None if value is None else float(value)
    return (end("rangeMin"), attribute.get("rangeMinIntervalOpen") == "false",
            end("rangeMax"), attribute.get("rangeMaxIntervalOpen") == "false")


def outside(value, bounds):
    low, low_in, high, high_in = bounds
    if low is not None and (value < low or (value == low and not low_in)):
        return True
    return high is not None and (value > high or (value == high and not high_in))


def range_text(bounds):
    low, low_in, high, high_in = bounds
    return (("[" if low_in else "(") + ("-inf" if low is None else f"{low:g}") + ", "
            + ("inf" if high is None else f"{high:g}") + ("]" if high_in else ")"))


def load_database(path):
    root = ET.parse(path).getroot()
    units = {u.get("id"): u.get("name") for u in root.iter("unit")}
    types = {v.get("id"): v.get("name") for v in root.iter("valueType")}
    attributes = {}
    for a in root.iter("attribute"):
        attributes[a.get("attributeId")] = (units.get(a.get("unit")), types.get(a.get("valueType")), range_of(a))
    mapped = set()
    for m in root.iter("componentAttributeMapping"):
        mapped.add((m.get("componentId"), m.get("attributeId")))
    components = {c.get("componentId") for c in root.iter("component")}
    return attributes, mapped, components


def check(path, schema, database):
    attributes, mapped, known_components = database
    problems = []
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    validator = jsonschema.Draft7Validator(schema, format_checker=jsonschema.FormatChecker())
    problems += ["schema: " + e.message for e in validator.iter_errors(document)]
    model = document.get("model", {})
    components = model.get("components", [])
    ids = [c.get("id") for c in components]
    if len(ids) != len(set(ids)):
        problems.append("component ids are not unique")
    types = {c.get("id"): c.get("type") for c in components}
    relation_ids = [r.get("id") for r in model.get("relations", [])]
    if len(relation_ids) != len(set(relation_ids)):
        problems.append("relation ids are not unique")
    for r in model.get("relations", []):
        for ref in r.get("refs", []):
            if ref.get("id") not in types:
                problems.append(f"relation {r.get('id')}: no component {ref.get('id')}")
            elif ref.get("hint") != types[ref.get("id")]:
                problems.append(f"relation {r.get('id')}: hint {ref.get('hint')} of component {ref.get('id')}, "
                                f"a {types[ref.get('id')]}")
    for c in components:
        kind = c.get("type")
        where = f"{kind} {c.get('id')}"
        if kind not in known_components:
            problems.append(f"{where}: no such component type")
        seen = set()
        for a in c.get("attributes", []):
            ident = a.get("id", "")
            if ident in seen:
                problems.append(f"{where} {ident}: written twice")
            seen.add(ident)
            keys = [k for k in a if k in VALUE_KEYS]
            if len(keys) != 1:
                problems.append(f"{where} {ident}: {len(keys)} values")
                continue
            value = a[keys[0]]
            if value is None or (isinstance(value, float) and not math.isfinite(value)):
                problems.append(f"{where} {ident}: no number ({value})")
            if ident.startswith("custom_"):
                continue
            if ident not in attributes:
                problems.append(f"{where} {ident}: no such attribute")
                continue
            unit, value_type, bounds = attributes[ident]
            if (kind, ident) not in mapped:
                problems.append(f"{where} {ident}: not an attribute of {kind}")
            if a.get("unit") != unit:
                problems.append(f"{where} {ident}: unit {a.get('unit')!r}, the database gives {unit!r}")
            if keys[0] != value_type:
                problems.append(f"{where} {ident}: value type {keys[0]}, the database gives {value_type}")
            if value_type == "integer" and not isinstance(value, int):
                problems.append(f"{where} {ident}: {value!r} is no integer")
            if isinstance(value, (int, float)) and not isinstance(value, bool) and outside(value, bounds):
                problems.append(f"{where} {ident}: {value!r} outside the database's range {range_text(bounds)}")
    return problems


def main():
    folder = sys.argv[1]
    with open(folder + "/rexs-schema.json", encoding="utf-8") as f:
        schema = json.load(f)
    database = load_database(folder + "/rexs_model_1.4_en.xml")
    failed = False
    for path in sys.argv[2:]:
        for problem in check(path, schema, database):
            print(f"{path}: {problem}")
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
