#include "SecretText.h"

#include "game/state/StrictXml.h"

#include <pugixml.hpp>
#include <sstream>

namespace game {

std::string SecretText::masked(std::string_view key) {
    constexpr std::size_t kShown = 4;
    if (key.size() <= kShown) return std::string(key.size(), '*');
    return std::string(key.size() - kShown, '*') + std::string(key.substr(key.size() - kShown));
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
