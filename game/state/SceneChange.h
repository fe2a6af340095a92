#pragma once
// A change of screen through the loading scene: the target's name is handed over in the
// preference store and the small loading scene opens first, which then loads the target. The app
// shell's loader is built on this; code below the shell (the ads test scene) changes screen with
// it directly.

#include <string_view>

namespace game::state {

inline constexpr std::string_view kLoadingSceneName = "ORVAInGameLoadingAnimated";

/// Returns at once; the loading scene replaces the current one at the end of the frame.
void loadThroughLoadingScene(std::string_view name);

} // namespace game::state
