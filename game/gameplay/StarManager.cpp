#include "StarManager.h"

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "game/state/PrefKeys.h"

#include <algorithm>

namespace game {

SD_PROPERTY_TABLE(StarManager)

void StarManager::StarAssignment() {
    const engine::Color starYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    for (int row = 0; row < 5; ++row) {
        const int stars = state::keys::Star(row).get();
        // Negative counts must stop here too: cast to an unsigned size they would turn huge and
        // colour the whole row.
        if (stars <= 0) continue;
        if (row >= static_cast<int>(LevelStars.size()) || !LevelStars[static_cast<std::size_t>(row)])
            continue;
        engine::GameObject& images = *LevelStars[static_cast<std::size_t>(row)];
        // A count above the row's star images colours them all.
        const auto count = std::min<std::size_t>(static_cast<std::size_t>(stars), images.childCount());
        // A child without an Image still uses up one of the count.
        for (std::size_t k = 0; k < count; ++k)
            if (auto* image = images.child(k).getComponent<engine::Image>()) image->color = starYellow;
    }
}

} // namespace game
