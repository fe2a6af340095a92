#pragma once
// The per-class table behind every call by name. Each component class declares itself with
// SD_COMPONENT(Class, Base) and may list its named operations in a static bindMethods():
//
//     static void bindMethods(engine::MethodTable& t) {
//         t.bind("TimerTickMS", &Timer::TimerTickMS);
//     }
//
// Timed calls, named messages, routines started by name and button bindings all look names up
// here. The table is filled once per class, on first use, and never changes afterwards.
//
// Beside it, the class's fields (PropertyTable.h). A field is listed where it is declared:
//
//     SD_PROPERTY(engine::Ref<TimerManager>, timerManager, required);
//     SD_PROPERTY(float, alpha) = 1.0f;
//
// declares the member as `Type name` (the initialiser follows, callers read and write it as
// before) and its entry in the table, in the order of the declarations, after the base's. Each
// declaration adds static members only: nothing per object, nothing per frame. The optional
// third argument is a modifier of the entry (`required`: PropertyInfo::required). Where the
// types the fields refer to are only declared in the header, the header says
// SD_PROPERTY_TABLE_IN_SOURCE in the class and its source file SD_PROPERTY_TABLE(Class), and the
// table is built there. A static bindProperties(PropertyTable&) adds what is not a field
// declaration (PropertyTable::pollsControl, a field listed under another name); it runs after
// the declared fields.

#include "ComponentPool.h"
#include "PropertyTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

namespace engine {

class Component;
class Routine;

/// The optional argument of a call by name (named messages and routines may carry one).
using Argument = std::variant<std::monostate, int, float, bool, std::string>;

/// Which per-frame hooks a class overrides; only those classes are walked for a hook.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookGui = 1u << 3,
};
inline constexpr int kWalkedHookCount = 4;

/// The hooks the frame walks, by name; each has the bit `1 << value` in HookBits.
enum class WalkedHook : int { Update, FixedUpdate, LateUpdate, Gui };

constexpr int hookIndex(WalkedHook hook) { return static_cast<int>(hook); }
constexpr const char* hookName(WalkedHook hook) {
    constexpr const char* names[kWalkedHookCount] = {"update", "fixedUpdate", "lateUpdate", "onGUI"};
    return names[hookIndex(hook)];
}

class MethodTable {
public:
    using Thunk = std::function<void(Component&, const Argument&)>;
    using RoutineThunk = std::function<Routine(Component&, const Argument&)>;

    template <class T>
    void bind(std::string name, void (T::*fn)()) {
        m_methods[std::move(name)] = [fn](Component& c, const Argument&) { (static_cast<T&>(c).*fn)(); };
    }
    template <class T, class A>
    void bind(std::string name, void (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        m_methods[std::move(name)] = [fn](Component& c, const Argument& arg) {
            (static_cast<T&>(c).*fn)(argumentAs<Plain>(arg));
        };
    }
    template <class T>
    void bindRoutine(std::string name, Routine (T::*fn)()) {
        m_routines[std::move(name)] = [fn](Component& c, const Argument&) {
            return (static_cast<T&>(c).*fn)();
        };
    }
    template <class T, class A>
    void bindRoutine(std::string name, Routine (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        m_routines[std::move(name)] = [fn](Component& c, const Argument& arg) {
            return (static_cast<T&>(c).*fn)(argumentAs<Plain>(arg));
        };
    }

    const Thunk* method(std::string_view name) const;
    const RoutineThunk* routine(std::string_view name) const;
    bool has(std::string_view name) const { return method(name) != nullptr; }

    /// Converts a call's argument to the parameter type; a missing argument gives the type's zero.
    template <class P>
    static P argumentAs(const Argument& arg) {
        if (auto* p = std::get_if<P>(&arg)) return *p;
        if constexpr (std::is_arithmetic_v<P>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<P>(*i);
            if (auto* f = std::get_if<float>(&arg)) return static_cast<P>(*f);
            if (auto* b = std::get_if<bool>(&arg)) return static_cast<P>(*b);
        }
        return P{};
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Thunk, Hash, std::equal_to<>> m_methods;
    std::unordered_map<std::string, RoutineThunk, Hash, std::equal_to<>> m_routines;
};

struct ClassInfo {
    std::string name;
    std::uint32_t hooks = 0;
    MethodTable methods;
    PropertyTable properties;
    /// The class it derives from; nothing for Component.
    const ClassInfo* base = nullptr;

    /// This class, or one derived from it (a few pointer compares, no RTTI).
    bool isA(const ClassInfo& other) const {
        for (const ClassInfo* c = this; c; c = c->base)
            if (c == &other) return true;
        return false;
    }
};

template <class T>
void collectMethods(MethodTable& table) {
    using Base = typename T::BaseClass;
    if constexpr (std::is_same_v<Base, void>) {
        T::bindMethods(table);
    } else {
        collectMethods<Base>(table);
        // A class that declares no table of its own inherits its base's, which is already in.
        if (&T::bindMethods != &Base::bindMethods) T::bindMethods(table);
    }
}

namespace field_chain {

/// The declarations of a class's fields are numbered 0, 1, 2... by overloads of
/// sdFieldCount(Slot<N>) that each declaration adds: the call with the highest Slot finds the
/// overload for the highest number declared so far, as Slot<N> derives from Slot<N - 1>.
template <int N>
struct Slot : Slot<N - 1> {};
template <>
struct Slot<0> {};
/// The most fields one class may declare (one more does not compile).
inline constexpr int kMaxFields = 128;
template <int N>
using Index = std::integral_constant<int, N>;

} // namespace field_chain

/// Builds a class's part of the property table from its field declarations.
struct PropertyCollector {
    /// The class itself (not only a base) said SD_PROPERTY_TABLE_IN_SOURCE.
    template <class T>
    static constexpr bool TableInSource = [] {
        if constexpr (requires { typename T::SdPropertiesInSource; })
            return std::is_same_v<typename T::SdPropertiesInSource, T>;
        else
            return false;
    }();

    /// The fields T declares itself (SD_PROPERTY), in their order.
    template <class T>
    static void declared(PropertyTable& table) {
        constexpr int count = decltype(T::sdFieldCount(field_chain::Slot<field_chain::kMaxFields>{}))::value;
        if constexpr (count > 0) {
            [&]<int... I>(std::integer_sequence<int, I...>) {
                (T::template sdField<T>(table, field_chain::Index<I>{}), ...);
            }(std::make_integer_sequence<int, count>{});
        }
    }

    /// The whole table: the base's fields, then the class's own, then its bindProperties().
    template <class T>
    static void collect(PropertyTable& table) {
        using Base = typename T::BaseClass;
        if constexpr (std::is_same_v<Base, void>) {
            T::bindProperties(table);
        } else {
            collect<Base>(table);
            if constexpr (TableInSource<T>)
                T::sdDeclaredProperties(table);
            else
                declared<T>(table);
            if (&T::bindProperties != &Base::bindProperties) T::bindProperties(table);
        }
    }
};

template <class T>
std::uint32_t overriddenHooks();

template <class T>
const ClassInfo& classInfoOf(const char* name) {
    static const ClassInfo info = [name] {
        ClassInfo i;
        i.name = name;
        i.hooks = overriddenHooks<T>();
        collectMethods<T>(i.methods);
        PropertyCollector::collect<T>(i.properties);
        if constexpr (!std::is_same_v<typename T::BaseClass, void>) i.base = &T::BaseClass::staticClassInfo();
        return i;
    }();
    return info;
}

/// T declares its own class information (SD_COMPONENT), so a component's class can be
/// tested against it without RTTI.
template <class T>
concept HasOwnClassInfo = requires { typename T::DeclaredClass; } && std::is_same_v<typename T::DeclaredClass, T>;

} // namespace engine

/// Declares a component class to the engine: its name, its base, its table of named calls, and
/// its storage (ComponentPool.h).
#define SD_COMPONENT(Class, Base)                                                                          \
public:                                                                                                    \
    using BaseClass [[maybe_unused]] = Base;                                                               \
    using DeclaredClass [[maybe_unused]] = Class;                                                          \
    static const ::engine::ClassInfo& staticClassInfo() { return ::engine::classInfoOf<Class>(#Class); }   \
    const ::engine::ClassInfo& classInfo() const override { return staticClassInfo(); }                    \
    SD_COMPONENT_STORAGE(Class)                                                                            \
    static auto sdFieldCount(::engine::field_chain::Slot<0>) -> ::engine::field_chain::Index<0>;           \
    friend struct ::engine::PropertyCollector;                                                             \
                                                                                                           \
private:

#define SD_PROPERTY_CAT_(a, b) a##b
#define SD_PROPERTY_CAT(a, b) SD_PROPERTY_CAT_(a, b)

/// Declares the member `Type name` and its entry in the class's property table (see the top of
/// this file); an optional modifier of the entry follows the name: SD_PROPERTY(Type, name, required).
#define SD_PROPERTY(Type, name, ...)                                                                       \
    static constexpr int SD_PROPERTY_CAT(sdFieldIndex_, name) =                                            \
        decltype(sdFieldCount(::engine::field_chain::Slot<::engine::field_chain::kMaxFields>{}))::value;   \
    static_assert(SD_PROPERTY_CAT(sdFieldIndex_, name) < ::engine::field_chain::kMaxFields,                \
                  "more fields than field_chain::kMaxFields in one class");                                \
    static auto sdFieldCount(::engine::field_chain::Slot<SD_PROPERTY_CAT(sdFieldIndex_, name) + 1>)        \
        -> ::engine::field_chain::Index<SD_PROPERTY_CAT(sdFieldIndex_, name) + 1>;                         \
    template <class Self>                                                                                  \
    static void sdField(::engine::PropertyTable& t,                                                        \
                        ::engine::field_chain::Index<SD_PROPERTY_CAT(sdFieldIndex_, name)>) {              \
        t.property(#name, &Self::name) __VA_OPT__(.__VA_ARGS__());                                         \
    }                                                                                                      \
    Type name

/// In a class: its property table is built in its source file, by SD_PROPERTY_TABLE(Class) there.
#define SD_PROPERTY_TABLE_IN_SOURCE                                                                        \
    using SdPropertiesInSource [[maybe_unused]] = DeclaredClass;                                           \
    static void sdDeclaredProperties(::engine::PropertyTable& t)

/// In the source file of a class that says SD_PROPERTY_TABLE_IN_SOURCE.
#define SD_PROPERTY_TABLE(Class)                                                                           \
    void Class::sdDeclaredProperties(::engine::PropertyTable& t) {                                         \
        ::engine::PropertyCollector::declared<Class>(t);                                                   \
    }
