#include "Transform.h"

#include "GameObject.h"
#include "ProcessStatic.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod can hand back 360 for tiny negative inputs after the addition.
    return d >= 360.0f ? 0.0f : d;
}

} // namespace

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

const glm::mat4& Transform::worldMatrix() const {
    // Stamps only rise, so a matrix kept from a parent that has since gone never matches one
    // from a new parent at the same address.
    // Each new engine starts the stamps again: no transform of an engine before it is left.
    static ProcessStatic<std::uint64_t> s_lastStamp{0};
    const Transform* p = parent();
    const glm::mat4* parentWorld = p ? &p->worldMatrix() : nullptr;
    if (m_worldStamp != 0 && m_worldParent == p && (!p || m_parentStamp == p->m_worldStamp)) return m_world;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                            glm::scale(glm::mat4(1.0f), m_localScale);
    m_world = parentWorld ? *parentWorld * local : local;
    m_worldParent = p;
    m_parentStamp = p ? p->m_worldStamp : 0;
    m_worldStamp = ++s_lastStamp.get();
    return m_world;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    const glm::mat4& world = worldMatrix();
    if (m_inverseStamp != m_worldStamp) {
        m_worldInverse = glm::inverse(world);
        m_inverseStamp = m_worldStamp;
    }
    return m_worldInverse;
}

glm::vec3 Transform::position() const {
    if (Transform* p = parent()) return glm::vec3(p->worldMatrix() * glm::vec4(m_localPosition, 1.0f));
    return m_localPosition;
}

void Transform::setPosition(const glm::vec3& worldPosition) {
    m_worldStamp = 0;
    if (Transform* p = parent()) {
        m_localPosition = glm::vec3(p->worldToLocalMatrix() * glm::vec4(worldPosition, 1.0f));
    } else {
        m_localPosition = worldPosition;
    }
}

glm::quat Transform::rotation() const {
    if (Transform* p = parent()) return glm::normalize(p->rotation() * m_localRotation);
    return m_localRotation;
}

void Transform::setRotation(const glm::quat& worldRotation) {
    m_worldStamp = 0;
    if (Transform* p = parent()) {
        m_localRotation = glm::normalize(glm::inverse(p->rotation()) * worldRotation);
    } else {
        m_localRotation = glm::normalize(worldRotation);
    }
}

glm::vec3 Transform::lossyScale() const {
    if (Transform* p = parent()) return p->lossyScale() * m_localScale;
    return m_localScale;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Transform::fromEulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::toEulerDegrees(const glm::quat& q) {
    // For R = Ry * Rx * Rz: M12 = -sin x, M02 = sin y cos x, M22 = cos y cos x,
    // M10 = cos x sin z, M11 = cos x cos z. glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto M = [&](int row, int col) { return m[col][row]; };
    float sx = std::clamp(-M(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(M(0, 2), M(2, 2));
        z = std::atan2(M(1, 0), M(1, 1));
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        z = 0.0f;
        y = std::atan2(-M(2, 0), M(0, 0));
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

} // namespace engine
