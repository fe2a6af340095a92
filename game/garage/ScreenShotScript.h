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
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(std::string, ImagePrefix) = "Image ";
    SD_PROPERTY(std::int32_t, imageName) = 0;
    SD_PROPERTY(std::int32_t, resolutionX) = 4;
    SD_PROPERTY(float, CurrentTime) = 0.0f;
    SD_PROPERTY(bool, TakingScreenShots) = false;
    SD_PROPERTY(float, VideoRecordingFPS) = 12.0f;
    SD_PROPERTY(bool, StartRecording) = false;
    SD_PROPERTY(bool, inScreenShot) = false;
    SD_PROPERTY(bool, paused) = false;
    SD_PROPERTY(bool, AllowMovement) = false;
    SD_PROPERTY(RotationAxes, axes) = RotationAxes::MouseXAndY;
    SD_PROPERTY(float, sensitivityX) = 15.0f;
    SD_PROPERTY(float, sensitivityY) = 15.0f;
    SD_PROPERTY(float, minimumX) = -360.0f; ///< declared for the scenes, not read
    SD_PROPERTY(float, maximumX) = 360.0f;  ///< declared for the scenes, not read
    SD_PROPERTY(float, minimumY) = -60.0f;
    SD_PROPERTY(float, maximumY) = 60.0f;
    SD_PROPERTY(float, rotationY) = 0.0f;
    SD_PROPERTY(float, MoveSpeed) = 20.0f;
    SD_PROPERTY(float, ZoomAmount) = 0.0f;
    SD_PROPERTY(float, MaxZoom) = 1e8f;
    SD_PROPERTY(float, ZoomSpeed) = 10.0f;
    SD_PROPERTY(bool, LockCurser) = false;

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
