#include "TrackSideCamera.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

// The vertical share of the picture does not depend on its width; any shape measures the same.
constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;

} // namespace

void TrackSideCamera::lateUpdate() {
    if (!target) return;
    transform().lookAt(target->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f));
    if (!handBackTo || targetHeightInPicture() >= leastHeight) return;
    handBackTo->setActive(true);
    gameObject().setActive(false);
}

float TrackSideCamera::targetHeightInPicture() const {
    const auto* lens = gameObject().getComponent<engine::Camera>();
    if (!lens || !target) return 0.0f;
    float top = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::lowest();
    for (const engine::MeshRenderer* r : target->getComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        const engine::Bounds& b = r->mesh->bounds();
        const glm::mat4& world = r->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 local{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
            const auto seen = lens->worldToScreenPoint(glm::vec3(world * glm::vec4(local, 1.0f)), kPictureWidth,
                                                       kPictureHeight);
            if (!seen) return 0.0f;
            top = std::min(top, seen->y);
            bottom = std::max(bottom, seen->y);
        }
    }
    return bottom > top ? (bottom - top) / static_cast<float>(kPictureHeight) : 0.0f;
}

} // namespace game
