#pragma once
// How the level container and the user data are written as XML: the public fields of a record
// become child elements in declaration order, the root declares the XML Schema namespaces, and
// readers skip elements they do not expect and leave missing ones at their defaults.

#include <pugixml.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game::xmlrecords {

/// A document that cannot be read as the record asked for.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A new document with the declaration and a root element `rootName` carrying the namespaces.
pugi::xml_node startDocument(pugi::xml_document& doc, const char* rootName);
/// The document as UTF-8 text, indented.
std::string toText(const pugi::xml_document& doc);
/// Parses `text`; throws FormatError when it is not well-formed XML or its root is not `rootName`.
pugi::xml_node parseDocument(pugi::xml_document& doc, std::string_view text, const char* rootName);

void addFloat(pugi::xml_node parent, const char* name, float value);
void addInt(pugi::xml_node parent, const char* name, std::int32_t value);
void addText(pugi::xml_node parent, const char* name, std::string_view value);
/// The child's value, or `fallback` when the child is missing; FormatError when it is not a number.
float readFloat(pugi::xml_node parent, const char* name, float fallback = 0.0f);
std::int32_t readInt(pugi::xml_node parent, const char* name, std::int32_t fallback = 0);
std::string readText(pugi::xml_node parent, const char* name);

} // namespace game::xmlrecords
