#include "EffectsVolume.h"

#include "game/state/GameMixer.h"
#include "VolumePreference.h"

#include "game/state/PrefKeys.h"

#include "engine/ui/Slider.h"

namespace game {

SD_PROPERTY_TABLE(EffectsVolume)

void EffectsVolume::bindMethods(engine::MethodTable& t) {
    t.bind("SetValue", &EffectsVolume::SetValue);
    t.bind("ResetToDefault", &EffectsVolume::ResetToDefault);
}

void EffectsVolume::start() { volume::restore(state::keys::EffectsVolume, GameMixer::kEffectsVolume, Slide, Mixer); }

void EffectsVolume::SetValue() { volume::store(state::keys::EffectsVolume, GameMixer::kEffectsVolume, Slide, Mixer); }

void EffectsVolume::ResetToDefault() {
    // Change listeners are not run by this, so SetValue() must follow to store and apply the zero.
    if (Slide) Slide->setValueWithoutNotify(0.0f);
    SetValue();
}

} // namespace game
