#pragma once
// A small level for the gameplay tests: the controller's object (tagged "GameController", with
// the damage manager), a countdown, one or more levels with start points, a car that can be put
// anywhere (a kinematic box tagged "PlayerCar" carrying the distance tracker) and trigger zones.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DamageManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TargetCols.h"
#include "game/gameplay/Timer.h"
#include "tests/support/TestEngine.h"

#include <string>

namespace gameplay_testing {

struct Level {
    game::GameController* controller = nullptr;
    game::DamageManager* damage = nullptr;
    game::Timer* timer = nullptr;
    engine::GameObject* car = nullptr;
    game::TargetCols* tracker = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* awardText = nullptr;
    engine::GameObject* failedScreen = nullptr;
    engine::GameObject* tryAgainScreen = nullptr;
};

inline engine::GameObject& makeObject(engine::Scene& s, const std::string& name, bool active = true,
                                      engine::GameObject* parent = nullptr) {
    auto& o = s.createObject(name, parent);
    o.setActive(active);
    return o;
}

inline engine::Text& makeText(engine::Scene& s, const std::string& name, const std::string& shown = "") {
    auto& text = s.createObject(name).addComponent<engine::Text>();
    text.text = shown;
    return text;
}

/// A trigger box `size` across at `position`.
inline engine::GameObject& makeZone(engine::Scene& s, const std::string& name, const glm::vec3& position,
                                    const glm::vec3& size = glm::vec3(4.0f),
                                    const std::string& tag = "Untagged") {
    auto& zone = s.createObject(name);
    zone.setTag(tag);
    zone.transform().setLocalPosition(position);
    zone.addComponent<engine::BoxCollider>(size).setIsTrigger(true);
    return zone;
}

/// The level's car: inactive until the controller picks it, moved by hand (teleported).
inline engine::GameObject& makeCar(engine::Scene& s, const std::string& name = "Car") {
    auto& car = s.createObject(name);
    car.setTag("PlayerCar");
    car.addComponent<engine::Rigidbody>(1000.0f).setIsKinematic(true);
    car.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
    car.addComponent<game::TargetCols>();
    car.setActive(false);
    return car;
}

/// One level far from everything (the car starts at x = -100) with a minute on the clock.
inline Level buildLevel(engine::Scene& s, int levels = 1) {
    Level level;
    auto& holder = s.createObject("GameController");
    holder.setTag("GameController");
    level.controller = &holder.addComponent<game::GameController>();
    level.damage = &holder.addComponent<game::DamageManager>();
    level.timer = &holder.addComponent<game::Timer>();
    level.timer->TimerText = &makeText(s, "TimeText");
    level.timer->gController = &makeObject(s, "TimeUp", false);
    auto& c = *level.controller;
    c.timerManager = level.timer;
    for (int i = 0; i < levels; ++i) {
        game::LevelInfo info;
        auto& start = makeObject(s, "Start" + std::to_string(i));
        start.transform().setLocalPosition({-100.0f, 0.0f, 10.0f * static_cast<float>(i)});
        info.vehiclePosition = &start;
        info.levelTime = 3600.0f;
        info.levelDetail = &makeObject(s, "Scenery" + std::to_string(i));
        c.levelInfo.push_back(info);
    }
    level.car = &makeCar(s);
    level.tracker = level.car->getComponent<game::TargetCols>();
    c.Vehicles.push_back(level.car);
    c.coins1 = 100;
    c.coins2 = 200;
    c.coins3 = 300;
    level.coinsText = &makeText(s, "Wallet");
    level.awardText = &makeText(s, "Award", "scene");
    c.coinsText = level.coinsText;
    c.coinsTextOnLevelComplete = level.awardText;
    level.failedScreen = &makeObject(s, "FailedScreen", false);
    level.tryAgainScreen = &makeObject(s, "TryAgainScreen", false);
    c.gameFailedScreen = level.failedScreen;
    c.tryAgainScreen = level.tryAgainScreen;
    return level;
}

/// Tests whose fixture must have started (start() runs in the frame after the scene is built).
class GameplayTest : public testing_support::EngineTest {
protected:
    engine::Scene& startFixture(const std::function<void(engine::Scene&)>& build) {
        engine::Scene& scene = loadFixture(build);
        frame();
        return scene;
    }
};

/// How often the ad layer was asked for the moment `event` ("GameComplete", "GameFail", ...).
inline int adRequests(const engine::LogCapture& log, const std::string& event) {
    return log.countExact("Trying To Show Ad" + event);
}

inline void moveTo(engine::GameObject& object, const glm::vec3& position) {
    object.transform().setPosition(position);
}

} // namespace gameplay_testing
