/*
 * Holds the global volume between 0 and 1; a value that is not finite becomes full volume, not
 * silence.
 */
#include "AudioListener.h"

#include "engine/core/ProcessStatic.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
ProcessStatic<float> s_volume{1.0f};
} // namespace

float AudioListener::volume() {
    return s_volume.get();
}

void AudioListener::setVolume(float volume) {
    s_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

} // namespace engine
