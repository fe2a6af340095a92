// What the player sees the car go through, on the real gameplay scene with Bullet: each thing a
// driver does brings its own effect and none of the others, a harder landing shakes the view
// harder, and the effects' look follows from the clock alone: a frame that draws nothing builds
// nothing, and the frame drawn after many undrawn ones looks as it does after drawn ones.

#include "game/garage/CarEffects.h"
#include "game/garage/ChaseCamera.h"
#include "game/gameplay/CoinFlight.h"
#include "game/gameplay/DamageManager.h"
#include "game/gameplay/GameController.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/gameplay/TrackLayout.h"
#include "game/state/PrefKeys.h"
#include "tests/game/scenes/AuditedSceneTest.h"

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <functional>
#include <set>

namespace {

namespace keys = game::state::keys;
using Effect = game::CarEffects::Effect;
namespace track = game::scenes::track;

/// Says that a picture is due on the frames it is told (as a window or a screenshot would).
class PictureFrames : public engine::EngineModule {
public:
    bool isDrawing = false;
    bool drawsThisFrame() const override { return isDrawing; }
};

struct Car {
    engine::GameObject* root = nullptr;
    engine::VehicleController* vehicle = nullptr;
    game::CarEffects* effects = nullptr;
    game::ChaseCamera* chase = nullptr;
    engine::Camera* lens = nullptr;
};

class CarEffectsTest : public testing_support::AuditedSceneTest {
public:
    /// The second level (no tutorial) started with LET'S GO, the car on the deck.
    Car play() {
        game::registerScenes(engine().scenes());
        keys::firstTime.set(2);
        keys::UnlockedLevelsCount.set(10);
        keys::SelectedLevel.set(1);
        engine().scenes().loadScene("GamePlay");
        frames(2);
        watchRules();
        if (engine::GameObject* letsGo = engine::GameObject::find("ObjectiveOk"))
            letsGo->getComponent<engine::Button>()->onClick.invoke();
        frames(150); // settled on the deck, the spawn's touchdown long gone
        Car car;
        car.root = game::GameController::Instance.get()->currentVehicleObj.get();
        car.vehicle = car.root->getComponent<engine::VehicleController>();
        car.effects = car.root->getComponent<game::CarEffects>();
        car.chase = car.root->getComponentsInChildren<game::ChaseCamera>().front();
        car.lens = car.root->getComponentsInChildren<engine::Camera>().front();
        m_restHeight = car.root->transform().position().y;
        return car;
    }
    /// Puts the car on the flat deck, `up` metres over where it rests on its wheels, facing
    /// `yaw` degrees from down the track, at rest.
    void placeAt(const Car& car, float up, float yaw = 0.0f) {
        car.root->transform().setPosition({0.0f, m_restHeight + up, track::kDeckEndZ - 60.0f});
        car.root->transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        auto* body = car.root->getComponent<engine::Rigidbody>();
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    void runFrames(int count) { frames(count); }

private:
    float m_restHeight = track::kDeckHeight + 0.4f;
};

struct Action {
    const char* name;
    std::function<void(CarEffectsTest&, const Car&)> drive;
    std::set<Effect> seen; ///< effects live at the end
    /// Effects that may come with it as well (a car thrown up by a crash comes down again).
    std::set<Effect> alsoAllowed = {};
};

const std::vector<Action>& actions() {
    static const std::vector<Action> table = {
        {"CruisingStraight",
         [](CarEffectsTest& t, const Car& car) {
             car.vehicle->setCurrentSpeed(60.0f);
             car.vehicle->setDriverInput({.throttle = 0.6f});
             t.runFrames(40);
         },
         {}},
        {"BrakingHardAt80",
         [](CarEffectsTest& t, const Car& car) {
             car.vehicle->setCurrentSpeed(80.0f);
             t.runFrames(2);
             car.vehicle->setDriverInput({.brake = 1.0f});
             t.runFrames(30);
         },
         {Effect::TyreSmoke, Effect::SkidMarks}},
        {"DroppedFrom6m",
         [](CarEffectsTest& t, const Car& car) {
             t.placeAt(car, 6.0f);
             t.runFrames(75); // 1.1 s to fall, then the dust spreads
         },
         {Effect::Dust}},
        {"DroppedFrom10cm",
         [](CarEffectsTest& t, const Car& car) {
             t.placeAt(car, 0.1f);
             t.runFrames(75);
         },
         {}},
        {"IntoTheBackWallAt60",
         [](CarEffectsTest& t, const Car& car) {
             // Facing the wall at the deck's back end, 12 m from its face.
             car.root->transform().setPosition({0.0f, track::kDeckHeight + 0.4f, track::kDeckStartZ + 15.5f});
             car.root->transform().setRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
             t.runFrames(30);
             car.vehicle->setCurrentSpeed(60.0f);
             t.runFrames(50);
         },
         {Effect::Sparks},
         {Effect::Dust, Effect::TyreSmoke, Effect::SkidMarks}},
        {"PastHalfDamage",
         [](CarEffectsTest& t, const Car&) {
             game::DamageManager::Instance.get()->increaseDamageScore(60.0f);
             t.runFrames(40);
         },
         {Effect::DamageSmoke}},
        {"BelowHalfDamage",
         [](CarEffectsTest& t, const Car&) {
             game::DamageManager::Instance.get()->increaseDamageScore(40.0f);
             t.runFrames(40);
         },
         {}},
    };
    return table;
}

class EachAction : public CarEffectsTest, public ::testing::WithParamInterface<Action> {};

TEST_P(EachAction, BringsItsOwnEffectsAndNoOthers) {
    const Car car = play();
    ASSERT_NE(car.effects, nullptr);
    placeAt(car, 0.0f);
    runFrames(20); // on the wheels: nothing is live
    for (Effect e : {Effect::TyreSmoke, Effect::SkidMarks, Effect::Sparks, Effect::Dust, Effect::DamageSmoke})
        ASSERT_EQ(car.effects->liveCount(e), 0u) << "at rest, effect " << static_cast<int>(e);
    GetParam().drive(*this, car);
    for (Effect e : {Effect::TyreSmoke, Effect::SkidMarks, Effect::Sparks, Effect::Dust, Effect::DamageSmoke}) {
        const bool isSeen = GetParam().seen.count(e) > 0;
        if (GetParam().alsoAllowed.count(e)) continue;
        if (isSeen)
            EXPECT_GT(car.effects->liveCount(e), 0u) << "effect " << static_cast<int>(e);
        else
            EXPECT_EQ(car.effects->liveCount(e), 0u) << "effect " << static_cast<int>(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Driver, EachAction, ::testing::ValuesIn(actions()),
                         [](const ::testing::TestParamInfo<Action>& action) { return std::string(action.param.name); });

TEST_F(CarEffectsTest, AHarderLandingShakesTheViewHarderAndBriefly) {
    const Car car = play();
    auto peakShakeOfADropFrom = [&](float up) {
        placeAt(car, 0.0f);
        runFrames(60); // the last drop's bounces are over
        placeAt(car, up);
        float peak = 0.0f;
        for (int f = 0; f < 90; ++f) {
            frame();
            peak = std::max(peak, glm::length(car.chase->shakeAt(engine().time().time())));
        }
        // Half a second after, the view is still again.
        EXPECT_EQ(car.chase->shakeAt(engine().time().time() + 0.6), glm::vec3(0.0f));
        return peak;
    };
    const float soft = peakShakeOfADropFrom(1.5f);
    const float hard = peakShakeOfADropFrom(6.0f);
    EXPECT_GT(soft, 0.0f);
    EXPECT_GT(hard, soft * 1.5f);
    EXPECT_LT(hard, 0.4f) << "a jolt, not a jump of the view";
    EXPECT_EQ(peakShakeOfADropFrom(0.05f), 0.0f) << "setting down gently shakes nothing";
}

TEST_F(CarEffectsTest, TheNitroLightsTheFlameAndWidensTheViewOnlyWhileItBurns) {
    auto& pictures = engine().addModule<PictureFrames>();
    pictures.isDrawing = true;
    const Car car = play();
    placeAt(car, 0.0f);
    runFrames(20);
    const float normal = car.lens->fieldOfView;
    const std::size_t darkGlow = car.effects->glowMesh()->vertexCount();
    engine().input().pressKey(engine::KeyCode::Q);
    runFrames(30);
    EXPECT_TRUE(car.effects->isBoosting());
    EXPECT_NEAR(car.lens->fieldOfView, normal + car.effects->boostWidening, 0.01f);
    EXPECT_GT(car.effects->glowMesh()->vertexCount(), darkGlow) << "the flame";
    engine().input().releaseKey(engine::KeyCode::Q);
    runFrames(60);
    EXPECT_FALSE(car.effects->isBoosting());
    EXPECT_NEAR(car.lens->fieldOfView, normal, 0.01f);
}

TEST_F(CarEffectsTest, APickedUpCoinFliesToTheCounterAndLands) {
    const Car car = play();
    auto* flight = engine::GameObject::find("Wallet")->getComponent<game::CoinFlight>();
    ASSERT_NE(flight, nullptr);
    const int coinsBefore = keys::TotalCoins.get();
    car.vehicle->setDriverInput({.throttle = 1.0f});
    int flying = 0;
    for (int f = 0; f < 400 && keys::TotalCoins.get() == coinsBefore; ++f) frame();
    ASSERT_GT(keys::TotalCoins.get(), coinsBefore) << "the drive picked up a coin";
    flying = flight->inFlight();
    EXPECT_GE(flying, 1);
    car.vehicle->setDriverInput({});
    runFrames(static_cast<int>(flight->flightSeconds * 60.0f) + 2);
    EXPECT_EQ(flight->inFlight(), 0);
}

// Skids, nitro and damage smoke at once, for a second; the meshes after it, drawn at every frame
// or only at the last one.
TEST_F(CarEffectsTest, TheLastPictureIsTheSameWhetherOrNotTheFramesBeforeItWereDrawn) {
    struct Seen {
        std::vector<glm::vec3> positions;
        std::vector<engine::Color> colors;
    };
    auto playOnce = [&](bool isEveryFrameDrawn, std::uint64_t* undrawnVersions) {
        auto& pictures = engine().addModule<PictureFrames>();
        pictures.isDrawing = isEveryFrameDrawn;
        const Car car = play();
        placeAt(car, 0.0f);
        runFrames(20);
        const std::uint64_t versionBefore = car.effects->hazeMesh()->version() + car.effects->glowMesh()->version();
        game::DamageManager::Instance.get()->increaseDamageScore(70.0f);
        car.vehicle->setCurrentSpeed(80.0f);
        engine().input().pressKey(engine::KeyCode::Q);
        runFrames(20);
        engine().input().releaseKey(engine::KeyCode::Q);
        car.vehicle->setDriverInput({.brake = 1.0f});
        runFrames(40);
        if (undrawnVersions)
            *undrawnVersions =
                car.effects->hazeMesh()->version() + car.effects->glowMesh()->version() - versionBefore;
        pictures.isDrawing = true;
        frame();
        Seen seen{car.effects->hazeMesh()->positions(), car.effects->hazeMesh()->colors()};
        seen.positions.insert(seen.positions.end(), car.effects->glowMesh()->positions().begin(),
                              car.effects->glowMesh()->positions().end());
        return seen;
    };
    const Seen drawn = playOnce(true, nullptr);
    ASSERT_GT(drawn.positions.size(), 100u) << "smoke, marks and dust to compare";
    restart();
    std::uint64_t undrawnBuilds = 0;
    const Seen once = playOnce(false, &undrawnBuilds);
    EXPECT_EQ(undrawnBuilds, 0u) << "nothing is built for a frame that draws nothing";
    ASSERT_EQ(once.positions.size(), drawn.positions.size());
    for (std::size_t i = 0; i < once.positions.size(); ++i)
        ASSERT_LT(glm::length(once.positions[i] - drawn.positions[i]), 1e-4f) << "vertex " << i;
    ASSERT_EQ(once.colors.size(), drawn.colors.size());
    for (std::size_t i = 0; i < once.colors.size(); ++i) ASSERT_NEAR(once.colors[i].a, drawn.colors[i].a, 1e-5f);
}

} // namespace
