#include "GameMixer.h"

#include "engine/core/ProcessStatic.h"

namespace game::GameMixer {

namespace {

engine::ProcessStatic<engine::AudioMixerRef> s_mixer;

} // namespace

engine::AudioMixerRef mixer() {
    auto& made = s_mixer.get();
    if (!made) {
        auto created = engine::AudioMixer::create("GameMixer");
        created->exposeVolume(kMusicVolume, created->addGroup("Music"));
        created->exposeVolume(kEffectsVolume, created->addGroup("Effects"));
        s_mixer = created;
    }
    return s_mixer.get();
}

engine::AudioMixerGroupRef music() { return mixer()->findGroup("Music"); }
engine::AudioMixerGroupRef effects() { return mixer()->findGroup("Effects"); }

} // namespace game::GameMixer
