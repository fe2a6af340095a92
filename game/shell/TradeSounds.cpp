#include "TradeSounds.h"

#include "game/state/GameMixer.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"

namespace game {

TradeSounds::TradeSounds(engine::Engine& engine)
    : m_engine(engine), m_counts(engine.local<state::TradeCounts>()), m_seen(m_counts) {}

void TradeSounds::uiEvents() {
    const state::TradeCounts now = m_counts;
    auto* audio = m_engine.module<engine::AudioSystem>();
    const float gain = GameMixer::effects()->gain() * engine::AudioListener::volume();
    const auto sound = [&](std::uint64_t seen, std::uint64_t count, std::uint64_t& played,
                           engine::AudioClipRef& clip, engine::AudioClipRef (*make)()) {
        if (count == seen) return;
        ++played;
        if (!audio) return;
        if (!clip) clip = make();
        audio->playOnce(clip, gain);
    };
    sound(m_seen.purchases, now.purchases, m_played.purchases, m_purchase, &engine::sounds::purchase);
    sound(m_seen.rewards, now.rewards, m_played.rewards, m_claim, &engine::sounds::claim);
    sound(m_seen.gifts, now.gifts, m_played.gifts, m_gift, &engine::sounds::gift);
    m_seen = now;
}

} // namespace game
