#pragma once
// A general-purpose zone: calls whatever the scene binds when something with `comparingTag`
// enters it or hits it, then rests for three seconds (or removes itself, if asked to).

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Collider;
}

namespace game {

class CollisionAndTriggerHandler : public engine::Behaviour {
    SD_COMPONENT(CollisionAndTriggerHandler, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(std::string, comparingTag) = "PlayerCar";
    SD_PROPERTY(bool, isCollisionToBeCalled) = false;
    SD_PROPERTY(bool, isDestroyAfterCollision) = false;
    SD_PROPERTY(engine::Event<>, collisionCallBack);
    SD_PROPERTY(bool, isTriggerToBeCalled) = false;
    SD_PROPERTY(bool, isDestroyAfterTrigger) = false;
    SD_PROPERTY(engine::Event<>, triggerCallBack);

    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void resetTriggerBool();
    void resetColliderBool();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
