#pragma once
// The game's sounds, made from numbers so the repository holds no sound files.

#include "AudioClip.h"

namespace engine::sounds {

/// A one-second loop of an engine at idle; play it looped and raise the pitch with speed.
AudioClipRef engineHum();
/// The two-note chime of a coin.
AudioClipRef coinBlip();
/// A short tick for buttons.
AudioClipRef click();
/// Air rushing past: a jump, a boost.
AudioClipRef whoosh();
/// Metal and glass: a crash.
AudioClipRef crash();

} // namespace engine::sounds
