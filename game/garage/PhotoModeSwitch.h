#pragma once
// Photo mode on and off: the C key (or a button) swaps the view for the photo camera, placed
// where the player's view was. Leaving photo mode gives back the time scale from before it (the
// camera's pause and a frozen picture sequence end with it). `onPhotoMode` tells the scene
// (true on entering, false on leaving), which hides its HUD and takes the keys from the car
// while the camera flies.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class PhotoModeSwitch : public engine::Behaviour {
    SD_COMPONENT(PhotoModeSwitch, engine::Behaviour)

public:
    /// Carries the camera and the photo behaviour; inactive outside photo mode.
    SD_PROPERTY(engine::Ref<engine::GameObject>, photoCamera, required);
    /// Where the photo camera starts: the view the player had.
    SD_PROPERTY(engine::Ref<engine::GameObject>, viewFrom);
    SD_PROPERTY(engine::Event<bool>, onPhotoMode);
    /// What photo mode shows over the world (how to leave it, which keys do what): shown with the
    /// photo camera, and out of every picture the camera saves.
    SD_PROPERTY(engine::Ref<engine::GameObject>, overlay);

    bool isInPhotoMode() const { return photoCamera && photoCamera->activeSelf(); }

    void update() override;
    /// After the picture's capture is asked for: a frame that is saved has no overlay.
    void lateUpdate() override;
    void Toggle();

    static void bindMethods(engine::MethodTable& t);

private:
    int m_lastImage = 0;
};

} // namespace game
