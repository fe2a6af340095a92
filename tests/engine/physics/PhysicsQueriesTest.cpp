/*
 * Casts rays into a small loaded scene, collects the debug outlines of another, and dents a bare
 * mesh that needs no engine. The two scene tests build their objects inside loadFixture and query
 * the physics straight after it, stepping no frames themselves. The mesh test measures depth and
 * repair against a copy of the undented vertices, so the copy has to be taken before the first
 * hit.
 */
#include "PhysicsFixtures.h"
#include "engine/physics/BodyDeformer.h"
#include "engine/physics/DeformableMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

class PhysicsQueriesTest : public testing_support::EngineTest {};

TEST_F(PhysicsQueriesTest, RaycastFindsTheNearestSolidColliderAndSkipsTriggersUnlessAsked) {
    GameObject* crate = nullptr;
    loadFixture([&](Scene& s) {
        makeFloor(s);
        auto& zone = s.createObject("Zone");
        zone.transform().setLocalPosition({0.0f, 5.0f, 0.0f});
        // Spans y 4 to 6, so a ray coming down from y = 10 meets this trigger before anything
        // solid.
        zone.addComponent<BoxCollider>(glm::vec3(2.0f)).setIsTrigger(true);
        crate = &makeBox(s, "Crate", {0.0f, 0.5f, 0.0f});
        // A second part of the crate's body, on a child: the ray should name this collider.
        auto& lid = s.createObject("Lid", crate);
        lid.transform().setLocalPosition({0.0f, 0.6f, 0.0f});
        lid.addComponent<BoxCollider>(glm::vec3(1.0f, 0.2f, 1.0f));
    });
    auto& world = *PhysicsWorld::find(engine());
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit));
    EXPECT_EQ(hit.collider, crate->findChild("Lid")->getComponent<BoxCollider>());
    // The lid has no Rigidbody of its own, so the hit has to name the one on its parent.
    EXPECT_EQ(hit.rigidbody, crate->getComponent<Rigidbody>());
    // The lid's centre is at 0.5 + 0.6 = 1.1 and it is 0.2 thick: its top is at 1.2, which is 8.8
    // below the ray's start. The crate's own top is at 1.0.
    EXPECT_NEAR(hit.point.y, 1.2f, 0.01f);
    EXPECT_NEAR(hit.distance, 8.8f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    ASSERT_TRUE(world.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit, true));
    EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
    EXPECT_FALSE(world.raycast({0.0f, 10.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 20.0f, hit));
}

TEST_F(PhysicsQueriesTest, DebugLinesOutlineEveryColliderWithTriggersInTheirOwnColour) {
    loadFixture([&](Scene& s) {
        auto& zone = s.createObject("Zone");
        zone.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
        zone.addComponent<BoxCollider>(glm::vec3(2.0f)).setIsTrigger(true);
        makeBox(s, "Crate", {0.0f, 0.5f, 0.0f});
    });
    const auto lines = physicsDebugLines();
    int zoneLines = 0, crateLines = 0;
    for (const auto& l : lines) {
        // The zone covers x 9 to 11 and the crate -0.5 to 0.5, so 8 separates their lines.
        const bool isZone = l.from.x > 8.0f && l.to.x > 8.0f;
        (isZone ? zoneLines : crateLines)++;
        if (isZone) {
            EXPECT_NEAR(glm::length(l.colour - glm::vec3(0.2f, 0.9f, 0.9f)), 0.0f, 1e-3f);
            EXPECT_LE(std::fabs(l.from.y), 1.0f + 1e-3f);
        }
    }
    EXPECT_EQ(zoneLines, 12) << "a box is twelve edges";
    EXPECT_EQ(crateLines, 12);
}

TEST(DeformableMeshTest, BoxFacesOutwardsAndDentsAreLimited) {
    DeformableMesh mesh = DeformableMesh::box({-1.0f, 0.0f, -2.0f}, {1.0f, 1.0f, 2.0f}, 0.25f);
    const glm::vec3 centre(0.0f, 0.5f, 0.0f);
    // In a convex box an outward normal points the same way as the offset from the centre, so the
    // dot product is positive.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        EXPECT_GT(glm::dot(mesh.normals[i], mesh.positions[i] - centre), 0.0f);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        // The cross product follows the winding order, so a triangle wound the wrong way gives a
        // negative value here even if its stored normals are right.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0.0f)
            << "triangle " << i / 3;
    }

    // The same hard hit on the nose, again and again: each moves less, and nothing goes deeper
    // than the limit; a hit below the threshold moves nothing.
    const std::vector<glm::vec3> rest = mesh.positions;
    BodyDeformer deformer;
    deformer.reset(mesh);
    DeformationSettings settings;
    EXPECT_EQ(deformer.dent(mesh, {0.0f, 0.5f, 2.0f}, {0.0f, 0.0f, -1.0f}, settings.minImpactSpeed * 0.9f,
                            settings),
              0);
    const int first = deformer.dent(mesh, {0.0f, 0.5f, 2.0f}, {0.0f, 0.0f, -1.0f}, 30.0f, settings);
    EXPECT_GT(first, 50);
    int previous = first;
    for (int hit = 0; hit < 30; ++hit) {
        const int moved = deformer.dent(mesh, {0.0f, 0.5f, 2.0f}, {0.0f, 0.0f, -1.0f}, 30.0f, settings);
        // Equal counts are allowed, since a hit may move as many vertices as the one before.
        EXPECT_LE(moved, previous);
        previous = moved;
    }
    EXPECT_LT(previous, first / 2) << "the middle of the dent is crushed as far as it goes";
    float deepest = 0.0f;
    for (std::size_t i = 0; i < rest.size(); ++i)
        deepest = std::max(deepest, glm::length(mesh.positions[i] - rest[i]));
    // Checks both sides: some vertex reached the limit and none went past it.
    EXPECT_NEAR(deepest, settings.maxDepth, 1e-3f);
    const auto version = mesh.version;
    deformer.finish(mesh);
    EXPECT_EQ(mesh.version, version + 1);
    deformer.repair(mesh);
    // An exact comparison: repair has to restore the very same values, not close ones.
    EXPECT_EQ(mesh.positions, rest);
}

} // namespace
