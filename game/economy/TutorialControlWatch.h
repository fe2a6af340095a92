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
    engine::Ref<TutorialCompleteTests> Bridge;
    engine::Ref<engine::VehicleController> Vehicle;
    engine::Ref<engine::GameObject> TutorialUI;       // hidden while...
    engine::Ref<engine::GameObject> HideWhileShown;   // ...this (the air-controls help) is up

    void update() override;

    static void bindProperties(engine::PropertyTable& t) {
        t.property("Bridge", &TutorialControlWatch::Bridge).required();
        t.property("Vehicle", &TutorialControlWatch::Vehicle).required();
        t.property("TutorialUI", &TutorialControlWatch::TutorialUI);
        t.property("HideWhileShown", &TutorialControlWatch::HideWhileShown);
    }

    /// How far a control must be pushed to count as used.
    static constexpr float kUsed = 0.2f;
};

} // namespace game
