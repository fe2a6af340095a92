/*
 * Stores tween arguments under lower-cased names and reads them back by type. Writing and lookup
 * go through the same lowering, so the case of a name does not matter. The typed readers return
 * nothing both for a missing name and for a value of another type; has() tells the two apart.
 */
#include "TweenArgs.h"

#include <algorithm>
#include <cctype>

namespace engine::tween {

namespace {

std::string lowered(std::string_view name) {
    std::string s(name);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

TweenArgs& TweenArgs::set(std::string_view name, TweenValue value) {
    // Setting a name again, in whatever case, replaces its value.
    m_values[lowered(name)] = std::move(value);
    return *this;
}

const TweenValue* TweenArgs::find(std::string_view name) const {
    auto it = m_values.find(lowered(name));
    return it == m_values.end() ? nullptr : &it->second;
}

std::vector<std::string> TweenArgs::names() const {
    std::vector<std::string> out;
    for (const auto& [name, value] : m_values)
        out.push_back(name);
    return out;
}

// A bool does not count as a number here, which is why flag() tests for bool first.
std::optional<double> TweenArgs::number(std::string_view name) const {
    const TweenValue* v = find(name);
    if (!v) return std::nullopt;
    if (auto* i = std::get_if<int>(v)) return *i;
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* d = std::get_if<double>(v)) return *d;
    return std::nullopt;
}

std::optional<bool> TweenArgs::flag(std::string_view name) const {
    const TweenValue* v = find(name);
    if (!v) return std::nullopt;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto n = number(name)) return *n != 0.0;
    return std::nullopt;
}

std::optional<glm::vec3> TweenArgs::vector(std::string_view name) const {
    const TweenValue* v = find(name);
    if (auto* p = v ? std::get_if<glm::vec3>(v) : nullptr) return *p;
    return std::nullopt;
}

std::optional<std::string> TweenArgs::text(std::string_view name) const {
    const TweenValue* v = find(name);
    if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::nullopt;
}

} // namespace engine::tween
