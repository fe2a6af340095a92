#pragma once
// The game's sounds, made from numbers so the repository holds no sound files.

#include "AudioClip.h"

namespace engine::sounds {

/// The character of an engine's note: its firing frequency at pitch 1 and how bright and rough
/// it sounds.
struct EngineVoice {
    int firingHz = 60;        ///< whole cycles a second, so the loop has no seam
    float brightness = 0.3f;  ///< 0: a round hum, 1: a buzz full of upper harmonics
    float roughness = 0.15f;  ///< 0: smooth, 1: cylinders firing unevenly, a rumble
};

/// A one-second loop of an engine at idle; play it looped and raise the pitch with speed.
AudioClipRef engineHum();
AudioClipRef engineHum(const EngineVoice& voice);
/// The two-note chime of a coin.
AudioClipRef coinBlip();
/// A short tick for buttons.
AudioClipRef click();
/// Air rushing past: a jump, a boost.
AudioClipRef whoosh();
/// Metal and glass: a crash.
AudioClipRef crash();

} // namespace engine::sounds
