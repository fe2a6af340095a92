/*
 * Carries a volume between slider, preference store and mixer. The mixer is fed from the store and
 * not from the slider, so a scene without a slider still applies the saved volume.
 */
#include "VolumePreference.h"

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

namespace game::volume {

void store(const state::FloatKey& key, const char* parameter, const engine::Ref<engine::Slider>& slider,
           const engine::AudioMixerRef& mixer) {
    if (slider) {
        const float v = slider->value();
        engine::Debug::log("Seting Camera Far Setings ", v);
        key.set(v);
    }
    if (mixer) mixer->setFloat(parameter, key.get());
}

void restore(const state::FloatKey& key, const char* parameter, const engine::Ref<engine::Slider>& slider,
             const engine::AudioMixerRef& mixer) {
    const float v = key.get();
    engine::Debug::log("Geting Camera Far Setings 2", v);
    // Without notifying: the slider's own change event would store the value a second time.
    if (slider) slider->setValueWithoutNotify(v);
    // With a slider present, this stores what the slider now reports, not necessarily the value
    // read above.
    store(key, parameter, slider, mixer);
}

} // namespace game::volume
