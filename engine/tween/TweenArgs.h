#pragma once
// The named arguments of a tween: "time", "rotation", "easeType" and so on, each a number, a
// flag, a vector or a name. Names are matched without regard to case.
//
//     tween::rotateTo(door, tween::args("rotation", glm::vec3(0, 90, 0), "time", 2.0f, "looptype", 2));

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::tween {

using TweenValue = std::variant<bool, int, float, double, glm::vec3, std::string>;

class TweenArgs {
public:
    TweenArgs& set(std::string_view name, TweenValue value);
    bool has(std::string_view name) const { return find(name) != nullptr; }
    const TweenValue* find(std::string_view name) const;
    std::vector<std::string> names() const;

    /// A number (int, float or double), else nothing.
    std::optional<double> number(std::string_view name) const;
    /// A flag (bool, or a number: non-zero is true), else nothing.
    std::optional<bool> flag(std::string_view name) const;
    std::optional<glm::vec3> vector(std::string_view name) const;
    std::optional<std::string> text(std::string_view name) const;

private:
    std::map<std::string, TweenValue, std::less<>> m_values;
};

namespace detail {
inline void addPairs(TweenArgs&) {}
template <class V, class... Rest>
void addPairs(TweenArgs& args, std::string_view name, V&& value, Rest&&... rest) {
    if constexpr (std::is_convertible_v<V, std::string_view> && !std::is_same_v<std::decay_t<V>, bool>) {
        args.set(name, std::string(std::string_view(value)));
    } else {
        args.set(name, TweenValue(std::forward<V>(value)));
    }
    addPairs(args, std::forward<Rest>(rest)...);
}
} // namespace detail

/// Builds an argument table from name, value pairs.
template <class... Pairs> TweenArgs args(Pairs&&... pairs) {
    static_assert(sizeof...(Pairs) % 2 == 0, "tween arguments come in name, value pairs");
    TweenArgs table;
    detail::addPairs(table, std::forward<Pairs>(pairs)...);
    return table;
}

} // namespace engine::tween
