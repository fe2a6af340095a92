#pragma once
// AudioListener: the global volume every sound is multiplied by (the sound on/off switch of the
// settings sets it to 1 or 0). Process-wide; a new engine starts at full volume.

namespace engine {

struct AudioListener {
    static float volume();
    /// Clamped to 0..1.
    static void setVolume(float volume);
};

} // namespace engine
