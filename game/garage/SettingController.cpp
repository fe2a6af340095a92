#include "SettingController.h"

#include "Skybox_RampChanger.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"

namespace game {

void SettingController::bindMethods(engine::MethodTable& t) {
    t.bind("SoundOnBtn", &SettingController::SoundOnBtn);
    t.bind("SoundOffBtn", &SettingController::SoundOffBtn);
    t.bind("SetQualitySettings", &SettingController::SetQualitySettings);
    t.bind("Close", &SettingController::Close);
}

SD_PROPERTY_TABLE(SettingController)

void SettingController::SoundOnBtn() {
    state::keys::SoundOFF.set(0);
    engine::AudioListener::setVolume(1.0f);
}

void SettingController::SoundOffBtn() {
    state::keys::SoundOFF.set(1);
    engine::AudioListener::setVolume(0.0f);
}

void SettingController::SetQualitySettings(int num) {
    struct Quality {
        int engineLevel;
        bool snow;
        const char* logLine;
    };
    // Indexed by the button's number, which is not the engine level: number 1 selects level 3 and
    // shows snow.
    static constexpr Quality kQualities[] = {
        {0, false, "quality setting is Simple"},
        {3, true, "quality setting is Beautiful"},
        {5, true, "quality setting is Fantastic"},
    };
    // Must come before the lookup, since the table has rows only for 0, 1 and 2.
    if (num < 0 || num > 2) return;
    const Quality& q = kQualities[num];
    engine::app().setQualityLevel(q.engineLevel);
    if (BlackOut) BlackOut->setActive(true);
    // The two higher settings show the snow whatever environment was drawn.
    if (auto& changer = Skybox_RampChanger::Instance.get()) {
        if (changer->SnowEffectsVehicle) changer->SnowEffectsVehicle->setActive(q.snow);
        if (changer->SnowEffectsTps) changer->SnowEffectsTps->setActive(q.snow);
    }
    engine::Debug::log(q.logLine);
}

void SettingController::Close() {
    if (SettingScreen) SettingScreen->setActive(false);
    // The panel is opened in the pause screen's place: closing it resumes the game.
    engine::time().releaseTimeScale(state::timeholds::kPauseScreen);
}

} // namespace game
