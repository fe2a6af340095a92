#include "MusicDirector.h"

#include "game/state/GameMixer.h"
#include "ORVAApplication.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using engine::sounds::Instrument;
using engine::sounds::Score;
using engine::sounds::ScoreNote;

// The themes' loudness under full music volume: below the engine and the effects.
constexpr float kMusicLevel = 0.45f;

/// The menus: an easy four-chord loop, C, A minor, F, G, with a lazy tune over it.
Score menuScore() {
    Score s{.name = "MenuTheme", .tempo = 100.0f, .lengthBeats = 16.0f, .notes = {}};
    const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<int, 4> roots{36, 33, 41, 43};
    for (int bar = 0; bar < 4; ++bar) {
        const auto b = static_cast<float>(bar * 4);
        for (int n : chords[static_cast<std::size_t>(bar)])
            s.notes.push_back({b, 4.0f, n, Instrument::Pad, 0.45f});
        for (int beat = 0; beat < 4; beat += 2)
            s.notes.push_back({b + static_cast<float>(beat), 1.8f, roots[static_cast<std::size_t>(bar)], Instrument::Bass, 0.7f});
        for (int eighth = 0; eighth < 8; ++eighth)
            s.notes.push_back({b + 0.5f * static_cast<float>(eighth), 0.1f, 0, Instrument::HiHat, eighth % 2 ? 0.25f : 0.4f});
    }
    const std::array<std::pair<float, int>, 12> tune{
        {{0.0f, 76}, {1.0f, 74}, {1.5f, 72}, {2.0f, 67}, {4.0f, 72}, {5.0f, 76}, {6.0f, 74},
         {8.0f, 72}, {9.0f, 69}, {10.0f, 72}, {12.0f, 71}, {13.5f, 74}}};
    for (auto [beat, midi] : tune) s.notes.push_back({beat, 0.9f, midi, Instrument::Lead, 0.55f});
    return s;
}

/// The track: A minor at a drive's pace, four on the floor, a running bass and a short riff.
Score trackScore() {
    Score s{.name = "TrackTheme", .tempo = 140.0f, .lengthBeats = 16.0f, .notes = {}};
    const std::array<int, 4> roots{33, 29, 31, 28}; // A, F, G, E
    for (int bar = 0; bar < 4; ++bar) {
        const auto b = static_cast<float>(bar * 4);
        const int root = roots[static_cast<std::size_t>(bar)];
        for (int beat = 0; beat < 4; ++beat) {
            s.notes.push_back({b + static_cast<float>(beat), 0.5f, 0, Instrument::Kick, 0.9f});
            if (beat % 2) s.notes.push_back({b + static_cast<float>(beat), 0.5f, 0, Instrument::Snare, 0.7f});
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float at = b + 0.5f * static_cast<float>(eighth);
            s.notes.push_back({at, 0.1f, 0, Instrument::HiHat, 0.35f});
            s.notes.push_back({at, 0.4f, root + (eighth % 4 == 3 ? 12 : 0), Instrument::Bass, 0.75f});
        }
        s.notes.push_back({b, 4.0f, root + 24, Instrument::Pad, 0.3f});
        s.notes.push_back({b, 4.0f, root + 31, Instrument::Pad, 0.25f});
    }
    const std::array<std::pair<float, int>, 8> riff{
        {{0.0f, 69}, {0.75f, 72}, {1.5f, 76}, {2.5f, 74}, {8.0f, 67}, {8.75f, 71}, {9.5f, 74}, {10.5f, 72}}};
    for (auto [beat, midi] : riff) s.notes.push_back({beat, 0.6f, midi, Instrument::Lead, 0.5f});
    return s;
}

} // namespace

MusicDirector::MusicDirector(engine::Engine& engine) : m_engine(engine) {}

MusicDirector::~MusicDirector() {
    stop(m_current);
    stop(m_leaving);
}

MusicTheme MusicDirector::themeOf(std::string_view sceneName, MusicTheme playing) {
    if (sceneName == "Gameplay") return MusicTheme::Track;
    if (sceneName == ORVAApplication::kLoadingSceneName) return playing;
    if (sceneName == "StartLoading" || sceneName == "MainMenu" || sceneName == "LevelSelection" ||
        sceneName == "Store" || sceneName == "ProductPurchase")
        return MusicTheme::Menu;
    return MusicTheme::None;
}

engine::AudioClipRef MusicDirector::clipOf(MusicTheme theme) {
    // Rendered the first time each is heard, once per run.
    if (theme == MusicTheme::Menu) return m_menuClip ? m_menuClip : (m_menuClip = engine::sounds::render(menuScore()));
    if (theme == MusicTheme::Track) return m_trackClip ? m_trackClip : (m_trackClip = engine::sounds::render(trackScore()));
    return nullptr;
}

void MusicDirector::stop(Playing& playing) {
    if (playing.loop)
        if (auto* audio = m_engine.module<engine::AudioSystem>()) audio->stopLoop(playing.loop);
    playing = {};
}

void MusicDirector::beginFrame() {
    auto* audio = m_engine.module<engine::AudioSystem>();
    if (!audio) return;
    const MusicTheme wanted = themeOf(m_engine.scenes().activeSceneName(), m_theme);
    if (!audio->isHeard()) {
        // Nothing takes the mix (headless, no file): the theme is followed, nothing is rendered
        // or played.
        m_theme = wanted;
        return;
    }
    if (wanted != m_theme) {
        // The theme now playing leaves, fading from where it is; one that was leaving already
        // stops at once.
        stop(m_leaving);
        m_leaving = m_current;
        m_current = {};
        m_theme = wanted;
        if (auto clip = clipOf(wanted)) m_current = {wanted, audio->playLoop(std::move(clip), 0.0f), 0.0};
    }
    // On the real clock: the music goes on while the game is paused.
    const double step = m_engine.time().unscaledDeltaTime() / kCrossfade;
    m_current.fade = std::min(1.0, m_current.fade + step);
    m_leaving.fade = std::max(0.0, m_leaving.fade - step);
    if (m_leaving.loop && m_leaving.fade <= 0.0) stop(m_leaving);

    const float level = kMusicLevel * GameMixer::music()->gain() * engine::AudioListener::volume();
    if (m_current.loop) audio->setLoopGain(m_current.loop, level * static_cast<float>(m_current.fade));
    if (m_leaving.loop) audio->setLoopGain(m_leaving.loop, level * static_cast<float>(m_leaving.fade));
}

} // namespace game
