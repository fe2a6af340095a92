#pragma once
// Every change of screen goes through LoadLevel: the target's name is handed over in the
// preference store and the small loading scene opens first, which then loads the target.

#include "engine/core/ProcessStatic.h"
#include "game/state/SceneChange.h"

#include <cstdint>
#include <string_view>

namespace game {

class ORVAApplication {
public:
    static constexpr std::string_view kLoadingSceneName = state::kLoadingSceneName;

    /// How often the main menu has been shown in this run.
    inline static engine::ProcessStatic<std::int32_t> MainMenuDisplayCount{0};

    /// Returns at once; the loading scene replaces the current one at the end of the frame.
    static void LoadLevel(std::string_view name);
};

} // namespace game
