#pragma once
// The game's sounds, made from numbers so the repository holds no sound files.

#include "AudioClip.h"

#include <vector>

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
/// The instruments a score is played on.
enum class Instrument { Lead, Bass, Pad, Kick, Snare, HiHat };

/// One note of a score: when it starts and how long it lasts, in beats; its pitch as a MIDI note
/// number (60 is middle C; the drums ignore it); its loudness from 0 to 1.
struct ScoreNote {
    float beat = 0.0f;
    float beats = 1.0f;
    int midi = 60;
    Instrument instrument = Instrument::Lead;
    float velocity = 0.8f;
};

struct Score {
    std::string name;
    float tempo = 120.0f; ///< beats a minute
    float lengthBeats = 16.0f;
    std::vector<ScoreNote> notes;
};

/// The score played once, as a clip that loops without a seam (notes ringing past the end come
/// in again at the start).
AudioClipRef render(const Score& score);

/// The two-note chime of a coin.
AudioClipRef coinBlip();
/// A short tick for buttons.
AudioClipRef click();
/// A faint, high tick: the pointer moving onto a control.
AudioClipRef hoverTick();
/// A bright two-note ring with a jingle of coins: something bought.
AudioClipRef purchase();
/// A rising four-note chime: a reward claimed.
AudioClipRef claim();
/// A sparkle of bells running up: a gift received.
AudioClipRef gift();
/// Air rushing past: a jump, a boost.
AudioClipRef whoosh();
/// Metal and glass: a crash.
AudioClipRef crash();
/// A heavy, low thud: a car landing on its wheels.
AudioClipRef thump();
/// A two-second loop of rushing air, to be faded with speed.
AudioClipRef wind();
/// A car going into water: a heavy plunge and the spray falling back.
AudioClipRef splash();
/// A short roar of rushing air and flame: the nitro lighting.
AudioClipRef nitroBurst();
/// A one-second loop of a tyre sliding: a high, wavering screech.
AudioClipRef squeal();
/// A one-second loop of metal grinding along a wall: gritty noise over a low rasp.
AudioClipRef scrape();
/// A hollow knock: a prop struck. Pitch it up for light props, down for heavy ones.
AudioClipRef knock();
/// A crack and a clatter: something torn off its fixing.
AudioClipRef snap();

} // namespace engine::sounds
