#pragma once
// CharacterController: the walking character. An upright capsule that is moved, not pushed: it
// walks forwards and backwards (W/S, arrows), turns with A/D, the arrows or the mouse while the
// right button is held, runs with shift, keeps to the ground on ramps it can climb, steps over
// small ledges and stops at walls and steep slopes. It is a collider like any other: trigger
// volumes see it enter and leave, and dynamic bodies bump into it.
//
// Game code can drive it too: setWalkInput (an on-screen stick), or move() for a motion of its own.

#include "Collider.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

class btConvexShape;

namespace engine {

enum CollisionFlags : int {
    kCollidedNone = 0,
    kCollidedSides = 1 << 0,
    kCollidedAbove = 1 << 1,
    kCollidedBelow = 1 << 2,
};

class CharacterController : public Collider {
    SD_COMPONENT(CharacterController, Collider)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    CharacterController();
    ~CharacterController() override;

    bool movesItself() const override { return true; }

    float radius() const { return m_radius; }
    void setRadius(float radius);
    /// From the bottom of the capsule to its top.
    float height() const { return m_height; }
    void setHeight(float height);
    /// Steepest ground, in degrees, the character walks up; steeper is a wall.
    SD_PROPERTY(float, slopeLimit) = 45.0f;
    /// Tallest ledge, in metres, it steps onto.
    SD_PROPERTY(float, stepOffset) = 0.3f;
    /// Gap kept between the capsule and what it touches.
    SD_PROPERTY(float, skinWidth) = 0.02f;

    SD_PROPERTY(float, walkSpeed) = 3.0f;      ///< m/s
    SD_PROPERTY(float, runSpeed) = 6.0f;       ///< m/s, with shift held
    SD_PROPERTY(float, turnSpeed) = 150.0f;    ///< degrees per second, from the keys
    SD_PROPERTY(float, mouseTurnSpeed) = 5.0f; ///< degrees per unit of the "Mouse X" axis
    /// Reads the keyboard and mouse (off for a character driven only by code).
    SD_PROPERTY(bool, readsInput) = true;

    /// Walking from code: forward and turn from -1 to 1, added to the keys until cleared.
    void setWalkInput(float forward, float turn);
    void clearWalkInput();

    /// Moves by `motion` (world metres) as far as the world lets it, sliding along what it meets.
    /// Returns the CollisionFlags of what it touched.
    int move(const glm::vec3& motion);
    bool isGrounded() const { return m_isGrounded; }
    int collisionFlags() const { return m_flags; }
    /// World velocity of the last fixed step's walk.
    const glm::vec3& velocity() const { return m_velocity; }

    void localBounds(glm::vec3& min, glm::vec3& max) const override;
    void update() override;
    void fixedUpdate() override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale, bool forMovingBody) const override;

private:
    struct SweepResult {
        bool hit = false;
        float distance = 0.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
    };
    bool isWalkableUnder(const glm::vec3& point, const glm::vec3& normal);
    SweepResult sweep(const glm::vec3& from, const glm::vec3& motion);
    glm::vec3 slide(glm::vec3 position, const glm::vec3& motion, int& flags);
    glm::vec3 recoverFromPenetration(glm::vec3 position);
    glm::vec3 capsuleCentre() const;
    void placeAt(const glm::vec3& capsuleCentre);
    btConvexShape& sweepShape();

    float m_radius = 0.3f;
    float m_height = 1.8f;
    std::optional<glm::vec2> m_walkInput;
    bool m_isGrounded = false;
    int m_flags = kCollidedNone;
    float m_fallSpeed = 0.0f;
    glm::vec3 m_velocity{0.0f};
    std::unique_ptr<btConvexShape> m_sweepShape;
};

} // namespace engine
