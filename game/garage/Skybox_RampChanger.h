#pragma once
// Varies the scenery on every load: one of three environments (green, snow with falling snow,
// desert: sky, ground material and colour) and one of three decorative ramps of its own.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"
#include "engine/render/Material.h"

namespace game {

class Skybox_RampChanger : public engine::Behaviour {
    SD_COMPONENT(Skybox_RampChanger, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    using ObjectRef = engine::Ref<engine::GameObject>;

    inline static engine::ProcessStatic<engine::Ref<Skybox_RampChanger>> Instance;

    engine::MaterialRef Green, Snow, Desert;
    SD_PROPERTY(ObjectRef, Ground);
    SD_PROPERTY(ObjectRef, SnowEffectsVehicle);
    SD_PROPERTY(ObjectRef, SnowEffectsTps);
    engine::MaterialRef GreenGroundMat, SnowGroundMat, DesertGroundMat;
    SD_PROPERTY(ObjectRef, RampOne);
    SD_PROPERTY(ObjectRef, RampTwo);
    SD_PROPERTY(ObjectRef, RampThree);

    void awake() override;
    void start() override;

    /// Which environment the last draw chose: 0 green, 1 snow, 2 desert.
    int environment() const { return m_environment; }

private:
    void chooseEnvironment();
    void chooseRamp();
    int m_environment = 0;
};

} // namespace game
