#pragma once
// What the two volume sliders share: the stored value goes to an exposed mixer parameter
// unchanged (decibels; 0 is full volume and what a fresh install has).

#include "game/state/PrefKey.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"

namespace engine {
class Slider;
}

namespace game::volume {

/// Stores the slider's value when there is a slider, then hands the stored value to the mixer.
void store(const state::FloatKey& key, const char* parameter, const engine::Ref<engine::Slider>& slider,
           const engine::AudioMixerRef& mixer);
/// Puts the stored value on the slider, then `store`s it.
void restore(const state::FloatKey& key, const char* parameter, const engine::Ref<engine::Slider>& slider,
             const engine::AudioMixerRef& mixer);

} // namespace game::volume
