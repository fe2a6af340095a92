#include "MenuButton.h"
#include "engine/core/Engine.h"

#include "game/shell/ButtonClickSound.h"
#include "game/state/GameMixer.h"

#include "engine/audio/SoundSynth.h"

namespace game::menu {

void clickSound(engine::GameObject& control) {
    const engine::AudioClipRef& click = engine::Engine::current().cached([] { return engine::sounds::click(); });
    auto& sound = control.addComponent<ButtonClickSound>();
    sound.Clip = click;
    sound.Mixer = GameMixer::effects();
}

engine::Button& menuButton(engine::GameObject& parent, const char* name, const char* label,
                           const engine::ui::Place& place, const engine::Color& color, int fontSize) {
    auto& button = engine::ui::button(parent, name, label, place, color, fontSize);
    clickSound(button.gameObject());
    return button;
}

} // namespace game::menu
