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
    static void bindProperties(engine::PropertyTable& t);

    std::string comparingTag = "PlayerCar";
    bool isCollisionToBeCalled = false;
    bool isDestroyAfterCollision = false;
    engine::Event<> collisionCallBack;
    bool isTriggerToBeCalled = false;
    bool isDestroyAfterTrigger = false;
    engine::Event<> triggerCallBack;

    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void resetTriggerBool();
    void resetColliderBool();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
