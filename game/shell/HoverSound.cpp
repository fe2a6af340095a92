#include "HoverSound.h"

#include "game/state/GameMixer.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace game {

void HoverSound::uiEvents() {
    auto* ui = m_engine.module<engine::UiSystem>();
    auto* audio = m_engine.module<engine::AudioSystem>();
    if (!ui || !audio) return;
    engine::Selectable* now = ui->pointer().hovered();
    if (now == m_hovered.get()) return;
    m_hovered = now;
    if (!now || !now->interactable) return;
    if (!m_tick) m_tick = engine::sounds::hoverTick();
    audio->playOnce(m_tick, GameMixer::effects()->gain() * engine::AudioListener::volume());
    ++m_ticks;
}

} // namespace game
