#pragma once
// The game's audio mixer: music and effects groups under the master, their volumes exposed as
// "MusicVolume" and "EffectsVolume" (decibels, 0 is full volume). One per run.

#include "engine/audio/AudioMixer.h"

namespace game::GameMixer {

inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";

engine::AudioMixerRef mixer();
engine::AudioMixerGroupRef music();
engine::AudioMixerGroupRef effects();

} // namespace game::GameMixer
