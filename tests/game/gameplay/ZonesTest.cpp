/*
 * Moves a car into trigger zones and drops tagged boxes onto solid surfaces, then checks how the
 * level reacts through its screens, ad requests, vibrations, log lines and callback counts. A test
 * builds a scene with one behaviour on the zone at the origin, teleports an object in and out, and
 * steps frames of 0.02 s, so every delay is measured in stepped frames rather than wall time. The
 * log, the stored preferences and the vibration counter are not reset by a build, so a loop that
 * builds once per case has to clear those it counts.
 */
#include "GameplayFixture.h"
#include "game/gameplay/CollisionAndTriggerHandler.h"
#include "game/gameplay/DesertCollision.h"
#include "game/gameplay/DestinationPoint.h"
#include "game/gameplay/GameFail.h"
#include "game/gameplay/GameFailOnCollission.h"
#include "game/gameplay/GameFailOnSides.h"
#include "game/gameplay/LevelCompleteOnTrack.h"
#include "game/gameplay/SplashOn.h"
#include "game/gameplay/StuntSuccessful.h"
#include "game/gameplay/Warning.h"
#include "game/state/PrefKeys.h"

#include <functional>

using namespace gameplay_testing;
namespace keys = game::state::keys;

namespace {

// Far from both the origin zone and the target, so moving an object here ends its overlap with
// either.
constexpr glm::vec3 kAway{-100.0f, 0.0f, 0.0f};
constexpr glm::vec3 kZone{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kTarget{30.0f, 0.0f, 0.0f};

class ZonesTest : public GameplayTest {
public:
    // Refilled by each build; pointers taken from an earlier build must not be used afterwards.
    Level level;
    // Counts on across builds, so the looping tests zero it before each case.
    int vibrations = 0;

    /// The level, a zone at the origin with behaviour Z, and the landing target ("One") at x = 30.
    template <class Z> Z& build(const std::function<void(engine::Scene&, engine::GameObject&)>& more = {}) {
        // Filled in by the setup callback, which therefore has to run before startFixture returns.
        Z* zone = nullptr;
        // Installed before the fixture starts, so a vibration in the very first frames would be
        // counted too.
        engine().application().setVibrationHandler([this] {
            ++vibrations;
            return true;
        });
        startFixture([&](engine::Scene& s) {
            level = buildLevel(s);
            auto& z = makeZone(s, "Zone", kZone);
            zone = &z.addComponent<Z>();
            makeZone(s, "Target", kTarget, glm::vec3(4.0f), "One");
            // Runs last, so a test can alter the finished zone or add objects beside it. Calling
            // an empty std::function would throw, hence the check.
            if (more) more(s, z);
        });
        return *zone;
    }
    /// Puts the car at `where` for a few physics steps.
    void driveTo(const glm::vec3& where) {
        moveTo(*level.car, where);
        frames(3, 0.02);
    }
    // Six frames pass in here, 0.12 s in all, and the entry falls at the start of them. The timing
    // checks below have to add that to their waits.
    void passThrough(const glm::vec3& where) {
        driveTo(where);
        driveTo(kAway);
    }
    // The cast truncates, so the added 0.5 rounds to the nearest frame: 4.8 s gives 240 frames
    // even if the product comes out a hair below 240.
    void seconds(double s) { frames(static_cast<int>(s * 50.0 + 0.5), 0.02); }
    bool failed() const { return level.failedScreen->activeSelf(); }
};

// The rules differ per zone: free mode disarms the plain fail zone but not the side zone, while an
// earlier landing disarms the side zone.
TEST_F(ZonesTest, FailZonesFailAfterTheirDelayExceptTheOnesThatSpareFreeModeOrALandedCar) {
    struct Case {
        const char* name;
        // Hides the zone's type behind one signature, so a single loop can build different
        // template instances.
        std::function<void(ZonesTest&)> build;
        int mode;
        bool landedFirst;
        double delay; // 0: never fails
        int vibrations;
    };
    const Case cases[] = {
        {"fail zone", [](ZonesTest& t) { t.build<game::GameFail>(); }, 0, false, 1.0, 1},
        {"fail zone in free mode", [](ZonesTest& t) { t.build<game::GameFail>(); }, 1, false, 0.0, 0},
        {"side zone", [](ZonesTest& t) { t.build<game::GameFailOnSides>(); }, 0, false, 3.0, 1},
        {"side zone in free mode", [](ZonesTest& t) { t.build<game::GameFailOnSides>(); }, 1, false, 3.0, 1},
        {"side zone after the landing", [](ZonesTest& t) { t.build<game::GameFailOnSides>(); }, 0, true, 0.0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the build, so the mode is already in place when the level starts.
        keys::SelectedMode.set(c.mode);
        log().clear();
        vibrations = 0;
        c.build(*this);
        // Entering the target first is what counts as the landing; its own completion is 13 s away
        // and cannot interfere with the 4 s wait below.
        if (c.landedFirst) passThrough(kTarget);
        passThrough(kZone);
        EXPECT_EQ(vibrations, c.vibrations);
        if (c.delay > 0.0) {
            // For a delay of 1 s the car entered about 0.12 s ago, so the checks fall at about
            // 0.92 s and 1.22 s, on either side of the deadline.
            seconds(c.delay - 0.2);
            EXPECT_FALSE(failed());
            seconds(0.3);
            EXPECT_TRUE(failed());
            EXPECT_EQ(adRequests(log(), "GameFail"), 1);
        } else {
            // Longer than the longest delay in the table, 3 s, so a failure that was merely late
            // would still show.
            seconds(4.0);
            EXPECT_FALSE(failed());
        }
        // Timed cases never log this. In free mode the side zone, which still fails, logs it once,
        // and the fail zone, which does nothing else, logs it twice.
        EXPECT_EQ(log().countExact("Its a Free Mode"), c.mode != 0 ? (c.delay > 0 ? 1 : 2) : 0);
    }
}

// Counting from the first entry, the second comes at about 4.12 s and the three ad checks at about
// 12.84, 13.14 and 17.64 s. Both entries schedule a completion; the second falls due at about
// 17.12 s and is only logged as ignored.
TEST_F(ZonesTest, TheTargetCompletesThirteenSecondsAfterTheFirstEntryAndOnlyOnce) {
    build<game::StuntSuccessful>();
    passThrough(kTarget);
    EXPECT_TRUE(level.tracker->isFirstCollided);
    seconds(4.0);
    passThrough(kTarget);
    seconds(8.6); // the first entry was about 4.2 s ago
    EXPECT_EQ(adRequests(log(), "GameComplete"), 0);
    seconds(0.3); // 13 s after the first entry
    EXPECT_EQ(adRequests(log(), "GameComplete"), 1);
    seconds(4.5); // past 13 s after the second: that completion finds the run over
    EXPECT_EQ(adRequests(log(), "GameComplete"), 1);
    EXPECT_EQ(log().count("complete ignored"), 1);
}

TEST_F(ZonesTest, OneShotZonesReactToTheFirstCarOnly) {
    // The second one-shot zone stands 20 m along z, so visits to one do not touch the other.
    build<game::DestinationPoint>([](engine::Scene& s, engine::GameObject&) {
        makeZone(s, "Stunt", {0.0f, 0.0f, 20.0f}).addComponent<game::StuntSuccessful>();
    });
    passThrough(kZone);
    passThrough(kZone);
    // No waiting before this check: the destination completes the level at once, unlike the target
    // with its 13 s.
    EXPECT_EQ(adRequests(log(), "GameComplete"), 1);
    EXPECT_EQ(log().countExact("triggered with player car"), 1);
    // The entry line appears for both visits but the car line for one, which shows that the second
    // visit reached the handler and was turned away there.
    EXPECT_EQ(log().countExact("on trigger enter"), 2);
    passThrough({0.0f, 0.0f, 20.0f});
    passThrough({0.0f, 0.0f, 20.0f});
    EXPECT_EQ(log().countExact("Stunt Successful"), 1);
}

TEST_F(ZonesTest, TheOnTrackZoneGivesTheTryAgainResultFiveSecondsLater) {
    // Starts the purse at zero, so the 50 read at the end is the whole reward.
    keys::TotalCoins.set(0);
    build<game::LevelCompleteOnTrack>();
    passThrough(kZone);
    // With the 0.12 s of the pass the checks fall at about 4.92 s and 5.22 s, around the 5 s mark.
    seconds(4.8);
    EXPECT_FALSE(level.tryAgainScreen->activeSelf());
    seconds(0.3);
    EXPECT_TRUE(level.tryAgainScreen->activeSelf());
    EXPECT_EQ(keys::TotalCoins.get(), 50);
}

TEST_F(ZonesTest, WarningAndSplashFollowTheirVisitors) {
    engine::GameObject *sign = nullptr, *splash = nullptr, *walker = nullptr;
    auto& warning = build<game::Warning>([&](engine::Scene& s, engine::GameObject&) {
        sign = &makeObject(s, "Sign");
        splash = &makeObject(s, "Splash");
        // Assigned during setup, so the splash is hidden by the zone's own start, without the
        // extra call the sign needs.
        makeZone(s, "Water", {0.0f, 0.0f, 20.0f}).addComponent<game::SplashOn>().WaterSplash = splash;
        walker = &s.createObject("Walker");
        walker->setTag("Player");
        walker->transform().setLocalPosition(kAway);
        // Kinematic, so gravity does not pull the walker away while it waits for its turn.
        walker->addComponent<engine::Rigidbody>(80.0f).setIsKinematic(true);
        walker->addComponent<engine::BoxCollider>(glm::vec3(0.5f));
    });
    warning.WarningText = sign;
    warning.start(); // the sign came after the zone was built: hide it as the zone does at start
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FALSE(splash->activeSelf());
    passThrough(kZone); // the car is not the walker
    EXPECT_FALSE(sign->activeSelf());
    moveTo(*walker, kZone);
    frames(3, 0.02);
    EXPECT_TRUE(sign->activeSelf());
    moveTo(*walker, kAway);
    frames(3, 0.02);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_EQ(log().countExact("player is detected"), 1);
    EXPECT_EQ(log().countExact("player is escaped"), 1);
    passThrough({0.0f, 0.0f, 20.0f});
    // The car has already left by now, so leaving does not hide the splash at once.
    EXPECT_TRUE(splash->activeSelf());
}

// The entries come at about 0, 1.12 and 3.24 s. The third counts although it is only 2.12 s after
// the second, so an ignored visit does not lengthen the rest.
TEST_F(ZonesTest, TheGeneralZoneRestsThreeSecondsBetweenReactions) {
    int calls = 0;
    auto& zone = build<game::CollisionAndTriggerHandler>();
    zone.isTriggerToBeCalled = true;
    zone.triggerCallBack.addListener([&] { ++calls; });
    passThrough(kZone);
    seconds(1.0);
    passThrough(kZone);
    EXPECT_EQ(calls, 1);
    seconds(2.0);
    passThrough(kZone);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log().countExact("Trigger Called"), 2);

    zone.isDestroyAfterTrigger = true;
    seconds(3.0);
    passThrough(kZone);
    EXPECT_EQ(calls, 3);
    // Only the behaviour goes; the Zone object itself is still found.
    EXPECT_EQ(engine::GameObject::find("Zone")->getComponent<game::CollisionAndTriggerHandler>(), nullptr);
    // Outlasts the 3 s rest, so the silence that follows can only come from the removal.
    seconds(3.5);
    passThrough(kZone);
    EXPECT_EQ(calls, 3);
}

// The first landing is at about 0.8 s, so the rest lasts until about 3.8 s. Landings at 1.8 and
// 3.3 s are ignored, and the one at 4.8 s counts.
TEST_F(ZonesTest, TheGeneralZoneRestsBetweenCollisionsAndCanRemoveItself) {
    int calls = 0;
    engine::GameObject* faller = nullptr;
    auto& zone = build<game::CollisionAndTriggerHandler>([&](engine::Scene& s, engine::GameObject& z) {
        // Made solid, with a box dropped on it again and again.
        z.getComponent<engine::BoxCollider>()->setIsTrigger(false);
        faller = &s.createObject("Faller");
        faller->setTag("PlayerCar");
        faller->transform().setLocalPosition({0.0f, 4.0f, 0.0f});
        faller->addComponent<engine::Rigidbody>(10.0f);
        faller->addComponent<engine::BoxCollider>(glm::vec3(0.5f));
    });
    zone.isCollisionToBeCalled = true;
    zone.collisionCallBack.addListener([&] { ++calls; });
    // Each drop lands about 0.8 s after it starts.
    auto drop = [&](double wait) {
        moveTo(*faller, {0.0f, 4.0f, 0.0f});
        // Clears any speed left from the last fall; otherwise the box would land sooner and the
        // times noted below would shift.
        faller->getComponent<engine::Rigidbody>()->setVelocity(glm::vec3(0.0f));
        seconds(wait);
    };
    seconds(1.0);
    EXPECT_EQ(calls, 1);
    drop(1.5); // lands at 1.8 s: resting
    drop(1.5); // 3.3 s: still resting
    EXPECT_EQ(calls, 1);
    drop(1.5); // 4.8 s: armed again
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log().countExact("Collision called"), 2);

    zone.isDestroyAfterCollision = true;
    seconds(3.0);
    drop(1.5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(engine::GameObject::find("Zone")->getComponent<game::CollisionAndTriggerHandler>(), nullptr);
    // Three drops span 4.5 s, more than one rest, so a handler that was still there would have
    // reacted at least once.
    for (int i = 0; i < 3; ++i)
        drop(1.5);
    EXPECT_EQ(calls, 3);
}

TEST_F(ZonesTest, SolidFailSurfacesFailTheMomentTheCarTouchesThem) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> attach;
        // Null for a surface that is recognised by its vibration instead of a log line.
        const char* logLine;
    };
    const Case cases[] = {
        {"fail surface", [](engine::GameObject& g) { g.addComponent<game::GameFailOnCollission>(); },
         nullptr},
        {"desert", [](engine::GameObject& g) { g.addComponent<game::DesertCollision>(); },
         "desert collision"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vibrations = 0;
        log().clear();
        engine::GameObject* faller = nullptr;
        // The zone behaviour only satisfies the template here; everything of interest happens at z
        // = 50, clear of zone and target.
        build<game::StuntSuccessful>([&](engine::Scene& s, engine::GameObject&) {
            auto& ground = s.createObject("Ground");
            ground.transform().setLocalPosition({0.0f, -20.5f, 50.0f});
            ground.addComponent<engine::BoxCollider>(glm::vec3(20.0f, 1.0f, 20.0f));
            c.attach(ground);
            faller = &s.createObject("Faller");
            faller->setTag("PlayerCar");
            // The ground's top is at y = -20 and the box's underside at -18.5, a fall of 1.5 m
            // that takes roughly 0.55 s, well within the 1.5 s waited.
            faller->transform().setLocalPosition({0.0f, -18.0f, 50.0f});
            faller->addComponent<engine::Rigidbody>(100.0f);
            faller->addComponent<engine::BoxCollider>(glm::vec3(1.0f));
        });
        EXPECT_FALSE(failed());
        seconds(1.5);
        EXPECT_TRUE(failed());
        EXPECT_EQ(adRequests(log(), "GameFail"), 1);
        if (c.logLine)
            EXPECT_EQ(log().countExact(c.logLine), 1);
        else
            EXPECT_EQ(vibrations, 1);
    }
}

// The reading is 1.2 times the distance in scene units: 100 from the reference point reads 120,
// and 50 reads 60.
TEST_F(ZonesTest, TheTrackerMeasuresFromTheReferencePointToWhereTheCarWasLastFrame) {
    engine::GameObject *first = nullptr, *last = nullptr;
    engine::Text* shown = nullptr;
    build<game::StuntSuccessful>([&](engine::Scene& s, engine::GameObject&) {
        first = &makeObject(s, "FirstPoint");
        first->transform().setLocalPosition(kTarget);
        last = &makeObject(s, "LastPoint");
        last->transform().setLocalPosition(kTarget);
        shown = &makeText(s, "DistanceText", "scene");
    });
    level.tracker->FirstPoint = first;
    level.tracker->LastPoint = last;
    level.tracker->distanceTravelledText = shown;
    frame();
    // Both points coincide, so the first frame replaces the scene's own text with zero.
    EXPECT_EQ(shown->text, "0");
    driveTo(kTarget);
    const glm::vec3 standing = kTarget + glm::vec3(0.0f, 0.0f, 100.0f);
    moveTo(*level.car, standing);
    // Two frames are needed: the tracker uses the car's position from the frame before, so the
    // first still measures the old place.
    frame(0.02);
    frame(0.02);
    EXPECT_EQ(level.tracker->NewDist, 120);
    EXPECT_FLOAT_EQ(level.tracker->distanceTravelled, 120.0f);
    EXPECT_EQ(shown->text, "120");
    // Driving back towards the reference point makes it shrink.
    moveTo(*level.car, kTarget + glm::vec3(0.0f, 0.0f, 50.0f));
    frame(0.02);
    frame(0.02);
    EXPECT_EQ(level.tracker->NewDist, 60);
}

// The halves in the table are exact in binary, so they are true ties: 12.5 goes down to 12 and
// 13.5 up to 14. Rounding halves upwards would give 13 for the first and 1 for 0.5.
TEST_F(ZonesTest, TheDistanceIsRoundedHalfToEven) {
    struct Case {
        float distance;
        int whole;
    };
    for (const Case& c :
         {Case{12.5f, 12}, Case{13.5f, 14}, Case{12.49f, 12}, Case{129.6f, 130}, Case{0.5f, 0}})
        EXPECT_EQ(game::TargetCols::toWholeDistance(c.distance), c.whole) << c.distance;
}

} // namespace
