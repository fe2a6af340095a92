#include "SecretText.h"

namespace game {

std::string SecretText::masked(std::string_view key) {
    constexpr std::size_t kShown = 4;
    if (key.size() <= kShown) return std::string(key.size(), '*');
    return std::string(key.size() - kShown, '*') + std::string(key.substr(key.size() - kShown));
}

} // namespace game
