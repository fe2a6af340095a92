#pragma once
// Showroom: the main menu's 3D view. The player's car stands on a turntable that turns slowly, and
// the camera frames the car into the part of the screen the menu leaves free (the `view`
// rectangle of its canvas), whatever the window's shape. The turntable's angle follows from the
// game clock, and both are worked out only for the frames that are drawn, so a picture is the
// same whether or not the frames before it were.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace game {

class Showroom : public engine::Behaviour {
    SD_COMPONENT(Showroom, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    /// Turns about its vertical axis, carrying the car.
    SD_PROPERTY(engine::Ref<engine::GameObject>, turntable);
    SD_PROPERTY(engine::Ref<engine::Camera>, lens);
    /// Where on the screen the car is to stand; the whole screen while it has no size yet.
    SD_PROPERTY(engine::Ref<engine::RectTransform>, view);
    SD_PROPERTY(float, degreesPerSecond) = 14.0f;
    SD_PROPERTY(float, startAngle) = 0.0f;
    /// The world point the camera frames: the car's middle.
    SD_PROPERTY(glm::vec3, focus) = glm::vec3(0.0f);
    /// Half the car's length across its diagonal, and its height: what has to fit in the view.
    SD_PROPERTY(float, reach) = 2.5f;
    SD_PROPERTY(float, height) = 1.5f;
    /// The direction the camera looks at the car from: degrees about the vertical (0 from +z)
    /// and degrees above the horizon.
    SD_PROPERTY(float, azimuth) = 0.0f;
    SD_PROPERTY(float, elevation) = 9.0f;
    /// How much of the view the car's extent may fill.
    SD_PROPERTY(float, fill) = 0.86f;

    void start() override;
    void lateUpdate() override;

    /// The turntable's angle now, in degrees (it grows without wrapping).
    double angle() const;
    /// Puts the turntable at its angle and the camera where it frames the car.
    void pose();

private:
    double m_since = 0.0; ///< game time the start angle was at
};

} // namespace game
