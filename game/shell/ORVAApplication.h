#pragma once
// Every change of screen goes through LoadLevel: the target's name is handed over in the
// preference store and the small loading scene opens first, which then loads the target.

#include "engine/core/ProcessStatic.h"
#include "game/state/SceneChange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ORVAApplication {
public:
    static constexpr std::string_view kLoadingSceneName = state::kLoadingSceneName;
    /// Where a request for a scene that does not exist ends up.
    static constexpr const char* kMainMenuSceneName = "MainMenu";

    /// How often the main menu has been shown in this run.
    inline static engine::ProcessStatic<std::int32_t> MainMenuDisplayCount{0};

    /// Returns at once; the loading scene replaces the current one at the end of the frame.
    static void LoadLevel(std::string_view name);

    /// The scene the loading scene opens for a request of `name`. A name that is not registered
    /// is a fault of the game: it is logged and the player goes back to the main menu rather than
    /// wait for ever; when the main menu itself is missing there is nowhere to go, and the game
    /// ends with the error (nothing is returned).
    static std::optional<std::string> reachableScene(std::string_view name);
};

} // namespace game
