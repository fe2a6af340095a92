/*
 * Stores named property descriptions and turns property values into display text. Lookup is a
 * linear search by exact name, and add() keeps names unique.
 */
#include "PropertyTable.h"

#include "Object.h"

#include <cstdio>

namespace engine {

const char* propertyKindName(PropertyKind kind) {
    switch (kind) {
    case PropertyKind::Flag: return "flag";
    case PropertyKind::Integer: return "integer";
    case PropertyKind::Number: return "number";
    case PropertyKind::Text: return "text";
    case PropertyKind::Enumeration: return "enumeration";
    case PropertyKind::Reference: return "reference";
    case PropertyKind::ReferenceList: return "references";
    case PropertyKind::Event: return "event";
    case PropertyKind::Other: return "value";
    }
    return "value";
}

std::string propertyNumberText(double value) {
    char buffer[32];
    // %g keeps six significant digits, so 1234567 becomes 1.23457e+06 and 2.0 becomes 2.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string propertyQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Quotes and backslashes get a backslash in front, so the closing quote stays unambiguous:
        // a"b becomes "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string propertyObjectText(const Object* target) {
    return target ? propertyQuoted(target->name()) : "<none>";
}

const PropertyInfo* PropertyTable::find(std::string_view name) const {
    for (const auto& p : m_properties)
        if (p.name == name) return &p;
    return nullptr;
}

PropertyInfo& PropertyTable::add(std::string name) {
    // Adding a known name resets that entry in place, so it keeps its position but loses its
    // former settings.
    for (auto& p : m_properties) {
        if (p.name == name) {
            p = PropertyInfo{};
            p.name = std::move(name);
            return p;
        }
    }
    m_properties.push_back(PropertyInfo{});
    m_properties.back().name = std::move(name);
    return m_properties.back();
}

} // namespace engine
