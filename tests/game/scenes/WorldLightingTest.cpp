// Each world of the stunt track has a light of its own, and its haze melts into its own sky: the
// gameplay scene loaded until every world has come up.

#include "game/garage/Skybox_RampChanger.h"
#include "game/garage/WorldLighting.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/PrefKeys.h"
#include "tests/game/scenes/AuditedSceneTest.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <map>

namespace {

struct Lit {
    glm::vec3 sun{0.0f};
    float intensity = 0.0f;
    glm::vec3 sunForward{0.0f};
};

class WorldLightingTest : public testing_support::AuditedSceneTest {};

TEST_F(WorldLightingTest, EveryWorldHasItsOwnSunAndAHazeTheColourOfItsHorizon) {
    game::registerScenes(engine().scenes());
    game::state::keys::firstTime.set(2);
    std::map<int, Lit> worlds;
    for (int load = 0; load < 30 && worlds.size() < 3; ++load) {
        engine().scenes().loadScene("GamePlay");
        frames(2);
        auto* changer = game::Skybox_RampChanger::Instance.get().get();
        ASSERT_NE(changer, nullptr);
        auto* lighting = changer->gameObject().getComponent<game::WorldLighting>();
        ASSERT_NE(lighting, nullptr);
        const int world = changer->environment();
        ASSERT_EQ(lighting->litWorld(), world);
        const engine::RenderSettings* look = engine::RenderSettings::active();
        ASSERT_NE(look, nullptr);
        ASSERT_TRUE(look->skybox);
        const engine::Color horizon = look->skybox->getColor("_HorizonColor");
        SCOPED_TRACE("world " + std::to_string(world));
        EXPECT_NEAR(look->fogColor.r, horizon.r, 0.05f);
        EXPECT_NEAR(look->fogColor.g, horizon.g, 0.05f);
        EXPECT_NEAR(look->fogColor.b, horizon.b, 0.05f);
        worlds[world] = {lighting->sun->color, lighting->sun->intensity, lighting->sun->transform().forward()};
    }
    ASSERT_EQ(worlds.size(), 3u) << "every world came up";
    for (const auto& [a, litA] : worlds)
        for (const auto& [b, litB] : worlds) {
            if (a >= b) continue;
            EXPECT_TRUE(litA.sun != litB.sun || litA.intensity != litB.intensity) << a << " and " << b;
            EXPECT_LT(glm::dot(litA.sunForward, litB.sunForward), 0.995f) << "the sun stands elsewhere";
        }
}

} // namespace
