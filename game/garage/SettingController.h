#pragma once
// The in-level settings panel: sound on and off, three graphics quality buttons (applied at
// once, not stored) and a close button that resumes the game.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class SettingController : public engine::Behaviour {
    SD_COMPONENT(SettingController, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::GameObject>, BlackOut);
    SD_PROPERTY(engine::Ref<engine::GameObject>, SettingScreen);

    void SoundOnBtn();
    void SoundOffBtn();
    void SetQualitySettings(int num);
    void Close();

    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
