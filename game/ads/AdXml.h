#pragma once
// Reading conventions shared by the ad settings document and the brand document: elements found
// by name anywhere, attribute values in their escaped (markup) form, element text as the joined
// text of all descendants, and rejection reasons that say which element broke which rule.
// Every walk here is iterative, so a deeply nested document cannot exhaust the stack.

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class AdXml {
public:
    /// The parse options of every document the ad layer reads (comments and processing
    /// instructions are kept as nodes, so one where only elements may stand is seen).
    static unsigned parseOptions();

    /// Whether the node's name is `name` (compared without measuring the node's name first:
    /// readers ask this of every element they pass).
    static bool isNamed(pugi::xml_node node, std::string_view name) {
        const char* own = node.name();
        for (char c : name)
            if (*own++ != c) return false;
        return *own == '\0';
    }
    /// Whether the attribute is there and its escaped form is `expected` (nothing is copied).
    static bool attributeIs(pugi::xml_node element, const char* name, std::string_view expected);
    /// The value with &, < and > written as their entities; nothing when the attribute is absent.
    static std::optional<std::string> escapedAttribute(pugi::xml_node element, const char* name);
    /// Every text and CDATA node below the element, joined in document order.
    static std::string textContent(pugi::xml_node element);
    /// The first element of that name below `root` (depth first, document order).
    static pugi::xml_node firstDescendant(pugi::xml_node root, std::string_view name);
    /// The first direct child element of that name.
    static pugi::xml_node firstChild(pugi::xml_node element, std::string_view name);
    /// The first child node that is not an element, or an empty node.
    static pugi::xml_node firstNonElementChild(pugi::xml_node element);
    /// Visits every node below `root` in document order until visit(node) returns true; returns
    /// that node, or an empty one.
    template <class F> static pugi::xml_node findNode(pugi::xml_node root, F&& visit) {
        // Each step asks pugixml as little as it can: its accessors are calls into the library.
        pugi::xml_node node = root.first_child();
        while (node) {
            if (visit(node)) return node;
            if (pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
            while (true) {
                if (pugi::xml_node next = node.next_sibling()) {
                    node = next;
                    break;
                }
                node = node.parent();
                if (node == root) return {};
            }
        }
        return {};
    }
    /// Calls visit(element) for every element below `root`, in document order.
    template <class F> static void forEachElement(pugi::xml_node root, F&& visit) {
        findNode(root, [&visit](pugi::xml_node node) {
            if (node.type() == pugi::node_element) visit(node);
            return false;
        });
    }

    /// Where an element is, for messages: /Root/Advertisement[3]/AdvertisementType[2].
    static std::string describe(pugi::xml_node node);
    /// A node kind for messages ("text", "comment", ...).
    static const char* kindOf(pugi::xml_node node);
};

} // namespace game
