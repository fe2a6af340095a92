#pragma once
// Rides on every drivable car. Once the car has entered the landing target (a volume tagged
// "One") it measures how far the car has got from the target's reference point; that distance
// decides the completion award and is counted up on the result screen.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>

namespace engine {
class Collider;
class Text;
} // namespace engine

namespace game {

class TargetCols : public engine::Behaviour {
    SD_COMPONENT(TargetCols, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(std::int32_t, totalCoins) = 0;
    SD_PROPERTY(bool, isFirstCollided) = false;
    SD_PROPERTY(engine::Ref<engine::GameObject>, FirstPoint);
    SD_PROPERTY(engine::Ref<engine::GameObject>, LastPoint);
    SD_PROPERTY(engine::Ref<engine::Text>, distanceTravelledText);
    SD_PROPERTY(std::int32_t, NewDist) = 0;
    SD_PROPERTY(float, distanceTravelled) = 0.0f;

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void ShowStatesNow();

    /// The whole number shown and paid for: halves go to the even neighbour.
    static std::int32_t toWholeDistance(float distance);

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
