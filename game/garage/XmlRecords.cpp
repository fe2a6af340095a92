/*
 * Writes and reads small XML records with pugixml. A writer calls startDocument, adds children in
 * the order they should appear and ends with toText; a reader calls parseDocument and then finds
 * children by name, so their order in the text does not matter. The nodes handed out are handles
 * into the caller's document, which must outlive them.
 */
#include "XmlRecords.h"

#include "game/state/NumberText.h"
#include "game/state/StrictXml.h"

#include <sstream>

namespace game::xmlrecords {

using state::NumberText;

pugi::xml_node startDocument(pugi::xml_document& doc, const char* rootName) {
    // Appended before the root, since XML allows the declaration only at the very start.
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child(rootName);
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    return root;
}

std::string toText(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

pugi::xml_node parseDocument(pugi::xml_document& doc, std::string_view text, const char* rootName) {
    // Well-formed XML only, as a conforming parser decides; then the tree.
    if (auto refused = state::StrictXml::parse(text, doc, pugi::parse_default))
        throw FormatError("not a readable XML document: " + *refused);
    pugi::xml_node root = doc.document_element();
    // The string_view on the left makes this compare characters; two plain pointers would compare
    // addresses.
    if (std::string_view(root.name()) != rootName)
        throw FormatError(std::string("expected the root element ") + rootName + ", found <" + root.name() +
                          ">");
    return root;
}

void addFloat(pugi::xml_node parent, const char* name, float value) {
    // The assignment copies the characters into the document, so the temporary string may end with
    // the statement.
    parent.append_child(name).text() = NumberText::shortest(value).c_str();
}

void addInt(pugi::xml_node parent, const char* name, std::int32_t value) {
    parent.append_child(name).text() = std::to_string(value).c_str();
}

void addText(pugi::xml_node parent, const char* name, std::string_view value) {
    parent.append_child(name).text() = std::string(value).c_str();
}

float readFloat(pugi::xml_node parent, const char* name, float fallback) {
    pugi::xml_node child = parent.child(name);
    // Only a missing child gives the fallback; one that is present but empty still has to parse as
    // a number.
    if (!child) return fallback;
    const auto value = NumberText::parseDecimal(child.child_value());
    if (!value) throw FormatError(std::string("<") + name + "> is not a number: " + child.child_value());
    return *value;
}

std::int32_t readInt(pugi::xml_node parent, const char* name, std::int32_t fallback) {
    pugi::xml_node child = parent.child(name);
    if (!child) return fallback;
    const auto value = NumberText::parseInt(child.child_value());
    if (!value)
        throw FormatError(std::string("<") + name + "> is not a whole number: " + child.child_value());
    return *value;
}

std::string readText(pugi::xml_node parent, const char* name) {
    // A missing child is a null node whose value is "", so missing and empty text read alike.
    return parent.child(name).child_value();
}

} // namespace game::xmlrecords
