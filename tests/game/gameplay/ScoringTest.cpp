/*
 * Checks the three things a level keeps score of: damage to the car, coins for knocked props and
 * the stars shown for each level. Damage is tested both by direct reports to the manager and by a
 * real crash into a wall. Props are hit by a falling box tagged as the player's car, so physics
 * contacts drive the scorers. Saved coins and star counts are set before the scene is built, and
 * the tests then compare the saved values, texts, scales and colours with fixed expectations.
 */
#include "CarFixture.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Image.h"
#include "game/gameplay/BarrierColDetections.h"
#include "game/gameplay/BoxColDetections.h"
#include "game/gameplay/ConesColDetections.h"
#include "game/gameplay/StarManager.h"
#include "game/state/PrefKeys.h"

#include <functional>

using namespace gameplay_testing;
namespace keys = game::state::keys;

namespace {

class ScoringTest : public GameplayTest {};

TEST_F(ScoringTest, DamageIsKeptAsAPercentageOfTheCarsHealth) {
    struct Step {
        float damage;
        float stored;
        const char* shown;
    };
    struct Case {
        int health;
        std::vector<Step> steps;
    };
    // Each report adds the raw damage to the stored percentage and divides the sum by the health.
    // With health 200, 50 gives 25%, then (25 + 50) / 200 gives 37.5%, shown without its fraction.
    // With health 100, 80 + 40 would be 120 and is capped at 100.
    const Case cases[] = {
        {100, {{30.0f, 30.0f, "30%"}, {50.0f, 80.0f, "80%"}, {40.0f, 100.0f, "100%"}}},
        // Another health value rescales the stored score on every report.
        {200, {{50.0f, 25.0f, "25%"}, {50.0f, 37.5f, "37%"}}},
        // No health set: counted as 100 rather than dividing by zero.
        {0, {{30.0f, 30.0f, "30%"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        Level level;
        engine::GameObject* bar = nullptr;
        engine::Text* percentage = nullptr;
        startFixture([&](engine::Scene& s) {
            level = buildLevel(s);
            bar = &makeObject(s, "DamageBar");
            bar->transform().setLocalScale({1.0f, 2.0f, 3.0f});
            percentage = &makeText(s, "DamagePercent");
            level.damage->innerHealthImage = bar;
            level.damage->healthPercentage = percentage;
            level.damage->totalHealthValue = c.health;
        });
        ASSERT_EQ(game::DamageManager::Instance.get().get(), level.damage);
        // The score is static, yet every case expects to count from 0, so building a new level has
        // to reset it.
        for (const Step& step : c.steps) {
            game::DamageManager::Instance->increaseDamageScore(step.damage);
            EXPECT_FLOAT_EQ(game::DamageManager::damageScore.get(), step.stored);
            EXPECT_EQ(percentage->text, step.shown);
            // The bar shows damage by its x scale alone: 37.5% gives 0.375, while the y and z
            // scales keep the values set in the scene.
            EXPECT_FLOAT_EQ(bar->transform().localScale().x, step.stored / 100.0f);
            EXPECT_EQ(bar->transform().localScale().y, 2.0f);
            EXPECT_EQ(bar->transform().localScale().z, 3.0f);
        }
    }
    // The log is not cleared between cases, but only the second report of the 200 case reaches
    // 37.5.
    EXPECT_EQ(log().countExact("now damage Score37.5"), 1);
}

TEST_F(ScoringTest, ACrashThatDentsTheCarAddsDamage) {
    Level level;
    engine::VehicleController* car = nullptr;
    startFixture([&](engine::Scene& s) {
        level = buildLevel(s);
        auto& wall = s.createObject("Wall");
        wall.transform().setLocalPosition({-100.0f, 2.0f, 25.0f});
        wall.addComponent<engine::BoxCollider>(glm::vec3(20.0f, 4.0f, 1.0f));
        car = &playWithRealCar(level, s);
    });
    frames(20, 0.02);
    // Settling onto the wheels must not count as a crash; otherwise the check after the impact
    // would prove nothing.
    ASSERT_EQ(game::DamageManager::damageScore.get(), 0.0f);
    // Setting the speed directly spares a long run-up: the wall's near face is only about 24 m
    // from the start point.
    car->setCurrentSpeed(80.0f);
    car->setThrottle(1.0f);
    frames(100, 0.02);
    EXPECT_GT(game::DamageManager::damageScore.get(), 0.0f);
    EXPECT_GT(log().count("now damage Score"), 0);
}

TEST_F(ScoringTest, PropsPayTheirCoinsOnTheFirstHitOnly) {
    struct Case {
        const char* name;
        int coins;
        // Each scorer type names its popup field differently, so a case attaches its own scorer
        // and returns it as a plain Behaviour, whose enabled state is checked at the end.
        std::function<engine::Behaviour&(engine::GameObject&, engine::GameObject& popup)> attach;
    };
    const Case cases[] = {
        {"barrier", 20,
         [](engine::GameObject& o, engine::GameObject& p) -> engine::Behaviour& {
             auto& b = o.addComponent<game::BarrierColDetections>();
             b.BarrierScoreText = &p;
             return b;
         }},
        {"box", 10,
         [](engine::GameObject& o, engine::GameObject& p) -> engine::Behaviour& {
             auto& b = o.addComponent<game::BoxColDetections>();
             b.BoxScoreText = &p;
             return b;
         }},
        {"cone", 10,
         [](engine::GameObject& o, engine::GameObject& p) -> engine::Behaviour& {
             auto& b = o.addComponent<game::ConesColDetections>();
             b.ConeScoreText = &p;
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys::TotalCoins.set(100);
        engine::GameObject *popup = nullptr, *ball = nullptr;
        engine::Behaviour* scorer = nullptr;
        startFixture([&](engine::Scene& s) {
            buildLevel(s);
            popup = &makeObject(s, "Popup", false);
            auto& prop = s.createObject("Prop");
            prop.transform().setLocalPosition({0.0f, 0.0f, 50.0f});
            prop.addComponent<engine::BoxCollider>(glm::vec3(2.0f, 1.0f, 2.0f));
            scorer = &c.attach(prop, *popup);
            // A bouncing "car" that hits the prop again and again.
            ball = &s.createObject("Bouncer");
            ball->setTag("PlayerCar");
            ball->transform().setLocalPosition({0.0f, 3.0f, 50.0f});
            // Not kinematic, unlike the fixture's car, so gravity drops it onto the prop. The
            // level's own car starts at x = -100, well away from this one.
            ball->addComponent<engine::Rigidbody>(10.0f);
            ball->addComponent<engine::BoxCollider>(glm::vec3(0.5f));
        });
        // The box falls 2.25 m, from its underside at 2.75 to the prop's top at 0.5, which takes
        // about 0.7 s of this second.
        frames(50, 0.02); // landed on the prop
        EXPECT_EQ(keys::TotalCoins.get(), 100 + c.coins);
        EXPECT_TRUE(popup->activeSelf());
        // Lift it off and drop it again while the popup still shows.
        moveTo(*ball, {0.0f, 3.0f, 50.0f});
        // Without this the box would keep the speed of its last bounce, and the second drop would
        // not repeat the first.
        ball->getComponent<engine::Rigidbody>()->setVelocity(glm::vec3(0.0f));
        frames(50, 0.02);
        EXPECT_EQ(keys::TotalCoins.get(), 100 + c.coins);
        frames(100, 0.02); // 3 s after the first hit
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_FALSE(scorer->enabled());
    }
}

TEST_F(ScoringTest, StarsAreColouredFromTheSavedCountsOfFiveRows) {
    // Saved before the scene is built because the rows are coloured when the manager starts. Row 2
    // gets its first three stars, row 4 all four, and rows 0, 1 and 3 have no saved count and stay
    // uncoloured.
    keys::Star(2).set(3);
    keys::Star(4).set(9); // more than the row has: all of them
    std::vector<engine::GameObject*> rows;
    startFixture([&](engine::Scene& s) {
        auto& display = s.createObject("Stars");
        auto& manager = display.addComponent<game::StarManager>();
        for (int r = 0; r < 5; ++r) {
            rows.push_back(&makeObject(s, "Row" + std::to_string(r), true, &display));
            for (int k = 0; k < 4; ++k)
                makeObject(s, "Star" + std::to_string(k), true, rows.back()).addComponent<engine::Image>();
            // The position in this list is the row number that Star(r) refers to, so rows must be
            // added in order.
            manager.LevelStars.push_back(rows.back());
        }
    });
    const engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 4; ++k) {
            const bool coloured = (r == 2 && k < 3) || r == 4;
            EXPECT_EQ(rows[r]->child(k).getComponent<engine::Image>()->color == yellow, coloured)
                << r << "," << k;
        }
}

} // namespace
