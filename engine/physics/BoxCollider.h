#pragma once
// A box, `size` across in the object's local space (scaled with the object).

#include "Collider.h"

namespace engine {

class BoxCollider : public Collider {
    SD_COMPONENT(BoxCollider, Collider)

public:
    /// Solid static boxes with a half extent above this (m) collide as triangles.
    static constexpr float kLargeBoxHalfExtent = 50.0f;

    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));

    const glm::vec3& size() const { return m_size; }
    void setSize(const glm::vec3& size);

    void localBounds(glm::vec3& min, glm::vec3& max) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale, bool forMovingBody) const override;

private:
    glm::vec3 m_size{1.0f};
};

} // namespace engine
