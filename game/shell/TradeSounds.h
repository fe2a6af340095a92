#pragma once
// TradeSounds: on the effects group in every scene, a ring when something is bought (in the
// store, the garage, CHOOSE A CAR), a chime when the daily reward is claimed and a sparkle when
// the card gives its gift. One of each a frame, however many counts the action wrote.

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "game/state/Wallet.h"

namespace game {

class TradeSounds : public engine::EngineModule {
public:
    explicit TradeSounds(engine::Engine& engine);
    /// After the interface's own events, where most purchases and claims are made; one made
    /// later in a frame is heard at the start of the next.
    void uiEvents() override;
    /// How many of each have played.
    const state::TradeCounts& played() const { return m_played; }

private:
    engine::Engine& m_engine;
    const state::TradeCounts& m_counts; // the engine's, which lives as long as it does
    state::TradeCounts m_seen;
    state::TradeCounts m_played;
    engine::AudioClipRef m_purchase, m_claim, m_gift;
};

} // namespace game
