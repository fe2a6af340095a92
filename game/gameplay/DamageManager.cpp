#include "DamageManager.h"

#include "GameController.h"

#include "engine/core/Engine.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace game {

void DamageManager::bindMethods(engine::MethodTable& t) {
    t.bind("increaseDamageScore", &DamageManager::increaseDamageScore);
}

SD_PROPERTY_TABLE(DamageManager)

void DamageManager::awake() {
    Instance = engine::Ref<DamageManager>(this);
}

void DamageManager::increaseDamageScore(float score) {
    damageScore = damageScore.get() + score;
    // A health of zero or less would divide by nothing; the usual 100 stands in for it.
    const float health = totalHealthValue > 0 ? static_cast<float>(totalHealthValue) : 100.0f;
    const float fraction = std::min(damageScore.get() / health, 1.0f);
    damageScore = fraction * 100.0f;
    engine::Debug::log("now damage Score", damageScore.get());
    if (innerHealthImage) {
        auto& bar = innerHealthImage->transform();
        glm::vec3 scale = bar.localScale();
        scale.x = fraction;
        bar.setLocalScale(scale);
    }
    if (healthPercentage) healthPercentage->text = std::to_string(static_cast<int>(fraction * 100.0f)) + "%";
}

void DamageManager::reportCrashesOf(engine::VehicleController& vehicle) {
    vehicle.crashReport = [](float score) {
        // The damage belongs to the run: what the car hits after the outcome (rolling back down
        // the run-out behind the result screen) is not counted.
        const GameController* controller = GameController::Instance.get().get();
        if (controller && controller->runOutcome() != RunOutcome::None) return;
        if (DamageManager* manager = Instance.get().get()) manager->increaseDamageScore(score);
    };
}

} // namespace game
