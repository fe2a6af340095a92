#pragma once
// A capsule: a cylinder with half-sphere ends, `height` from end to end along `direction`
// (0 = X, 1 = Y, 2 = Z).

#include "Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    SD_COMPONENT(CapsuleCollider, Collider)

public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, const glm::vec3& center = glm::vec3(0.0f));

    float radius() const { return m_radius; }
    void setRadius(float radius);
    float height() const { return m_height; }
    void setHeight(float height);
    int direction() const { return m_direction; }
    void setDirection(int direction);

    void localBounds(glm::vec3& min, glm::vec3& max) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale, bool forMovingBody) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

} // namespace engine
