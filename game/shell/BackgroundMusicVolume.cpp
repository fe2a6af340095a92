#include "BackgroundMusicVolume.h"

#include "game/state/GameMixer.h"
#include "VolumePreference.h"

#include "game/state/PrefKeys.h"

#include "engine/ui/Slider.h"

namespace game {

SD_PROPERTY_TABLE(BackgroundMusicVolume)

void BackgroundMusicVolume::bindMethods(engine::MethodTable& t) {
    t.bind("SetValue", &BackgroundMusicVolume::SetValue);
    t.bind("ResetToDefault", &BackgroundMusicVolume::ResetToDefault);
}

void BackgroundMusicVolume::start() { volume::restore(state::keys::BackgroundMusicVolume, GameMixer::kMusicVolume, Slide, Mixer); }

void BackgroundMusicVolume::SetValue() { volume::store(state::keys::BackgroundMusicVolume, GameMixer::kMusicVolume, Slide, Mixer); }

void BackgroundMusicVolume::ResetToDefault() {
    // This skips the slider's change listeners, so SetValue() is called explicitly to store and
    // apply the new value.
    if (Slide) Slide->setValueWithoutNotify(0.0f);
    SetValue();
}

} // namespace game
