#pragma once
// Photo mode on and off: the C key (or a button) swaps the view for the photo camera, placed
// where the player's view was. Leaving photo mode gives back a time scale it had paused.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class PhotoModeSwitch : public engine::Behaviour {
    SD_COMPONENT(PhotoModeSwitch, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t) {
        t.property("photoCamera", &PhotoModeSwitch::photoCamera).required();
        t.property("viewFrom", &PhotoModeSwitch::viewFrom);
    }

    /// Carries the camera and the photo behaviour; inactive outside photo mode.
    engine::Ref<engine::GameObject> photoCamera;
    /// Where the photo camera starts: the view the player had.
    engine::Ref<engine::GameObject> viewFrom;

    void update() override;
    void Toggle();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
