#pragma once
// ChaseCamera: the driving camera. It hangs behind and above the car it follows, looks a little
// ahead of it, and swings round smoothly, so a jump stays readable: it follows the car's heading
// but not its pitch and roll, and it does not dive when the car does.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec3.hpp>

namespace game {

class ChaseCamera : public engine::Behaviour {
    SD_COMPONENT(ChaseCamera, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::GameObject>, target);
    SD_PROPERTY(float, distance) = 10.0f;
    SD_PROPERTY(float, height) = 5.0f;
    /// Metres ahead of the car the camera looks at.
    SD_PROPERTY(float, lookAhead) = 10.0f;
    /// How quickly (per second) the camera closes on where it wants to be.
    SD_PROPERTY(float, followRate) = 5.0f;
    /// Height is caught up faster: over a jump the camera rises with the car and sees the landing.
    SD_PROPERTY(float, riseRate) = 12.0f;
    /// The camera keeps at least this far above the ground under it and this far from the car,
    /// so it never ends under the terrain after a jump or inside the car.
    SD_PROPERTY(float, groundClearance) = 1.0f;
    SD_PROPERTY(float, nearest) = 3.0f;

    /// Puts the camera where it wants to be at once (after a spawn or a teleport).
    void snap();
    /// A camera switched back on (after a stunt camera's cut) starts behind the car again, not
    /// where it was switched off.
    void onEnable() override { m_hasSnapped = false; }
    void lateUpdate() override;
    /// A jolt of the view (a landing), `strength` 0..1, begun at game time `at`: it shakes the
    /// picture and dies away within half a second. Where the view is shaken to follows from the
    /// clock, and the camera's own following is not moved by it.
    void shake(float strength, double at);
    /// The shake's offset at game time `now`: across (x) and up (y) in the picture, in metres.
    glm::vec3 shakeAt(double now) const;

private:
    glm::vec3 wantedPosition() const;
    glm::vec3 lookPoint() const;
    void keepClear();
    glm::vec3 m_position{0.0f};
    bool m_hasSnapped = false;
    float m_shakeStrength = 0.0f;
    double m_shakeStart = -100.0;
};

} // namespace game
