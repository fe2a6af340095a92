#include "Primitives.h"

#include "engine/core/Engine.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

/// Collects triangles face by face; each face has its own vertices, so edges stay sharp.
struct MeshBuilder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    // Returns the new vertex's index, which callers use as the base for the indices of the whole
    // face.
    std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    /// Corners counter-clockwise seen from the front.
    void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
        // Only a, b and c set the normal, so d has to lie in their plane for the shading to fit.
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const std::uint32_t i = vertex(a, n, {0, 0});
        vertex(b, n, {1, 0});
        vertex(c, n, {1, 1});
        vertex(d, n, {0, 1});
        // Two triangles sharing the diagonal from a to c.
        indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const std::uint32_t i = vertex(a, n, {0, 0});
        vertex(b, n, {1, 0});
        vertex(c, n, {0.5f, 1});
        indices.insert(indices.end(), {i, i + 1, i + 2});
    }
    // Moves the arrays out, so a builder serves for one mesh. setPositions() works out the bounds
    // on the way.
    MeshRef build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->setNormals(std::move(normals));
        mesh->setUvs(std::move(uvs));
        mesh->setIndices(std::move(indices));
        mesh->setPositions(std::move(positions));
        return mesh;
    }
};

} // namespace

MeshRef makeBox(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    MeshBuilder b;
    // +X, -X, +Y, -Y, +Z, -Z
    b.quad({h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z});
    b.quad({-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z});
    b.quad({-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z});
    b.quad({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z});
    b.quad({h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z});
    b.quad({-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z});
    return b.build("Box");
}

MeshRef makeWedge(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    MeshBuilder b;
    b.quad({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}); // floor
    b.quad({h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z});     // back
    // Rises from the bottom front edge to the top back edge; this corner order gives a normal
    // pointing up and towards -Z.
    b.quad({-h.x, -h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, -h.y, -h.z});   // slope
    b.triangle({h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z});                   // right side
    b.triangle({-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, -h.z});                // left side
    return b.build("Wedge");
}

MeshRef makeCylinder(int segments) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(3, segments);
    MeshBuilder b;
    const float r = 0.5f;
    auto ring = [&](int i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec2(std::cos(a), std::sin(a));
    };
    // Each segment adds ten vertices of its own: four for the side and three for each cap. Side
    // and caps cannot share any, because their normals differ at the rim.
    for (int i = 0; i < segments; ++i) {
        // ring(segments) is a full turn and lands on the starting point again, while u1 reaches 1
        // there, so the texture closes without running backwards.
        const glm::vec2 p0 = ring(i), p1 = ring(i + 1);
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // Side: smooth normals pointing out.
        const std::uint32_t s = b.vertex({p0.x * r, -0.5f, p0.y * r}, {p0.x, 0, p0.y}, {u0, 0});
        b.vertex({p1.x * r, -0.5f, p1.y * r}, {p1.x, 0, p1.y}, {u1, 0});
        b.vertex({p1.x * r, 0.5f, p1.y * r}, {p1.x, 0, p1.y}, {u1, 1});
        b.vertex({p0.x * r, 0.5f, p0.y * r}, {p0.x, 0, p0.y}, {u0, 1});
        // Angles run from +X towards +Z, so the top corner must come before the next bottom one
        // for the side to face outwards.
        b.indices.insert(b.indices.end(), {s, s + 2, s + 1, s, s + 3, s + 2});
        // Caps.
        const std::uint32_t t = b.vertex({0, 0.5f, 0}, {0, 1, 0}, {0.5f, 0.5f});
        // p1 comes before p0 on the top cap and after it on the bottom one, which turns one up and
        // the other down.
        b.vertex({p1.x * r, 0.5f, p1.y * r}, {0, 1, 0}, {0.5f + p1.x * 0.5f, 0.5f + p1.y * 0.5f});
        b.vertex({p0.x * r, 0.5f, p0.y * r}, {0, 1, 0}, {0.5f + p0.x * 0.5f, 0.5f + p0.y * 0.5f});
        b.indices.insert(b.indices.end(), {t, t + 1, t + 2});
        const std::uint32_t d = b.vertex({0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0.5f});
        b.vertex({p0.x * r, -0.5f, p0.y * r}, {0, -1, 0}, {0.5f + p0.x * 0.5f, 0.5f + p0.y * 0.5f});
        b.vertex({p1.x * r, -0.5f, p1.y * r}, {0, -1, 0}, {0.5f + p1.x * 0.5f, 0.5f + p1.y * 0.5f});
        b.indices.insert(b.indices.end(), {d, d + 1, d + 2});
    }
    return b.build("Cylinder");
}

MeshRef makeSphere(int segments, int rings) {
    // Three segments and two rings are the least that still give a solid.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    MeshBuilder b;
    // Rows run from the top pole (theta 0) to the bottom pole (theta pi). Both loops include their
    // end value, so the default 24 × 16 sphere has 25 × 17 = 425 vertices; the extra column
    // repeats the first one's positions with u = 1.
    for (int y = 0; y <= rings; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(rings);
        const float theta = v * glm::pi<float>();
        for (int x = 0; x <= segments; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(segments);
            const float phi = u * glm::two_pi<float>();
            const glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi)};
            // On a sphere around the origin the unit direction is also the normal, and half of it
            // is the point at radius 0.5.
            b.vertex(n * 0.5f, n, {u, 1.0f - v});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t y = 0; y < static_cast<std::uint32_t>(rings); ++y)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(segments); ++x) {
            // `a` is a corner and `c` the one below it in the next row. In the rows at the poles
            // one of the two triangles shrinks to practically nothing, as a whole row of vertices
            // meets in one point.
            const std::uint32_t a = y * stride + x, c = a + stride;
            b.indices.insert(b.indices.end(), {a, a + 1, c, a + 1, c + 1, c});
        }
    return b.build("Sphere");
}

MeshRef makePlane(int cells) {
    cells = std::max(1, cells);
    // The cell size shrinks as the count grows, so the side stays 1: four cells of 0.25 each.
    return makeTerrain(cells, cells, 1.0f / static_cast<float>(cells), [](float, float) { return 0.0f; });
}

MeshRef makeTerrain(int cellsX, int cellsZ, float cellSize,
                    const std::function<float(float x, float z)>& height) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    MeshBuilder b;
    const float width = static_cast<float>(cellsX) * cellSize, depth = static_cast<float>(cellsZ) * cellSize;
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            // Centres the grid: four cells of 2 metres run from -4 to 4. `height` gets these
            // centred coordinates, and an empty function gives flat ground.
            const float px = static_cast<float>(x) * cellSize - width * 0.5f;
            const float pz = static_cast<float>(z) * cellSize - depth * 0.5f;
            b.vertex({px, height ? height(px, pz) : 0.0f, pz}, {0, 1, 0},
                     {static_cast<float>(x) / static_cast<float>(cellsX),
                      static_cast<float>(z) / static_cast<float>(cellsZ)});
        }
    const auto stride = static_cast<std::uint32_t>(cellsX + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cellsZ); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cellsX); ++x) {
            // With cellsX = 2 the stride is 3, so cell (1, 0) has a = 1 and c = 4 and gives the
            // triangles 1, 4, 2 and 2, 4, 5.
            const std::uint32_t a = z * stride + x, c = a + stride;
            b.indices.insert(b.indices.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    MeshRef mesh = b.build("Terrain");
    // Replaces the upward normals set above, which were only placeholders. Neighbouring cells
    // share vertices, so the slopes blend smoothly.
    mesh->recalculateNormals();
    return mesh;
}

MeshRef primitiveMesh(PrimitiveType type) {
    // Built once per engine: the shapes never change, and three hundred boxes share one. Not per
    // process: a mesh keeps what its engine's renderer uploaded of it.
    const auto& shapes = Engine::current().cached([] {
        return std::array<MeshRef, 5>{makeBox(), makeWedge(), makeCylinder(), makeSphere(), makePlane()};
    });
    return shapes[static_cast<std::size_t>(type)];
}

} // namespace engine
