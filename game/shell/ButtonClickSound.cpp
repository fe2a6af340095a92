#include "ButtonClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace game {

SD_PROPERTY_TABLE(ButtonClickSound)

void ButtonClickSound::bindMethods(engine::MethodTable& t) {
    // ProduceSound is overloaded, so the cast picks the version without arguments.
    t.bind("ProduceSound", static_cast<void (ButtonClickSound::*)()>(&ButtonClickSound::ProduceSound));
}

void ButtonClickSound::start() {
    engine::GameObject& self = gameObject();
    if (auto* button = self.getComponent<engine::Button>()) {
        // The button keeps a copy of this handler, so it holds a checked reference and does
        // nothing once the component is gone.
        Action = [self = engine::Ref<ButtonClickSound>(this)] {
            if (self) self->ProduceSound();
        };
        button->onClick.addListener(Action);
    }
    if (auto* dropdown = self.getComponent<engine::Dropdown>())
        dropdown->onValueChanged.connect(*this, static_cast<void (ButtonClickSound::*)(int)>(&ButtonClickSound::ProduceSound));
    if (auto* slider = self.getComponent<engine::Slider>())
        slider->onValueChanged.connect(*this,
                                       static_cast<void (ButtonClickSound::*)(float)>(&ButtonClickSound::ProduceSound));
    if (auto* toggle = self.getComponent<engine::Toggle>())
        toggle->onValueChanged.connect(*this, static_cast<void (ButtonClickSound::*)(bool)>(&ButtonClickSound::ProduceSound));

    // Clip and Mixer are copied here; changing them later does not affect this source.
    auto& source = self.addComponent<engine::AudioSource>();
    source.clip = Clip;
    source.spatialBlend = 0.0f;
    source.outputAudioMixerGroup = Mixer;
    source.playOnAwake = false;
    Audio = &source;
}

// Silent until start() has made the source.
void ButtonClickSound::ProduceSound() {
    if (Audio) Audio->play();
}

} // namespace game
