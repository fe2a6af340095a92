// The jump as the player sees it: every level's good drive on every ramp, played on the real
// gameplay scene, and then its instant replay. At every frame the camera that draws (the highest
// depth among the live cameras) must have the car's centre inside the picture, and while a
// track-side camera has cut in, the car must stand at least 8% of the picture's height.

#include "game/gameplay/InstantReplay.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/playtest/PlayMatrix.h"
#include "game/gameplay/DriveCommands.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include "engine/physics/VehicleController.h"
#include "engine/ui/Button.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <limits>

namespace {

using namespace game::playtest;

constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;
constexpr float kLeastCarHeight = 0.08f;

engine::Camera* drawingCameraOf(engine::Engine& engine) {
    engine::Camera* best = nullptr;
    for (engine::GameObject* root : engine.scenes().activeScene().rootObjects())
        for (engine::Camera* camera : root->getComponentsInChildren<engine::Camera>())
            if (camera->isActiveAndEnabled() && (!best || camera->depth > best->depth)) best = camera;
    return best;
}

struct CarOnScreen {
    bool isInFront = false;
    glm::vec2 centre{0.0f};
    float height = 0.0f; ///< of the car's drawn boxes on the screen, as a share of its height
};

/// The car's look (its drawn boxes) as `camera` shows it in a 1280x720 picture.
CarOnScreen carOnScreen(const engine::Camera& camera, const engine::GameObject& car) {
    CarOnScreen seen;
    float top = std::numeric_limits<float>::max();
    float bottom = -top;
    glm::vec3 sum(0.0f);
    int corners = 0;
    seen.isInFront = true;
    for (const engine::MeshRenderer* r : car.getComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        const engine::Bounds& b = r->mesh->bounds();
        const glm::mat4& world = r->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 local{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
            const glm::vec3 corner = glm::vec3(world * glm::vec4(local, 1.0f));
            sum += corner;
            ++corners;
            const auto onScreen = camera.worldToScreenPoint(corner, kPictureWidth, kPictureHeight);
            if (!onScreen) {
                seen.isInFront = false;
                continue;
            }
            top = std::min(top, onScreen->y);
            bottom = std::max(bottom, onScreen->y);
        }
    }
    if (corners == 0) return {};
    const auto centre = camera.worldToScreenPoint(sum / static_cast<float>(corners), kPictureWidth, kPictureHeight);
    if (!centre) return {};
    seen.centre = glm::vec2(*centre);
    seen.height = (bottom - top) / static_cast<float>(kPictureHeight);
    return seen;
}

struct CameraWatch {
    int cutFrames = 0;      ///< frames drawn by a track-side camera
    float leastHeight = 1.0f;
    int framesOutOfPicture = 0;
    int smallFrames = 0;
    std::string firstFault;

    void check(engine::Engine& engine, const engine::GameObject& car, bool isCut, const char* when) {
        engine::Camera* camera = drawingCameraOf(engine);
        if (!camera) return;
        const CarOnScreen seen = carOnScreen(*camera, car);
        const bool isInPicture = seen.isInFront && seen.centre.x >= 0 && seen.centre.x <= kPictureWidth &&
                                 seen.centre.y >= 0 && seen.centre.y <= kPictureHeight;
        const glm::vec3 p = car.transform().position();
        auto fault = [&](const std::string& what) {
            if (firstFault.empty())
                firstFault = std::string(when) + ": " + what + " through " + camera->gameObject().name() +
                             " with the car at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                             std::to_string(p.z) + ")";
        };
        if (!isInPicture) {
            ++framesOutOfPicture;
            fault("the car's centre out of the picture");
        }
        if (!isCut) return;
        ++cutFrames;
        leastHeight = std::min(leastHeight, seen.height);
        if (seen.height < kLeastCarHeight) {
            ++smallFrames;
            fault("the car " + std::to_string(seen.height * 100.0f) + "% of the picture's height");
        }
    }
};

struct LevelJump {
    int level; ///< 0-based
    int ramp;
};

class JumpCameraTest : public testing_support::EngineTest, public ::testing::WithParamInterface<LevelJump> {};

TEST_P(JumpCameraTest, KeepsTheCarInThePictureAndLargeEnoughDuringTheCutsAndTheReplay) {
    const LevelJump jump = GetParam();
    game::registerScenes(engine().scenes());
    CameraWatch play;
    engine::GameObject* car = nullptr;
    const CellResult cell = playCell(engine(), Cell{jump.level, jump.ramp, 0, DriveKind::Good},
                                     goodDrive(jump.level, jump.ramp), [&] {
                                         auto* controller = game::GameController::Instance.get().get();
                                         car = controller->currentVehicleObj.get();
                                         engine::Camera* camera = drawingCameraOf(engine());
                                         const bool isChase = camera && camera->gameObject().name() == "DrivingCamera";
                                         play.check(engine(), *car, !isChase, "in play");
                                     });
    ASSERT_NE(car, nullptr);
    EXPECT_NE(cell.drive.touchDownZ, 0.0f) << cell.drive.describe();
    EXPECT_GT(play.cutFrames, 20) << "a track-side camera shows the jump";
    EXPECT_EQ(play.framesOutOfPicture, 0) << play.firstFault;
    EXPECT_EQ(play.smallFrames, 0) << play.firstFault << "; least " << play.leastHeight;

    // The replay of the same jump, on its stand-in car, to its end.
    auto* replay = game::GameController::Instance.get()->getComponent<game::InstantReplay>();
    ASSERT_NE(replay, nullptr);
    replay->StartReplay();
    ASSERT_TRUE(replay->isReplaying());
    CameraWatch again;
    for (int f = 0; f < 60 * 30 && replay->isReplaying(); ++f) {
        frame(1.0 / 60.0);
        if (replay->isReplaying()) again.check(engine(), *replay->ghost, true, "in the replay");
    }
    EXPECT_FALSE(replay->isReplaying());
    EXPECT_GT(again.cutFrames, 60);
    EXPECT_EQ(again.framesOutOfPicture, 0) << again.firstFault;
    EXPECT_EQ(again.smallFrames, 0) << again.firstFault << "; least " << again.leastHeight;
}

// Free mode has no fail at the sides: a car steered off the track after the take-off shot has
// cut in drives on across the lake. The shot must not keep it as a speck: at every frame the car
// is in the picture, and at least 8% of its height while a track-side camera draws.
class JumpCameraOffTheSide : public testing_support::EngineTest {};

TEST_F(JumpCameraOffTheSide, InFreeModeACarDrivenOffTheSideIsNeverASpeck) {
    namespace keys = game::state::keys;
    game::registerScenes(engine().scenes());
    keys::TotalLevels.set(game::ORVAGameplaySettings::getTotalNoOfLevels());
    keys::firstTime.set(2);
    keys::SelectedMode.set(1);
    keys::SelectedLevel.set(0);
    keys::SelectedRamp.set(0);
    engine().scenes().loadScene("GamePlay");
    frames(2);
    // Free mode has no briefing; a timed start's LET'S GO would be pressed here.
    if (engine::GameObject* letsGo = engine::GameObject::find("ObjectiveOk"))
        letsGo->getComponent<engine::Button>()->onClick.invoke();
    auto* controller = game::GameController::Instance.get().get();
    ASSERT_NE(controller, nullptr);
    engine::GameObject* car = controller->currentVehicleObj.get();
    engine::VehicleController* wheels = game::carInPlay();
    ASSERT_TRUE(car && wheels);

    CameraWatch watch;
    float farthest = 0.0f;
    for (int i = 0; i < 60 * 25; ++i) {
        wheels->setThrottle(1.0f);
        // A turn to the left on the run-up: the car comes off the launch ramp's side, still
        // crosses the take-off shot's wall, and drives on across the lake to the far bank.
        wheels->setSteer(i >= 147 && i < 192 ? 1.0f : 0.0f);
        frame();
        engine::Camera* camera = drawingCameraOf(engine());
        watch.check(engine(), *car, camera && camera->gameObject().name() != "DrivingCamera", "off the side");
        farthest = std::max(farthest, std::abs(car->transform().position().x));
    }
    EXPECT_GT(farthest, 40.0f) << "the car never left the track";
    EXPECT_GT(watch.cutFrames, 0) << "no shot cut in";
    EXPECT_EQ(watch.framesOutOfPicture, 0) << watch.firstFault;
    EXPECT_EQ(watch.smallFrames, 0) << watch.firstFault << "; least " << watch.leastHeight;
}

std::vector<LevelJump> everyLevelJump() {
    std::vector<LevelJump> jumps;
    for (int level = 0; level < kLevelCount; ++level)
        for (int ramp = 0; ramp < kRampCount; ++ramp) jumps.push_back({level, ramp});
    return jumps;
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndRamp, JumpCameraTest, ::testing::ValuesIn(everyLevelJump()),
                         [](const ::testing::TestParamInfo<LevelJump>& jump) {
                             return "Level" + std::to_string(jump.param.level + 1) + "Ramp" +
                                    std::to_string(jump.param.ramp);
                         });

} // namespace
