#pragma once
// Nitro on Q: pressing it lifts the car's top speed by half and puts the car at that speed at once;
// letting go puts back the top speed the car had when it was handed over, so boosts never add up.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"

namespace engine {
class Rigidbody;
class VehicleController;
} // namespace engine

namespace game {

class NitroManager : public engine::Behaviour {
    SD_COMPONENT(NitroManager, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    inline static engine::ProcessStatic<engine::Ref<NitroManager>> Instance;

    SD_PROPERTY(engine::Ref<engine::VehicleController>, playerCarController);
    SD_PROPERTY(engine::Ref<engine::GameObject>, currentCar);
    SD_PROPERTY(float, maxSpeed) = 0.0f;
    SD_PROPERTY(engine::Ref<engine::Rigidbody>, rigidBody);

    void awake() override;
    void update() override;

    void setCurrentCar(engine::GameObject& car);
    void turnNosOn() {}
    void turnNosOff() {}

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
