#pragma once
// The music volume slider: stores its value and sets the mixer's volume from it.

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Slider;
}

namespace game {

class BackgroundMusicVolume : public engine::Behaviour {
    SD_COMPONENT(BackgroundMusicVolume, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<engine::Slider>, Slide);
    engine::AudioMixerRef Mixer;

    void start() override;
    void SetValue();
    void ResetToDefault();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);
};

} // namespace game
