#include "AdXml.h"

#include "game/state/StrictXml.h"

#include <algorithm>

namespace game {

unsigned AdXml::parseOptions() {
    return state::StrictXml::kParseOptions;
}

std::optional<std::string> AdXml::escapedAttribute(pugi::xml_node element, const char* name) {
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return std::nullopt;
    std::string out;
    for (const char* p = attribute.value(); *p; ++p) {
        switch (*p) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += *p;
            break;
        }
    }
    return out;
}

std::string AdXml::textContent(pugi::xml_node element) {
    auto isText = [](pugi::xml_node node) {
        return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
    };
    if (isText(element)) return element.value();
    std::string out;
    findNode(element, [&](pugi::xml_node node) {
        if (isText(node)) out += node.value();
        return false;
    });
    return out;
}

pugi::xml_node AdXml::firstDescendant(pugi::xml_node root, std::string_view name) {
    return findNode(root, [name](pugi::xml_node node) {
        return node.type() == pugi::node_element && name == node.name();
    });
}

pugi::xml_node AdXml::firstChild(pugi::xml_node element, std::string_view name) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && name == child.name()) return child;
    return {};
}

pugi::xml_node AdXml::firstNonElementChild(pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() != pugi::node_element) return child;
    return {};
}

const char* AdXml::kindOf(pugi::xml_node node) {
    switch (node.type()) {
    case pugi::node_element:
        return "element";
    case pugi::node_pcdata:
        return "text";
    case pugi::node_cdata:
        return "CDATA section";
    case pugi::node_comment:
        return "comment";
    case pugi::node_pi:
        return "processing instruction";
    case pugi::node_declaration:
        return "declaration";
    case pugi::node_doctype:
        return "document type";
    default:
        return "node";
    }
}

std::string AdXml::describe(pugi::xml_node node) {
    // Only the innermost few levels: a message about a deeply nested element stays one line.
    constexpr int kMaxLevels = 6;
    std::vector<std::string> parts;
    pugi::xml_node n = node;
    while (n && n.type() == pugi::node_element && static_cast<int>(parts.size()) < kMaxLevels) {
        int index = 1;
        int sameName = 0;
        for (pugi::xml_node s = n.parent().first_child(); s; s = s.next_sibling()) {
            if (s.type() != pugi::node_element || std::string_view(s.name()) != n.name()) continue;
            ++sameName;
            if (s == n) index = sameName;
        }
        std::string part(n.name());
        part = part.substr(0, 60);
        if (sameName > 1) {
            part += '[';
            part += std::to_string(index);
            part += ']';
        }
        parts.push_back(std::move(part));
        n = n.parent();
    }
    if (parts.empty()) return "the document";
    std::string out = (n && n.type() == pugi::node_element) ? "<.../" : "<";
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (it != parts.rbegin()) out += '/';
        out += *it;
    }
    return out + ">";
}

} // namespace game
