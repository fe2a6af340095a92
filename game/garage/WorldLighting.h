#pragma once
// WorldLighting: each world has its own light. The meadow a warm midday sun, the snow a low, cool
// sun with a pale haze, the desert a high, hot sun with a golden haze. It follows whichever world
// the environment changer chose (also when it chooses again on a replay).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Light;
class RenderSettings;
} // namespace engine

namespace game {

class Skybox_RampChanger;

class WorldLighting : public engine::Behaviour {
    SD_COMPONENT(WorldLighting, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<Skybox_RampChanger>, changer);
    SD_PROPERTY(engine::Ref<engine::Light>, sun);
    SD_PROPERTY(engine::Ref<engine::RenderSettings>, look);

    void lateUpdate() override;
    /// The world whose light is on (the changer's numbering), -1 before the first.
    int litWorld() const { return m_lit; }

    /// Puts world `world`'s light on a scene: the sun's direction, colour and strength, the ambient
    /// light and the haze. A number that is not a world changes nothing.
    static void light(int world, engine::Light* sun, engine::RenderSettings* look);

private:
    int m_lit = -1;
};

} // namespace game
