// The car's impact sounds as the mixer plays them: each starts in the frame of its event, and
// is as loud as the event was hard.
#include "game/gameplay/CarImpactSounds.h"

#include "CarFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/WavFile.h"

#include <optional>

using namespace gameplay_testing;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kFrameSamples = 800; // 48 kHz

class CarImpactSoundsTest : public GameplayTest {
protected:
    CarImpactSoundsTest() { m_audio = &engine().addModule<engine::AudioSystem>(engine::AudioOptions{.useDevice = false}); }

    /// Runs a frame and appends its sound to the recording.
    void recordFrame() {
        frame(kDt);
        std::vector<float> out(kFrameSamples * 2);
        m_audio->mix(out.data(), kFrameSamples);
        for (int i = 0; i < kFrameSamples; ++i) recording.mono.push_back(0.5f * (out[2 * i] + out[2 * i + 1]));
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

TEST_F(CarImpactSoundsTest, ACrashIntoAWallCrunchesInItsFrameAsLoudAsTheHit) {
    struct Hit {
        float kmh;
        float crunch = 0.0f;
    };
    Hit hits[] = {{30.0f}, {90.0f}};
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
            sounds = &car->gameObject().addComponent<game::CarImpactSounds>();
            sounds->vehicle = car;
        });
        frames(30, kDt); // settled on its wheels
        for (int f = 0; f < 20; ++f) recordFrame();
        car->setCurrentSpeed(hit.kmh);
        int impact = -1;
        float last = hit.kmh;
        for (int f = 20; f < 200 && impact < 0; ++f) {
            car->setThrottle(1.0f);
            recordFrame();
            // The wall takes most of the speed in one step.
            if (car->currentSpeed() < last * 0.6f) impact = f;
            last = car->currentSpeed();
        }
        ASSERT_GE(impact, 0) << hit.kmh << " km/h";
        for (int f = 0; f < 20; ++f) recordFrame();
        const auto onset = onsetFrame(impact - 3);
        ASSERT_TRUE(onset) << hit.kmh << " km/h";
        EXPECT_GE(*onset, impact - 1.0) << hit.kmh << " km/h";
        EXPECT_LE(*onset, impact + 1.0) << hit.kmh << " km/h";
        hit.crunch = sounds->lastCrunch();
    }
    EXPECT_GT(hits[0].crunch, 0.0f);
    EXPECT_GT(hits[1].crunch, hits[0].crunch);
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
