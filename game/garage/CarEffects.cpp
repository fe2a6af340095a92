#include "CarEffects.h"

#include "ChaseCamera.h"
#include "Skybox_RampChanger.h"
#include "game/gameplay/DamageManager.h"
#include "game/gameplay/NitroManager.h"

#include "engine/core/Engine.h"
#include "engine/core/PropertyTable.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// How long each thing stays in view (seconds).
constexpr double kTyrePuffLife = 1.2;
constexpr double kDamagePuffLife = 2.2;
constexpr double kSparkLife = 0.6;
constexpr double kDustLife = 1.6;
constexpr double kMarkLife = 12.0;
constexpr std::size_t kMostMarks = 480;
// Puffs a second from each sliding tyre, and from the bonnet of a badly damaged car.
constexpr double kTyrePuffGap = 1.0 / 20.0;
constexpr double kDamagePuffGap = 1.0 / 12.0;
// Sideways speed (m/s) from which a tyre slides; forward speed (m/s) from which a locked brake
// smokes; the fall (m/s) of a landing that raises dust, and of one at full strength; the hit
// (m/s) that strikes sparks.
constexpr float kSlideFrom = 3.0f;
constexpr float kBrakeSmokeFrom = 7.0f;
constexpr float kDustFrom = 2.0f;
constexpr float kDustFull = 12.0f;
constexpr float kSparksFrom = 3.0f;
constexpr float kSparksFull = 18.0f;
constexpr float kDamageSmokeFrom = 50.0f; // percent

/// A repeatable number in [0, 1) for a seed: the same puff looks the same in every picture.
float hashed(std::uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    return static_cast<float>(seed >> 8) / 16777216.0f;
}

glm::vec3 hashedDirection(std::uint32_t seed) {
    const float a = hashed(seed * 3U + 1U) * glm::two_pi<float>();
    const float z = hashed(seed * 3U + 2U) * 2.0f - 1.0f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

/// Triangles with a colour per corner, gathered for one picture.
struct Shapes {
    std::vector<glm::vec3> positions;
    std::vector<engine::Color> colors;
    std::vector<std::uint32_t> indices;

    std::uint32_t corner(const glm::vec3& p, const engine::Color& c) {
        positions.push_back(p);
        colors.push_back(c);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    /// A face of a closed shape around `centre`, wound to face outwards (the renderer shows the
    /// side whose corners turn the way of cross(b - a, c - a)).
    void outerTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& centre) {
        const glm::vec3 &pa = positions[a], &pb = positions[b], &pc = positions[c];
        const bool isOutwards = glm::dot(glm::cross(pb - pa, pc - pa), (pa + pb + pc) / 3.0f - centre) >= 0.0f;
        if (isOutwards)
            triangle(a, b, c);
        else
            triangle(a, c, b);
    }

    /// A ball of smoke or dust: an icosahedron, round enough from every side, lit from above by
    /// its corners' colour (the underside a little darker).
    void puff(const glm::vec3& centre, float radius, const engine::Color& c) {
        constexpr float kG = 1.618034f; // the golden ratio
        static const glm::vec3 kCorners[12] = {
            glm::normalize(glm::vec3(-1, kG, 0)), glm::normalize(glm::vec3(1, kG, 0)),
            glm::normalize(glm::vec3(-1, -kG, 0)), glm::normalize(glm::vec3(1, -kG, 0)),
            glm::normalize(glm::vec3(0, -1, kG)), glm::normalize(glm::vec3(0, 1, kG)),
            glm::normalize(glm::vec3(0, -1, -kG)), glm::normalize(glm::vec3(0, 1, -kG)),
            glm::normalize(glm::vec3(kG, 0, -1)), glm::normalize(glm::vec3(kG, 0, 1)),
            glm::normalize(glm::vec3(-kG, 0, -1)), glm::normalize(glm::vec3(-kG, 0, 1))};
        static constexpr std::uint32_t kFaces[20][3] = {
            {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
            {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
            {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
        const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
        for (const glm::vec3& d : kCorners) {
            const float light = 0.86f + 0.14f * d.y;
            corner(centre + d * radius, {c.r * light, c.g * light, c.b * light, c.a});
        }
        for (const auto& f : kFaces) outerTriangle(first + f[0], first + f[1], first + f[2], centre);
    }
    /// A box along `axis` (its half length) with a square section of half side `half`, its far
    /// end narrowed to `taper` of the section (a streak, a flame).
    void beam(const glm::vec3& centre, const glm::vec3& axis, float half, float taper, const engine::Color& nearColor,
              const engine::Color& farColor) {
        const float length = glm::length(axis);
        if (length < 1e-5f) return;
        const glm::vec3 along = axis / length;
        const glm::vec3 helper = std::fabs(along.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        const glm::vec3 u = glm::normalize(glm::cross(along, helper)) * half;
        const glm::vec3 v = glm::normalize(glm::cross(along, u)) * half;
        const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
        for (int end = 0; end < 2; ++end) {
            const glm::vec3 base = centre + (end ? axis : -axis);
            const float s = end ? taper : 1.0f;
            const engine::Color& c = end ? farColor : nearColor;
            corner(base + (u + v) * s, c);
            corner(base + (u - v) * s, c);
            corner(base + (-u - v) * s, c);
            corner(base + (-u + v) * s, c);
        }
        static constexpr std::uint32_t kFaces[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6},
                                                        {0, 4, 5}, {0, 5, 1}, {1, 5, 6}, {1, 6, 2},
                                                        {2, 6, 7}, {2, 7, 3}, {3, 7, 4}, {3, 4, 0}};
        for (const auto& f : kFaces) outerTriangle(first + f[0], first + f[1], first + f[2], centre);
    }
    /// A flat strip on the ground from `a` to `b`, `side` half its width; seen from above.
    void strip(const glm::vec3& a, const glm::vec3& b, const glm::vec3& side, const engine::Color& c) {
        const std::uint32_t p0 = corner(a - side, c), p1 = corner(a + side, c), p2 = corner(b + side, c),
                            p3 = corner(b - side, c);
        triangle(p0, p1, p2);
        triangle(p0, p2, p3);
        // And its underside, so the winding never hides it.
        triangle(p0, p2, p1);
        triangle(p0, p3, p2);
    }

    void writeTo(engine::Mesh& mesh) {
        mesh.setIndices({});
        mesh.setPositions(std::move(positions));
        mesh.setNormals(std::vector<glm::vec3>(mesh.positions().size(), glm::vec3(0, 1, 0)));
        mesh.setColors(std::move(colors));
        mesh.setIndices(std::move(indices));
        mesh.markChanged();
    }
};

template <typename T>
void forget(std::vector<T>& items, double before) {
    items.erase(std::remove_if(items.begin(), items.end(), [before](const T& item) { return item.time < before; }),
                items.end());
}

float fade(double age, double life) { return static_cast<float>(std::clamp(1.0 - age / life, 0.0, 1.0)); }

} // namespace

SD_PROPERTY_TABLE(CarEffects)

void CarEffects::awake() {
    auto& holder = engine::GameObject::create(gameObject().name() + "Effects");
    m_holder = &holder;
    m_haze = std::make_shared<engine::Mesh>("CarHaze");
    m_glow = std::make_shared<engine::Mesh>("CarGlow");
    auto& haze = engine::GameObject::create("Haze", &holder).addComponent<engine::MeshRenderer>(
        m_haze, engine::Material::create(engine::Material::Shader::Unlit, {1.0f, 1.0f, 1.0f, 0.99f}, "CarHaze"));
    auto& glow = engine::GameObject::create("Glow", &holder).addComponent<engine::MeshRenderer>(
        m_glow, engine::Material::create(engine::Material::Shader::Unlit, {1.0f, 1.0f, 1.0f, 1.0f}, "CarGlow"));
    for (engine::MeshRenderer* r : {&haze, &glow}) {
        r->castShadows = false;
        r->receiveShadows = false;
        r->setEnabled(false);
    }
    if (lens) m_baseFieldOfView = lens->fieldOfView;
}

void CarEffects::onEnable() {
    // A car handed over (or put back at the start) begins clean.
    m_puffs.clear();
    m_bursts.clear();
    m_marks.clear();
    m_wasSliding = {};
    m_wasInTheAir = false;
    m_fallSpeed = 0.0f;
    m_isBoosting = false;
    m_boostChanged = -100.0;
    show(true);
}

void CarEffects::onDisable() {
    show(false);
    if (lens && m_baseFieldOfView > 0.0f) lens->fieldOfView = m_baseFieldOfView;
}

void CarEffects::onDestroy() {
    if (m_holder) engine::destroy(m_holder.get());
}

void CarEffects::show(bool isShown) {
    if (m_holder) m_holder->setActive(isShown);
}

void CarEffects::lateUpdate() {
    if (!vehicle) return;
    const double now = engine::time().time();
    note(now);
    // The view widens as the nitro lights and narrows back after. Set on every frame (one number):
    // whatever projects through this camera before a picture sees the same view either way.
    if (lens && m_baseFieldOfView > 0.0f) {
        const float boost = boostAt(now);
        lens->fieldOfView = m_baseFieldOfView + boostWidening * boost * boost * (3.0f - 2.0f * boost);
    }
    if (engine::Engine::current().isPictureDue()) build(now);
}

float CarEffects::boostAt(double now) const {
    const auto sinceChange = static_cast<float>(now - m_boostChanged);
    return m_isBoosting ? std::clamp(sinceChange / 0.25f, 0.0f, 1.0f) : 1.0f - std::clamp(sinceChange / 0.5f, 0.0f, 1.0f);
}

void CarEffects::note(double now) {
    const engine::VehicleController& car = *vehicle;
    const engine::Transform& body = car.transform();
    if (!m_body) m_body = car.gameObject().getComponent<engine::Rigidbody>();
    const glm::vec3 velocity = m_body ? m_body->velocity() : glm::vec3(0.0f);
    const glm::vec3 up = body.up();
    const glm::vec3 forward = body.forward();

    if (!m_puffs.empty()) forget(m_puffs, now - kDamagePuffLife);
    if (!m_bursts.empty()) forget(m_bursts, now - std::max(kSparkLife, kDustLife));
    if (!m_marks.empty()) forget(m_marks, now - kMarkLife);
    if (m_marks.size() > kMostMarks) m_marks.erase(m_marks.begin(), m_marks.end() - static_cast<long>(kMostMarks));

    // A landing: dust as wide as the fall was fast, and a jolt of the view.
    const bool isInTheAir = car.groundedWheelCount() == 0;
    if (m_wasInTheAir && !isInTheAir && m_fallSpeed > kDustFrom) {
        const float strength = std::clamp((m_fallSpeed - kDustFrom) / (kDustFull - kDustFrom), 0.1f, 1.0f);
        m_bursts.push_back({now, body.position() - up * 0.4f, glm::vec3(0, 1, 0), strength, BurstKind::Dust, m_seed++});
        if (chase) chase->shake(strength, now);
    }
    if (isInTheAir) m_fallSpeed = std::max(0.0f, -velocity.y);
    m_wasInTheAir = isInTheAir;

    // Sliding tyres: smoke where they are, and a mark along the ground behind them.
    const glm::vec3 right = body.right();
    const float sideways = std::fabs(glm::dot(velocity, right));
    const float ahead = glm::dot(velocity, forward);
    const bool isSkidding = sideways > kSlideFrom || (car.appliedInput().brake > 0.5f && ahead > kBrakeSmokeFrom);
    const bool isPuffDue = now >= m_nextTyrePuff;
    const bool wasSliding = m_wasSliding[0] || m_wasSliding[1] || m_wasSliding[2] || m_wasSliding[3];
    for (int w = 0; w < 4 && (isSkidding || wasSliding); ++w) {
        const engine::GameObject* wheel = car.wheelModels[static_cast<std::size_t>(w)].get();
        const bool isSliding = isSkidding && wheel && car.isWheelGrounded(w);
        if (!isSliding) {
            m_wasSliding[static_cast<std::size_t>(w)] = false;
            continue;
        }
        // Just over the ground, clear of it in the depth buffer from the chase camera.
        const glm::vec3 contact = wheel->transform().position() - up * (wheelRadius - 0.07f);
        auto& last = m_lastContact[static_cast<std::size_t>(w)];
        if (!m_wasSliding[static_cast<std::size_t>(w)]) last = contact;
        if (glm::length(contact - last) > 0.4f) {
            m_marks.push_back({now, last, contact, right * 0.13f});
            last = contact;
        }
        m_wasSliding[static_cast<std::size_t>(w)] = true;
        if (isPuffDue) m_puffs.push_back({now, contact + up * 0.2f, PuffKind::Tyre, m_seed++});
    }
    if (isPuffDue && isSkidding) m_nextTyrePuff = now + kTyrePuffGap;

    // Past half damage the bonnet smokes.
    if (DamageManager::damageScore.get() >= kDamageSmokeFrom && now >= m_nextDamagePuff) {
        m_puffs.push_back({now, body.position() + forward * (halfLength * 0.6f) + up * 0.9f, PuffKind::Damage, m_seed++});
        m_nextDamagePuff = now + kDamagePuffGap;
    }

    // The nitro burns while it holds the top speed up.
    const NitroManager* nitro = NitroManager::Instance.get().get();
    const bool isBoosting = nitro && nitro->maxSpeed > 0.0f && car.topSpeed() > nitro->maxSpeed * 1.1f;
    if (isBoosting != m_isBoosting) {
        m_isBoosting = isBoosting;
        m_boostChanged = now;
    }
}

std::size_t CarEffects::liveCount(Effect effect) const {
    const double now = engine::time().time();
    switch (effect) {
    case Effect::TyreSmoke:
    case Effect::DamageSmoke: {
        const PuffKind kind = effect == Effect::TyreSmoke ? PuffKind::Tyre : PuffKind::Damage;
        const double life = effect == Effect::TyreSmoke ? kTyrePuffLife : kDamagePuffLife;
        return static_cast<std::size_t>(std::count_if(m_puffs.begin(), m_puffs.end(), [&](const Puff& p) {
            return p.kind == kind && now - p.time <= life;
        }));
    }
    case Effect::SkidMarks:
        return m_marks.size();
    case Effect::Sparks:
    case Effect::Dust: {
        const BurstKind kind = effect == Effect::Sparks ? BurstKind::Sparks : BurstKind::Dust;
        const double life = effect == Effect::Sparks ? kSparkLife : kDustLife;
        return static_cast<std::size_t>(std::count_if(m_bursts.begin(), m_bursts.end(), [&](const Burst& b) {
            return b.kind == kind && now - b.time <= life;
        }));
    }
    }
    return 0;
}

void CarEffects::onCollisionEnter(const engine::Collision& collision) {
    const float hit = glm::length(collision.relativeVelocity);
    if (hit < kSparksFrom) return;
    const glm::vec3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    const glm::vec3 normal = collision.contacts.empty() ? glm::vec3(0, 1, 0) : collision.contacts.front().normal;
    const float strength = std::clamp((hit - kSparksFrom) / (kSparksFull - kSparksFrom), 0.15f, 1.0f);
    m_bursts.push_back({engine::time().time(), at, normal, strength, BurstKind::Sparks, m_seed++});
}

void CarEffects::build(double now) {
    Shapes haze;
    Shapes glow;
    const float damage = DamageManager::damageScore.get();
    // A landing throws up what the world's ground is made of: earth, snow or sand.
    static constexpr engine::Color kDust[3] = {
        {0.56f, 0.49f, 0.37f, 1.0f}, {0.95f, 0.96f, 1.0f, 1.0f}, {0.86f, 0.75f, 0.56f, 1.0f}};
    const Skybox_RampChanger* world = Skybox_RampChanger::Instance.get().get();
    const engine::Color dust = kDust[world ? std::clamp(world->environment(), 0, 2) : 0];

    for (const Mark& m : m_marks) {
        const float a = 0.75f * fade(now - m.time, kMarkLife);
        haze.strip(m.from, m.to, m.side, {0.04f, 0.04f, 0.04f, a});
    }
    for (const Puff& p : m_puffs) {
        const auto age = static_cast<float>(now - p.time);
        const glm::vec3 drift = hashedDirection(p.seed) * glm::vec3(0.6f, 0.2f, 0.6f);
        if (p.kind == PuffKind::Tyre) {
            if (age > kTyrePuffLife) continue;
            const float a = 0.5f * fade(age, kTyrePuffLife);
            haze.puff(p.at + drift * age + glm::vec3(0, 0.5f * age, 0), 0.3f + 1.1f * age, {0.93f, 0.93f, 0.93f, a});
        } else {
            const float a = 0.65f * fade(age, kDamagePuffLife);
            const float shade = damage >= 75.0f ? 0.12f : 0.28f;
            haze.puff(p.at + drift * age + glm::vec3(0, 1.4f * age, 0), 0.25f + 0.9f * age, {shade, shade, shade, a});
        }
    }
    for (const Burst& b : m_bursts) {
        const auto age = static_cast<float>(now - b.time);
        if (age < 0.0f) continue;
        if (b.kind == BurstKind::Dust) {
            if (age > kDustLife) continue;
            const int count = 12 + static_cast<int>(20.0f * b.strength);
            const float a = 0.6f * fade(age, kDustLife) * fade(age, kDustLife);
            for (int i = 0; i < count; ++i) {
                const std::uint32_t seed = b.seed * 131U + static_cast<std::uint32_t>(i);
                const float angle = glm::two_pi<float>() * (static_cast<float>(i) + hashed(seed)) / static_cast<float>(count);
                const float speed = (3.0f + 5.0f * b.strength) * (0.6f + 0.4f * hashed(seed + 7U));
                const float reach = speed * (1.0f - std::exp(-2.5f * age)) / 2.5f;
                const glm::vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
                const float size = (0.45f + 1.5f * age) * (0.7f + 0.6f * b.strength);
                haze.puff(b.at + out * (1.2f + reach) + glm::vec3(0, 0.3f + 0.5f * age, 0), size,
                          {dust.r, dust.g, dust.b, a});
            }
            continue;
        }
        const int count = 8 + static_cast<int>(18.0f * b.strength);
        for (int i = 0; i < count; ++i) {
            const std::uint32_t seed = b.seed * 131U + static_cast<std::uint32_t>(i);
            const float life = static_cast<float>(kSparkLife) * (0.55f + 0.45f * hashed(seed + 3U));
            if (age > life) continue;
            const glm::vec3 dir = glm::normalize(b.normal * 0.7f + hashedDirection(seed) + glm::vec3(0, 0.6f, 0));
            const glm::vec3 v0 = dir * (4.0f + 7.0f * hashed(seed + 5U) * b.strength);
            const glm::vec3 gravity{0.0f, -9.81f, 0.0f};
            const glm::vec3 at = b.at + v0 * age + 0.5f * gravity * age * age;
            const glm::vec3 v = v0 + gravity * age;
            const float t = age / life;
            const float speed = std::max(0.1f, glm::length(v));
            const glm::vec3 streak = v / speed * std::min(0.25f, 0.02f * speed);
            glow.beam(at, streak, 0.025f, 0.4f, {1.0f, 0.95f - 0.4f * t, 0.55f - 0.5f * t, 1.0f},
                      {1.0f, 0.6f - 0.3f * t, 0.1f, 1.0f});
        }
    }

    // The nitro flame, from the two tail pipes, flickering thirty times a second.
    const float boost = boostAt(now);
    if (boost > 0.0f && vehicle) {
        const engine::Transform& body = vehicle->transform();
        const glm::vec3 back = -body.forward();
        const auto flicker = static_cast<std::uint32_t>(now * 30.0);
        for (int side = 0; side < 2; ++side) {
            const glm::vec3 pipe = body.position() + back * (halfLength + 0.05f) +
                                   body.right() * (side ? 0.45f : -0.45f) * halfWidth + body.up() * 0.25f;
            const float length = boost * (1.3f + 0.9f * hashed(flicker * 2U + static_cast<std::uint32_t>(side)));
            glow.beam(pipe + back * length * 0.5f, back * length * 0.5f, 0.24f, 0.1f, {1.0f, 0.66f, 0.15f, 1.0f},
                      {1.0f, 0.25f, 0.05f, 1.0f});
            glow.beam(pipe + back * length * 0.32f, back * length * 0.32f, 0.14f, 0.2f, {0.9f, 0.96f, 1.0f, 1.0f},
                      {0.4f, 0.6f, 1.0f, 1.0f});
        }
    }

    for (auto [shapes, mesh] : {std::pair{&haze, m_haze.get()}, std::pair{&glow, m_glow.get()}}) {
        const bool isEmpty = shapes->indices.empty();
        shapes->writeTo(*mesh);
        if (!m_holder) continue;
        for (auto* r : m_holder->getComponentsInChildren<engine::MeshRenderer>(true))
            if (r->mesh.get() == mesh && r->enabled() == isEmpty) r->setEnabled(!isEmpty);
    }
}

} // namespace game
