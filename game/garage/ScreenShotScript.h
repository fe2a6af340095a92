#pragma once
// Photo mode: a free camera for pictures of the game. W A S D fly, the mouse looks around
// (pitch held between minimumY and maximumY), the scroll wheel dollies; F saves a PNG at
// resolutionX times the screen size, numbered on from the last one saved in any run; I starts
// and O stops a sequence capture at VideoRecordingFPS frames per second of game time; P pauses
// and resumes the game.

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace game {

enum class RotationAxes : std::int32_t { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class ScreenShotScript : public engine::Behaviour {
    SD_COMPONENT(ScreenShotScript, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    std::string ImagePrefix = "Image ";
    std::int32_t imageName = 0;
    std::int32_t resolutionX = 4;
    float CurrentTime = 0.0f;
    bool TakingScreenShots = false;
    float VideoRecordingFPS = 12.0f;
    bool StartRecording = false;
    bool inScreenShot = false;
    bool paused = false;
    bool AllowMovement = false;
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f; ///< declared for the scenes, not read
    float maximumX = 360.0f;  ///< declared for the scenes, not read
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float rotationY = 0.0f;
    float MoveSpeed = 20.0f;
    float ZoomAmount = 0.0f;
    float MaxZoom = 1e8f;
    float ZoomSpeed = 10.0f;
    bool LockCurser = false;

    void start() override;
    void update() override;
    void fixedUpdate() override;

    void TakeScreenShot();
    /// F released: one picture, however many physics steps the frame ran.
    void TakeScreenShotOnKey();
    void MoveCamera();

    static void bindMethods(engine::MethodTable& t);

private:
    std::int64_t m_keyShotFrame = -1;
};

} // namespace game
