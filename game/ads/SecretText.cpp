#include "SecretText.h"

#include <algorithm>

#include "game/state/StrictXml.h"

#include <pugixml.hpp>
#include <sstream>

namespace game {

std::size_t SecretText::shownFrom(std::string_view key) {
    // Characters, not bytes: a UTF-8 sequence is never cut, so the masked text stays UTF-8.
    constexpr int kShown = 4;
    auto isCharacterStart = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    int seen = 0;
    std::size_t at = key.size();
    while (at > 0 && seen < kShown)
        if (isCharacterStart(key[--at])) ++seen;
    // A key of four characters or fewer is hidden whole.
    const bool hasMore = seen == kShown && std::any_of(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(at), isCharacterStart);
    return hasMore ? at : key.size();
}

std::string SecretText::masked(std::string_view key) {
    auto isCharacterStart = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    const std::size_t shown = shownFrom(key);
    const auto hidden = static_cast<std::size_t>(
        std::count_if(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(shown), isCharacterStart));
    if (shown == key.size()) {
        // Four characters or fewer: all hidden.
        const auto all = static_cast<std::size_t>(std::count_if(key.begin(), key.end(), isCharacterStart));
        return std::string(all, '*');
    }
    return std::string(hidden, '*') + std::string(key.substr(shown));
}

std::string SecretText::maskedDocument(std::string_view xml) {
    pugi::xml_document document;
    if (auto refusal = state::StrictXml::parse(xml, document)) {
        // Only the reason: the text itself might hold a key, and nothing in it has been masked.
        return "(" + std::to_string(xml.size()) + " bytes, not read: " + *refusal + ")";
    }
    for (pugi::xpath_node hit : document.select_nodes("//AdvertisementIDName/Value")) {
        pugi::xml_node value = hit.node();
        std::string text = value.child_value();
        while (pugi::xml_node child = value.first_child()) value.remove_child(child);
        value.append_child(pugi::node_pcdata).set_value(masked(text).c_str());
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
    return out.str();
}

} // namespace game
