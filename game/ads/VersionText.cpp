/*
 * Decides whether the live version is later than the installed one, as decimals if the installed
 * text reads as one, otherwise part by part.
 */
#include "VersionText.h"

#include "game/state/NumberText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace game {

namespace {

// "1.2.3" -> {1, 2, 3}; nothing unless every part is a run of digits.
std::optional<std::vector<long>> parts(std::string_view text) {
    std::vector<long> out;
    while (true) {
        const auto dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        long value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // An empty part ("1..2"), trailing letters ("1.2b"), a negative or an overflowing number
        // makes the whole version unreadable.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
            return std::nullopt;
        out.push_back(value);
        if (dot == std::string_view::npos) return out;
        text.remove_prefix(dot + 1);
    }
}

} // namespace

bool VersionText::isNewer(float live, std::string_view installed) {
    if (auto decimal = state::NumberText::parseDecimal(installed)) return live > *decimal;
    // The live number goes through its shortest text so that it splits at the point as written:
    // 1.3 gives {1, 3}.
    const std::string liveText = state::NumberText::shortest(live);
    auto liveParts = parts(liveText);
    auto installedParts = parts(installed);
    if (!liveParts || !installedParts) return false;
    // Missing parts count as 0: 1.3 is newer than 1.2.9 and equal to 1.3.0.
    const std::size_t count = std::max(liveParts->size(), installedParts->size());
    liveParts->resize(count, 0);
    installedParts->resize(count, 0);
    // Vectors compare from the first part on: live {1, 3, 0} beats installed {1, 2, 9} at the
    // second part. The padding above keeps a longer vector from winning by length alone.
    return *liveParts > *installedParts;
}

} // namespace game
