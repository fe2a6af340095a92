#include "PhotoModeSwitch.h"

#include "ScreenShotScript.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/state/TimeHolds.h"

namespace game {

void PhotoModeSwitch::bindMethods(engine::MethodTable& t) {
    t.bind("Toggle", &PhotoModeSwitch::Toggle);
}

void PhotoModeSwitch::update() {
    if (engine::input().getKeyUp("c")) Toggle();
}

void PhotoModeSwitch::lateUpdate() {
    if (!overlay || !isInPhotoMode()) return;
    auto* photo = photoCamera->getComponent<ScreenShotScript>();
    if (!photo) return;
    // A picture asked for in this frame's steps is saved from this frame's drawing.
    const bool isSaving = photo->imageName != m_lastImage || photo->TakingScreenShots;
    m_lastImage = photo->imageName;
    if (auto* group = overlay->getComponent<engine::CanvasGroup>()) group->alpha = isSaving ? 0.0f : 1.0f;
}

void PhotoModeSwitch::Toggle() {
    if (!photoCamera) return;
    const bool isEntering = !photoCamera->activeSelf();
    if (isEntering) {
        if (viewFrom) {
            photoCamera->transform().setPosition(viewFrom->transform().position());
            const glm::vec3 e = viewFrom->transform().eulerAngles();
            photoCamera->transform().setEulerAngles({0.0f, e.y, 0.0f});
        }
        photoCamera->setActive(true);
        if (auto* photo = photoCamera->getComponent<ScreenShotScript>()) m_lastImage = photo->imageName;
        if (overlay) overlay->setActive(true);
        onPhotoMode.invoke(true);
        engine::Debug::log("Photo mode: F saves a picture to ", engine::app().persistentDataPath().string(),
                           ", I and O start and stop a sequence, P pauses, C leaves");
        return;
    }
    // Leaving gives time back as it was before: the camera's pause and a sequence frozen between
    // two pictures both go; the screens' own holds stay.
    if (auto* photo = photoCamera->getComponent<ScreenShotScript>()) {
        photo->paused = false;
        photo->StartRecording = false;
        photo->TakingScreenShots = false;
        photo->cancelInvoke("TakeScreenShot");
    }
    engine::time().releaseTimeScale(state::timeholds::kPhotoPause);
    engine::time().releaseTimeScale(state::timeholds::kPhotoSequence);
    photoCamera->setActive(false);
    if (overlay) overlay->setActive(false);
    onPhotoMode.invoke(false);
}

} // namespace game
