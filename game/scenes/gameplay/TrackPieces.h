#pragma once
// Building blocks of the stunt track, all built from numbers: solid blocks, trigger volumes,
// and solids extruded from a side profile (the deck, the ramps, the landing strip). Every solid
// piece gets a mesh to draw and a collider of the same shape.

#include "SurfaceTextures.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace game::scenes {

/// One shared lit material per colour, so a scene full of cones holds one material for them.
engine::MaterialRef litMaterial(const engine::Color& color);
/// A lit material of `color` with a surface's grain, one repeat every few metres (on meshes with
/// texture coordinates in metres, as the profile solids have); shared by colour and surface.
engine::MaterialRef surfaceMaterial(const engine::Color& color, Surface surface);

/// A built-in shape that is drawn but not felt: `scale` across (the shapes fit a unit cube),
/// at `position` in its parent.
engine::GameObject& drawnShape(engine::Scene& scene, engine::GameObject* parent, std::string name,
                               engine::PrimitiveType type, const glm::vec3& position, const glm::vec3& scale,
                               const engine::MaterialRef& material);
engine::GameObject& drawnShape(engine::Scene& scene, engine::GameObject* parent, std::string name,
                               engine::PrimitiveType type, const glm::vec3& position, const glm::vec3& scale,
                               const engine::Color& color);

/// A solid block: `size` across, centred on `center`, drawn and colliding.
engine::GameObject& solidBlock(engine::Scene& scene, engine::GameObject* parent, std::string name,
                               const glm::vec3& center, const glm::vec3& size, const engine::Color& color);

/// A trigger volume with no look of its own.
engine::GameObject& triggerVolume(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                  const glm::vec3& center, const glm::vec3& size);

/// An empty object that marks a point (start points, distance reference points).
engine::GameObject& marker(engine::Scene& scene, engine::GameObject* parent, std::string name,
                           const glm::vec3& position, float yawDegrees = 0.0f);

/// A side profile along the track: points (z, y) of the driving surface, front to back.
using Profile = std::vector<glm::vec2>;

/// A solid with `profile` as its top surface, `width` across (centred on x = `centerX`), down to
/// `bottom`: drawn, and (when `isSolid`) colliding with the same triangles.
engine::GameObject& profileSolid(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                 const Profile& profile, float width, float bottom, const engine::Color& color,
                                 float centerX = 0.0f, bool isSolid = true);

/// The profile with its corners rounded: each inner corner becomes a curve that starts
/// `reach[i]` metres before corner i and ends as far after it (0 keeps the corner).
Profile roundCorners(const Profile& profile, const std::vector<float>& reach, int steps = 8);

/// Height of the profile's surface at `z` (its first or last height beyond its ends).
float profileHeightAt(const Profile& profile, float z);

} // namespace game::scenes
