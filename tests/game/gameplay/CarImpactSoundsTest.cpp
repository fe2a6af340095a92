// The car's impact sounds and the props' as the mixer plays them: each starts in the frame of its
// event, and is as loud as the event was hard.
#include "game/gameplay/CarImpactSounds.h"
#include "game/gameplay/PropSounds.h"

#include "CarFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/WavFile.h"

#include <optional>

using namespace gameplay_testing;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kFrameSamples = 800; // 48 kHz

/// Notes whether the player's car has touched this object.
class CarContactWatch : public engine::Behaviour {
    SD_COMPONENT(CarContactWatch, engine::Behaviour)

public:
    bool wasHit = false;
    void onCollisionEnter(const engine::Collision& collision) override {
        if (collision.gameObject && collision.gameObject->compareTag("PlayerCar")) wasHit = true;
    }
};

class CarImpactSoundsTest : public GameplayTest {
protected:
    CarImpactSoundsTest() { m_audio = &engine().addModule<engine::AudioSystem>(engine::AudioOptions{.useDevice = false, .mixesOnCall = true}); }

    /// Runs a frame and appends its sound to the recording.
    void recordFrame() {
        frame(kDt);
        std::vector<float> out(kFrameSamples * 2);
        m_audio->mix(out.data(), kFrameSamples);
        for (int i = 0; i < kFrameSamples; ++i) recording.mono.push_back(0.5f * (out[2 * i] + out[2 * i + 1]));
    }
    /// Records frames until `happened` holds after one (or `limit` frames pass); that frame's index.
    template <class Event> int recordUntil(int from, int limit, Event&& happened) {
        for (int f = from; f < limit; ++f) {
            recordFrame();
            if (happened()) return f;
        }
        return -1;
    }
    /// The start, in frames of the recording, of the first sound after `fromFrame`.
    std::optional<double> onsetFrame(int fromFrame) const {
        auto t = recording.onset(fromFrame * kDt, 4.0, 0.003);
        if (!t) return std::nullopt;
        return *t / kDt;
    }

    engine::AudioSystem* m_audio = nullptr;
    testing_support::Recording recording{48000, 1, {}};
};

TEST_F(CarImpactSoundsTest, ALandingThumpsInItsFrameAndAHigherDropThumpsLouder) {
    struct Drop {
        float height;
        float thump = 0.0f;
        double peak = 0.0;
    };
    Drop drops[] = {{2.0f}, {8.0f}};
    for (Drop& drop : drops) {
        recording.mono.clear();
        engine::VehicleController* car = nullptr;
        game::CarImpactSounds* sounds = nullptr;
        startFixture([&](engine::Scene& s) {
            makeFloor(s);
            car = &makeRealCar(s, glm::vec3(0.0f, drop.height, 0.0f));
            sounds = &car->gameObject().addComponent<game::CarImpactSounds>();
            sounds->vehicle = car;
        });
        int landing = -1;
        bool wasInTheAir = false;
        for (int f = 0; f < 150 && landing < 0; ++f) {
            recordFrame();
            const bool inTheAir = car->groundedWheelCount() == 0;
            if (wasInTheAir && !inTheAir) landing = f;
            wasInTheAir = inTheAir;
        }
        ASSERT_GE(landing, 0) << "the car from " << drop.height << " m landed";
        for (int f = 0; f < 20; ++f) recordFrame();
        const auto onset = onsetFrame(landing - 5);
        ASSERT_TRUE(onset) << drop.height << " m";
        // The frame of the landing is the one from `landing` to `landing + 1`; the onset is
        // found to within its 2 ms window.
        EXPECT_GE(*onset, landing - 0.15) << drop.height << " m";
        EXPECT_LE(*onset, landing + 1.0) << drop.height << " m";
        drop.thump = sounds->lastThump();
        drop.peak = recording.rms(landing * kDt, (landing + 8) * kDt);
    }
    EXPECT_GT(drops[1].thump, drops[0].thump);
    EXPECT_GT(drops[1].peak, drops[0].peak * 1.5);
}

TEST_F(CarImpactSoundsTest, ACrashIntoAWallCrunchesInItsFrameAsLoudAsTheHitAndTheDentsItMade) {
    struct Hit {
        float kmh;
        bool dents;
        float crunch = 0.0f;
    };
    Hit hits[] = {{30.0f, true}, {90.0f, true}, {90.0f, false}};
    for (Hit& hit : hits) {
        recording.mono.clear();
        engine::VehicleController* car = nullptr;
        game::CarImpactSounds* sounds = nullptr;
        startFixture([&](engine::Scene& s) {
            makeFloor(s);
            auto& wall = s.createObject("Wall");
            wall.transform().setLocalPosition({0.0f, 1.0f, 20.0f});
            wall.addComponent<engine::BoxCollider>(glm::vec3(20.0f, 2.0f, 1.0f));
            car = &makeRealCar(s, glm::vec3(0.0f));
            // A body too stiff to dent: the same hit, none of the damage.
            if (!hit.dents) car->tuning.deformation.minImpactSpeed = 1e6f;
            sounds = &car->gameObject().addComponent<game::CarImpactSounds>();
            sounds->vehicle = car;
        });
        const std::string what = std::to_string(static_cast<int>(hit.kmh)) + " km/h" + (hit.dents ? "" : " undented");
        frames(30, kDt); // settled on its wheels
        for (int f = 0; f < 20; ++f) recordFrame();
        car->setCurrentSpeed(hit.kmh);
        float last = hit.kmh;
        const int impact = recordUntil(20, 200, [&] {
            car->setThrottle(1.0f);
            // The wall takes most of the speed in one step.
            const bool stopped = car->currentSpeed() < last * 0.6f;
            last = car->currentSpeed();
            return stopped;
        });
        ASSERT_GE(impact, 0) << what;
        for (int f = 0; f < 20; ++f) recordFrame();
        const auto onset = onsetFrame(impact - 3);
        ASSERT_TRUE(onset) << what;
        EXPECT_GE(*onset, impact - 1.0) << what;
        EXPECT_LE(*onset, impact + 1.0) << what;
        EXPECT_EQ(car->damageTaken() > 0.0f, hit.dents) << what;
        hit.crunch = sounds->lastCrunch();
    }
    EXPECT_GT(hits[0].crunch, 0.0f);
    EXPECT_GT(hits[1].crunch, hits[0].crunch) << "a harder hit";
    EXPECT_GT(hits[1].crunch, hits[2].crunch * 1.3f) << "the same hit, denting the body";
    EXPECT_GT(hits[2].crunch, 0.3f) << "a hard hit crunches even when nothing dents";
}

TEST_F(CarImpactSoundsTest, TheBodyScrapesWhileItSlidesAlongAWallAndNotOnTheOpenRoad) {
    struct Drive {
        bool hasWall;
        double during = 0.0;
    };
    Drive drives[] = {{true}, {false}};
    for (Drive& drive : drives) {
        recording.mono.clear();
        engine::VehicleController* car = nullptr;
        game::CarImpactSounds* sounds = nullptr;
        CarContactWatch* watch = nullptr;
        startFixture([&](engine::Scene& s) {
            makeFloor(s);
            // A long wall just beside the car's right flank, and the car turned a little into it.
            auto& wall = s.createObject("Wall");
            wall.transform().setLocalPosition({2.0f, 1.0f, 60.0f});
            wall.addComponent<engine::BoxCollider>(glm::vec3(1.0f, 2.0f, 160.0f));
            watch = &wall.addComponent<CarContactWatch>();
            wall.setActive(drive.hasWall);
            car = &makeRealCar(s, glm::vec3(0.0f));
            car->transform().setLocalEulerAngles({0.0f, 6.0f, 0.0f});
            sounds = &car->gameObject().addComponent<game::CarImpactSounds>();
            sounds->vehicle = car;
        });
        const char* what = drive.hasWall ? "along the wall" : "on the open road";
        frames(30, kDt);
        for (int f = 0; f < 20; ++f) recordFrame();
        car->setCurrentSpeed(60.0f);
        const int touch = recordUntil(20, 140, [&] {
            car->setThrottle(0.6f);
            return watch->wasHit;
        });
        if (drive.hasWall) {
            ASSERT_GE(touch, 0) << "the car reached the wall";
            const auto onset = onsetFrame(touch - 3);
            ASSERT_TRUE(onset);
            EXPECT_GE(*onset, touch - 1.0);
            EXPECT_LE(*onset, touch + 1.0);
            EXPECT_LT(sounds->lastCrunch(), 0.05f) << "a glancing touch grinds, it does not crash";
        }
        // Half a second more of the drive (or of the same stretch without the wall).
        const int from = static_cast<int>(recording.mono.size()) / kFrameSamples;
        for (int f = 0; f < 30; ++f) {
            car->setThrottle(0.6f);
            recordFrame();
        }
        drive.during = recording.rms(from * kDt, (from + 30) * kDt);
        if (drive.hasWall) EXPECT_GT(sounds->scrape(), 0.1f) << "still grinding along the wall";
        else EXPECT_EQ(sounds->scrape(), 0.0f);
        if (!drive.hasWall) continue;
        // A screen that holds the game at a hundredth of its speed stills the grind with the car.
        engine().time().setTimeScale(0.01f);
        for (int f = 0; f < 30; ++f) recordFrame();
        EXPECT_LT(sounds->scrape(), 0.01f) << "grinding on behind a held game";
        engine().time().setTimeScale(1.0f);
    }
    EXPECT_GT(drives[0].during, drives[1].during * 3.0);
}

TEST_F(CarImpactSoundsTest, APropKnocksInTheFrameTheCarHitsItAsLoudAsTheHit) {
    struct Hit {
        const char* prop;
        glm::vec3 size;
        float mass;
        float kmh;
        float knock = 0.0f;
    };
    Hit hits[] = {{"cone", {0.45f, 0.8f, 0.45f}, 6.0f, 20.0f},
                  {"cone", {0.45f, 0.8f, 0.45f}, 6.0f, 60.0f},
                  {"box", {1.1f, 1.1f, 1.1f}, 40.0f, 40.0f},
                  {"barrier", {6.0f, 1.0f, 0.5f}, 120.0f, 40.0f}};
    for (Hit& hit : hits) {
        recording.mono.clear();
        engine::VehicleController* car = nullptr;
        game::PropSounds* sounds = nullptr;
        CarContactWatch* watch = nullptr;
        startFixture([&](engine::Scene& s) {
            makeFloor(s);
            auto& prop = s.createObject(hit.prop);
            prop.transform().setLocalPosition({0.0f, hit.size.y * 0.5f, 10.0f});
            prop.transform().setLocalScale(hit.size);
            prop.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
            prop.addComponent<engine::Rigidbody>(hit.mass);
            sounds = &prop.addComponent<game::PropSounds>();
            watch = &prop.addComponent<CarContactWatch>();
            car = &makeRealCar(s, glm::vec3(0.0f));
        });
        const std::string what = std::string(hit.prop) + " at " + std::to_string(static_cast<int>(hit.kmh)) + " km/h";
        frames(30, kDt);
        for (int f = 0; f < 20; ++f) recordFrame();
        ASSERT_EQ(sounds->lastKnock(), 0.0f) << what << ": standing still is silent";
        car->setCurrentSpeed(hit.kmh);
        const int impact = recordUntil(20, 300, [&] { return watch->wasHit; });
        ASSERT_GE(impact, 0) << what;
        for (int f = 0; f < 10; ++f) recordFrame();
        const auto onset = onsetFrame(impact - 3);
        ASSERT_TRUE(onset) << what;
        EXPECT_GE(*onset, impact - 1.0) << what;
        EXPECT_LE(*onset, impact + 1.0) << what;
        hit.knock = sounds->lastKnock();
    }
    EXPECT_GT(hits[1].knock, hits[0].knock * 1.5f) << "the faster hit knocks louder";
}

TEST_F(CarImpactSoundsTest, ASignTornOffItsFixingSnapsInThatFrameOnce) {
    for (const bool isHinged : {true, false}) {
        recording.mono.clear();
        engine::Rigidbody* body = nullptr;
        engine::Ref<engine::Joint> joint;
        game::PropSounds* sounds = nullptr;
        startFixture([&](engine::Scene& s) {
            // Held in the air by its fixing alone, so nothing else touches it before it tears.
            auto& sign = s.createObject(isHinged ? "HangingSign" : "CrateStack");
            sign.transform().setLocalPosition({0.0f, 4.0f, 0.0f});
            body = &sign.addComponent<engine::Rigidbody>(isHinged ? 40.0f : 80.0f);
            sign.addComponent<engine::BoxCollider>(isHinged ? glm::vec3(0.2f, 1.2f, 1.6f) : glm::vec3(1.2f));
            if (isHinged) {
                auto& hinge = sign.addComponent<engine::HingeJoint>();
                hinge.setAnchor({0.0f, 0.6f, 0.0f});
                hinge.setAxis({0.0f, 0.0f, 1.0f});
                hinge.setBreakForce(9000.0f);
                joint = &hinge;
            } else {
                auto& fixed = sign.addComponent<engine::FixedJoint>();
                fixed.setBreakForce(12000.0f);
                joint = &fixed;
            }
            sounds = &sign.addComponent<game::PropSounds>();
        });
        const char* what = isHinged ? "hinged sign" : "fixed crates";
        frames(10, kDt);
        for (int f = 0; f < 20; ++f) recordFrame();
        ASSERT_EQ(sounds->snaps(), 0) << what << " held";
        // A car's blow in one step: far more than the fixing holds.
        body->addForce({25.0f, 5.0f, 0.0f}, engine::ForceMode::VelocityChange);
        const int tear = recordUntil(20, 60, [&] { return !joint || joint->isBroken(); });
        ASSERT_GE(tear, 0) << what << " tore off";
        for (int f = 0; f < 20; ++f) recordFrame();
        const auto onset = onsetFrame(15);
        ASSERT_TRUE(onset) << what;
        EXPECT_GE(*onset, tear - 1.0) << what;
        EXPECT_LE(*onset, tear + 1.0) << what;
        EXPECT_EQ(sounds->snaps(), 1) << what;
    }
}

} // namespace

namespace {

TEST_F(CarImpactSoundsTest, TheNitroRoarsInTheFrameItLights) {
    engine::VehicleController* car = nullptr;
    startFixture([&](engine::Scene& s) {
        makeFloor(s);
        car = &makeRealCar(s, glm::vec3(0.0f));
        car->gameObject().addComponent<game::CarImpactSounds>().vehicle = car;
    });
    frames(30, kDt);
    for (int f = 0; f < 20; ++f) recordFrame();
    // The nitro lifts the top speed by half (the speed it also gives would bring the wind in
    // too: left out, so the roar is what starts).
    car->setTopSpeed(car->topSpeed() * 1.5f);
    for (int f = 0; f < 20; ++f) recordFrame();
    const auto onset = onsetFrame(15);
    ASSERT_TRUE(onset);
    EXPECT_GE(*onset, 19.85);
    EXPECT_LE(*onset, 21.0);
}

} // namespace
