#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are worked
// out from the parent chain on demand and kept until this transform or one above it changes;
// rotations are quaternions, with Euler accessors in degrees
// applied in the order Z, then X, then Y (roll, pitch, yaw), the usual order for a Y-up world.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return m_localPosition; }
    void setLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        m_worldStamp = 0;
    }
    const glm::quat& localRotation() const { return m_localRotation; }
    void setLocalRotation(const glm::quat& q) {
        m_localRotation = glm::normalize(q);
        m_worldStamp = 0;
    }
    const glm::vec3& localScale() const { return m_localScale; }
    void setLocalScale(const glm::vec3& s) {
        m_localScale = s;
        m_worldStamp = 0;
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void setRotation(const glm::quat& worldRotation);

    glm::vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(fromEulerDegrees(degrees)); }
    glm::vec3 localEulerAngles() const { return toEulerDegrees(m_localRotation); }
    void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(fromEulerDegrees(degrees)); }

    /// Scale of the object in the world (the product of the chain's scales; ignores skew).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const { return worldMatrix(); }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }

    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotate(const glm::vec3& localEulerDegrees) {
        setLocalRotation(m_localRotation * fromEulerDegrees(localEulerDegrees));
    }
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    static glm::quat fromEulerDegrees(const glm::vec3& degrees);
    static glm::vec3 toEulerDegrees(const glm::quat& q);

private:
    /// The local-to-world matrix, worked out again only when this transform, its parent or the
    /// parent's own world matrix changed since (the same arithmetic, so the same values).
    const glm::mat4& worldMatrix() const;

    GameObject& m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    // The kept world matrix carries a stamp unique in the process (0: none kept); it was made
    // from the parent that was then current and that parent's matrix of the stamp noted.
    mutable glm::mat4 m_world{1.0f};
    mutable glm::mat4 m_worldInverse{1.0f};
    mutable std::uint64_t m_worldStamp = 0;
    mutable std::uint64_t m_parentStamp = 0;
    mutable std::uint64_t m_inverseStamp = 0;
    mutable const Transform* m_worldParent = nullptr;
};

} // namespace engine
