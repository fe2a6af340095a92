#pragma once
// The pre-game choices of a menu: timed or free mode, then one of the ramps on two pages, or
// play on the saved ramp; a settings panel for sound and quality. Every way on loads the
// gameplay scene ("GamePlay") through the loading scene.

#include "engine/core/Scene.h"

namespace game {
class MySelectionScreenManager;
}

namespace game::scenes {

struct GameSetupPanel {
    MySelectionScreenManager* manager = nullptr;
    /// The button that opens the mode choice (the menu's way in).
    engine::GameObject* openButton = nullptr;
};

/// Builds the panel on `canvas`: the choices open at `openAt`, their open button stands at
/// `buttonAt` (canvas units from the centre).
GameSetupPanel buildGameSetupPanel(engine::Scene& scene, engine::GameObject& canvas, glm::vec2 openAt,
                                   glm::vec2 buttonAt);

} // namespace game::scenes
