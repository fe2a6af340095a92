#pragma once
// Conversions between glm (the engine's maths) and Bullet's LinearMath, and the pose of a scene
// object as physics sees it: world position and rotation, without scale.

#include "engine/core/Transform.h"

#include <bullet/LinearMath/btQuaternion.h>
#include <bullet/LinearMath/btTransform.h>
#include <bullet/LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics_detail {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    btTransform toBt() const {
        return btTransform(physics_detail::toBt(rotation), physics_detail::toBt(position));
    }
    static Pose fromBt(const btTransform& t) { return {toGlm(t.getOrigin()), toGlm(t.getRotation())}; }
    bool operator==(const Pose&) const = default;
};

/// World pose of a transform; a root object's local values are used as they are.
inline Pose worldPose(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation()};
    return {t.position(), t.rotation()};
}

/// Moves a transform to a world pose.
inline void setWorldPose(Transform& t, const Pose& pose) {
    if (!t.parent()) {
        t.setLocalPosition(pose.position);
        t.setLocalRotation(pose.rotation);
        return;
    }
    t.setPosition(pose.position);
    t.setRotation(pose.rotation);
}

/// Scale as a collision shape takes it: the world scale, without signs.
inline glm::vec3 shapeScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

} // namespace engine::physics_detail
