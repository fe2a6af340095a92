#include "ScreenShotScript.h"

#include "engine/core/Engine.h"
#include "engine/render/Cursor.h"
#include "engine/render/ScreenCapture.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace holds = state::timeholds;

// update() and fixedUpdate() schedule and cancel TakeScreenShot by this name, so the strings have
// to stay the same.
void ScreenShotScript::bindMethods(engine::MethodTable& t) {
    t.bind("TakeScreenShot", &ScreenShotScript::TakeScreenShot);
    t.bind("MoveCamera", &ScreenShotScript::MoveCamera);
}

SD_PROPERTY_TABLE(ScreenShotScript)

void ScreenShotScript::start() {
    // Carrying on from the stored number keeps new pictures from reusing the names of earlier ones
    // with the same prefix.
    imageName = state::keys::ImageName.get();
}

// Moves first, then turns, then zooms, so the movement keys follow the direction the camera had
// before this frame's mouse input.
void ScreenShotScript::MoveCamera() {
    auto& input = engine::input();
    const float dt = static_cast<float>(engine::time().deltaTime());
    auto& t = transform();
    glm::vec3 motion{0.0f};
    if (input.getKey("w")) motion += glm::vec3(0.0f, 0.0f, 1.0f);
    if (input.getKey("s")) motion += glm::vec3(0.0f, 0.0f, -1.0f);
    if (input.getKey("a")) motion += glm::vec3(-1.0f, 0.0f, 0.0f);
    if (input.getKey("d")) motion += glm::vec3(1.0f, 0.0f, 0.0f);
    // Opposite keys cancel out. Two neighbouring ones add up without being normalised, so W with D
    // gives a motion about 1.41 times as long as W alone.
    if (motion != glm::vec3(0.0f)) t.translate(t.transformDirection(motion * MoveSpeed * dt));

    const float mouseX = input.getAxis("Mouse X");
    const float mouseY = input.getAxis("Mouse Y");
    switch (axes) {
    case RotationAxes::MouseX:
        t.rotate({0.0f, mouseX * sensitivityX, 0.0f});
        break;
    case RotationAxes::MouseXAndY: {
        const float yaw = t.localEulerAngles().y + mouseX * sensitivityX;
        // The pitch is kept as a running total in rotationY, so the limits apply to that total and
        // not to an angle read back from the transform. With a maximum of 60, a total of 55 and
        // input worth 10 stops at 60.
        rotationY = std::clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
        t.setLocalEulerAngles({-rotationY, yaw, 0.0f});
        break;
    }
    case RotationAxes::MouseY:
        rotationY = std::clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
        // Writes the current yaw back unchanged and sets roll to 0, so only the pitch follows the
        // mouse.
        t.setLocalEulerAngles({-rotationY, t.localEulerAngles().y, 0.0f});
        break;
    }

    const float s = input.getAxis("Mouse ScrollWheel");
    engine::Debug::log("Zoom Value ", s);
    if (s != 0.0f) {
        ZoomAmount = std::clamp(ZoomAmount + s, -MaxZoom, MaxZoom);
        // The step is limited by the room left after ZoomAmount has been updated. If MaxZoom is 5,
        // scrolling by 1 from 3.5 gives 4.5 and a step of 0.5; once the amount reaches 5 the step
        // is 0.
        const float step = std::min(std::abs(s), MaxZoom - std::abs(ZoomAmount));
        t.translate(t.forward() * (step * ZoomSpeed * (s > 0.0f ? 1.0f : -1.0f)));
    }
}

void ScreenShotScript::update() {
    auto& input = engine::input();
    if (AllowMovement) MoveCamera();
    if (input.getKeyUp("f")) TakeScreenShotOnKey();
    if (input.getKeyUp("p")) {
        if (paused) {
            paused = false;
            // Resuming also lets a sequence frozen between two pictures go on.
            engine::time().releaseTimeScale(holds::kPhotoPause);
            engine::time().releaseTimeScale(holds::kPhotoSequence);
            engine::Debug::log("Resume");
        } else {
            engine::Debug::log("Pause");
            paused = true;
            engine::time().holdTimeScale(holds::kPhotoPause, 0.0f);
        }
    }
    if (TakingScreenShots) {
        CurrentTime += static_cast<float>(engine::time().deltaTime());
        engine::Debug::log("Current time", CurrentTime);
        if (static_cast<double>(CurrentTime) > 1.0 / static_cast<double>(VideoRecordingFPS)) {
            CurrentTime = 0.0f;
            engine::time().holdTimeScale(holds::kPhotoSequence, 0.0f);
            invoke("TakeScreenShot", 0.0);
        }
    }
    if (inScreenShot) {
        engine::Debug::log("Out of Screen Shot");
        inScreenShot = false;
    }
}

void ScreenShotScript::TakeScreenShotOnKey() {
    // The key is seen by every physics step of the frame and by the frame itself: one release is
    // one picture.
    const std::int64_t frame = engine::time().frameCount();
    if (m_keyShotFrame == frame) return;
    m_keyShotFrame = frame;
    TakeScreenShot();
}

void ScreenShotScript::TakeScreenShot() {
    inScreenShot = true;
    engine::Debug::log("Taking Screen Shot");
    // The number is raised and stored before the capture, so it is used up even if the capture
    // fails.
    ++imageName;
    state::keys::ImageName.set(imageName);
    engine::Debug::log("Capturing Screen Shot");
    const auto file = ImagePrefix + std::to_string(imageName) + ".png";
    const auto where = engine::ScreenCapture::captureScreenshot(file, resolutionX);
    engine::Debug::log("photo ", imageName, " goes to ", where.string());
    engine::Debug::log("Done Screen Shot Capture");
}

void ScreenShotScript::fixedUpdate() {
    auto& input = engine::input();
    engine::Cursor::setLocked(LockCurser);
    if (input.getKeyUp("f")) TakeScreenShotOnKey();
    if (input.getKeyUp("i")) StartRecording = true;
    if (input.getKeyUp("o")) {
        StartRecording = false;
        cancelInvoke("TakeScreenShot");
    }
    if (!StartRecording) {
        // Time comes back when a sequence stops; an idle camera leaves the time scale to the
        // screens that hold it (the pause and result screens slow the game down).
        if (TakingScreenShots) engine::time().releaseTimeScale(holds::kPhotoSequence);
        TakingScreenShots = false;
    } else {
        TakingScreenShots = true;
    }
}

} // namespace game
