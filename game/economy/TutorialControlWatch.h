#pragma once
// Reports to the tutorial whichever driving control the player uses, however it is used: the
// on-screen buttons, the keyboard, a gamepad or a replayed timeline all end up in the car's
// input, which this reads after each physics step. Nitro is its own key. While the first-time
// air-controls help is up, and once the run has its outcome, the tutorial's interface steps aside.

#include "TutorialCompleteTests.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class VehicleController;
}

namespace game {

class TutorialControlWatch : public engine::Behaviour {
    SD_COMPONENT(TutorialControlWatch, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<TutorialCompleteTests>, Bridge, required);
    SD_PROPERTY(engine::Ref<engine::VehicleController>, Vehicle, required);
    SD_PROPERTY(engine::Ref<engine::GameObject>, TutorialUI);       // hidden while...
    SD_PROPERTY(engine::Ref<engine::GameObject>, HideWhileShown);   // ...this (the air-controls help) is up

    void update() override;

    /// How far a control must be pushed to count as used.
    static constexpr float kUsed = 0.2f;
};

} // namespace game
