/*
 * Re-aims the camera after each frame's updates at a point 0.8 above the target's origin, and
 * leaves its orientation alone when there is no target.
 */
#include "TrackSideCamera.h"

namespace game {

void TrackSideCamera::lateUpdate() {
    if (!target) return;
    transform().lookAt(target->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f));
}

} // namespace game
