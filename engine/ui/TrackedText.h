#pragma once
// TrackedText: the string of a UI text. It reads like any std::string; setting it to a new value
// counts a change, so the UI knows that what it laid out may have changed.

#include "engine/core/ProcessStatic.h"

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class TrackedText : public std::string {
public:
    TrackedText() = default;
    TrackedText(const char* text) : std::string(text) {}
    TrackedText(std::string text) : std::string(std::move(text)) {}
    TrackedText(const TrackedText&) = default;
    TrackedText(TrackedText&&) = default;

    TrackedText& operator=(const TrackedText& other) { return set(other); }
    TrackedText& operator=(TrackedText&& other) { return set(std::move(other)); }
    TrackedText& operator=(const std::string& text) { return set(text); }
    TrackedText& operator=(std::string&& text) { return set(std::move(text)); }
    TrackedText& operator=(const char* text) { return set(std::string(text)); }
    TrackedText& operator+=(const std::string& more) {
        if (!more.empty()) {
            std::string::operator+=(more);
            ++s_revision.get();
        }
        return *this;
    }

    const std::string& str() const { return *this; }
    /// Rises with every change of any UI text in the process.
    static std::uint64_t revision() { return s_revision.get(); }

private:
    template <class S>
    TrackedText& set(S&& text) {
        if (static_cast<const std::string&>(*this) != text) {
            std::string::operator=(std::forward<S>(text));
            ++s_revision.get();
        }
        return *this;
    }
    // Put back to 0 by every new engine, whose UI has seen no text yet.
    inline static ProcessStatic<std::uint64_t> s_revision{0};
};

} // namespace engine
