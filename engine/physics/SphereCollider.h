#pragma once
// A sphere of `radius` (scaled by the largest of the object's scale components).

#include "Collider.h"

namespace engine {

class SphereCollider : public Collider {
    SD_COMPONENT(SphereCollider, Collider)

public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f));

    float radius() const { return m_radius; }
    void setRadius(float radius);

    void localBounds(glm::vec3& min, glm::vec3& max) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale, bool forMovingBody) const override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
