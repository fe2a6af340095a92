#include "Skybox_RampChanger.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace game {

SD_PROPERTY_TABLE(Skybox_RampChanger)

void Skybox_RampChanger::awake() {
    Instance = engine::Ref<Skybox_RampChanger>(this);
}

void Skybox_RampChanger::start() {
    setActiveIfSet(SnowEffectsVehicle, false);
    setActiveIfSet(SnowEffectsTps, false);
    chooseEnvironment();
    chooseRamp();
}

void Skybox_RampChanger::chooseEnvironment() {
    struct Environment {
        const char* logLine;
        const engine::MaterialRef* sky;
        const engine::MaterialRef* ground;
        int r, g, b;
    };
    const Environment environments[] = {
        {"Green Env", &Green, &GreenGroundMat, 151, 180, 151},
        {"Snow Env", &Snow, &SnowGroundMat, 174, 183, 206},
        {"Desert Env", &Desert, &DesertGroundMat, 215, 216, 173},
    };
    m_environment = engine::random().range(0, 3);
    engine::Debug::log(" changing the Skybox on replaying. ");
    const Environment& chosen = environments[m_environment];
    engine::Debug::log(chosen.logLine);
    if (auto* settings = engine::RenderSettings::active()) settings->skybox = *chosen.sky;
    if (Ground) {
        if (auto* renderer = Ground->getComponent<engine::MeshRenderer>()) {
            renderer->material = *chosen.ground;
            if (renderer->material)
                renderer->material->setColor({chosen.r / 255.0f, chosen.g / 255.0f, chosen.b / 255.0f, 1.0f});
        }
    }
    if (m_environment == 1) {
        setActiveIfSet(SnowEffectsVehicle, true);
        setActiveIfSet(SnowEffectsTps, true);
    }
}

void Skybox_RampChanger::chooseRamp() {
    const int r = engine::random().range(0, 3);
    engine::Debug::log(" changing the Ramp on replaying. ");
    setActiveIfSet(RampOne, r == 0);
    setActiveIfSet(RampTwo, r == 1);
    setActiveIfSet(RampThree, r == 2);
    const char* lines[] = {"RampOne is On", "RampTwo is On", "RampThree is On"};
    engine::Debug::logError(lines[r]);
}

} // namespace game
