#pragma once
// HoverSound: a faint tick on the effects group whenever the pointer moves onto a control that
// can be used, in every scene.

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {
class Selectable;
}

namespace game {

class HoverSound : public engine::EngineModule {
public:
    explicit HoverSound(engine::Engine& engine) : m_engine(engine) {}
    /// After the interface's own events: the control under the pointer is this frame's.
    void uiEvents() override;
    int ticks() const { return m_ticks; }

private:
    engine::Engine& m_engine;
    engine::Ref<engine::Selectable> m_hovered;
    engine::AudioClipRef m_tick;
    int m_ticks = 0;
};

} // namespace game
