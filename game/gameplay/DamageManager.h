#pragma once
// The level's damage score in percent: every dent in the car and every prop joint that breaks
// adds to it. Shown as a bar and a percentage in the HUD, counted up on the result screen.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"

#include <cstdint>

namespace engine {
class Text;
class VehicleController;
} // namespace engine

namespace game {

class DamageManager : public engine::Behaviour {
    SD_COMPONENT(DamageManager, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    inline static engine::ProcessStatic<float> damageScore{0.0f};
    inline static engine::ProcessStatic<engine::Ref<DamageManager>> Instance;

    SD_PROPERTY(engine::Ref<engine::GameObject>, innerHealthImage);
    SD_PROPERTY(engine::Ref<engine::Text>, healthPercentage);
    SD_PROPERTY(std::int32_t, totalHealthValue) = 100;

    void awake() override;
    void increaseDamageScore(float score);

    /// Sends the car's crash reports to whichever damage manager is live when the crash happens.
    static void reportCrashesOf(engine::VehicleController& vehicle);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
