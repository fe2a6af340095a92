#pragma once
// CarEffects: what the player sees the car go through. Tyre smoke and skid marks while the tyres
// slide, sparks where the body scrapes or hits something, a ring of dust and a jolt of the
// driving camera on a landing (both as strong as the fall was fast), a flame from the tail and a
// wider view while the nitro burns, and smoke from the bonnet once the damage is past half.
//
// What happens is noted every frame (a few comparisons: where and when a puff, a spark or a mark
// began); what it looks like is worked out from those notes and the game clock only for a frame
// that is drawn, so a picture is the same whether or not the frames before it were drawn, and a
// frame that draws nothing builds nothing (only the view's width, one number, is set every frame,
// so whatever projects through the camera sees the same view either way). The effects are drawn through three meshes of their
// own in the world (marks, smoke and dust; sparks and flame); nothing in them is felt.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class Mesh;
class Rigidbody;
class VehicleController;
} // namespace engine

namespace game {

class ChaseCamera;

class CarEffects : public engine::Behaviour {
    SD_COMPONENT(CarEffects, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::VehicleController>, vehicle);
    /// The driving camera: it shakes on a landing and widens its view under the nitro.
    SD_PROPERTY(engine::Ref<ChaseCamera>, chase);
    SD_PROPERTY(engine::Ref<engine::Camera>, lens);
    /// Half the body's length and width, and the wheels' radius (metres).
    SD_PROPERTY(float, halfLength) = 2.0f;
    SD_PROPERTY(float, halfWidth) = 0.9f;
    SD_PROPERTY(float, wheelRadius) = 0.36f;
    /// Degrees the view widens by at full boost.
    SD_PROPERTY(float, boostWidening) = 14.0f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    enum class Effect { TyreSmoke, SkidMarks, Sparks, Dust, DamageSmoke };
    /// How many of an effect's puffs, marks or bursts are in view now.
    std::size_t liveCount(Effect effect) const;
    bool isBoosting() const { return m_isBoosting; }
    /// The meshes the effects are drawn through: see-through (marks, smoke, dust) and bright
    /// (sparks, flame).
    const engine::Mesh* hazeMesh() const { return m_haze.get(); }
    const engine::Mesh* glowMesh() const { return m_glow.get(); }

private:
    enum class PuffKind : std::uint8_t { Tyre, Damage };
    struct Puff {
        double time = 0.0;
        glm::vec3 at{0.0f};
        PuffKind kind = PuffKind::Tyre;
        std::uint32_t seed = 0;
    };
    enum class BurstKind : std::uint8_t { Sparks, Dust };
    struct Burst {
        double time = 0.0;
        glm::vec3 at{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        float strength = 1.0f;
        BurstKind kind = BurstKind::Sparks;
        std::uint32_t seed = 0;
    };
    struct Mark {
        double time = 0.0;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        glm::vec3 side{1.0f, 0.0f, 0.0f};
    };

    void note(double now);
    void build(double now);
    void show(bool isShown);
    /// How far the nitro's flame and view are lit, 0..1, eased in as it lights and out after.
    float boostAt(double now) const;

    engine::Ref<engine::GameObject> m_holder;
    engine::Ref<engine::Rigidbody> m_body;
    std::shared_ptr<engine::Mesh> m_haze;   ///< marks, smoke and dust: see-through
    std::shared_ptr<engine::Mesh> m_glow;   ///< sparks and flame: bright
    std::vector<Puff> m_puffs;
    std::vector<Burst> m_bursts;
    std::vector<Mark> m_marks;
    std::array<glm::vec3, 4> m_lastContact{};
    std::array<bool, 4> m_wasSliding{};
    double m_nextTyrePuff = 0.0;
    double m_nextDamagePuff = 0.0;
    std::uint32_t m_seed = 1;
    bool m_wasInTheAir = false;
    float m_fallSpeed = 0.0f;
    bool m_isBoosting = false;
    double m_boostChanged = -100.0;
    float m_baseFieldOfView = 0.0f;
};

} // namespace game
