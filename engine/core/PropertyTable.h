#pragma once
// The per-class list of a component's fields, beside its table of named calls. A class lists a
// field where it declares it (SD_PROPERTY, ClassInfo.h):
//
//     SD_PROPERTY(engine::Ref<TimerManager>, timerManager, required);
//     SD_PROPERTY(bool, isFreeMode) = false;
//
// Flags, numbers, texts, enumerations, references (Ref<T>), arrays of references (std::vector or
// std::array), arrays of texts and numbers, vectors and colours (glm), templates and events can be listed. With the table a scene can be printed
// and checked by a tool: a required reference must be set, a required array must hold only set
// references and at least one, a required event must have a listener. Other field types are
// listed where their type offers a `propertyText(const T&)` the table can find.

#include <glm/fwd.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct ClassInfo;
class Component;
class GameObject;
class Object;
class Scene;
template <class T>
class Ref;
template <class... Args>
class Event;
struct Prefab;

enum class PropertyKind { Flag, Integer, Number, Text, Enumeration, Reference, ReferenceList, Event, Other };

const char* propertyKindName(PropertyKind kind);

/// One listed field: how to read it as text, the objects it refers to, the listeners it has.
struct PropertyInfo {
    std::string name;
    PropertyKind kind = PropertyKind::Other;
    bool isRequired = false;
    /// The field's value as one line of text ("3", "0.5", "\"GamePlay\"", a reference as its
    /// target's path "\"Root/Child\"", "[\"A\", \"B/C\"]").
    std::function<std::string(const Component&)> text;
    /// For references and arrays of references: each slot's target (nullptr when empty).
    std::function<void(const Component&, std::vector<const Object*>&)> references;
    /// For events: how many listeners are bound.
    std::function<std::size_t(const Component&)> listenerCount;
    /// For flags, numbers, enumerations (by number), texts, vectors and references: sets the
    /// field from text as `text` writes it ("true", "3", "0.5", "\"GamePlay\"" or GamePlay,
    /// "(1, 2, 3)"); a reference from its target's path in the scene ("Root/Child", "none"), an
    /// array of them as "[A, B/C, none]". False, and the field as it was, when the text does not
    /// read as one.
    std::function<bool(Component&, std::string_view)> assign;

    /// Marks the field as one the class cannot work without.
    PropertyInfo& required() {
        isRequired = true;
        return *this;
    }
};

std::string propertyNumberText(double value);
/// Reading a value back from text for PropertyInfo::assign; nothing when it does not read.
std::optional<double> propertyNumberOf(std::string_view text);
std::optional<bool> propertyFlagOf(std::string_view text);
/// A quoted text without its quotes and escapes; any other text as it stands, trimmed.
std::string propertyTextOf(std::string_view text);
/// "(1, 2, 3)" or "1 2 3": exactly `count` numbers.
std::optional<std::vector<double>> propertyNumbersOf(std::string_view text, std::size_t count);
std::string propertyQuoted(std::string_view text);
/// The path of an object from its scene's root ("Root/Child", "Root/Coin[2]" for the third of the
/// siblings called Coin; for a component, of the object it is on), quoted, as a scene override
/// names it again; "<none>" for an empty reference.
std::string propertyObjectText(const Object* target);
/// The object at `path` ("Root/Child") in `scene`; a step "Name[i]" is the i-th (from 0) of the
/// siblings called Name, as propertyObjectText writes it where siblings share a name.
GameObject* propertyObjectAt(const Scene& scene, std::string_view path);
/// The same in the scene of `from`'s object.
GameObject* propertyObjectAt(const Component& from, std::string_view path);
/// The first component of the class `info` (or one derived from it) on `object`.
Component* propertyComponentOn(const GameObject& object, const ClassInfo& info);
/// The items of a list as the table writes it ("[A, B/C, <none>]"), each trimmed; nothing when
/// the text is no list.
std::optional<std::vector<std::string>> propertyListItemsOf(std::string_view text);

namespace property_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {};
template <class T, std::size_t N>
struct IsRefList<std::array<Ref<T>, N>> : std::true_type {};
template <class T>
struct IsEvent : std::false_type {};
template <class... Args>
struct IsEvent<Event<Args...>> : std::true_type {};
template <class T>
struct IsPlainList : std::false_type {};
template <class T>
struct IsPlainList<std::vector<T>> : std::bool_constant<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>> {};

template <class T>
struct IsVector : std::false_type {};
template <glm::length_t L, class V, glm::qualifier Q>
struct IsVector<glm::vec<L, V, Q>> : std::true_type {};

template <class T>
std::string valueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return propertyNumberText(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_base_of_v<std::string, T>) { // texts, and the UI's tracked texts
        return propertyQuoted(value);
    } else if constexpr (std::is_same_v<T, std::shared_ptr<const Prefab>>) {
        return value ? "template " + propertyQuoted(value->name) : "<none>";
    } else if constexpr (IsRef<T>::value) {
        return propertyObjectText(value.get());
    } else if constexpr (IsVector<T>::value) {
        std::string out = "(";
        for (glm::length_t i = 0; i < value.length(); ++i) {
            if (i) out += ", ";
            out += propertyNumberText(static_cast<double>(value[i]));
        }
        return out + ")";
    } else {
        return propertyText(value);
    }
}

/// Sets `out` from text, for the kinds PropertyInfo::assign covers; false when it does not read.
template <class T>
bool assignFromText(T& out, std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
        auto value = propertyFlagOf(text);
        if (value) out = *value;
        return value.has_value();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        auto value = propertyNumberOf(text);
        if (!value || *value != static_cast<double>(static_cast<long long>(*value))) return false;
        out = static_cast<T>(static_cast<long long>(*value));
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        auto value = propertyNumberOf(text);
        if (value) out = static_cast<T>(*value);
        return value.has_value();
    } else if constexpr (std::is_base_of_v<std::string, T> && std::is_assignable_v<T&, std::string>) {
        out = propertyTextOf(text);
        return true;
    } else if constexpr (IsVector<T>::value) {
        auto values = propertyNumbersOf(text, static_cast<std::size_t>(T::length()));
        if (!values) return false;
        for (glm::length_t i = 0; i < T::length(); ++i)
            out[i] = static_cast<typename T::value_type>((*values)[static_cast<std::size_t>(i)]);
        return true;
    } else {
        return false;
    }
}

/// Sets a reference from the path of its target in the component's scene ("none" or "<none>":
/// empty); false when no object is there, or it has no component of the reference's class.
template <class T>
bool assignReference(Ref<T>& out, const Component& from, std::string_view text) {
    const std::string path = propertyTextOf(text);
    if (path == "none" || path == "<none>") {
        out = Ref<T>();
        return true;
    }
    GameObject* object = propertyObjectAt(from, path);
    if (!object) return false;
    T* target = nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        target = object;
    else
        target = static_cast<T*>(propertyComponentOn(*object, T::staticClassInfo()));
    if (!target) return false;
    out = Ref<T>(target);
    return true;
}

template <class List>
bool assignReferenceList(List& out, const Component& from, std::string_view text) {
    auto items = propertyListItemsOf(text);
    if (!items) return false;
    List values{};
    if constexpr (requires { values.resize(0); })
        values.resize(items->size());
    else if (items->size() != values.size())
        return false;
    for (std::size_t i = 0; i < items->size(); ++i)
        if (!assignReference(values[i], from, (*items)[i])) return false;
    out = std::move(values);
    return true;
}

template <class T>
inline constexpr bool kIsAssignable =
    std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_enum_v<T> || std::is_floating_point_v<T> ||
    (std::is_base_of_v<std::string, T> && std::is_assignable_v<T&, std::string>) || IsVector<T>::value;

template <class List>
std::string listText(const List& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        // A plain value for the items of a std::vector<bool>, which are handed out as proxies.
        const typename List::value_type& item = values[i];
        out += valueText(item);
    }
    return out + "]";
}

} // namespace property_detail

class PropertyTable {
public:
    template <class C, class T>
    PropertyInfo& property(std::string name, T C::*field) {
        namespace pd = property_detail;
        PropertyInfo& info = add(std::move(name));
        auto read = [field](const Component& c) -> const T& { return static_cast<const C&>(c).*field; };
        if constexpr (pd::IsEvent<T>::value) {
            info.kind = PropertyKind::Event;
            info.listenerCount = [read](const Component& c) { return read(c).listenerCount(); };
            info.text = [read](const Component& c) {
                return std::to_string(read(c).listenerCount()) + " listener(s)";
            };
        } else if constexpr (pd::IsRef<T>::value) {
            info.kind = PropertyKind::Reference;
            info.references = [read](const Component& c, std::vector<const Object*>& out) {
                out.push_back(read(c).get());
            };
        } else if constexpr (pd::IsRefList<T>::value) {
            info.kind = PropertyKind::ReferenceList;
            info.references = [read](const Component& c, std::vector<const Object*>& out) {
                for (const auto& ref : read(c)) out.push_back(ref.get());
            };
        } else if constexpr (std::is_same_v<T, bool>) {
            info.kind = PropertyKind::Flag;
        } else if constexpr (std::is_integral_v<T>) {
            info.kind = PropertyKind::Integer;
        } else if constexpr (std::is_floating_point_v<T>) {
            info.kind = PropertyKind::Number;
        } else if constexpr (std::is_enum_v<T>) {
            info.kind = PropertyKind::Enumeration;
        } else if constexpr (std::is_base_of_v<std::string, T>) { // texts, and the UI's tracked texts
            info.kind = PropertyKind::Text;
        }
        if constexpr (pd::kIsAssignable<T>) {
            info.assign = [field](Component& c, std::string_view text) {
                return pd::assignFromText(static_cast<C&>(c).*field, text);
            };
        } else if constexpr (pd::IsRef<T>::value) {
            info.assign = [field](Component& c, std::string_view text) {
                return pd::assignReference(static_cast<C&>(c).*field, c, text);
            };
        } else if constexpr (pd::IsRefList<T>::value) {
            info.assign = [field](Component& c, std::string_view text) {
                return pd::assignReferenceList(static_cast<C&>(c).*field, c, text);
            };
        }
        if constexpr (pd::IsRefList<T>::value || pd::IsPlainList<T>::value) {
            info.text = [read](const Component& c) { return pd::listText(read(c)); };
        } else if constexpr (!pd::IsEvent<T>::value) {
            info.text = [read](const Component& c) { return pd::valueText(read(c)); };
        }
        return info;
    }

    /// Says that the class reads the control on its object (held or pressed) itself, every
    /// frame, so that control needs no listener on its events.
    void pollsControl() { m_isPollingControl = true; }
    bool isPollingControl() const { return m_isPollingControl; }

    const std::vector<PropertyInfo>& all() const { return m_properties; }
    /// The field of this name, or nullptr.
    const PropertyInfo* find(std::string_view name) const;

private:
    /// A class that lists a field its base already lists replaces the base's entry.
    PropertyInfo& add(std::string name);

    std::vector<PropertyInfo> m_properties;
    bool m_isPollingControl = false;
};

} // namespace engine
