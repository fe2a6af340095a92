// The ten levels played for real: the gameplay scene, the default car, Bullet, and a scripted
// driver. One row per level and ramp with a good drive and what it must earn; then the drives
// that must not finish (throttle alone on the last levels, a hesitant start on the timed ones)
// and the drives that earn the lower tiers.

#include "game/scenes/playtest/PlayMatrix.h"
#include "game/gameplay/DamageManager.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/PrefKeys.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/TestEngine.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <iterator>

namespace {

namespace keys = game::state::keys;
using game::RunOutcome;
using namespace game::playtest;

// The drives: the play matrix's table (rows name its drives; they are read from the table when
// the row plays) and the variants these rows need.
const char* const kTableDrives[] = {"Good", "NitroAtTheLip", "NitroOnTheRamp", "ThrottleOnly"};
Drive tableDrive(const char* name) {
    Drive d;
    d.name = name;
    return d;
}
bool isTableDrive(const Drive& d) {
    return std::find(std::begin(kTableDrives), std::end(kTableDrives), d.name) != std::end(kTableDrives);
}
const Drive kGood = tableDrive("Good");
const Drive kNitroLate = tableDrive("NitroAtTheLip");
const Drive kNitroEarly = tableDrive("NitroOnTheRamp");
const Drive kThrottleOnly = tableDrive("ThrottleOnly");
const Drive kHesitant{"Hesitant", 12.0, 1.0f, -1.0f, true};
const Drive kHesitantNitro{"HesitantNitro", 12.0, 1.0f, 10.0f, true};
const Drive kCoast{"CoastAfterLanding", 0.0, 1.0f, -1.0f, true, AfterLanding::Coast};
const Drive kBrake{"BrakeAfterLanding", 0.0, 1.0f, -1.0f, true, AfterLanding::Brake};
const Drive kNitroLateCoast{"NitroAtTheLipThenCoast", 0.0, 1.0f, 10.0f, true, AfterLanding::Coast};
const Drive kNitroLateBrake{"NitroAtTheLipThenBrake", 0.0, 1.0f, 10.0f, true, AfterLanding::Brake};
const Drive kNitroEarlyCoast{"NitroOnTheRampThenCoast", 0.0, 1.0f, 30.0f, true, AfterLanding::Coast};
const Drive kNitroEarlyBrake{"NitroOnTheRampThenBrake", 0.0, 1.0f, 30.0f, true, AfterLanding::Brake};

struct Row {
    int level; ///< 0-based
    int ramp;  ///< 0 straight, 1 kicker, 2 step
    Drive drive;
    RunOutcome outcome;
    int tier; ///< the award tier paid (0: none, or the flat award of a distance of 0)
};

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return "Level" + std::to_string(info.param.level + 1) + "Ramp" + std::to_string(info.param.ramp) +
           info.param.drive.name;
}

class LevelCurveTest : public testing_support::AuditedSceneTest, public ::testing::WithParamInterface<Row> {
protected:
    LevelCurveTest() { watchRules(); }
    DriveResult play(const Row& row) {
        game::registerScenes(engine().scenes());
        const Drive& d = isTableDrive(row.drive) ? driveTable().named(row.drive.name) : row.drive;
        return playCell(engine(), Cell{row.level, row.ramp, 0, DriveKind::Good}, d).drive;
    }
    void check(const Row& row) {
        const DriveResult result = play(row);
        EXPECT_EQ(result.outcome, row.outcome) << result.describe();
        EXPECT_EQ(result.tier, row.tier) << result.describe();
        // Past the outcome (the cell plays on two seconds): the result stays as it was decided.
        auto* controller = game::GameController::Instance.get().get();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->runOutcome(), row.outcome);
    }
};

// A good drive on every level and ramp. The straight ramp finishes levels 1-3, the kicker and the
// step 1-7; levels 8-10 need the nitro, and the kicker throws the car past their targets.
class GoodDrives : public LevelCurveTest {};
TEST_P(GoodDrives, EarnTheirOutcomeAndTier) {
    // The matrix's good drive is the one these rows play.
    EXPECT_EQ(goodDrive(GetParam().level, GetParam().ramp).name, GetParam().drive.name);
    check(GetParam());
}
INSTANTIATE_TEST_SUITE_P(StraightRamp, GoodDrives,
                         ::testing::Values(Row{0, 0, kGood, RunOutcome::Complete, 3},
                                           Row{1, 0, kGood, RunOutcome::Complete, 3},
                                           Row{2, 0, kGood, RunOutcome::Complete, 3},
                                           Row{3, 0, kGood, RunOutcome::TryAgain, 2},
                                           Row{4, 0, kGood, RunOutcome::TryAgain, 2},
                                           Row{5, 0, kGood, RunOutcome::TryAgain, 2},
                                           Row{6, 0, kGood, RunOutcome::TryAgain, 2},
                                           Row{7, 0, kNitroLate, RunOutcome::Complete, 3},
                                           Row{8, 0, kNitroEarly, RunOutcome::Complete, 3},
                                           Row{9, 0, kNitroLate, RunOutcome::Complete, 3}),
                         rowName);
INSTANTIATE_TEST_SUITE_P(Kicker, GoodDrives,
                         ::testing::Values(Row{0, 1, kGood, RunOutcome::Complete, 3},
                                           Row{1, 1, kGood, RunOutcome::Complete, 3},
                                           Row{2, 1, kGood, RunOutcome::Complete, 3},
                                           Row{3, 1, kGood, RunOutcome::Complete, 3},
                                           Row{4, 1, kGood, RunOutcome::Complete, 3},
                                           Row{5, 1, kGood, RunOutcome::Complete, 3},
                                           Row{6, 1, kGood, RunOutcome::Complete, 3},
                                           Row{7, 1, kNitroLate, RunOutcome::Complete, 0},
                                           Row{8, 1, kNitroLate, RunOutcome::Complete, 0},
                                           Row{9, 1, kNitroEarly, RunOutcome::Complete, 3}),
                         rowName);
INSTANTIATE_TEST_SUITE_P(Step, GoodDrives,
                         ::testing::Values(Row{0, 2, kGood, RunOutcome::Complete, 3},
                                           Row{1, 2, kGood, RunOutcome::Complete, 3},
                                           Row{2, 2, kGood, RunOutcome::Complete, 3},
                                           Row{3, 2, kGood, RunOutcome::Complete, 3},
                                           Row{4, 2, kGood, RunOutcome::Complete, 3},
                                           Row{5, 2, kGood, RunOutcome::Complete, 3},
                                           Row{6, 2, kGood, RunOutcome::Complete, 3},
                                           Row{7, 2, kNitroLate, RunOutcome::Complete, 3},
                                           Row{8, 2, kNitroEarly, RunOutcome::Complete, 3},
                                           Row{9, 2, kNitroLate, RunOutcome::Complete, 3}),
                         rowName);

// Without the nitro no ramp throws the car to the last three targets.
class ThrottleAlone : public LevelCurveTest {};
TEST_P(ThrottleAlone, DoesNotFinishTheLastLevels) { check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(LastLevels, ThrottleAlone,
                         ::testing::Values(Row{7, 0, kThrottleOnly, RunOutcome::TryAgain, 1},
                                           Row{7, 1, kThrottleOnly, RunOutcome::TryAgain, 1},
                                           Row{7, 2, kThrottleOnly, RunOutcome::TryAgain, 1},
                                           Row{8, 0, kThrottleOnly, RunOutcome::TryAgain, 0},
                                           Row{8, 1, kThrottleOnly, RunOutcome::TryAgain, 1},
                                           Row{8, 2, kThrottleOnly, RunOutcome::TryAgain, 0},
                                           Row{9, 0, kThrottleOnly, RunOutcome::TryAgain, 0},
                                           Row{9, 1, kThrottleOnly, RunOutcome::Failed, 0},
                                           Row{9, 2, kThrottleOnly, RunOutcome::TryAgain, 0}),
                         rowName);

// From level 6 on the clock is tight: twelve seconds lost on the deck and the time runs out,
// with the same drive that finishes when started at once.
class HesitantStart : public LevelCurveTest {};
TEST_P(HesitantStart, RunsOutOfTime) { check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(TimedLevels, HesitantStart,
                         ::testing::Values(Row{5, 1, kHesitant, RunOutcome::TimeUp, 0},
                                           Row{6, 2, kHesitant, RunOutcome::TimeUp, 0},
                                           Row{7, 0, kHesitantNitro, RunOutcome::TimeUp, 0},
                                           Row{8, 2, kHesitantNitro, RunOutcome::TimeUp, 0},
                                           Row{9, 0, kHesitantNitro, RunOutcome::TimeUp, 0}),
                         rowName);

// The tier follows the drive after the landing: on the throttle to the finish, the top tier (the
// good drives above); rolling on up the run-out without it, the middle one; braking, the lowest.
// Every level, on a ramp that finishes it.
class AfterTheLanding : public LevelCurveTest {};
TEST_P(AfterTheLanding, DecidesTheTier) { check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Tiers, AfterTheLanding,
                         ::testing::Values(Row{0, 2, kCoast, RunOutcome::Complete, 2},
                                           Row{0, 2, kBrake, RunOutcome::Complete, 1},
                                           Row{1, 2, kCoast, RunOutcome::Complete, 2},
                                           Row{1, 2, kBrake, RunOutcome::Complete, 1},
                                           Row{2, 1, kCoast, RunOutcome::Complete, 2},
                                           Row{2, 1, kBrake, RunOutcome::Complete, 1},
                                           Row{3, 1, kCoast, RunOutcome::Complete, 2},
                                           Row{3, 1, kBrake, RunOutcome::Complete, 1},
                                           Row{4, 2, kCoast, RunOutcome::Complete, 2},
                                           Row{4, 2, kBrake, RunOutcome::Complete, 1},
                                           Row{5, 2, kCoast, RunOutcome::Complete, 2},
                                           Row{5, 2, kBrake, RunOutcome::Complete, 1},
                                           Row{6, 2, kCoast, RunOutcome::Complete, 2},
                                           Row{6, 2, kBrake, RunOutcome::Complete, 1},
                                           Row{7, 0, kNitroLateCoast, RunOutcome::Complete, 2},
                                           Row{7, 0, kNitroLateBrake, RunOutcome::Complete, 1},
                                           Row{8, 2, kNitroEarlyCoast, RunOutcome::Complete, 2},
                                           Row{8, 2, kNitroEarlyBrake, RunOutcome::Complete, 1},
                                           Row{9, 0, kNitroLateCoast, RunOutcome::Complete, 2},
                                           Row{9, 0, kNitroLateBrake, RunOutcome::Complete, 1}),
                         rowName);

// The curve across the matrix with the default car: a good drive, throttle alone and a hesitant
// start on every level and ramp, each on a fresh game.
class CurveAcrossTheMatrix : public testing_support::AuditedSceneTest {
protected:
    CellResult play(const Cell& cell) {
        restart();
        watchRules();
        game::registerScenes(engine().scenes());
        return playCell(engine(), cell);
    }
};

TEST_F(CurveAcrossTheMatrix, HoldsOnEveryLevelAndRamp) {
    bool throttleFinished[kRampCount] = {true, true, true};
    for (int level = 0; level < kLevelCount; ++level) {
        int rampsGoodFinishes = 0;
        for (int ramp = 0; ramp < kRampCount; ++ramp) {
            SCOPED_TRACE("level " + std::to_string(level + 1) + ", ramp " + std::to_string(ramp));
            const CellResult good = play({level, ramp, 0, DriveKind::Good});
            const bool isGoodComplete = good.drive.outcome == RunOutcome::Complete;
            if (isGoodComplete) ++rampsGoodFinishes;
            EXPECT_TRUE(isGoodComplete || ramp != 0 || level >= 3) << good.drive.describe();
            EXPECT_TRUE(!isGoodComplete || good.award > 0) << "a completion pays: " << good.drive.describe();

            const CellResult throttle = play({level, ramp, 0, DriveKind::Throttle});
            const bool isThrottleComplete = throttle.drive.outcome == RunOutcome::Complete;
            EXPECT_FALSE(isThrottleComplete && level >= 7) << throttle.drive.describe();
            // Once throttle alone stops finishing on a ramp, no later level gives in to it.
            EXPECT_FALSE(isThrottleComplete && !throttleFinished[ramp]) << throttle.drive.describe();
            throttleFinished[ramp] = isThrottleComplete;

            if (level >= 5 && isGoodComplete) {
                const CellResult late = play({level, ramp, 0, DriveKind::Late});
                EXPECT_EQ(late.drive.outcome, RunOutcome::TimeUp) << late.drive.describe();
            }
        }
        EXPECT_GE(rampsGoodFinishes, 2) << "level " << level + 1 << " is finished by a good drive on too few ramps";
    }
}

// Crashes cost what they look like: the default car driven into the wall behind the start deck.
struct Crash {
    const char* name;
    float kmh;
    float leastDamage; ///< percent
    float mostDamage;
};

class CrashTest : public testing_support::AuditedSceneTest, public ::testing::WithParamInterface<Crash> {
protected:
    CrashTest() { watchRules(); }
};

TEST_P(CrashTest, AHeadOnHitCostsItsShareAndDentsTheNose) {
    const Crash& crash = GetParam();
    game::registerScenes(engine().scenes());
    keys::firstTime.set(2);
    engine().scenes().loadScene("GamePlay");
    frames(2);
    auto* controller = game::GameController::Instance.get().get();
    ASSERT_NE(controller, nullptr);
    engine::GameObject& car = *controller->currentVehicleObj;
    auto* vehicle = car.getComponent<engine::VehicleController>();
    // Facing the back wall (its face at the deck's back end plus 1.5 m), 12 m from it.
    const float wallFace = game::scenes::track::kDeckStartZ + 1.5f;
    car.transform().setPosition({0.0f, game::scenes::track::kDeckHeight + 0.4f, wallFace + 14.0f});
    car.transform().setRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    frames(30); // settle on the wheels
    const engine::DeformableMesh before = vehicle->bodyMesh;
    std::vector<engine::GameObject*> lamps;
    std::vector<float> lampsAt;
    for (engine::GameObject* part : car.children())
        if (part->name() == "Headlamp") {
            lamps.push_back(part);
            lampsAt.push_back(part->transform().localPosition().z);
        }
    ASSERT_EQ(lamps.size(), 2u);
    vehicle->setCurrentSpeed(crash.kmh);
    frames(180);

    const float damage = game::DamageManager::damageScore.get();
    EXPECT_GE(damage, crash.leastDamage);
    EXPECT_LE(damage, crash.mostDamage);
    auto* manager = game::DamageManager::Instance.get().get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->healthPercentage->text, std::to_string(static_cast<int>(damage)) + "%");
    EXPECT_NEAR(manager->innerHealthImage->transform().localScale().x, damage / 100.0f, 1e-4f);
    float lampsIn = 0.0f;
    for (std::size_t i = 0; i < lamps.size(); ++i)
        lampsIn = std::max(lampsIn, lampsAt[i] - lamps[i]->transform().localPosition().z);
    if (crash.leastDamage <= 0.0f) {
        EXPECT_LT(lampsIn, 0.01f) << "a knock leaves the lamps where they were";
        return;
    }
    // As drawn: the lamps went in with the nose, and the paint is scuffed where the metal moved.
    EXPECT_GT(lampsIn, 0.02f);
    const auto* drawn = car.getComponentsInChildren<engine::MeshRenderer>().front();
    for (auto* renderer : car.getComponentsInChildren<engine::MeshRenderer>())
        if (renderer->gameObject().name() == "Body") drawn = renderer;
    ASSERT_EQ(drawn->mesh->colors().size(), before.positions.size());
    int scuffed = 0;
    for (std::size_t i = 0; i < before.positions.size(); ++i) {
        if (drawn->mesh->colors()[i].r > 0.9f) continue;
        ++scuffed;
        EXPECT_GT(before.positions[i].z, 0.8f) << "scuffed away from the hit";
    }
    EXPECT_GT(scuffed, 50);
    // The dent is in the nose (the car's +z end), pushed back.
    int dented = 0;
    for (std::size_t i = 0; i < before.positions.size(); ++i) {
        const glm::vec3 moved = vehicle->bodyMesh.positions[i] - before.positions[i];
        if (glm::length(moved) < 0.01f) continue;
        ++dented;
        EXPECT_GT(before.positions[i].z, 0.8f);
        EXPECT_LT(moved.z, 0.0f);
    }
    EXPECT_GT(dented, 50) << "no dent to see";
}

INSTANTIATE_TEST_SUITE_P(IntoTheWall, CrashTest,
                         ::testing::Values(Crash{"HeadOnAt60", 60.0f, 10.0f, 30.0f},
                                           Crash{"KnockAt30", 30.0f, 0.0f, 5.0f}),
                         [](const ::testing::TestParamInfo<Crash>& info) { return std::string(info.param.name); });

} // namespace
