/*
 * Answers small questions about a pugixml tree: whether an attribute matches, what text an element
 * holds, where a named element is, and how to name an element in a message. Nothing here keeps
 * state or changes the tree, so the calls can come in any order. The deep searches run on the
 * header's findNode walk, and a lookup that finds nothing gives an empty node or no value.
 */
#include "AdXml.h"

#include "game/state/StrictXml.h"

#include <algorithm>
#include <cstring>

namespace game {

unsigned AdXml::parseOptions() {
    return state::StrictXml::kParseOptions;
}

std::optional<std::string> AdXml::escapedAttribute(pugi::xml_node element, const char* name) {
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return std::nullopt;
    const char* value = attribute.value();
    const char* special = std::strpbrk(value, "&<>");
    if (!special) return std::string(value); // the usual case: nothing to escape
    // The part before the first special character is copied in one go and the loop escapes from
    // there on: A&B starts as A, then gains &amp; and B. Quotes are left as they are.
    std::string out(value, special);
    for (const char* p = special; *p; ++p) {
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

bool AdXml::attributeIs(pugi::xml_node element, const char* name, std::string_view expected) {
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return false;
    const char* value = attribute.value();
    if (!std::strpbrk(value, "&<>")) return expected == value;
    // Compares piece by piece without building the escaped string: for the value a<b, the expected
    // a&lt;b loses a, then &lt;, then b, and ends up empty.
    for (const char* p = value; *p; ++p) {
        std::string_view piece(p, 1);
        if (*p == '&') piece = "&amp;";
        else if (*p == '<') piece = "&lt;";
        else if (*p == '>') piece = "&gt;";
        // substr clips at the end, so an expected text that runs out early compares unequal here,
        // and remove_prefix is not asked for more than is left.
        if (expected.substr(0, piece.size()) != piece) return false;
        expected.remove_prefix(piece.size());
    }
    return expected.empty();
}

std::string AdXml::textContent(pugi::xml_node element) {
    auto isText = [](pugi::xml_node node) {
        return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
    };
    // A text node has no children, so the walk below would find nothing in it.
    if (isText(element)) return element.value();
    // The usual case: one text child.
    pugi::xml_node only = element.first_child();
    if (only && !only.next_sibling() && isText(only)) return only.value();
    std::string out;
    findNode(element, [&](pugi::xml_node node) {
        if (isText(node)) out += node.value();
        // Returning true would end the walk at the first text node.
        return false;
    });
    return out;
}

pugi::xml_node AdXml::firstDescendant(pugi::xml_node root, std::string_view name) {
    return findNode(root, [name](pugi::xml_node node) {
        return node.type() == pugi::node_element && isNamed(node, name);
    });
}

pugi::xml_node AdXml::firstChild(pugi::xml_node element, std::string_view name) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && isNamed(child, name)) return child;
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
        // The loop runs on after finding the node itself, because the total decides whether an
        // index is shown: a lone Advertisement gets none, the third of four becomes
        // Advertisement[3].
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
    // If n is still an element, the level limit ended the climb, and the dots stand for the outer
    // levels left out.
    std::string out = (n && n.type() == pugi::node_element) ? "<.../" : "<";
    // The parts were gathered from the innermost outwards, so they are written in reverse.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (it != parts.rbegin()) out += '/';
        out += *it;
    }
    return out + ">";
}

} // namespace game
