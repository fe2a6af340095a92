#pragma once
// A click sound for any control: a push button's click, and every value change of a drop-down,
// slider or toggle. The sound plays through its own two-dimensional source.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <functional>

namespace engine {
class AudioSource;
}

namespace game {

class ButtonClickSound : public engine::Behaviour {
    SD_COMPONENT(ButtonClickSound, engine::Behaviour)

public:
    engine::AudioClipRef Clip;
    /// The push-button handler added on start.
    std::function<void()> Action;
    engine::AudioMixerGroupRef Mixer;
    /// Made on start.
    SD_PROPERTY(engine::Ref<engine::AudioSource>, Audio);

    void start() override;

    /// Plays the click from its start; a value passed in is ignored.
    void ProduceSound();
    void ProduceSound(int) { ProduceSound(); }
    void ProduceSound(float) { ProduceSound(); }
    void ProduceSound(bool) { ProduceSound(); }

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
