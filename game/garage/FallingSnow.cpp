#include "FallingSnow.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <cmath>

namespace game {

void FallingSnow::start() {
    auto material = engine::Material::create(engine::Material::Shader::Unlit, {0.96f, 0.97f, 1.0f, 1.0f});
    auto mesh = engine::primitiveMesh(engine::PrimitiveType::Box);
    auto& random = engine::random();
    for (int i = 0; i < flakeCount; ++i) {
        auto& flake = engine::GameObject::create("Flake", &gameObject());
        flake.transform().setLocalScale(glm::vec3(flakeSize));
        flake.addComponent<engine::MeshRenderer>(mesh, material);
        const glm::vec3 half = boxSize * 0.5f;
        m_flakes.push_back(
            {&flake,
             {random.range(-half.x, half.x), random.range(-half.y, half.y), random.range(-half.z, half.z)},
             random.range(0.0f, 6.28f)});
    }
}

// The flakes are only seen: where they are follows from the game clock, worked out for the
// frames that are drawn, so a picture is the same whether or not the frames before it were.
void FallingSnow::lateUpdate() {
    if (!engine::Engine::current().isPictureDue()) return;
    const glm::vec3 centre = target ? target->transform().position() : transform().position();
    const double time = engine::time().time();
    const float t = static_cast<float>(time);
    const glm::vec3 half = boxSize * 0.5f;
    const double fallen =
        boxSize.y > 0.0f ? std::fmod(static_cast<double>(fallSpeed) * time, static_cast<double>(boxSize.y)) : 0.0;
    for (const Flake& flake : m_flakes) {
        glm::vec3 offset = flake.offset;
        offset.y -= static_cast<float>(fallen);
        if (offset.y < -half.y) offset.y += boxSize.y;
        const glm::vec3 sway{0.4f * std::sin(t * 0.9f + flake.drift), 0.0f,
                             0.4f * std::cos(t * 0.7f + flake.drift)};
        if (flake.object) flake.object->transform().setPosition(centre + offset + sway);
    }
}

} // namespace game
