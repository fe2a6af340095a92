#pragma once
// Reading a settings asset: an XML resource whose root element names the asset's class and whose
// child elements carry the fields by name (<TargetFrameRate>60</TargetFrameRate>). A field that is
// absent keeps its default; one that does not read as its type keeps it too, with a warning.

#include <pugixml.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace game::state {

class SettingsAsset {
public:
    /// The resource `resourceName` parsed, when it exists, is well-formed and its root element is
    /// `className`; nothing otherwise (a missing resource silently, the others with a warning).
    static std::unique_ptr<pugi::xml_document> load(std::string_view resourceName,
                                                    std::string_view className);

    /// The single asset of a settings class: loaded from its resource on first use, a blank one
    /// with the defaults when that yields nothing. `slot` is the class's process-wide instance.
    template <class T> static T& instanceOf(std::shared_ptr<T>& slot) {
        if (!slot) slot = T::fromResource(T::cbSettingsAssetName);
        if (!slot) slot = std::make_shared<T>();
        return *slot;
    }

    SettingsAsset(pugi::xml_node node, std::string_view assetName) : m_node(node), m_assetName(assetName) {}

    pugi::xml_node node() const { return m_node; }
    void read(const char* field, std::string& out) const;
    void read(const char* field, std::int32_t& out) const;
    void read(const char* field, float& out) const;
    void read(const char* field, bool& out) const;

    /// An enumeration field, written as a member name or its number.
    template <class E>
    void readEnum(const char* field, E& out,
                  std::initializer_list<std::pair<std::string_view, E>> members) const {
        pugi::xml_node child = m_node.child(field);
        if (!child) return;
        std::string_view text = child.text().get();
        for (const auto& [name, value] : members) {
            if (text == name) {
                out = value;
                return;
            }
        }
        std::int32_t number = 0;
        if (readNumber(child, number)) {
            for (const auto& member : members) {
                if (static_cast<std::int32_t>(member.second) == number) {
                    out = member.second;
                    return;
                }
            }
        }
        warnUnreadable(field, text);
    }

private:
    bool readNumber(pugi::xml_node child, std::int32_t& out) const;
    void warnUnreadable(const char* field, std::string_view text) const;

    pugi::xml_node m_node;
    std::string_view m_assetName;
};

} // namespace game::state
