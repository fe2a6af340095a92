#include "PropertyTable.h"

#include <charconv>
#include <cmath>

#include "Component.h"
#include "GameObject.h"
#include "Object.h"
#include "Scene.h"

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

namespace {

std::string_view trimmedText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::optional<double> propertyNumberOf(std::string_view text) {
    text = trimmedText(text);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> propertyFlagOf(std::string_view text) {
    text = trimmedText(text);
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::string propertyTextOf(std::string_view text) {
    text = trimmedText(text);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::string(text);
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\' && i + 2 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::vector<double>> propertyNumbersOf(std::string_view text, std::size_t count) {
    std::string spaced(trimmedText(text));
    if (spaced.size() >= 2 && spaced.front() == '(' && spaced.back() == ')') spaced = spaced.substr(1, spaced.size() - 2);
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::vector<double> values;
    std::string_view rest = spaced;
    while (!(rest = trimmedText(rest)).empty()) {
        const auto space = rest.find_first_of(" \t");
        auto value = propertyNumberOf(rest.substr(0, space));
        if (!value) return std::nullopt;
        values.push_back(*value);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space);
    }
    if (values.size() != count) return std::nullopt;
    return values;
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

namespace {

std::vector<GameObject*> siblingsOf(const GameObject& object) {
    if (const GameObject* parent = object.parent()) return parent->children();
    if (const Scene* scene = object.scene()) return scene->rootObjects();
    return {&const_cast<GameObject&>(object)};
}

/// "Name", or "Name[i]" when siblings share the name: the i-th of them (from 0).
std::string pathStep(const GameObject& object) {
    int index = 0, count = 0;
    for (const GameObject* sibling : siblingsOf(object)) {
        if (sibling->name() != object.name() || sibling->isDestroyPending()) continue;
        if (sibling == &object) index = count;
        ++count;
    }
    return count > 1 ? object.name() + "[" + std::to_string(index) + "]" : object.name();
}

/// The object one step names among `candidates`: by its name, and its index among those of that
/// name when the step gives one.
GameObject* stepAmong(const std::vector<GameObject*>& candidates, std::string_view step) {
    std::string_view name = step;
    long index = 0;
    if (const auto open = step.rfind('['); open != std::string_view::npos && step.back() == ']') {
        const std::string_view digits = step.substr(open + 1, step.size() - open - 2);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        const bool isIndex = error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
        if (isIndex)
            name = step.substr(0, open);
        else
            index = 0;
    }
    for (GameObject* candidate : candidates) {
        if (candidate->name() != name || candidate->isDestroyPending()) continue;
        if (index-- == 0) return candidate;
    }
    return nullptr;
}

} // namespace

std::string propertyObjectText(const Object* target) {
    if (!target) return "<none>";
    // A component has no name of its own: it is known by the object it is on.
    const GameObject* object = dynamic_cast<const GameObject*>(target);
    if (const auto* component = dynamic_cast<const Component*>(target)) object = &component->gameObject();
    if (!object) return propertyQuoted(target->name());
    std::string path = pathStep(*object);
    for (const GameObject* up = object->parent(); up; up = up->parent()) path = pathStep(*up) + "/" + path;
    return propertyQuoted(path);
}

GameObject* propertyObjectAt(const Scene& scene, std::string_view path) {
    if (path.empty()) return nullptr;
    GameObject* at = nullptr;
    while (!path.empty()) {
        const auto slash = path.find('/');
        at = stepAmong(at ? at->children() : scene.rootObjects(), path.substr(0, slash));
        if (!at) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

GameObject* propertyObjectAt(const Component& from, std::string_view path) {
    const Scene* scene = from.gameObject().scene();
    return scene ? propertyObjectAt(*scene, path) : nullptr;
}

Component* propertyComponentOn(const GameObject& object, const ClassInfo& info) {
    for (const auto& c : object.components())
        if (c->classInfo().isA(info) && !c->isDestroyPending()) return c.get();
    return nullptr;
}

std::optional<std::vector<std::string>> propertyListItemsOf(std::string_view text) {
    text = trimmedText(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
    text = trimmedText(text.substr(1, text.size() - 2));
    std::vector<std::string> items;
    if (text.empty()) return items;
    std::string item;
    bool isQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isQuoted && c == '\\' && i + 1 < text.size()) {
            item += c;
            item += text[++i];
            continue;
        }
        if (c == '"') isQuoted = !isQuoted;
        if (c == ',' && !isQuoted) {
            items.emplace_back(trimmedText(item));
            item.clear();
            continue;
        }
        item += c;
    }
    items.emplace_back(trimmedText(item));
    return items;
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
