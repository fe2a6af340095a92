/*
 * Turns an XML resource into typed settings in two stages: load checks the resource and hands over
 * the parsed document, then the read overloads copy single fields out of a node. Each overload
 * writes its output only once it has a value, so callers set the defaults first and read over
 * them.
 */
#include "SettingsAsset.h"

#include "NumberText.h"
#include "engine/core/Engine.h"

namespace game::state {

std::unique_ptr<pugi::xml_document> SettingsAsset::load(std::string_view resourceName,
                                                        std::string_view className) {
    std::optional<std::string> text = engine::resources().loadText(resourceName);
    if (!text) return nullptr;
    // Nodes are handles into this document, so the caller must keep the returned pointer for as
    // long as it reads fields through them.
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result parsed = document->load_buffer(text->data(), text->size());
    if (!parsed) {
        engine::Debug::logWarning("Settings asset '", resourceName, "' is not readable XML (",
                                  parsed.description(), " at offset ", parsed.offset,
                                  "); using the defaults");
        return nullptr;
    }
    // The string_view operand makes this a comparison of text, not of pointers.
    if (className != document->document_element().name()) {
        engine::Debug::logWarning("Settings asset '", resourceName, "' holds a '",
                                  document->document_element().name(), "', not a '", className,
                                  "'; using the defaults");
        return nullptr;
    }
    return document;
}

void SettingsAsset::read(const char* field, std::string& out) const {
    // An element that is present but empty replaces the default with an empty string; no warning
    // is possible here.
    if (pugi::xml_node child = m_node.child(field)) out = child.text().get();
}

void SettingsAsset::read(const char* field, std::int32_t& out) const {
    pugi::xml_node child = m_node.child(field);
    // The test for the child comes first, so an absent field stays silent.
    if (child && !readNumber(child, out)) warnUnreadable(field, child.text().get());
}

void SettingsAsset::read(const char* field, float& out) const {
    pugi::xml_node child = m_node.child(field);
    if (!child) return;
    if (auto value = NumberText::parseDecimal(child.text().get())) {
        out = *value;
    } else {
        warnUnreadable(field, child.text().get());
    }
}

void SettingsAsset::read(const char* field, bool& out) const {
    pugi::xml_node child = m_node.child(field);
    if (!child) return;
    if (auto value = NumberText::parseBool(child.text().get())) {
        out = *value;
    } else {
        warnUnreadable(field, child.text().get());
    }
}

// Leaves the warning to the caller, because readEnum has its own.
bool SettingsAsset::readNumber(pugi::xml_node child, std::int32_t& out) const {
    auto value = NumberText::parseInt(child.text().get());
    if (value) out = *value;
    return value.has_value();
}

void SettingsAsset::warnUnreadable(const char* field, std::string_view text) const {
    // At most 80 characters of the value are logged.
    engine::Debug::logWarning("Settings asset '", m_assetName, "': ", field, " '", text.substr(0, 80),
                              "' cannot be read; the default stays");
}

} // namespace game::state
