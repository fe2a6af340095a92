#include "TrackPieces.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>

#include <map>
#include <tuple>

namespace game::scenes {

namespace {

/// Faces with their own vertices (sharp edges), wound so their normals point `outward`.
struct SolidBuilder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;

    void face(std::vector<glm::vec3> corners, const glm::vec3& outward) {
        // The first three corners alone give the normal, so the corners must lie in one plane and
        // follow the outline in order. Either direction will do, as the next test turns them over.
        glm::vec3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (glm::dot(n, outward) < 0.0f) {
            std::reverse(corners.begin(), corners.end());
            n = -n;
        }
        if (glm::length(n) < 1e-6f) return;
        n = glm::normalize(n);
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (const auto& c : corners) {
            positions.push_back(c);
            normals.push_back(n);
        }
        // A fan from the first corner, which suits convex outlines: four corners with first = 8
        // give (8, 9, 10) and (8, 10, 11).
        for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
    }
};

// The materials of one engine's scenes, made on first use.
struct LitMaterials {
    std::map<std::tuple<int, int, int, int>, engine::MaterialRef> byColour;
    std::map<std::tuple<int, int, int, int, int>, engine::MaterialRef> bySurface;
};

std::tuple<int, int, int, int> colourKey(const engine::Color& color) {
    return std::make_tuple(static_cast<int>(color.r * 255.0f + 0.5f), static_cast<int>(color.g * 255.0f + 0.5f),
                           static_cast<int>(color.b * 255.0f + 0.5f), static_cast<int>(color.a * 255.0f + 0.5f));
}

} // namespace

engine::MaterialRef litMaterial(const engine::Color& color) {
    // Keyed by the colour's bytes: the scenes are rebuilt often, the palette is small.
    auto& material = engine::Engine::current().local<LitMaterials>().byColour[colourKey(color)];
    if (!material) material = engine::Material::create(engine::Material::Shader::Lit, color);
    return material;
}

engine::MaterialRef surfaceMaterial(const engine::Color& color, Surface surface) {
    const auto [r, g, b, a] = colourKey(color);
    auto& material =
        engine::Engine::current().local<LitMaterials>().bySurface[std::make_tuple(r, g, b, a, static_cast<int>(surface))];
    if (!material) {
        material = engine::Material::create(engine::Material::Shader::Lit, color);
        material->setMainTexture(surfaceTexture(surface));
        material->mainTextureScale = glm::vec2(1.0f / kSurfaceTileMetres);
    }
    return material;
}

engine::GameObject& drawnShape(engine::Scene& scene, engine::GameObject* parent, std::string name,
                               engine::PrimitiveType type, const glm::vec3& position, const glm::vec3& scale,
                               const engine::MaterialRef& material) {
    auto& o = scene.createObject(std::move(name), parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::MeshRenderer>(engine::primitiveMesh(type), material);
    return o;
}

engine::GameObject& drawnShape(engine::Scene& scene, engine::GameObject* parent, std::string name,
                               engine::PrimitiveType type, const glm::vec3& position, const glm::vec3& scale,
                               const engine::Color& color) {
    return drawnShape(scene, parent, std::move(name), type, position, scale, litMaterial(color));
}

engine::GameObject& solidBlock(engine::Scene& scene, engine::GameObject* parent, std::string name,
                               const glm::vec3& center, const glm::vec3& size, const engine::Color& color) {
    auto& block = drawnShape(scene, parent, std::move(name), engine::PrimitiveType::Box, center, size, color);
    block.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
    return block;
}

engine::GameObject& triggerVolume(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                  const glm::vec3& center, const glm::vec3& size) {
    auto& volume = scene.createObject(std::move(name), parent);
    volume.transform().setLocalPosition(center);
    // The object keeps its own scale, so here the collider takes the full size.
    auto& box = volume.addComponent<engine::BoxCollider>(size);
    box.setIsTrigger(true);
    return volume;
}

engine::GameObject& marker(engine::Scene& scene, engine::GameObject* parent, std::string name,
                           const glm::vec3& position, float yawDegrees) {
    auto& point = scene.createObject(std::move(name), parent);
    point.transform().setLocalPosition(position);
    point.transform().setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    return point;
}

engine::GameObject& profileSolid(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                 const Profile& profile, float width, float bottom, const engine::Color& color,
                                 float centerX, bool isSolid) {
    const float left = centerX - width * 0.5f;
    const float right = centerX + width * 0.5f;
    SolidBuilder b;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 p0 = profile[i];
        const glm::vec2 p1 = profile[i + 1];
        // Top, then the two sides of this stretch.
        b.face({{left, p0.y, p0.x}, {right, p0.y, p0.x}, {right, p1.y, p1.x}, {left, p1.y, p1.x}}, {0, 1, 0});
        b.face({{left, bottom, p0.x}, {left, p0.y, p0.x}, {left, p1.y, p1.x}, {left, bottom, p1.x}}, {-1, 0, 0});
        b.face({{right, bottom, p0.x}, {right, p0.y, p0.x}, {right, p1.y, p1.x}, {right, bottom, p1.x}}, {1, 0, 0});
    }
    const glm::vec2 front = profile.front();
    const glm::vec2 back = profile.back();
    b.face({{left, bottom, front.x}, {right, bottom, front.x}, {right, front.y, front.x}, {left, front.y, front.x}},
           {0, 0, -1});
    b.face({{left, bottom, back.x}, {right, bottom, back.x}, {right, back.y, back.x}, {left, back.y, back.x}}, {0, 0, 1});

    auto& solid = scene.createObject(name, parent);
    auto collision = engine::CollisionMesh::make(b.positions, b.indices, name);
    // Texture coordinates in metres, across the face: along the track and across it on top,
    // along it and up on the sides, across and up on the ends.
    std::vector<glm::vec2> uvs;
    uvs.reserve(b.positions.size());
    for (std::size_t i = 0; i < b.positions.size(); ++i) {
        const glm::vec3& p = b.positions[i];
        const glm::vec3& n = b.normals[i];
        uvs.emplace_back(std::fabs(n.y) > 0.5f ? glm::vec2(p.x, p.z)
                         : std::fabs(n.x) > 0.5f ? glm::vec2(p.z, p.y)
                                                 : glm::vec2(p.x, p.y));
    }
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->setUvs(std::move(uvs));
    mesh->setNormals(std::move(b.normals));
    mesh->setIndices(std::move(b.indices));
    mesh->setPositions(std::move(b.positions));
    solid.addComponent<engine::MeshRenderer>(std::move(mesh), litMaterial(color));
    if (isSolid) solid.addComponent<engine::MeshCollider>(std::move(collision));
    return solid;
}

// Each rounded corner is a quadratic curve with the corner as its control point, giving steps + 1
// points, so `steps` must be at least 1. Reaches are measured along the stretches; two that
// overlap on one stretch would make z run backwards. reach[0] is not read, and missing entries
// count as 0.
Profile roundCorners(const Profile& profile, const std::vector<float>& reach, int steps) {
    if (profile.size() < 3) return profile;
    Profile out{profile.front()};
    for (std::size_t i = 1; i + 1 < profile.size(); ++i) {
        const float r = i < reach.size() ? reach[i] : 0.0f;
        const glm::vec2 corner = profile[i];
        if (r <= 0.0f) {
            out.push_back(corner);
            continue;
        }
        const glm::vec2 in = corner + glm::normalize(profile[i - 1] - corner) * r;
        const glm::vec2 out2 = corner + glm::normalize(profile[i + 1] - corner) * r;
        for (int s = 0; s <= steps; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(steps);
            out.push_back((1 - u) * (1 - u) * in + 2 * u * (1 - u) * corner + u * u * out2);
        }
    }
    out.push_back(profile.back());
    return out;
}

// Expects z to rise along the profile, as the first stretch ending at or beyond `z` is used.
// Between (-110, 16) and (-46, 2), z = -78 is half way and gives 9.
float profileHeightAt(const Profile& profile, float z) {
    if (profile.empty()) return 0.0f;
    if (z <= profile.front().x) return profile.front().y;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 a = profile[i];
        const glm::vec2 b = profile[i + 1];
        if (z <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x) : b.y;
    }
    return profile.back().y;
}

} // namespace game::scenes
