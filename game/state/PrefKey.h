#pragma once
// A saved value of the preference store: its key, its kind and the value an absent key reads as.
// Fixed keys are constants of the catalogue (PrefKeys.h); key families (a prefix and a value)
// are built there by small functions, so no other file spells a key by hand.

#include "engine/core/Engine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game::state {

/// `Name` is std::string_view for the catalogue's constants and std::string for family keys.
template <class Name> struct BasicIntKey {
    Name name;
    std::int32_t fallback = 0;

    std::int32_t get() const { return engine::prefs().getInt(name, fallback); }
    /// Read with a default other than the catalogue's (a reader that passes its own).
    std::int32_t get(std::int32_t defaultValue) const { return engine::prefs().getInt(name, defaultValue); }
    void set(std::int32_t value) const { engine::prefs().setInt(name, value); }
    bool isPresent() const { return engine::prefs().hasKey(name); }
};

template <class Name> struct BasicFloatKey {
    Name name;
    float fallback = 0.0f;

    float get() const { return engine::prefs().getFloat(name, fallback); }
    void set(float value) const { engine::prefs().setFloat(name, value); }
    bool isPresent() const { return engine::prefs().hasKey(name); }
};

template <class Name> struct BasicStringKey {
    Name name;

    std::string get() const { return engine::prefs().getString(name); }
    void set(std::string_view value) const { engine::prefs().setString(name, value); }
    bool isPresent() const { return engine::prefs().hasKey(name); }
};

using IntKey = BasicIntKey<std::string_view>;
using FloatKey = BasicFloatKey<std::string_view>;
using StringKey = BasicStringKey<std::string_view>;
using IntFamilyKey = BasicIntKey<std::string>;
using FloatFamilyKey = BasicFloatKey<std::string>;

} // namespace game::state
